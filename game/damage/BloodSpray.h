// An animated blood spray that falls from a hit or a wound and leaves a stain where it passes
// its floor line. It moves by a displacement per frame at the reference rate of 60 frames
// per second, scaled by the frame's time, so it covers the same ground at any frame rate.
#pragma once
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "game/core/AnimatorSprite.h"
#include "game/damage/BloodBase.h"

namespace game {

class BloodSpray : public BloodBase {
    ZS_COMPONENT(BloodSpray)
public:
    static constexpr float kReferenceFrameRate = 60.0f;

    float angleScatter = 0;
    float impulse = 0;
    engine::Vector2 move{0, 0};
    engine::Vector2 gravity{0, 0};
    float floor = 0;
    std::vector<engine::SpritePtr> floorSprites;
    engine::ObjectRef<engine::SpriteRenderer> renderOnFloor;
    float timeMove = 0;
    float startSpeedAnimation = 0;
    engine::ObjectRef<engine::Transform> transformMove;
    engine::Vector3 lastPositionObject{};
    engine::ObjectRef<AnimatorSprite> animator;
    engine::ObjectRef<engine::SpriteRenderer> render;

    static inline int max = 16;
    static inline BloodPool listDrops;
    static inline std::vector<engine::ObjectRef<BloodSpray>> dropsScene;

    using BloodBase::OnGetDrops;
    void OnGetDrops(engine::Transform* body, engine::Vector3 globalHitPosition, engine::Vector3 lineSpeed,
                    float ground) override;
    void OnHitBullet(HitBullet hitBullet) override;
    BloodPool& GetListObjects() override { return SizedPool(listDrops, max); }
    // The spray takes over the next movement of that object once.
    void SetObjectMove(engine::Transform* t);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override {
        listDrops.clear();
        dropsScene.clear();
    }
    void OnCloned(const engine::CloneMap& map) override {
        renderOnFloor = map.Remap(renderOnFloor);
        animator = map.Remap(animator);
        render = map.Remap(render);
    }
};

}  // namespace game
