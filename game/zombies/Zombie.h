// Components kept for scene data that names them; they have no fields and do nothing.
#pragma once
#include "engine/core/Component.h"
#include "game/zombies/EntityBehaviour.h"

namespace game {

class Zombie : public engine::Component {
    ZS_COMPONENT(Zombie)
};

class ZombieAttackPlayer : public engine::Component {
    ZS_COMPONENT(ZombieAttackPlayer)
};

class ZombieBehaviour123 : public EntityBehaviour {
    ZS_COMPONENT(ZombieBehaviour123)
};

}  // namespace game
