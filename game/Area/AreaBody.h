// One named hit area of a body: a circle, a circle sector or a box on one body-part transform,
// with health, regeneration, a damage budget, a link to a next area and a list of reactions
// that run when the area is hit and when its health reaches 0.
#pragma once
#include <deque>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "game/Area/ComponentArea.h"
#include "game/Area/TypedComponentArea.h"
#include "game/core/Callback.h"

namespace game {

class AreaBodyList;

enum class AreaShape { Circle = 0, Box = 1 };

class AreaBody {
public:
    using Listener = Callback<AreaBody&>;
    using ListenerList = ListenerChain<AreaBody&>;
    enum class EventType { Activate = 0, HitTest = 1 };
    enum class ActionNextAreaType { Activate = 0, Enable = 1, Disable = 2, Damage = 3, TimeFreeze = 4, None = 5 };

    // A new record named "area" and its id.
    AreaBody();
    explicit AreaBody(std::string areaName);
    // A copy is a new record of the same data: listeners and the next-area link stay behind
    // (set-up links the copy again).
    AreaBody(const AreaBody& o);
    AreaBody& operator=(const AreaBody& o);

    // ---- editor data, in declaration order ----
    std::string name;
    bool enabled = true;
    int id = 0;
    engine::ObjectRef<engine::Transform> transform;
    bool reuse = false;
    engine::Vector2 position{0, 0};
    float radius = 0.5f;
    float limitAngle = 0;
    float angle = 0;
    engine::Vector2 boxSize{0, 0};
    AreaShape shape = AreaShape::Circle;
    float health = 1;
    float regenerationPerSecond = 0;
    float restoredHealth = 0;
    float healthTotal = 0;
    int nextArea = 0;
    ActionNextAreaType nextAreaAction = ActionNextAreaType::Activate;
    engine::ObjectRef<AreaBodyList> parentManager;
    std::vector<engine::ObjectRef<engine::Object>> weapons;
    std::vector<engine::ObjectRef<ComponentArea>> listComps;
    std::vector<std::string> events;

    // ---- kept at run time ----
    float startHealth = 0;
    float startHealthTotal = 0;
    engine::Vector2 globalHitPoint{0, 0};
    engine::Vector2 localHitPoint{0, 0};
    float damageSum = 0;
    float damage = 0;
    float freezeTime = 0;
    ListenerList onHitTestListener;
    ListenerList onActivationListener;
    AreaBody* nextAreaBody = nullptr;
    float lastHitTime = 0;
    bool hit = false;

    // Set-up by the owning list, just before its first frame.
    void Initialize(std::deque<AreaBody>& list);

    bool HitTest(engine::Vector2 globalPoint, float damage);
    bool HitTest(engine::Vector2 globalPoint, float damage, const engine::Object* weaponType);
    bool HitTest(engine::Vector2 globalPoint, float damage, const std::vector<const engine::Object*>& weaponTypes);

    // The damage step; true when the area activated.
    bool Activate(float damage);
    bool Activate();

    void Freeze(float time);
    bool isActive() const;
    void ResetHealth();
    void ResetHealth(float newHealth);

    void AddListener(const Listener& listener, EventType eventType);
    void AddListener(const Listener& listener) { AddListener(listener, EventType::Activate); }
    void RemoveListener(const Listener& listener, EventType eventType);
    void RemoveListener(const Listener& listener);

    template <class T> void AddComponentListener(const ComponentListener<T>& listener, EventType eventType);

    template <class T> T* GetAreaComponent() const {
        for (auto& c : listComps)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T> bool HasAreaComponent() const { return GetAreaComponent<T>() != nullptr; }
    bool IsConnected(const ComponentArea* component) const;

    bool HasEvent(const std::string& eventName) const;
    bool HasEvent(const std::string& transformName, const std::string& eventName) const;
    std::string GetFullName() const;
    std::string GetFullName(bool shortText) const;
    engine::Vector2 GetGlobalPosition() const;
    std::string ToString() const;

private:
    bool InShape(engine::Vector2 local) const;
    // True while the activation of this area runs, so that a link or a reaction leading
    // back to it does not start it again without end.
    bool activating_ = false;
};

template <class T> void AreaBody::AddComponentListener(const ComponentListener<T>& listener, EventType eventType) {
    for (auto& c : listComps) {
        auto* typed = dynamic_cast<TypedComponentArea<T>*>(c.get());
        if (!typed) continue;
        auto& slot = eventType == EventType::Activate ? typed->onActivationListener : typed->onHitListener;
        slot.RemoveAll(listener);
        slot.Append(listener);
    }
}

}  // namespace game
