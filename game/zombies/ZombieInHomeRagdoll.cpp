// The physics parts of a zombie, its falls and get-ups, the twitches, the leg joint, the club
// and the clean-up of a resting corpse.
#include <cmath>
#include <iterator>
#include <limits>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/time/Time.h"
#include "game/Area/AreaBodyList.h"
#include "game/Weapon/WeaponCartridge.h"
#include "game/zombies/EntityBehaviour.h"
#include "game/zombies/ZombieAnimatorPain.h"
#include "game/zombies/ZombieInHome.h"
#include "game/zombies/ZombieServices.h"

namespace game {

namespace {

using engine::Mathf;
using engine::Vector2;
using engine::Vector3;

// NaN is turned into 0, so a broken aggressionScale counts as no aggression and the fall times
// worked out from it stay real numbers.
float Clamp01(float v) { return std::isnan(v) ? 0.0f : Mathf::Clamp01(v); }

float Distance2D(Vector3 a, Vector3 b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

// Gives null for a null transform, for one without children, and for a first child that has no
// sprite renderer, so callers have to test the result.
engine::SpriteRenderer* FirstChildRenderer(engine::Transform* t) {
    if (!t || t->childCount() == 0) return nullptr;
    return t->GetChild(0)->gameObject()->GetComponent<engine::SpriteRenderer>();
}

}  // namespace

// ------------------------------------------------------------------ RigidbodyRender

RigidbodyRender::RigidbodyRender(engine::Rigidbody2D* b, engine::SpriteRenderer* s, ZombieInHome* z)
    : body(b), spriteRender(s), zombie(z) {
    // The body stays out of the simulation until Enable switches it on; before that the sprite is
    // moved without physics.
    if (b) b->SetSimulated(false);
    if (!s) return;
    // The parent, pose, scale and name are kept because Enable moves the sprite to another parent
    // and renames it; Disable and the get-up code need the old values to put it back.
    engine::Transform* r = s->transform();
    render = r;
    startRenderParent = r->parent();
    startRenderPosition = r->localPosition();
    startRenderRotation = r->eulerAngles();
    startRenderScale = r->localScale();
    startRenderName = s->gameObject()->name();
    meatRender = FirstChildRenderer(r);
    // The layers are nested by first child: the meat hangs under the sprite and the bone under the
    // meat. A part without meat therefore has no bone either.
    boneRender = meatRender ? FirstChildRenderer(meatRender->transform()) : nullptr;
    if (!ZombieInHome::displayBoneRender && boneRender) {
        engine::GameObject* bone = boneRender->gameObject();
        bone->transform()->SetParent(nullptr, true);
        engine::Object::DestroyImmediate(bone);
        boneRender = nullptr;
    }
}

bool RigidbodyRender::simulated() const { return body && body->simulated(); }

// Hands the sprite over to physics. The body moves under the shared ragdollParent, the sprite goes
// directly under the zombie's root, and from then on Update copies the body's pose to the sprite.
// Nothing changes when CodeAllows refuses currentCode or when the zombie, body or sprite is gone.
void RigidbodyRender::Enable(int currentCode, int newCode) {
    if (!CodeAllows(currentCode)) return;
    ZombieInHome* z = zombie.get();
    engine::Rigidbody2D* b = body.get();
    engine::Transform* r = render.get();
    if (!z || !b || !r) return;
    activationCode = newCode;
    // The body is simulated lower than the sprite is drawn, by the height of the root above floor.
    // With the root at y 3 and floor at 1 the slide is 2, so a sprite at y 4.5 gets a body at 2.5,
    // and Update adds the 2 again.
    slideRagdoll.y = z->transform()->position().y - z->floor;

    if (!ZombieInHome::ragdollParent) ZombieInHome::ragdollParent = engine::GameObject::Create("ragdollParent");
    b->gameObject()->SetName(std::to_string(z->GetInstanceID()) + "." + startRenderName);
    b->transform()->SetParent(ZombieInHome::ragdollParent->transform(), true);
    r->SetParent(z->transform(), true);
    // While the part is loose its objects carry id-based names, so code that looks for a part by
    // name has to use startRenderName.
    r->gameObject()->SetName(std::to_string(b->GetInstanceID()));

    const Vector3 p = r->position();
    b->transform()->SetPosition({p.x - slideRagdoll.x, p.y - slideRagdoll.y, b->transform()->position().z});
    b->transform()->SetEulerAngles({0, 0, r->WorldAngle()});
    // A part that lay still before starts from rest, not with the speed it last had.
    b->SetVelocity({0, 0});
    b->SetAngularVelocity(0);
    b->SetSimulated(true);
    enabled = true;
    enableTime = engine::Time::time;
    // This comes last because the handler reads activationCode and may add a twitch torque, which
    // would be lost if the speeds were cleared after it.
    z->OnRigidbodyEnabled(*this);
}

// Returns the sprite to its first parent at the place where it lies, since the world pose is kept;
// only scale and name are reset here. The zombie is told last, once enabled is already false.
void RigidbodyRender::Disable(int currentCode, int newCode) {
    if (!CodeAllows(currentCode)) return;
    activationCode = newCode;
    if (engine::Transform* r = render.get()) {
        r->SetParent(startRenderParent.get(), true);
        r->SetLocalScale(startRenderScale);
        r->gameObject()->SetName(startRenderName);
    }
    if (body) body->SetSimulated(false);
    enabled = false;
    disableTime = engine::Time::time;
    if (ZombieInHome* z = zombie.get()) z->OnRigidbodyDisabled(*this);
}

// Leaves the sprite in the scene without a parent, so it no longer moves with the zombie or goes
// away with it. Unlike Disable it asks no CodeAllows and keeps the current scale.
void RigidbodyRender::DisableToScene(int newCode) {
    activationCode = newCode;
    if (engine::Transform* r = render.get()) {
        r->SetParent(nullptr, true);
        r->gameObject()->SetName(startRenderName);
    }
    if (body) body->SetSimulated(false);
    enabled = false;
    if (ZombieInHome* z = zombie.get()) z->OnRigidbodyDisabled(*this);
}

void RigidbodyRender::Update() {
    if (!enabled) return;
    engine::Rigidbody2D* b = body.get();
    engine::Transform* r = render.get();
    if (!b || !r) return;
    const Vector3 p = b->transform()->position();
    // The sprite keeps its own z, so its depth in the drawing is not touched by the physics body.
    r->SetPosition({p.x + slideRagdoll.x, p.y + slideRagdoll.y, r->position().z});
    r->SetEulerAngles({0, 0, b->transform()->WorldAngle()});
}

void RigidbodyRender::AddImpulse(Vector2 force, Vector2 position) {
    // Hits that come before the moment set by SetTimeIgnoreImpulse are dropped, not stored for
    // later.
    if (engine::Time::time < timeIgnoreImpulse) return;
    engine::Rigidbody2D* b = body.get();
    if (!b) return;
    b->AddForceAtPosition(force, position, engine::ForceMode2D::Impulse);
    // A velocityMax of 0 means no limit at all, and then angularMax is not applied either. With a
    // limit of 5, a speed of 8 is cut to 5 in the same direction.
    if (velocityMax != 0) {
        const Vector2 v = b->velocity();
        if (v.magnitude() > velocityMax) b->SetVelocity(v.normalized() * velocityMax);
        b->SetAngularVelocity(Mathf::Clamp(b->angularVelocity(), -angularMax, angularMax));
    }
}

void RigidbodyRender::SetTimeIgnoreImpulse(float timeIgnore) { timeIgnoreImpulse = engine::Time::time + timeIgnore; }

// ------------------------------------------------------------------ switching parts

void ZombieInHome::OnRigidbodyEnabled(RigidbodyRender& part) {
    partsMayBeOn = true;
    // ragdollArea marks a part that has come loose from the zombie, such as the club, as opposed
    // to a fall of the whole body. Health triggers tied to that part are switched off, and so are
    // those with no partBody.
    if (part.activationCode == ragdollArea) {
        const engine::GameObject* partObject = part.render ? part.render->gameObject() : nullptr;
        for (auto& e : triggetHealth)
            if (e.enabled && (!e.partBody || e.partBody->gameObject() == partObject)) e.enabled = false;
        // The area reactions of the zombie no longer hear the areas of a loose limb.
        const void* reactions = nullptr;
        // Listeners are matched by the address of their target, so the component is cast to const
        // void*, which yields the start of the whole object whichever base class the pointer came
        // through.
        for (const auto& c : gameObject()->components())
            if (std::string_view(c->TypeName()) == "ZombieAreaReactions")
                reactions = dynamic_cast<const void*>(c.get());
        if (AreaBodyList* list = areas(); list && reactions && part.render)
            for (AreaBody& a : list->list) {
                if (a.transform.get() != part.render.get()) continue;
                // The loop runs over a copy of the listeners because RemoveAll changes the chain
                // while it is being walked.
                for (auto* chain : {&a.onHitTestListener, &a.onActivationListener})
                    for (const auto& l : std::vector<AreaBody::Listener>(chain->listeners()))
                        if (l.target() == reactions) chain->RemoveAll(l);
            }
    }
    // Only the part that draws the trunk decides whether the zombie counts as a ragdoll; a loose
    // arm or club leaves isRagdoll alone.
    if (!isRagdoll && part.render && part.render.get() == body.get()) isRagdoll = true;
    if (isRagdoll && !isDead) {
        // A live zombie takes the first slot that is empty or already its own, and twitches only
        // if it got one. When other zombies hold all the slots it still falls, but without the
        // twitch.
        for (auto& slot : liveRagdolls)
            if (!slot || slot.get() == this) {
                slot = this;
                RagdollMuscleSpasm(0.25f);
                break;
            }
    }
    // The club is let go once the part that its joint is connected to has become loose.
    if (bat && part.body && bat->connectedBody() == part.body.get()) StartCoroutine(ClubSequence());
}

void ZombieInHome::OnRigidbodyDisabled(RigidbodyRender& part) {
    // Other parts may be switched off without ending the ragdoll; the trunk alone clears isRagdoll
    // and frees the slot in liveRagdolls.
    if (!part.render || part.render.get() != body.get()) return;
    isRagdoll = false;
    for (auto& slot : liveRagdolls)
        if (slot.get() == this) {
            slot = nullptr;
            break;
        }
}

// ------------------------------------------------------------------ the fall

void ZombieInHome::ActivationRagdoll() {
    // A second call during a fall does nothing, so it neither pushes the parts again nor restarts
    // the get-up timer.
    if (isRagdoll) return;
    // Each new fall may again use the one long wait in RagdollDisableTry.
    ambushWaited = false;
    for (const auto& part : ragdollRender) {
        part->Enable(ragdollDead, ragdollDead);
        // The walking speed is passed on to the parts, so it has to be read before currentSpeed is
        // zeroed below. A speed of 2 gives each part an impulse of 1.2 along x and 0.2 along y.
        // Parts that are loose under another code are left out.
        if (part->enabled && part->activationCode == ragdollDead && part->body)
            part->body->AddForce({0.6f * currentSpeed, 0.1f * currentSpeed}, engine::ForceMode2D::Impulse);
    }
    lastStateAreaBody = 0;
    currentSpeed = 0;
    // Zero stands for "no time chosen" and becomes 4 seconds; a time set by an earlier fall is
    // kept.
    if (ragdollLiveStartTime == 0) ragdollLiveStartTime = 4;
    speedMove = 0;
    if (painAnimator) painAnimator->Disable();
    // An animator left running would write its poses over those that come from the physics bodies.
    if (animator) animator->SetEnabled(false);
    StartCoroutine(LegJointSequence());
    if (entityBehaviour) entityBehaviour->OnRagdollEnable();
    // Only a living zombie gets its get-up timer here.
    if (!isDead) RagdollDisable(ragdollLiveStartTime);
}

void ZombieInHome::ActivationRagdoll(float time, float maxBodySpeed) {
    ActivationRagdoll(time, maxBodySpeed, headRigidbody.get());
}

void ZombieInHome::ActivationRagdoll(float time, float maxBodySpeed, engine::Rigidbody2D* moveBody) {
    ragdollBodyMaxSpeed = maxBodySpeed;
    // Aggression pulls the lying time towards half a second. With a time of 2, an aggressionScale
    // of 0 gives 2 seconds, 0.5 gives 1.25 and 1 gives 0.5. A time below 0.5 grows instead. The
    // fields must be set before ActivationRagdoll, which reads the time when it starts the timer.
    ragdollLiveStartTime = time + (0.5f - time) * Clamp01(aggressionScale);
    ragdollMoveBody = moveBody;
    ActivationRagdoll();
}

// Members are read again after each wait because the zombie may have died, got up or lost the
// joint in between. The joint is switched on only if the trunk is still upright 1.5 seconds into
// the fall.
engine::Routine ZombieInHome::LegJointSequence() {
    if (!legMuscleJoint) co_await engine::NextFrame{};
    co_await engine::WaitForSeconds{1.5f};
    if (legMuscleJoint && IsVerticalBody() && isRagdoll) {
        legMuscleJoint->SetEnabled(true);
        co_await engine::WaitForSeconds{3.0f};
    } else {
        co_await engine::NextFrame{};
        co_await engine::WaitForSeconds{3.0f};
    }
    // Both branches wait 3 seconds, so a dead zombie loses the joint after about 4.5 seconds
    // either way. A living one keeps it for its next fall.
    if (isDead && legMuscleJoint) {
        engine::Object::Destroy(legMuscleJoint.get());
        legMuscleJoint = nullptr;
    }
}

// The hand holds the club for half a second more, then the joint is destroyed and the club falls
// as a loose part of its own. If the zombie is alive at that point the routine ends there.
engine::Routine ZombieInHome::ClubSequence() {
    co_await engine::WaitForSeconds{0.5f};
    if (bat) engine::Object::Destroy(bat.get());
    RigidbodyRender* club = nullptr;
    for (const auto& part : ragdollRender)
        if (physBodyBat && part->body.get() == physBodyBat.get()) {
            club = part.get();
            break;
        }
    if (club) club->Enable(ragdollDead, ragdollArea);
    if (!isDead || !club) co_return;
    co_await engine::WaitForSeconds{4.0f};
    // During the 4 seconds RagdollDestroy may have emptied ragdollRender, so the kept pointer is
    // used only after it has been found in the list again.
    for (const auto& part : ragdollRender)
        if (part.get() == club) {
            club->DisableToScene(ragdollArea);
            break;
        }
}

// ------------------------------------------------------------------ getting up

void ZombieInHome::RagdollDisable(float time) {
    // Cancelling first keeps a single try pending: the latest call decides the time, whether that
    // is earlier or later than the old one.
    ragdollLiveTimer = time;
    CancelInvoke("RagdollDisableTry");
    Invoke("RagdollDisableTry", time);
}

void ZombieInHome::RagdollDisableTry() {
    if (isDead) {
        if (ragdollBullet) return;
        // A dead body whose trunk is less than 45 degrees from upright has not fallen over yet, so
        // it is looked at again in 4 seconds.
        if (body && std::fabs(AngleBetween(body->eulerAngles().z, 0)) < 45.0f) {
            RagdollDisable(4.0f);
            return;
        }
        // One part that is still moving puts off the clean-up of the whole corpse, because
        // RagdollDestroy removes the bodies for good.
        for (const auto& part : ragdollRender) {
            engine::Rigidbody2D* b = part->body.get();
            if (!b) continue;
            if (b->angularVelocity() > 5.0f || b->velocity().magnitude() > 0.1f) {
                RagdollDisable(4.0f);
                return;
            }
        }
        RagdollDestroy();
        return;
    }
    if (!isRagdoll) return;
    Vector3 player;
    // A zombie lying on its back can wait in ambush while the player is far enough to its left.
    // With the zombie at x 10, the player at 6 and a distance of 3, the gap of 4 makes it wait.
    // IsPlayerPosition has to stand before the comparison, since it fills in player.
    if (ragdollAttack && !ambushWaited && IsBackLieDown() && IsPlayerPosition(player) &&
        positionHeadBody().x - player.x >= ragdollAttackDistance) {
        // The flag limits the wait to one per fall; the try after the 120 seconds goes on to get
        // up.
        ambushWaited = true;
        RagdollDisable(120.0f);
        return;
    }
    for (const auto& part : ragdollRender) part->Disable(ragdollDead, ragdollDead);
    // The string argument selects the other overload, and an empty one lets GetStateBodyTransfrom
    // choose the get-up state.
    RagdollDisable(std::string());
}

// Prepares the change from physics back to animation. It records where each part lies
// (ragdollStart...) and where the chosen clip puts it (clipTarget...), and needs the steps in this
// order, as each one overwrites transforms that the one before has read.
void ZombieInHome::RagdollDisable(const std::string& playStateAnimator) {
    ragdollLiveTimer = 0.5f;
    for (const auto& part : ragdollRender) part->Disable(ragdollDead, ragdollDead);
    for (const auto& part : ragdollRender)
        if (part->activationCode == ragdollDead && part->render) {
            part->ragdollStartAngle = part->render->localEulerAngles().z;
            part->ragdollStartPosition = part->render->localPosition();
        }

    // The root comes to lie under the trunk; the sprites stay where they lay.
    const float dx = body ? body->localPosition().x : 0.0f;
    // With the trunk at local x 1.2 and the root at 5, the root moves to 6.2. Its direct children
    // would be carried along by 1.2, so the loop below takes 1.2 off their position and off the
    // recorded start.
    Vector3 rootPos = transform()->position();
    rootPos.x += dx;
    transform()->SetPosition(rootPos);
    for (const auto& part : ragdollRender) {
        engine::Transform* r = part->render.get();
        // A sprite under another parent is skipped, because it follows that parent and would
        // otherwise be shifted twice.
        if (part->activationCode != ragdollDead || !r || r->parent() != transform()) continue;
        Vector3 p = r->position();
        p.x -= dx;
        r->SetPosition(p);
        part->ragdollStartPosition.x -= dx;
    }

    // The state is chosen while the sprites still lie as they fell; the loop below puts them in
    // their start pose, after which the distances would say nothing about the fall.
    std::string state = playStateAnimator.empty() ? GetStateBodyTransfrom() : playStateAnimator;
    for (const auto& part : ragdollRender)
        if (part->activationCode == ragdollDead && part->render) {
            part->render->SetLocalPosition(part->startRenderPosition);
            part->render->SetLocalEulerAngles(part->startRenderRotation);
        }

    if (engine::Animator* a = animator.get()) {
        static const char* const kFloats[] = {"speedMove",      "walkRandomScale", "walkSpeedScale",
                                              "againPainSpeed", "healthScale",     "aggressionScale"};
        static const char* const kBools[] = {"lame",
                                             "breakLeg",
                                             "destroyLegLeft",
                                             "destroyLegRight",
                                             "destroyFootLeft",
                                             "destroyFootRight",
                                             "destroyFootAny",
                                             "destroyLegAny",
                                             "destroyLegEvery",
                                             "destroyHandRight",
                                             "destroyHandLeft",
                                             "destroyHandEvery",
                                             "destroyArmEvery",
                                             "destroyArmRight",
                                             "destroyArmLeft",
                                             "running"};
        // The parameters are read before Rebind and written back after it, so the animator
        // continues with the same injuries and speeds. Only painScale is deliberately not restored
        // but set to 0.
        float floats[std::size(kFloats)];
        bool bools[std::size(kBools)];
        for (size_t i = 0; i < std::size(kFloats); ++i) floats[i] = a->GetFloat(kFloats[i]);
        for (size_t i = 0; i < std::size(kBools); ++i) bools[i] = a->GetBool(kBools[i]);
        a->Rebind();
        for (size_t i = 0; i < std::size(kFloats); ++i) a->SetFloat(kFloats[i], floats[i]);
        for (size_t i = 0; i < std::size(kBools); ++i) a->SetBool(kBools[i], bools[i]);
        a->SetFloat("painScale", 0);
        a->Play(state, 0, 0);
        // One step of 0.1 makes the animator write the opening pose into the transforms, where the
        // next loop reads it as the target. The animator is then switched off again so that it
        // does not move the sprites on.
        a->Update(0.1f);
        a->SetEnabled(false);
    }

    for (const auto& part : ragdollRender)
        if (part->render) {
            part->clipTargetAngle = part->render->localEulerAngles().z;
            part->clipTargetPosition = part->render->localPosition();
        }

    Update();

    float limit = rightCameraWall;
    ZombieCameraView view;
    // Moving the root under the trunk can carry it too far right. With a view at x 10 and width 8
    // the limit is 26, but a rightCameraWall of 20 wins. Without a camera the wall alone counts.
    if (ZombieServices::Camera(view)) limit = Mathf::Min(view.x + 2.0f * view.width, rightCameraWall);
    Vector3 p = transform()->position();
    if (p.x > limit) {
        p.x = limit;
        transform()->SetPosition(p);
    }
}

// Picks the get-up state whose stored head position, taken relative to the root, is nearest to the
// real head. The result is empty if there is no head or no pose may take part.
std::string ZombieInHome::GetStateBodyTransfrom() {
    if (!head) return std::string();
    engine::Transform* root = transform();
    const Vector3 headPos = head->position();
    float dist = 9999;
    // Only poses measured now take part: a pose left out by its parameter keeps an old
    // distance that must not win or tie by chance.
    std::vector<char> measured(stateBodyTransfrom.size(), 0);
    for (size_t i = 0; i < stateBodyTransfrom.size(); ++i) {
        StateBodyTransfrom& e = stateBodyTransfrom[i];
        // A pose with a parameter counts only when the animator has that value, so without an
        // animator just the poses with no parameter remain.
        if (!e.parameter.empty() && (!animator || animator->GetBool(e.parameter) != e.value)) continue;
        e.currDist = Distance2D(headPos, root->TransformPoint(e.position));
        measured[i] = 1;
        dist = Mathf::Min(dist, e.currDist);
    }
    // Exact comparison works here because dist is itself one of the measured values. Ties arise
    // when poses store the same head position.
    std::vector<StateBodyTransfrom*> tied;
    for (size_t i = 0; i < stateBodyTransfrom.size(); ++i)
        if (measured[i] && stateBodyTransfrom[i].currDist == dist) tied.push_back(&stateBodyTransfrom[i]);
    if (tied.empty()) return std::string();
    if (tied.size() < 2) return tied.front()->stateName;

    // The distance of a named part from where the pose puts it; false when no part has the name.
    auto measure = [&](TriggerNamePosition& child) {
        // Parts are found by startRenderName, which does not change when Enable renames the
        // objects.
        for (const auto& part : ragdollRender)
            if (part->startRenderName == child.name && part->spriteRender) {
                const Vector3 c = part->spriteRender->bounds().center;
                child.distance = Distance2D(c, root->TransformPoint(child.position));
                return true;
            }
        return false;
    };
    // Ties are settled by the child parts, compared index by index, so tied poses should list the
    // same parts in the same order. The first unequal pair decides at once: 0.3 against the
    // leader's 0.4 returns the challenger. Indexes that cannot be measured on both sides are
    // passed over.
    StateBodyTransfrom* leader = tied.front();
    for (size_t k = 1; k < tied.size(); ++k) {
        StateBodyTransfrom* e = tied[k];
        for (size_t m = 0; m < e->childObjects.size(); ++m) {
            if (!measure(e->childObjects[m])) continue;
            if (m >= leader->childObjects.size()) continue;
            // Both tied poses are measured, so neither compares against a stale distance.
            if (!measure(leader->childObjects[m])) continue;
            const float de = e->childObjects[m].distance, dl = leader->childObjects[m].distance;
            if (de < dl) return e->stateName;
            if (dl < de) return leader->stateName;
        }
        leader = e;
    }
    // No child part made a difference, so the first tied pose in list order is used.
    return tied.front()->stateName;
}

// ------------------------------------------------------------------ clean-up and twitches

void ZombieInHome::RagdollDestroy() {
    for (const auto& part : ragdollRender) {
        if (!part->body) break;
        engine::Object::Destroy(part->body->gameObject());
    }
    // Inactive children are included, so no collider stays behind on the corpse. The sprite
    // objects are not destroyed and remain as the picture of the body.
    if (gameObject())
        for (engine::Collider2D* c : gameObject()->GetComponentsInChildren<engine::Collider2D>(true))
            engine::Object::Destroy(c);
    // These lists refer to the bodies and colliders just destroyed, so they are emptied together
    // with them.
    collidersBody.clear();
    rigidbodies.clear();
    ragdollRender.clear();
    triggerList.clear();
    triggerRaw_.clear();
    isRagdoll = false;
    SetEnabled(false);
    WeaponCartridge::RemoveEntityTriggers(this);
}

void ZombieInHome::RagdollMuscleSpasm(float scale) {
    const float now = engine::Time::time;
    // Several parts can ask for a twitch in the same fall; only the first within a tenth of a
    // second is carried out.
    if (now - timeMuscleSpasm < 0.1f) return;
    timeMuscleSpasm = now;
    // Torque i belongs to part i, so both lists must keep the same order. The shorter one sets the
    // count.
    const size_t n = Mathf::Min(static_cast<int>(ragdollRender.size()), static_cast<int>(angleImpulseDeath.size()));
    for (size_t i = 0; i < n; ++i) {
        const float torque = angleImpulseDeath[i];
        engine::Rigidbody2D* b = ragdollRender[i]->body.get();
        if (torque == 0 || !b) continue;
        // Each part turns in its own random direction. A torque of 8 at scale 0.25 becomes 2 or
        // -2.
        const float sign = engine::Random::value() < 0.5f ? -1.0f : 1.0f;
        b->AddTorque(torque * scale * sign, engine::ForceMode2D::Impulse);
    }
}

void ZombieInHome::DisableMuscleSpasm(const engine::Rigidbody2D* physBody) {
    for (size_t i = 0; i < ragdollRender.size(); ++i)
        if (ragdollRender[i]->body.get() == physBody) {
            // Zero is the value RagdollMuscleSpasm skips, so this part no longer twitches while
            // the other indexes stay in place.
            if (i < angleImpulseDeath.size()) angleImpulseDeath[i] = 0;
            return;
        }
}

RigidbodyRender* ZombieInHome::GetRigidbodyByTrasform(const engine::Transform* t) {
    // The test of t keeps a null argument from matching a part whose sprite is gone.
    for (const auto& part : ragdollRender)
        if (part->render.get() == t && t) return part.get();
    return nullptr;
}

// The time is not clamped: from 2 to 4, a time of 1.5 gives 5.
Vector3 ZombieInHome::Lerp(Vector3 start, Vector3 target, float time) { return start + (target - start) * time; }

// Turns by the difference from AngleBetween and lets a time above 1 overshoot, with the turn
// brought into the range above -180 up to 180. From 10 with a difference of 90, a time of 3 makes
// 270, which becomes -90 and gives -80.
float ZombieInHome::LerpAngle(float start, float target, float time) {
    const float d = AngleBetween(start, target);
    if (time <= 0) return start;
    if (time <= 1) return start + time * d;
    float turn = std::fmod(time * d, 360.0f);
    if (turn <= -180.0f) turn += 360.0f;
    if (turn > 180.0f) turn -= 360.0f;
    return start + turn;
}

void ZombieInHome::OnActivationTransitionRagdoll() {
    ragdollBodyMaxSpeed = 0.5f;
    // Here aggression lengthens the time on the ground, from 0.2 seconds at 0 to 0.5 at 1.
    ragdollLiveStartTime = 0.2f + 0.3f * Clamp01(aggressionScale);
    ragdollMoveBody = headRigidbody;
    ActivationRagdoll();
}

}  // namespace game
