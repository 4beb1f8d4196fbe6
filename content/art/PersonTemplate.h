// The living persons of the saving-people level: the zombie body in a person's outfit, with the
// persons' controller and behaviour hooks, no voice, no reward for hits and no blows. Their type
// settings are an AlivePersonCharacter; each copy picks one of the outfits as it starts.
#pragma once
#include "engine/core/Engine.h"
#include "engine/math/Vector.h"
#include "game/session/AlivePerson.h"

namespace game {
class ZombieInHome;
}

namespace content {

const game::AlivePersonCharacter& PersonSettings();

// A person with the feet at `position`, facing left; set up at the end of the surrounding build.
game::ZombieInHome* BuildPerson(engine::Transform* parent, engine::Vector3 position);
engine::Prefab PersonPrefab();

}  // namespace content
