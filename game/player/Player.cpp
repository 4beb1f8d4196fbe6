#include "game/player/Player.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Area/SourceOfBlood.h"
#include "game/UI/TouchButton.h"
#include "game/UI/TouchButtonPointer.h"
#include "game/Weapon/Musket.h"
#include "game/Weapon/WeaponCartridge.h"
#include "game/Weapon/WeaponSilencer.h"
#include "game/Weapon/WeaponTemplates.h"
#include "game/core/AnimatorCurve.h"
#include "game/player/CameraGame.h"
#include "game/player/PlayerMove.h"
#include "game/player/PlayerServices.h"
#include "game/player/PlayerSkinSwitcher.h"

namespace game {

using engine::Mathf;
using engine::Time;
using engine::Vector2;
using engine::Vector3;

namespace {

// Powers of two, so the disguise reads back exactly.
constexpr float kHealthFactor = 64.0f;
constexpr float kHitsFactor = 0.125f;
constexpr float kMoneyFactor = 256.0f;

// Its destruction comes before that of the player's other children (children go last first),
// so the player can still read its weapons when its object goes.
class PlayerDestroyGuard : public engine::Component {
    ZS_COMPONENT(PlayerDestroyGuard)
public:
    engine::ObjectRef<Player> owner;
    void OnDestroy() override {
        Player* p = owner.get();
        if (p && p->gameObject()->IsMarkedForDestroy()) p->BeforeDestroy();
    }
    void OnCloned(const engine::CloneMap& map) override { owner = map.Remap(owner); }
};

float SignedShortest(float angle) { return Mathf::DeltaAngle(0.0f, angle); }


void SetLocalZ(engine::Transform* t, float z) {
    if (t) t->SetLocalEulerAngles({0, 0, z});
}
float LocalZ(const engine::Transform* t) { return t ? t->localEulerAngles().z : 0.0f; }

}  // namespace

// ---------------------------------------------------------------- start state

void Player::SetStartWeapons(const std::string& mainId, const std::string& backupId, float health,
                             const WeaponSceneState& mainState, const WeaponSceneState& backupState, float mainProfit_,
                             float backupProfit_, const WeaponSilencerUI& mainSilencer,
                             const WeaponSilencerUI& backupSilencer) {
    mainWeaponID = mainId;
    backupWeaponID = backupId;
    currentHealth = health;
    // Copies first: a caller may pass the carried states themselves.
    WeaponSceneState m = mainState, b = backupState;
    magazinMain = m;
    magazinBackup = b;
    mainProfit = mainProfit_;
    backupProfit = backupProfit_;
    mainSilencerData = mainSilencer;
    backSilencerData = backupSilencer;
    idLastWeapon.clear();
}

void Player::SetStartWeapons(const std::string& mainId, const std::string& backupId, float health,
                             const CartridgeList& mainPattern, const CartridgeList& backupPattern, float mainProfit_,
                             float backupProfit_, const WeaponSilencerUI& mainSilencer,
                             const WeaponSilencerUI& backupSilencer) {
    WeaponSceneState m, b;
    m.Update(mainPattern);
    b.Update(backupPattern);
    SetStartWeapons(mainId, backupId, health, m, b, mainProfit_, backupProfit_, mainSilencer, backupSilencer);
}

void Player::SetStartWeapons(const std::string& mainId, float mainScoreScale, float mainProfit_,
                             const std::string& backupId, float backupScoreScale, float backupProfit_) {
    mainScale = mainScoreScale;
    backupScale = backupScoreScale;
    SetStartWeapons(mainId, backupId, mainProfit_, backupProfit_);
}

void Player::SetStartWeapons(const std::string& mainId, const std::string& backupId, float mainProfit_,
                             float backupProfit_) {
    WeaponSceneState m, b;
    SetStartWeapons(mainId, backupId, 0.0f, m, b, mainProfit_, backupProfit_, WeaponSilencerUI{}, WeaponSilencerUI{});
}

void Player::OnExitMainMenu() {
    mainWeaponID.clear();
    backupWeaponID.clear();
    idLastWeapon.clear();
    magazinMain.Clear();
    magazinBackup.Clear();
    currentHealth = 0;
}

// ---------------------------------------------------------------- disguised values

float Player::health() const { return healthHash_ / kHealthFactor; }
void Player::SetHealth(float v) { healthHash_ = v * kHealthFactor; }
float Player::bulletHits() const { return bulletHitsHash_ / kHitsFactor; }
float Player::moneyHits() const { return moneyHash_ / kMoneyFactor; }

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
    sound = nullptr;
    animator = nullptr;
    moverCache_ = nullptr;
    moverLooked_ = false;
    sceneWeapons.clear();
    listenerIds_.clear();
    destroyWorkDone_ = false;
}

