// Meat chunks: a chunk flies from a hit, spins, lands on its floor line, leaves a blood stain
// under itself and slides a little before it stops. MeatBlast throws a fan of chunks one after
// another, as a primary blood drop throws its child drops.
#pragma once
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/render/SpriteRenderer.h"
#include "game/damage/BloodBase.h"

namespace game {

// OnGetDrops starts a chunk and may be called again after it has come to rest; Update ends the
// flight at floor and the slide when timeSlideOnFloor runs out.
class Meat : public BloodBase {
    ZS_COMPONENT(Meat)
public:
    static constexpr float TIME_SLIDE = 0.5f;
    static inline int max = 10;
    static inline BloodPool listDrops;
    // Counts the launches of all chunks, those thrown by a MeatBlast included. Skin, flips and
    // stain sprite are all derived from it.
    static inline int currentSprite = 0;

    std::vector<engine::SpritePtr> skin;
    int angle = 0;
    float angleScatter = 0;
    float startSpeed = 0;
    int speedRotateMax = 0;
    bool randomScale = false;
    engine::Vector2 move{0, 0};
    engine::Vector2 gravity{0, 0};
    // World height at which the flight ends, drawn anew for each launch.
    float floor = 0;
    // The stain. Its active state doubles as the flag for having landed, so other code must not
    // toggle it during a flight.
    engine::ObjectRef<engine::SpriteRenderer> renderOnFloor;
    std::vector<engine::SpritePtr> bloodSkin;
    engine::ObjectRef<engine::SpriteRenderer> render;
    int startLayer = 0, startOrder = 0;
    float speedRotate = 0;
    float timeSlideOnFloor = 0.5f;
    float scaleDeltaTime = 0;

    using BloodBase::OnGetDrops;
    void OnGetDrops(engine::Transform* body, engine::Vector3 position, engine::Vector3 speed, float ground) override;
    void OnHitBullet(HitBullet hitBullet) override;
    BloodPool& GetListObjects() override { return SizedPool(listDrops, max); }

    void Update() override;
    void OnDestroy() override { listDrops.clear(); }
    // Points both references at the clone's own objects, so that a copy moves its own stain and
    // renderer and not those of the chunk it was copied from.
    void OnCloned(const engine::CloneMap& map) override {
        renderOnFloor = map.Remap(renderOnFloor);
        render = map.Remap(render);
    }
};

class MeatBlast : public BloodBase {
    ZS_COMPONENT(MeatBlast)
public:
    static inline int max = 16;
    static inline BloodPool listDrops;
    // Blasts add themselves in Awake, and OnHitBullet scans them to speed up throws close
    // together. Entries can be null, so the scan checks each.
    static inline std::vector<engine::ObjectRef<MeatBlast>> dropsScene;

    engine::ObjectRef<Meat> meat;
    int dropsNum = 0;
    float dropsAngle = 0;
    float dropsSpeed = 0;
    float dropsTimeDelay = 0.2f;
    int angleHit = 0;
    // Also serves as a key: only blasts with exactly the same value speed each other up.
    float addSpeedInPoint = 0;
    float maxDistSpeed = 0;
    float maxScaleSpeed = 1;
    int bloodInRadius = 0;
    std::vector<engine::ObjectRef<Meat>> drops;

    using BloodBase::OnGetDrops;
    void OnGetDrops(engine::Transform* body, engine::Vector3 position, engine::Vector3 lineMove, float ground) override;
    void OnHitBullet(HitBullet hitBullet) override;
    BloodPool& GetListObjects() override { return SizedPool(listDrops, max); }
    void RunDrop(engine::Transform* body, engine::Vector3 globalHitPosition, float normalDegAngle, float maxDropsSpeed,
                 float ground);
    engine::Routine RunOneDrop(engine::Transform* body, engine::Vector3 globalHitPosition, float normalDegAngle,
                               float maxDropsSpeed, float ground);

    void Awake() override { dropsScene.emplace_back(this); }
    void OnDestroy() override {
        dropsScene.clear();
        listDrops.clear();
    }
    // The list must be empty in a clone, because RunOneDrop makes copies only when it is;
    // otherwise the clone would launch the chunks of its prototype.
    void OnCloned(const engine::CloneMap& map) override {
        meat = map.Remap(meat);
        drops.clear();
    }
};

}  // namespace game
