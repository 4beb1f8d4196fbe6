/*
 * Runs the player's frame and life: it sets up health, weapons, counters and buttons, poses the
 * body parts and fires the weapon in hand. Update handles regeneration and counters. LateUpdate
 * writes the pose in layers, aim first, then recoil, a running swing, the lowered weapon and the
 * flinch, and fires last. Awake reads the state carried between scenes, and BeforeDestroy writes
 * it back when the player leaves alive. A guard child triggers BeforeDestroy early, while the
 * weapons can still be read.
 */
#include "game/player/Player.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider2D.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/UI/TouchButton.h"
#include "game/UI/TouchButtonPointer.h"
#include "game/Weapon/WeaponServices.h"
#include "game/Weapon/WeaponSilencer.h"
#include "game/core/AnimatorCurve.h"
#include "game/player/CameraGame.h"
#include "game/player/PlayerMove.h"
#include "game/player/PlayerPose.h"
#include "game/player/PlayerServices.h"

namespace game {

using engine::Mathf;
using engine::Time;

namespace {

// Its destruction comes before that of the player's other children (children go last first),
// so the player can still read its weapons when its object goes.
class PlayerDestroyGuard : public engine::Component {
    ZS_COMPONENT(PlayerDestroyGuard)
public:
    engine::ObjectRef<Player> owner;
    void OnDestroy() override {
        // Acts only when the player's own object is going too; removing just the guard must not
        // close the player's accounts.
        Player* p = owner.get();
        if (p && p->gameObject()->IsMarkedForDestroy()) p->BeforeDestroy();
    }
    void OnCloned(const engine::CloneMap& map) override { owner = map.Remap(owner); }
};

// Gives the equal angle nearest to 0, so 350 becomes -10. LateUpdate halves it for the head, which
// then turns by -5 and not by 175.
float SignedShortest(float angle) { return Mathf::DeltaAngle(0.0f, angle); }

}  // namespace

using player_pose::LocalZ;
using player_pose::SetLocalZ;

// While the cache is empty each call searches again, so a PlayerMove added later is still found.
PlayerMove* Player::mover() {
    if (!moverLooked_ || !moverCache_) {
        moverCache_ = GetComponent<PlayerMove>();
        moverLooked_ = true;
    }
    return moverCache_;
}

engine::AudioSource* Player::GetWeaponAudioSource() {
    // Weapons set up before the player may ask first.
    if (!sound) sound = GetComponent<engine::AudioSource>();
    return sound.get();
}

engine::Transform* Player::GetHolderTransform() { return transform(); }

// ---------------------------------------------------------------- lifecycle

void Player::OnCloned(const engine::CloneMap& map) {
    head = map.Remap(head);
    body = map.Remap(body);
    hands = map.Remap(hands);
    currentWeapon = map.Remap(currentWeapon);
    mainWeapon = map.Remap(mainWeapon);
    backupWeapon = map.Remap(backupWeapon);
    wallColliderNoShot = map.Remap(wallColliderNoShot);
    // These were looked up on the source object. Cleared, they are fetched again for the clone,
    // which has also done no destroy work yet.
    sound = nullptr;
    animator = nullptr;
    moverCache_ = nullptr;
    moverLooked_ = false;
    sceneWeapons.clear();
    listenerIds_.clear();
    destroyWorkDone_ = false;
}

// A carried health of 0 or less counts as none and gives startHealth; a larger one is cut to it,
// so 30 carried with a startHealth of 20 gives 20.
void Player::Awake() {
    // Health from the carried state.
    SetHealth(currentHealth > 0.0f ? Mathf::Clamp(currentHealth, 0.0f, startHealth) : startHealth);
    recoveryHealth = Mathf::Clamp(recoveryHealth, 0.0f, startHealth);

    // The scene's player and its counts.
    onStage = this;
    // Reads onStage at each call and captures nothing, so it yields null between players instead
    // of a pointer to a destroyed one.
    WeaponServices::player = [] {
        Player* p = onStage.get();
        return p ? p->transform() : nullptr;
    };
    damageCount = 0;
    clickNum = 0;
    mainEnityDamage = 0;
    backupEnityDamage = 0;

    // Scene objects.
    canvas = engine::FindObjectOfType<engine::Canvas>(true);
    gameCamera = engine::FindObjectOfType<CameraGame>(true);
    sound = GetComponent<engine::AudioSource>();
    // Shots, hits and a crowd's strikes overlap on this source: room for them all from the start.
    if (engine::AudioSource* s = sound.get()) s->ReserveOneShots(64);
    animator = GetComponent<engine::Animator>();
    // Switches on a camera that disabled itself in Start for want of a player.
    if (CameraGame* cam = gameCamera.get()) cam->OnStartPlayer(transform());

    // A cloned player can bring its guard along; then only the owner is set, and no second guard
    // is made.
    if (!GetComponentInChildren<PlayerDestroyGuard>(true)) {
        auto* g = engine::GameObject::Create("PlayerDestroyGuard", transform());
        g->AddComponent<PlayerDestroyGuard>()->owner = this;
    } else {
        GetComponentInChildren<PlayerDestroyGuard>(true)->owner = this;
    }

    // Weapons.
    if (!mainWeaponID.empty()) {
        SelectWeapon(mainWeaponID, backupWeaponID, &magazinMain, &magazinBackup, mainSilencerData, backSilencerData,
                     idLastWeapon);
    } else {
        // With no weapon ids chosen, the weapons already referenced by the player are selected by
        // their object names, without carried magazines or silencers.
        const std::string m = mainWeapon ? mainWeapon->gameObject()->name() : std::string();
        const std::string b = backupWeapon ? backupWeapon->gameObject()->name() : std::string();
        SelectWeapon(m, b, nullptr, nullptr, WeaponSilencerUI{}, WeaponSilencerUI{}, idLastWeapon);
    }

    // Counters.
    bulletHitsCounter = SignalTextCounter(textScores.get(), "", 1);
    damageCounter = SignalTextCounter(textDamage.get(), "", textDamage ? 10.0f : 1.0f);
    if (textMoney) moneyCounter = SignalTextCounter(textMoney.get(), "$", 10);
    else moneyCounter = SignalTextCounter(nullptr, "", 1);

    // Listeners.
    if (TouchButton* b = buttonAimShot.get()) {
        // The second argument marks this player as the listener's owner. OnDestroy removes
        // listeners by that mark, since a button that outlives the player would otherwise call
        // into a destroyed object.
        b->pointerDown.Add([this](const engine::PointerEventData& e) { ShotTriggerEnable(&e); }, this);
        b->drag.Add([this](const engine::PointerEventData& e) { AimToPoint(&e); }, this);
        b->pointerUp.Add([this](const engine::PointerEventData& e) { ShotTriggerStop(&e); }, this);
    }
    if (engine::Button* b = buttonMainWeapon.get()) b->onClick.Add([this] { SwitchWeapon(); }, this);
    if (engine::Button* b = buttonAddonWeapon.get()) b->onClick.Add([this] { SwitchWeapon(); }, this);
    if (engine::Button* b = buttonReload.get())
        b->onClick.Add(
            [this] {
                if (WeaponHandBase* w = currentWeapon.get()) w->Reload();
            },
            this);
}

void Player::Start() {
    // The head's rest angle; LateUpdate adds half the aim angle to it.
    startAngleHead = LocalZ(head);
    UpdateHealthBar();
    if (WeaponHandBase* w = currentWeapon.get())
        if (w->isEmpty()) w->Reload();
}

void Player::Update() {
    const float dt = Time::deltaTime;
    // Regeneration, only after a blow and only with a health bar.
    if (timerHealth != 0.0f && !isDead && recoveryHealth > health() && displayHealth) {
        const float h = health();
        float regen;
        if (timeRecoveryHealth <= 0.0f) {
            regen = recoveryHealth;
        } else {
            // timerHealth is a health value, not seconds: it rises by 1 every timeRecoveryHealth
            // seconds. With a recoveryHealthSize of 0.5, a timer of 7.8 gives 7.5, so health
            // climbs in steps.
            timerHealth += dt / timeRecoveryHealth;
            regen = recoveryHealthSize > 0.0f ? recoveryHealthSize * std::floor(timerHealth / recoveryHealthSize)
                                              : timerHealth;
        }
        // The step grid lies below a health between two steps; regeneration never lowers it.
        SetHealth(std::max(h, std::min(recoveryHealth, regen)));
        UpdateHealthBar();
        // Zero is the idle state that keeps the block above from running. std::min passes on
        // recoveryHealth itself once regen has reached it, so the exact comparison can hold.
        if (health() == recoveryHealth) timerHealth = 0;
    }

    // Reload sounds of the weapon in hand.
    if (WeaponHandBase* w = currentWeapon.get()) {
        if (w->isReloading() && w->animator) {
            engine::AudioSource* src = w->animator->audioSource.get();
            // The signal goes out on each frame in which one of the clip's sounds is playing, not
            // once per sound.
            if (src && src->isPlaying() && w->animationClip)
                for (const auto& s : w->animationClip->sounds)
                    if (s.sound && s.sound == src->clip()) onReloadPlaySound.Invoke(w);
        }
    }

    // Counters.
    bulletHitsCounter.Update(dt);
    moneyCounter.Update(dt);
    damageCounter.Update(dt);
}

void Player::LateUpdate() {
    // A dead player keeps the last pose and cannot fire.
    if (isDead) return;
    const float dt = Time::deltaTime;
    WeaponHandBase* weapon = currentWeapon.get();

    // Arm and head follow the aim.
    SetLocalZ(hands, localAngleToMouse);
    SetLocalZ(head, startAngleHead + SignedShortest(localAngleToMouse) * 0.5f);

    // Recoil.
    recoilAngle = weapon ? weapon->UpdateRecoil(dt) : 0.0f;
    // Turns the hands and head on top of the angles just written. Because those are set anew each
    // frame, the recoil does not add up.
    ApplyRecoil();

    // A running swing.
    if (timeTotalSwitch != 0.0f) {
        // Capping the timer makes t end at exactly 1, so the swing lands on its target angle.
        timerSwitchWeapon = std::min(timerSwitchWeapon + dt, timeTotalSwitch);
        const float t = timerSwitchWeapon / timeTotalSwitch;
        // DeltaAngle takes the short way round: from 350 to 10 it is +20, so half way the angle is
        // 360 and not 180.
        localAngleToMouse = startAngleSwitch + t * Mathf::DeltaAngle(startAngleSwitch, targetAngleSwitch);
        SetLocalZ(hands, localAngleToMouse);
        SetLocalZ(head, startAngleHeadSwitch + t * Mathf::DeltaAngle(startAngleHeadSwitch, targetAngleHeadSwitch));
        if (timerSwitchWeapon >= timeTotalSwitch) {
            // Zero means that no swing is running. The aim button comes back only now, and a
            // weapon caught in a reload has its animation played from here.
            timeTotalSwitch = 0;
            if (buttonAimShot) buttonAimShot->gameObject()->SetActive(true);
            if (weapon && weapon->isReloading() && weapon->animator) weapon->animator->Play();
        }
        // The swing has overwritten the hands and head, and with them the recoil applied above, so
        // it is put on again.
        ApplyRecoil();
    }

    // The weapon kept down for a while (after a kick).
    if (weaponDisableTime > 0.0f) {
        // std::max ends the countdown at exactly 0, which the next line compares with to show the
        // aim button again. Until then the head stays at its rest angle.
        weaponDisableTime = std::max(0.0f, weaponDisableTime - dt);
        if (buttonAimShot) buttonAimShot->gameObject()->SetActive(weaponDisableTime == 0.0f);
        SetLocalZ(head, startAngleHead);
    }

    // Body flinch: out and back over 0.4 s.
    if (angleDistStrike != 0.0f) {
        const float d = angleDistStrike;
        // angleStrikeAxe runs from 0 to d in 0.4 s, and the doubled value folds back at d. With d
        // = 10 the swing is 5 after 0.1 s, 10 after 0.2 s and 5 again after 0.3 s. The body turns
        // against the sign of d, and this replaces the angle that recoil gave it.
        const float swing = Mathf::PingPong(2.0f * std::fabs(angleStrikeAxe), std::fabs(d));
        SetLocalZ(body, -(d < 0.0f ? -swing : swing));
        angleStrikeAxe += d * dt / 0.4f;
        if (std::fabs(angleStrikeAxe) >= std::fabs(d)) {
            angleStrikeAxe = 0;
            angleDistStrike = 0;
            SetLocalZ(body, 0);
        }
    }

    // Fire.
    weapon = currentWeapon.get();
    // Comes after the pose steps, so the hands already have this frame's final angle when the shot
    // is made.
    if (weapon && weapon->IsTriggerShot(keyShotPress)) {
        weapon->Shot(distToAim);
        if (CameraGame* cam = gameCamera.get()) cam->Snake(weapon->cameraSnake, weapon->snakeTime);
        const std::string& name = weapon->gameObject()->name();
        for (const WeaponAxe& axe : rotateBodyShot) {
            if (axe.idWeapon != name) continue;
            const int frames = weapon->animator ? weapon->animator->totalFrames() : 0;
            // The body swings along only for weapons whose animation has at least three frames;
            // with no animator the count is 0 and nothing happens.
            if (frames >= 3) {
                AxeStrike(axe.angleBody);
                const float rate = weapon->animationClip ? weapon->animationClip->frameRate : 30.0f;
                if (PlayerMove* m = mover()) m->BlockStrikeLeg(static_cast<float>(frames), rate);
            }
            break;
        }
    }
}

// Must follow a fresh pose: the hands and head are turned relative to where they stand, so a
// second call without resetting them would double the turn, while the body gets an absolute angle.
// At half of recoilMax the head turns by -2.5 degrees and the body stands at 2.5. With a recoilMax
// of 0 only the hands move.
void Player::ApplyRecoil() {
    if (recoilAngle == 0.0f) return;
    WeaponHandBase* weapon = currentWeapon.get();
    if (hands) hands->Rotate(recoilAngle);
    const float rmax = weapon ? weapon->recoilMax : 0.0f;
    if (rmax != 0.0f) {
        if (head) head->Rotate(-5.0f * recoilAngle / rmax);
        SetLocalZ(body, 5.0f * recoilAngle / rmax);
    }
}

void Player::BeforeDestroy() {
    // Both the guard and OnDestroy call this; the flag lets only the first call do the work, so
    // results and bonuses are not reported twice.
    if (destroyWorkDone_) return;
    destroyWorkDone_ = true;
    PlayerMove* m = mover();
    WeaponHandBase* main = mainWeapon.get();
    WeaponHandBase* backup = backupWeapon.get();

    // No more death handler from this scene's director.
    listenersDeath = nullptr;

    // The fastest walk.
    if (m) {
        // Rounded to one decimal, so 6.27 is reported as 6.3.
        const float speed = Mathf::Round(m->lastMaxSpeed * 10.0f) / 10.0f;
        PlayerServices::UpdatePlayerResult("playerSpeed", speed, m->speedMax < m->lastMaxSpeed);
    }

    // Plausibility codes.
    if (m) PlayerServices::AddBonus(m->speedMax < m->lastMaxSpeed, 312);
    // The conditions overlap: a damageCount of 260 meets the first two but not the third. Each
    // higher step also passes the code of the step below it.
    PlayerServices::AddBonus(damageCount >= 100.0f, 165);
    PlayerServices::AddBonus(damageCount >= 250.0f, 166, 165);
    PlayerServices::AddBonus(damageCount >= 300.0f, 167, 166);
    PlayerServices::AddBonus(std::max(startHealth, health()) > 20.0f, 163);
    PlayerServices::AddBonus(recoveryHealth == 0.0f && damageCount >= 1.5f * startHealth, 162);
    if (main) PlayerServices::AddBonus(main->isFiredWithoutReload(), 322);
    if (backup) PlayerServices::AddBonus(backup->isFiredWithoutReload(), 355);
    if (main) PlayerServices::AddBonus(main->isResultFlag(), 361);
    if (backup) PlayerServices::AddBonus(backup->isResultFlag(), 362);
    if (m) {
        const TouchButtonPointer* l = m->buttonMoveLeft.get();
        const TouchButtonPointer* r = m->buttonMoveRight.get();
        PlayerServices::AddBonus(l && r && l->isAndroidEmulator() && r->isAndroidEmulator(), 452);
    }
    const int shots = (main ? main->shotsCount : 0) + (backup ? backup->shotsCount : 0);
    PlayerServices::AddBonus(isDead && shots == 0, 457);

    // Pause window; cartridges back to stock.
    PlayerServices::DestroyPause();
    if (main) main->UnloadCartridges();
    // Both slots can hold the same weapon, which is then unloaded only once.
    if (backup && backup != main) backup->UnloadCartridges();

    // A scene change (not a death) carries the state to the next player.
    if (!isDead) {
        WeaponHandBase* inHand = currentWeapon.get();
        idLastWeapon = inHand ? inHand->gameObject()->name() : std::string();
        magazinMain.Update(main);
        magazinBackup.Update(backup);
        // The next player gets at least recoveryHealth: leaving with 3 when recoveryHealth is 5
        // carries 5.
        currentHealth = std::max(recoveryHealth, health());
        // Copies the used shots of the silencer on the scene weapon into the carried data. Without
        // a weapon, a mod or a silencer the carried value stays as it was.
        auto carrySilencer = [](WeaponHandBase* w, const WeaponSilencerUI& data) {
            if (!w) return;
            auto* mod = w->GetComponent<WeaponSilencerMod>();
            if (!mod) return;
            if (WeaponSilencer* s = mod->sceneSilencer.get()) data.SetUsedShots(s->usedShots);
        };
        carrySilencer(main, mainSilencerData);
        carrySilencer(backup, backSilencerData);
    }
}

void Player::OnDestroy() {
    // Does nothing if the guard came first; it covers the case where the player component is
    // removed but its object stays.
    BeforeDestroy();
    // Another player may have taken onStage in its Awake and must keep it.
    if (onStage.get() == this) onStage = nullptr;
    if (TouchButton* b = buttonAimShot.get()) {
        b->pointerDown.RemoveOwner(this);
        b->drag.RemoveOwner(this);
        b->pointerUp.RemoveOwner(this);
    }
    for (auto* b : {buttonMainWeapon.get(), buttonAddonWeapon.get(), buttonReload.get()})
        if (b) b->onClick.RemoveOwner(this);
}

// Turns a method name into a call and returns true for the names handled here. AxeStrike accepts a
// float or an int and LoadScene a string; an argument of another type runs nothing but still
// counts as handled. Other names go to Component.
bool Player::CallMethod(std::string_view name, const engine::MethodArg& arg) {
    if (name == "Death") {
        Death();
        return true;
    }
    if (name == "ZombieBeginEath") {
        ZombieBeginEath();
        return true;
    }
    if (name == "SwitchWeapon") {
        SwitchWeapon();
        return true;
    }
    if (name == "AxeStrike") {
        if (auto* f = std::get_if<float>(&arg)) AxeStrike(*f);
        else if (auto* i = std::get_if<int>(&arg)) AxeStrike(static_cast<float>(*i));
        return true;
    }
    if (name == "LoadScene") {
        if (auto* s = std::get_if<std::string>(&arg)) LoadScene(*s);
        return true;
    }
    return Component::CallMethod(name, arg);
}

// ---------------------------------------------------------------- weapon events

void Player::OnShotWeapon(WeaponHandBase* weapon) { onShotWeapon.Invoke(weapon); }
// Listeners hang on the player's signals, so they need not be moved when the weapon in hand
// changes.
void Player::OnReloadStart(WeaponHandBase* weapon) { onReloadStart.Invoke(weapon); }
void Player::OnReloadComplete(WeaponHandBase* weapon) { onReloadComplete.Invoke(weapon); }
void Player::OnHitBullet(const HitBullet& hit) { onHitBullet.Invoke(hit); }

}  // namespace game
