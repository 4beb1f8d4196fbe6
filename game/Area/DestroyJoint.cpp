/*
 * Breaks or loosens the joints between physics bodies when a hit area is activated, and also
 * pushes bodies or removes objects. The two joint breakers work alike: Activate gathers the joints
 * that touch the body, keeps what is to break later and destroys others, then Complete runs at
 * once or after a coroutine's pause. Complete pushes the bodies away from the joint's anchor,
 * destroys the joint and last the component itself. isDestroyTimer and the destroy mark keep a
 * further hit from starting this twice. The remaining reactions do their work within Activate.
 */
#include "game/Area/DestroyJoint.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"

namespace game {

using engine::Mathf;
using engine::Random;
using engine::Vector2;
using engine::Vector3;

namespace {

Vector2 AnchorWorld(const engine::AnchoredJoint2D* j) {
    const Vector3 p = j->transform()->TransformPoint(Vector3(j->anchor().x, j->anchor().y, 0));
    return {p.x, p.y};
}

// Gives the unit vector from p to the body's centre of mass: p (0, 0) and a centre at (3, 4) give
// (0.6, 0.8). When the two all but coincide there is no usable direction, so the result is zero
// and a force scaled by it pushes nothing.
Vector2 AwayFrom(Vector2 p, const engine::Rigidbody2D* b) {
    const Vector2 d = b->worldCenterOfMass() - p;
    const float m = d.magnitude();
    return m > 1e-5f ? d / m : Vector2::zero();
}

// Limits of -10 to 20 widened by 40 and 60 become -50 to 80. The change is made in a local copy,
// so it reaches the hinge only through SetLimits.
void Widen(engine::HingeJoint2D* h, float lower, float upper) {
    engine::JointAngleLimits2D l = h->limits();
    l.min -= lower;
    l.max += upper;
    h->SetLimits(l);
}

}  // namespace

// ---------------------------------------------------------------- DestroyJoint

void DestroyJoint::Activate(AreaBody& area) {
    // Gone once it has broken the joint: the component only leaves at the end of the frame, and
    // the next pellets of the same blast must not push and turn the bodies again.
    if (isDestroyTimer || IsMarkedForDestroy()) return;
    engine::Rigidbody2D* b = body.get();
    engine::Rigidbody2D* cb = connectedBody.get();
    if (b) {
        // A joint component sits on one body and names the other, so the pair is searched from
        // both sides: here from body, further down from connectedBody.
        listDestroy = b->gameObject()->GetComponents<engine::Joint2D>();
        for (engine::Joint2D* j : listDestroy) {
            if (!cb || j->connectedBody() != cb) continue;
            // A hinge is kept whatever the impulse; another anchored joint is kept only when there
            // is an impulse, which needs its anchor as the point of the push.
            if (auto* h = dynamic_cast<engine::HingeJoint2D*>(j)) {
                hingleJoint = h;
                anchoredJoint = h;
            } else if (auto* a = dynamic_cast<engine::AnchoredJoint2D*>(j); a && impulse != 0) {
                anchoredJoint = a;
            } else {
                engine::Object::Destroy(j);
            }
        }
    }
    listDestroy.clear();
    if (cb) listDestroy = cb->gameObject()->GetComponents<engine::Joint2D>();
    if (!hingleJoint)
        for (engine::Joint2D* j : listDestroy)
            if (b && j->connectedBody() == b)
                if (auto* h = dynamic_cast<engine::HingeJoint2D*>(j)) {
                    hingleJoint = h;
                    anchoredJoint = h;
                    break;
                }
    if (impulse != 0 && !anchoredJoint)
        for (engine::Joint2D* j : listDestroy)
            if (b && j->connectedBody() == b)
                if (auto* a = dynamic_cast<engine::AnchoredJoint2D*>(j)) {
                    anchoredJoint = a;
                    break;
                }
    // The chosen joints must outlast this pass, because Complete reads the anchor from one of them
    // and destroys them itself.
    for (engine::Joint2D* j : listDestroy)
        if (b && j->connectedBody() == b && j != anchoredJoint.get() && j != hingleJoint.get())
            engine::Object::Destroy(j);
    listDestroy.clear();
    RaiseActivation(area);
    // Forces do not move a kinematic body, so both are released before Complete pushes them.
    if (b) b->SetIsKinematic(false);
    if (cb) cb->SetIsKinematic(false);
    // The pause needs a hinge to hold the bodies loosely in the meantime. Without one, or with a
    // pause of zero, Complete runs within this call.
    if (anchoredJoint && hingleJoint && pauseTime != 0.0f) StartCoroutine(RunJointDestroy(pauseTime));
    else Complete();
}

engine::Routine DestroyJoint::RunJointDestroy(float pause) {
    if (engine::HingeJoint2D* h = hingleJoint.get()) {
        const float lower = static_cast<float>(Random::Range(40, 70));
        const float upper = static_cast<float>(Random::Range(40, 70));
        Widen(h, lower, upper);
    }
    isDestroyTimer = true;
    // The wait varies by about a quarter either way: a pause of 2 with a draw of 75 lasts 1.5
    // seconds.
    co_await engine::WaitForSeconds{pause * static_cast<float>(Random::Range(75, 125)) / 100.0f};
    Complete();
}

void DestroyJoint::Complete() {
    engine::Rigidbody2D* b = body.get();
    engine::Rigidbody2D* cb = connectedBody.get();
    if (b) b->AddTorque(torque * Random::Range(0.5f, 1.5f), impulseType);
    if (cb) cb->AddTorque(-torque * Random::Range(0.5f, 1.5f), impulseType);
    if (b && cb) {
        // Zero stops the lighter body and changes neither when the masses are equal. BigBody gives
        // both bodies the heavier one's velocity, with body winning a tie, and opposite spins: w =
        // 30 sets body to -30 and connectedBody to 30.
        if (velocity == Velocity::Zero) {
            engine::Rigidbody2D* lighter = b->mass() < cb->mass() ? b : (cb->mass() < b->mass() ? cb : nullptr);
            if (lighter) {
                lighter->SetVelocity(Vector2::zero());
                lighter->SetAngularVelocity(0);
            }
        } else if (velocity == Velocity::BigBody) {
            engine::Rigidbody2D* heavy = cb->mass() > b->mass() ? cb : b;
            const Vector2 v = heavy->velocity();
            const float w = heavy->angularVelocity();
            b->SetVelocity(v);
            b->SetAngularVelocity(-w);
            cb->SetVelocity(v);
            cb->SetAngularVelocity(w);
        }
    }
    if (engine::AnchoredJoint2D* a = anchoredJoint.get()) {
        // Destroy takes effect only at the end of the frame, so the joints are switched off first;
        // otherwise they would still hold the bodies against the push. The push comes after the
        // velocity writes above so that they cannot wipe it out.
        a->SetEnabled(false);
        if (hingleJoint) hingleJoint->SetEnabled(false);
        const Vector2 P = AnchorWorld(a);
        const float f = static_cast<float>(impulse);
        if (b) b->AddForceAtPosition(AwayFrom(P, b) * f, P, impulseType);
        if (cb) cb->AddForceAtPosition(AwayFrom(P, cb) * f, P, impulseType);
        engine::Object::Destroy(a);
        // Both references can name the same hinge, which the line above has then already
        // destroyed.
        if (hingleJoint && hingleJoint.get() != a) engine::Object::Destroy(hingleJoint.get());
    }
    engine::Object::Destroy(this);
}

// Without the remapping, a clone's reaction would go on pointing at the source's bodies and would
// break the source's joint instead of its own.
void DestroyJoint::OnCloned(const engine::CloneMap& map) {
    TypedComponentArea::OnCloned(map);
    body = map.Remap(body);
    connectedBody = map.Remap(connectedBody);
    anchoredJoint = map.Remap(anchoredJoint);
    hingleJoint = map.Remap(hingleJoint);
    for (auto& c : child) c = map.Remap(c);
}

// ---------------------------------------------------------------- DestroyBodyJoints

void DestroyBodyJoints::Activate(AreaBody& area) {
    if (isDestroyTimer || IsMarkedForDestroy()) return;
    RaiseActivation(area);
    engine::Rigidbody2D* b = body.get();
    listDestroy.clear();
    if (b) {
        engine::Transform* parent = b->transform()->parent();
        // Parent with no parent transform falls through to the search of the whole scene.
        if (sourceJoints == SourceJoints::Body) listDestroy = b->gameObject()->GetComponents<engine::Joint2D>();
        else if (sourceJoints == SourceJoints::Parent && parent)
            listDestroy = parent->gameObject()->GetComponentsInChildren<engine::Joint2D>(true);
        else listDestroy = engine::FindObjectsOfType<engine::Joint2D>(false);
    }
    // The list is filled only when b exists, so the loop can use b unchecked. The wider searches
    // also bring in unrelated joints, which the first test skips.
    for (engine::Joint2D* j : listDestroy) {
        if (j->gameObject() != b->gameObject() && j->connectedBody() != b) continue;
        isEmptyJoint = false;
        // The first hinge met becomes the one to break, unless anchoredJoint is already set; then
        // that one stays and the body's other joints go, hinges included.
        if (!anchoredJoint)
            if (auto* h = dynamic_cast<engine::HingeJoint2D*>(j)) {
                anchoredJoint = h;
                continue;
            }
        if (j != anchoredJoint.get()) engine::Object::Destroy(j);
    }
    // With no joint to break the component just leaves, though its listeners have already been
    // called.
    if (isEmptyJoint) {
        engine::Object::Destroy(this);
        return;
    }
    if (engine::HingeJoint2D* h = anchoredJoint.get())
        Widen(h, static_cast<float>(Random::Range(40, 60)), static_cast<float>(Random::Range(40, 60)));
    b->SetIsKinematic(false);
    b->AddTorque(torque * Random::Range(0.8f, 1.25f), impulseType);
    if (pauseTime == 0.0f) {
        Complete();
        return;
    }
    pauseTime = pauseTime * static_cast<float>(Random::Range(75, 125)) / 100.0f;
    StartCoroutine(RunJointDestroy(pauseTime, anchoredJoint.get()));
    isDestroyTimer = true;
}

engine::Routine DestroyBodyJoints::RunJointDestroy(float pause, engine::HingeJoint2D*) {
    co_await engine::WaitForSeconds{pause};
    Complete();
}

// With an impulse of zero, or no hinge kept, the pushes are skipped and only the removal is left.
void DestroyBodyJoints::Complete() {
    engine::HingeJoint2D* h = anchoredJoint.get();
    if (impulse != 0.0f && h) {
        // The hinge may sit on the neighbour and name this body as the connected one. Taking the
        // hinge's owner as body keeps the two pushes on different bodies; otherwise both would
        // land on the same one.
        if (auto* own = h->GetComponent<engine::Rigidbody2D>()) body = own;
        const Vector2 P = AnchorWorld(h);
        // A factor of 0 stops a body before the push, 1 keeps its velocity, and 0.25 turns a speed
        // of 8 into 2.
        const float lerp = Mathf::Clamp(velocityLerp, 0.0f, 1.0f);
        if (engine::Rigidbody2D* b = body.get()) {
            b->SetVelocity(b->velocity() * lerp);
            b->AddForceAtPosition(AwayFrom(P, b) * (impulse * Random::Range(0.8f, 1.25f)), P, impulseType);
        }
        // A hinge fixed to the world has no second body to push.
        if (engine::Rigidbody2D* other = h->connectedBody()) {
            const Vector2 dir = AwayFrom(P, other);
            const float factor = Random::Range(0.8f, 1.25f);
            if (other->simulated() && other->gameObject()->activeInHierarchy()) {
                other->SetIsKinematic(false);
                other->SetVelocity(other->velocity() * lerp);
                other->AddForceAtPosition(dir * (impulse * factor), P, impulseType);
                other->AddTorque(-torque * Random::Range(0.8f, 1.25f), impulseType);
            }
        }
    }
    if (h) engine::Object::Destroy(h);
    engine::Object::Destroy(this);
}

void DestroyBodyJoints::OnCloned(const engine::CloneMap& map) {
    TypedComponentArea::OnCloned(map);
    body = map.Remap(body);
    anchoredJoint = map.Remap(anchoredJoint);
}

// ---------------------------------------------------------------- HingeJointBreak

void HingeJointBreak::ResizeAngleLimit(AreaBody& area, const std::vector<engine::HingeJoint2D*>& list,
                                       engine::Rigidbody2D* connected) {
    for (engine::HingeJoint2D* h : list) {
        if (!connected || h->connectedBody() != connected) continue;
        hingleJoint = h;
        const float lower = Random::Range(0.9f * addAngle, 1.1f * addAngle);
        const float upper = Random::Range(0.9f * addAngle, 1.1f * addAngle);
        Widen(h, lower, upper);
        RaiseActivation(area);
    }
}

void HingeJointBreak::Activate(AreaBody& area) {
    if (IsMarkedForDestroy()) return;
    if (engine::Rigidbody2D* b = body.get())
        ResizeAngleLimit(area, b->gameObject()->GetComponents<engine::HingeJoint2D>(), connectedBody.get());
    if (engine::Rigidbody2D* c = connectedBody.get())
        ResizeAngleLimit(area, c->gameObject()->GetComponents<engine::HingeJoint2D>(), body.get());
    // A use is counted even if no hinge matched. Starting at 3, the third activation removes the
    // component; a start of 0 drops to -1 and so misses the test for zero.
    numActivation -= 1;
    if (numActivation == 0) {
        SetEnabled(false);
        engine::Object::Destroy(this);
    }
}

void HingeJointBreak::OnCloned(const engine::CloneMap& map) {
    TypedComponentArea::OnCloned(map);
    body = map.Remap(body);
    connectedBody = map.Remap(connectedBody);
    hingleJoint = map.Remap(hingleJoint);
}

// ---------------------------------------------------------------- ImpulsePhysicBody, RemoveBody

void ImpulsePhysicBody::Activate(AreaBody& area) {
    if (engine::Rigidbody2D* b = body.get()) {
        const Vector2 P = area.GetGlobalPosition();
        const Vector2 c = b->worldCenterOfMass();
        // Going through the angle gives a unit direction even when the two points coincide:
        // atan2(0, 0) is 0, so the push then goes along +x.
        const float a = std::atan2(c.y - P.y, c.x - P.x);
        b->AddForceAtPosition(Vector2(std::cos(a), std::sin(a)) * static_cast<float>(impulse), P,
                              engine::ForceMode2D::Force);
        b->AddTorque(torque, engine::ForceMode2D::Force);
    }
    RaiseActivation(area);
}

void RemoveBody::Activate(AreaBody& area) {
    // Current removes the reaction's own object and returns without calling the listeners; the
    // other choice removes the area's object and does call them.
    if (objectDestroy == ObjectDestroy::Current) {
        engine::Object::Destroy(gameObject());
        return;
    }
    if (engine::Transform* t = area.transform.get()) engine::Object::Destroy(t->gameObject());
    RaiseActivation(area);
}

}  // namespace game
