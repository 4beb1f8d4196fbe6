// What a hittable body offers to ray-cast bullets, to arrows and to burning projectiles.
// Bodies are components, so an implementer answers transform() and gameObject() with its
// component's own (`return Component::transform();`).
#pragma once
#include <string_view>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {
class Collider2D;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

struct HitBullet;
class WeaponArrow;

class IWeaponCartridgeEntity {
public:
    virtual ~IWeaponCartridgeEntity() = default;
    virtual engine::Transform* transform() const = 0;
    virtual engine::GameObject* gameObject() const = 0;
    // Switches the body's bullet-hit colliders on or off.
    virtual void OnSwitchTriggers(bool value) = 0;
    // Alive, or died in the current 0.01 s step of game time.
    virtual bool IsHighPriorityBullet() = 0;
    virtual bool CompareTag(std::string_view tag) const = 0;
    virtual void OnHitBullet(HitBullet hitBullet) = 0;
    // The colliders by which the shot tracing recognises the body.
    virtual const std::vector<engine::Collider2D*>& GetCollider2Ds() = 0;
    // Both objects are (different) legs of the body.
    virtual bool IsHitToIdenticalTriggers(engine::GameObject* firstLeg, engine::GameObject* otherLeg) = 0;
    // The second collider lies in another hit group of the same body.
    virtual bool IsHitToNextGroup(engine::Collider2D* firstHit, engine::Collider2D* nextHit) = 0;
};

class IWeaponArrowEntity {
public:
    virtual ~IWeaponArrowEntity() = default;
    virtual engine::Transform* transform() const = 0;
    virtual engine::GameObject* gameObject() const = 0;
    virtual bool IsHighPriorityBullet() = 0;
    // The arrow sticks when this is true for its hit point (local to the collider).
    virtual bool IsArmorHole(engine::Vector2 arrowLocalHitPosition, engine::Collider2D* trigger) = 0;
    virtual void OnHitArrow(WeaponArrow* arrow) = 0;
};

class IWeaponFireRocketEntity {
public:
    virtual ~IWeaponFireRocketEntity() = default;
    virtual void OnFireRocketDamage(float damage, HitBullet hit) = 0;
};

}  // namespace game
