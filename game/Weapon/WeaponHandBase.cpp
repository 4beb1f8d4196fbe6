/*
 * Runs a hand weapon from set-up through loading, firing and reloading. Awake binds the clip's
 * layers to renderers and derives the recoil step; only then can StartCartridges load the pattern
 * through SetCartridges. IsTriggerShot decides whether a shot may go, and Shot takes a round from
 * the chamber and passes it to its cartridge type. Rounds are held twice, as counts that the fire
 * and reload tests read and as lists that name the types, so code that changes one has to consider
 * the other. Reload and LoadChamber rely on virtual steps that do nothing in this base.
 */
#include "game/Weapon/WeaponHandBase.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "game/core/AnimatorCurve.h"
#include "game/Weapon/IWeaponHolder.h"
#include "game/Weapon/WeaponCartridge.h"

namespace game {

using engine::Mathf;
using engine::Time;

void WeaponHandBase::OnCloned(const engine::CloneMap& map) {
    renderInSpare = map.Remap(renderInSpare);
    flashlightParent = map.Remap(flashlightParent);
    // Set-up links are made again by the copy's own Awake.
    animator = map.Remap(animator);
    // Left set from the original, this flag would make StartCartridges return at once and the copy
    // would not load its pattern.
    startCartridgesDone_ = false;
}

// Seconds of game time between shots: 750 shots a minute give 0.08 at time scale 1 and 0.04 at
// 0.5. shotsInMinute is the divisor, so it must not be zero.
float WeaponHandBase::shotInterval() const { return Time::timeScale * 60.0f / static_cast<float>(shotsInMinute); }

bool WeaponHandBase::ClipHas(const char* label) const { return animationClip && animationClip->HasKeyframe(label); }

const std::string& WeaponHandBase::CurrentLabel() const {
    // A static empty string gives the returned reference something to point to when there is no
    // animator.
    static const std::string none;
    return animator ? animator->currentAnimation : none;
}

bool WeaponHandBase::CallMethod(std::string_view name, const engine::MethodArg& arg) {
    // The string must match the one Reload passes to Invoke and CancelInvoke.
    if (name == "Reload") {
        Reload();
        return true;
    }
    return Component::CallMethod(name, arg);
}

// ---------------------------------------------------------------- set-up

void WeaponHandBase::Awake() {
    // Shot overwrites cartridge with the type it fires, so the standard one is remembered here for
    // FillCartridges.
    defaultCartridge = cartridge;
    player = GetComponentInParent<IWeaponHolder>(true);
    audioSource = player ? player->GetWeaponAudioSource() : nullptr;

    // A copy of a set-up weapon already carries its animator.
    animator = GetComponent<AnimatorCurve>();
    if (!animator) animator = gameObject()->AddComponent<AnimatorCurve>();
    animator->playStart = false;
    animator->isPlaying = false;
    animator->loop = false;
    animator->clip = animationClip;
    const size_t layerCount = animationClip ? animationClip->layers.size() : 0;
    animator->objects.assign(layerCount, nullptr);

    // The count starts at capacity while the list may still be empty; SetCartridges creates the
    // slots later.
    currentChamber = bulletsChamber;

    // The list is static and shared by all weapons, so each set-up rebuilds it.
    weaponRenders.clear();
    if (audioSource)
        for (auto* r : audioSource->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true))
            weaponRenders.emplace_back(r);

