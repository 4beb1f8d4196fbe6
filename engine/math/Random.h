// Seeded random numbers: one process-wide generator plus private ones for tests.
// Range(float a, b) includes both ends; Range(int a, b) excludes b (a when b <= a);
// value lies in [0, 1] with both ends reachable.
#pragma once
#include <cstdint>
#include "engine/math/Vector.h"

namespace engine {

class RandomGenerator {
public:
    explicit RandomGenerator(uint32_t seed = 1) { InitState(seed); }
    void InitState(uint32_t seed);
    uint32_t NextU32();
    float value();
    float Range(float a, float b);
    int Range(int a, int b);
    uint64_t state[2];
};

struct Random {
    static void InitState(uint32_t seed) { Global().InitState(seed); }
    static float value() { return Global().value(); }
    static float Range(float a, float b) { return Global().Range(a, b); }
    static int Range(int a, int b) { return Global().Range(a, b); }
    static RandomGenerator& Global();
    static Vector2 insideUnitCircle() {
        for (;;) {
            Vector2 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
            if (v.sqrMagnitude() <= 1.0f) return v;
        }
    }
};

}  // namespace engine
