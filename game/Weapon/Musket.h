// Firearms whose only store is the chamber (and, through derived classes, the base of the
// magazine rifle and the shotgun): shot animations, random shot sounds, the muzzle effect,
// ejected shells, the laser sight, the reload clip, and the resuming of a reload that a weapon
// switch cut off. Every reload step is timed by the labels of the weapon's clip.
#pragma once
#include <string>
#include <vector>

#include "engine/physics/Physics2D.h"
#include "game/Weapon/WeaponHandBase.h"
#include "game/Weapon/WeaponShotEffects.h"

namespace game {

class WeaponLaserLine;

struct NameAnimationFire {
    std::string animation;                 // clip label of the shot animation
    WeaponShotEffectBase* fire = nullptr;  // muzzle effect started at the shot
    float audioTimeRandom = 0;             // largest random start offset of the shot sound
};

class Musket : public WeaponHandBase {
    ZS_COMPONENT(Musket)
public:
    int32_t chamberAnimationStep = 0;
    float timeFreezeShot = 0;
    std::vector<engine::AudioClipPtr> shotAudioList;
    std::vector<NameAnimationFire> shotAnimations;
    SourceWeaponShell shell;
    engine::ObjectRef<WeaponLaserLine> laser;
    float distLaser = 50;
    engine::Vector3 laserStartPosition{};
    bool reloadAnimationWillPlayed = false;
    engine::RaycastHit2D hitLaser;
    engine::ObjectRef<engine::Collider2D> bulletHitCollider;
    int32_t idAnimationShot = 0;
    bool runShell = false;
    int32_t chamberReloadSlide = 0;
    int32_t lastShotId = 0;

    bool isEmpty() const override { return currentChamber == 0; }
    bool isReloading() const override;
    bool canReload() const override { return currentChamber != bulletsChamber; }
    bool isFiredWithoutReload() const override { return !reloadAnimationWillPlayed && shotsCount > 2 * bulletsChamber; }
    int32_t magazineSize() const override { return bulletsChamber; }
    virtual bool isReadyToLaser() const;

    void Awake() override;
    void Update() override;      // laser
    void LateUpdate() override;  // base, then the shell ejection
    void OnWeaponShow() override;
    void OnWeaponHide() override { SetActiveLaser(false); }
    void UpdateReload() override;
    void OnShot() override;
    void PlayReload() override;
    void LoadChamber() override;
    void OnHitBullet(HitBullet hitBullet) override;
    void OnCloned(const engine::CloneMap& map) override;

    void SetActiveLaser(bool active);

protected:
    // Picks the shot animation of this shot into idAnimationShot; false without animations.
    bool ChooseShotAnimation();
    void EjectShell();
    // The player's weapon swing at the start and end of a reload label.
    void ReloadSwing();
    // Resume rule for one reload label with its two magazine sub-ranges.
    void ResumeReload(const char* label, const char* moveLabel, const char* replaceLabel);
    bool laserShown_ = false;
    // The laser's ray hits, kept from frame to frame so that aiming does not allocate.
    std::vector<engine::RaycastHit2D> laserHits_;
};

// A musket with no shot pause that never keeps unlimited ammunition.
class WeaponArrowBow : public Musket {
    ZS_COMPONENT(WeaponArrowBow)
public:
    float shotInterval() const override { return 0.0f; }
    void OnShot() override {
        infiniteAmmo = false;
        Musket::OnShot();
    }
};

}  // namespace game
