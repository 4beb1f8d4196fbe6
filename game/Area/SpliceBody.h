// Cutting a limb in two: the hit area's reaction cuts the limb's physics body along a
// horizontal line of its own space into a second body (everything below the line), clips
// colliders and joints to match, replaces the sprite by its upper half and shows the lower
// half on a new sprite object, and either hinges the halves or pushes them apart. Overlay
// sprites of the limb (meat, bone) are cut along at the same world point.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "game/Area/AreaBody.h"
#include "game/Area/TypedComponentArea.h"

namespace game {

class SpliceBody;

// An overlay renderer cut along by a SpliceBody, held by value inside it.
struct SpliceChildRender {
    engine::ObjectRef<engine::SpriteRenderer> render;
    engine::Vector2 splicePoint{0, 0};
    engine::TexturePtr blood;
    engine::TexturePtr hole;
    engine::SpritePtr meatOutgrowth1;
    engine::SpritePtr meatOutgrowth2;
    engine::Vector3 meatPosition{};
    engine::ObjectRef<engine::SpriteRenderer> createdRender;
    engine::ObjectRef<engine::SpriteRenderer> meatOutgrowthRender;

    void Activate(engine::SpriteRenderer* upRender, engine::SpriteRenderer* downRender, engine::Vector3 worldSplicePoint);
};

// An overlay sprite object cut along by a SpliceBody's `nextRender`.
class SpliceRender : public engine::Component {
    ZS_COMPONENT(SpliceRender)
public:
    engine::Vector2 splicePoint{0, 0};
    engine::TexturePtr blood;
    engine::TexturePtr hole;
    engine::SpritePtr meatOutgrowth1;
    engine::SpritePtr meatOutgrowth2;
    engine::Vector3 meatPosition{};
    engine::ObjectRef<engine::SpriteRenderer> render;
    engine::ObjectRef<engine::SpriteRenderer> createdRender;
    engine::ObjectRef<engine::SpriteRenderer> meatOutgrowthRender;

    void Activate(engine::SpriteRenderer* upRender, engine::SpriteRenderer* downRender, engine::Vector3 worldSplicePoint);
};

class SpliceBody : public TypedComponentArea<SpliceBody> {
    ZS_COMPONENT(SpliceBody)
public:
    enum class Action { Break = 0, Split = 1, BreakAndSplit = 2, MeatJointAndSplit = 3 };
    using ComponentArea::Activate;

    Action action = Action::Split;
    engine::ObjectRef<engine::Rigidbody2D> body;
    engine::Vector2 splicePoint{0, 0};
    float impulse = 0;
    float angleImpulse = 0;
    bool jointDestroy1 = false;
    bool jointDestroy2 = false;
    engine::TexturePtr blood;
    engine::TexturePtr hole;
    engine::SpritePtr meatOutgrowth1;
    engine::SpritePtr meatOutgrowth2;
    engine::Vector3 meatPosition{};
    bool killEntity = false;
    engine::ObjectRef<SpliceRender> nextRender;
    SpliceChildRender childRender;
    std::vector<engine::ObjectRef<engine::Collider2D>> triggerDestroy;
    std::vector<engine::ObjectRef<engine::Transform>> childDown;

    // ---- filled by a cut ----
    engine::ObjectRef<engine::Rigidbody2D> newBody;
    engine::ObjectRef<engine::SpriteRenderer> createdRender;
    engine::ObjectRef<engine::SpriteRenderer> render;
    engine::ObjectRef<engine::HingeJoint2D> hingeJoint2D;
    engine::ObjectRef<engine::SpriteRenderer> meatOutgrowthRender;
    std::vector<engine::Collider2D*> colliders2D;
    std::vector<engine::Joint2D*> joints2D;
    std::vector<engine::AnchoredJoint2D*> anchoredJoints;
    std::vector<engine::Component*> compDestroy;
    float startMass = 0;

