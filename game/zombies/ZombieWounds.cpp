/*
 * Turns the reactions of a zombie's areas into changes of its ZombieInHome. Wire subscribes one
 * handler for each kind of reaction, and the handlers that lose parts pass them to OnLegsBreak,
 * which notes the loss in the animator and then chooses between death, a change of stance and a
 * ragdoll. They share the zombie's ragdollRender list: most handlers search it by body or by drawn
 * object, and OnSpliceBody also adds to it. The leg spring joint is destroyed as soon as one of
 * the bodies it hangs on is affected.
 */
#include "game/zombies/ZombieWounds.h"

#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Area/AreaBodyList.h"
#include "game/Area/BreakSpriteRender.h"
#include "game/Area/DestroyJoint.h"
#include "game/Area/SpliceBody.h"
#include "game/Weapon/WeaponArrow.h"
#include "game/damage/DamageOfSprite.h"
#include "game/damage/GoreCounters.h"
#include "game/damage/ListDamagesSprites.h"
#include "game/damage/SpriteHoles.h"
#include "game/zombies/RigidbodyRender.h"
#include "game/zombies/ZombieInHome.h"

namespace game {

namespace {

using Parts = std::vector<std::shared_ptr<RigidbodyRender>>;

engine::GameObject* ObjectOf(const engine::ObjectRef<engine::Transform>& t) { return t ? t->gameObject() : nullptr; }

// The test for a body comes first because two null pointers would compare equal and make a part
// without a render pass for the trunk.
bool IsTrunk(const ZombieInHome& z, const RigidbodyRender& part) { return z.body && part.render.get() == z.body.get(); }

}  // namespace

void ZombieWounds::Start() { Wire(); }

void ZombieWounds::Wire() {
    if (wired_) return;
    // Set before the lookups, so a call that finds no zombie or no area list is not repeated
    // later.
    wired_ = true;
    if (!zombie) zombie = GetComponent<ZombieInHome>();
    ZombieInHome* z = zombie.get();
    AreaBodyList* list = z ? z->areas() : nullptr;
    if (!list) return;
    using E = AreaBody::EventType;
    list->AddComponentListener<DamageOfSprite>(
        ComponentListener<DamageOfSprite>(this, 1, [this](AreaBody& a, DamageOfSprite& c) { OnDamageSprite(a, c); }),
        E::Activate);
    list->AddComponentListener<BreakSpriteRender>(
        ComponentListener<BreakSpriteRender>(this, 2,
                                             [this](AreaBody& a, BreakSpriteRender& c) { OnBreakSpriteRender(a, c); }),
        E::Activate);
    list->AddComponentListener<DestroyJoint>(
        ComponentListener<DestroyJoint>(this, 3, [this](AreaBody& a, DestroyJoint& c) { OnDestroyJoint(a, c); }),
        E::Activate);
    list->AddComponentListener<DestroyBodyJoints>(
        ComponentListener<DestroyBodyJoints>(this, 4,
                                             [this](AreaBody& a, DestroyBodyJoints& c) { OnDestroyBodyJoints(a, c); }),
        E::Activate);
    list->AddComponentListener<SpliceBody>(
        ComponentListener<SpliceBody>(this, 5, [this](AreaBody& a, SpliceBody& c) { OnSpliceBody(a, c); }), E::Activate);
}

void ZombieWounds::PlaySliceSound() {
    ZombieInHome* z = zombie.get();
    if (!z || z->soundsSliceJoints.empty()) return;  // a zombie without slice sounds stays silent
    const auto& clips = z->soundsSliceJoints;
    // Relies on the integer Range leaving out its upper bound: three clips give 0, 1 or 2.
    z->PlaySoundOneClip(clips[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))]);
}

void ZombieWounds::RecheckArrows(engine::SpriteRenderer* render) {
    ZombieInHome* z = zombie.get();
    if (!z) return;
    const auto arrows = z->arrowsHitList;  // an arrow that drops out may leave the list
    for (WeaponArrow* a : arrows)
        if (a) a->OnDamageParentSprite(render);
}

template <class Test> void ZombieWounds::DestroyLegJointIf(Test test) {
    ZombieInHome* z = zombie.get();
    engine::SpringJoint2D* joint = z ? z->legMuscleJoint.get() : nullptr;
    if (!joint || !test(*joint)) return;
    engine::Object::Destroy(joint);
    // Cleared at once, so a later call in the same reaction finds no joint, whenever Destroy takes
    // effect.
    z->legMuscleJoint = nullptr;
}

