// A plain hittable body built from engine colliders: it registers with the shot tracing, keeps
// its hit colliders switched off between shots, counts and remembers the hits it takes, and
// answers the leg and hit-group questions from small editor-style tables; arrows stick in its
// colliders of the body material. The weapon debug scene shoots at rows of these, and the
// weapon tests use them as targets.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "game/core/Entity.h"
#include "game/Weapon/HitBullet.h"
#include "game/Weapon/IWeaponCartridgeEntity.h"
#include "game/Weapon/WeaponHandBase.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class WeaponTargetBody : public Entity, public IWeaponCartridgeEntity, public IWeaponArrowEntity {
    ZS_COMPONENT(WeaponTargetBody)
public:
    struct HitGroup {
        engine::Collider2D* collider = nullptr;
        std::string group;  // "" = no group
    };

    std::vector<engine::Collider2D*> triggerList;  // the colliders bullets can hit
    std::vector<engine::GameObject*> legs;         // objects that count as legs
    std::vector<HitGroup> groups;
    bool registerOnStart = true;  // joins the registry just before its first frame
    bool dieAtZeroHealth = true;
    size_t keepHits = 64;                       // remembered records (the oldest go first)
    engine::SpriteRenderer* flash = nullptr;    // tinted for a moment when hit
    engine::PhysicsMaterial2DPtr materialBody;  // arrows stick in colliders of it; none without

    std::vector<HitBullet> hits;
    int hitCount = 0;
    float damageTaken = 0;
    int switchOnCount = 0;
    int switchOffCount = 0;
    int arrowHits = 0;  // arrows that stuck in the body
    WeaponEvent<const HitBullet&> onHit;

    engine::Transform* transform() const override { return Component::transform(); }
    engine::GameObject* gameObject() const override { return Component::gameObject(); }
    void OnSwitchTriggers(bool value) override;
    bool IsHighPriorityBullet() override { return Entity::IsHighPriorityBullet(); }
    bool CompareTag(std::string_view tag) const override { return Component::CompareTag(tag); }
    void OnHitBullet(HitBullet hitBullet) override;
    const std::vector<engine::Collider2D*>& GetCollider2Ds() override { return triggerList; }
    bool IsHitToIdenticalTriggers(engine::GameObject* firstLeg, engine::GameObject* otherLeg) override;
    bool IsHitToNextGroup(engine::Collider2D* firstHit, engine::Collider2D* nextHit) override;
    bool IsArmorHole(engine::Vector2 arrowLocalHitPosition, engine::Collider2D* trigger) override;
    void OnHitArrow(WeaponArrow* arrow) override;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    float flashTime_ = 0;
    engine::Color baseColor_ = engine::Color::white();
};

}  // namespace game
