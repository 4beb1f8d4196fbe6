// Scene object: name, tag, layer, active state, a Transform and components in the order added.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class GameObject : public Object {
public:
    // Creates an object in the current scene (active unless told otherwise).
    static GameObject* Create(const std::string& name = "GameObject", Transform* parent = nullptr, bool active = true);
    ~GameObject() override;

    Transform* transform() const { return transform_; }
    std::string tag = "Untagged";
    int layer = 0;
    bool CompareTag(std::string_view t) const { return tag == t; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool a);

    // Adds a component; Awake and OnEnable run before this returns when the object is active
    // (deferred to the end of a scene build or prefab build that is in progress).
    template <class T, class... A> T* AddComponent(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }

    template <class T> T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* ch : transform_->children())
            if (auto* t = ch->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    // The same into `out` (replacing what it held), for callers that keep the list.
    template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        out.clear();
        CollectInChildren(out, includeInactive);
    }
    template <class T> T* GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* g = this; g; g = g->ParentObject())
            if (includeInactive || g->activeInHierarchy_)
                if (auto* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInParent(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const GameObject* g = this; g; g = g->ParentObject())
            if (includeInactive || g->activeInHierarchy_)
                for (auto* t : g->GetComponents<T>()) out.push_back(t);
        return out;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Objects made later have larger numbers; the scene's object list is in this order.
    int creationIndex() const { return creationIndex_; }
    // Changes whenever a component joins or leaves this object, so a lookup of one of its
    // components may be kept until it does.
    uint64_t componentsVersion() const { return componentsVersion_; }
    // Adds an already made component (clones); same activation rule as AddComponent.
    Component* AddComponentRaw(std::unique_ptr<Component> c) {
        Component* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
    GameObject* ParentObject() const;

    // Calls the method by name on every component of this object that has it.
    void SendMessage(std::string_view method, const MethodArg& arg = {});
    // Same, on this object and all its descendants.
    void BroadcastMessage(std::string_view method, const MethodArg& arg = {});

    static GameObject* Find(std::string_view name);  // active objects only
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    // Kept across scene loads.
    bool dontDestroyOnLoad = false;

private:
    friend class Engine;
    friend class SceneManager;
    friend class Transform;
    friend class Component;
    GameObject() = default;
    void AttachComponent(std::unique_ptr<Component> c);
    void RemoveComponent(Component* c);
    template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (Transform* ch : transform_->children()) ch->gameObject()->CollectInChildren(out, includeInactive);
    }
    void RefreshActiveInHierarchy(bool parentActive);

    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    uint64_t componentsVersion_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    int creationIndex_ = 0;
};

template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> std::vector<T*> Component::GetComponents() const { return gameObject_->GetComponents<T>(); }
template <class T> T* Component::GetComponentInChildren(bool inc) const {
    return gameObject_->GetComponentInChildren<T>(inc);
}
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool inc) const {
    return gameObject_->GetComponentsInChildren<T>(inc);
}
template <class T> T* Component::GetComponentInParent(bool inc) const {
    return gameObject_->GetComponentInParent<T>(inc);
}
template <class T> std::vector<T*> Component::GetComponentsInParent(bool inc) const {
    return gameObject_->GetComponentsInParent<T>(inc);
}

// Clones an object tree (a prefab) into the current scene; Awake/OnEnable run for the copy.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
template <class T> T* Instantiate(const T* component, Transform* parent = nullptr) {
    const GameObject* src = component->gameObject();
    GameObject* copy = Instantiate(src, parent);
    // The same position in the component list of the copy.
    const auto& sc = src->components();
    for (size_t i = 0; i < sc.size(); ++i)
        if (sc[i].get() == component) return static_cast<T*>(copy->components()[i].get());
    return nullptr;
}

// Scene-wide searches (objects being destroyed this frame are still found).
template <class T> T* FindObjectOfType(bool includeInactive = false);
template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false);
// The same into `out` (replacing what it held), for callers that keep the list from frame to
// frame.
template <class T> void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false);

}  // namespace engine
