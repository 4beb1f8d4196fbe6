// Base of every gore effect (drops, sprays, particle blood, mist, smoke, meat, hit fountains):
// the contract by which weapons' hit effects and wounds start an effect without knowing its
// kind. Effects are pooled and restarted, never made per hit.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "game/Weapon/HitBullet.h"

namespace game {

class BloodBase;
// A wound pool of one kind: slots filled by the wounds with copies of their template.
using BloodPool = std::vector<engine::ObjectRef<BloodBase>>;

class BloodBase : public engine::Component {
public:
    BloodBase() = default;
    BloodBase(const BloodBase& o) : Component(o) {}

    // Launches the effect at a world point on a body with a velocity (units per second; its
    // direction is the launch direction), falling to the world height `ground`.
    virtual void OnGetDrops(engine::Transform* body, engine::Vector3 globalHitPosition, engine::Vector3 lineSpeed,
                            float ground);
    // The overload taking the asking component; no kind answers it.
    virtual void OnGetDrops(engine::Component* source);
    // Plays the effect at a bullet hit; the base only moves the effect's object there.
    virtual void OnHitBullet(HitBullet hitBullet);
    // The wound pool of the kind; an empty pool tells a wound that this kind cannot bleed.
    virtual BloodPool& GetListObjects();

    // ---- helpers shared by the kinds ----
    // The pool rule: `max` empty slots when max > 0 and the pool is empty; emptied when
    // max <= 0; otherwise as it is (a new size needs an emptied pool first).
    static BloodPool& SizedPool(BloodPool& pool, int max);
    // Turns angle a (degrees) halfway toward `toward` the shorter way.
    static float HalfwayToward(float a, float toward);
    // Direction of a vector in degrees.
    static float Direction(engine::Vector2 v);
    // The floor height of a bullet hit: the world y of the hit body's transform (0 without one).
    static float HitGround(const HitBullet& hit);
    static engine::Vector3 HitPoint(const HitBullet& hit);
    static float NormalAngle(const HitBullet& hit);
};

}  // namespace game
