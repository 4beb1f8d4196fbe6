// The level scenes of the numbered-levels run ("levels"), the waves-at-walls mode ("waves")
// and the growing-crowd mode ("crowd"), and each mode's start scene, which starts or goes on
// with the mode's run (from its save keys) and opens the level.
#pragma once
#include <string>

#include "content/data/LevelsData.h"

namespace content {

void RegisterLevelScenes();

// The run start of a mode, as its start screen's start button does it: loads the mode's run
// from its keys when another run (or none) is in memory, resets the level counters, takes the
// start snapshot, hands the weapon pair to the next player, saves and opens the level scene.
void StartModeRun(const LevelSetup& setup, const std::string& mainWeapon = kDefaultMainWeapon,
                  const std::string& backupWeapon = kDefaultBackupWeapon);

}  // namespace content
