// The player character of a level scene: health with its slow regeneration after a blow, the
// hit rewards paid out of a zombie's budgets, the three scene counters, the strikes it takes
// and its death, its events and the single death slot of the level director, the two hand
// weapons with aiming, the no-shot probe, the fire cycle, recoil, the body flinch and the
// lowering swing of a weapon switch, and the class-wide start state that carries weapons,
// ammunition, health and silencers into the next scene's player.
//
// The work is split by concept: Player.cpp (lifecycle, fire cycle, recoil, destruction),
// PlayerHealth.cpp (health, rewards, death), PlayerWeaponSlots.cpp (weapon selection and the
// switch swing), PlayerAim.cpp (aiming, the no-shot probe, arm swings) and PlayerStartState.cpp.
//
// Other code reaches the player through `Player::onStage` (none while no player is in the
// scene). Health, hit score and hit money are held disguised and read through health(),
// bulletHits() and moneyHits().
#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Vector.h"
#include "engine/physics/Physics2D.h"
#include "game/Weapon/HitBullet.h"
#include "game/Weapon/IWeaponHolder.h"
#include "game/Weapon/WeaponHandBase.h"
#include "game/Weapon/WeaponSceneState.h"
#include "game/player/SignalTextCounter.h"
#include "game/player/WeaponSilencerUI.h"

namespace engine {
class Animator;
class AudioSource;
class Button;
class Camera;
class Canvas;
class Collider2D;
class RectTransform;
class Text;
class Transform;
struct PointerEventData;
}  // namespace engine

namespace game {

class CameraGame;
class Musket;
class PlayerMove;
class TouchButton;
class WeaponSilencerMod;

// A weapon whose shot tilts the body (and blocks the kick for its shot animation).
struct WeaponAxe {
    std::string idWeapon;
    float angleBody = 0;
};

class Player : public engine::Component, public IWeaponHolder {
    ZS_COMPONENT(Player)
public:
    using ListenerDeath = std::function<void()>;

    static constexpr float HeadCost = 0.75f;
    static constexpr float BodyCost = 1.0f;
    static constexpr float LegsCost = 5.0f;
    static constexpr float localAngleToMouseLimit = 60.0f;
    static constexpr float NONE = -1.0f;

    // ---- editor fields, declaration order ----
    std::vector<WeaponAxe> rotateBodyShot;
    // Weak: a weapon may be destroyed before its player (children go first).
    engine::ObjectRef<WeaponHandBase> currentWeapon, mainWeapon, backupWeapon;
    float currentProfit = 0;  // money per point of damage of the weapon in hand
    float radiusAimNoShot = 5;
    engine::ObjectRef<engine::Collider2D> wallColliderNoShot;
    engine::Transform* head = nullptr;
    engine::Transform* body = nullptr;
    engine::Transform* hands = nullptr;  // the weapon arm; weapons hang below it
    float startAngleHead = 0;
    float startHealth = 10;
    float recoveryHealth = 5;
    float recoveryHealthSize = 0.5f;
    float timerHealth = 0;
    float timeRecoveryHealth = 2.5f;
    engine::AudioClipPtr soundDamage, soundDeath, soundEathDeath;
    // UI lives outside the player's object, so these are weak handles.
    engine::ObjectRef<engine::Text> textScores, textMoney, textDamage;
    engine::ObjectRef<engine::RectTransform> displayHealth;  // the health bar (its Image is tinted)
    engine::ObjectRef<TouchButton> buttonAimShot;
    engine::ObjectRef<engine::Button> buttonMainWeapon, buttonAddonWeapon, buttonReload, buttonUse;

    // ---- events (listeners stay with the original when cloned) ----
    WeaponEvent<> onDeath;
    WeaponEvent<WeaponHandBase*> onShotWeapon, onReloadStart, onReloadPlaySound, onReloadComplete, onSwitchWeapon,
        onAimWeapon;
    WeaponEvent<HitBullet> onHitBullet;

    // Components of the player's own object, weak because they may go first.
    engine::ObjectRef<engine::AudioSource> sound;
    bool isDead = false;
    bool infiniteAmmo = false;
    engine::ObjectRef<engine::Animator> animator;
    SignalTextCounter bulletHitsCounter, moneyCounter, damageCounter;

    // ---- aim, swing and fire state ----
    float localAngleToMouse = 8;
    float lastAngleToMouse = 8;
    float globalAngleToMouse = 0;
    engine::Vector3 targetPoint{0.98f, 0.17f, 0};
    float distToAim = 0;
    float timerSwitchWeapon = 0, timeTotalSwitch = 0;
    float startAngleSwitch = 0, targetAngleSwitch = 0;
    float startAngleHeadSwitch = 0, targetAngleHeadSwitch = 0;
    int weaponSwitch = 0;  // instance id of the weapon last selected; 0 before the first
    float weaponDisableTime = 0;
    float angleStrikeAxe = 0, angleDistStrike = 0;  // body flinch phase and amplitude
    std::vector<engine::ObjectRef<WeaponHandBase>> sceneWeapons;
    bool keyShotPress = false;
    float recoilAngle = 0;
    engine::RaycastHit2D aimRaycast;
    std::array<engine::Vector2, 3> lastClicks{};
    WeaponSilencerMod* silencerMod = nullptr;
    float lastScale = 1;

    engine::ObjectRef<engine::Canvas> canvas;
    engine::ObjectRef<CameraGame> gameCamera;
    engine::ObjectRef<engine::Component> bloodDeath;  // the SourceOfBlood of the eating death
    float lastHealth = -123;
    float lastPlaySoundTime = 0;

