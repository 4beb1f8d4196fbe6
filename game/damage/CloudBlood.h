// A puff of blood mist that drifts from the hit and follows the hit point on a moving body; a
// new puff pushes the young puffs near it apart.
#pragma once
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/AnimatorSprite.h"
#include "game/damage/BloodBase.h"

namespace game {

class CloudBlood : public BloodBase {
    ZS_COMPONENT(CloudBlood)
public:
    static constexpr float radiusSpeed = 1.5f;
    static constexpr float scaleSpeed = 1.2f;

    bool randomRotate = false;
    bool flipX = false, flipY = false;
    float direction = 0, directionRange = 0;
    bool localAngle = false;
    float speed = 0, maxSpeed = 0;
    float radiusSpeedMax = 0;
    engine::Color colorMix{0, 0, 0, 0};
    engine::Vector2 gravity{0, 0};
    float parentMoveTime = 0;
    engine::Vector2 currentSpeed{0, 0};
    float parentMove = 0;
    float startSpeedAnimation = 0;
    engine::Vector3 startPosition{};
    engine::Color startColor = engine::Color::white();
    float randomAngle = 0, randomSpeed = 0;
    engine::ObjectRef<engine::Transform> hitBody;
    engine::Vector3 hitLocalPosition{};
    engine::ObjectRef<AnimatorSprite> animator;
    engine::ObjectRef<engine::SpriteRenderer> render;

    static inline std::vector<engine::ObjectRef<CloudBlood>> sceneClouds;

    void OnHitBullet(HitBullet hitBullet) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override { sceneClouds.clear(); }
    void OnCloned(const engine::CloneMap& map) override {
        animator = map.Remap(animator);
        render = map.Remap(render);
    }
};

}  // namespace game
