// The player's light in dark levels, all made of sprite colour, place, turn and scale: a cone
// carried by the weapon in hand, a near glow, a short muzzle-flash light, four fake shadows laid
// over chosen zombies and turned away from the player's hands, and a black panel following the
// player. PlayerFlashlightShadow fades a prop in with the player's distance and can fire a
// player-area trigger.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Sprite.h"
#include "game/Weapon/Musket.h"

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace game {

class WeaponCartridgeArrows;
class WeaponHandBase;
struct HitBullet;

struct PlayerFlashlighWeaponSkin {
    std::string idWeapon;  // compared with the weapon object's name
    engine::SpritePtr sprite;
};

// What the flashlight reads of one slot of the zombies' registry. Slots without a zombie are
// entries with `present` false; `id` tells zombies apart (the zombie object itself).
struct FlashlightBody {
    bool present = false;
    const void* id = nullptr;
    bool isDead = false;
    float timeAlive = 0;
    float timeDeath = 0;
    float positionHeadBodyX = 0;
    engine::Vector3 headPosition{};
    engine::Vector3 bodyRenderCenter{};  // centre of the bounds of the body's sprite
    float bodyHorizontalScale = 0;       // GetBodyHorizontalScale
    float bodyVerticalScale = 0;         // GetBodyVerticalScale
    bool isStand = true;
};

class PlayerFlashlight : public engine::Component {
    ZS_COMPONENT(PlayerFlashlight)
public:
    static inline engine::ObjectRef<PlayerFlashlight> main;
    static constexpr float minTimeAlive = 0.5f;
    // Fills the registered zombies' slots in registry order; installed by the zombies.
    static inline std::function<void(std::vector<FlashlightBody>& slots)> bodies;

    engine::SpriteRenderer* lightRender = nullptr;
    engine::SpriteRenderer* lightClosest = nullptr;
    engine::SpriteRenderer* lightShot = nullptr;
    engine::SpriteRenderer* shadowEntity = nullptr;
    engine::SpriteRenderer* shadowBackEntity = nullptr;
    engine::SpriteRenderer* shadowStandEntity = nullptr;
    engine::SpriteRenderer* shadowDeadEntity = nullptr;
    std::shared_ptr<engine::Texture2D> fireTexture;
    engine::AnimationCurve fireShotCurve;
    WeaponCartridgeArrows* rocketCartrige = nullptr;
    engine::AnimationCurve rocketFlashCurve;
    engine::Vector3 positionToSwitch{0, 0, 5};
    engine::AnimationCurve lerpDistanceCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    engine::AnimationCurve lightColorCurve;
    engine::AnimationCurve closestColorCurve;
    engine::AnimationCurve shadowCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    float angleMaxToGround = -55;
    float angleDistance = 20;
    engine::Transform* leftBlackBackground = nullptr;
    engine::Vector4 heightScale{1.2f, 1.2f, -55, -90};
    std::vector<PlayerFlashlighWeaponSkin> weaponLightSkin;
    float colorLerp = 0;
    engine::Transform* mainCamera = nullptr;
    engine::Transform* currentWeapon = nullptr;
    engine::Vector2 localPoint{};
    const void* attackZombie = nullptr;
    const void* firstZombie = nullptr;
    const void* backZombie = nullptr;
    const void* standZombie = nullptr;
    const void* deadZombie = nullptr;
    float angleScaleLerp = 0;
    engine::AnimationCurve explodeCurve;
    float explodeTimer = -1;
    float shotFlashTimer = -1;
    engine::Vector3 bodyRenderCenter{};
    engine::SpritePtr startLightSprite;
    Musket* musket = nullptr;
    std::vector<NameAnimationFire> fireShotAnimator;

    void PlaySmoothDisable();
    void RunShotFlash();
    void RunExplodeFlash(const engine::AnimationCurve& curve);
    void OnShotWeapon(WeaponHandBase* weapon);
    void OnHitRocket(const HitBullet& hit);
    void OnWeaponSwitch(WeaponHandBase* weapon);

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    engine::Vector3 ConeOrigin() const;
    // Places, turns and tints a shadow over one body (the front-shadow rule).
    void PlaceShadow(engine::SpriteRenderer* shadow, const FlashlightBody& b, bool tiltOnly);
    engine::Routine SmoothDisable();
    bool listening_ = false;
    std::vector<FlashlightBody> slots_;
    std::vector<engine::ObjectRef<engine::GameObject>> detached_;
};

class PlayerFlashlightShadow : public engine::Component {
    ZS_COMPONENT(PlayerFlashlightShadow)
public:
    engine::Vector3 localPosition{};
    float distanceAlpha = 1;
    // The player-area trigger fired when the player comes near: whether it is enabled, and
    // how to fire it (Activate(true)). Left empty when there is none.
    engine::ObjectRef<engine::Component> trigger;
    engine::SpriteRenderer* render = nullptr;
    engine::Color startColor{};
    float currentColorScale = 123;
    bool isActivited = false;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnCloned(const engine::CloneMap& map) override;
    // After a camera rendered the scene.
    void OnCameraRendered();

private:
    int listener_ = 0;
};

}  // namespace game
