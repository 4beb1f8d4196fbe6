#include "game/zombies/ZombieBehaviour.h"

#include "engine/core/GameObject.h"
#include "game/zombies/ZombieInHome.h"

namespace game {

void ZombieBehaviour::Initialize(ZombieInHome* newZombie) { zombie = newZombie; }

void ZombieBehaviour::OnCloned(const engine::CloneMap& map) { zombie = map.Remap(zombie); }

}  // namespace game
