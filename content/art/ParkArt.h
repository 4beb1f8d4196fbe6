// Generated art of the random-weapon mode: the night park of its level (a backdrop of bare trees,
// an iron railing and the town's lit windows behind it, a paved path, a hedge at the ends, lamp
// posts and benches along the way, a bench and a litter bin for the shots) and the reel frames
// of the start screen's weapon roll. Deterministic, made once and kept.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/Sprite.h"

namespace content::parkart {

// A backdrop panel 20 x 11.25 units, pivot at its bottom centre.
engine::SpritePtr Background(uint32_t variant);
// The paved path: 20 x 1.5 units, pivot at its top centre (the floor line).
engine::SpritePtr Floor();
// A clipped hedge closing the park's ends: 1.5 x 11.25 units, pivot at its bottom centre.
engine::SpritePtr EndWall();
// Dressing along the path, pivot at the bottom centre: a lamp post (0.6 x 4 units), the pool of
// its light on the path (3 x 1 units, centred), a bench (2 x 0.9 units) and a litter bin
// (0.6 x 0.9 units).
engine::SpritePtr Lamp();
engine::SpritePtr LampLight();
engine::SpritePtr Bench();
engine::SpritePtr Bin();

// The frames of the weapon roll: two reels side by side (left `mains`, right `backups`), the
// pictures sliding down through them, blurred by the speed. `width` x `height` pixels, each
// reel a little under half of the width; one loop of both reels.
std::vector<engine::SpritePtr> RollFrames(const std::vector<engine::SpritePtr>& mains,
                                          const std::vector<engine::SpritePtr>& backups, int width, int height);

}  // namespace content::parkart