    // ---- class-wide state (lives for the process) ----
    static inline engine::ObjectRef<Player> onStage;
    static inline ListenerDeath listenersDeath;
    static inline float damageCount = 0;
    static inline int clickNum = 0;
    static inline float mainEnityDamage = 0, backupEnityDamage = 0;
    // Carried start state of the next scene's player.
    static inline std::string idLastWeapon, mainWeaponID, backupWeaponID;
    static inline WeaponSceneState magazinMain, magazinBackup;
    static inline WeaponSilencerUI mainSilencerData, backSilencerData;
    static inline float mainScale = 0, backupScale = 0;
    static inline float mainProfit = 0, backupProfit = 0;
    static inline float currentHealth = 0;  // 0 = full

    // ---- start state ----
    static void SetStartWeapons(const std::string& mainId, const std::string& backupId, float health,
                                const WeaponSceneState& mainState, const WeaponSceneState& backupState,
                                float mainProfit, float backupProfit, const WeaponSilencerUI& mainSilencer,
                                const WeaponSilencerUI& backupSilencer);
    static void SetStartWeapons(const std::string& mainId, const std::string& backupId, float health,
                                const CartridgeList& mainPattern, const CartridgeList& backupPattern, float mainProfit,
                                float backupProfit, const WeaponSilencerUI& mainSilencer,
                                const WeaponSilencerUI& backupSilencer);
    static void SetStartWeapons(const std::string& mainId, float mainScoreScale, float mainProfit,
                                const std::string& backupId, float backupScoreScale, float backupProfit);
    static void SetStartWeapons(const std::string& mainId, const std::string& backupId, float mainProfit,
                                float backupProfit);
    static void OnExitMainMenu();

    // ---- health and rewards ----
    float health() const;
    void SetHealth(float v);
    float bulletHits() const;
    float moneyHits() const;
    PlayerMove* mover();

    // A zombie's blow: nothing while dead; health falls (limited to 0..startHealth) and the
    // player dies at exactly 0.
    void StrikeZombie(float damage);
    // Pays the share from the score budget; answers the budget left.
    float AddScoresHits(float scaleScoresBullet, float maxScores);
    // Pays damage x currentProfit from the money budget; answers the budget left.
    float AddMoneyHits(float damage, float maxValue);
    // Pays currentProfit once (the flag is not used); answers the budget left.
    float AddMoneyHits(bool zombieIsDead, float maxValue);
    void AddDamageHits(float damage, float currentHealth);
    void Death();
    void ZombieBeginEath();
    void PlaySound(const engine::AudioClipPtr& clip);
    void OnActiveArea(engine::Component* area);
    void OnInactiveArea(engine::Component* area);
    void LoadScene(const std::string& sceneName);

    // ---- weapons ----
    void SelectWeapon(const std::string& idMain, const std::string& idBackup, const WeaponSceneState* mainPatrons,
                      const WeaponSceneState* backupPatrons, const WeaponSilencerUI& mainSilencer,
                      const WeaponSilencerUI& backSilencer, const std::string& idSelect);
    // Keeps the weapon in hand by name (training ground).
    void SelectWeapon(const std::string& idMain, const std::string& idBackup, const CartridgeList& mainMagazinePattern,
                      const CartridgeList& backupMagazinePattern, const WeaponSilencerUI& mainSilencer,
                      const WeaponSilencerUI& backSilencer);
    void SelectWeapon(const std::string& idMain, const std::string& idBackup);
    void SelectWeapon(WeaponHandBase* weapon);
    void SwitchWeapon();
    void TakeMainWeapon();
    void TakeAdditWeapon();
    Musket* mainMusket() const;
    Musket* backupMusket() const;

    // ---- aim control ----
    void ShotTriggerEnable(const engine::PointerEventData* touch);
    void AimToPoint(const engine::PointerEventData* touch);
    void ShotTriggerStop(const engine::PointerEventData* touch);
    void AimTarget(float angle);
    void PlayAngleWeaponMove(float startAngle, float targetAngle, float time);
    void PlayAngleWeaponMove(float targetAngle, float time) override;
    void PlayAngleWeaponMove(float time) override;
    bool IsPlayAngleWeaponMove() const override { return timeTotalSwitch != 0; }
    bool isReadyToShot() const override;
    void WeaponDisable(float time);
    void AxeStrike(float angleBody);
    void OnStartMove();
    static engine::Vector2 GetRayDirection(float angle, float angleToRotate);

    // ---- called by the weapons ----
    engine::AudioSource* GetWeaponAudioSource() override;
    engine::Transform* GetHolderTransform() override;
    void OnShotWeapon(WeaponHandBase* weapon) override;
    void OnReloadStart(WeaponHandBase* weapon) override;
    void OnReloadComplete(WeaponHandBase* weapon) override;
    void OnHitBullet(const HitBullet& hit) override;

    // ---- lifecycle ----
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void OnCloned(const engine::CloneMap& map) override;
    bool CallMethod(std::string_view name, const engine::MethodArg& arg) override;

    // Sets the health bar to a fraction (tests and the HUD read the bar's scale and colour).
    void SetHealthBar(float scale);
    void UpdateHealthBar();
    // The work of the player's destruction that needs its weapons; runs once, before the
    // weapons (children) go.
    void BeforeDestroy();

private:
    // Swing of a weapon switch, chosen by the weapon's reload state.
    void SwitchSwing(WeaponHandBase* weapon);
    float ClipLabelSeconds(WeaponHandBase* weapon, const char* label) const;
    void ApplyRecoil();
    float moneyHash_ = 0, bulletHitsHash_ = 0, healthHash_ = 0;
    PlayerMove* moverCache_ = nullptr;
    bool moverLooked_ = false;
    bool destroyWorkDone_ = false;
    std::vector<int> listenerIds_;
};

}  // namespace game
