// The arrow: it flies under a share of gravity, sticks in flesh (or an earlier hole in
// armour) and follows the body part it sticks in, drops out when the sprite under it is no
// longer solid or when it touches the floor line, and then lies on the floor as a picture in a
// ring of ground arrows whose oldest picture goes when a new one lands.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/render/Sprite.h"
#include "game/Weapon/WeaponBaseArrow.h"

namespace engine {
class Rigidbody2D;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace game {

class IWeaponEffectsHits;

struct Vector2Int {
    int32_t x = 0;
    int32_t y = 0;
};

class WeaponArrow : public WeaponBaseArrow {
    ZS_COMPONENT(WeaponArrow)
public:
    enum class State { Shot = 0, InBody = 1, OnGround = 2 };

    // The cartridge's hit effects played once where an arrow falls out of flesh
    // (RunOnceBlood of the hit effects: body part, point, direction, floor height, material).
    using RunOnceBloodFn =
        std::function<void(IWeaponEffectsHits* effects, engine::Transform* body, engine::Vector3 point,
                           engine::Vector3 direction, float ground, const engine::PhysicsMaterial2DPtr& material)>;
    static inline RunOnceBloodFn runOnceBlood;

    engine::SpriteRenderer* render = nullptr;  // the picture, a child of the arrow's object
    engine::PhysicsMaterial2DPtr materialBody;
    engine::SpritePtr spriteHit;
    float speed = 80;
    float timerLive = 10;
    float scaleGravity = 0.25f;
    float floor = 0;
    float angleTipSpeed = 180;
    float scaleImpulse = 1;
    engine::Vector3 pointTip{}, pointFrontTip{}, pointSpriteCheck{};

    State hitState = State::Shot;
    engine::Rigidbody2D* body = nullptr;
    engine::Vector2 currentSpeed{};
    float distArrowRayHit = 0;
    IWeaponArrowEntity* arrowEntity = nullptr;
    engine::ObjectRef<engine::SpriteRenderer> renderBody;
    engine::Vector3 renderPointArrowJoint{};
    engine::Vector3 lastBodyPosition{};
    engine::Vector3 renderVelocity{};
    float spriteGround = 0, spriteTipGround = 0;
    engine::Vector3 slidePositionGround{};
    engine::Vector3 position{};
    Vector2Int pixelPoint;

    // Pictures of arrows at rest on the floor; the options size it (3 x the ragdoll limit).
    static inline std::vector<engine::ObjectRef<engine::SpriteRenderer>> sceneGroundArrow =
        std::vector<engine::ObjectRef<engine::SpriteRenderer>>(10);
    static inline engine::Vector2 lastBloodPosition{};

    void OnFire() override;
    void OnHitBullet(HitBullet hit) override;
    // The zombie reports that its sprites changed: the test with a push from the flight speed.
    bool OnDamageParentSprite(engine::SpriteRenderer* bulletRender);
    bool OnDamageParentSprite(engine::Vector3 bodyVelocity);
    // The pixel test and fall-out; true when the arrow fell out.
    bool OnDamageParentSprite(engine::SpriteRenderer* bulletRender, engine::Vector2 impulse);
    static void RenderRemove(engine::SpriteRenderer* render);
    static Vector2Int GetPixelPoint(engine::Vector3 localPosition, const engine::Sprite& sprite);

    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    void Step(float dt);
    void LeaveParents();
    engine::SpriteRenderer* NextChildSprite(engine::SpriteRenderer* r) const;
    int groundSteps_ = 0;  // physics steps since the arrow dropped
};

}  // namespace game
