// The player's animator controller: standing, walking forward and backward (sped by the
// weapon's "scaleFlastMove"), the kick "StrikeLeg", the fall "Death" and the eating death.
// Clips animate the parts of the rig that BuildPlayer makes, by their paths.
#pragma once
#include "engine/anim/AnimatorController.h"

namespace content {

namespace playeranim {
constexpr const char* kStand = "Stand";
constexpr const char* kWalk = "Walk";
constexpr const char* kWalkBack = "WalkBack";
constexpr const char* kStrikeLeg = "StrikeLeg";
constexpr const char* kDeath = "Death";
// The state the zombies' kill camera starts on the player while it is eaten.
constexpr const char* kDeathEath = "DeathEath";
}  // namespace playeranim

// The same controller object on every call.
engine::AnimatorControllerPtr PlayerController();

}  // namespace content
