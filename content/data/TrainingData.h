// Tuning of the training ground: the settings screen's slider ranges, the zombie types it
// offers (each the name of one of the spawner's types), and the level: its length, where the
// zombies come from and the spawner that releases them for as long as the player stays.
#pragma once
#include <string>
#include <vector>

#include "content/art/zombieKinds.h"
#include "content/data/LevelsData.h"

namespace content {

struct TrainingType {
    ZombieKind kind = ZombieKind::Walker;
    std::string nameEn, nameRu;
};

struct TrainingMode {
    LevelSetup level;  // mode, scenes, walls and the spawner (its kinds are the types below)
    float spawnerX = 16;
    float maxLimitOnStage = 7;  // the zombies-on-stage slider runs 0..this in whole steps
    float maxPeriodAdd = 10;    // the period slider runs 0..this seconds
    std::vector<TrainingType> types;
    std::vector<float> targetBoards;  // x of the wooden target boards by the wall
};

const TrainingMode& TrainingSetup();

}  // namespace content
