// Short animations stuck to a hit point: a blood fountain that leaves a ground sprite at the
// body's feet, a smoke fountain, and the wound fountain that plays each time its object is
// switched on and hides itself when done.
#pragma once
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "game/core/AnimatorSprite.h"
#include "game/damage/BloodBase.h"

namespace game {

class IWeaponCartridgeEntity;

class HitBloodFountain : public BloodBase {
    ZS_COMPONENT(HitBloodFountain)
public:
    engine::ObjectRef<engine::SpriteRenderer> groundRender;
    std::vector<engine::SpritePtr> groundSprites;
    // The hit entity; the handle of its object tells whether it still exists.
    IWeaponCartridgeEntity* zombie = nullptr;
    engine::ObjectRef<engine::GameObject> zombieObject;
    engine::ObjectRef<engine::Transform> hitBody;
    engine::Vector3 hitLocalPosition{};
    engine::ObjectRef<AnimatorSprite> animator;

    void OnHitBullet(HitBullet hitBullet) override;
    void Awake() override;
    void Update() override;
    void OnCloned(const engine::CloneMap& map) override {
        groundRender = map.Remap(groundRender);
        animator = map.Remap(animator);
    }
};

class HitSmokeFountain : public BloodBase {
    ZS_COMPONENT(HitSmokeFountain)
public:
    engine::ObjectRef<engine::Transform> hitBody;
    engine::Vector3 hitLocalPosition{};
    engine::ObjectRef<AnimatorSprite> animator;

    void OnHitBullet(HitBullet hitBullet) override;
    void Awake() override;
    void Update() override;
    void OnCloned(const engine::CloneMap& map) override { animator = map.Remap(animator); }
};

class BloodBodyFountain : public engine::Component {
    ZS_COMPONENT(BloodBodyFountain)
public:
    engine::ObjectRef<AnimatorSprite> animator;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnCloned(const engine::CloneMap& map) override { animator = map.Remap(animator); }
};

}  // namespace game
