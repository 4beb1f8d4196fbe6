// The training ground: its settings screen "TrainingStart" and the yard "TrainingGround",
// where the weapon store stays open to the player during play.
#pragma once

namespace content {

void RegisterTrainingScenes();

}  // namespace content
