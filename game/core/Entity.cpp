/*
 * Death stamps the flag and the time together, and both queries compare that stamp with the
 * current game time.
 */
#include "game/core/Entity.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

namespace game {

namespace {
// Same 0.01 s step of game time, computed in single precision.
bool SameStep(float a, float b) {
    // Steps are fixed buckets, not a distance: 1.234 and 1.238 both floor to 123, while the closer
    // 1.239 and 1.241 give 123 and 124.
    float qa = a / 0.01f;
    float qb = b / 0.01f;
    return std::floor(qa) == std::floor(qb);
}
}  // namespace

bool Entity::IsHighPriorityBullet() {
    if (!isDead) return true;
    return SameStep(timeDeath, engine::Time::time);
}

bool Entity::IsDeadFrame() { return isDead && !SameStep(timeDeath, engine::Time::time); }

void Entity::OnCloned(const engine::CloneMap& map) {
    Component::OnCloned(map);
    for (auto& c : collidersBody) c = map.Remap(c);
    areas_ = map.Remap(areas_);
}

void Entity::Death() {
    isDead = true;
    timeDeath = engine::Time::time;
}

}  // namespace game
