// The behaviour component of a zombie's kind: the zombie hands it the decisions of how it
// walks, how it takes the player's kick and what it does when the player or the zombie dies.
// The base's hooks do nothing.
#pragma once
#include <string>

#include "engine/core/Component.h"

namespace game {

class ZombieInHome;

class EntityBehaviour : public engine::Component {
    ZS_COMPONENT(EntityBehaviour)
public:
    // Once, just before the zombie's first frame.
    virtual void Initialize(ZombieInHome* zombie) { (void)zombie; }
    // First thing in the zombie's per-frame step, also while it is dead or lies.
    virtual void OnUpdate() {}
    // The player's kick for the state tag ("" = any state); true when it is taken.
    virtual bool OnPlayerStrike(const std::string& tag) {
        (void)tag;
        return false;
    }
    virtual void OnPlayerDeath() {}
    // During each whole-body fall.
    virtual void OnRagdollEnable() {}
    // At the zombie's death, before its death event.
    virtual void OnDeath() {}
};

}  // namespace game
