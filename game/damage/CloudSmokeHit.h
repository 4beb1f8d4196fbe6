// A smoke puff that keeps rising from a hit point for a lifetime: each puff drifts and fades
// over its animation, and a new one starts at the hit point until the lifetime is used up.
#pragma once
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/math/Color.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/AnimatorSprite.h"
#include "game/damage/BloodBase.h"

namespace game {

class CloudSmokeHit : public BloodBase {
    ZS_COMPONENT(CloudSmokeHit)
public:
    bool randomRotate = false;
    float direction = 0, directionRange = 0;
    float speed = 0, maxSpeed = 0;
    float distanceFade = 2;
    engine::Color colorStart{1, 1, 1, 1}, colorFade{1, 1, 1, 1};
    float timeLive = 5;
    float minRadius = 0.25f;
    float parentMoveTime = 0;
    engine::ObjectRef<engine::Transform> body;
    engine::Vector3 localPositionHit{};
    float delayStart = 0.5f;
    float currentTimerLive = 0;
    engine::Vector2 currentSpeed{0, 0};
    engine::ObjectRef<AnimatorSprite> animator;

    static inline std::vector<engine::ObjectRef<CloudSmokeHit>> sceneList;

    void OnHitBullet(HitBullet hitBullet) override;
    void Disable();
    void Reset(engine::Vector3 globalPosition);
    engine::Routine ResetWithDelay(engine::Vector3 globalPosition);

    void Awake() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDestroy() override { sceneList.clear(); }
    void OnCloned(const engine::CloneMap& map) override { animator = map.Remap(animator); }

private:
    // A puff was started and has not been ended yet: it is ended when its animation stops at
    // the last frame even if no physics step saw that frame while it played.
    bool puffRunning_ = false;
};

}  // namespace game
