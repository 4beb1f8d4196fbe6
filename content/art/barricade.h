// The barricade of the barricade levels: a wall of boards nailed across two posts, drawn by
// code, with its break animation (the boards split and fall in four frames), a collider, the
// strike and break sounds and a health bar on a canvas.
#pragma once
#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/Sprite.h"

namespace engine {
class Transform;
}

namespace game {
class PlayerMove;
class ZombieBarricade;
}  // namespace game

namespace content {

// Frame 0 is the whole wall; the last is the broken one.
const std::vector<engine::SpritePtr>& BarricadeFrames();

// A barricade with its foot at `position`. `canvas` (may be none) holds the health bar;
// the player is walked left to `targetPositionX` after the break.
game::ZombieBarricade* BuildBarricade(engine::Transform* parent, engine::Vector3 position, game::PlayerMove* player,
                                      float targetPositionX, engine::Transform* canvas);

}  // namespace content
