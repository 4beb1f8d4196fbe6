// Two more projectiles of the projectile cartridge: the rocket, which explodes (a reused
// explosion object) at its first hit and shakes the camera, and the burning projectile, which
// sticks to the body it hits, burns there with a flame leaning with the body's movement, and
// deals its fire damage to the body once, when it burns out.
#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/render/Material.h"
#include "game/Weapon/WeaponBaseArrow.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class AnimatorSprite;

class WeaponRocket : public WeaponBaseArrow {
    ZS_COMPONENT(WeaponRocket)
public:
    float speed = 80;
    float timerLive = 3;
    float scaleGravity = 0.25f;
    float distanceSnake = 0.1f;
    float timeSnake = 0.5f;
    int periodSnake = 6;
    engine::AudioClipPtr soundHit;
    engine::Vector2 slideExplode{};
    engine::Prefab objectExplode;              // the explosion: sprite animators
    engine::SpriteRenderer* render = nullptr;  // the rocket's picture, hidden at the hit

    engine::Vector2 currentSpeed{};
    engine::Vector3 position{};

    static inline engine::ObjectRef<engine::GameObject> objectHitStage;
    static inline std::vector<engine::ObjectRef<AnimatorSprite>> animationExplode;

    void OnFire() override;
    void OnHitBullet(HitBullet hit) override;
    void Update() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    void Step(float dt);
};

class WeaponFireRocket : public WeaponBaseArrow {
    ZS_COMPONENT(WeaponFireRocket)
public:
    float speed = 80;
    float timerLive = 3;
    float scaleGravity = 0.25f;
    engine::MaterialPtr renderMaterialHit;
    engine::PhysicsMaterial2DPtr floorWall;
    float damage = 0;
    float speedMoveRotate = 0.1f;
    float speedRotateFire = 2;
    float hitScale = 1;

    AnimatorSprite* animationSprite = nullptr;
    engine::Vector2 currentSpeed{};
    float disableAngle = 0;
    IWeaponFireRocketEntity* entityHit = nullptr;
    HitBullet bulletHit;
    engine::ObjectRef<engine::SpriteRenderer> renderBodyHit;
    engine::SpriteRenderer* render = nullptr;
    engine::Vector3 lastPosition{}, deltaPosition{};
    float angleMove = 0;
    engine::Vector3 position{};
    float distPosition = 0;

    static inline std::vector<WeaponFireRocket*> onStage;  // scratch; empty between uses

    void OnFire() override;
    void OnHitBullet(HitBullet hit) override;
    void Awake() override;
    void FixedUpdate() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    void Step(float t);
    engine::ObjectRef<engine::GameObject> entityObject_;  // the stuck-to body, held weakly
};

}  // namespace game