    // Clip layers drive the renderers named like them; the weapon's own renderer otherwise.
    engine::SpriteRenderer* own = GetComponent<engine::SpriteRenderer>();
    engine::Transform* parentOfWeapon = transform()->parent();
    for (size_t i = 0; i < layerCount; ++i) {
        const std::string& layerName = animationClip->layers[i].name;
        engine::SpriteRenderer* bound = nullptr;
        for (auto& ref : weaponRenders)
            if (auto* r = ref.get(); r && r->gameObject()->name() == layerName) {
                bound = r;
                break;
            }
        if (!bound) bound = own;
        // The bound object becomes a sibling of the weapon, so deactivating the weapon's object
        // does not deactivate it; OnWeaponSwitch tells the animator separately.
        if (bound && bound->gameObject() != gameObject()) bound->transform()->SetParent(parentOfWeapon);
        animator->objects[i] = bound;
    }
    // A slot still empty takes a renderer whose object name begins with the layer's name
    // (a copied rig object), and the object takes the layer's name.
    for (size_t i = 0; i < layerCount; ++i) {
        // Slots are empty here only when no name matched exactly and the weapon has no renderer of
        // its own.
        if (animator->objects[i]) continue;
        const std::string& layerName = animationClip->layers[i].name;
        // An empty name is a prefix of every name and would take the first renderer found.
        if (layerName.empty()) continue;
        for (auto& ref : weaponRenders) {
            auto* r = ref.get();
            // Searching backwards from position 0 tests the prefix alone: "arm" matches "arm (1)"
            // but not "left arm".
            if (!r || r->gameObject()->name().rfind(layerName, 0) != 0) continue;
            r->gameObject()->SetName(layerName);
            animator->objects[i] = r;
            break;
        }
    }

    // At least one step, since the next statement divides by it.
    recoilSteps = std::max(recoilSteps, 1);
    // Each shot adds its share of the maximum plus what UpdateRecoil takes off during one shot
    // interval, so steady fire still climbs. A maximum of 10 in 5 steps, with an interval of 0.08
    // and a decrease of 10, gives about 2 + 0.8 = 2.8, cut to four decimals.
    recoilSpeed =
        std::floor((recoilMax / static_cast<float>(recoilSteps) + shotInterval() * recoilDecrease) * 10000.0f) / 10000.0f;
}

void WeaponHandBase::Start() { StartCartridges(); }

void WeaponHandBase::StartCartridges() {
    // Before the set-up the weapon has no capacities to load into.
    if (startCartridgesDone_ || !awoken()) return;
    // Set before the load, so a nested call returns at once.
    startCartridgesDone_ = true;
    // The -1 values leave both counts as they are.
    SetCartridges(&cartridgesList, nullptr, nullptr, -1, -1);
}

void WeaponHandBase::LateUpdate() {
    if (isReloading()) UpdateReload();
}

// ---------------------------------------------------------------- ammunition model

static int CountFilled(const CartridgeList& list) {
    return static_cast<int>(std::count_if(list.begin(), list.end(), [](WeaponCartridge* c) { return c != nullptr; }));
}

void WeaponHandBase::SetCartridges(const CartridgeList& pattern) {
    // The pattern is also the magazine to load; the chamber keeps its rounds.
    const CartridgeList p = pattern;
    const CartridgeList ch = chamberCartridgeList;
    // The sizes are first values only. A pattern of 3 put into an empty magazine of 30 sets the
    // count to 3, then the refill repeats the pattern and the count becomes the number of filled
    // slots.
    SetCartridges(&p, &p, &ch, static_cast<int32_t>(p.size()), static_cast<int32_t>(ch.size()));
}

