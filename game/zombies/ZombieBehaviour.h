// The behaviour of every zombie. For now it keeps the zombie it drives and answers every hook
// as the base does; walking, the kick, the player's death and dressing come with it later.
#pragma once
#include "engine/core/Object.h"
#include "game/zombies/EntityBehaviour.h"

namespace game {

class ZombieBehaviour : public EntityBehaviour {
    ZS_COMPONENT(ZombieBehaviour)
public:
    static inline bool bodyWithDamage = true;
    static inline bool playerIsDead = false;

    engine::ObjectRef<ZombieInHome> zombie;

    void Initialize(ZombieInHome* newZombie) override;
    void OnUpdate() override {}
    bool OnPlayerStrike(const std::string& tag) override { return EntityBehaviour::OnPlayerStrike(tag); }
    void OnPlayerDeath() override {}
    void OnDeath() override {}
    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace game