void Player::Awake() {
    // 1. Health from the carried state.
    SetHealth(currentHealth > 0.0f ? Mathf::Clamp(currentHealth, 0.0f, startHealth) : startHealth);
    recoveryHealth = Mathf::Clamp(recoveryHealth, 0.0f, startHealth);

    // 2. The scene's player and its counts.
    onStage = this;
    damageCount = 0;
    clickNum = 0;
    mainEnityDamage = 0;
    backupEnityDamage = 0;

    // 3. Scene objects.
    canvas = engine::FindObjectOfType<engine::Canvas>(true);
    gameCamera = engine::FindObjectOfType<CameraGame>(true);
    sound = GetComponent<engine::AudioSource>();
    animator = GetComponent<engine::Animator>();
    if (CameraGame* cam = gameCamera.get()) cam->OnStartPlayer(transform());

    if (!GetComponentInChildren<PlayerDestroyGuard>(true)) {
        auto* g = engine::GameObject::Create("PlayerDestroyGuard", transform());
        g->AddComponent<PlayerDestroyGuard>()->owner = this;
    } else {
        GetComponentInChildren<PlayerDestroyGuard>(true)->owner = this;
    }

    // 4. Weapons.
    if (!mainWeaponID.empty()) {
        SelectWeapon(mainWeaponID, backupWeaponID, &magazinMain, &magazinBackup, mainSilencerData, backSilencerData,
                     idLastWeapon);
    } else {
        const std::string m = mainWeapon ? mainWeapon->gameObject()->name() : std::string();
        const std::string b = backupWeapon ? backupWeapon->gameObject()->name() : std::string();
        SelectWeapon(m, b, nullptr, nullptr, WeaponSilencerUI{}, WeaponSilencerUI{}, idLastWeapon);
    }

    // 5. Counters.
    bulletHitsCounter = SignalTextCounter(textScores.get(), "", 1);
    damageCounter = SignalTextCounter(textDamage.get(), "", textDamage ? 10.0f : 1.0f);
    if (textMoney) moneyCounter = SignalTextCounter(textMoney.get(), "$", 10);
    else moneyCounter = SignalTextCounter(nullptr, "", 1);

    // 6. Listeners.
    if (TouchButton* b = buttonAimShot.get()) {
        b->pointerDown.Add([this](const engine::PointerEventData& e) { ShotTriggerEnable(&e); }, this);
        b->drag.Add([this](const engine::PointerEventData& e) { AimToPoint(&e); }, this);
        b->pointerUp.Add([this](const engine::PointerEventData& e) { ShotTriggerStop(&e); }, this);
    }
    if (engine::Button* b = buttonMainWeapon.get()) b->onClick.Add([this] { SwitchWeapon(); }, this);
    if (engine::Button* b = buttonAddonWeapon.get()) b->onClick.Add([this] { SwitchWeapon(); }, this);
    if (engine::Button* b = buttonReload.get())
        b->onClick.Add([this] {
            if (WeaponHandBase* w = currentWeapon.get()) w->Reload();
        }, this);
}

void Player::Start() {
    startAngleHead = LocalZ(head);
    UpdateHealthBar();
    if (WeaponHandBase* w = currentWeapon.get())
        if (w->isEmpty()) w->Reload();
}

void Player::Update() {
    const float dt = Time::deltaTime;
    // 1. Regeneration, only after a blow and only with a health bar.
    if (timerHealth != 0.0f && !isDead && recoveryHealth > health() && displayHealth) {
        const float h = health();
        float regen;
        if (timeRecoveryHealth <= 0.0f) {
            regen = recoveryHealth;
        } else {
            timerHealth += dt / timeRecoveryHealth;
            regen = recoveryHealthSize > 0.0f
                        ? recoveryHealthSize * std::floor(timerHealth / recoveryHealthSize)
                        : timerHealth;
        }
        // The step grid lies below a health between two steps; regeneration never lowers it.
        SetHealth(std::max(h, std::min(recoveryHealth, regen)));
        UpdateHealthBar();
        if (health() == recoveryHealth) timerHealth = 0;
    }

    // 2. Reload sounds of the weapon in hand.
    if (WeaponHandBase* w = currentWeapon.get()) {
        if (w->isReloading() && w->animator) {
            engine::AudioSource* src = w->animator->audioSource.get();
            if (src && src->isPlaying() && w->animationClip)
                for (const auto& s : w->animationClip->sounds)
                    if (s.sound && s.sound == src->clip()) onReloadPlaySound.Invoke(w);
        }
    }

    // 3. Counters.
    bulletHitsCounter.Update(dt);
    moneyCounter.Update(dt);
    damageCounter.Update(dt);
}

