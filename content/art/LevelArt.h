// Generated art of the level scenes: backgrounds (a dim room, a long corridor, a night
// forest, the night park) in muted colours so bodies and blood read in front of them, the floor strips, the end
// walls, and the tint of the no-shot wall. Deterministic for a seed, made once and kept.
#pragma once
#include <cstdint>

#include "engine/render/Sprite.h"

namespace content {

enum class LevelLook { Room, Corridor, Forest, Park };

// A background panel 20 x 11.25 units (the view), pivot at its bottom centre.
engine::SpritePtr LevelBackground(LevelLook look, uint32_t variant);
// A floor strip 20 x 1.5 units, pivot at its top centre (the floor line).
engine::SpritePtr LevelFloor(LevelLook look);
// An end wall 1.5 x 11.25 units, pivot at its bottom centre.
engine::SpritePtr LevelEndWall(LevelLook look);
// A low barrier the zombies come over at the waves' walls: 1 x 1.6 units, bottom centre.
engine::SpritePtr LevelWaveWall();
// Props a shot can hit: a wooden crate (1 x 0.94 units) and a metal locker (0.88 x 2 units),
// both with their pivot at the bottom centre.
engine::SpritePtr LevelCrate();
engine::SpritePtr LevelLocker();

}  // namespace content
