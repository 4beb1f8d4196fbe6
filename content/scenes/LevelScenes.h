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

}  // namespace content