void Player::LateUpdate() {
    if (isDead) return;
    const float dt = Time::deltaTime;
    WeaponHandBase* weapon = currentWeapon.get();

    // 1. Arm and head follow the aim.
    SetLocalZ(hands, localAngleToMouse);
    SetLocalZ(head, startAngleHead + SignedShortest(localAngleToMouse) * 0.5f);

    // 2. Recoil.
    recoilAngle = weapon ? weapon->UpdateRecoil(dt) : 0.0f;
    ApplyRecoil();

    // 3. A running swing.
    if (timeTotalSwitch != 0.0f) {
        timerSwitchWeapon = std::min(timerSwitchWeapon + dt, timeTotalSwitch);
        const float t = timerSwitchWeapon / timeTotalSwitch;
        localAngleToMouse = startAngleSwitch + t * Mathf::DeltaAngle(startAngleSwitch, targetAngleSwitch);
        SetLocalZ(hands, localAngleToMouse);
        SetLocalZ(head, startAngleHeadSwitch + t * Mathf::DeltaAngle(startAngleHeadSwitch, targetAngleHeadSwitch));
        if (timerSwitchWeapon >= timeTotalSwitch) {
            timeTotalSwitch = 0;
            if (buttonAimShot) buttonAimShot->gameObject()->SetActive(true);
            if (weapon && weapon->isReloading() && weapon->animator) weapon->animator->Play();
        }
        ApplyRecoil();
    }

    // 4. The weapon kept down for a while (after a kick).
    if (weaponDisableTime > 0.0f) {
        weaponDisableTime = std::max(0.0f, weaponDisableTime - dt);
        if (buttonAimShot) buttonAimShot->gameObject()->SetActive(weaponDisableTime == 0.0f);
        SetLocalZ(head, startAngleHead);
    }

    // 5. Body flinch: out and back over 0.4 s.
    if (angleDistStrike != 0.0f) {
        const float d = angleDistStrike;
        const float swing = Mathf::PingPong(2.0f * std::fabs(angleStrikeAxe), std::fabs(d));
        SetLocalZ(body, -(d < 0.0f ? -swing : swing));
        angleStrikeAxe += d * dt / 0.4f;
        if (std::fabs(angleStrikeAxe) >= std::fabs(d)) {
            angleStrikeAxe = 0;
            angleDistStrike = 0;
            SetLocalZ(body, 0);
        }
    }

    // 6. Fire.
    weapon = currentWeapon.get();
    if (weapon && weapon->IsTriggerShot(keyShotPress)) {
        weapon->Shot(distToAim);
        if (CameraGame* cam = gameCamera.get()) cam->Snake(weapon->cameraSnake, weapon->snakeTime);
        const std::string& name = weapon->gameObject()->name();
        for (const WeaponAxe& axe : rotateBodyShot) {
            if (axe.idWeapon != name) continue;
            const int frames = weapon->animator ? weapon->animator->totalFrames() : 0;
            if (frames >= 3) {
                AxeStrike(axe.angleBody);
                const float rate = weapon->animationClip ? weapon->animationClip->frameRate : 30.0f;
                if (PlayerMove* m = mover()) m->BlockStrikeLeg(static_cast<float>(frames), rate);
            }
            break;
        }
    }
}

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
    if (destroyWorkDone_) return;
    destroyWorkDone_ = true;
    PlayerMove* m = mover();
    WeaponHandBase* main = mainWeapon.get();
    WeaponHandBase* backup = backupWeapon.get();

    // 1.
    listenersDeath = nullptr;

    // 2. The fastest walk.
    if (m) {
        const float speed = Mathf::Round(m->lastMaxSpeed * 10.0f) / 10.0f;
        PlayerServices::UpdatePlayerResult("playerSpeed", speed, m->speedMax < m->lastMaxSpeed);
    }

    // 3. Plausibility codes.
    if (m) PlayerServices::AddBonus(m->speedMax < m->lastMaxSpeed, 312);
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

    // 4. Pause window; cartridges back to stock.
    PlayerServices::DestroyPause();
    if (main) main->UnloadCartridges();
    if (backup && backup != main) backup->UnloadCartridges();

    // 5. A scene change (not a death) carries the state to the next player.
    if (!isDead) {
        WeaponHandBase* inHand = currentWeapon.get();
        idLastWeapon = inHand ? inHand->gameObject()->name() : std::string();
        magazinMain.Update(main);
        magazinBackup.Update(backup);
        currentHealth = std::max(recoveryHealth, health());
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
    BeforeDestroy();
    if (onStage.get() == this) onStage = nullptr;
    if (TouchButton* b = buttonAimShot.get()) {
        b->pointerDown.RemoveOwner(this);
        b->drag.RemoveOwner(this);
        b->pointerUp.RemoveOwner(this);
    }
    for (auto* b : {buttonMainWeapon.get(), buttonAddonWeapon.get(), buttonReload.get()})
        if (b) b->onClick.RemoveOwner(this);
}

