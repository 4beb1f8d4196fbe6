// What the rasteriser's picture tests build their busy scenes with: a fixed little random
// generator (so a scene never depends on other code's random numbers) and quads placed by
// centre, size and turn.
#pragma once
#include <cmath>
#include <cstdint>

#include "engine/math/Mathf.h"
#include "engine/core/Transform.h"

namespace testsupport {

struct Lcg {
    uint32_t s;
    uint32_t Next() { return s = s * 1664525u + 1013904223u; }
    float Range(float lo, float hi) { return lo + (hi - lo) * static_cast<float>(Next() >> 8) / 16777216.0f; }
    int Int(int n) { return static_cast<int>((Next() >> 8) % static_cast<uint32_t>(n)); }
};

// Quad-local (0..1) centred on (x, y), w x h, turned by deg.
inline engine::Matrix2D Place(float x, float y, float w, float h, float deg) {
    const float r = deg * engine::Mathf::Deg2Rad, c = std::cos(r), s = std::sin(r);
    return engine::Matrix2D{w * c, w * s, -h * s, h * c, x - 0.5f * (w * c - h * s), y - 0.5f * (w * s + h * c)};
}

}  // namespace testsupport
