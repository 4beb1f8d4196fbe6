// Tuning of the level scenes: per mode, the level's length, its look, the spawners with their
// zombie kinds and shares, the release curves and the director's values. Plain data that the
// level builders read.
#pragma once
#include <string>
#include <vector>

#include "content/art/LevelArt.h"
#include "content/art/zombieKinds.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/math/Vector.h"

namespace content {

struct LevelZombieKind {
    float share = 1;
    ZombieKind kind = ZombieKind::Walker;
    bool hardVariant = false;  // the armoured kind serves as its hard variant
};

struct LevelSpawner {
    int total = 10;
    int limitOnStage = 5;
    float timeStart = 3;
    float scaleSpeedMove = 0.8f, scaleSpeedMoveMax = 1.3f;
    float aggressionScale = 0.3f;
    int fastZombieStep = 0;
    float hardPriorityScale = 0;
    std::vector<engine::Vector2> positions;  // local to the director
    std::vector<LevelZombieKind> kinds;
};

struct LevelSetup {
    std::string mode;        // save-key prefix of the run
    std::string scene;       // the level scene's name
    std::string startScene;  // the mode's start scene
    LevelLook look = LevelLook::Room;
    float leftWall = -3, rightWall = 30;
    float playerX = 0;
    float directorX = 2;
    std::vector<LevelSpawner> spawners;
    engine::AnimationCurve interval;  // release curve (0..1 onto 0..1)
    float timeCrowd = 60;
    std::vector<float> walls;  // waves
    float finishWall = 0;
    int startLives = 1;
    bool dark = false;             // the player carries the flashlight
    float barricadeX = -1e9f;      // the barricade the level defends (none left of the level)
    bool backgroundPanels = true;  // false: the scene draws its own backgrounds
};

// The numbered levels, the waves at walls and the growing crowd.
const LevelSetup& LevelsSetup();
const LevelSetup& WavesSetup();
const LevelSetup& CrowdSetup();
// The random-weapon park: one level, a crowd from both sides of the path.
const LevelSetup& ParkSetup();

// The default weapon pair of a run until the store picks them.
inline const char* kDefaultMainWeapon = "rifle";
inline const char* kDefaultBackupWeapon = "pistol";

}  // namespace content
