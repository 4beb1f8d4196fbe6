// Generated pictures of the training ground: its backdrop (a walled range yard at dusk with
// painted rings, numbered bays and sandbags), a wooden target board on its stand, and one head
// icon per zombie type for the training settings screen. Deterministic, made once and shared,
// so a tile and the screen's icon of one type hold the same sprite.
#pragma once
#include <cstdint>

#include "content/art/zombieKinds.h"
#include "engine/render/Sprite.h"

namespace content::trainingart {

// A backdrop panel 20 x 11.25 units, pivot at its bottom centre.
engine::SpritePtr Backdrop(uint32_t variant);
// A target board on two legs, 1.3 x 2.4 units, pivot at its bottom centre.
engine::SpritePtr TargetBoard();
// A low row of sandbags, 3 x 0.8 units, pivot at its bottom centre.
engine::SpritePtr Sandbags();
// The head icon of a zombie type, 64 x 64 pixels.
engine::SpritePtr KindIcon(ZombieKind kind);

}  // namespace content::trainingart
