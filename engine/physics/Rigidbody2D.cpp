/*
 * Keeps a body component's settings in its own fields and mirrors them into a Box2D body that
 * PhysicsWorld adds on enable and removes on disable. While body_ is null, setters just store
 * their value and getters fall back to stored values, the transform or zero. Position and rotation
 * are set through the transform, and the body follows from there. Reads of the pose first call
 * FlushMoves, because transform moves reach the body in batches. Angles and angular velocity are
 * in degrees here and in radians in Box2D.
 */
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
// Box2D replaces a mass of zero or less with 1, so very light bodies are held just above zero
// instead.
constexpr float kMinMass = 0.0001f;

b2BodyType ToB2Type(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Dynamic: return b2_dynamicBody;
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
    }
    // Reached only by a value outside the enumerators.
    return b2_dynamicBody;
}

// Area mass of the fixtures (density 1), whatever the body's type.
float FixtureMass(const b2Body* b) {
    float m = 0;
    // Summed by hand because Box2D reports a mass of 0 for static and kinematic bodies.
    for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
        b2MassData md;
        f->GetMassData(&md);
        m += md.mass;
    }
    return m;
}
}  // namespace

// A body component coming or going can change which body a joint on its object, or one
// connected to it, is built on.
Rigidbody2D::Rigidbody2D() {
    engineKind_ = EngineKind::Rigidbody2D;
    PhysicsWorld::Get().JointsMayChange();
}

// Copies the settings but not the body, the velocities or the attached colliders, which belong to
// the original; the copy gets a body of its own when enabled.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& o)
    : Component(o),
      bodyType_(o.bodyType_),
      simulated_(o.simulated_),
      useAutoMass_(o.useAutoMass_),
      mass_(o.mass_),
      gravityScale_(o.gravityScale_),
      drag_(o.drag_),
      angularDrag_(o.angularDrag_) {
    engineKind_ = EngineKind::Rigidbody2D;
    PhysicsWorld::Get().JointsMayChange();
}

Rigidbody2D::~Rigidbody2D() {
    if (body_) PhysicsWorld::Get().RemoveBody(this);
    PhysicsWorld::Get().JointsMayChange();
}

void Rigidbody2D::OnEnable() { PhysicsWorld::Get().AddBody(this); }
void Rigidbody2D::OnDisable() { PhysicsWorld::Get().RemoveBody(this); }

void Rigidbody2D::ApplyMass() {
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    // Starts again from the fixtures, so the scaling below does not build on an earlier override
    // or on colliders that have since changed.
    body_->ResetMassData();
    if (useAutoMass_) return;
    b2MassData md;
    body_->GetMassData(&md);
    float m = std::max(mass_, kMinMass);
    if (md.mass > 0) {
        float c2 = b2Dot(md.center, md.center);
        float centreI = md.I - md.mass * c2;
        md.I = centreI * (m / md.mass) + m * c2;
    } else {
        // No fixture gives a shape to scale, so the mass sits at the origin and, with zero
        // inertia, torque does not turn the body.
        md.center.SetZero();
        md.I = 0;
    }
    md.mass = m;
    body_->SetMassData(&md);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D t) {
    if (t == bodyType_) return;
    bodyType_ = t;
    if (body_) {
        body_->SetType(ToB2Type(t));
        // SetType makes Box2D recompute the mass from the fixtures, which would lose a mass set by
        // hand.
        ApplyMass();
        if (t != RigidbodyType2D::Static && simulated_) body_->SetAwake(true);
    }
}

void Rigidbody2D::SetSimulated(bool s) {
    if (s == simulated_) return;
    simulated_ = s;
    if (!body_) return;
    if (s) {
        // The pose is set before enabling, because enabling creates the broad-phase proxies at the
        // body's current place.
        PhysicsWorld::Get().BodyPoseFromTransform(this);
        body_->SetEnabled(true);
        PhysicsWorld::Get().NoteProxyMoves(attachedColliders_.size());
        if (bodyType_ != RigidbodyType2D::Static) body_->SetAwake(true);
    } else {
        // Disabling destroys the proxies, and each one scans the list of moved proxies, so a long
        // list is flushed first.
        PhysicsWorld::Get().FlushMovesIfMany();
        body_->SetEnabled(false);
    }
}

float Rigidbody2D::mass() const {
    // A dynamic body answers with the mass Box2D uses; other types give the fixtures' sum under
    // automatic mass, or else the stored value.
    if (body_ && body_->GetType() == b2_dynamicBody) return body_->GetMass();
    if (body_ && useAutoMass_) return FixtureMass(body_);
    return mass_;
}

void Rigidbody2D::SetMass(float m) {
    // Written as a negated test so that NaN also ends up as kMinMass.
    if (!(m > 0)) m = kMinMass;
    mass_ = m;
    if (!useAutoMass_) ApplyMass();
}