void WeaponHandBase::SetCartridges(const CartridgeList* pattern, const CartridgeList* lastMagazine,
                                   const CartridgeList* lastChamber, int32_t lastNumMagazine, int32_t lastNumChamber) {
    // Callers may hand in our own arrays; work on copies.
    const bool hasPattern = pattern != nullptr;
    CartridgeList p = hasPattern ? *pattern : CartridgeList{};
    const bool hasLastMagazine = lastMagazine != nullptr;
    const CartridgeList lm = hasLastMagazine ? *lastMagazine : CartridgeList{};
    const bool hasLastChamber = lastChamber != nullptr;
    const CartridgeList lc = hasLastChamber ? *lastChamber : CartridgeList{};

    if (cartridge) cartridge->StartWeapon(this);
    if (lastNumChamber >= 0) currentChamber = lastNumChamber;
    if (lastNumMagazine >= 0) currentMagazine = lastNumMagazine;

    bool mixed = false;
    if (hasPattern) {
        // An empty slot means the weapon's standard cartridge, wherever it stands, so no empty
        // slot is ever loaded or fired as a type of its own.
        for (auto& slot : p) {
            // Only a type other than the standard one makes the pattern mixed: {empty, standard}
            // is not, {empty, other} is.
            if (!slot) slot = cartridge;
            else if (slot != cartridge) mixed = true;
        }
        cartridgesList = p;
        WeaponCartridge* before = nullptr;
        for (size_t i = 0; i < p.size(); ++i) {
            WeaponCartridge* t = p[i];
            // A run of the standard type is started once, other types at each slot: {A, A,
            // standard, standard} makes three calls.
            if (t && (t != cartridge || i == 0 || t != before)) t->StartWeapon(this);
            before = t;
        }
    }

    // The magazine comes before the chamber, whose block reads currentMagazine to decide whether
    // it can load.
    if (CartridgeList* mag = magazine()) {
        if (hasLastMagazine && !lm.empty()) {
            // FillCartridges writes only to existing positions, so an empty list first gets its
            // full number of slots.
            if (mag->empty()) mag->assign(static_cast<size_t>(std::max(magazineSize(), 0)), nullptr);
            FillCartridges(*mag, lm, 0);
            currentMagazine = CountFilled(*mag);
        } else if (mixed && mag->empty()) {
            mag->assign(static_cast<size_t>(std::max(magazineSize(), 0)), nullptr);
            FillCartridges(*mag, p, 0);
        }
    }

    if (CartridgeList* ch = chamber()) {
        if (hasLastChamber && !lc.empty()) {
            if (ch->empty()) ch->assign(static_cast<size_t>(std::max(bulletsChamber, 0)), nullptr);
            FillCartridges(*ch, lc, 0);
            currentChamber = CountFilled(lc);
            // A handed-over chamber with no filled slot is loaded anew, provided the magazine has
            // rounds.
            if (currentChamber == 0 && currentMagazine > 0 && magazineSize() > 0) LoadChamber();
        } else if (ch->empty()) {
            ch->assign(static_cast<size_t>(std::max(bulletsChamber, 0)), nullptr);
            LoadChamber();
        }
    }
}

CartridgeList& WeaponHandBase::FillCartridges(CartridgeList& lastMagazine, const CartridgeList& newMagazine,
                                              int32_t chamberReloadSlide) {
    // The old rounds are told they leave before new ones are added. The list is changed in place
    // and the same reference returned.
    for (WeaponCartridge* c : lastMagazine)
        if (c) c->OnRemoveFromWeapon();
    auto take = [this](WeaponCartridge* type) -> WeaponCartridge* {
        // The slot keeps what OnAddToWeapon returns, which need not be the type asked for.
        return type ? type->OnAddToWeapon(defaultCartridge) : nullptr;
    };
    if (lastMagazine.size() == newMagazine.size()) {
        // Equal sizes copy slot by slot, and an empty slot stays empty.
        for (size_t i = 0; i < lastMagazine.size(); ++i) lastMagazine[i] = take(newMagazine[i]);
    } else {
        const size_t n = newMagazine.size();
        const size_t slide = static_cast<size_t>(std::max(chamberReloadSlide, 0));
        for (size_t i = 0; i < lastMagazine.size(); ++i) {
            // The pattern repeats from the slide onwards: {A, B} into 5 slots with a slide of 1
            // gives B, A, B, A, B. An empty pattern fills them with the current cartridge.
            WeaponCartridge* type = n == 0 ? cartridge : newMagazine[(slide + i) % n];
            // A repeated pattern never leaves a position without a type.
            lastMagazine[i] = take(type ? type : cartridge);
        }
    }
    return lastMagazine;
}

void WeaponHandBase::RefillMagazine() {
    CartridgeList* mag = magazine();
    if (!mag) return;
    // The refill is made on a copy and handed over through SetMagazine, so a subclass sees the
    // change; currentMagazine is not touched here.
    CartridgeList m = *mag;
    FillCartridges(m, cartridgesList, 0);
    SetMagazine(m);
}

void WeaponHandBase::ReturnCartridges(const CartridgeList* list) {
    if (!list) return;
    for (WeaponCartridge* c : *list)
        if (c) c->OnRemoveFromWeapon();
}

// Only tells the rounds they leave; lists and counts keep their values.
void WeaponHandBase::UnloadCartridges() {
    ReturnCartridges(chamber());
    if (CartridgeList* mag = magazine()) ReturnCartridges(mag);
}

void WeaponHandBase::SetCartridge(WeaponCartridge* newTypeCartridge) {
    cartridge = newTypeCartridge;
    if (cartridge) cartridge->StartWeapon(this);
}

