// 2D joints. A joint sits on an object with a Rigidbody2D and ties that body to its connected
// body, or to a fixed world point when it has none. Anchors are points in the local space of
// each body's transform (scale included); the connected anchor of a joint without a connected
// body is a world point. A joint works while it is enabled, its object is active and both
// bodies are in the world; a joint whose connected body is destroyed stops working (it does not
// fall back to the world).
#pragma once
#include <cstdint>
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

class b2Body;
class b2Joint;
class b2World;
struct b2DistanceJointDef;

namespace engine {

class Rigidbody2D;

class Joint2D : public Component {
public:
    Joint2D() = default;
    Joint2D(const Joint2D& o);
    ~Joint2D() override;

    Rigidbody2D* connectedBody() const { return connected_.get(); }
    void SetConnectedBody(Rigidbody2D* b);
    // Whether the two bodies still collide with each other (off by default).
    bool enableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool e);
    // The body on this joint's object (nullptr when there is none).
    Rigidbody2D* attachedRigidbody() const;

    // Force and torque the joint applied in the last physics step (zero while not working).
    Vector2 reactionForce() const;
    float reactionTorque() const;
    Vector2 GetReactionForce(float timeStep) const;
    float GetReactionTorque(float timeStep) const;
    // True while the joint holds its bodies.
    bool working() const { return joint_ != nullptr; }

    void OnEnable() override;
    void OnDisable() override;
    void OnCloned(const CloneMap& map) override;

    // ---- used by the physics layer ----
    b2Joint* b2joint() const { return joint_; }

protected:
    friend class PhysicsWorld;
    // Makes the Box2D joint between bodyA (connected or world) and bodyB (own).
    virtual b2Joint* Build(b2World& world, b2Body* own, b2Body* other) = 0;
    virtual void Configured() {}  // after a successful build (auto anchors and distances set)
    void Rebuild();               // settings changed: make the joint again
    Vector2 OwnWorldPoint(Vector2 local) const;
    Vector2 ConnectedWorldPoint(Vector2 local) const;

    ObjectRef<Rigidbody2D> connected_;
    bool wantsConnected_ = false;  // a connected body was given (so its loss breaks the joint)
    bool enableCollision_ = false;
    b2Joint* joint_ = nullptr;
    Rigidbody2D* builtOwn_ = nullptr;
    Rigidbody2D* builtOther_ = nullptr;
    bool registered_ = false;
    bool configured_ = false;  // auto values were taken (once per connected body)
    // attachedRigidbody() as last found, while no object's components have changed since.
    mutable Rigidbody2D* ownFound_ = nullptr;
    mutable uint64_t ownFoundEpoch_ = ~0ull;
};

// Joints with an anchor on each side.
class AnchoredJoint2D : public Joint2D {
public:
    Vector2 anchor() const { return anchor_; }
    void SetAnchor(Vector2 a);
    Vector2 connectedAnchor() const { return connectedAnchor_; }
    // Setting it by hand switches the automatic connected anchor off, so the value holds.
    void SetConnectedAnchor(Vector2 a);
    // When on, the connected anchor is taken as the point that lies under the anchor when the
    // joint is first made, and again when the anchor or the connected body is set.
    bool autoConfigureConnectedAnchor() const { return autoConnectedAnchor_; }
    void SetAutoConfigureConnectedAnchor(bool a);

protected:
    void TakeConnectedAnchor();
    Vector2 anchor_{};
    Vector2 connectedAnchor_{};
    bool autoConnectedAnchor_ = true;
};

struct JointAngleLimits2D {
    float min = 0;  // degrees
    float max = 0;
};

struct JointMotor2D {
    float motorSpeed = 0;  // degrees per second
    float maxMotorTorque = 10000;
};

// Turns about the anchor. The joint angle is the own body's angle less the connected body's
// (or 0 for the world) less the reference angle taken when the joint was first made.
class HingeJoint2D : public AnchoredJoint2D {
    ZS_COMPONENT(HingeJoint2D)
public:
    HingeJoint2D() = default;
    bool useLimits() const { return useLimits_; }
    void SetUseLimits(bool u);
    JointAngleLimits2D limits() const { return limits_; }
    void SetLimits(JointAngleLimits2D l);
    bool useMotor() const { return useMotor_; }
    void SetUseMotor(bool u);
    JointMotor2D motor() const { return motor_; }
    void SetMotor(JointMotor2D m);
    float referenceAngle() const { return referenceAngle_; }
    float jointAngle() const;  // degrees
    float jointSpeed() const;  // degrees per second
    float GetMotorTorque(float timeStep) const;

protected:
    b2Joint* Build(b2World& world, b2Body* own, b2Body* other) override;

private:
    bool useLimits_ = false;
    JointAngleLimits2D limits_{};
    bool useMotor_ = false;
    JointMotor2D motor_{};
    float referenceAngle_ = 0;
};

// Joints that keep the anchors a distance apart: the distance is taken from the pose when the
// joint is first made, unless set by hand.
class DistanceBasedJoint2D : public AnchoredJoint2D {
public:
    float distance() const { return distance_; }
    void SetDistance(float d);
    bool autoConfigureDistance() const { return autoDistance_; }
    void SetAutoConfigureDistance(bool a);

protected:
    // Takes the automatic values once, then fills bodies, anchors, collision and length.
    void FillDistanceDef(b2DistanceJointDef& d, b2Body* own, b2Body* other);
    float distance_ = 1;
    bool autoDistance_ = true;
};

// A spring between the anchors: it pulls them toward `distance` apart. A frequency of 0 makes
// it rigid.
class SpringJoint2D : public DistanceBasedJoint2D {
    ZS_COMPONENT(SpringJoint2D)
public:
    SpringJoint2D() = default;
    float dampingRatio() const { return dampingRatio_; }
    void SetDampingRatio(float d);
    float frequency() const { return frequency_; }
    void SetFrequency(float f);

protected:
    b2Joint* Build(b2World& world, b2Body* own, b2Body* other) override;

private:
    float dampingRatio_ = 0;
    float frequency_ = 1;
};

// Holds the anchors `distance` apart (at most, with maxDistanceOnly).
class DistanceJoint2D : public DistanceBasedJoint2D {
    ZS_COMPONENT(DistanceJoint2D)
public:
    DistanceJoint2D() = default;
    bool maxDistanceOnly() const { return maxDistanceOnly_; }
    void SetMaxDistanceOnly(bool m);

protected:
    b2Joint* Build(b2World& world, b2Body* own, b2Body* other) override;

private:
    bool maxDistanceOnly_ = false;
};

// Holds the two bodies in their relative pose (soft with a frequency above 0).
class FixedJoint2D : public AnchoredJoint2D {
    ZS_COMPONENT(FixedJoint2D)
public:
    FixedJoint2D() = default;
    float dampingRatio() const { return dampingRatio_; }
    void SetDampingRatio(float d);
    float frequency() const { return frequency_; }
    void SetFrequency(float f);
    float referenceAngle() const { return referenceAngle_; }

protected:
    b2Joint* Build(b2World& world, b2Body* own, b2Body* other) override;

private:
    float dampingRatio_ = 0;
    float frequency_ = 0;
    float referenceAngle_ = 0;
};

}  // namespace engine
