// One pellet's ray and the running ids of pellets and hits.
#pragma once
#include <cstdint>
#include <limits>

#include "engine/math/Vector.h"

namespace game {

// Running ids start at the lowest 32-bit integer and step by (previous + 1) modulo the largest
// 32-bit integer (remainder with the dividend's sign), so they run 0, 1, 2 ... and wrap to 0.
inline int32_t NextRunningId(int32_t& counter) {
    const int64_t next = (static_cast<int64_t>(counter) + 1) % std::numeric_limits<int32_t>::max();
    counter = static_cast<int32_t>(next);
    return counter;
}

struct ShotBullet {
    int32_t id = 0;
    float angle = 0;                 // radians
    engine::Vector2 rayPosition{};   // world
    engine::Vector2 rayDirection{};  // unit: (cos angle, sin angle)

    static inline int32_t lastId = std::numeric_limits<int32_t>::min();

    ShotBullet() = default;
    // A new pellet: takes the next pellet id.
    ShotBullet(engine::Vector2 position, float angleRad);
};

}  // namespace game
