// The level scenes of the numbered-levels run ("levels"), the waves-at-walls mode ("waves")
// and the growing-crowd mode ("crowd"), and each mode's start screen with its weapon store.
#pragma once
#include <string>

#include "content/data/LevelsData.h"
#include "content/scenes/ModeStartScreen.h"

namespace content {

void RegisterLevelScenes();

// The start screens of the three modes ("LevelsStart", "WavesStart", "CrowdStart").
const ModeStartSetup& LevelsStartSetup();
const ModeStartSetup& WavesStartSetup();
const ModeStartSetup& CrowdStartSetup();

// A run start as a player makes it, in one call: opens the mode's start screen (which loads the
// mode's run), takes the weapon pair as main and backup (owned for the occasion) and presses
// the start button; the level opens at the end of the next frame.
void StartModeRun(const LevelSetup& setup, const std::string& mainWeapon = kDefaultMainWeapon,
                  const std::string& backupWeapon = kDefaultBackupWeapon);

}  // namespace content