bool Player::CallMethod(std::string_view name, const engine::MethodArg& arg) {
    if (name == "Death") { Death(); return true; }
    if (name == "ZombieBeginEath") { ZombieBeginEath(); return true; }
    if (name == "SwitchWeapon") { SwitchWeapon(); return true; }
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

// ---------------------------------------------------------------- health and rewards

void Player::SetHealthBar(float scale) {
    engine::RectTransform* bar = displayHealth.get();
    if (!bar) return;
    const float s = Mathf::Clamp(std::ceil(scale * 1000.0f) / 1000.0f, 0.0f, 1.0f);
    engine::Transform* parent = bar->transform()->parent();
    if (s == 1.0f) {
        if (parent) parent->gameObject()->SetActive(false);
        return;
    }
    if (parent) parent->gameObject()->SetActive(true);
    bar->transform()->SetLocalScale({s, 1, 1});
    if (auto* img = bar->GetComponent<engine::Image>()) {
        const engine::Color full{1, 0.92156863f, 0.015686275f, 1};
        const engine::Color empty{1, 0, 0, 1};
        const float t = bar->transform()->localScale().x;
        img->color = engine::Color::Lerp(empty, full, t);
    }
}

void Player::UpdateHealthBar() {
    const float h = health();
    if (lastHealth == h) return;
    SetHealthBar(startHealth != 0.0f ? h / startHealth : 0.0f);
    lastHealth = h;
}

void Player::StrikeZombie(float damage) {
    if (isDead) return;
    AxeStrike(15);
    SetHealth(Mathf::Clamp(health() - damage, 0.0f, startHealth));
    timerHealth = health();
    UpdateHealthBar();
    if (sound && soundDamage) sound->PlayOneShot(soundDamage);
    damageCount += damage;
    if (health() == 0.0f) Death();
}

float Player::AddScoresHits(float scaleScoresBullet, float maxScores) {
    if (maxScores == 0.0f) return 0.0f;
    bulletHitsHash_ = (bulletHits() + scaleScoresBullet) * kHitsFactor;
    bulletHitsCounter.Add(scaleScoresBullet);
    return std::max(0.0f, maxScores - scaleScoresBullet);
}

float Player::AddMoneyHits(float damage, float maxValue) {
    if (damage == 0.0f || maxValue == 0.0f) return maxValue;
    const float v = currentProfit * damage;
    moneyHash_ = (moneyHits() + v) * kMoneyFactor;
    moneyCounter.Add(v);
    return std::max(0.0f, maxValue - v);
}

float Player::AddMoneyHits(bool, float maxValue) {
    if (maxValue == 0.0f) return maxValue;
    const float v = currentProfit;
    moneyHash_ = (moneyHits() + v) * kMoneyFactor;
    moneyCounter.Add(v);
    return std::max(0.0f, maxValue - v);
}

void Player::AddDamageHits(float damage, float currentHealth_) {
    if (damage == 0.0f || currentHealth_ == 0.0f) return;
    WeaponHandBase* main = mainWeapon.get();
    if (main && main->isActiveAndEnabled()) {
        mainEnityDamage += damage;
        damageCounter.Add(damage * mainScale);
    } else {
        backupEnityDamage += damage;
        damageCounter.Add(damage * backupScale);
    }
}

void Player::Death() {
    if (isDead) return;
    PlayerServices::DestroyPause();
    if (CameraGame* cam = gameCamera.get()) cam->SetEnabled(false);
    isDead = true;
    OnExitMainMenu();
    if (PlayerMove* m = mover()) m->SetEnabled(false);
    keyShotPress = false;
    if (buttonAimShot) buttonAimShot->gameObject()->SetActive(false);
    if (WeaponHandBase* w = currentWeapon.get()) {
        w->SetEnabled(false);
        if (w->animator) w->animator->GotoAndStop(0);
    }
    if (sound && soundDeath) sound->PlayOneShot(soundDeath);
    if (engine::Canvas* c = canvas.get()) c->gameObject()->SetActive(false);
    AimTarget(0);
    if (head) head->SetLocalRotation(engine::Quaternion::identity());
    if (animator) animator->Play("Death", -1, 0.0f);
    StopAllCoroutines();
    onDeath.Invoke();
    // A listener may assign the slot again while it runs.
    if (ListenerDeath l = listenersDeath) l();
}

void Player::ZombieBeginEath() {
    if (!sound) return;
    if (sound->clip() && sound->clip() == soundEathDeath) return;
    if (auto* blood = GetComponentInChildren<SourceOfBlood>(true)) {
        bloodDeath = blood;
        blood->Activate();
    }
    sound->Stop();
    sound->SetClip(soundEathDeath);
    sound->Play();
}

void Player::PlaySound(const engine::AudioClipPtr& clip) {
    if (lastPlaySoundTime != 0.0f && Time::time - lastPlaySoundTime < 0.2f) return;
    lastPlaySoundTime = Time::time != 0.0f ? Time::time : 1e-6f;
    if (sound && clip) sound->PlayOneShot(clip);
}

void Player::OnActiveArea(engine::Component*) {
    if (PlayerMove* m = mover())
        if (TouchButtonPointer* b = m->buttonStrikeLeg.get()) b->gameObject()->SetActive(false);
}

void Player::OnInactiveArea(engine::Component*) {
    if (PlayerMove* m = mover())
        if (TouchButtonPointer* b = m->buttonStrikeLeg.get()) b->gameObject()->SetActive(true);
}

void Player::LoadScene(const std::string& sceneName) { engine::SceneManager::LoadScene(sceneName); }

// ---------------------------------------------------------------- weapon events

void Player::OnShotWeapon(WeaponHandBase* weapon) { onShotWeapon.Invoke(weapon); }
void Player::OnReloadStart(WeaponHandBase* weapon) { onReloadStart.Invoke(weapon); }
void Player::OnReloadComplete(WeaponHandBase* weapon) { onReloadComplete.Invoke(weapon); }
void Player::OnHitBullet(const HitBullet& hit) { onHitBullet.Invoke(hit); }

// ---------------------------------------------------------------- weapon slots

void Player::SelectWeapon(const std::string& idMain_, const std::string& idBackup_,
                          const WeaponSceneState* mainPatrons, const WeaponSceneState* backupPatrons,
                          const WeaponSilencerUI& mainSilencer, const WeaponSilencerUI& backSilencer,
                          const std::string& idSelect) {
    std::string idMain = idMain_, idBackup = idBackup_;
    // The editor's weapons, the fall-back for ids that name nothing.
    WeaponHandBase* editorMain = mainWeapon.get();
    WeaponHandBase* editorBackup = backupWeapon.get();
    const std::string loadMainId = idMain, loadBackupId = idBackup;

    // 1. Weapons already under the player.
    sceneWeapons.clear();
    for (WeaponHandBase* w : GetComponentsInChildren<WeaponHandBase>(true)) sceneWeapons.emplace_back(w);
    bool mainFound = false, backupFound = false;
    for (auto& ref : sceneWeapons) {
        WeaponHandBase* w = ref.get();
        if (!w) continue;
        const std::string& n = w->gameObject()->name();
        if (!idMain.empty() && n == idMain) { mainWeapon = w; idMain.clear(); mainFound = true; }
        if (!idBackup.empty() && n == idBackup) { backupWeapon = w; idBackup.clear(); backupFound = true; }
    }

    auto load = [this](const std::string& id) -> WeaponHandBase* {
        if (id.empty() || !WeaponTemplates::HasWeapon(id)) return nullptr;
        engine::Transform* parent = hands ? hands : transform();
        WeaponHandBase* w = WeaponTemplates::InstantiateWeapon(id, parent);
        if (!w) return nullptr;
        if (CameraGame::snake) w->shotDirection = std::max(0.0f, w->shotDirection - std::fabs(2.0f * w->cameraSnake.z));
        if (engine::SpriteRenderer* spare = w->renderInSpare) {
            if (spare->transform()->IsChildOf(w->transform())) {
                // Built inside the weapon's tree: it hangs on the body instead.
                if (body) spare->transform()->SetParent(body, false);
            } else if (body) {
                engine::GameObject* copy = engine::Instantiate(spare->gameObject(), body);
                w->renderInSpare = copy ? copy->GetComponent<engine::SpriteRenderer>() : nullptr;
            }
            if (w->renderInSpare)
                w->renderInSpare->gameObject()->SetName(std::to_string(w->renderInSpare->GetInstanceID()));
        }
        sceneWeapons.emplace_back(w);
        return w;
    };

    // 2. A main id not found is loaded from the templates.
    if (!mainFound && !idMain.empty()) {
        if (WeaponHandBase* w = load(idMain)) { mainWeapon = w; mainFound = true; }
    }
    // 3. A backup id not found: the main weapon again, or loaded.
    if (!backupFound && !idBackup.empty()) {
        if (idBackup == loadMainId && mainWeapon) {
            backupWeapon = mainWeapon;
            backupFound = true;
        } else if (WeaponHandBase* w = load(idBackup)) {
            backupWeapon = w;
            backupFound = true;
        }
    }
    // An id naming no weapon (an old or edited save) falls back to the scene's own weapons.
    const bool mainFallback = !mainFound;
    if (mainFallback) {
        mainWeapon = editorMain;
        if (!mainWeapon)
            for (auto& ref : sceneWeapons)
                if (ref) { mainWeapon = ref.get(); break; }
    }
    if (!backupFound) {
        backupWeapon = editorBackup && editorBackup != mainWeapon.get() ? editorBackup : nullptr;
        if (!backupWeapon)
            for (auto& ref : sceneWeapons)
                if (ref && ref.get() != mainWeapon.get()) { backupWeapon = ref.get(); break; }
        if (!backupWeapon) backupWeapon = mainWeapon;
    }

    // 4. Everything hidden; clips reskinned.
    for (auto& ref : sceneWeapons) {
        WeaponHandBase* w = ref.get();
        if (!w) continue;
        w->OnWeaponSwitch(false);
        if (w->renderInSpare) w->renderInSpare->gameObject()->SetActive(false);
    }
    if (mainWeapon) PlayerSkinSwitcher::SpriteUpdate(mainWeapon->animationClip.get());
    if (backupWeapon && backupWeapon != mainWeapon) PlayerSkinSwitcher::SpriteUpdate(backupWeapon->animationClip.get());

    // 5. Carried ammunition, only for the weapons it was carried for.
    if (mainPatrons && mainWeapon && !mainFallback) mainPatrons->OnSelectWeapon(mainWeapon.get());
    if (backupPatrons && backupWeapon && backupFound) backupPatrons->OnSelectWeapon(backupWeapon.get());

    // 6. Silencers.
    auto mount = [this](WeaponHandBase* w, const WeaponSilencerUI& data) {
        if (!w) return;
        silencerMod = w->GetComponent<WeaponSilencerMod>();
        if (silencerMod) silencerMod->SkinUpdate(data.silencer.get(), data.usedShots());
    };
    mount(mainWeapon.get(), mainSilencer);
    if (backupWeapon != mainWeapon) mount(backupWeapon.get(), backSilencer);

    // 7. The weapon in hand.
    if (backupWeapon && !idSelect.empty() && idSelect == backupWeapon->gameObject()->name())
        SelectWeapon(backupWeapon.get());
    else
        SelectWeapon(mainWeapon.get());
}

void Player::SelectWeapon(const std::string& idMain, const std::string& idBackup,
                          const CartridgeList& mainMagazinePattern, const CartridgeList& backupMagazinePattern,
                          const WeaponSilencerUI& mainSilencer, const WeaponSilencerUI& backSilencer) {
    WeaponSceneState m, b;
    m.Update(mainMagazinePattern);
    b.Update(backupMagazinePattern);
    const std::string inHand = currentWeapon ? currentWeapon->gameObject()->name() : std::string();
    SelectWeapon(idMain, idBackup, &m, &b, mainSilencer, backSilencer, inHand);
}

void Player::SelectWeapon(const std::string& idMain, const std::string& idBackup) {
    SelectWeapon(idMain, idBackup, nullptr, nullptr, WeaponSilencerUI{}, WeaponSilencerUI{}, std::string());
}

void Player::SelectWeapon(WeaponHandBase* weapon) {
    if (!weapon) return;
    // 1.
    if (animator) animator->SetFloat("scaleFlastMove", weapon->playerScaleMove);
    currentWeapon = weapon;
    const bool isMain = mainWeapon && weapon->gameObject()->name() == mainWeapon->gameObject()->name();
    currentProfit = isMain ? mainProfit : backupProfit;

    // 2. Only the weapon in hand shows.
    WeaponHandBase* other = weapon == mainWeapon.get() ? backupWeapon.get() : mainWeapon.get();
    if (other && other != weapon) other->OnWeaponSwitch(false);
    weapon->OnWeaponSwitch(true);
    if (buttonMainWeapon && buttonAddonWeapon) {
        buttonMainWeapon->gameObject()->SetActive(!(mainWeapon && mainWeapon->gameObject()->activeSelf()));
        buttonAddonWeapon->gameObject()->SetActive(!(backupWeapon && backupWeapon->gameObject()->activeSelf()));
    }

    // 3. The arm swings unless this is the scene's first selection.
    if (weaponSwitch != 0) SwitchSwing(weapon);

    // 4.
    weaponSwitch = weapon->GetInstanceID();
    onSwitchWeapon.Invoke(weapon);
}

float Player::ClipLabelSeconds(WeaponHandBase* weapon, const char* label) const {
    const AnimationCurveClip* clip = weapon->animationClip.get();
    if (!clip || clip->frameRate <= 0.0f) return 0.2f;
    const float frames = static_cast<float>(clip->GetLastFrame(label) - clip->GetStartFrame(label));
    return Mathf::Clamp(frames / clip->frameRate, 0.2f, 0.35f);
}

void Player::SwitchSwing(WeaponHandBase* weapon) {
    const float r = static_cast<float>(engine::Random::Range(7, 15));
    if (!weapon->isReloading()) {
        PlayAngleWeaponMove(-80, r, 0.35f);
        return;
    }
    AnimatorCurve* anim = weapon->animator;
    const AnimationCurveClip* clip = weapon->animationClip.get();
    const int frame = anim ? anim->frameTimeline() - 1 : 0;
    auto label = [&](const char* name) { return clip && clip->HasKeyframeByFrame(name, frame); };
    auto stop = [&] {
        if (anim) anim->Stop();
    };
    using W = WeaponHandBase;
    if (label(W::labelReloadEnable)) {
        PlayAngleWeaponMove(0, 0, 0.3f);
    } else if (label(W::labelMagazineMove)) {
        PlayAngleWeaponMove(-70, 0, ClipLabelSeconds(weapon, W::labelMagazineMove));
    } else if (label(W::labelMagazineReplace)) {
        PlayAngleWeaponMove(-60, 0, ClipLabelSeconds(weapon, W::labelMagazineReplace));
        stop();
    } else if (clip && clip->HasKeyframe(W::labelMagazineReplace) && frame > clip->GetLastFrame(W::labelMagazineReplace) &&
               label(W::labelReload)) {
        PlayAngleWeaponMove(-70, r, 0.35f);
    } else if (clip && clip->HasKeyframe(W::labelMagazineEmpty) && frame < clip->GetStartFrame(W::labelMagazineEmpty)) {
        PlayAngleWeaponMove(-80, 0, 0.35f);
    } else if (label(W::labelMagazineEmpty)) {
        PlayAngleWeaponMove(-70, 0, ClipLabelSeconds(weapon, W::labelMagazineEmpty));
    } else if (label(W::labelMagazineNew)) {
        PlayAngleWeaponMove(-60, 0, ClipLabelSeconds(weapon, W::labelMagazineNew));
        stop();
    } else if (clip && clip->HasKeyframe(W::labelMagazineNew) && frame > clip->GetLastFrame(W::labelMagazineNew) &&
               label(W::labelReloadEmpty)) {
        PlayAngleWeaponMove(-70, r, 0.35f);
    } else if (label(W::labelShotgunReload)) {
        PlayAngleWeaponMove(-70, 0, 0.25f);
    } else if (label(W::labelAddBullet)) {
        PlayAngleWeaponMove(-60, 0, 0.2f);
    } else if (label(W::labelBolt)) {
        PlayAngleWeaponMove(-60, r, 0.25f);
    } else if (label(W::labelComplete)) {
        PlayAngleWeaponMove(-60, r, 0.35f);
    } else if (anim && anim->currentAnimation == W::labelReload) {
        PlayAngleWeaponMove(-70, r, 0.25f);
    }
}

void Player::SwitchWeapon() {
    WeaponHandBase* inHand = currentWeapon.get();
    if (inHand && mainWeapon && inHand->gameObject()->name() == mainWeapon->gameObject()->name())
        SelectWeapon(backupWeapon.get());
    else
        SelectWeapon(mainWeapon.get());
}

void Player::TakeMainWeapon() { SelectWeapon(mainWeapon.get()); }
void Player::TakeAdditWeapon() { SelectWeapon(backupWeapon.get()); }

Musket* Player::mainMusket() const { return dynamic_cast<Musket*>(mainWeapon.get()); }
Musket* Player::backupMusket() const { return dynamic_cast<Musket*>(backupWeapon.get()); }

// ---------------------------------------------------------------- aiming

engine::Vector2 Player::GetRayDirection(float angle, float angleToRotate) {
    const float a = (angle + angleToRotate) * Mathf::Deg2Rad;
    return {std::cos(a), std::sin(a)};
}

bool Player::isReadyToShot() const {
    const bool buttonShown = !buttonAimShot || buttonAimShot->gameObject()->activeSelf();
    return buttonShown && !IsPlayAngleWeaponMove();
}

void Player::WeaponDisable(float time) {
    weaponDisableTime = time;
    if (time > 0.0f && buttonAimShot) buttonAimShot->gameObject()->SetActive(false);
}

void Player::AxeStrike(float angleBody) {
    angleStrikeAxe = 0;
    angleDistStrike = angleBody;
}

void Player::OnStartMove() {
    const float scale = transform()->localScale().x;
    if (scale == lastScale) return;
    WeaponHandBase* w = currentWeapon.get();
    if (!(w && w->isReloading())) PlayAngleWeaponMove(-80, static_cast<float>(engine::Random::Range(7, 15)), 0.35f);
    keyShotPress = false;
    lastScale = scale;
}

void Player::PlayAngleWeaponMove(float startAngle, float targetAngle, float time) {
    if (startAngle == targetAngle || std::fabs(Mathf::DeltaAngle(startAngle, targetAngle)) <= 2.0f) {
        timeTotalSwitch = 0;
        localAngleToMouse = startAngle;
        SetLocalZ(hands, startAngle);
        return;
    }
    if (buttonAimShot) buttonAimShot->gameObject()->SetActive(false);
    keyShotPress = false;
    localAngleToMouse = startAngle;
    SetLocalZ(hands, startAngle);
    startAngleHeadSwitch = std::fabs(Mathf::DeltaAngle(startAngle, 0.0f)) > 60.0f ? startAngle * 0.2f : LocalZ(head);
    targetAngleHeadSwitch = targetAngle * 0.5f + startAngleHead;
    startAngleSwitch = startAngle;
    targetAngleSwitch = targetAngle;
    timerSwitchWeapon = 0;
    timeTotalSwitch = time;
}

void Player::PlayAngleWeaponMove(float targetAngle, float time) {
    PlayAngleWeaponMove(LocalZ(hands), targetAngle, time);
}

void Player::PlayAngleWeaponMove(float time) { PlayAngleWeaponMove(LocalZ(hands), lastAngleToMouse, time); }

void Player::AimTarget(float angle) {
    localAngleToMouse = angle;
    lastAngleToMouse = angle;
    SetLocalZ(hands, angle);
    SetLocalZ(head, angle * 0.5f);
    const float a = angle * Mathf::Deg2Rad;
    Vector3 p = hands ? hands->TransformPoint({std::cos(a), std::sin(a), 0}) : Vector3{std::cos(a), std::sin(a), 0};
    p.z = angle;
    targetPoint = p;
}

void Player::AimToPoint(const engine::PointerEventData* touch) {
    if (!touch) {
        targetPoint = {1, -1, 60};
        localAngleToMouse = 60;
        lastAngleToMouse = 60;
        SetLocalZ(hands, 60);
        return;
    }
    WeaponHandBase* weapon = currentWeapon.get();
    if (!enabled() || !weapon) return;

    // 2. The touch in the world and in the arm's frame.
    engine::Camera* cam = nullptr;
    if (CameraGame* cg = gameCamera.get()) cam = cg->main;
    if (!cam) cam = engine::Camera::main();
    Vector3 world{touch->position.x, touch->position.y, 0};
    if (cam) world = cam->ScreenToWorldPoint(world);
    world.z = 0;
    const Vector3 bolt = weapon->GetBoltPosition();
    globalAngleToMouse = std::atan2(world.y - bolt.y, world.x - bolt.x) * Mathf::Rad2Deg;
    Vector3 local = world;
    if (hands) {
        if (engine::Transform* armParent = hands->parent()) local = armParent->InverseTransformPoint(world);
        local = local - hands->localPosition();
    }
    local.y -= weapon->bolt.y;
    local.z = 0;
    distToAim = local.magnitude();
    const float angle =
        Mathf::Clamp(std::atan2(local.y, local.x) * Mathf::Rad2Deg, -localAngleToMouseLimit, localAngleToMouseLimit);

    // 3.
    lastAngleToMouse = angle;
    if (!weapon->isReloading()) localAngleToMouse = angle;
    onAimWeapon.Invoke(weapon);

    // 4. Machine-made taps: three identical positions in a row.
    ++clickNum;
    lastClicks[static_cast<size_t>(clickNum % 3)] = touch->position;
    if (!weapon->automat && clickNum > 3 && lastClicks[0].sqrMagnitude() != 0.0f) {
        auto same = [](Vector2 a, Vector2 b) { return (a - b).sqrMagnitude() < 1e-10f; };
        if (same(lastClicks[0], lastClicks[1]) && same(lastClicks[1], lastClicks[2]))
            PlayerServices::AddBonus(true, 455);
    }
}

void Player::ShotTriggerEnable(const engine::PointerEventData* touch) {
    AimToPoint(touch);
    WeaponHandBase* weapon = currentWeapon.get();
    if (!weapon || isDead) return;
    if (radiusAimNoShot != 0.0f && distToAim <= radiusAimNoShot) {
        // Close to the player: fire only when a probe ray finds a body.
        WeaponCartridge* c = weapon->cartridge;
        const int mask = c ? static_cast<int>(c->layerBodies) : 0;
        weapon->EnableEntityTriggers();
        distToAim = std::max({c ? c->distance : 0.0f, distToAim, radiusAimNoShot});
        const Vector3 b3 = weapon->GetBoltPosition();
        const Vector2 from{b3.x, b3.y};
        const engine::Collider2D* wall = wallColliderNoShot.get();
        auto hitsWall = [wall](const engine::RaycastHit2D& h) {
            return wall && h.collider && h.collider->gameObject() == wall->gameObject();
        };
        aimRaycast = engine::Physics2D::Raycast(from, GetRayDirection(globalAngleToMouse, 0), distToAim, mask);
        if (hitsWall(aimRaycast))
            aimRaycast = engine::Physics2D::Raycast(from, GetRayDirection(globalAngleToMouse, 10), distToAim, mask);
        if (hitsWall(aimRaycast))
            aimRaycast = engine::Physics2D::Raycast(from, GetRayDirection(globalAngleToMouse, -10), distToAim, mask);
        weapon->DisableEntityTriggers();
        if (!aimRaycast || hitsWall(aimRaycast)) return;
    }
    weapon->OnShotTriggerPress();
    keyShotPress = true;
}

void Player::ShotTriggerStop(const engine::PointerEventData*) { keyShotPress = false; }

}  // namespace game
