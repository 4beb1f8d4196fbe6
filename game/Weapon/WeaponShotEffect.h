// A muzzle effect (flash or smoke) on a sprite-animated object under the weapon: each shot
// restarts it and the effects chained after it, each drifting along its own direction until
// its animation ends.
#pragma once
#include "engine/math/Vector.h"
#include "game/Weapon/WeaponShotEffects.h"
#include "game/core/AnimatorSprite.h"

namespace game {

class WeaponShotEffect : public WeaponShotEffectBase {
    ZS_COMPONENT(WeaponShotEffect)
public:
    bool randomRotate = false;
    bool flipX = false, flipY = false;
    float direction = 0, directionRange = 0;
    float speedMin = 0, speedMax = 0;
    engine::ObjectRef<WeaponShotEffect> nextEffectShot;

    engine::ObjectRef<AnimatorSprite> animator;
    engine::Vector3 startPosition{};
    engine::Vector2 currentSpeed{0, 0};
    float randomAngle = 0;

    void OnFire() override;
    bool IsAnimationPlaying() const override { return animator && animator->isPlaying(); }

    void Awake() override;
    void Update() override;
    void OnCloned(const engine::CloneMap& map) override {
        animator = map.Remap(animator);
        nextEffectShot = map.Remap(nextEffectShot);
    }

private:
    void FireOne();
};

}  // namespace game
