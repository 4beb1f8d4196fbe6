// The living persons' body types of the saving-people level. AlivePerson is a body that runs
// none of the zombie's per-frame work (so its behaviour's per-frame step is not called either);
// AlivePersonCharacter is the persons' type settings, the zombies' settings with nothing added.
#pragma once
#include "game/zombies/ZombieCharacteristic.h"
#include "game/zombies/ZombieInHome.h"

namespace game {

class AlivePerson : public ZombieInHome {
    ZS_COMPONENT(AlivePerson)
public:
    void Update() override {}
};

class AlivePersonCharacter : public ZombieCharacteristic {};

}  // namespace game
