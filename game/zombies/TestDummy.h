// A training target: a light body of sprites and rigid bodies that answers the bullet
// interface. A hit punches skin holes into the sprites under it and pushes the parts near it;
// a dead dummy falls freely and joins a class-wide ring that keeps only the newest corpses.
// Nothing registers a dummy with the shot tracing, so only code that does so reaches it.
#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Weapon/HitBullet.h"
#include "game/Weapon/IWeaponCartridgeEntity.h"
#include "game/core/Entity.h"

namespace game {

class TestDummy : public Entity, public IWeaponCartridgeEntity {
    ZS_COMPONENT(TestDummy)
public:
    // ---- class-wide state (lives for the process) ----
    static inline int kills = 0;
    // Dead dummies, newest first.
    static inline std::vector<engine::ObjectRef<TestDummy>> ragdolls = std::vector<engine::ObjectRef<TestDummy>>(4);
    // Dummies on stage; a slot holding a destroyed dummy counts as free.
    static inline std::vector<engine::ObjectRef<TestDummy>> entities = std::vector<engine::ObjectRef<TestDummy>>(2);

    // The ring's length; setting it makes a new empty ring of at least one slot (the dummies
    // of the old ring stay where they lie).
    static int maxRagdolls() { return static_cast<int>(ragdolls.size()); }
    static void SetMaxRagdolls(int value);

    // ---- editor fields ----
    engine::MaterialPtr materialHolesSkin;
    std::vector<engine::SpriteRenderer*> spritesRigidbodies;
    std::vector<engine::Rigidbody2D*> rigidbodies;
    std::vector<engine::Collider2D*> triggerList;  // offered to bullets; nothing fills it

    // ---- run-time ----
    engine::Vector2 force{0, 0};
    std::vector<engine::Collider2D*> colldersHit;

    // ---- IWeaponCartridgeEntity ----
    engine::Transform* transform() const override { return Component::transform(); }
    engine::GameObject* gameObject() const override { return Component::gameObject(); }
    void OnSwitchTriggers(bool) override {}
    bool IsHighPriorityBullet() override { return Entity::IsHighPriorityBullet(); }
    bool CompareTag(std::string_view t) const override { return Component::CompareTag(t); }
    void OnHitBullet(HitBullet hitBullet) override;
    const std::vector<engine::Collider2D*>& GetCollider2Ds() override { return triggerList; }
    bool IsHitToIdenticalTriggers(engine::GameObject*, engine::GameObject*) override { return false; }
    bool IsHitToNextGroup(engine::Collider2D*, engine::Collider2D*) override { return false; }

    void Death() override;
    // Kills up to `hits` listed live dummies within 3.5 in x of the player; true when any died.
    static bool PlayerStrike(engine::Transform* player, int hits);

    void Start() override;
    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace game
