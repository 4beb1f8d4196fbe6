/*
 * Keeps the settings of 2D joints and turns them into Box2D joints through each type's Build.
 * Enabling and disabling register the joint with PhysicsWorld, and most setters store a value and
 * ask that world for a rebuild, while the hinge's limits and motor are changed on the live joint.
 * The first Build after configured_ is cleared takes the automatic anchor, distance or reference
 * angle from the current pose; later builds reuse them. Code that reads joint_ must cope with
 * null, since settings can be changed while no Box2D joint exists.
 */
#include "engine/physics/Joint2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/time/Time.h"

namespace engine {

// Copies settings only. The Box2D joint, the registration and configured_ stay at their defaults,
// so the copy does not share the source's joint and takes its automatic values at its own first
// build.
Joint2D::Joint2D(const Joint2D& o)
    : Component(o), connected_(o.connected_), wantsConnected_(o.wantsConnected_), enableCollision_(o.enableCollision_) {}

Joint2D::~Joint2D() {
    if (registered_) PhysicsWorld::Get().RemoveJoint(this);
}

void Joint2D::OnEnable() { PhysicsWorld::Get().AddJoint(this); }
void Joint2D::OnDisable() { PhysicsWorld::Get().RemoveJoint(this); }

void Joint2D::OnCloned(const CloneMap& map) { connected_ = map.Remap(connected_.get()); }

void Joint2D::SetConnectedBody(Rigidbody2D* b) {
    // The second test matters after the connected body was destroyed: connected_ then reads null
    // while wantsConnected_ is still true. Passing nullptr at that point is a real change, from a
    // broken joint to one tied to the world, and must not return early.
    if (b == connected_.get() && wantsConnected_ == (b != nullptr)) return;
    connected_ = b;
    wantsConnected_ = b != nullptr;
    configured_ = false;  // a new partner: anchors and reference are taken again
    Rebuild();
}

void Joint2D::SetEnableCollision(bool e) {
    if (e == enableCollision_) return;
    enableCollision_ = e;
    Rebuild();
}

Rigidbody2D* Joint2D::attachedRigidbody() const {
    // The lookup is repeated only when the global component epoch has moved. A null result is
    // cached as well, and the initial epoch of all ones forces a lookup on first use.
    if (ownFoundEpoch_ != GameObject::componentsEpoch) {
        ownFound_ = gameObject() ? gameObject()->GetComponent<Rigidbody2D>() : nullptr;
        ownFoundEpoch_ = GameObject::componentsEpoch;
    }
    return ownFound_;
}

void Joint2D::Rebuild() { PhysicsWorld::Get().RebuildJoint(this); }

Vector2 Joint2D::GetReactionForce(float timeStep) const {
    // Written as a negated comparison so that NaN is refused along with zero and negative steps.
    // Box2D wants the inverse step: 0.02 s is passed as 50.
    if (!joint_ || !(timeStep > 0)) return {};
    return FromB2(joint_->GetReactionForce(1.0f / timeStep));
}

float Joint2D::GetReactionTorque(float timeStep) const {
    if (!joint_ || !(timeStep > 0)) return 0;
    return joint_->GetReactionTorque(1.0f / timeStep);
}

Vector2 Joint2D::reactionForce() const { return GetReactionForce(Time::fixedDeltaTime); }
float Joint2D::reactionTorque() const { return GetReactionTorque(Time::fixedDeltaTime); }

Vector2 Joint2D::OwnWorldPoint(Vector2 local) const { return transform()->TransformPoint(local); }

Vector2 Joint2D::ConnectedWorldPoint(Vector2 local) const {
    Rigidbody2D* c = connected_.get();
    // Without a connected body the connected anchor is already a world point and passes through
    // unchanged.
    return c ? Vector2(c->transform()->TransformPoint(local)) : local;
}

// ---------------------------------------------------------------- anchored

void AnchoredJoint2D::SetAnchor(Vector2 a) {
    anchor_ = a;
    // Clearing configured_ makes the next Build retake everything automatic, so a hinge or fixed
    // joint also gets a new reference angle and a distance joint may get a new distance. With the
    // automatic anchor off, those values survive the change.
    if (autoConnectedAnchor_) configured_ = false;  // the connected anchor moves with it
    Rebuild();
}

void AnchoredJoint2D::SetConnectedAnchor(Vector2 a) {
    connectedAnchor_ = a;
    autoConnectedAnchor_ = false;
    Rebuild();
}

void AnchoredJoint2D::SetAutoConfigureConnectedAnchor(bool a) {
    autoConnectedAnchor_ = a;
    if (a) configured_ = false;
    Rebuild();
}

// Goes through world space to find the connected anchor under the own one. With unrotated,
// unscaled objects, own at (3,0) and anchor (1,0) give world (4,0); a connected body at (1,0)
// stores (3,0), and no connected body stores (4,0). An anchor set by hand is left alone.
void AnchoredJoint2D::TakeConnectedAnchor() {
    if (!autoConnectedAnchor_) return;
    Vector2 w = OwnWorldPoint(anchor_);
    Rigidbody2D* c = connected_.get();
    connectedAnchor_ = c ? Vector2(c->transform()->InverseTransformPoint(w)) : w;
}

namespace {

float BodyAngleDeg(const b2Body* b) { return b->GetAngle() * Mathf::Rad2Deg; }

}  // namespace

// ---------------------------------------------------------------- hinge

b2Joint* HingeJoint2D::Build(b2World& world, b2Body* own, b2Body* other) {
    // Taken once, so that a rebuild for a changed setting in mid-swing does not make the current
    // pose the new zero angle.
    if (!configured_) {
        TakeConnectedAnchor();
        referenceAngle_ = BodyAngleDeg(own) - BodyAngleDeg(other);
        configured_ = true;
    }
    b2RevoluteJointDef d;
    // The own body must be B: Box2D measures angle B less angle A less the reference, which gives
    // the sign jointAngle() also uses when there is no Box2D joint.
    d.bodyA = other;
    d.bodyB = own;
    // Anchors pass through world space because transform-local points include scale and Box2D
    // body-local points do not. On an object scaled by 2, anchor (1,0) becomes (2,0) on the body.
    d.localAnchorA = other->GetLocalPoint(ToB2(ConnectedWorldPoint(connectedAnchor_)));
    d.localAnchorB = own->GetLocalPoint(ToB2(OwnWorldPoint(anchor_)));
    d.referenceAngle = referenceAngle_ * Mathf::Deg2Rad;
    d.collideConnected = enableCollision_;
    d.enableLimit = useLimits_;
    // Box2D needs lower <= upper, so limits given as 30 and -10 are built as -10 to 30, while
    // limits() still returns them as given.
    d.lowerAngle = std::min(limits_.min, limits_.max) * Mathf::Deg2Rad;
    d.upperAngle = std::max(limits_.min, limits_.max) * Mathf::Deg2Rad;
    d.enableMotor = useMotor_;
    d.motorSpeed = motor_.motorSpeed * Mathf::Deg2Rad;
    d.maxMotorTorque = std::max(motor_.maxMotorTorque, 0.0f);
    return world.CreateJoint(&d);
}

void HingeJoint2D::SetUseLimits(bool u) {
    useLimits_ = u;
    // Switched in place, so the joint is not remade; without a joint the stored flag waits for the
    // next Build.
    if (joint_) static_cast<b2RevoluteJoint*>(joint_)->EnableLimit(u);
}

void HingeJoint2D::SetLimits(JointAngleLimits2D l) {
    // A NaN or infinite bound leaves the previous limits in force.
    if (!std::isfinite(l.min) || !std::isfinite(l.max)) return;
    limits_ = l;
    if (joint_)
        static_cast<b2RevoluteJoint*>(joint_)->SetLimits(std::min(l.min, l.max) * Mathf::Deg2Rad,
                                                         std::max(l.min, l.max) * Mathf::Deg2Rad);
}

void HingeJoint2D::SetUseMotor(bool u) {
    useMotor_ = u;
    if (joint_) static_cast<b2RevoluteJoint*>(joint_)->EnableMotor(u);
}

void HingeJoint2D::SetMotor(JointMotor2D m) {
    motor_ = m;
    if (joint_) {
        auto* r = static_cast<b2RevoluteJoint*>(joint_);
        r->SetMotorSpeed(m.motorSpeed * Mathf::Deg2Rad);
        // Only the value handed to Box2D is clamped at zero; motor() returns what was set.
        r->SetMaxMotorTorque(std::max(m.maxMotorTorque, 0.0f));
    }
}

float HingeJoint2D::jointAngle() const {
    PhysicsWorld::Get().FlushMoves();
    if (joint_) return static_cast<b2RevoluteJoint*>(joint_)->GetJointAngle() * Mathf::Rad2Deg;
    // With no Box2D joint the angle is worked out by the same rule, a missing connected body
    // counting as 0. Own 50, connected 20 and reference 10 give 20 degrees.
    Rigidbody2D* own = attachedRigidbody();
    if (!own) return 0;
    Rigidbody2D* other = connected_.get();
    return own->rotation() - (other ? other->rotation() : 0.0f) - referenceAngle_;
}

float HingeJoint2D::jointSpeed() const {
    PhysicsWorld::Get().FlushMoves();
    if (joint_) return static_cast<b2RevoluteJoint*>(joint_)->GetJointSpeed() * Mathf::Rad2Deg;
    return 0;
}

float HingeJoint2D::GetMotorTorque(float timeStep) const {
    if (!joint_ || !(timeStep > 0)) return 0;
    return static_cast<b2RevoluteJoint*>(joint_)->GetMotorTorque(1.0f / timeStep);
}

// ---------------------------------------------------------------- spring and distance

void DistanceBasedJoint2D::FillDistanceDef(b2DistanceJointDef& d, b2Body* own, b2Body* other) {
    if (!configured_) {
        // The connected anchor has to be settled first, because the automatic distance is measured
        // between the two anchors.
        TakeConnectedAnchor();
        if (autoDistance_) distance_ = (OwnWorldPoint(anchor_) - ConnectedWorldPoint(connectedAnchor_)).magnitude();
        configured_ = true;
    }
    d.bodyA = other;
    d.bodyB = own;
    d.localAnchorA = other->GetLocalPoint(ToB2(ConnectedWorldPoint(connectedAnchor_)));
    d.localAnchorB = own->GetLocalPoint(ToB2(OwnWorldPoint(anchor_)));
    d.collideConnected = enableCollision_;
    // Box2D gets at least b2_linearSlop as length, so distance() can read 0 while the joint is
    // built slightly longer.
    d.length = std::max(distance_, b2_linearSlop);
}

void DistanceBasedJoint2D::SetDistance(float v) {
    if (!std::isfinite(v)) return;
    distance_ = std::max(v, 0.0f);
    // Otherwise the next configuration would overwrite the given distance with one measured from
    // the pose.
    autoDistance_ = false;
    Rebuild();
}
void DistanceBasedJoint2D::SetAutoConfigureDistance(bool a) {
    autoDistance_ = a;
    if (a) configured_ = false;
    Rebuild();
}

b2Joint* SpringJoint2D::Build(b2World& world, b2Body* own, b2Body* other) {
    b2DistanceJointDef d;
    FillDistanceDef(d, own, other);
    if (frequency_ > 0) {
        // Box2D takes stiffness and damping, not a frequency, and the conversion depends on the
        // masses of both bodies as they are at build time.
        b2LinearStiffness(d.stiffness, d.damping, frequency_, std::max(dampingRatio_, 0.0f), other, own);
        // The wide range leaves the spring free to stretch, with d.length as its rest length. In
        // the other branch equal limits make a rigid rod.
        d.minLength = 0;
        d.maxLength = b2_maxFloat;
    } else {
        d.minLength = d.maxLength = d.length;
    }
    return world.CreateJoint(&d);
}

void SpringJoint2D::SetDampingRatio(float v) {
    dampingRatio_ = std::clamp(v, 0.0f, 1.0f);
    Rebuild();
}
void SpringJoint2D::SetFrequency(float v) {
    frequency_ = std::max(v, 0.0f);
    Rebuild();
}

b2Joint* DistanceJoint2D::Build(b2World& world, b2Body* own, b2Body* other) {
    b2DistanceJointDef d;
    FillDistanceDef(d, own, other);
    // Stiffness stays 0, so only the limits act. A distance of 3 gives the range 0 to 3 like a
    // rope with maxDistanceOnly_, or exactly 3 without it.
    d.maxLength = d.length;
    d.minLength = maxDistanceOnly_ ? 0.0f : d.length;
    return world.CreateJoint(&d);
}

void DistanceJoint2D::SetMaxDistanceOnly(bool m) {
    maxDistanceOnly_ = m;
    Rebuild();
}

// ---------------------------------------------------------------- fixed

b2Joint* FixedJoint2D::Build(b2World& world, b2Body* own, b2Body* other) {
    // The reference angle outlives rebuilds, so changing the frequency while a soft joint is bent
    // does not lock in the bent pose.
    if (!configured_) {
        TakeConnectedAnchor();
        referenceAngle_ = BodyAngleDeg(own) - BodyAngleDeg(other);
        configured_ = true;
    }
    b2WeldJointDef d;
    d.bodyA = other;
    d.bodyB = own;
    d.localAnchorA = other->GetLocalPoint(ToB2(ConnectedWorldPoint(connectedAnchor_)));
    d.localAnchorB = own->GetLocalPoint(ToB2(OwnWorldPoint(anchor_)));
    d.referenceAngle = referenceAngle_ * Mathf::Deg2Rad;
    d.collideConnected = enableCollision_;
    // At frequency 0 the definition keeps zero stiffness and damping, which Box2D treats as a
    // rigid weld. Above 0 only the rotation turns springy; the anchors are still held together.
    if (frequency_ > 0)
        b2AngularStiffness(d.stiffness, d.damping, frequency_, std::max(dampingRatio_, 0.0f), other, own);
    return world.CreateJoint(&d);
}

void FixedJoint2D::SetDampingRatio(float v) {
    dampingRatio_ = std::clamp(v, 0.0f, 1.0f);
    Rebuild();
}
void FixedJoint2D::SetFrequency(float v) {
    frequency_ = std::max(v, 0.0f);
    Rebuild();
}

}  // namespace engine
