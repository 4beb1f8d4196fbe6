// Float and 8-bit colours.
#pragma once
#include <cstdint>
#include "engine/math/Mathf.h"

namespace engine {

// Color::ToColor32 names this type as its result before the full definition appears.
struct Color32;

// Four float channels, nominally 0 to 1. Arithmetic does not clamp, so sums and products may leave
// that range until Color32 conversion limits them.
struct Color {
    float r = 0, g = 0, b = 0, a = 0;
    // Leaves alpha at 0, so a default colour is fully transparent, while the constructor with
    // three values gives alpha 1.
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    // Not pure yellow: as Color32 it is 255, 235, 4, 255.
    static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
    // From "#rrggbb" style hex numbers.
    static constexpr Color FromHex(uint32_t rgb, float a = 1.0f) {
        // 0xff8000 gives 1, about 0.502 and 0. Bits above the lowest 24 are ignored, so alpha
        // comes only from a.
        return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, a};
    }
    Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Scales alpha too, so halving a colour also halves its opacity.
    Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    bool operator==(const Color& o) const {
        float dr = r - o.r, dg = g - o.g, db = b - o.b, da = a - o.a;
        // Compares squared distance, so colours less than about 0.00001 apart are equal. One 8-bit
        // step, about 0.0039, is well outside that.
        return dr * dr + dg * dg + db * db + da * da < 9.99999944e-11f;
    }
    bool operator!=(const Color& o) const { return !(*this == o); }
    static Color Lerp(const Color& x, const Color& y, float t) {
        // Keeps the result between x and y even when t runs past either end.
        t = Mathf::Clamp01(t);
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    inline Color32 ToColor32() const;
};

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    // Exact comparison of bytes, unlike the tolerance in Color.
    bool operator==(const Color32& o) const = default;
    Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    // Clamp to 0..1, scale by 255 and round halves to even (the pixel convention).
    static uint8_t Channel(float v) { return static_cast<uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(v) * 255.0f)); }
    // 0.5 scales to 127.5 and becomes 128. A NaN channel passes through the clamp and ends as 0 in
    // SafeInt.
    static Color32 FromColor(const Color& c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }
};

// Defined down here because the body needs the complete Color32.
inline Color32 Color::ToColor32() const { return Color32::FromColor(*this); }

}  // namespace engine