// ---------------------------------------------------------------- fire cycle

bool WeaponHandBase::IsTriggerShot(bool trigger) {
    if (isReloading()) return false;
    // One press gives one shot unless the weapon is automatic. Shot sets the flag to automat: when
    // false, a held trigger fails this test, a call with the trigger released sets the flag again,
    // and the next press can fire. When true, holding keeps passing and pauseShot sets the pace.
    if (trigger != currentTriggerShot) return false;
    currentTriggerShot = true;
    if (!trigger || !enabled() || currentChamber < 1 || pauseShot > Time::time) return false;
    return true;
}

void WeaponHandBase::Shot(float distToAim, float timeBulletDelay) {
    if (audioSource) {
        audioSource->Stop();
        audioSource->SetClip(audioShot);
        audioSource->Play();
    }
    pauseShot = Time::time;
    // The cap uses the random angle drawn at the previous shot; a new one is drawn below.
    recoilAngle = std::min(recoilAngle + recoilSpeed, recoilMax + randomShotAngle);
    currentTriggerShot = automat;
    ++shotsCount;
    // Spreads the angle around zero in steps of 0.01: with shotDirection 2, a random value of 0.25
    // gives 100 / 100 - 2 = -1, and 0.5 gives 0.
    randomShotAngle = std::ceil(engine::Random::value() * shotDirection * 200.0f) / 100.0f - shotDirection;
    currentChamber = Mathf::Clamp(currentChamber - 1, 0, bulletsChamber);
    // The first filled slot supplies the type and is emptied. With none filled, the current
    // cartridge is fired again.
    for (auto& slot : chamberCartridgeList) {
        if (!slot) continue;
        cartridge = slot;
        slot = nullptr;
        break;
    }
    if (timeBulletDelay == 0.0f) {
        if (cartridge) cartridge->Shot(this, distToAim);
    } else {
        StartCoroutine(ShotDelayed(timeBulletDelay, distToAim));
    }
    // Added rather than assigned, so a pause the cartridge put on through AddShotPause during the
    // shot is kept.
    pauseShot += shotInterval();
    OnShot();
    // A reload that the shot work has just started (a weapon without a shot pause) keeps
    // playing; the empty picture would stop it and leave the weapon empty.
    if (isEmpty() && ClipHas(labelEmpty) && animator && !isReloading()) {
        animator->SwitchAnimation(labelEmpty);
        animator->GotoAndStop(0);
    }
    if (player) player->OnShotWeapon(this);
    onShot.Invoke(this);
}

engine::Routine WeaponHandBase::ShotDelayed(float delay, float distToAim) {
    co_await engine::WaitForSeconds{delay};
    // The type is read after the wait, so the one set at that moment is fired.
    if (cartridge) cartridge->Shot(this, distToAim);
}

void WeaponHandBase::OnShotTriggerPress() {
    const float now = Time::time;
    // Chamber 0 and magazine 0 ask for a reload; chamber 0 and magazine 12 only load the chamber.
    if (isEmpty() && !isReloading() && pauseShot <= now) {
        Reload();
    } else if (currentChamber == 0 && currentMagazine != 0 && !isReloading() && pauseShot < now) {
        LoadChamber();
    }
}

void WeaponHandBase::Reload() {
    if (!enabled() || !gameObject()->activeInHierarchy() || !canReload() || isReloading()) return;
    // Drops a postponed call, so at most one is waiting.
    CancelInvoke("Reload");
    const float wait = std::max(pauseShot - Time::time, 0.0f);
    // With 0.3 seconds of pause left the reload calls itself again after that time and repeats its
    // checks; 0.05 or less is ignored.
    if (wait > 0.05f) {
        Invoke("Reload", wait);
        return;
    }
    if (player) player->OnReloadStart(this);
    PlayReload();
    onReloadStart.Invoke(this);
}

void WeaponHandBase::CompleteReload() {
    if (!isReloading()) transform()->SetLocalRotation(engine::Quaternion::identity());
    if (player) player->OnReloadComplete(this);
    SetEnabled(true);
    if (animator) {
        if (ClipHas(labelFire)) animator->SwitchAnimation(labelFire);
        else animator->ResetAnimation(0);
        animator->Stop();
    }
    // A chamber that still holds rounds is left alone.
    if (currentChamber == 0) LoadChamber();
}