void ZombieWounds::ShowMeat(engine::Transform* bodyRender) {
    ZombieInHome* z = zombie.get();
    if (!z || !bodyRender) return;
    for (const auto& part : z->ragdollRender) {
        // A part drawn by this transform but without a meat layer does not end the search.
        if (!part || part->render.get() != bodyRender || !part->meatRender) continue;
        part->meatRender->gameObject()->SetActive(true);
        part->meatRender->SetEnabled(true);
        return;
    }
}

// Reports the loss before enabling the part, because OnLegsBreak starts no ragdoll for a part that
// already simulates.
void ZombieWounds::LosePart(RigidbodyRender& part) {
    ZombieInHome* z = zombie.get();
    if (!z) return;
    z->DisableMuscleSpasm(part.body.get());
    OnLegsBreak(ObjectOf(part.render), true);
    part.Enable(ZombieInHome::ragdollDead, ZombieInHome::ragdollArea);
}

// Finds which limb the object is by comparing it with the zombie's own limb references. An object
// that matches none sets no bool but can still bring on the ragdoll; a dead zombie ignores the
// call.
void ZombieWounds::OnLegsBreak(engine::GameObject* leg, bool playRagdoll) {
    ZombieInHome* z = zombie.get();
    if (!z || z->isDead || !leg) return;
    engine::Animator* anim = z->animator.get();
    auto set = [anim](const char* name) {
        if (anim) anim->SetBool(name, true);
    };
    // Makes an "every" bool true only if the other side went earlier: losing the left leg first
    // copies false from destroyLegRight, and losing the right leg afterwards copies true from
    // destroyLegLeft.
    auto copy = [anim](const char* to, const char* from) {
        if (anim) anim->SetBool(to, anim->GetBool(from));
    };
    auto is = [leg](const engine::ObjectRef<engine::Transform>& part) { return ObjectOf(part) == leg; };

    // A lost leg counts as a lost foot too, and a lost arm as a lost hand, while a shin or a hand
    // marks only the lower part.
    if (is(z->leftLeg)) {
        for (const char* n : {"destroyLegLeft", "destroyFootLeft", "destroyLegAny", "destroyFootAny"}) set(n);
        copy("destroyLegEvery", "destroyLegRight");
    } else if (is(z->rightLeg)) {
        for (const char* n : {"destroyLegRight", "destroyFootRight", "destroyLegAny", "destroyFootAny"}) set(n);
        copy("destroyLegEvery", "destroyLegLeft");
    } else if (is(z->leftShin)) {
        set("destroyFootLeft");
        set("destroyFootAny");
    } else if (is(z->rightShin)) {
        set("destroyFootRight");
        set("destroyFootAny");
    } else if (is(z->leftArmHand)) {
        set("destroyArmLeft");
        copy("destroyArmEvery", "destroyArmRight");
        set("destroyHandLeft");
        copy("destroyHandEvery", "destroyHandRight");
    } else if (is(z->rightArmHand)) {
        set("destroyArmRight");
        copy("destroyArmEvery", "destroyArmLeft");
        set("destroyHandRight");
        copy("destroyHandEvery", "destroyHandLeft");
    } else if (is(z->leftHand)) {
        set("destroyHandLeft");
        copy("destroyHandEvery", "destroyHandRight");
    } else if (is(z->rightHand)) {
        set("destroyHandRight");
        copy("destroyHandEvery", "destroyHandLeft");
    }

    // Earlier losses are read back from the animator, so without one this death cannot happen. It
    // returns before the stance event and the ragdoll.
    if (anim && anim->GetBool("destroyArmEvery") && anim->GetBool("destroyLegLeft") && anim->GetBool("destroyLegRight")) {
        z->Death();
        return;
    }
    // Fires for a leg or shin even when the caller asked for no ragdoll.
    if (is(z->rightLeg) || is(z->rightShin) || is(z->leftLeg) || is(z->leftShin)) z->onSwitchStandBreakLeg.Invoke(z);

    // A ragdoll is not started again over a trunk or a lost part that already simulates.
    if (!playRagdoll || (z->bodyRigidbody && z->bodyRigidbody->simulated())) return;
    RigidbodyRender* legPart = z->GetRigidbodyByTrasform(leg->transform());
    if (legPart && legPart->simulated()) return;
    z->ragdollBodyMaxSpeed = 0.2f;
    // Lies between 0.25 and 0.5: an aggression of 0.4 gives 0.35, and anything from 1 up gives
    // 0.5.
    z->ragdollLiveStartTime = 0.25f + 0.25f * engine::Mathf::Clamp01(z->aggressionScale);
    z->ragdollMoveBody = z->headRigidbody;
    z->ActivationRagdoll();
    // Tips the trunk to a random side; only the first trunk part that has a body gets the push.
    const float torque = engine::Random::Range(0, 2) == 0 ? 10.0f : -10.0f;
    for (const auto& part : z->ragdollRender)
        if (part && IsTrunk(*z, *part) && part->body) {
            part->body->AddTorque(torque, engine::ForceMode2D::Impulse);
            break;
        }
}

