// Tuning of the forest mode: one long night path with its walls, the crowd spawner the noise
// drives, the zombie triggers along the path and the kinds they are given by depth.
#pragma once
#include <vector>

#include "content/data/LevelsData.h"

namespace content {

struct ForestMode {
    LevelSetup level;             // mode, scenes, walls of the path, the crowd spawner
    std::vector<float> walls;     // the walls the player passes, left to right
    std::vector<float> triggers;  // x of each zombie trigger
    float exitX = 0;              // the exit door
    float noiseMaxValue = 12;
    int maxAttackCrowdZombie = 6;
};

const ForestMode& ForestSetup();

}  // namespace content
