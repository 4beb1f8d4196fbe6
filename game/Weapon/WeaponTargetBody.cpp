/*
 * Acts as a target that books the hits it takes. Start registers it with WeaponCartridge, and
 * OnSwitchTriggers turns its hit colliders on and off. OnHitBullet adds up damage, stores the
 * record and starts a red flash that Update ends. The leg, group and material queries only read
 * the tables.
 */
#include "game/Weapon/WeaponTargetBody.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "game/Weapon/WeaponCartridge.h"

namespace game {

void WeaponTargetBody::OnCloned(const engine::CloneMap& map) {
    for (auto& c : triggerList) c = map.Remap(c);
    for (auto& g : legs) g = map.Remap(g);
    for (auto& g : groups) g.collider = map.Remap(g.collider);
    flash = map.Remap(flash);
    hits.clear();
}

void WeaponTargetBody::Start() {
    if (flash) baseColor_ = flash->color();
    // Registering switches the colliders to the registry's current state (off between shots,
    // on while a shot or a projectile holds them).
    if (registerOnStart) WeaponCartridge::AddEntityTriggers(this);
}

void WeaponTargetBody::OnDestroy() { WeaponCartridge::RemoveEntityTriggers(this); }

void WeaponTargetBody::OnSwitchTriggers(bool value) {
    (value ? switchOnCount : switchOffCount)++;
    // Solid colliders and those without a material are left as they are.
    for (engine::Collider2D* c : triggerList)
        if (c && c->isTrigger() && c->sharedMaterial()) c->SetEnabled(value);
}

void WeaponTargetBody::OnHitBullet(HitBullet hit) {
    ++hitCount;
    damageTaken += hit.damage;
    // A dead body still adds up damageTaken and records, but its health no longer drops.
    if (!isDead) {
        health -= hit.damage;
        if (dieAtZeroHealth && health <= 0) Death();
    }
    if (keepHits > 0) {
        // With keepHits 64 the 65th hit pushes out the first; 0 keeps none.
        if (hits.size() >= keepHits) hits.erase(hits.begin());
        hits.push_back(hit);
    }
    flashTime_ = 0.1f;
    if (flash) flash->SetColor(engine::Color(1, 0.3f, 0.3f, 1));
    onHit.Invoke(hit);
}

void WeaponTargetBody::Update() {
    // The colour is restored once, on the frame the timer runs out; later frames return here.
    if (flashTime_ <= 0) return;
    flashTime_ -= engine::Time::deltaTime;
    // Back to its own colour; a dead body is shown darkened.
    if (flashTime_ <= 0 && flash)
        flash->SetColor(isDead ? baseColor_ * engine::Color(0.45f, 0.45f, 0.45f, 1) : baseColor_);
}

bool WeaponTargetBody::IsHitToIdenticalTriggers(engine::GameObject* firstLeg, engine::GameObject* otherLeg) {
    if (!firstLeg || !otherLeg || firstLeg == otherLeg) return false;
    auto isLeg = [this](engine::GameObject* g) { return std::find(legs.begin(), legs.end(), g) != legs.end(); };
    return isLeg(firstLeg) && isLeg(otherLeg);
}

bool WeaponTargetBody::IsHitToNextGroup(engine::Collider2D* firstHit, engine::Collider2D* nextHit) {
    const HitGroup* a = nullptr;
    const HitGroup* b = nullptr;
    for (const auto& g : groups) {
        if (!a && g.collider == firstHit) a = &g;
        if (!b && g.collider == nextHit) b = &g;
    }
    // Not symmetric: the first collider needs a group, the second may have an empty one. "head" to
    // "" is true, "" to "head" is false.
    return a && b && !a->group.empty() && a->group != b->group;
}

bool WeaponTargetBody::IsArmorHole(engine::Vector2, engine::Collider2D* trigger) {
    if (!trigger || !materialBody) return false;
    if (std::find(triggerList.begin(), triggerList.end(), trigger) == triggerList.end()) return false;
    const engine::PhysicsMaterial2D* m = trigger->sharedMaterial().get();
    // The name test also accepts a separate material object of the same name.
    return m && (m == materialBody.get() || m->name() == materialBody->name());
}

void WeaponTargetBody::OnHitArrow(WeaponArrow*) { ++arrowHits; }

}  // namespace game
