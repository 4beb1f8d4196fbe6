// How a zombie takes hits: bullets, arrows and fire, the body-part health table, the health
// scale, the armour holes, the switching of hit colliders around a shot, the order of one
// pellet's hits and what each hit pays out of the zombie's two budgets.
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/time/Time.h"
#include "game/Area/AreaBodyList.h"
#include "game/Weapon/WeaponArrow.h"
#include "game/Weapon/WeaponCartridge.h"
#include "game/Weapon/WeaponHandBase.h"
#include "game/damage/DamageOfSprite.h"
#include "game/damage/ListDamagesSprites.h"
#include "game/damage/SpriteHoles.h"
#include "game/zombies/ZombieInHome.h"
#include "game/zombies/ZombieServices.h"

namespace game {

namespace {

using engine::Mathf;
using engine::Vector2;
using engine::Vector3;

// NaN counts as 0, so a broken input gives the low end of the range instead of spreading through
// later sums.
float Clamp01(float v) { return std::isnan(v) ? 0.0f : Mathf::Clamp01(v); }

// Equal names are enough, so two separate material objects called the same match. A missing
// material matches nothing, not even another missing one.
bool SameMaterial(const engine::PhysicsMaterial2D* a, const engine::PhysicsMaterial2D* b) {
    return a && b && (a == b || a->name() == b->name());
}

const engine::GameObject* ObjectOf(const engine::ObjectRef<engine::Transform>& t) {
    return t ? t->gameObject() : nullptr;
}

// The weapon's own cartridge wins and the one stored in the hit is the fallback. The result can
// still be null, so callers check it before reading from it.
WeaponCartridge* CartridgeOf(const HitBullet& hit) {
    if (hit.weapon && hit.weapon->cartridge) return hit.weapon->cartridge;
    return hit.cartridge;
}

void PlayEffect(WeaponCartridge* k, const HitBullet& hit, const engine::PhysicsMaterial2D* material) {
    if (k && k->effectsHits) k->effectsHits->OnHitBullet(hit, material);
}

}  // namespace

// ------------------------------------------------------------------ health

void ZombieInHome::SetScaleHealth(float scaleHealth) {
    // Both current and full health change here, and the factors below are worked out from the new
    // full health.
    health *= scaleHealth;
    startHealth = health;
    for (auto& e : triggetHealth) {
        e.enabled = e.enabled && static_cast<bool>(e.partBody);
        // The factor turns damage on this part into zombie health, rounded to two decimals. With
        // health 100, scaleHealth 2 and a part health of 10, startHealth is 200 and priced is 20,
        // so the factor is 10: 20 damage to this part alone empties the zombie.
        const float priced = e.health * scaleHealth;
        // A part priced at 0 (or a scale of 0) has no factor: hits on it cost no health.
        e.scaleDamage = priced != 0 ? Mathf::Round(startHealth / priced * 100.0f) / 100.0f : 0.0f;
    }
}

// Returns the health that is left, not the amount lost; callers that need the loss keep the old
// value themselves. The clamp at 0 is what lets the exact test for 0 below detect death.
float ZombieInHome::HealthDamage(float damage, engine::Transform*) {
    health = Mathf::Max(health - damage, 0.0f);
    if (animator) {
        const float scale = startHealth > 0 ? health / startHealth : 0.0f;
        animator->SetFloat("healthScale", Mathf::Round(scale * 1000.0f) / 1000.0f);
    }
    // A zombie already dead can still lose health, but neither dies again nor twitches from here.
    if (!isDead) {
        if (health == 0) Death();
        else if (isRagdoll) RagdollMuscleSpasm(0.7f);
    }
    return health;
}

// Answers false in just one case: a living zombie with a destroyed foot or leg, hit on one of its
// four leg parts. A null trigger still scores.
bool ZombieInHome::IsScoresTrigger(const engine::Collider2D* trigger) const {
    if (isDead || !animator || (!animator->GetBool("destroyFootAny") && !animator->GetBool("destroyLegAny")))
        return true;
    const engine::GameObject* o = trigger ? trigger->gameObject() : nullptr;
    return !(o &&
             (o == ObjectOf(leftLeg) || o == ObjectOf(leftShin) || o == ObjectOf(rightLeg) || o == ObjectOf(rightShin)));
}

// ------------------------------------------------------------------ bullets

void ZombieInHome::OnHitBullet(HitBullet hit) {
    engine::Collider2D* c = hit.raycastHit.collider.get();
    if (!c) return;
    engine::GameObject* o = c->gameObject();
    Vector2 point = hit.raycastHit.point;
    // Health falls further down, so the value from before the hit is kept for the loss, the pain
    // chance and the pay-out.
    const float h0 = health;
    WeaponCartridge* k = CartridgeOf(hit);

    // Must be stored before AddHole runs, because OnMeatRenderHoleDamage takes the shot's id and
    // its effects from here.
    lastHitBullet = hit;
    const bool flesh = SameMaterial(c->sharedMaterial().get(), materialBody.get());
    damageBody = addingScores = flesh;
    // Size before the hit; it is compared again after the areas, damage and holes are done, to see
    // whether the collider was reshaped.
    bodyDeformitySize = c->bounds().size();

    // The damage passed on grows as the distance scale falls: a scale of 1 leaves it unchanged, 0
    // makes it 2.5 times as large.
    if (!isDead && !isRagdoll && playAnimatorLayer)
        playAnimatorLayer->OnHitTriggerPlayParameter(o, hit.damage * (2.5f - 1.5f * playerDistanceScale()), this);
    if (!faceAnimationFrames.empty() && faceRender) faceRender->SetSprite(startFace);

    AreaBodyList* list = areas();
    const engine::Object* skill = (k && !k->skillObjectTags.empty()) ? k->skillObjectTags.front() : nullptr;
    // The three keys are stored in the member even when there is no area list to test.
    auto testAreas = [&](const engine::Object* a, const engine::Object* b, const engine::Object* s) {
        areaWeaponTypes = {a, b, s};
        if (list)
            list->HitTestAreas(point, hit.damage,
                               std::vector<const engine::Object*>(areaWeaponTypes.begin(), areaWeaponTypes.end()));
    };
    // Bare flesh hurts and pays. A hit with a damage material hurts, but addingScores stays false,
    // so it pays nothing.
    if (flesh) {
        testAreas(k, materialBody.get(), skill);
        PlayEffect(k, hit, materialBody.get());
    } else if (hit.hasDamageMaterial) {
        testAreas(k, materialBody.get(), skill);
        PlayEffect(k, hit, c->sharedMaterial().get());
        PlayEffect(k, hit, materialBody.get());
        damageBody = true;
    } else if (IsArmorHole(hit.localPoint, c)) {
        testAreas(k, materialBody.get(), nullptr);
        PlayEffect(k, hit, materialBody.get());
        damageBody = addingScores = true;
    } else {
        // Intact armour: the areas and the effect still get the hit, then the return skips health,
        // holes, falling, impulse and pay.
        if (list) list->HitTestAreas(point, hit.damage, static_cast<const engine::Object*>(k));
        PlayEffect(k, hit, c->sharedMaterial().get());
        return;
    }

    // Only the first enabled entry on the hit object is charged. A part with no entry costs no
    // health, though the later steps still run.
    if (damageBody && !isDead) {
        for (auto& e : triggetHealth) {
            if (!e.enabled || !e.partBody || e.partBody->gameObject() != o) continue;
            const float newHealth = HealthDamage(hit.damage * e.scaleDamage, nullptr);
            if (IZombiePlayer* p = ZombieServices::Player()) p->AddDamageHits(h0 - newHealth, newHealth);
            // The chance of a cry is the share of health just lost: a drop from 100 to 75 gives
            // about one in four. The upper bound stays below 1, so a hit that costs nothing makes
            // no sound.
            if (engine::Random::Range(0.0f, 0.99999994f) > newHealth / h0 && !IsLieDown()) PlaySoundPain();
            break;
        }
    }

    if (damageBody && DamageOfSprite::areaEnabled) {
        // Without a weapon, the hit point itself stands in for the weapon's position.
        const Vector3 weaponPos = hit.weapon ? hit.weapon->transform()->position() : Vector3{point.x, point.y, 0};
        AddHole(o, {point.x, point.y, 0}, weaponPos, hit.hasDamageMaterial);
    }

    // Checked afresh, since HealthDamage above may have ended in Death.
    if (!isDead && !isRagdoll) {
        // Falling from low health: with startHealth 200 and ragdollHealth 0.5 it happens at 100 or
        // less. Setting ragdollHealth to 0 keeps later hits from starting it again.
        if (!stateBodyTransfrom.empty() && ragdollHealth != 0 && health <= ragdollHealth * startHealth) {
            ragdollHealth = 0;
            ragdollBodyMaxSpeed = 1;
            // Runs from 4 at no aggression down to 0.5 at full; an aggressionScale of 0.5 gives
            // 2.25.
            ragdollLiveStartTime = 4.0f - 3.5f * Clamp01(aggressionScale);
            ragdollMoveBody = headRigidbody;
            ActivationRagdoll();
        }
        // The fall just above may have changed the state, so both flags are read again before a
        // hit animation is played.
        if (!isDead && !isRagdoll && playAnimatorLayer) {
            engine::Transform* ht = hit.raycastHit.transform.get();
            playAnimatorLayer->OnHitTrigger(ht ? ht->gameObject() : o, hit.damage, this);
        }
    }

    // The collider changed size, so the old point may no longer lie on its edge. The ray starts
    // one rayDirection back and runs 1.5 units; its point is taken only if it meets the same
    // collider.
    if ((c->bounds().size() - bodyDeformitySize).sqrMagnitude() >= 1e-10f && hit.cartridge) {
        const Vector2 d = hit.bullet.rayDirection;
        raycastToBlood = engine::Physics2D::Raycast(point - d, d, 1.5f, hit.cartridge->layerBodies);
        if (raycastToBlood.collider.get() == c) point = raycastToBlood.point;
    }

    for (const auto& part : ragdollRender) {
        if (!part->spriteRender || part->spriteRender->gameObject() != o) continue;
        if (part->simulated()) {
            // The faster the body already moves, the weaker the push, which keeps a burst from
            // flinging it ever faster. With velocityMax 10 and a speed of 4, 60% of the impulse is
            // left; at 10 or more the speed is cut to 10 and the push is 0. A velocityMax of 0
            // means the full impulse.
            Vector2 force = hit.impulseDirection;
            const float vmax = hit.cartridge ? hit.cartridge->velocityMax : 0.0f;
            if (vmax != 0 && bodyRigidbody) {
                Vector2 v = bodyRigidbody->velocity();
                if (v.magnitude() > vmax) {
                    v = v.normalized() * vmax;
                    bodyRigidbody->SetVelocity(v);
                }
                force = hit.impulseDirection * (1.0f - v.magnitude() / vmax);
            }
            part->AddImpulse(force, point - part->slideRagdoll2D());
        }
        break;
    }

    if (!addingScores) return;
    // No damage is passed, because AddDamageHits was already called in the health step and would
    // count it twice.
    if (IZombiePlayer* p = ZombieServices::Player()) PayHit(*p, c, h0, k, std::nullopt);
}

void ZombieInHome::PayHit(IZombiePlayer& p, const engine::Collider2D* c, float healthBefore, WeaponCartridge* k,
                          std::optional<float> damage) {
    // A hit outside the dying frame that IsScoresTrigger refuses pays nothing at all.
    if (!IsDeadFrame() && IsScoresTrigger(c)) {
        if (damage) p.AddDamageHits(*damage, health);
        // The budget is handed over and replaced by what the player object returns, here for
        // scores and below for money.
        if (k) maxScores = p.AddScoresHits(k->GetScaleScoresBullet(), maxScores);
        for (auto& e : triggetHealth)
            if (e.enabled && e.partBody && e.partBody->gameObject() == c->gameObject()) {
                // Money follows the health really lost: 30 lost with a scaleMoney of 2 asks for
                // 60. A hit that cost no health asks for 0.
                money = p.AddMoneyHits((healthBefore - health) * e.scaleMoney, money);
                break;
            }
    } else if (IsDeadFrame()) {
        // The corpse in its dying frame pays half of what is left.
        money = p.AddMoneyHits(0.5f, money * 0.5f);
    }
}

// ------------------------------------------------------------------ fire and arrows

void ZombieInHome::OnFireRocketDamage(float damage, HitBullet hit) {
    engine::Collider2D* c = hit.raycastHit.collider.get();
    if (!c) return;
    engine::GameObject* o = c->gameObject();
    const float h0 = health;
    WeaponCartridge* k = CartridgeOf(hit);
    // The first enabled entry on the hit object takes the damage and ends the search; a corpse
    // takes none.
    for (auto& e : triggetHealth) {
        if (isDead) break;
        e.enabled = e.enabled && static_cast<bool>(e.partBody);
        if (!e.enabled || e.partBody->gameObject() != o) continue;
        health = HealthDamage(e.scaleDamage * damage, nullptr);
        if (!isDead && !isRagdoll && playAnimatorLayer) {
            engine::Transform* ht = hit.raycastHit.transform.get();
            playAnimatorLayer->OnHitTrigger(ht ? ht->gameObject() : o, hit.damage, this);
        }
        break;
    }
    // Unlike the bullet path, nothing has reported the damage yet, so it is passed on here, as the
    // raw amount before the part's factor.
    if (IZombiePlayer* p = ZombieServices::Player()) PayHit(*p, c, h0, k, damage);
}

bool ZombieInHome::IsArmorHole(Vector2 local, engine::Collider2D* trigger) {
    if (!trigger) return false;
    // Flesh counts as open everywhere; other materials need a recorded hole near the point.
    if (SameMaterial(trigger->sharedMaterial().get(), materialBody.get())) return true;
    return IsArmorHole(local, trigger, false);
}

// The point must be local to the trigger's object, as AddHole stores its holes that way. A radius
// of 0 turns recorded holes off.
bool ZombieInHome::IsArmorHole(Vector2 local, engine::Collider2D* trigger, bool) {
    if (!trigger || armorHoleRadius == 0) return false;
    const int id = trigger->gameObject()->GetInstanceID();
    for (size_t i = 0; i < armorHoleColliderList.size() && i < armorHoleList.size(); ++i) {
        // An id of 0 marks a free slot. Slots fill from the front, so the first free one ends the
        // search.
        if (armorHoleColliderList[i] == 0) break;
        if (armorHoleColliderList[i] != id) continue;
        const float dx = armorHoleList[i].x - local.x, dy = armorHoleList[i].y - local.y;
        if (std::sqrt(dx * dx + dy * dy) < armorHoleRadius) return true;
    }
    return false;
}

void ZombieInHome::OnHitArrow(WeaponArrow*) {
    // Rebuilt from the hierarchy, not appended to, so an arrow must already be a child of the
    // zombie to be listed.
    arrowsHitList = gameObject()->GetComponentsInChildren<WeaponArrow>(true);
}

// ------------------------------------------------------------------ hit colliders

void ZombieInHome::SetAreasOn(const engine::Collider2D* collider, bool on) {
    AreaBodyList* list = areas();
    if (!list || !collider) return;
    for (AreaBody& a : list->list)
        if (a.transform.get() == collider->transform()) a.enabled = on;
}

void ZombieInHome::OnSwitchTriggers(bool value) {
    // Colliders that are not triggers, or have no material, keep their state.
    for (const auto& ref : triggerList) {
        engine::Collider2D* c = ref.get();
        if (c && c->isTrigger() && c->sharedMaterial()) c->SetEnabled(value);
    }
    for (auto& e : triggetHealth)
        if (!e.partBody) e.enabled = false;
    if (!value || isDead || animationTriggers.empty()) return;

    // Everything with a time window goes off first, and then the open windows switch theirs on.
    // Done in one pass, a collider listed in two records would depend on their order.
    for (auto& rec : animationTriggers)
        for (auto& ref : rec.triggers)
            if (engine::Collider2D* c = ref.get(); c && c->enabled()) {
                c->SetEnabled(false);
                SetAreasOn(c, false);
            }
    engine::Animator* a = animator.get();
    if (!a) return;
    for (auto& rec : animationTriggers) {
        const int layer = a->GetLayerIndex(rec.layerName);
        const engine::AnimatorStateInfo s = a->GetCurrentAnimatorStateInfo(layer < 0 ? 0 : layer);
        if (!(s.IsName(rec.nameOrTag) || s.IsTag(rec.nameOrTag))) continue;
        // Keeps only the position within the current loop: 2.3 becomes 0.3. Both window limits are
        // exclusive, so 0.3 lies inside 0.2 to 0.6 but not inside 0.3 to 0.6.
        const float t = s.normalizedTime - std::floor(s.normalizedTime);
        if (!(rec.minTime < t && t < rec.maxTime)) continue;
        for (auto& ref : rec.triggers)
            if (engine::Collider2D* c = ref.get(); c && !c->enabled()) {
                c->SetEnabled(true);
                SetAreasOn(c, true);
            }
    }
}

const std::vector<engine::Collider2D*>& ZombieInHome::GetCollider2Ds() {
    // The buffer is reused, so the returned list holds only until the next call. References that
    // are gone are left out.
    triggerRaw_.clear();
    for (const auto& ref : triggerList)
        if (ref) triggerRaw_.push_back(ref.get());
    return triggerRaw_;
}

bool ZombieInHome::IsHitToIdenticalTriggers(engine::GameObject* firstLeg, engine::GameObject* otherLeg) {
    // The null test matters: ObjectOf gives null for a leg that is gone, and a null argument would
    // then pass as a leg.
    if (!firstLeg || !otherLeg || firstLeg == otherLeg) return false;
    auto isLeg = [this](const engine::GameObject* g) {
        return g == ObjectOf(leftLeg) || g == ObjectOf(rightLeg) || g == ObjectOf(leftShin) || g == ObjectOf(rightShin);
    };
    return isLeg(firstLeg) && isLeg(otherLeg);
}

bool ZombieInHome::IsHitToNextGroup(engine::Collider2D* firstHit, engine::Collider2D* nextHit) {
    auto find = [this](engine::Collider2D* c) -> const PartBodyDamage* {
        if (!c) return nullptr;
        for (const auto& e : triggetHealth)
            if (e.partBody && e.partBody->gameObject() == c->gameObject()) return &e;
        return nullptr;
    };
    const PartBodyDamage* first = find(firstHit);
    // Both parts must be in the table and the first must name a group. After a part of group "a",
    // another "a" gives false, while "b" or an entry with no group gives true.
    if (!first || first->groupHitIgrone.empty()) return false;
    const PartBodyDamage* next = find(nextHit);
    return next && next->groupHitIgrone != first->groupHitIgrone;
}

// ------------------------------------------------------------------ holes

void ZombieInHome::AddHole(engine::GameObject* render, Vector3 globalPoint, Vector3 weaponPosition, bool addArmorHole) {
    if (!render) return;
    const Vector2 p{globalPoint.x, globalPoint.y};
    const Vector2 w{weaponPosition.x, weaponPosition.y};
    auto damagePositions = [](const engine::SpritePtr& s) { return ListDamagesSprites::GetDamagePositions(s.get()); };
    // Drawing the hole and recording it in the armour are independent; without a skin material the
    // second still runs.
    if (materialHolesSkin) {
        std::vector<engine::SpriteRenderer*> renders;
        for (const auto& r : spritesRigidbodies)
            if (r) renders.push_back(r.get());
        SpriteHoles::AddHole(
            render, materialHolesSkin, materialMeatHoles, p, w, bloodRadius, renders,
            [this](engine::GameObject* g) { return GetMeatRenderBySkin(g); },
            [this](engine::GameObject* g) { OnMeatRenderHoleDamage(g); }, damagePositions);
        if (!bloodList.empty())
            materialHolesSkin->SetTexture(
                "_BloodTex", bloodList[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(bloodList.size())))]);
        if (materialClothes)
            for (const auto& ref : spritesClothes) {
                engine::SpriteRenderer* cr = ref.get();
                if (!cr || !cr->enabled() || !cr->gameObject()->activeInHierarchy()) continue;
                // Clothing is pierced only if its direct parent is among the renderers in
                // hitRenders, so this has to follow the skin call above.
                const engine::GameObject* parent = cr->gameObject()->ParentObject();
                bool under = false;
                for (const auto& hr : SpriteHoles::hitRenders)
                    if (hr && hr->gameObject() == parent) under = true;
                if (under)
                    SpriteHoles::AddHole(cr, p, materialClothes, w,
                                         ListDamagesSprites::GetDamagePositions(cr->sprite().get()), true);
            }
    }

    // The list's size is the number of holes that can be remembered; it is never grown here.
    if (!addArmorHole || armorHoleList.empty()) return;
    const Vector3 local = render->transform()->InverseTransformPoint(globalPoint);
    const int id = render->GetInstanceID();
    for (const auto& ref : triggerList) {
        engine::Collider2D* c = ref.get();
        if (!c || SameMaterial(c->sharedMaterial().get(), materialBody.get()) || c->gameObject() != render) continue;
        engine::Bounds b = c->bounds();
        // Extents are half sizes, so the box grows by the hole radius on each side and a hit just
        // past the edge still counts. Taking z from the centre leaves only x and y to decide.
        b.extents += Vector3{armorHoleRadius, armorHoleRadius, armorHoleRadius};
        if (!b.Contains({globalPoint.x, globalPoint.y, b.center.z})) continue;
        // Takes the first free slot, unless a hole on the same object already lies within the
        // radius. When all slots are used, the new hole is not recorded.
        for (size_t i = 0; i < armorHoleColliderList.size() && i < armorHoleList.size(); ++i) {
            if (armorHoleColliderList[i] == 0) {
                armorHoleColliderList[i] = id;
                armorHoleList[i] = local;
                break;
            }
            if (armorHoleColliderList[i] == id && Vector3::Distance(armorHoleList[i], local) < armorHoleRadius) break;
        }
        return;
    }
}

