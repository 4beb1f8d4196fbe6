// The project's physics layers by name. Objects and masks use these in place of bare numbers;
// ProjectSettings.cpp gives each its name and sets which of them collide.
#pragma once

namespace content::layer {

inline constexpr int kLevel = 8;     // floors and walls
inline constexpr int kBodies = 9;    // zombie body parts that shots test
inline constexpr int kRagdoll = 10;  // loose ragdoll parts: the level and each other only
inline constexpr int kPlayer = 11;
inline constexpr int kNoShot = 12;  // blocks bodies, never shots
inline constexpr int kProps = 13;
inline constexpr int kProjectiles = 14;
inline constexpr int kGore = 15;  // gore pieces: the level only

// The mask of one layer, for `|`-ing into query masks.
constexpr int Mask(int layer) { return 1 << layer; }

}  // namespace content::layer
