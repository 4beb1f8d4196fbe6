// Area reactions on a ragdoll's physics: breaking the joints between two bodies (optionally
// loosening the hinge first and tearing it a moment later with an outward push), tearing one
// body off every joint that holds it, widening hinge limits, pushing a body away from the hit
// area, and removing a body part.
#pragma once
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/Area/AreaBody.h"
#include "game/Area/TypedComponentArea.h"

namespace game {

class DestroyJoint : public TypedComponentArea<DestroyJoint> {
    ZS_COMPONENT(DestroyJoint)
public:
    enum class Velocity { Default = 0, BigBody = 1, Zero = 2 };
    using ComponentArea::Activate;
    using ComponentArea::ShowIconGizmos;

    engine::ObjectRef<engine::Rigidbody2D> body;
    engine::ObjectRef<engine::Rigidbody2D> connectedBody;
    Velocity velocity = Velocity::Default;
    float pauseTime = 0;
    int impulse = 0;
    float torque = 0;
    // A force acts through the physics step while an impulse changes momentum at once, so the same
    // number pushes far less under this default than under the Impulse default of
    // DestroyBodyJoints.
    engine::ForceMode2D impulseType = engine::ForceMode2D::Force;
    bool entityKill = false;
    std::vector<engine::ObjectRef<engine::GameObject>> child;
    engine::ObjectRef<engine::AnchoredJoint2D> anchoredJoint;
    engine::ObjectRef<engine::HingeJoint2D> hingleJoint;
    bool isDestroyTimer = false;

    // One list for the whole class, shared by every DestroyJoint, whereas DestroyBodyJoints keeps
    // a list per object. It holds bare pointers, so an entry does not tell whether its joint still
    // exists.
    static inline std::vector<engine::Joint2D*> listDestroy;

    void Activate(AreaBody& area) override;
    void Complete();
    // The parameter hides the field of the same name: inside the routine a plain pauseTime is the
    // value handed over at the start, not the field.
    engine::Routine RunJointDestroy(float pauseTime);
    bool ShowIconGizmos() override { return body && connectedBody; }
    void OnCloned(const engine::CloneMap& map) override;
};

class DestroyBodyJoints : public TypedComponentArea<DestroyBodyJoints> {
    ZS_COMPONENT(DestroyBodyJoints)
public:
    enum class SourceJoints { Parent = 0, Scene = 1, Body = 2 };
    using ComponentArea::Activate;
    using ComponentArea::ShowIconGizmos;

    SourceJoints sourceJoints = SourceJoints::Parent;
    engine::ObjectRef<engine::Rigidbody2D> body;
    float pauseTime = 0;
    float impulse = 0;
    float torque = 0;
    engine::ForceMode2D impulseType = engine::ForceMode2D::Impulse;
    float velocityLerp = 0.5f;
    engine::ObjectRef<engine::HingeJoint2D> anchoredJoint;
    std::vector<engine::Joint2D*> listDestroy;
    bool isDestroyTimer = false;
    bool isEmptyJoint = true;

    void Activate(AreaBody& area) override;
    void Complete();
    // Both parameters hide fields of the same names. The joint arrives as a bare pointer, which,
    // unlike the ObjectRef field, cannot be tested for a joint destroyed during the wait.
    engine::Routine RunJointDestroy(float pauseTime, engine::HingeJoint2D* anchoredJoint);
    bool ShowIconGizmos() override { return static_cast<bool>(body); }
    void OnCloned(const engine::CloneMap& map) override;
};

class HingeJointBreak : public TypedComponentArea<HingeJointBreak> {
    ZS_COMPONENT(HingeJointBreak)
public:
    using ComponentArea::Activate;
    engine::ObjectRef<engine::Rigidbody2D> body;
    engine::ObjectRef<engine::Rigidbody2D> connectedBody;
    float addAngle = 20;
    int numActivation = 2;
    engine::ObjectRef<engine::HingeJoint2D> hingleJoint;

    void Activate(AreaBody& area) override;
    // The connectedBody parameter hides the field, so the body compared or used inside is the one
    // the caller passes, which may be null where the field is set.
    void ResizeAngleLimit(AreaBody& area, const std::vector<engine::HingeJoint2D*>& jointList,
                          engine::Rigidbody2D* connectedBody);
    void OnCloned(const engine::CloneMap& map) override;
};

class ImpulsePhysicBody : public TypedComponentArea<ImpulsePhysicBody> {
    ZS_COMPONENT(ImpulsePhysicBody)
public:
    using ComponentArea::Activate;
    engine::ObjectRef<engine::Rigidbody2D> body;
    // Whole units, unlike the float impulse of DestroyBodyJoints: assigning 2.7 stores 2.
    int impulse = 0;
    float torque = 0;

    void Activate(AreaBody& area) override;
    // The base class handles its own references first; then body is exchanged through the clone
    // map, so that a copied ragdoll's reaction can push the copy's body and not the original's. A
    // new reference field needs its own line here.
    void OnCloned(const engine::CloneMap& map) override {
        TypedComponentArea::OnCloned(map);
        body = map.Remap(body);
    }
};

class RemoveBody : public TypedComponentArea<RemoveBody> {
    ZS_COMPONENT(RemoveBody)
public:
    enum class ObjectDestroy { Area = 0, Current = 1 };
    using ComponentArea::Activate;
    // The one field declared here, and not a reference, so this class has nothing of its own to
    // remap and leaves OnCloned to the base.
    ObjectDestroy objectDestroy = ObjectDestroy::Area;

    void Activate(AreaBody& area) override;
};

}  // namespace game
