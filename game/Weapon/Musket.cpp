/*
 * Animation, reload, shell and laser handling for Musket, plus the strike and show animations of
 * MeleeWeapon. The animator's current label is the reload state: PlayReload switches to a reload
 * label, UpdateReload waits for its last frame, then loads the chamber and completes the reload.
 * OnShot picks sound and animation, ejects the shell at once or leaves it to LateUpdate, and
 * starts a reload when the weapon is empty. OnWeaponShow picks up a reload that was cut off. The
 * laser aims at the collider remembered by OnHitBullet.
 */
#include "game/Weapon/Musket.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/time/Time.h"
#include "game/core/AnimatorCurve.h"
#include "game/Weapon/IWeaponHolder.h"
#include "game/Weapon/MeleeWeapon.h"
#include "game/Weapon/WeaponCartridge.h"
#include "game/Weapon/WeaponLaserLine.h"

namespace game {

using engine::Vector3;

// ---------------------------------------------------------------- shared choice of animation

static int32_t ChooseAnimationIndex(size_t count, int32_t shotsCount) {
    if (count == 2) return (shotsCount - 1) % 2 == 0 ? 0 : 1;  // 0, 1, 0, ...
    // An empty list also yields 0, so callers test for empty before indexing.
    if (count <= 1) return 0;
    return engine::Random::Range(0, static_cast<int>(count));
}

// ---------------------------------------------------------------- MeleeWeapon

void MeleeWeapon::OnShot() {
    if (!strikeAnimations.empty()) {
        idAnimationShot = ChooseAnimationIndex(strikeAnimations.size(), shotsCount);
        const std::string& label = strikeAnimations[static_cast<size_t>(idAnimationShot)];
        if (animator && ClipHas(label.c_str())) {
            animator->SwitchAnimation(label);
            animator->GotoAndPlay(0);
        }
    }
    LoadChamber();
}

void MeleeWeapon::OnWeaponShow() {
    if (!animator) return;
    animator->ResetAnimation(0);
    if (ClipHas(labelOnEnable)) {
        animator->SwitchAnimation(labelOnEnable);
        animator->GotoAndPlay(0);
    }
}

// ---------------------------------------------------------------- Musket

bool Musket::isReloading() const {
    // A musket whose clip reloads under "reloadEmpty" (or resumes through "reloadEnable") is
    // reloading too, so its reload steps run and the chamber gets loaded.
    const std::string& l = CurrentLabel();
    return l == labelReload || l == labelReloadEmpty || l == labelReloadEnable;
}

bool Musket::isReadyToLaser() const { return player && player->isReadyToShot() && !isReloading(); }

void Musket::OnCloned(const engine::CloneMap& map) {
    WeaponHandBase::OnCloned(map);
    laser = map.Remap(laser);
    for (auto& a : shotAnimations) a.fire = map.Remap(a.fire);
}

void Musket::Awake() {
    WeaponHandBase::Awake();
    // The weapon starts loaded, with its rounds in the chamber and none in the magazine.
    currentMagazine = 0;
    currentChamber = bulletsChamber;
    shell.Setup(gameObject()->name());
    laser = GetComponent<WeaponLaserLine>();
    // Has to follow the lookup: it hides the laser, or destroys the component just found when
    // laserSight is not set.
    SetActiveLaser(false);
}

void Musket::SetActiveLaser(bool active) {
    if (laser && laserSight) {
        laser->SetEnabled(active);
        laserShown_ = active;
        laserStartPosition = laser->GetPosition(0);
    } else if (laser) {
        // Without laserSight the component goes whatever `active` says. The zeroed start position
        // then makes Update return early.
        engine::Object::Destroy(laser.get());
        laser = nullptr;
        laserShown_ = false;
        laserStartPosition = Vector3::zero();
    } else {
        laserStartPosition = Vector3::zero();
    }
}

void Musket::Update() {
    if (!laserSight || !laser || laserStartPosition.sqrMagnitude() < 1e-10f) return;
    // Readiness is polled every third frame. A change only toggles the laser; its end point is
    // left to a later frame.
    if (engine::Time::frameCount % 3 == 0) {
        const bool ready = isReadyToLaser();
        if (laserShown_ != ready) {
            SetActiveLaser(ready);
            return;
        }
    }
    if (!laserShown_) return;
    // Default end in the weapon's local space: straight ahead at bolt height, used until a shot
    // has hit something or when the ray finds nothing.
    Vector3 endPoint{distLaser, bolt.y, 0};
    if (bulletHitCollider && cartridge) {
        // A disabled collider is invisible to the ray, so the last one hit is switched on before
        // tracing.
        bulletHitCollider->SetEnabled(true);
        const Vector3 from = GetBoltPosition();
        const engine::Vector2 dir = GetShotDirection();
        std::vector<engine::RaycastHit2D>& hits = laserHits_;
        engine::Physics2D::RaycastAllNonAlloc(hits, engine::Vector2(from.x, from.y), dir, distLaser,
                                              cartridge->layerBodies);
        if (!hits.empty() && hits[0].collider) {
            hitLaser = hits[0];
            const Vector3 p = transform()->InverseTransformPoint(Vector3(hitLaser.point.x, hitLaser.point.y, 0));
            const Vector3 s = laserStartPosition;
            // Height is blended by distance, so near hits barely tilt the beam. With distLaser 10,
            // start (1, 0.2) and hit (6, 0.6), e is 0.5 and the end height 0.4.
            const float e = engine::Mathf::Clamp(std::fabs(p.x - s.x) / distLaser, 0.0f, 1.0f);
            endPoint = Vector3(p.x, s.y + (p.y - s.y) * e, p.z);
        }
    }
    laser->SetPosition(1, endPoint);
}

void Musket::EjectShell() {
    engine::Transform* parent = player ? player->GetHolderTransform() : nullptr;
    shell.Reset(parent, transform());
}

void Musket::LateUpdate() {
    WeaponHandBase::LateUpdate();
    // Clearing runShell keeps the shell to one ejection per shot, even if the animation stays on
    // this frame.
    if (runShell && animator && animator->frameTimeline() == shell.frame) {
        EjectShell();
        runShell = false;
    }
}

bool Musket::ChooseShotAnimation() {
    if (shotAnimations.empty()) return false;
    idAnimationShot = ChooseAnimationIndex(shotAnimations.size(), shotsCount);
    return true;
}

void Musket::OnShot() {
    if (!shotAudioList.empty())
        audioShot = shotAudioList[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(shotAudioList.size())))];
    const bool hasAnimation = ChooseShotAnimation();
    if (hasAnimation) {
        NameAnimationFire& a = shotAnimations[static_cast<size_t>(idAnimationShot)];
        if (a.fire) {
            if (audioSource) {
                // Read before OnFire, so it tells whether the previous shot's effect is still
                // playing; only then does the sound start at a random offset.
                const bool offset = a.audioTimeRandom > 0.0f && a.fire->IsAnimationPlaying();
                audioSource->SetTime(offset ? engine::Random::value() * a.audioTimeRandom : 0.0f);
            }
            a.fire->OnFire();
        }
        // The zero test guards the modulo. With a step of 2, a shot that leaves 4 rounds plays the
        // animation and adds the pause, one that leaves 5 does neither.
        if (chamberAnimationStep != 0 && currentChamber % chamberAnimationStep == 0) {
            AddShotPause(timeFreezeShot);
            if (animator && ClipHas(a.animation.c_str())) {
                animator->SwitchAnimation(a.animation);
                animator->GotoAndPlay(0);
            }
        }
    }
    // A shell frame of 0 means eject during the shot itself; any other value defers it to
    // LateUpdate. OnFire gets the cartridge before either ejection.
    runShell = shells && shell.frame != 0;
    shell.OnFire(cartridge);
    if (shells && shell.frame == 0) EjectShell();
    // Refilling before the isEmpty test below keeps infinite ammo from starting a reload over a
    // spent chamber.
    if (infiniteAmmo && currentChamber == 0) LoadChamber();
    ++chamberReloadSlide;
    if (isEmpty() && !isReloading()) Reload();
}

