/*
 * Turns a 32-bit seed into two 64-bit state words and draws the numbers from them, so one seed
 * gives one sequence. A float or int draw takes one NextU32 step, except an empty int range, which
 * takes none.
 */
#include "engine/math/Random.h"

namespace engine {

static uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

void RandomGenerator::InitState(uint32_t seed) {
    uint64_t s = seed;
    // SplitMix gives distinct outputs for distinct inputs, so the two words can't both be zero, a
    // state NextU32 would never leave.
    state[0] = SplitMix(s);
    state[1] = SplitMix(s);
}

// xorshift128+: fast, good enough for a game, identical on every platform.
uint32_t RandomGenerator::NextU32() {
    uint64_t s1 = state[0];
    const uint64_t s0 = state[1];
    state[0] = s0;
    s1 ^= s1 << 23;
    state[1] = s1 ^ s0 ^ (s1 >> 17) ^ (s0 >> 26);
    return static_cast<uint32_t>((state[1] + s0) >> 32);
}

float RandomGenerator::value() {
    // 2^24 + 1 steps so that both 0 and 1 are reachable.
    uint32_t v = NextU32() % 16777217u;
    return static_cast<float>(v) / 16777216.0f;
}

float RandomGenerator::Range(float a, float b) { return a + (b - a) * value(); }

int RandomGenerator::Range(int a, int b) {
    if (b <= a) return a;
    // Widened to 64 bits, since b - a can exceed an int.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
    return static_cast<int>(a + static_cast<int64_t>(NextU32() % span));
}

RandomGenerator& Random::Global() {
    static RandomGenerator g(12345);
    return g;
}

}  // namespace engine