void ZombieWounds::OnDamageSprite(AreaBody&, DamageOfSprite& areaComp) {
    PlaySliceSound();
    // A single renderer shows no meat. With more, the order of the list matters, since the first
    // null ends this loop: {a, null, c} tries only a. The loops below skip nulls instead.
    if (areaComp.list.size() >= 2)
        for (const auto& r : areaComp.list) {
            if (!r) break;
            ShowMeat(r->transform());
        }
    for (const auto& r : areaComp.list)
        if (r) RecheckArrows(r.get());
    for (const auto& ref : areaComp.list) {
        engine::SpriteRenderer* r = ref.get();
        if (!r) continue;
        for (const auto& src : areaComp.sources) {
            // The first source that can damage this renderer settles it, even when its damage has
            // no hole. Each renderer overwrites newAddedHole, so the last one looked up remains.
            if (!src || !src->CanDamage(r, areaComp.idDamage)) continue;
            newAddedHole = src->GetDamage(areaComp.idDamage);
            if (newAddedHole.hole) {
                engine::Vector2Int p = newAddedHole.position;
                const engine::Texture2D* tex = src->spriteSource ? src->spriteSource->texture() : nullptr;
                // Turns the vertical position over: in a texture 128 high, 30 becomes 98. Without
                // a texture it stays as given.
                if (tex) p.y = tex->height() - p.y;
                SpriteHoles::Reset(r, p, newAddedHole.hole->rect().width);
            }
            break;
        }
    }
}

void ZombieWounds::OnBreakSpriteRender(AreaBody&, BreakSpriteRender&) { PlaySliceSound(); }

void ZombieWounds::OnDestroyJoint(AreaBody&, DestroyJoint& c) {
    ZombieInHome* z = zombie.get();
    if (!z) return;
    PlaySliceSound();
    ++GoreCounters::limbsLost;
    engine::Rigidbody2D* a = c.body.get();
    engine::Rigidbody2D* b = c.connectedBody.get();
    // A copy, so the loops stay valid and the parts stay alive if Death or LosePart changes the
    // zombie's own list.
    const Parts parts = z->ragdollRender;
    auto onBodies = [a, b](const RigidbodyRender& p) {
        engine::Rigidbody2D* pb = p.body.get();
        return pb && (pb == a || pb == b);
    };
    // Done ahead of the kill below, so the new limits also hold for a zombie that dies here.
    for (const auto& p : parts)
        if (p && onBodies(*p)) p->SetVelocityMax(15, 2000);
    DestroyLegJointIf([a, b](engine::SpringJoint2D& j) {
        engine::Rigidbody2D* connected = j.connectedBody();
        return (a && (connected == a || j.gameObject() == a->gameObject())) ||
               (b && (connected == b || (connected && connected->gameObject() == b->gameObject())));
    });
    if (c.entityKill) {
        z->Death();
        return;
    }
    // The trunk is never lost this way: when the joint between trunk and arm breaks, both bodies
    // match but only the arm goes.
    for (const auto& p : parts)
        if (p && onBodies(*p) && !IsTrunk(*z, *p)) LosePart(*p);
    // Parts named by the reaction go as well, found by the object that draws them.
    for (const auto& child : c.child) {
        engine::GameObject* g = child.get();
        if (!g) continue;
        for (const auto& p : parts)
            if (p && ObjectOf(p->render) == g) {
                LosePart(*p);
                break;
            }
    }
}

