// Pieces the debug scenes share: a camera on the stage and a plain floor strip.
#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"

namespace content {

engine::Camera* CreateDebugCamera(engine::Vector3 position, float orthographicSize, engine::Color background);
// A 64x8 striped floor strip, pivot at its top edge, 8 pixels per unit.
engine::SpritePtr DebugFloorSprite();

}  // namespace content
