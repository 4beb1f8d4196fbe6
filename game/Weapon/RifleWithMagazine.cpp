/*
 * Keeps the round counts and cartridge slots of two magazine weapons in step with their clips. The
 * counters currentMagazine and currentChamber run beside slot lists that name the cartridge in
 * each place, so loading and reloading have to change both. A shot first loads an empty chamber,
 * then tops up unlimited ammunition, then runs the Musket shot. During a reload, UpdateReload acts
 * when the playing label reaches its last frame. RifleWithMagazine swaps its magazine whole, while
 * Shotgun loops over labels and adds shells at the end of each pass.
 */
#include "game/Weapon/RifleWithMagazine.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "game/core/AnimatorCurve.h"
#include "game/Weapon/IWeaponHolder.h"
#include "game/Weapon/WeaponCartridge.h"

namespace game {

using engine::Mathf;

// Moves filled magazine slots, first to last, into the chamber slots in order.
static int32_t MoveIntoChamber(CartridgeList& magazine, CartridgeList& chamber) {
    // The count doubles as the next chamber index, so chamber slots fill without gaps and lose
    // what they held. With magazine slots null, A, B and a one-slot chamber, A moves, B stays and
    // the result is 1.
    int32_t moved = 0;
    for (auto& slot : magazine) {
        if (static_cast<size_t>(moved) >= chamber.size()) break;
        if (!slot) continue;
        chamber[static_cast<size_t>(moved)] = slot;
        // The slot is cleared, not erased: the callers treat a list without slots differently from
        // one whose slots are used up.
        slot = nullptr;
        ++moved;
    }
    return moved;
}

// Shot animation of a magazine weapon when the magazine count after a shot is a positive
// multiple of the step below the capacity.
static void MagazineShotAnimation(Musket& w, int32_t step, int32_t count, int32_t capacity, AnimatorCurve* animator,
                                  const std::shared_ptr<AnimationCurveClip>& clip) {
    if (w.shotAnimations.empty() || step == 0) return;
    // With step 5 and capacity 30 the animation plays at 25, 20, 15, 10 and 5, but not at 30 or 0.
    // The zero step was ruled out above because it would break the remainder.
    if (count % step != 0 || count == 0 || count == capacity) return;
    // The pause is added even when the clip lacks the label; only the animation depends on the
    // check below.
    w.AddShotPause(w.timeFreezeShot);
    const std::string& label = w.shotAnimations[static_cast<size_t>(w.idAnimationShot)].animation;
    if (animator && clip && clip->HasKeyframe(label)) {
        animator->SwitchAnimation(label);
        animator->GotoAndPlay(0);
    }
}

// ---------------------------------------------------------------- RifleWithMagazine

bool RifleWithMagazine::isReloading() const {
    const std::string& l = CurrentLabel();
    return l == labelReload || l == labelReloadEmpty || l == labelReloadEnable;
}

void RifleWithMagazine::Awake() {
    Musket::Awake();
    magazineMax = std::max(magazineMax, 1);
    currentMagazine = magazineMax;
    bulletsChamber = std::max(bulletsChamber, 1);
    // A step of at least 1 turns on the magazine shot animation, which a step of 0 disables.
    if (chamberAnimationStep == 0 && !shotAnimations.empty() && ClipHas(shotAnimations[0].animation.c_str()))
        magazineStep = std::max(magazineStep, 1);
    magazineObject.Setup(gameObject()->name());
    magazineEmpty.Setup(gameObject()->name());
}

void RifleWithMagazine::SetCartridges(const CartridgeList* pattern, const CartridgeList* lastMagazine,
                                      const CartridgeList* lastChamber, int32_t lastNumMagazine, int32_t lastNumChamber) {
    WeaponHandBase::SetCartridges(pattern, lastMagazine, lastChamber, lastNumMagazine, lastNumChamber);
    // A full belt feeds the chamber at once, so 30 rounds with a one-slot chamber become 29 and 1.
    if (beltFeeder && currentMagazine == magazineMax) LoadChamber();
}

// A list without slots means that cartridge types are not tracked: the whole chamber gets the
// default cartridge. A list whose slots are all null moves nothing and returns 0. The counters are
// left to the caller.
int32_t RifleWithMagazine::AddChamberPatron() {
    if (magazineCartridgeList.empty()) {
        for (auto& slot : chamberCartridgeList) slot = cartridge;
        return static_cast<int32_t>(chamberCartridgeList.size());
    }
    return MoveIntoChamber(magazineCartridgeList, chamberCartridgeList);
}

void RifleWithMagazine::LoadChamber() {
    const int32_t n = AddChamberPatron();
    currentChamber = n;
    currentMagazine = Mathf::Clamp(currentMagazine - n, 0, magazineMax);
}

void RifleWithMagazine::OnShot() {
    // Loading comes before the refill below, so a magazine emptied by this very load is topped up
    // in the same shot.
    if (currentChamber == 0 && currentMagazine > 0) LoadChamber();
    if (infiniteAmmo) {
        if (currentChamber == 0 && magazineMax == 0) {
            RefillMagazine();
            currentChamber = AddChamberPatron();
        } else if (currentMagazine == 0) {
            currentMagazine = magazineMax;
            RefillMagazine();
        }
    }
    Musket::OnShot();
    MagazineShotAnimation(*this, magazineStep, currentMagazine, magazineMax, animator, animationClip);
}

void RifleWithMagazine::PlayReload() {
    // Arms one magazine drop for this reload; UpdateReload disarms it after the drop.
    runMagazin = shells;
    Musket::PlayReload();
}

void RifleWithMagazine::UpdateReload() {
    if (!animator || !animationClip) return;
    // Held as a copy because the branches below may switch the clip; the label is read afresh at
    // the end.
    const std::string label = CurrentLabel();
    if (animator->currentFrame() >= animator->totalFrames()) {
        if (label == labelReloadEmpty) {
            // The chamber is filled out of the new magazine, so 30 with a one-slot chamber gives
            // 29 and 1. The slots must be refilled before AddChamberPatron can move any.
            currentMagazine = Mathf::Clamp(magazineMax - bulletsChamber, 0, magazineMax);
            RefillMagazine();
            currentChamber = AddChamberPatron();
            CompleteReload();
        } else if (label == labelReload) {
            // The chambered round stays in place, so this reload can end with 30 and 1, one more
            // than the reload from empty.
            currentMagazine = magazineMax;
            currentChamber = std::min(currentChamber, bulletsChamber);
            RefillMagazine();
            CompleteReload();
        } else if (label == labelReloadEnable) {
            // This label only leads back into a reload: it jumps past the magazine part of the
            // clip that suits the chamber, and the rounds are counted when that label ends.
            if (currentChamber == 0) {
                animator->SwitchAnimation(labelReloadEmpty);
                animator->GotoPlayTimeLine(animationClip->GetLastFrame(labelMagazineEmpty));
            } else {
                animator->SwitchAnimation(labelReload);
                animator->GotoPlayTimeLine(animationClip->GetLastFrame(labelMagazineMove));
            }
        }
    } else if (runMagazin) {
        // Drops are tied to exact timeline frames, and a frame of 0 means that object is not used.
        // Whichever object drops first clears the flag.
        const int t = animator->frameTimeline();
        engine::Transform* holder = player ? player->GetHolderTransform() : nullptr;
        if (magazineObject.frame != 0 && t == magazineObject.frame) {
            magazineObject.Reset(holder, transform()->parent());
            runMagazin = false;
        } else if (magazineEmpty.frame != 0 && t == magazineEmpty.frame) {
            magazineEmpty.Reset(holder, transform()->parent());
            runMagazin = false;
        }
    }
    const std::string& now = CurrentLabel();
    if (now == labelReload || now == labelReloadEmpty) ReloadSwing();
}

// ---------------------------------------------------------------- Shotgun

bool Shotgun::isReloading() const {
    const std::string& l = CurrentLabel();
    return l == labelReloadOnce || l == labelShotgunReload || l == labelAddBullet || l == labelBolt || l == labelComplete;
}

bool Shotgun::isReadyToLaser() const { return Musket::isReadyToLaser() && !(animator && animator->isPlaying); }

void Shotgun::Awake() {
    Musket::Awake();
    currentMagazine = magazineMax;
    currentChamber = bulletsChamber;
    if (chamberAnimationStep == 0 && !shotAnimations.empty() && ClipHas(shotAnimations[0].animation.c_str()))
        magazinePlayStep = std::max(magazinePlayStep, 1);
    shell.Setup(gameObject()->name());
}

// Without tracked types, a chamber of several slots takes no more than the magazine holds: two
// slots and a count of 1 load one round, and a negative count loads none.
int32_t Shotgun::AddChamberPatron(int32_t magazineCount) {
    if (magazineCartridgeList.empty()) {
        if (chamberCartridgeList.size() == 1) {
            chamberCartridgeList[0] = cartridge;
            return 1;
        }
        const int32_t k = std::min(static_cast<int32_t>(chamberCartridgeList.size()), std::max(magazineCount, 0));
        for (int32_t i = 0; i < k; ++i) chamberCartridgeList[static_cast<size_t>(i)] = cartridge;
        return k;
    }
    return MoveIntoChamber(magazineCartridgeList, chamberCartridgeList);
}

// Fills empty slots from the back, while the chamber is fed from the front, so the shell added
// last is fired first. Stops early when no slot is empty.
void Shotgun::AddMagazinePatron(int32_t addedPatronNum) {
    const size_t n = cartridgesList.size();
    for (size_t i = magazineCartridgeList.size(); i-- > 0 && addedPatronNum > 0;) {
        if (magazineCartridgeList[i]) continue;
        // The pattern repeats by slot index: with two entries, slot 5 takes entry 1 and slot 4
        // entry 0. A null entry falls back to the default cartridge.
        WeaponCartridge* type = n == 0 ? cartridge : cartridgesList[i % n];
        if (!type) type = cartridge;
        magazineCartridgeList[i] = type ? type->OnAddToWeapon(defaultCartridge) : nullptr;
        --addedPatronNum;
    }
}

void Shotgun::LoadChamber() {
    const int32_t n = AddChamberPatron(currentMagazine);
    currentChamber = n;
    currentMagazine = Mathf::Clamp(currentMagazine - n, 0, magazineMax);
}

void Shotgun::OnShot() {
    if (currentChamber == 0 && currentMagazine > 0) {
        const int32_t n = AddChamberPatron(currentMagazine);
        currentChamber = n;
        currentMagazine = Mathf::Clamp(currentMagazine - n, 0, magazineMax);
    }
    if (infiniteAmmo && currentMagazine == 0) {
        currentMagazine = magazineMax;
        RefillMagazine();
    }
    Musket::OnShot();
    MagazineShotAnimation(*this, magazinePlayStep, currentMagazine, magazineMax, animator, animationClip);
}

// The animator must be set; both callers check it first.
void Shotgun::PlayLabel(const char* label) {
    animator->SwitchAnimation(label);
    animator->GotoAndPlay(0);
}

void Shotgun::PlayReload() {
    abortAddBullets = false;
    const char* label = nullptr;
    // The single clip adds bulletsChamber shells, so it is chosen only if that fills the magazine.
    // With 2 per load and a capacity of 8, a count of 6 uses it and a count of 5 goes to the loop.
    if (bulletsChamber >= magazineMax - currentMagazine && ClipHas(labelReloadOnce)) label = labelReloadOnce;
    else if (ClipHas(labelShotgunReload)) label = labelShotgunReload;
    if (label && animator) PlayLabel(label);
    Musket::PlayReload();
}

void Shotgun::CompleteReload() {
    WeaponHandBase::CompleteReload();
    abortAddBullets = false;
}

void Shotgun::OnShotTriggerPress() {
    WeaponHandBase::OnShotTriggerPress();
    // A press counts from the middle of a reload clip, or anywhere in labelAddBullet. It only sets
    // the flag: the shell in hand is still added when the label ends. An earlier press that falls
    // outside these bounds resets it.
    abortAddBullets = isReloading() && animator && (animator->normalFrame() >= 0.5f || CurrentLabel() == labelAddBullet);
}

void Shotgun::UpdateReload() {
    if (!animator || !animationClip) return;
    const std::string label = CurrentLabel();
    if (animator->currentFrame() >= animator->totalFrames()) {
        if (label == labelShotgunReload || label == labelAddBullet) {
            // From 5 of 8 with one shell per pass, the count goes 6, 7, 8 and the loop ends; an
            // abort ends it after the current pass. A loaded chamber then needs only
            // labelComplete, an empty one needs labelBolt to load it.
            currentMagazine = Mathf::Clamp(currentMagazine + addBulletsReload, 0, magazineMax);
            AddMagazinePatron(addBulletsReload);
            if (currentMagazine == magazineMax || abortAddBullets)
                PlayLabel(currentChamber > 0 ? labelComplete : labelBolt);
            else PlayLabel(labelAddBullet);
        } else if (label == labelBolt) {
            const int32_t n = AddChamberPatron(currentMagazine);
            currentChamber = n;
            currentMagazine = std::max(currentMagazine - n, 0);
            CompleteReload();
        } else if (label == labelComplete) {
            CompleteReload();
        } else if (label == labelReloadOnce) {
            currentMagazine = Mathf::Clamp(currentMagazine + bulletsChamber, 0, magazineMax);
            AddMagazinePatron(bulletsChamber);
            CompleteReload();
        } else {
            RefillMagazine();
            currentChamber = AddChamberPatron(currentMagazine);
            currentMagazine = Mathf::Clamp(magazineMax - currentChamber, 0, magazineMax);
            CompleteReload();
        }
    }
    // A swing already running is left alone, otherwise the frame ranges below would restart it on
    // each update.
    if (!player || player->IsPlayAngleWeaponMove()) return;
    const std::string& now = CurrentLabel();
    const float rate = animationClip->frameRate;
    const int frame = animator->currentFrame();
    const int frames = animator->totalFrames();
    if ((now == labelShotgunReload || now == labelReloadOnce) && frame <= 4) {
        // Frames divided by the clip's rate give the duration: 8 frames at 24 per second last a
        // third of a second.
        player->PlayAngleWeaponMove(0.0f, 8.0f / rate);
    } else if (now == labelBolt) {
        player->PlayAngleWeaponMove(static_cast<float>(frames) * 0.5f / rate);
    } else if (now == labelComplete) {
        player->PlayAngleWeaponMove(static_cast<float>(frames) / rate);
    } else if (now == labelReloadOnce && frames - frame <= 7) {
        player->PlayAngleWeaponMove(8.0f / rate);
    }
}

void Shotgun::OnWeaponShow() {
    if (!animator) return;
    // An empty chamber is enough to start a reload, even with rounds left in the magazine.
    if (!isReloading() && isEmpty()) {
        Reload();
        return;
    }
    const std::string label = CurrentLabel();
    if (isReloading() && (currentMagazine > 0 || currentChamber > 0)) {
        const int t = animator->frameTimeline();
        // Early in the reload a loaded weapon just gives up the reload. Shells are added only when
        // a label ends, so stopping or replaying a label here never counts one twice.
        if (!isEmpty() && animationClip && t <= animationClip->GetCenterFrame(labelShotgunReload)) CompleteReload();
        else if (label == labelReloadOnce) CompleteReload();
        else if (label == labelShotgunReload) animator->Play();
        else if (label == labelAddBullet) animator->GotoAndPlay(0);
        else animator->Play();
    } else if (isReloading() && label == labelShotgunReload) {
        // With no round anywhere, the interrupted first label starts over from its beginning.
        animator->GotoAndPlay(0);
    } else if (ClipHas(labelFire) && !animator->isPlaying) {
        animator->SwitchAnimation(labelFire);
        animator->GotoAndStop(0);
    }
}

}  // namespace game