void ZombieWounds::OnDestroyBodyJoints(AreaBody&, DestroyBodyJoints& c) {
    ZombieInHome* z = zombie.get();
    if (!z) return;
    engine::Rigidbody2D* torn = c.body.get();
    // Shares ownership, so the part outlives any change that the calls below make to the list.
    std::shared_ptr<RigidbodyRender> part;
    for (const auto& p : z->ragdollRender)
        if (p && torn && p->body.get() == torn) {
            part = p;
            break;
        }
    if (part) {
        ++GoreCounters::limbsLost;
        part->SetTimeIgnoreImpulse(0.2f);
        part->SetVelocityMax(15, 2000);
    }
    DestroyLegJointIf([torn](engine::SpringJoint2D& j) {
        return torn && (j.connectedBody() == torn || j.gameObject() == torn->gameObject());
    });
    // Losing the head kills at once and returns before the slice sound. Testing head first keeps a
    // missing head from matching a part without a render.
    if (part && z->head && part->render.get() == z->head.get()) {
        z->Death();
        return;
    }
    if (part) {
        z->DisableMuscleSpasm(torn);
        // The torn part is reported first and may start the ragdoll; the object in
        // startRenderParent is then reported for its bools without asking for another. Both come
        // before Enable, for the same reason as in LosePart.
        OnLegsBreak(ObjectOf(part->render), true);
        OnLegsBreak(ObjectOf(part->startRenderParent), false);
        part->Enable(ZombieInHome::ragdollDead, ZombieInHome::ragdollArea);
    }
    PlaySliceSound();
}

void ZombieWounds::OnSpliceBody(AreaBody&, SpliceBody& s) {
    ZombieInHome* z = zombie.get();
    if (!z) return;
    ++GoreCounters::limbsLost;
    // Runs before the new piece joins the part list, so a ragdoll or death started here deals with
    // the old parts only.
    OnLegsBreak(s.gameObject(), true);
    PlaySliceSound();

    engine::Rigidbody2D* newBody = s.newBody.get();
    // A cut that made no lower body (or no sprite for it) adds no part.
    if (newBody && s.createdRender) {
        auto part = std::make_shared<RigidbodyRender>(newBody, s.createdRender.get(), z);
        part->meatRender = s.childRender.createdRender;
        part->boneRender = s.nextRender ? s.nextRender->createdRender : engine::ObjectRef<engine::SpriteRenderer>();
        z->ragdollRender.push_back(part);
        // Keeps one entry per part; the new part's entry is 0.
        z->angleImpulseDeath.resize(z->ragdollRender.size(), 0.0f);
    }

    // Both lists are derived from the zombie's present state, so they are rebuilt whole instead of
    // patched.
    z->triggerList.clear();
    for (engine::Collider2D* c : z->gameObject()->GetComponentsInChildren<engine::Collider2D>(true))
        z->triggerList.push_back(c);
    z->spritesRigidbodies.clear();
    for (const auto& p : z->ragdollRender)
        if (p) z->spritesRigidbodies.push_back(p->spriteRender);

    engine::Rigidbody2D* upper = s.body.get();
    DestroyLegJointIf([newBody, upper](engine::SpringJoint2D& j) {
        engine::Rigidbody2D* connected = j.connectedBody();
        return (newBody && (connected == newBody || (connected && connected->gameObject() == newBody->gameObject()))) ||
               (upper && (connected == upper || j.gameObject() == upper->gameObject()));
    });

    // The cut-off piece and the parts hinged to it have to come loose together; otherwise a part
    // further down the limb would stay under the living zombie's control.
    if (newBody) {
        auto loosen = [z](RigidbodyRender& p) {
            z->DisableMuscleSpasm(p.body.get());
            p.Enable(ZombieInHome::ragdollDead, ZombieInHome::ragdollArea);
            p.SetTimeIgnoreImpulse(0.2f);
            p.SetVelocityMax(20, 2000);
        };
        // Copied after the new part was added, so the first loop can find it.
        const Parts parts = z->ragdollRender;
        for (const auto& p : parts)
            if (p && p->body.get() == newBody) {
                loosen(*p);
                break;
            }
        for (const auto& p : parts) {
            engine::Rigidbody2D* pb = p ? p->body.get() : nullptr;
            if (!pb) continue;
            // Leaving at the first match keeps a part with two hinges on the new body from being
            // loosened twice.
            for (auto* hinge : pb->gameObject()->GetComponents<engine::HingeJoint2D>())
                if (hinge->connectedBody() == newBody) {
                    loosen(*p);
                    break;
                }
        }
    }

    for (auto& entry : z->triggetHealth)
        if (!entry.partBody) entry.enabled = false;
    // The kill asked for by the cut waits until here, so Death meets the new part and the rebuilt
    // lists.
    if (s.killEntity) z->Death();
    // The cut may have taken away what an arrow was stuck in, so the sprite that was cut and the
    // one created from it are both checked.
    RecheckArrows(s.childRender.render.get());
    RecheckArrows(s.childRender.createdRender.get());
}

void ZombieWounds::OnCloned(const engine::CloneMap& map) {
    zombie = map.Remap(zombie);
    // A flag carried over as true would make Wire return at once, and the clone would hear
    // nothing, because the existing listeners captured the source object.
    wired_ = false;
}

}  // namespace game
