// A base that keeps every live instance of a component class (and of classes derived from it)
// in one list, so that the class can list its own instances the way FindObjectsOfType does
// without walking every component of every object in the scene.
#pragma once
#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

template <class T> class InstanceList {
public:
    // What FindObjectsOfType<T>() finds: objects in creation order, components in the order
    // they were added, on active objects and enabled only.
    static void Active(std::vector<T*>& out) {
        out.clear();
        auto& list = All();
        // Instances are nearly always made in that order already.
        if (!std::is_sorted(list.begin(), list.end(), Before)) std::stable_sort(list.begin(), list.end(), Before);
        for (InstanceList* i : list) {
            T* t = static_cast<T*>(i);
            const GameObject* g = t->gameObject();
            if (g && g->activeInHierarchy() && t->enabled()) out.push_back(t);
        }
    }

protected:
    InstanceList() { All().push_back(this); }
    InstanceList(const InstanceList&) { All().push_back(this); }
    InstanceList& operator=(const InstanceList&) { return *this; }
    ~InstanceList() {
        auto& list = All();
        list.erase(std::find(list.begin(), list.end(), this));
    }

private:
    static std::vector<InstanceList*>& All() {
        static std::vector<InstanceList*> list;
        return list;
    }
    // Creation order of the objects, then the order on the object; ones not yet on an object last.
    static bool Before(InstanceList* a, InstanceList* b) {
        const GameObject* ga = static_cast<T*>(a)->gameObject();
        const GameObject* gb = static_cast<T*>(b)->gameObject();
        if (!ga || !gb) return ga && !gb;
        if (ga != gb) return ga->creationIndex() < gb->creationIndex();
        for (auto& c : ga->components()) {
            if (c.get() == static_cast<T*>(a)) return a != b;
            if (c.get() == static_cast<T*>(b)) return false;
        }
        return false;
    }
};

}  // namespace engine
