// A value range (min, max), edited as part of another component.
#pragma once
#include "engine/math/Mathf.h"

namespace game {

struct MinMaxFloat {
    float min = 0;
    float max = 0;
    constexpr MinMaxFloat() = default;
    constexpr MinMaxFloat(float min_, float max_) : min(min_), max(max_) {}

    // min + t (max - min), t clamped to [0, 1].
    float Lerp(float time) const { return min + engine::Mathf::Clamp01(time) * (max - min); }
    // Both bounds included.
    bool Hit(float value) const { return min <= value && value <= max; }
};

}  // namespace game
