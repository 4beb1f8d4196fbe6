// A strike weapon: the hit comes `delayBullet` seconds after the strike, and every strike
// refills the chamber, so it never runs out.
#pragma once
#include <string>
#include <vector>

#include "game/Weapon/WeaponHandBase.h"

namespace game {

class MeleeWeapon : public WeaponHandBase {
    ZS_COMPONENT(MeleeWeapon)
public:
    std::vector<std::string> strikeAnimations;
    float delayBullet = 0;
    int32_t idAnimationShot = 0;

    int32_t magazineSize() const override { return bulletsChamber; }
    using WeaponHandBase::Shot;
    void Shot(float distToAim) override { WeaponHandBase::Shot(distToAim, delayBullet); }
    void OnShot() override;
    void OnWeaponShow() override;
    void PlayReload() override { LoadChamber(); }
    void LoadChamber() override { currentChamber = bulletsChamber; }
};

}  // namespace game
