/*
 * Gives gore effects neutral defaults, so a kind overrides only what it supports, and holds the
 * static angle, hit and pool helpers they share.
 */
#include "game/damage/BloodBase.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "game/Weapon/IWeaponCartridgeEntity.h"

namespace game {

using engine::Mathf;
using engine::Vector2;
using engine::Vector3;

void BloodBase::OnGetDrops(engine::Transform*, Vector3, Vector3, float) {}
void BloodBase::OnGetDrops(engine::Component*) {}

void BloodBase::OnHitBullet(HitBullet hitBullet) { transform()->SetPosition(HitPoint(hitBullet)); }

BloodPool& BloodBase::GetListObjects() {
    static BloodPool none;
    // Callers get a mutable reference to this one shared vector, so anything added through it must
    // not reach the next caller.
    none.clear();  // always a fresh empty array
    return none;
}

BloodPool& BloodBase::SizedPool(BloodPool& pool, int max) {
    if (max > 0 && pool.empty()) pool.assign(static_cast<size_t>(max), nullptr);
    else if (max <= 0 && !pool.empty()) pool.clear();
    return pool;
}

float BloodBase::HalfwayToward(float a, float toward) {
    // From 350 toward 10 the difference wraps to 20 and the result is 360; from 10 toward 350 it
    // becomes -20 and gives 0. The result is not wrapped.
    float d = Mathf::Clamp(Mathf::Repeat(toward - a, 360.0f), 0.0f, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return a + d * 0.5f;
}

float BloodBase::Direction(Vector2 v) { return std::atan2(v.y, v.x) * Mathf::Rad2Deg; }

float BloodBase::HitGround(const HitBullet& hit) {
    if (hit.entity && hit.entity->transform()) return hit.entity->transform()->position().y;
    return 0.0f;
}

Vector3 BloodBase::HitPoint(const HitBullet& hit) { return {hit.raycastHit.point.x, hit.raycastHit.point.y, 0}; }

float BloodBase::NormalAngle(const HitBullet& hit) { return Direction(hit.raycastHit.normal); }

}  // namespace game
