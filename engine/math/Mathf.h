// Float helpers with the engine's exact rounding and angle rules.
#pragma once
#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

// Stateless helpers that build on each other: the int conversions go through SafeInt, and the
// angle functions through Repeat and DeltaAngle, so changing one of those shifts all their
// callers.
struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // The smallest positive float, far too small as a general tolerance; Approximately uses it
    // only near zero.
    static constexpr float Epsilon = 1.401298e-45f;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // Exact halves go to the even neighbour.
    static float Round(float v) { return std::nearbyint(v); }
    // 2.5 gives 2 and 3.5 gives 4, under the default floating-point rounding mode.
    static int RoundToInt(float v) { return SafeInt(std::nearbyint(v)); }
    // Rounds down for negatives too: -0.5 gives -1, where a plain cast gives 0.
    static int FloorToInt(float v) { return SafeInt(std::floor(v)); }
    static int CeilToInt(float v) { return SafeInt(std::ceil(v)); }
    // Float to int without undefined behaviour: NaN gives 0, out of range saturates.
    static int SafeInt(float v) {
        if (std::isnan(v)) return 0;
        // The literal rounds to 2147483648 as a float, so this catches the first value that no
        // longer fits an int.
        if (v >= 2147483647.0f) return std::numeric_limits<int>::max();
        if (v <= -2147483648.0f) return std::numeric_limits<int>::min();
        return static_cast<int>(v);
    }
    static float Abs(float v) { return std::fabs(v); }
    static int Abs(int v) { return v < 0 ? -v : v; }
    static float Min(float a, float b) { return a < b ? a : b; }
    static float Max(float a, float b) { return a > b ? a : b; }
    static int Min(int a, int b) { return a < b ? a : b; }
    static int Max(int a, int b) { return a > b ? a : b; }
    // Zero counts as positive, so the result is never 0.
    static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
    static float Sqrt(float v) { return std::sqrt(v); }
    static float Pow(float a, float b) { return std::pow(a, b); }
    static float Sin(float v) { return std::sin(v); }
    static float Cos(float v) { return std::cos(v); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }
    static float Floor(float v) { return std::floor(v); }
    static float Ceil(float v) { return std::ceil(v); }
    // NaN fails both comparisons and is returned unchanged.
    static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Also works with a above b: from 10 to 0, the value 4 gives 0.6. Equal ends give 0 instead of
    // a division by zero.
    static float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
    static float Repeat(float t, float length) {
        if (length == 0.0f) return 0.0f;
        // floor makes negative input wrap upwards: -30 with length 360 gives 330. The clamp
        // absorbs rounding errors at the ends, so length itself can be returned.
        return Clamp(t - std::floor(t / length) * length, 0.0f, length);
    }
    static float PingPong(float t, float length) {
        // Folds a double-length cycle back: t 4 with length 3 gives 2.
        t = Repeat(t, length * 2.0f);
        return length - std::fabs(t - length);
    }
    // Signed difference from a to b reduced into (-180, 180].
    static float DeltaAngle(float a, float b) {
        // From 350 to 10 the raw -340 wraps to 20; from 10 to 350 it wraps to 340 and the next
        // line makes it -20.
        float d = Repeat(b - a, 360.0f);
        if (d > 180.0f) d -= 360.0f;
        return d;
    }
    // Takes the short way round and does not normalise: halfway from 350 to 10 is 360.
    static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
    static float MoveTowards(float cur, float target, float maxDelta) {
        // Returns target exactly once within reach, so repeated steps cannot overshoot. A negative
        // maxDelta moves away from target.
        if (std::fabs(target - cur) <= maxDelta) return target;
        return cur + Sign(target - cur) * maxDelta;
    }
    static float MoveTowardsAngle(float cur, float target, float maxDelta) {
        float d = DeltaAngle(cur, target);
        if (-maxDelta < d && d < maxDelta) return target;
        // Aims at cur + d rather than target to keep to the short way: from 350 towards 10 by 5
        // gives 355, not 345.
        return MoveTowards(cur, cur + d, maxDelta);
    }
    static bool Approximately(float a, float b) {
        // The tolerance is a millionth of the larger magnitude, so 1000 allows about 0.001. The
        // Epsilon term keeps two zeros equal.
        return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
    }
    static float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        // Eases in and out: t 0.25 becomes 0.15625.
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }
    // Angle normalised into [0, 360).
    static float NormalizeAngle360(float a) {
        // fmod keeps the sign of a, so -30 stays -30 until the next line makes it 330.
        float r = std::fmod(a, 360.0f);
        if (r < 0.0f) r += 360.0f;
        // A tiny negative remainder plus 360 can round to exactly 360, which must become 0.
        if (r >= 360.0f) r -= 360.0f;
        return r;
    }
    // Cut to steps: 0.01 -> two decimals, halves to even on the step grid.
    static float RoundToStep(float v, float step) { return Round(v / step) * step; }
};

}  // namespace engine
