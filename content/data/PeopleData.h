// Tuning of the saving-people mode: one lit corridor, one spawner that sends living persons and
// zombies from the right, the persons' share of it, and the director's values.
#pragma once
#include "content/data/LevelsData.h"

namespace content {

struct PeopleMode {
    LevelSetup level;               // mode, scenes, walls, the spawner with its zombie kinds
    float personShare = 3;          // the persons' share in the first spawner's draw
    float roomRightWall = 12;       // walking this far right brings the spawner to full speed
    float targetCameraSize = 3.2f;  // the death zoom's close-up
};

const PeopleMode& PeopleSetup();

}  // namespace content
