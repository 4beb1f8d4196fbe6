// The projectile cartridge: an ammunition type whose shot launches one or more flying objects
// at the muzzle instead of tracing at once. Each projectile moves itself, looks a short way
// ahead with a ray and, when that ray meets something that stops it, fires an ordinary traced
// shot of this cartridge from where it is, so damage, effects and rewards follow a bullet's road.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Sprite.h"
#include "game/Weapon/WeaponBaseArrow.h"
#include "game/Weapon/WeaponCartridge.h"

namespace game {

class WeaponCartridgeArrows : public WeaponCartridge, public IPatronWithShell {
public:
    engine::Prefab originalArrow;  // builds one projectile (a WeaponBaseArrow on its root)
    int32_t numArrows = 1;
    float angleScatter = 0;
    float evenlySpread = 0;
    float distHitArrow = 20;
    std::shared_ptr<engine::Sprite> shellSkin;

    engine::Vector3 positionBolt{};
    engine::ObjectRef<WeaponBaseArrow> hitArrow;  // the projectile whose shot is being traced
    float hitTime = -1;                           // game time of the last scored single hit
    engine::Vector2 rayDirection{};
    std::vector<engine::RaycastHit2D> raycastAll;
    engine::RaycastHit2D aimRaycast;

    void StartWeapon(WeaponHandBase* weapon) override;
    void OnWeaponSwitch(WeaponHandBase*) override {}
    // Launches the projectiles (their objects come from originalArrow).
    void Shot(WeaponHandBase* weapon, float distToAim) override;
    void OnHitBullet(HitBullet hit) override;
    float GetScaleScoresBullet() override;
    std::shared_ptr<engine::Sprite> GetShellSkin() override { return shellSkin; }

    // The body a projectile launched along `globalAngle` (degrees) aims at, or none.
    IWeaponCartridgeEntity* GetEntityByLaser(engine::Vector3 startBoltPosition, float globalAngle, float weaponDistToAim);
    // The look-ahead of a flying projectile; true when it hit.
    bool IsHitToTrigger(WeaponBaseArrow* arrow, engine::Vector3 position, float distArrowRayHit, float angle);
    void ShotArrow(WeaponBaseArrow* arrow, float distArrowHit);
};

}  // namespace game
