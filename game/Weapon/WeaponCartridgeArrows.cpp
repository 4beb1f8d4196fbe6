/*
 * Launches projectiles and turns an impact into a traced shot. Shot spawns them and aims each with
 * a ray from the muzzle; in flight, IsHitToTrigger casts a ray ahead and hands an accepted hit to
 * ShotArrow, whose trace reaches the projectile again through hitArrow and OnHitBullet. The ray
 * results belong to the cartridge, not to a projectile, so they hold only the latest query.
 */
#include "game/Weapon/WeaponCartridgeArrows.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "game/Weapon/WeaponServices.h"

namespace game {

using engine::Mathf;
using engine::RaycastHit2D;
using engine::Vector2;
using engine::Vector3;

namespace {
Vector2 Direction(float angleDeg) {
    const float a = angleDeg * Mathf::Deg2Rad;
    return {std::cos(a), std::sin(a)};
}
float AngleOf(const engine::Transform* t) { return t->eulerAngles().z; }
Vector2 XY(Vector3 v) { return {v.x, v.y}; }
}  // namespace

// ---------------------------------------------------------------- WeaponBaseArrow

bool WeaponBaseArrow::IsTriggerToShot(engine::Collider2D* trigger, IWeaponCartridgeEntity* target) {
    // With no target, whatever the ray meets stops the projectile, and so does a collider without
    // an entity. A high-priority entity also stops one aimed at another high-priority entity;
    // otherwise only the target itself does, and other bodies are flown through.
    triggerEntity = WeaponCartridge::GetEntity(trigger);
    if (!target) return true;
    if (!triggerEntity) return true;
    if (triggerEntity->IsHighPriorityBullet() && target->IsHighPriorityBullet()) return true;
    return triggerEntity == target;
}

// One high-priority hit is enough to drop the rest, colliders without an entity included: {wall,
// low, high} becomes {high}. With none, the hits come back unchanged.
std::vector<RaycastHit2D> WeaponBaseArrow::RaycastSort(const std::vector<RaycastHit2D>& rayHits) {
    bool anyAlive = false;
    for (const auto& h : rayHits) {
        IWeaponCartridgeEntity* e = WeaponCartridge::GetEntity(h.collider.get());
        if (e && e->IsHighPriorityBullet()) {
            anyAlive = true;
            break;
        }
    }
    if (!anyAlive) return rayHits;
    std::vector<RaycastHit2D> out;
    out.reserve(rayHits.size());
    for (const auto& h : rayHits) {
        IWeaponCartridgeEntity* e = WeaponCartridge::GetEntity(h.collider.get());
        if (e && e->IsHighPriorityBullet()) out.push_back(h);
    }
    return out;
}

void WeaponBaseArrow::OnDestroy() {
    if (triggerOwner_ != 0) WeaponCartridge::DisableEntityTriggers(triggerOwner_);
}

// ---------------------------------------------------------------- WeaponCartridgeArrows

void WeaponCartridgeArrows::StartWeapon(WeaponHandBase* weapon) {
    WeaponCartridge::StartWeapon(weapon);
    OnWeaponSwitch(weapon);
}

void WeaponCartridgeArrows::Shot(WeaponHandBase* weapon, float distToAim) {
    if (!weapon) return;
    EnableEntityTriggers(GetInstanceID());
    positionBolt = weapon->GetBoltPosition();
    numArrows = std::max(numArrows, 1);
    for (int i = 0; i < numArrows; ++i) {
        if (!originalArrow) break;
        // GetAngle's result is turned from radians into degrees, which GetEntityByLaser expects.
        const float angle = GetAngle(weapon->GetGlobalAngle(), angleScatter * weapon->scaleAngleScatter, evenlySpread,
                                     static_cast<float>(i), static_cast<float>(numArrows)) *
                            Mathf::Rad2Deg;
        engine::GameObject* g = originalArrow.Instantiate(positionBolt, engine::Quaternion{angle});
        if (!g) continue;
        auto* arrow = g->GetComponent<WeaponBaseArrow>();
        if (!arrow) {
            engine::Object::Destroy(g);
            continue;
        }
        // The links are set before OnFire, so the projectile starts with its weapon, cartridge and
        // target known.
        arrow->weapon = weapon;
        arrow->cartridge = this;
        arrow->triggerOwner_ = GetInstanceID();
        arrow->entityToHit = GetEntityByLaser(positionBolt, angle, distToAim);
        arrow->OnFire();
    }
}

void WeaponCartridgeArrows::OnHitBullet(HitBullet hit) {
    WeaponBaseArrow* arrow = hitArrow.get();
    if (!arrow) return;
    arrow->onHitToTrigger.Invoke(arrow);
    arrow->OnHitBullet(hit);
}

float WeaponCartridgeArrows::GetScaleScoresBullet() {
    // A single projectile scores once per moment of game time: its first hit returns 1, a second
    // at the same time 0. Several share the score: 3 projectiles with bullets at 1 give 1/4 each.
    if (numArrows <= 1) {
        if (hitTime == engine::Time::time) return 0.0f;
        hitTime = engine::Time::time;
        return 1.0f;
    }
    const float n = static_cast<float>(numArrows + bullets);
    return n != 0.0f ? 1.0f / n : 0.0f;
}

IWeaponCartridgeEntity* WeaponCartridgeArrows::GetEntityByLaser(Vector3 start, float globalAngle, float weaponDistToAim) {
    raycastAll = engine::Physics2D::RaycastAll(XY(start), Direction(globalAngle), 999.0f, layerBodies);
    entity = nullptr;
    deadEntity = nullptr;
    if (raycastAll.size() == 1 && !GetEntity(raycastAll[0].collider.get())) return nullptr;
    for (const auto& h : raycastAll) {
        IWeaponCartridgeEntity* e = GetEntity(h.collider.get());
        if (e && e->IsHighPriorityBullet()) return entity = e;
    }
    // With no high-priority body, the entity nearest the aim distance wins: hits at 4 and 9 with
    // an aim of 8 differ by 4 and 1, so the second is taken. On a tie the earlier hit stays.
    float best = 9999.0f;
    for (const auto& h : raycastAll) {
        IWeaponCartridgeEntity* e = GetEntity(h.collider.get());
        if (!e) continue;
        const float diff = std::fabs(h.distance - weaponDistToAim);
        if (diff < best) {
            best = diff;
            deadEntity = e;
        }
    }
    return deadEntity;
}

bool WeaponCartridgeArrows::IsHitToTrigger(WeaponBaseArrow* arrow, Vector3 position, float distArrowRayHit, float angle) {
    if (!arrow) return false;
    // Repeated at each look-ahead, because ShotArrow for another projectile switches the same
    // cartridge's triggers off.
    EnableEntityTriggers(GetInstanceID());
    rayDirection = Direction(angle);
    raycastAll = engine::Physics2D::RaycastAll(XY(position), rayDirection, distArrowRayHit, layerBodies);
    for (const auto& h : raycastAll) {
        if (!arrow->IsTriggerToShot(h.collider.get(), arrow->entityToHit.get())) continue;
        aimRaycast = h;
        // The direction has length 1, so the trace starts one unit before the hit point: a hit at
        // (10, 2) flying at 0 degrees gives (9, 2).
        const Vector2 back = h.point - rayDirection;
        Vector3 p = arrow->transform()->position();
        arrow->transform()->SetPosition({back.x, back.y, p.z});
        ShotArrow(arrow, distArrowRayHit);
        return true;
    }
    IWeaponCartridgeEntity* target = arrow->entityToHit.get();
    WeaponHandBase* weapon = arrow->weapon.get();
    if (target && weapon) {
        const Vector3 w = weapon->transform()->position();
        const Vector3 a = arrow->transform()->position();
        const float A = (target->transform()->position() - w).magnitude();
        const float B = (a - w).magnitude();
        float C = 0;
        if (engine::Transform* p = WeaponServices::Player()) C = p->InverseTransformPoint(w).magnitude();
        // C, the weapon's offset from the player, is slack: target at 10, projectile at 13 and C
        // of 1 give 10 < 12, so it turns back. Clearing the target ends this test for it and lets
        // the next collider met stop it.
        if (A < B - C) {
            // Flown past its target: back to the middle of its flight, a little turned.
            const Vector3 bolt = weapon->GetBoltPosition();
            arrow->transform()->SetPosition((bolt + a) * 0.5f);
            arrow->transform()->Rotate(1.0f);
            arrow->entityToHit = nullptr;
        }
    }
    return false;
}

void WeaponCartridgeArrows::ShotArrow(WeaponBaseArrow* arrow, float distArrowHit) {
    WeaponHandBase* weapon = arrow ? arrow->weapon.get() : nullptr;
    if (!arrow) return;
    const Vector3 a = arrow->transform()->position();
    if (!weapon || (a - weapon->transform()->position()).magnitude() > distHitArrow) {
        engine::Object::Destroy(arrow->gameObject());
        return;
    }
    // OnHitBullet finds the projectile through hitArrow, so it is set before the trace and cleared
    // after it.
    hitArrow = arrow;
    engine::ObjectRef<WeaponBaseArrow> keep(arrow);
    ShotBullet(weapon, XY(a), AngleOf(arrow->transform()), distArrowHit, [keep](std::vector<RaycastHit2D>& hits) {
        if (WeaponBaseArrow* p = keep.get()) hits = p->RaycastSort(hits);
    });
    DisableEntityTriggers(GetInstanceID());
    hitArrow = nullptr;
}

}  // namespace game
