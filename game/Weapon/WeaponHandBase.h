// Base of every hand weapon the player carries: the ammunition model (a magazine pattern of
// cartridge types, a chamber and a magazine with their counts), the fire cycle (trigger edge,
// shot pause, recoil, the shot and its after-shot work), the start and end of a reload,
// showing and hiding, and the weapon's events. The concrete weapons fill the virtual steps.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Vector.h"
#include "game/Weapon/HitBullet.h"

namespace engine {
class AudioSource;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace game {

class AnimatorCurve;
class AnimationCurveClip;
class IWeaponHolder;
class WeaponCartridge;

using CartridgeList = std::vector<WeaponCartridge*>;  // cartridge types; nullptr = empty slot

// An event whose listeners stay with the original when a component is cloned.
template <class... A> struct WeaponEvent : engine::Event<A...> {
    WeaponEvent() = default;
    WeaponEvent(const WeaponEvent&) : engine::Event<A...>() {}
    WeaponEvent& operator=(const WeaponEvent&) { return *this; }
};

class WeaponHandBase : public engine::Component {
    ZS_COMPONENT(WeaponHandBase)
public:
    // Clip labels: named frame ranges of a weapon clip.
    static constexpr const char* labelFire = "fire";
    static constexpr const char* labelReload = "reload";
    static constexpr const char* labelMagazineMove = "magazineMove";
    static constexpr const char* labelMagazineReplace = "magazineReplace";
    static constexpr const char* labelReloadEmpty = "reloadEmpty";
    static constexpr const char* labelMagazineEmpty = "magazineEmpty";
    static constexpr const char* labelMagazineNew = "magazineNew";
    static constexpr const char* labelReloadEnable = "reloadEnable";
    static constexpr const char* labelEmpty = "empty";
    static constexpr const char* labelOnEnable = "onEnable";
    static constexpr const char* labelReloadOnce = "reloadOnce";
    static constexpr const char* labelShotgunReload = "shotgunReload";
    static constexpr const char* labelAddBullet = "addBullet";
    static constexpr const char* labelBolt = "bolt";
    static constexpr const char* labelComplete = "complete";

    static constexpr float maxRecoilDeltaTime = 0.04f;
    static inline bool shells = true;      // option "shells"
    static inline bool laserSight = true;  // option "laserSight"
    // Every sprite renderer under the player, filled at each weapon's set-up.
    static inline std::vector<engine::ObjectRef<engine::SpriteRenderer>> weaponRenders;

    // ---- fields in declaration order ----
    float recoilAngle = 0;
    int32_t recoilSteps = 1;
    float recoilMax = 0;
    float recoilDecrease = 0;
    float shotDirection = 0;
    float randomShotAngle = 0;
    engine::Vector3 bolt{};  // x, y: muzzle in weapon space; z: shot angle offset (deg)
    engine::Vector3 flashlight{};
    engine::Transform* flashlightParent = nullptr;
    WeaponCartridge* cartridge = nullptr;
    float scaleAngleScatter = 1;
    float damageScale = 1;
    engine::AudioClipPtr audioShot;
    std::shared_ptr<AnimationCurveClip> animationClip;
    engine::Vector3 cameraSnake{};
    float snakeTime = 0;
    engine::SpriteRenderer* renderInSpare = nullptr;
    float playerScaleMove = 1;
    float noiseVolume = 0;
    bool automat = false;
    int32_t shotsInMinute = 750;
    CartridgeList cartridgesList;
    int32_t bulletsChamber = 1;
    CartridgeList chamberCartridgeList;
    engine::AudioSource* audioSource = nullptr;
    AnimatorCurve* animator = nullptr;
    IWeaponHolder* player = nullptr;
    WeaponCartridge* defaultCartridge = nullptr;
    WeaponEvent<WeaponHandBase*> onShot;
    WeaponEvent<WeaponHandBase*> onReloadStart;
    WeaponEvent<const HitBullet&> onHitBullet;
    WeaponEvent<WeaponHandBase*> onShow;
    WeaponEvent<WeaponHandBase*> onHide;
    float pauseShot = 0;
    float recoilSpeed = 0;
    bool currentTriggerShot = true;
    int32_t currentMagazine = 0;
    int32_t currentChamber = 0;
    bool infiniteAmmo = false;
    float totalDamage = 0;
    int32_t shotsCount = 0;
    engine::Vector2 rayDirection{};

    WeaponHandBase() = default;
    void OnCloned(const engine::CloneMap& map) override;

