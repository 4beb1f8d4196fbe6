// Hashes and colour mixing shared by the generated art: the same pixel and seed always give
// the same value, so every picture is the same from run to run.
#pragma once
#include <cmath>
#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Mathf.h"

namespace content {

// A well-mixed 32-bit hash of a pixel position and a seed.
inline uint32_t PixelHash(int x, int y, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// The hash's low 16 bits as 0..1.
inline float PixelHash01(int x, int y, uint32_t seed) {
    return static_cast<float>(PixelHash(x, y, seed) & 0xFFFF) / 65535.0f;
}

// a..b by t (clamped to 0..1), each channel rounded.
inline engine::Color32 Mix(engine::Color32 a, engine::Color32 b, float t) {
    t = engine::Mathf::Clamp01(t);
    auto m = [t](uint8_t x, uint8_t y) {
        return static_cast<uint8_t>(engine::Mathf::RoundToInt(static_cast<float>(x) + (static_cast<float>(y) - x) * t));
    };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

// Smooth value noise at a scale of `cell` pixels: the hashes of the cell's corners blended
// by a smoothstep.
inline float ValueNoise(float x, float y, float cell, uint32_t seed) {
    const float fx = x / cell, fy = y / cell;
    const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
    float tx = fx - ix, ty = fy - iy;
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    const float a = PixelHash01(ix, iy, seed), b = PixelHash01(ix + 1, iy, seed);
    const float c = PixelHash01(ix, iy + 1, seed), d = PixelHash01(ix + 1, iy + 1, seed);
    const float top = a + (b - a) * tx, bottom = c + (d - c) * tx;
    return top + (bottom - top) * ty;
}

}  // namespace content
