/*
 * Turns a bullet hit into skin holes and a push on nearby parts, and a kill into a free fall.
 * Start holds the rigid bodies kinematic and enters the dummy in the class-wide list that
 * PlayerStrike searches; Death releases the bodies and moves the dummy into the ring of corpses.
 * Both lists are static, so they are shared by all dummies and outlast any one of them.
 */
#include "game/zombies/TestDummy.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "game/Weapon/WeaponCartridge.h"
#include "game/Weapon/WeaponHandBase.h"
#include "game/damage/DamageOfSprite.h"
#include "game/damage/SpriteHoles.h"

namespace game {

// At least one slot must remain, since Death reads the ring's last element; 0 or a negative value
// gives a ring of one.
void TestDummy::SetMaxRagdolls(int value) { ragdolls.assign(static_cast<size_t>(std::max(value, 1)), nullptr); }

void TestDummy::Start() {
    if (DamageOfSprite::areaEnabled && materialHolesSkin && SpriteHoles::lastShaderName.empty())
        SpriteHoles::IsHolesMaterial(materialHolesSkin.get());
    for (auto* rb : rigidbodies)
        if (rb) rb->SetIsKinematic(true);
    // Takes the first free slot. With all slots taken the dummy stays unlisted, and PlayerStrike
    // cannot reach it.
    for (auto& slot : entities) {
        if (!slot) {
            slot = this;
            break;
        }
    }
}

void TestDummy::OnHitBullet(HitBullet hitBullet) {
    const engine::Collider2D* hitCollider = hitBullet.raycastHit.collider.get();
    const bool onSkin = hitCollider && hitCollider->gameObject()->CompareTag(tag());
    // Without a cartridge there are no body layers to search and no push to share out.
    if (!hitBullet.cartridge) {
        colldersHit.clear();
        return;
    }
    const engine::Vector2 point = hitBullet.raycastHit.point;
    colldersHit = engine::Physics2D::OverlapCircleAll(point, 0.2f, hitBullet.cartridge->layerBodies.value);
    // A part counts as hit when a found collider sits on the very same game object; a collider on
    // its child does not count.
    auto isHitObject = [this](const engine::GameObject* g) {
        return std::any_of(colldersHit.begin(), colldersHit.end(),
                           [g](const engine::Collider2D* c) { return c && c->gameObject() == g; });
    };

    // Holes need the struck collider to carry the dummy's tag; the push below does not.
    if (onSkin && DamageOfSprite::areaEnabled) {
        for (auto* render : spritesRigidbodies) {
            if (!render || !isHitObject(render->gameObject())) continue;
            if (hitBullet.weapon) {
                const engine::Vector3 w = hitBullet.weapon->transform()->position();
                SpriteHoles::AddHole(render, point, materialHolesSkin, engine::Vector2{w.x, w.y}, true);
            } else {
                SpriteHoles::AddHole(render, point, materialHolesSkin, true);
            }
        }
    }
    // Also keeps the division below from dividing by zero.
    if (colldersHit.empty()) return;

    // The minus turns the push against the surface normal. The impulse is split over all colliders
    // found, even those that move no part: impulse 8, scale 0.5 and 4 colliders give 1 per part.
    force = hitBullet.raycastHit.normal *
            (hitBullet.cartridge->impulse * (-hitBullet.scaleDamage) / static_cast<float>(colldersHit.size()));
    for (auto* rb : rigidbodies)
        if (rb && isHitObject(rb->gameObject())) rb->AddForceAtPosition(force, point, engine::ForceMode2D::Force);
}

void TestDummy::Death() {
    // A dummy dies once; a second death would list it in the ring twice and let the ring
    // destroy it while it is still listed.
    if (isDead) return;
    Entity::Death();
    for (auto* rb : rigidbodies)
        if (rb) rb->SetIsKinematic(false);
    // The last slot is emptied before the shift drops it: with 4 slots, the fifth death destroys
    // the first corpse if it still exists.
    if (TestDummy* oldest = ragdolls.back().get()) engine::Object::Destroy(oldest->Component::gameObject());
    // Runs from the back so that no slot is overwritten before it has been copied.
    for (size_t i = ragdolls.size() - 1; i > 0; --i) ragdolls[i] = ragdolls[i - 1];
    ragdolls[0] = this;
    ++kills;
}

// Goes by slot order, not by distance. Dead dummies keep their slots but do not use up `hits`.
bool TestDummy::PlayerStrike(engine::Transform* player, int hits) {
    if (!player) return false;
    const float px = player->position().x;
    int died = 0;
    for (auto& slot : entities) {
        if (died >= hits) break;
        TestDummy* d = slot.get();
        if (!d || d->isDead) continue;
        if (std::fabs(d->transform()->position().x - px) < 3.5f) {
            d->Death();
            ++died;
        }
    }
    return died > 0;
}

void TestDummy::OnCloned(const engine::CloneMap& map) {
    Entity::OnCloned(map);
    for (auto& r : spritesRigidbodies) r = map.Remap(r);
    for (auto& rb : rigidbodies) rb = map.Remap(rb);
    for (auto& c : triggerList) c = map.Remap(c);
    // These colliders come from the original's last hit and mean nothing to the clone.
    colldersHit.clear();
}

}  // namespace game
