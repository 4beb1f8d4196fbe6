// A 2D rigid body on a scene object. Colliders on the object and below it (down to the next
// body) make up its shape and, with automatic mass, its mass. After each physics step the
// object's transform takes the body's pose; moving the transform by code moves the body at
// once. A body that does not simulate follows its transform and is not seen by queries.
// Settings made before the body enters the world (inactive object, scene build) are kept and
// applied when it does.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

class b2Body;

namespace engine {

class Collider2D;
class Joint2D;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
// Force: acts over the next physics step. Impulse: changes the velocity at once.
enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public Component {
    ZS_COMPONENT(Rigidbody2D)
public:
    Rigidbody2D();
    Rigidbody2D(const Rigidbody2D& o);  // settings only; velocities are not copied
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return bodyType_; }
    void SetBodyType(RigidbodyType2D t);
    bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
    void SetIsKinematic(bool k) { SetBodyType(k ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }

    bool simulated() const { return simulated_; }
    void SetSimulated(bool s);

    // With automatic mass the mass is the colliders' area (density 1); otherwise it is the set
    // value, spread over the colliders' shape (centre of mass and inertia from the colliders).
    float mass() const;
    void SetMass(float m);
    bool useAutoMass() const { return useAutoMass_; }
    void SetUseAutoMass(bool a);
    float inertia() const;

    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float g);
    float drag() const { return drag_; }  // linear damping
    void SetDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float d);

    Vector2 velocity() const;
    void SetVelocity(Vector2 v);
    float angularVelocity() const;  // degrees per second, counter-clockwise positive
    void SetAngularVelocity(float degPerSec);

    // Pose of the body (world). Setting them teleports body and transform together.
    Vector2 position() const;
    void SetPosition(Vector2 p);
    float rotation() const;  // degrees, not wrapped
    void SetRotation(float deg);

    // Centre of mass in the body's own frame (position and rotation, no scale), and in the world.
    Vector2 centerOfMass() const;
    Vector2 worldCenterOfMass() const;

    // Forces and turns. Ignored while the body is not in the simulation (inactive object, not
    // simulated) or not dynamic.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    bool IsAwake() const;
    void WakeUp();

    // Colliders that currently make up this body, in world order.
    std::vector<Collider2D*> GetAttachedColliders() const;

    void OnEnable() override;
    void OnDisable() override;

    // ---- used by the physics layer ----
    b2Body* b2body() const { return body_; }

private:
    friend class PhysicsWorld;
    void ApplyMass();

    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    bool simulated_ = true;
    bool useAutoMass_ = false;
    float mass_ = 1.0f;
    float gravityScale_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    Vector2 velocity_{};         // kept while out of the world
    float angularVelocity_ = 0;  // degrees per second, kept while out of the world

    b2Body* body_ = nullptr;
    // Bookkeeping of the physics layer.
    Transform* ownTransform_ = nullptr;  // transform(), kept while in the world
    std::vector<Transform*> countedChain_;
    std::vector<Collider2D*> attachedColliders_;
    Rigidbody2D* parentBody_ = nullptr;
    int depth_ = 0;
    int order_ = 0;
    int writtenStep_ = -1;
    int moveStamp_ = 0;
    Vector2 lastPos_{};
    float lastAngle_ = 0;
};

}  // namespace engine
