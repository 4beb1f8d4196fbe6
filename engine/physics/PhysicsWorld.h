// Internal to the physics layer: the Box2D world behind the components, the bookkeeping that
// ties bodies, colliders and joints to transforms, the fixed step and the transform hook.
#pragma once
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <unordered_map>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

class PhysicsWorld : public b2ContactFilter, public b2DestructionListener {
public:
    static PhysicsWorld& Get();

    b2World& world() { return *world_; }
    b2Body* ground() { return ground_; }

    // One fixed step of `dt` seconds, then transforms follow their bodies.
    void Step(float dt);
    // A transform was moved by code: bodies and colliders at or below it follow. Plain moves
    // are gathered and applied once before anything reads the world (FlushMoves), so posing a
    // limb chain bone by bone costs one update per collider; a new parent is handled at once.
    void OnTransformMoved(Transform* t);
    void FlushMoves();

    void AddBody(Rigidbody2D* rb);
    void RemoveBody(Rigidbody2D* rb);
    void BodyPoseFromTransform(Rigidbody2D* rb);

    void AddCollider(Collider2D* c);
    void RemoveCollider(Collider2D* c);
    void RebuildCollider(Collider2D* c);
    // Destroys the body a switched-off collider keeps aside, if it keeps one.
    void DropParked(Collider2D* c);

    void AddJoint(Joint2D* j);
    // A body component came or went: joints look for their bodies again at the next step.
    void JointsMayChange() { jointsDirty_ = true; }
    void RemoveJoint(Joint2D* j);
    void RebuildJoint(Joint2D* j);

    // Layer matrix: bit b of matrix[a] set when layers a and b collide.
    int collisionMatrix[LayerMask::kLayerCount];
    void RefilterAll();

    // Queries.
    bool Accepts(const Collider2D* c, int layerMask, bool hitTriggers) const;
    std::vector<Collider2D*> OverlapPointAll(Vector2 p, int layerMask, bool hitTriggers, bool firstOnly);
    // Every collider containing the point into `out` (replacing what it held), keeping its storage.
    void OverlapPointAllInto(Vector2 p, int layerMask, bool hitTriggers, std::vector<Collider2D*>& out);
    std::vector<Collider2D*> OverlapCircleAll(Vector2 p, float r, int layerMask, bool hitTriggers, bool firstOnly);
    std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 dir, float distance, int layerMask, bool hitTriggers,
                                         bool nearestOnly);
    // The same into `out` (replacing what it held), keeping its storage.
    void RaycastInto(std::vector<RaycastHit2D>& out, Vector2 origin, Vector2 dir, float distance, int layerMask,
                     bool hitTriggers, bool nearestOnly);
    static bool FixtureContains(const b2Fixture* f, int child, b2Vec2 p);
    // One collider's hit in a ray cast (f is none for a collider around the origin).
    struct RayHit {
        Collider2D* c;
        b2Fixture* f;
        int child;
        float fraction;
        b2Vec2 normal;
        float dist;
    };
    static int RayStamp(const Collider2D* c) { return c->rayStamp_; }
    static int RayIndex(const Collider2D* c) { return c->rayIndex_; }
    static void MarkRay(Collider2D* c, int stamp, int index) {
        c->rayStamp_ = stamp;
        c->rayIndex_ = index;
    }
    Bounds ColliderBounds(const Collider2D* c);

    // b2ContactFilter
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    // b2DestructionListener
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture* fixture) override;

    int stepCount() const { return stepCount_; }
    // Box2D keeps a list of moved proxies until the next step and scans it whenever a proxy
    // goes; switching many colliders between steps would make that quadratic, so the list is
    // flushed once it grows.
    void NoteProxyMoves(size_t n) { pendingMoves_ += n; }
    void FlushMovesIfMany();

private:
    PhysicsWorld();
    void MakeWorld(b2Vec2 gravity);
    void FreshIfEmpty();  // before a body is made
    void Count(std::vector<Transform*>& chain, Transform* t);
    void Uncount(std::vector<Transform*>& chain);
    bool ChainCurrent(const std::vector<Transform*>& chain, Transform* t) const;
    Rigidbody2D* FindBodyFor(Transform* t) const;
    void Attach(Collider2D* c);  // builds the fixtures on the nearest body (or its own)
    void Detach(Collider2D* c);  // removes fixtures and its own static body
    // Switching a static collider off and on again (as hit triggers are around every shot)
    // disables and enables its own body instead of destroying and building it: Box2D sees the
    // same proxies go and come in the same order, so contacts and queries stay exactly as they
    // were. Only colliders of one fixture are parked, since a body gives its fixtures' proxies
    // back in the reverse of the order they were built in.
    bool CanPark(const Collider2D* c) const;
    void Park(Collider2D* c);
    bool Unpark(Collider2D* c);  // false (and the parked body dropped) when it must be built anew
    void OverlapPointInto(Vector2 p, int layerMask, bool hitTriggers, std::vector<Collider2D*>& out);
    void BuildFixtures(Collider2D* c, b2Body* target, const Matrix2D& rel);
    Matrix2D RelativeMatrix(const Collider2D* c, Rigidbody2D* body) const;
    void RefreshAttachmentsBelow(Transform* root);
    void CollectBelow(Transform* t, std::vector<Rigidbody2D*>& bodies, std::vector<Collider2D*>& colliders, int stamp = 0);
    bool HierarchyChanged(Transform* t) const;
    void ApplyMoves(const std::vector<Rigidbody2D*>& bodies, const std::vector<Collider2D*>& colliders);
    void TryBuildJoint(Joint2D* j);
    void DestroyJoint(Joint2D* j);
    void SyncJoints();
    void SortBodies();

    b2World* world_ = nullptr;
    b2Body* ground_ = nullptr;
    bool used_ = false;                 // a body other than the ground was made in this world
    std::vector<Rigidbody2D*> bodies_;  // sorted parents first when !bodiesDirty_
    bool bodiesDirty_ = false;
    std::vector<Collider2D*> colliders_;
    std::vector<Joint2D*> joints_;
    bool jointsDirty_ = true;  // SyncJoints has something to check
    std::unordered_map<const Transform*, Rigidbody2D*> bodyByTransform_;
    int nextOrder_ = 0;
    int stepCount_ = 0;
    size_t pendingMoves_ = 0;
    std::vector<ObjectRef<Transform>> moved_;
    int moveStamp_ = 0;
    // Storage handed back by FlushMoves for the next one.
    std::vector<ObjectRef<Transform>> spareMoved_;
    std::vector<Rigidbody2D*> spareBodies_;
    std::vector<Collider2D*> spareColliders_;
    // Query scratch lists, kept so that a query allocates only what it returns.
    std::vector<b2FixtureProxy*> foundScratch_;
    std::vector<Collider2D*> insideScratch_;
    std::vector<RayHit> rayScratch_;
    // Building a collider's fixtures, kept so that switching a collider on does not allocate.
    std::vector<Collider2D::Piece> piecesScratch_;
    std::vector<b2Vec2> pointsScratch_, weldScratch_, hullScratch_;
    int rayStamp_ = 0;
};

// Pose conversions between the engine (degrees) and Box2D (radians).
inline b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
inline Vector2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

// Convex pieces (counter-clockwise, at most 8 points each) of one closed outline, which may be
// concave. Degenerate outlines give no pieces.
void DecomposePolygon(const std::vector<Vector2>& path, std::vector<std::vector<Vector2>>& out);

}  // namespace engine