void Musket::LoadChamber() {
    currentChamber = bulletsChamber;
    if (cartridgesList.empty() && chamberCartridgeList.size() == 1) {
        chamberCartridgeList[0] = cartridge;
        return;
    }
    // The shot count is rounded up to whole chambers, so a partly used one counts as spent: with 6
    // rounds per chamber, 7 becomes 12. The minimum of 1 prevents division by zero.
    const int32_t step = std::max(bulletsChamber, 1);
    chamberReloadSlide = step * static_cast<int32_t>(std::ceil(static_cast<float>(chamberReloadSlide) / step));
    FillCartridges(chamberCartridgeList, cartridgesList, chamberReloadSlide);
}

void Musket::PlayReload() {
    reloadAnimationWillPlayed = true;
    SetActiveLaser(false);
    if (!animator) return;
    const char* label = nullptr;
    // The empty variant is preferred when the clip has it. With neither label the whole clip
    // serves as the reload, and one already playing is not restarted.
    if (isEmpty() && ClipHas(labelReloadEmpty)) label = labelReloadEmpty;
    else if (ClipHas(labelReload)) label = labelReload;
    if (!label) {
        if (animator->isPlaying) return;
        animator->ResetAnimation(0);
        animator->GotoAndPlay(1);
        return;
    }
    animator->SwitchAnimation(label);
    animator->GotoAndPlay(0);
}