    static inline engine::SpritePtr copy;
    static inline std::vector<engine::Vector2> tempArray;

    void Activate(AreaBody& area) override;

    // ---- operations shared with the overlay renderers ----
    static engine::SpriteRenderer* CreateCopy(engine::SpriteRenderer* renderer);
    // Lower and upper halves of a sprite cut at a local point; none when the line leaves no
    // rows on that side.
    static engine::SpritePtr CreateDown(const engine::SpritePtr& current, engine::Vector2 localPositionSplice,
                                        const engine::TexturePtr& blood, const engine::TexturePtr& hole);
    static engine::SpritePtr CreateUp(const engine::SpritePtr& current, engine::Vector2 localPositionSplice,
                                      const engine::TexturePtr& blood, const engine::TexturePtr& hole);
    static std::vector<engine::Color32> CutColorsDown(const std::vector<engine::Color32>& colors, int width, int height);
    static std::vector<engine::Color32> CutColorsUp(const std::vector<engine::Color32>& colors, int width, int height);
    static void TransformToDown(engine::PolygonCollider2D* collider, engine::Vector2 splicePoint);
    static void TransformToUp(engine::PolygonCollider2D* collider, engine::Vector2 splicePoint);
    static void TransformToDown(engine::BoxCollider2D* collider, engine::Vector2 splicePoint);
    static void TransformToUp(engine::BoxCollider2D* collider, engine::Vector2 splicePoint);
    static void AddSpliceCollider(engine::BoxCollider2D* collider, engine::GameObject* newObject,
                                  engine::Vector2 splicePoint);
    static void AddSpliceCollider(engine::PolygonCollider2D* collider, engine::GameObject* newObject,
                                  engine::Vector2 splicePoint);
    static bool HitLineCollider(const engine::BoxCollider2D* collider, float y);
    static bool HitLineCollider(const engine::PolygonCollider2D* collider, float y);
    static std::vector<engine::Vector2> PointRemove(const std::vector<engine::Vector2>& points, int index);
    // The containment test: the point (0, y) inside the middle 85 % of the sprite's bounds.
    static bool InsideSprite(const engine::SpriteRenderer* renderer, float y);
    // The id of a half: "spliceDown"/"spliceUp" and the line's height in hundredths.
    static std::string HalfId(bool down, float y);
    // A meat sprite on a cut face, drawn just behind `against`.
    static engine::SpriteRenderer* CreateMeat(const std::string& name, const engine::SpritePtr& sprite,
                                              engine::SpriteRenderer* against, engine::Vector3 localPosition);
    // Cuts an overlay renderer: its halves hang under the given renderers. False (nothing
    // changed) when the line leaves no rows on one side.
    static bool CutOverlay(engine::SpriteRenderer* render, engine::Vector2 splicePoint, const engine::TexturePtr& blood,
                           const engine::TexturePtr& hole, engine::SpriteRenderer* upRender,
                           engine::SpriteRenderer* downRender, engine::SpriteRenderer*& created);

    engine::Routine RunHingleJointDestroy(float disableTime);
    void OnCloned(const engine::CloneMap& map) override;

private:
    void PushApart();
    static engine::SpritePtr CreateHalf(bool down, const engine::SpritePtr& current, engine::Vector2 p,
                                        const engine::TexturePtr& blood, const engine::TexturePtr& hole);
};

// Removes the colliders of one object above a line.
class SpliceTriggers : public TypedComponentArea<SpliceTriggers> {
    ZS_COMPONENT(SpliceTriggers)
public:
    using ComponentArea::Activate;
    engine::ObjectRef<engine::Collider2D> body;
    float lineSplice = 0;
    std::vector<engine::Collider2D*> colliders2D;

    void Activate(AreaBody& area) override;
    void OnCloned(const engine::CloneMap& map) override {
        TypedComponentArea::OnCloned(map);
        body = map.Remap(body);
    }
};

}  // namespace game