void WeaponHandBase::OnHitBullet(HitBullet hitBullet) {
    if (player) player->OnHitBullet(hitBullet);
    onHitBullet.Invoke(hitBullet);
}

float WeaponHandBase::UpdateRecoil(float deltaTime) {
    // The time step is capped so one long frame cannot wipe out the recoil: 0.2 seconds at a
    // decrease of 10 takes off 0.4, not 2.
    recoilAngle = std::max(recoilAngle - std::min(deltaTime, maxRecoilDeltaTime) * recoilDecrease, 0.0f);
    return recoilAngle;
}

// ---------------------------------------------------------------- show and hide

void WeaponHandBase::OnWeaponSwitch(bool show) {
    // The spare picture is shown exactly while the weapon itself is hidden.
    if (renderInSpare) renderInSpare->gameObject()->SetActive(!show);
    gameObject()->SetActive(show);
    if (show) {
        if (animator) {
            animator->Update(0.0f);
            animator->SetRenderActive(true);
            animator->Stop();
        }
        OnWeaponShow();
        onShow.Invoke(this);
    } else {
        if (animator) {
            animator->SetRenderActive(false);
            animator->Stop();
        }
        OnWeaponHide();
        onHide.Invoke(this);
    }
    if (cartridge) cartridge->OnWeaponSwitch(this);
}

// ---------------------------------------------------------------- geometry

void WeaponHandBase::EnableEntityTriggers() { WeaponCartridge::EnableEntityTriggers(GetInstanceID()); }
void WeaponHandBase::DisableEntityTriggers() { WeaponCartridge::DisableEntityTriggers(GetInstanceID()); }

engine::Vector3 WeaponHandBase::GetBoltPosition() const {
    return transform()->TransformPoint(engine::Vector3(bolt.x, bolt.y, 0));
}

float WeaponHandBase::GetGlobalAngle() const {
    const engine::Transform* t = transform();
    const float sx = t->lossyScale().x;
    const float angle = bolt.z + t->eulerAngles().z;
    // A mirrored holder turns the muzzle axis at a to 180 - a (as the weapon's own axis shows).
    if (sx < 0.0f) return Mathf::DeltaAngle(0.0f, 180.0f - angle);
    // At a scale of 1 or more the two 180s cancel and the angle stays as it is.
    return angle + std::min(sx, 1.0f) * 180.0f - 180.0f;
}

engine::Vector2 WeaponHandBase::GetShotDirection() {
    const engine::Transform* t = transform();
    const engine::Vector3 r = t->right();
    const engine::Vector3 s = t->lossyScale();
    // Multiplying by the scale flips the direction of a mirrored weapon. The length follows the
    // scale too, unlike the overload below, which returns a unit vector.
    rayDirection = engine::Vector2(r.x * s.x, r.y * s.y);
    return rayDirection;
}

engine::Vector2 WeaponHandBase::GetShotDirection(float angleToRotate) {
    const float a = (GetGlobalAngle() + angleToRotate) * Mathf::Deg2Rad;
    rayDirection = engine::Vector2(std::cos(a), std::sin(a));
    return rayDirection;
}

void WeaponHandBase::DestroyWeapon() {
    // The spare picture has its own object, so it is destroyed separately.
    if (renderInSpare) engine::Object::Destroy(renderInSpare->gameObject());
    engine::Object::Destroy(gameObject());
}

float WeaponHandBase::GetTimeToKill(float damage, float magazineSize, float shotSpeed, float reloadTime, bool,
                                    float totalTargetDamage) {
    const float mag = std::max(magazineSize, 1.0f);
    // Magazines needed, as a fraction, times the time to empty and reload one: 1000 damage at 50 a
    // hit from 20 rounds is 1 magazine, and at 600 shots a minute with a 2 second reload that
    // takes about 4 seconds. damage and shotSpeed must not be zero.
    return std::floor(totalTargetDamage / damage / mag * (60.0f / shotSpeed * magazineSize + reloadTime) * 10000.0f) /
           10000.0f;
}

}  // namespace game
