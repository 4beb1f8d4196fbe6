// One sprite layer of a curve clip: curves over the clip's frame axis for rotation (degrees),
// x and y (curve units) and a sprite index into the layer's sprite library. The keys of curveX
// also say where the layer exists: it shows only between the first and the last of them.
#pragma once
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/render/Sprite.h"

namespace game {

struct LayerTimeline {
    std::string name;  // the name of the renderer object it drives
    engine::AnimationCurve curveRotation;
    engine::AnimationCurve curveX;
    engine::AnimationCurve curveY;
    engine::AnimationCurve curveSprite;
    std::vector<engine::SpritePtr> sprites;

    LayerTimeline() = default;
    explicit LayerTimeline(std::string n) : name(std::move(n)) {}

    // value x 1000 rounded (halves to even), / 1000.
    static float Round(float value);
    // floor(value x 1000) / 1000.
    static float Floor(float value);
};

}  // namespace game
