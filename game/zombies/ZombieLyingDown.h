// A zombie that starts lying in wait: it plays one of its start states, falls into a ragdoll
// for a long time and gets up into its strike once the player comes near.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace game {

class ZombieInHome;

class ZombieLyingDown : public engine::Component {
    ZS_COMPONENT(ZombieLyingDown)
public:
    std::vector<std::string> animationStart;
    float distanceToAttack = 4.5f;
    std::string playStrikeAnimaton;
    engine::ObjectRef<ZombieInHome> zombie;

    void Start() override;
    void Update() override;
    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace game
