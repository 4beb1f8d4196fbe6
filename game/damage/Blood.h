// Blood drops: a primary drop flies from a hit and launches its own child drops one after
// another in a fan; drops of one kind merge into streams while they fly close together, and
// every drop that reaches its floor line becomes a stain. SplatterBlood places ready drops.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/math/Vector.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/AnimationSprite.h"
#include "game/core/AnimatorSprite.h"
#include "game/damage/BloodBase.h"

namespace game {

class Blood : public BloodBase {
    ZS_COMPONENT(Blood)
public:
    // ---- editor fields ----
    int dropsNum = 0;
    float dropsAngle = 0;
    float dropsSpeed = 0;
    int dropsFrameRateMax = 45;
    bool dropsScale = true;
    float dropsTimeDelay = 0.2f;
    int angleHit = 0;
    int speedHit = 0;
    engine::Vector2 gravity{0, 0};
    float frameRateGravity = 0;
    float addSpeedInPoint = 0;
    float maxDistSpeed = 0;
    float maxScaleSpeed = 1;
    float fluidForceRadius = 0;
    int fluidSourceMin = 0;
    int fluidNumReplace = 0;
    int fluidMaxDrop = 0;
    bool fluidHide = true;
    std::vector<AnimationSprite> fluidSkin;
    float floor = -7;
    float randomGround = 0.5f;
    int maxSpriteGround = 50;
    std::vector<engine::SpritePtr> sprites;
    std::vector<AnimationSprite> floorSprites;
    std::string sortingLayerName;
    int sortingOrder = 0;
    engine::ObjectRef<engine::SpriteRenderer> renderOnFloor;
    engine::ObjectRef<AnimatorSprite> animator;
    engine::ObjectRef<engine::SpriteRenderer> render;

    // ---- run-time state ----
    engine::Vector2 move{0, 0};
    int bloodInRadius = 0;
    float startFrameRate = 0;
    int startIdSortLayer = 0, startOrderSortLayer = 0;
    int source = 0;
    float renderRadius = 0;
    std::vector<engine::ObjectRef<Blood>> drops;
    bool isParentDrop = false;
    std::vector<AnimationSprite> startSkinList;
    int childCount = 0;
    int fluidCount = 0;
    int sourceCount = 0;
    engine::Vector4 angleMove{0, 0, 0, 0};

    static inline int max = 16;
    static inline BloodPool listDrops;
    static inline std::vector<engine::ObjectRef<Blood>> dropsScene;

    using BloodBase::OnGetDrops;
    void OnGetDrops(engine::Transform* body, engine::Vector3 globalHitPosition, engine::Vector3 lineSpeed,
                    float ground) override;
    void OnHitBullet(HitBullet hitBullet) override;
    BloodPool& GetListObjects() override { return SizedPool(listDrops, max); }

    void RunDrop(engine::Vector3 globalPosition, engine::Vector3 lineSpeed, float maxDropsSpeed, float ground);
    engine::Routine RunOneDrop(engine::Transform* body, engine::Vector3 globalHitPosition, float normalDegAngle,
                               float maxDropsSpeed, float ground);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    void Land();
    bool InReach(const Blood& d) const;
    void ShowFloorSprite(engine::SpriteRenderer* target);
};

class SplatterBlood : public engine::Component {
    ZS_COMPONENT(SplatterBlood)
public:
    static inline engine::ObjectRef<SplatterBlood> main;
    int max = 5;
    engine::ObjectRef<Blood> drops;
    std::vector<engine::ObjectRef<engine::GameObject>> listDrops;
    int current = 0;
    engine::ObjectRef<Blood> blood;

    // Places the next copy of the template at a point; it falls to `floor` and leaves its
    // stain. `speed` and `angle` are not used. None when the ring has no slot.
    Blood* Add(engine::Vector2 position, float floor, float speed, float angle);

    void Awake() override;
    void Start() override;
    void OnCloned(const engine::CloneMap& map) override { drops = map.Remap(drops); }
};

}  // namespace game
