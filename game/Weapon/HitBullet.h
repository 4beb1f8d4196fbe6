// The record of one pellet hitting one collider, handed by value to every hit handler.
#pragma once
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/physics/Physics2D.h"
#include "game/Weapon/ShotBullet.h"

namespace game {

class IWeaponCartridgeEntity;
class WeaponCartridge;
class WeaponHandBase;

struct HitBullet {
    int32_t id = 0;
    ShotBullet bullet;
    engine::RaycastHit2D raycastHit;
    engine::Vector2 localPoint{};    // hit point in the hit collider's transform space
    float scaleDamage = 0;           // material factors times the weapon's damageScale
    float damage = 0;                // cartridge damage / bullets * scaleDamage
    bool hasDamageMaterial = false;  // the collider's material is one of the cartridge's
    float impulse = 0;               // min(scaleDamage, 1.25) * impulse / bullets
    engine::Vector2 impulseDirection{};
    // Assets and scene objects alive while the handlers run; nothing keeps a record longer.
    WeaponHandBase* weapon = nullptr;
    WeaponCartridge* cartridge = nullptr;
    IWeaponCartridgeEntity* entity = nullptr;
    int32_t idShot = 0;  // floor(game time) + 1000 * the weapon's shotsCount

    static inline int32_t numHits = std::numeric_limits<int32_t>::min();

    HitBullet() = default;
    // A new hit: takes the next hit id and looks up the body owning the collider.
    HitBullet(WeaponCartridge* cartridge, const ShotBullet& bullet, WeaponHandBase* weapon,
              const engine::RaycastHit2D& rayHit, float scaleDamage);

    // Every hit of the latest pellet's ray, unfiltered (the cartridge's lastRayHits).
    const std::vector<engine::RaycastHit2D>& raycastBulletHits() const;
};

}  // namespace game