void Rigidbody2D::SetUseAutoMass(bool a) {
    if (a == useAutoMass_) return;
    // Leaving automatic mass keeps the mass the colliders gave.
    if (!a && body_) mass_ = std::max(mass(), kMinMass);
    // Changed only after mass() was read above: for a static or kinematic body, mass() gives the
    // fixtures' sum only while this flag is set.
    useAutoMass_ = a;
    ApplyMass();
}

float Rigidbody2D::inertia() const {
    if (!body_) return 0;
    b2Vec2 c = body_->GetLocalCenter();
    // Box2D's value is about the body origin; this moves it to the centre of mass. I = 6, mass 4
    // and a centre 1 away give 2.
    return body_->GetInertia() - body_->GetMass() * b2Dot(c, c);
}

void Rigidbody2D::SetGravityScale(float g) {
    gravityScale_ = g;
    if (body_) body_->SetGravityScale(g);
}

void Rigidbody2D::SetDrag(float d) {
    drag_ = std::max(d, 0.0f);
    if (body_) body_->SetLinearDamping(drag_);
}

void Rigidbody2D::SetAngularDrag(float d) {
    angularDrag_ = std::max(d, 0.0f);
    if (body_) body_->SetAngularDamping(angularDrag_);
}

Vector2 Rigidbody2D::velocity() const { return body_ ? FromB2(body_->GetLinearVelocity()) : velocity_; }

void Rigidbody2D::SetVelocity(Vector2 v) {
    // Stored as well, so that velocity() has an answer while there is no body. With a body,
    // Box2D's value is the one returned.
    velocity_ = v;
    if (body_) body_->SetLinearVelocity(ToB2(v));
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * Mathf::Rad2Deg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degPerSec) {
    angularVelocity_ = degPerSec;
    if (body_) body_->SetAngularVelocity(degPerSec * Mathf::Deg2Rad);
}

Vector2 Rigidbody2D::position() const {
    PhysicsWorld::Get().FlushMoves();
    if (body_) return FromB2(body_->GetPosition());
    return transform() ? Vector2(transform()->position()) : Vector2{};
}

// The body has no depth, so the transform's own z is passed back unchanged.
void Rigidbody2D::SetPosition(Vector2 p) {
    Transform* t = transform();
    if (!t) return;
    // Moving the transform moves the body (and whatever hangs below it).
    t->SetPosition({p.x, p.y, t->position().z});
}

float Rigidbody2D::rotation() const {
    PhysicsWorld::Get().FlushMoves();
    if (body_) return body_->GetAngle() * Mathf::Rad2Deg;
    return transform() ? transform()->WorldAngle() : 0.0f;
}

void Rigidbody2D::SetRotation(float deg) {
    // Also zeroes the x and y Euler angles, so a tilt out of the plane is lost.
    if (Transform* t = transform()) t->SetEulerAngles({0, 0, deg});
}

Vector2 Rigidbody2D::centerOfMass() const { return body_ ? FromB2(body_->GetLocalCenter()) : Vector2{}; }

Vector2 Rigidbody2D::worldCenterOfMass() const {
    PhysicsWorld::Get().FlushMoves();
    if (body_) return FromB2(body_->GetWorldCenter());
    return position();
}

namespace {
// Pushes on anything else are dropped, not stored for later.
bool CanPush(const Rigidbody2D* rb) {
    return rb->b2body() && rb->simulated() && rb->bodyType() == RigidbodyType2D::Dynamic;
}
}  // namespace

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (!CanPush(this)) return;
    // An impulse changes the velocity at once, while a force is gathered until the next step. The
    // `true` wakes a sleeping body.
    if (mode == ForceMode2D::Impulse) body_->ApplyLinearImpulseToCenter(ToB2(force), true);
    else body_->ApplyForceToCenter(ToB2(force), true);
}

void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode) {
    if (!CanPush(this)) return;
    // The turning effect depends on the offset from the body's centre to `worldPoint`, so pending
    // moves must reach the body first.
    PhysicsWorld::Get().FlushMoves();
    if (mode == ForceMode2D::Impulse) body_->ApplyLinearImpulse(ToB2(force), ToB2(worldPoint), true);
    else body_->ApplyForce(ToB2(force), ToB2(worldPoint), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!CanPush(this)) return;
    if (mode == ForceMode2D::Impulse) body_->ApplyAngularImpulse(torque, true);
    else body_->ApplyTorque(torque, true);
}

bool Rigidbody2D::IsAwake() const {
    PhysicsWorld::Get().FlushMoves();
    return body_ && body_->IsEnabled() && body_->IsAwake();
}

void Rigidbody2D::WakeUp() {
    if (body_ && bodyType_ != RigidbodyType2D::Static) body_->SetAwake(true);
}

std::vector<Collider2D*> Rigidbody2D::GetAttachedColliders() const {
    // Sorts a copy, so the caller gets world order while the stored list keeps its own.
    std::vector<Collider2D*> v = attachedColliders_;
    std::sort(v.begin(), v.end(),
              [](const Collider2D* a, const Collider2D* b) { return a->worldOrder() < b->worldOrder(); });
    return v;
}

}  // namespace engine