    // ---- virtual steps ----
    virtual CartridgeList* magazine() { return nullptr; }  // none: no magazine
    virtual void SetMagazine(const CartridgeList&) {}
    CartridgeList* chamber() { return &chamberCartridgeList; }
    void SetChamber(const CartridgeList& c) { chamberCartridgeList = c; }
    virtual bool isEmpty() const { return currentMagazine == 0 && currentChamber == 0; }
    virtual bool isReloading() const { return false; }
    virtual bool canReload() const { return true; }
    virtual float shotInterval() const;
    virtual bool isFiredWithoutReload() const { return false; }
    virtual int32_t magazineSize() const { return 0; }
    virtual bool isResultFlag() const { return false; }

    void Awake() override;  // set-up when the object is created
    void Start() override;  // SetCartridges(cartridgesList, none, none, -1, -1)
    void OnDisable() override {}
    void LateUpdate() override;  // UpdateReload() while reloading

    // Pointers may be null (none). The pattern is copied before anything changes.
    virtual void SetCartridges(const CartridgeList* pattern, const CartridgeList* lastMagazine,
                               const CartridgeList* lastChamber, int32_t lastNumMagazine, int32_t lastNumChamber);
    void SetCartridges(const CartridgeList& pattern);
    // The editor pattern's load of the first frame, done once. A state handed over before the
    // weapon's first frame runs it first, so the state lands on the weapon's own magazine.
    void StartCartridges();
    bool cartridgesStarted() const { return startCartridgesDone_; }
    virtual void OnWeaponShow() {}
    virtual void OnWeaponHide() {}
    virtual void UpdateReload() {}
    virtual void OnShotTriggerPress();
    void Shot(float distToAim, float timeBulletDelay);
    virtual void Shot(float distToAim) { Shot(distToAim, 0.0f); }
    virtual void OnShot() {}
    virtual void PlayReload() {}
    virtual void CompleteReload();
    virtual void LoadChamber() {}
    virtual void OnHitBullet(HitBullet hitBullet);
    virtual void UnloadCartridges();

    // ---- other operations ----
    bool IsTriggerShot(bool trigger);
    void OnWeaponSwitch(bool show);
    void Reload();
    void AddShotPause(float time) { pauseShot += time; }
    float UpdateRecoil(float deltaTime);
    void SetCartridge(WeaponCartridge* newTypeCartridge);
    static void ReturnCartridges(const CartridgeList* list);
    CartridgeList& FillCartridges(CartridgeList& lastMagazine, const CartridgeList& newMagazine,
                                  int32_t chamberReloadSlide = 0);
    void RefillMagazine();
    void EnableEntityTriggers();
    void DisableEntityTriggers();
    engine::Vector3 GetBoltPosition() const;
    float GetGlobalAngle() const;
    engine::Vector2 GetShotDirection();
    engine::Vector2 GetShotDirection(float angleToRotate);
    void DestroyWeapon();
    static float GetTimeToKill(float damage, float magazineSize, float shotSpeed, float reloadTime, bool automat,
                               float totalTargetDamage = 1000.0f);

    bool CallMethod(std::string_view name, const engine::MethodArg& arg) override;

protected:
    bool startCartridgesDone_ = false;
    // Clip helpers that tolerate a weapon without animator or clip.
    bool ClipHas(const char* label) const;
    const std::string& CurrentLabel() const;
    engine::Routine ShotDelayed(float delay, float distToAim);
};

// Settings holders of an older weapon form; no behaviour, used by no scene code.
class WeaponHands : public engine::Component {
    ZS_COMPONENT(WeaponHands)
public:
    float recoilAngle = 0, recoilMax = 0, recoilDecrease = 0, recoilSteps = 1;
    engine::Vector3 bolt{};
    bool automat = false;
    int32_t shotsInMinute = 750;
    int32_t magazine = 30;
    float delay = 0;
    WeaponCartridge* cartridge = nullptr;
    CartridgeList cartridgesList;
    float scaleAngleScatter = 1, damageScale = 1;
    engine::AudioClipPtr audioShot;
    std::shared_ptr<AnimationCurveClip> animationClip;
    std::vector<std::string> shotAnimations;
    engine::Vector3 cameraSnake{};
    int32_t reloadStep = 1;
    int32_t bulletsChamber = 1;
    int32_t animationSteps = 0;
    float timeFreezeShot = 0;
    engine::SpriteRenderer* renderInSpare = nullptr;
    bool laser = false;
    float playerScaleMove = 1;
};

class WeaponRifle : public engine::Component {
    ZS_COMPONENT(WeaponRifle)
};

}  // namespace game