void Musket::ReloadSwing() {
    if (!player || !animator || !animationClip || player->IsPlayAngleWeaponMove()) return;
    const float rate = animationClip->frameRate;
    const int frame = animator->currentFrame();
    // The arm levels out in the time of 8 frames at the start and swings back near the end. In a
    // 60-frame reload at 30 fps that means frames up to 4 and from 53, each swing about 0.27 s.
    if (frame <= 4) player->PlayAngleWeaponMove(0.0f, 8.0f / rate);
    else if (animator->totalFrames() - frame <= 7) player->PlayAngleWeaponMove(8.0f / rate);
}

void Musket::UpdateReload() {
    if (!animator || !animationClip) return;
    // Copied because the switches below change the current label; `now` reads it afresh
    // afterwards.
    const std::string label = CurrentLabel();
    if (animator->currentFrame() >= animator->totalFrames()) {
        if (label == labelReload || label == labelReloadEmpty) {
            // Only reaching the last frame loads the chamber, so a reload cut off earlier adds no
            // rounds.
            LoadChamber();
            CompleteReload();
            SetActiveLaser(true);
        } else if (label == labelReloadEnable) {
            // Back into the reload that was cut off, after its magazine move.
            if (isEmpty() && ClipHas(labelReloadEmpty)) {
                animator->SwitchAnimation(labelReloadEmpty);
                animator->GotoPlayTimeLine(animationClip->GetLastFrame(labelMagazineEmpty));
            } else {
                animator->SwitchAnimation(labelReload);
                animator->GotoPlayTimeLine(animationClip->GetLastFrame(labelMagazineMove));
            }
        }
    }
    const std::string& now = CurrentLabel();
    if (now == labelReload || now == labelReloadEmpty) ReloadSwing();
}

void Musket::OnHitBullet(HitBullet hitBullet) {
    WeaponHandBase::OnHitBullet(hitBullet);
    // Pellets of one shot share idShot, so only the first hit of a shot sets the laser's collider.
    if (hitBullet.idShot != lastShotId) {
        bulletHitCollider = hitBullet.raycastHit.collider;
        lastShotId = hitBullet.idShot;
    }
}

// Continues by timeline position; animator and animationClip must be set, which OnWeaponShow
// checks. With the move at frames 10 to 20 and the replacement from 30, frame 8 ends the reload if
// rounds remain, otherwise jumps to 10. Frame 25 returns to the move, and a frame within the
// replacement restarts it at 30.
void Musket::ResumeReload(const char* label, const char* moveLabel, const char* replaceLabel) {
    (void)label;
    const int t = animator->frameTimeline();
    const int moveStart = animationClip->GetStartFrame(moveLabel);
    const int moveLast = animationClip->GetLastFrame(moveLabel);
    const int replaceStart = animationClip->GetStartFrame(replaceLabel);
    if (!isEmpty() && t <= moveStart) {
        CompleteReload();  // the old magazine never left the weapon
    } else if (t <= moveStart) {
        animator->GotoPlayTimeLine(moveStart);
    } else if (animator->HasCurrentKeyframe(moveLabel) || (t >= moveLast && t <= replaceStart)) {
        // The rewind serves clips without labelReloadEnable, which replay the move. With that
        // label its own section plays instead, and UpdateReload then jumps past the move.
        animator->GotoPlayTimeLine(moveStart);
        if (ClipHas(labelReloadEnable)) {
            animator->SwitchAnimation(labelReloadEnable);
            animator->GotoAndPlay(0);
        }
    } else if (animator->HasCurrentKeyframe(replaceLabel)) {
        animator->GotoPlayTimeLine(replaceStart);
    } else {
        animator->Play();
    }
}

void Musket::OnWeaponShow() {
    if (!animator) return;
    // An empty weapon starts a new reload before any show animation. Cut-off reload labels are
    // tested next, so labelOnEnable cannot replace an unfinished reload.
    if (!isReloading() && isEmpty()) {
        Reload();
        return;
    }
    if (!animationClip) return;
    const std::string label = CurrentLabel();
    if (label == labelReload) {
        ResumeReload(labelReload, labelMagazineMove, labelMagazineReplace);
    } else if (label == labelReloadEnable) {
        animator->GotoAndPlay(0);
    } else if (label == labelReloadEmpty) {
        ResumeReload(labelReloadEmpty, labelMagazineEmpty, labelMagazineNew);
    } else if (ClipHas(labelOnEnable)) {
        animator->SwitchAnimation(labelOnEnable);
        animator->GotoAndPlay(0);
    } else if (ClipHas(labelFire) && !animator->isPlaying) {
        // With no show animation and nothing playing, the weapon rests on the first frame of the
        // fire animation.
        animator->SwitchAnimation(labelFire);
        animator->GotoAndStop(0);
    }
}

}  // namespace game
