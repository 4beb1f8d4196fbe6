// Base of every body that weapons can hit: health, the death flag and time, the body's
// colliders and its hit areas, and the one question the shot tracing asks of a body: do hits
// on it still count as hits on a living body?
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"

namespace game {

class AreaBodyList;

class Entity : public engine::Component {
    ZS_COMPONENT(Entity)
public:
    float health = 10;
    std::vector<engine::ObjectRef<engine::Collider2D>> collidersBody;
    bool isDead = false;
    float timeDeath = 0;

    // The AreaBodyList on the entity's own object, looked up on first read and cached;
    // looked up again only while the cached one is absent. A template, so this base needs
    // no more of the hit areas than their name: callers that read it know the whole class.
    template <class List = AreaBodyList> List* areas() {
        if (!areas_ && gameObject()) areas_ = gameObject()->GetComponent<List>();
        return static_cast<List*>(areas_.get());
    }

    // True while alive, and for a body that died in the current 0.01 s step of game time.
    virtual bool IsHighPriorityBullet();
    // The exact complement: dead, and died in an earlier 0.01 s step.
    bool IsDeadFrame();
    virtual void Death();

    void OnCloned(const engine::CloneMap& map) override;

private:
    engine::ObjectRef<engine::Component> areas_;  // an AreaBodyList
};

}  // namespace game