engine::SpriteRenderer* ZombieInHome::GetMeatRenderBySkin(engine::GameObject* renderHit) {
    if (!renderHit) return nullptr;
    for (const auto& part : ragdollRender)
        if (part->render.get() == renderHit->transform() && part->meatRender) {
            engine::SpriteRenderer* meat = part->meatRender.get();
            // The meat layer is switched on even when displayBoneRender is false; the caller then
            // just gets no renderer to cut into.
            meat->gameObject()->SetActive(true);
            meat->SetEnabled(true);
            return displayBoneRender ? meat : nullptr;
        }
    // An object that matched no part with a meat layer falls back to the sprite on its first
    // child, if it has one.
    engine::Transform* t = renderHit->transform();
    if (t->childCount() == 0) return nullptr;
    return t->GetChild(0)->gameObject()->GetComponent<engine::SpriteRenderer>();
}

void ZombieInHome::OnMeatRenderHoleDamage(engine::GameObject* renderHit) {
    for (const auto& part : ragdollRender) {
        if (!part->meatRender || part->meatRender->gameObject() != renderHit) continue;
        if (part->boneRender) part->boneRender->gameObject()->SetActive(true);
        // One shot can open several meat layers; comparing its id plays the effect once for the
        // whole shot.
        if (effectMeatHitTime != lastHitBullet.idShot) {
            PlayEffect(CartridgeOf(lastHitBullet), lastHitBullet, materialMeat.get());
            effectMeatHitTime = lastHitBullet.idShot;
        }
        // Arrows whose tip now lies in the new hole drop out; the list is taken afresh, so an
        // arrow that already left the body is not asked.
        arrowsHitList = gameObject()->GetComponentsInChildren<WeaponArrow>(true);
        // Loops over a copy, so a call that rebuilds arrowsHitList cannot upset the iteration.
        for (WeaponArrow* arrow : std::vector<WeaponArrow*>(arrowsHitList))
            if (arrow) arrow->OnDamageParentSprite(part->spriteRender.get());
    }
}

}  // namespace game
