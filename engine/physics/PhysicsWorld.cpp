/*
 * Keeps a Box2D world and the scene's transforms in agreement. Moved transforms queue in moved_,
 * and FlushMoves carries them into the Box2D bodies before a step, a query or a joint build, so
 * those read current poses; Step then simulates and writes body poses back, parents first. A
 * collider hangs its fixtures on the nearest body at or above it, or on a static body of its own,
 * and reattaches when bodies come and go or the hierarchy changes. Counts on the transforms let a
 * move without physics below it return at once. Fixture and joint user data point back to the
 * components, which is how the contact filter, the queries and the destruction listener find them.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefetch.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

// Tolerance per matrix element when deciding whether a collider must be rebuilt. The comparison is
// against the matrix the fixtures were built with, not the last one seen, so slow drift adds up
// and does trigger a rebuild in the end.
constexpr float kMatrixEps = 1e-5f;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Points closer than this are one point to Box2D; shapes thinner than this are dropped.
constexpr float kWeld = 0.6f * b2_linearSlop;

bool SameMatrix(const Matrix2D& a, const Matrix2D& b) {
    return std::fabs(a.a - b.a) < kMatrixEps && std::fabs(a.b - b.b) < kMatrixEps &&
           std::fabs(a.c - b.c) < kMatrixEps && std::fabs(a.d - b.d) < kMatrixEps &&
           std::fabs(a.tx - b.tx) < kMatrixEps && std::fabs(a.ty - b.ty) < kMatrixEps;
}

// Position and rotation of a transform, without scale: the frame a body or a static collider
// lives in.
Matrix2D Frame(const Transform* t) {
    // Scale is left out because a Box2D body has none. It ends up in the collider's relative
    // matrix instead: an object at scale 2 has a frame of scale 1, and its collider's shape is
    // built through a matrix that scales by 2.
    Vector3 p = t->position();
    return Matrix2D::TRS({p.x, p.y}, t->WorldAngle(), {1, 1});
}

// Enabled and every object up the chain active; unlike activeInHierarchy this is already true
// or false for children while an activation change walks down to them.
bool TrulyActive(const Component* c) {
    // Checks the component's own flags first, then walks to the root; one inactive ancestor is
    // enough to make the answer false.
    if (!c->enabled() || c->IsMarkedForDestroy()) return false;
    for (const Transform* t = c->transform(); t; t = t->parent())
        if (!t->gameObject()->activeSelf()) return false;
    return true;
}

// Convex hull (counter-clockwise, no collinear points) after welding near points, into `h`
// (empty when there is none); `w` is working storage.
void Hull(const std::vector<b2Vec2>& p, std::vector<b2Vec2>& w, std::vector<b2Vec2>& h) {
    // The input must not be the same vector as either output, since both are emptied before it is
    // read.
    w.clear();
    h.clear();
    for (const b2Vec2& v : p) {
        bool dup = false;
        // A point is compared with the points kept so far, and the first of a close group wins.
        // With a slop of 0.005 the limit is 0.003: of x = 0, 0.002 and 0.004 the second is dropped
        // and the third kept, being 0.004 from the first. The limit is above Box2D's own welding
        // distance of half a slop, so b2PolygonShape::Set does not merge these points further.
        for (const b2Vec2& u : w)
            if (b2DistanceSquared(u, v) < kWeld * kWeld) {
                dup = true;
                break;
            }
        if (!dup) w.push_back(v);
    }
    if (w.size() < 3) return;
    // The monotone chain below needs the points ordered by x, then y: it sweeps left to right for
    // the lower side and back for the upper.
    std::sort(w.begin(), w.end(), [](const b2Vec2& a, const b2Vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    auto cross = [](const b2Vec2& o, const b2Vec2& a, const b2Vec2& b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    // Room for both chains: at most n points going right and n - 1 coming back.
    h.assign(2 * w.size(), b2Vec2(0, 0));
    size_t k = 0;
    // Lower chain. A cross product of zero or less means a right turn or a straight line, so the
    // middle point goes: for (0,0), (1,0), (2,0) it is 0 and (1,0) is popped.
    for (size_t i = 0; i < w.size(); ++i) {
        while (k >= 2 && cross(h[k - 2], h[k - 1], w[i]) <= 0) --k;
        h[k++] = w[i];
    }
    // Upper chain, right to left. The bound t keeps the pops from eating into the finished lower
    // chain, whose last point is where this one starts.
    for (size_t i = w.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(h[k - 2], h[k - 1], w[i - 1]) <= 0) --k;
        h[k++] = w[i - 1];
    }
    // The upper chain ends on the point the lower one began with, so the repeat is cut off. The
    // unit square comes out as (0,0), (1,0), (1,1), (0,1).
    h.resize(k > 0 ? k - 1 : 0);
    if (h.size() < 3) {
        h.clear();
        return;
    }
    // Shoelace sum, twice the area; positive because the hull is counter-clockwise. A hull with
    // less area than a square of side kWeld is given up.
    float area = 0;
    for (size_t i = 0; i < h.size(); ++i) area += b2Cross(h[i], h[(i + 1) % h.size()]);
    if (area * 0.5f < kWeld * kWeld) h.clear();
}

}  // namespace

// Built on first use and held by a plain pointer, so no destructor runs for it at exit and
// components torn down late can still call in.
PhysicsWorld& PhysicsWorld::Get() {
    static PhysicsWorld* w = new PhysicsWorld();
    return *w;
}

PhysicsWorld::PhysicsWorld() {
    // All 32 bits set: at the start each layer collides with every layer, itself included.
    for (int& m : collisionMatrix) m = ~0;
    MakeWorld(b2Vec2(0.0f, -9.81f));
}

// The filter and listener belong to the b2World, so they must be set again on each new one. The
// ground is a static body without fixtures that joints with no connected body are tied to; it is
// also the one body FreshIfEmpty expects to find in an empty world.
void PhysicsWorld::MakeWorld(b2Vec2 gravity) {
    world_ = new b2World(gravity);
    world_->SetContactFilter(this);
    world_->SetDestructionListener(this);
    world_->SetAllowSleeping(true);
    b2BodyDef def;
    ground_ = world_->CreateBody(&def);
    used_ = false;
    pendingMoves_ = 0;
}

// Box2D hands out tree nodes, proxy ids and pooled blocks from what the last bodies gave back,
// so a scene built into a world another scene emptied would get a scattered tree, its pairs in
// another order and slower steps. A world holding nothing but its ground starts over instead:
// a scene steps alike (and as fast) whatever ran before it.
void PhysicsWorld::FreshIfEmpty() {
    // Call this before creating a body, since it may replace world_ and ground_. Parked collider
    // bodies count in GetBodyCount, so a world that still holds one is kept and the parked
    // pointers stay valid. The used_ flag spares a world that has just been made from being made
    // again.
    if (used_ && world_->GetBodyCount() == 1 && world_->GetJointCount() == 0) {
        const b2Vec2 gravity = world_->GetGravity();
        delete world_;
        MakeWorld(gravity);
    }
    used_ = true;
}

void PhysicsWorld::FlushMovesIfMany() {
    // Box2D searches its buffer of moved proxies whenever a proxy is destroyed, so removing many
    // objects after many moves would cost the product of the two. Finding the new contacts now
    // empties that buffer. Below 32 noted moves the search is short enough to leave alone.
    if (pendingMoves_ < 32) return;
    const_cast<b2ContactManager&>(world_->GetContactManager()).FindNewContacts();
    pendingMoves_ = 0;
}

// ---------------------------------------------------------------- transform bookkeeping

void PhysicsWorld::Count(std::vector<Transform*>& chain, Transform* t) {
    // For a collider on C, under B, under A, physicsOwn rises on C, and physicsUsers rises on C, B
    // and A. The chain records the transforms that were raised, leaf first, so Uncount can undo
    // exactly that later. A chain that is still counted must go through Uncount first, or its
    // counts are lost here.
    chain.clear();
    if (t) ++t->physicsOwn;
    for (; t; t = t->parent()) {
        ++t->physicsUsers;
        chain.push_back(t);
    }
}

void PhysicsWorld::Uncount(std::vector<Transform*>& chain) {
    // Works from the recorded chain and not from the present parents, so it is right after a
    // reparenting too. The recorded transforms are dereferenced, so they must still exist.
    if (!chain.empty()) --chain.front()->physicsOwn;
    for (Transform* t : chain) --t->physicsUsers;
    chain.clear();
}

bool PhysicsWorld::ChainCurrent(const std::vector<Transform*>& chain, Transform* t) const {
    // Both the members and the length must agree. With {C, B, A} recorded, C moved directly under
    // A fails at index 1, and C made a root ends the loop at 1, which is not 3.
    size_t i = 0;
    for (; t; t = t->parent(), ++i)
        if (i >= chain.size() || chain[i] != t) return false;
    return i == chain.size();
}

// The search starts at the transform itself, so a body on the collider's own object wins over one
// further up. Null means that the collider stands alone.
Rigidbody2D* PhysicsWorld::FindBodyFor(Transform* t) const {
    if (bodyByTransform_.empty()) return nullptr;
    for (; t; t = t->parent()) {
        auto it = bodyByTransform_.find(t);
        if (it != bodyByTransform_.end()) return it->second;
    }
    return nullptr;
}

// Gathers live bodies and registered colliders in depth-first order, an object before its
// children. With a nonzero stamp a component already gathered under that stamp is skipped, which
// lets several overlapping walks fill one list without duplicates; with 0 nothing is skipped.
void PhysicsWorld::CollectBelow(Transform* t, std::vector<Rigidbody2D*>& bodies, std::vector<Collider2D*>& colliders,
                                int stamp) {
    // The count covers the whole subtree, so branches without physics are pruned here and large
    // visual hierarchies cost one test.
    if (t->physicsUsers <= 0) return;
    for (Transform* ch : t->children()) Prefetch(ch);
    if (t->physicsOwn > 0)
        for (Component* c : t->physicsComponents) {
            if (c->engineKind() == Component::EngineKind::Rigidbody2D) {
                auto* rb = static_cast<Rigidbody2D*>(c);
                if (!rb->body_ || (stamp && rb->moveStamp_ == stamp)) continue;
                rb->moveStamp_ = stamp;
                bodies.push_back(rb);
            } else if (c->engineKind() == Component::EngineKind::Collider2D) {
                auto* col = static_cast<Collider2D*>(c);
                if (!col->registered_ || (stamp && col->moveStamp_ == stamp)) continue;
                col->moveStamp_ = stamp;
                colliders.push_back(col);
            }
        }
    for (Transform* ch : t->children()) CollectBelow(ch, bodies, colliders, stamp);
}

void PhysicsWorld::BodyPoseFromTransform(Rigidbody2D* rb) {
    if (!rb->body_) return;
    Transform* t = rb->transform();
    Vector3 p = t->position();
    float deg = t->WorldAngle();
    rb->body_->SetTransform(b2Vec2(p.x, p.y), deg * Mathf::Deg2Rad);
    // A disabled body has no proxies in the broad phase, so there is nothing to note for it.
    if (rb->body_->IsEnabled()) NoteProxyMoves(rb->attachedColliders_.size() + 1);
    // Read back from the body, with the same conversion Step uses, rather than taken from the
    // transform. Degrees to radians and back may round, and Step compares exactly: storing the
    // transform's own value could make a resting body look moved.
    rb->lastPos_ = FromB2(rb->body_->GetPosition());
    rb->lastAngle_ = rb->body_->GetAngle() * Mathf::Rad2Deg;
    // SetTransform does not wake a sleeping body, and a sleeping one would hang at its new place
    // without falling.
    if (rb->simulated_ && rb->bodyType_ != RigidbodyType2D::Static) rb->body_->SetAwake(true);
}

// Whether `t` hangs somewhere else than when the physics below it was counted: checked on one
// component below it, since every chain below shares the part above `t`.
bool PhysicsWorld::HierarchyChanged(Transform* t) const {
    // Looks for the first live component at or below the transform and borrows its recorded chain.
    // If there is none, no counts depend on this transform and the answer is false.
    const std::vector<Transform*>* chain = nullptr;
    static std::vector<Transform*> stack;  // main thread only; kept to spare an allocation per move
    stack.assign(1, t);
    while (!stack.empty() && !chain) {
        Transform* x = stack.back();
        stack.pop_back();
        if (x->physicsUsers <= 0) continue;
        for (Transform* ch : x->children()) Prefetch(ch);
        if (x->physicsOwn > 0)
            for (Component* comp : x->physicsComponents) {
                const Component::EngineKind kind = comp->engineKind();
                if (kind == Component::EngineKind::Rigidbody2D) {
                    auto* rb = static_cast<Rigidbody2D*>(comp);
                    if (rb->body_) {
                        chain = &rb->countedChain_;
                        break;
                    }
                } else if (kind == Component::EngineKind::Collider2D) {
                    auto* col = static_cast<Collider2D*>(comp);
                    if (col->registered_) {
                        chain = &col->countedChain_;
                        break;
                    }
                }
            }
        for (Transform* ch : x->children()) stack.push_back(ch);
    }
    if (!chain) return false;
    size_t k = 0;
    while (k < chain->size() && (*chain)[k] != t) ++k;
    // The transform is not in the recorded chain at all, so the component came under it after it
    // was counted.
    if (k == chain->size()) return true;
    // From here up the recorded chain must match the present parents. With {C, B, A} recorded and
    // B moved under D, index 2 holds A and not D, so the hierarchy changed.
    for (Transform* a = t; a; a = a->parent(), ++k)
        if (k >= chain->size() || (*chain)[k] != a) return true;
    // Leftover entries mean the transform lost ancestors: with B now a root, k stops at 2 while
    // the chain has 3.
    return k != chain->size();
}

void PhysicsWorld::OnTransformMoved(Transform* t) {
    // The usual way out for objects without physics at or below them.
    if (!t || t->physicsUsers <= 0) return;
    if (!HierarchyChanged(t)) {
        // Drops immediate repeats, such as a position and then a rotation set on one object. Other
        // repeats are sorted out by the marks in FlushMoves.
        if (moved_.empty() || moved_.back().get() != t) moved_.emplace_back(t);
        // Bounds the queue when many objects move between two steps.
        if (moved_.size() > 4096) FlushMoves();
        return;
    }
    // A new parent: counts and attachments follow the new hierarchy at once.
    FlushMoves();
    // The queue was flushed just before, so these lists hold what hangs below the moved transform
    // and are gathered without a stamp.
    std::vector<Rigidbody2D*> bodies;
    std::vector<Collider2D*> colliders;
    CollectBelow(t, bodies, colliders);
    // The old chain is uncounted before the new one is counted, so former ancestors lose their
    // share and new ones gain it. Ancestors common to both end where they began.
    for (Rigidbody2D* rb : bodies)
        if (!ChainCurrent(rb->countedChain_, rb->transform())) {
            Uncount(rb->countedChain_);
            Count(rb->countedChain_, rb->transform());
        }
    for (Collider2D* c : colliders)
        if (!ChainCurrent(c->countedChain_, c->transform())) {
            Uncount(c->countedChain_);
            Count(c->countedChain_, c->transform());
        }
    // Depths and parent bodies have changed, so the order Step relies on must be worked out again.
    bodiesDirty_ = true;
    for (Collider2D* c : colliders)
        if (FindBodyFor(c->transform()) != c->attached_) {
            Detach(c);
            Attach(c);
        }
    // Reattaching settles which body owns a collider; the poses of the bodies themselves still
    // have to follow the new parent.
    ApplyMoves(bodies, colliders);
}

void PhysicsWorld::FlushMoves() {
    if (moved_.empty()) return;
    // Applying the moves may move more (and call here again): this gathering works on its
    // own lists, kept between calls so that a steady frame allocates nothing.
    std::vector<ObjectRef<Transform>> list;
    // The queue is taken over whole and replaced by an empty spare buffer, so moves reported while
    // these are applied go into the new queue and do not disturb the loop.
    list.swap(moved_);
    moved_.swap(spareMoved_);
    // 0 tells CollectBelow not to skip anything, so the counter steps over it.
    if (++moveStamp_ == 0) moveStamp_ = 1;
    const uint32_t mark = static_cast<uint32_t>(moveStamp_);
    std::vector<Rigidbody2D*> bodies;
    std::vector<Collider2D*> colliders;
    bodies.swap(spareBodies_);
    colliders.swap(spareColliders_);
    for (auto& ref : list) {
        Transform* t = ref.get();
        if (!t) continue;
        // A walk from an ancestor (or from here) earlier in the list already gathered all below
        // it, in the same order a walk from here would add them.
        bool covered = false;
        // With A and then its child B in the list, B finds A's mark and is skipped. With B first,
        // A is still walked, and the stamp keeps what lies under B from being added twice.
        for (Transform* a = t; a && !covered; a = a->parent()) covered = a->physicsMoveMark == mark;
        if (covered) continue;
        t->physicsMoveMark = mark;
        CollectBelow(t, bodies, colliders, moveStamp_);
    }
    ApplyMoves(bodies, colliders);
    // Emptied before going back to the spares, since the next call appends to them without
    // clearing.
    bodies.clear();
    colliders.clear();
    list.clear();
    // A nested call may have returned its own buffers meanwhile; the larger of the two is kept.
    if (bodies.capacity() > spareBodies_.capacity()) bodies.swap(spareBodies_);
    if (colliders.capacity() > spareColliders_.capacity()) colliders.swap(spareColliders_);
    if (list.capacity() > spareMoved_.capacity()) list.swap(spareMoved_);
}

// Bodies are posed first, then colliders are checked against their frames. A collider that merely
// rode along with its body keeps its relative matrix and its fixtures, so moving a large object
// costs a SetTransform and no rebuild.
void PhysicsWorld::ApplyMoves(const std::vector<Rigidbody2D*>& bodies, const std::vector<Collider2D*>& colliders) {
    for (size_t i = 0; i < bodies.size(); ++i) {
        // The body eight ahead, then what it points to four ahead (its Box2D body, its transform).
        if (i + 8 < bodies.size()) Prefetch(bodies[i + 8]);
        if (i + 4 < bodies.size()) {
            Prefetch(bodies[i + 4]->body_);
            Prefetch(bodies[i + 4]->transform());
        }
        BodyPoseFromTransform(bodies[i]);
    }
    for (size_t i = 0; i < colliders.size(); ++i) {
        Collider2D* c = colliders[i];
        if (i + 8 < colliders.size()) Prefetch(colliders[i + 8]);
        if (i + 4 < colliders.size()) {
            Prefetch(colliders[i + 4]->transform());
            Prefetch(colliders[i + 4]->attached_);
        }
        if (!c->registered_) continue;
        Transform* t = c->transform();
        Matrix2D world = t->localToWorldMatrix();
        Matrix2D rel;
        if (!c->attached_) {
            float deg = t->WorldAngle();
            // A collider standing alone is moved with its own static body, and its contacts and
            // fixtures survive the move.
            if (c->staticBody_) {
                c->staticBody_->SetTransform(b2Vec2(world.tx, world.ty), deg * Mathf::Deg2Rad);
                NoteProxyMoves(c->fixtures_.size());
                // Bodies resting on it must notice that it moved (Box2D leaves them asleep).
                for (b2ContactEdge* e = c->staticBody_->GetContactList(); e; e = e->next) e->other->SetAwake(true);
            }
            // The collider's own position and angle cancel out, leaving scale and skew. Moving
            // from (0,0) to (5,0) at scale 2 gives the same matrix both times, so nothing is
            // rebuilt; changing the scale to 3 does rebuild.
            rel = Matrix2D::TRS({world.tx, world.ty}, deg, {1, 1}).Inverse() * world;
        } else {
            // For a collider one unit to the right of its body, the body moving by 10 leaves the
            // offset at 1. Moving the child itself to 2 changes the matrix and leads to a rebuild.
            rel = Frame(c->attached_->transform()).Inverse() * world;
        }
        if (!SameMatrix(rel, c->builtRel_)) RebuildCollider(c);
    }
}

Matrix2D PhysicsWorld::RelativeMatrix(const Collider2D* c, Rigidbody2D* body) const {
    // Must describe the same frame as the two cases in ApplyMoves, or colliders would be rebuilt
    // on moves that changed nothing.
    const Transform* frameOf = body ? body->transform() : c->transform();
    return Frame(frameOf).Inverse() * c->transform()->localToWorldMatrix();
}

// ---------------------------------------------------------------- bodies

void PhysicsWorld::AddBody(Rigidbody2D* rb) {
    if (rb->body_) return;
    jointsDirty_ = true;
    Transform* t = rb->transform();
    b2BodyDef def;
    def.type = rb->bodyType_ == RigidbodyType2D::Dynamic     ? b2_dynamicBody
               : rb->bodyType_ == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                             : b2_staticBody;
    Vector3 p = t->position();
    def.position.Set(p.x, p.y);
    def.angle = t->WorldAngle() * Mathf::Deg2Rad;
    // These are the velocities RemoveBody saved, so a body that is taken out and put back carries
    // on with its motion.
    def.linearVelocity = ToB2(rb->velocity_);
    def.angularVelocity = rb->angularVelocity_ * Mathf::Deg2Rad;
    def.linearDamping = rb->drag_;
    def.angularDamping = rb->angularDrag_;
    def.gravityScale = rb->gravityScale_;
    def.enabled = rb->simulated_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(rb);
    // Has to come before CreateBody, because it may swap the world for a new one.
    FreshIfEmpty();
    rb->body_ = world_->CreateBody(&def);
    rb->ownTransform_ = t;
    rb->lastPos_ = FromB2(rb->body_->GetPosition());
    rb->lastAngle_ = rb->body_->GetAngle() * Mathf::Rad2Deg;
    // One counter numbers bodies and colliders alike. For bodies it breaks ties between equal
    // depths in SortBodies.
    rb->order_ = ++nextOrder_;
    Count(rb->countedChain_, t);
    // The first body on an object owns the colliders. A second one is simulated too but gets none
    // until RemoveBody hands the place over.
    if (!bodyByTransform_.count(t)) bodyByTransform_[t] = rb;
    bodies_.push_back(rb);
    bodiesDirty_ = true;

    // Colliders already in the world below this body now belong to it.
    RefreshAttachmentsBelow(t);
    // Needed even though Attach does the same, since a body may have found no colliders to attach.
    rb->ApplyMass();
    // Joints added before this body existed are still waiting in the list; those that now have
    // both ends are built.
    for (Joint2D* j : joints_)
        if (!j->joint_) TryBuildJoint(j);
}

void PhysicsWorld::RemoveBody(Rigidbody2D* rb) {
    if (!rb->body_) return;
    jointsDirty_ = true;
    FlushMovesIfMany();
    // Done before the body goes, since destroying a body makes Box2D destroy its joints itself and
    // report them to SayGoodbye.
    for (Joint2D* j : joints_)
        if (j->joint_ && (j->builtOwn_ == rb || j->builtOther_ == rb)) DestroyJoint(j);
    // Saved in the component's units, degrees for the spin, for AddBody to start from.
    rb->velocity_ = FromB2(rb->body_->GetLinearVelocity());
    rb->angularVelocity_ = rb->body_->GetAngularVelocity() * Mathf::Rad2Deg;
    // A copy, because Detach erases from the body's own list while this loop runs.
    std::vector<Collider2D*> orphans = rb->attachedColliders_;
    for (Collider2D* c : orphans) Detach(c);
    world_->DestroyBody(rb->body_);
    rb->body_ = nullptr;
    Uncount(rb->countedChain_);
    // A second body on the same object is not in the map, and removing it must leave the first
    // one's entry alone.
    auto it = bodyByTransform_.find(rb->transform());
    if (it != bodyByTransform_.end() && it->second == rb) {
        bodyByTransform_.erase(it);
        // Another body on the same object takes its place.
        for (auto& comp : rb->gameObject()->components())
            if (auto* other = dynamic_cast<Rigidbody2D*>(comp.get()))
                if (other != rb && other->body_) {
                    bodyByTransform_[rb->transform()] = other;
                    break;
                }
    }
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), rb), bodies_.end());
    // SortBodies works these links out again before the next write-back; clearing them now means
    // no body points at the removed one in between.
    for (Rigidbody2D* b : bodies_)
        if (b->parentBody_ == rb) b->parentBody_ = nullptr;
    bodiesDirty_ = true;
    // Its colliders join the next body up, or stand alone.
    for (Collider2D* c : orphans)
        if (c->registered_ && TrulyActive(c)) Attach(c);
}

void PhysicsWorld::RefreshAttachmentsBelow(Transform* root) {
    std::vector<Rigidbody2D*> bodies;
    std::vector<Collider2D*> colliders;
    // Besides colliders whose nearest body changed, this picks up registered ones with neither a
    // body nor a static body, as RemoveBody leaves those that were inactive at the time.
    CollectBelow(root, bodies, colliders);
    for (Collider2D* c : colliders)
        if (FindBodyFor(c->transform()) != c->attached_ || (!c->attached_ && !c->staticBody_)) {
            Detach(c);
            Attach(c);
        }
}

void PhysicsWorld::SortBodies() {
    for (Rigidbody2D* rb : bodies_) {
        // The chain length is the depth: 1 for a root object, 2 for its child.
        rb->depth_ = static_cast<int>(rb->countedChain_.size());
        // The search starts at the parent, since starting at the object itself would find the body
        // as its own parent.
        Transform* p = rb->transform()->parent();
        rb->parentBody_ = p ? FindBodyFor(p) : nullptr;
    }
    // Parents come before children, which Step needs: by the time it reaches a body, it has
    // already decided whether the bodies above were written.
    std::sort(bodies_.begin(), bodies_.end(), [](const Rigidbody2D* a, const Rigidbody2D* b) {
        return a->depth_ != b->depth_ ? a->depth_ < b->depth_ : a->order_ < b->order_;
    });
    bodiesDirty_ = false;
}

// ---------------------------------------------------------------- colliders

void PhysicsWorld::AddCollider(Collider2D* c) {
    if (c->registered_) return;
    c->registered_ = true;
    c->order_ = ++nextOrder_;
    Count(c->countedChain_, c->transform());
    c->index_ = static_cast<int>(colliders_.size());
    colliders_.push_back(c);
    // A parked body is reused if it still fits. If not, Unpark has destroyed it and the collider
    // is built afresh.
    if (!c->parkedBody_ || !Unpark(c)) Attach(c);
}

void PhysicsWorld::RemoveCollider(Collider2D* c) {
    if (!c->registered_) return;
    // A simple collider standing alone is set aside instead of destroyed, so switching an object
    // off and on does not rebuild its shape.
    if (CanPark(c)) Park(c);
    else Detach(c);
    Uncount(c->countedChain_);
    if (c->index_ >= 0 && c->index_ < static_cast<int>(colliders_.size()) && colliders_[c->index_] == c) {
        // The last collider fills the gap, which makes removal constant in time. The array is
        // therefore not in joining order, and queries sort their results by worldOrder.
        colliders_[c->index_] = colliders_.back();
        colliders_[c->index_]->index_ = c->index_;
        colliders_.pop_back();
    }
    // Comes after the swap, because when this collider is the last one the lines above have just
    // written its own index back.
    c->index_ = -1;
    c->registered_ = false;
}

void PhysicsWorld::RebuildCollider(Collider2D* c) {
    if (!c->registered_) return;
    // Attach overwrites the body pointers without releasing anything, so Detach has to come first.
    // The nearest body is looked up again on the way.
    Detach(c);
    Attach(c);
}

bool PhysicsWorld::CanPark(const Collider2D* c) const {
    // Limited to one fixture because one pointer is kept for it while parked. A collider on a
    // rigidbody does not qualify, since its fixtures are part of that body.
    return !c->attached_ && c->staticBody_ && c->fixtures_.size() <= 1 && !c->parkedBody_;
}

void PhysicsWorld::Park(Collider2D* c) {
    FlushMovesIfMany();  // as Detach does before its proxies go
    // Disabling removes the proxies and contacts but keeps the fixture and its shape, which is the
    // part worth saving.
    c->staticBody_->SetEnabled(false);
    c->parkedBody_ = c->staticBody_;
    c->parkedFixture_ = c->fixtures_.empty() ? nullptr : c->fixtures_.front();
    c->parkedRel_ = c->builtRel_;
    c->staticBody_ = nullptr;
    c->fixtures_.clear();
}

bool PhysicsWorld::Unpark(Collider2D* c) {
    // RelativeMatrix(c, nullptr) and the pose Attach would give a new body, from one walk up
    // the hierarchy: the world matrix's translation is the transform's position, bit for bit.
    Transform* t = c->transform();
    const Matrix2D world = t->localToWorldMatrix();
    const float deg = t->WorldAngle();
    const Matrix2D rel = Matrix2D::TRS({world.tx, world.ty}, deg, {1, 1}).Inverse() * world;
    const Matrix2D& was = c->parkedRel_;
    // Bit for bit the matrix the fixture was built with, so a rebuild would make the same shape.
    const bool same =
        rel.a == was.a && rel.b == was.b && rel.c == was.c && rel.d == was.d && rel.tx == was.tx && rel.ty == was.ty;
    // Also refused when a body now sits at or above the collider: the fixture would have to belong
    // to that body, and Box2D cannot move it across.
    if (!same || FindBodyFor(c->transform())) {
        DropParked(c);
        return false;
    }
    b2Body* body = c->parkedBody_;
    c->parkedBody_ = nullptr;
    // Posed while still disabled, so enabling creates the proxies once, at the new place.
    body->SetTransform(b2Vec2(world.tx, world.ty), deg * Mathf::Deg2Rad);
    // Layer and material may have changed while parked, when Step did not look at this collider,
    // so the cached values are read again.
    c->cachedLayer_ = c->gameObject()->layer;
    c->cachedFriction_ = c->friction();
    c->cachedBounciness_ = c->bounciness();
    if (b2Fixture* f = c->parkedFixture_) {
        f->SetFriction(c->cachedFriction_);
        f->SetRestitution(c->cachedBounciness_);
        c->fixtures_.push_back(f);
    }
    c->parkedFixture_ = nullptr;
    body->SetEnabled(true);
    c->staticBody_ = body;
    c->attached_ = nullptr;
    c->builtRel_ = rel;
    NoteProxyMoves(c->fixtures_.size());
    return true;
}

void PhysicsWorld::DropParked(Collider2D* c) {
    if (!c->parkedBody_) return;
    world_->DestroyBody(c->parkedBody_);  // disabled: no proxies or contacts to give back
    c->parkedBody_ = nullptr;
    c->parkedFixture_ = nullptr;
}

void PhysicsWorld::Attach(Collider2D* c) {
    Rigidbody2D* rb = FindBodyFor(c->transform());
    // The collider must hold no body or fixtures at this point; RebuildCollider and the others
    // call Detach first.
    b2Body* target;
    if (rb) {
        target = rb->body_;
        rb->attachedColliders_.push_back(c);
    } else {
        b2BodyDef def;
        def.type = b2_staticBody;
        Vector3 p = c->transform()->position();
        def.position.Set(p.x, p.y);
        def.angle = c->transform()->WorldAngle() * Mathf::Deg2Rad;
        FreshIfEmpty();
        c->staticBody_ = world_->CreateBody(&def);
        target = c->staticBody_;
    }
    c->attached_ = rb;
    // Kept as the reference that ApplyMoves later compares against, and passed on so the shapes
    // match it exactly.
    c->builtRel_ = RelativeMatrix(c, rb);
    BuildFixtures(c, target, c->builtRel_);
    if (target->IsEnabled()) NoteProxyMoves(c->fixtures_.size());
    // After the fixtures exist, so that the mass can take them into account.
    if (rb) rb->ApplyMass();
}

void PhysicsWorld::Detach(Collider2D* c) {
    // Destroying fixtures or the static body destroys proxies, which is the costly case
    // FlushMovesIfMany deals with. With nothing to destroy the flush is skipped.
    if (!c->fixtures_.empty() || c->staticBody_) FlushMovesIfMany();
    if (c->attached_) {
        Rigidbody2D* rb = c->attached_;
        if (rb->body_)
            for (b2Fixture* f : c->fixtures_) rb->body_->DestroyFixture(f);
        // Off the list before ApplyMass below, so the body's mass is worked out without this
        // collider.
        auto& v = rb->attachedColliders_;
        v.erase(std::remove(v.begin(), v.end(), c), v.end());
        c->attached_ = nullptr;
        c->fixtures_.clear();
        rb->ApplyMass();
    }
    if (c->staticBody_) {
        world_->DestroyBody(c->staticBody_);  // its fixtures go with it
        c->staticBody_ = nullptr;
    }
    c->fixtures_.clear();
}

void PhysicsWorld::BuildFixtures(Collider2D* c, b2Body* target, const Matrix2D& rel) {
    c->cachedLayer_ = c->gameObject()->layer;
    c->cachedFriction_ = c->friction();
    c->cachedBounciness_ = c->bounciness();
    b2FixtureDef fd;
    fd.density = 1.0f;
    fd.friction = c->cachedFriction_;
    fd.restitution = c->cachedBounciness_;
    fd.isSensor = c->isTrigger_;
    // Lets the contact filter and the queries get from a fixture back to its collider.
    fd.userData.pointer = reinterpret_cast<uintptr_t>(c);
    // Lengths of the matrix's two axes, that is the scale in x and y whatever the rotation.
    float sx = std::sqrt(rel.a * rel.a + rel.b * rel.b);
    float sy = std::sqrt(rel.c * rel.c + rel.d * rel.d);
    float maxScale = std::max(sx, sy);

    Vector2 center;
    float radius = 0;
    if (c->localCircle(center, radius)) {
        // A circle cannot turn into an ellipse, so the larger scale counts: radius 0.5 under scale
        // (2, 3) becomes 1.5.
        float r = radius * maxScale;
        // Written as a negated comparison so that NaN is refused along with tiny radii. The
        // collider then stays registered and attached, with no fixture.
        if (!(r > kWeld) || !std::isfinite(r)) return;
        b2CircleShape shape;
        shape.m_p = ToB2(rel.MultiplyPoint(center + c->offset_));
        shape.m_radius = r;
        fd.shape = &shape;
        c->fixtures_.push_back(target->CreateFixture(&fd));
        return;
    }
    float edge = c->edgeRadiusLocal() * maxScale;
    // Shared scratch buffers, refilled for each collider. BuildFixtures must not be entered again
    // while the loop below is running.
    std::vector<Collider2D::Piece>& pieces = piecesScratch_;
    c->BuildLocalPieces(pieces);
    std::vector<b2Vec2>& pts = pointsScratch_;
    std::vector<b2Vec2>& hull = hullScratch_;
    for (const auto& piece : pieces) {
        pts.clear();
        for (const Vector2& v : piece.points) {
            Vector2 w = rel.MultiplyPoint(v + c->offset_);
            // One bad point discards the whole piece: the list is emptied, Hull returns nothing
            // and the piece is skipped.
            if (!std::isfinite(w.x) || !std::isfinite(w.y)) {
                pts.clear();
                break;
            }
            pts.push_back(ToB2(w));
        }
        // Also restores counter-clockwise order when a negative scale has mirrored the points.
        Hull(pts, weldScratch_, hull);
        // Pieces that collapsed, or that have more corners than Box2D allows in one polygon, get
        // no fixture; the other pieces are still built.
        if (hull.size() < 3 || hull.size() > static_cast<size_t>(b2_maxPolygonVertices)) continue;
        b2PolygonShape shape;
        shape.Set(hull.data(), static_cast<int32>(hull.size()));
        // Rounded corners are carried by the polygon's radius, which is not let below Box2D's
        // usual skin. QueryRadius reads it back from here.
        if (edge > 0) shape.m_radius = std::max(edge, b2_polygonRadius);
        fd.shape = &shape;
        // Box2D clones the shape, so passing a local one is enough.
        c->fixtures_.push_back(target->CreateFixture(&fd));
    }
}

bool PhysicsWorld::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    auto* ca = reinterpret_cast<Collider2D*>(a->GetUserData().pointer);
    auto* cb = reinterpret_cast<Collider2D*>(b->GetUserData().pointer);
    if (!ca || !cb) return true;
    // Uses the cached layers, which Step brings up to date with a refilter when an object's layer
    // changes. The mask keeps the index within the 32 rows.
    int la = ca->cachedLayer_ & 31, lb = cb->cachedLayer_ & 31;
    // Reads one row of the matrix: layers 10 and 15 are decided by bit 15 of row 10, or bit 10 of
    // row 15 if the fixtures come the other way round. The two bits must agree for the answer not
    // to depend on that order.
    return (collisionMatrix[la] >> lb) & 1;
}

void PhysicsWorld::RefilterAll() {
    // Needed after the layer matrix changes, since existing contacts were filtered by the old one.
    for (Collider2D* c : colliders_)
        for (b2Fixture* f : c->fixtures_) f->Refilter();
}

void PhysicsWorld::SayGoodbye(b2Joint* joint) {
    // Box2D calls this when a joint dies with one of its bodies, not for an explicit DestroyJoint.
    // The component forgets the joint, and SyncJoints tries to build it again later.
    jointsDirty_ = true;
    auto* j = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer);
    if (j && j->joint_ == joint) {
        j->joint_ = nullptr;
        j->builtOwn_ = j->builtOther_ = nullptr;
    }
}

// Nothing to do for fixtures: Detach and DropParked clear the collider's own pointers when a body
// is destroyed.
void PhysicsWorld::SayGoodbye(b2Fixture*) {}

// ---------------------------------------------------------------- joints

void PhysicsWorld::AddJoint(Joint2D* j) {
    if (j->registered_) return;
    j->registered_ = true;
    jointsDirty_ = true;
    joints_.push_back(j);
    // May build nothing if a body is still missing. The joint stays in the list and is tried again
    // by AddBody and SyncJoints.
    TryBuildJoint(j);
}

void PhysicsWorld::RemoveJoint(Joint2D* j) {
    if (!j->registered_) return;
    DestroyJoint(j);
    joints_.erase(std::remove(joints_.begin(), joints_.end(), j), joints_.end());
    j->registered_ = false;
}

void PhysicsWorld::RebuildJoint(Joint2D* j) {
    if (!j->registered_) return;
    DestroyJoint(j);
    TryBuildJoint(j);
}

void PhysicsWorld::DestroyJoint(Joint2D* j) {
    if (j->joint_) {
        b2Joint* bj = j->joint_;
        j->joint_ = nullptr;
        world_->DestroyJoint(bj);
    }
    j->builtOwn_ = j->builtOther_ = nullptr;
}

void PhysicsWorld::TryBuildJoint(Joint2D* j) {
    if (j->joint_ || !j->registered_) return;
    // Moves still in the queue have to reach the bodies first, so the joint is built from their
    // current poses.
    FlushMoves();
    Rigidbody2D* own = j->attachedRigidbody();
    if (!own || !own->body_) return;
    Rigidbody2D* other = nullptr;
    b2Body* otherBody = ground_;
    // A joint that wants a connected body waits until that body is live instead of being tied to
    // the ground meanwhile. A body cannot be joined to itself.
    if (j->wantsConnected_) {
        other = j->connected_.get();
        if (!other || !other->body_ || other == own) return;
        otherBody = other->body_;
    }
    j->joint_ = j->Build(*world_, own->body_, otherBody);
    if (!j->joint_) return;
    j->joint_->GetUserData().pointer = reinterpret_cast<uintptr_t>(j);
    // Remembered so that SyncJoints can see when the component names other bodies than the joint
    // was built with, and RemoveBody can find the joints of a body.
    j->builtOwn_ = own;
    j->builtOther_ = other;
}

void PhysicsWorld::SyncJoints() {
    if (!jointsDirty_) return;
    // Cleared before the loop, so anything that marks joints dirty while they are rebuilt is seen
    // at the next step.
    jointsDirty_ = false;
    for (Joint2D* j : joints_) {
        if (j->joint_) {
            Rigidbody2D* own = j->attachedRigidbody();
            Rigidbody2D* other = j->wantsConnected_ ? j->connected_.get() : nullptr;
            // The last condition covers a connected body that has gone: both pointers may then be
            // null, which alone would look like a joint to the ground.
            if (own != j->builtOwn_ || other != j->builtOther_ || (j->wantsConnected_ && !other)) DestroyJoint(j);
        }
        if (!j->joint_) TryBuildJoint(j);
    }
}

// ---------------------------------------------------------------- step

void PhysicsWorld::Step(float dt) {
    FlushMoves();
    // Layers and shared materials may have changed since the last step.
    const size_t nColliders = colliders_.size();
    for (size_t i = 0; i < nColliders; ++i) {
        // Eight steps ahead for the collider, four for its object.
        if (i + 8 < nColliders) Prefetch(colliders_[i + 8]);
        if (i + 4 < nColliders) Prefetch(&colliders_[i + 4]->gameObject()->layer);
        Collider2D* c = colliders_[i];
        int layer = c->gameObject()->layer;
        // Layers are plain fields that report no change, so they are compared once per step. The
        // refilter makes Box2D judge existing contacts again and look for new pairs.
        if (layer != c->cachedLayer_) {
            c->cachedLayer_ = layer;
            for (b2Fixture* f : c->fixtures_) f->Refilter();
        }
        float fr = c->friction(), bo = c->bounciness();
        if (fr != c->cachedFriction_ || bo != c->cachedBounciness_) {
            c->cachedFriction_ = fr;
            c->cachedBounciness_ = bo;
            for (b2Fixture* f : c->fixtures_) {
                f->SetFriction(fr);
                f->SetRestitution(bo);
            }
        }
    }
    SyncJoints();
    // With a step of zero nothing is simulated, but the syncing before and the write-back after
    // still run.
    if (dt > 0) world_->Step(dt, kVelocityIterations, kPositionIterations);
    pendingMoves_ = 0;

    // Transforms follow their bodies, parents first. A body below one that moved is put back
    // where its own body is (simulated) or brought to where its transform went (not simulated).
    if (bodiesDirty_) SortBodies();
    // Bodies written in this pass are marked with this number, so no flags need clearing between
    // steps.
    ++stepCount_;
    // Bodies side by side under one parent (a ragdoll's parts) share its inverse matrix and
    // angle, until a body with physics below it is written (it may be that parent or above it).
    const Transform* frameParent = nullptr;
    Matrix2D frameInverse;
    float frameAngle = 0;
    const size_t nBodies = bodies_.size();
    for (size_t i = 0; i < nBodies; ++i) {
        if (i + 8 < nBodies) Prefetch(bodies_[i + 8]);
        if (i + 4 < nBodies) {
            Prefetch(bodies_[i + 4]->body_);
            Prefetch(bodies_[i + 4]->ownTransform_);
        }
        Rigidbody2D* rb = bodies_[i];
        b2Body* b = rb->body_;
        if (!b) continue;
        bool ancestorMoved = false;
        // The list is sorted parents first, so the marks above this body are already final for
        // this step.
        for (Rigidbody2D* p = rb->parentBody_; p; p = p->parentBody_)
            if (p->writtenStep_ == stepCount_) {
                ancestorMoved = true;
                break;
            }
        if (b->IsEnabled()) {
            Vector2 pos = FromB2(b->GetPosition());
            float deg = b->GetAngle() * Mathf::Rad2Deg;
            // An exact comparison, so resting and sleeping bodies cost no transform write. If an
            // ancestor was written the pose must be written even when unchanged, because the
            // transform was carried along with its parent.
            if (ancestorMoved || pos.x != rb->lastPos_.x || pos.y != rb->lastPos_.y || deg != rb->lastAngle_) {
                Transform* t = rb->ownTransform_;
                const Transform* parent = t->parent();
                if (!parent) {
                    t->SetWorldPoseSilently(pos, deg);
                } else {
                    // For ten ragdoll parts side by side under one parent the inverse is worked
                    // out once.
                    if (parent != frameParent) {
                        frameParent = parent;
                        frameInverse = parent->localToWorldMatrix().Inverse();
                        frameAngle = parent->WorldAngle();
                    }
                    t->SetWorldPoseSilently(pos, deg, frameInverse, frameAngle);
                }
                // More users than own components means physics hangs below this object. A ragdoll
                // part with a body and a collider has 2 and 2 and keeps the cached frame; with a
                // collider on a child it has 3 and 2, and the frame is dropped.
                if (t->physicsUsers > t->physicsOwn) frameParent = nullptr;
                rb->lastPos_ = pos;
                rb->lastAngle_ = deg;
                rb->writtenStep_ = stepCount_;
            }
        } else if (ancestorMoved) {
            // A body that is not simulated follows its transform, and marking it as written makes
            // the bodies below it follow in turn.
            BodyPoseFromTransform(rb);
            rb->writtenStep_ = stepCount_;
        }
    }
}

// ---------------------------------------------------------------- queries

bool PhysicsWorld::Accepts(const Collider2D* c, int layerMask, bool hitTriggers) const {
    if (!c || !c->registered_) return false;
    if (c->isTrigger_ && !hitTriggers) return false;
    int layer = c->gameObject()->layer;
    // A shift outside 0 to 31 is undefined, so such layers match no mask.
    if (layer < 0 || layer > 31) return false;
    // A mask of 256 has bit 8 set and accepts layer 8 alone.
    return (layerMask >> layer) & 1;
}

namespace {

// Radius that queries give a fixture's shape: a circle's radius, a rounded box's edge radius,
// none for plain polygons (their collision skin is not part of the shape).
float QueryRadius(const b2Fixture* f, const Collider2D* c) {
    const b2Shape* s = f->GetShape();
    if (s->GetType() == b2Shape::e_circle) return s->m_radius;
    return c->edgeRadiusLocal() > 0 ? s->m_radius : 0.0f;
}

// Distance between the cores of a fixture's shape and a point.
float CoreDistance(const b2Fixture* f, int child, b2Vec2 p) {
    // Radii are left out on purpose, for callers to add. A circle of radius 2 whose centre is 5
    // away gives 5, and a query circle of radius 3 just touches it, as 5 <= 3 + 2. Inside a
    // polygon the result is 0.
    b2DistanceInput in;
    in.proxyA.Set(f->GetShape(), child);
    in.proxyB.Set(&p, 1, 0.0f);
    in.proxyA.m_radius = 0;
    in.transformA = f->GetBody()->GetTransform();
    in.transformB.SetIdentity();
    in.useRadii = false;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    return out.distance;
}

// Gathers the proxies whose boxes overlap during the tree walk; the exact shape tests come
// afterwards. Returning true keeps the walk going.
struct AabbCollector {
    const b2BroadPhase* bp;
    std::vector<b2FixtureProxy*> found;
    bool QueryCallback(int32 proxyId) {
        found.push_back(static_cast<b2FixtureProxy*>(bp->GetUserData(proxyId)));
        return true;
    }
};

// The tree returns proxies in an order that depends on its layout. Sorting makes results
// repeatable and gives the first-only queries a definite first.
void SortByOrder(std::vector<Collider2D*>& v) {
    std::sort(v.begin(), v.end(),
              [](const Collider2D* a, const Collider2D* b) { return a->worldOrder() < b->worldOrder(); });
}

}  // namespace

bool PhysicsWorld::FixtureContains(const b2Fixture* f, int child, b2Vec2 p) {
    const auto* c = reinterpret_cast<const Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
    // TestPoint on a polygon ignores its radius, so a rounded box goes through the distance test
    // instead, or points in its rounded rim would be missed.
    if (f->GetShape()->GetType() == b2Shape::e_circle || !c || c->edgeRadiusLocal() <= 0)
        return const_cast<b2Fixture*>(f)->TestPoint(p);
    return CoreDistance(f, child, p) <= QueryRadius(f, c);
}

// Does not flush pending moves itself; both callers do so first.
void PhysicsWorld::OverlapPointInto(Vector2 point, int layerMask, bool hitTriggers, std::vector<Collider2D*>& out) {
    out.clear();
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) return;
    const b2BroadPhase& bp = world_->GetContactManager().m_broadPhase;
    AabbCollector q{&bp, {}};
    // Borrows the scratch buffer to spare an allocation, and hands it back, grown or not, before
    // the sort.
    q.found.swap(foundScratch_);
    q.found.clear();
    b2AABB box;
    b2Vec2 p = ToB2(point);
    // A small margin for the coarse search. The exact test below decides.
    box.lowerBound = p - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = p + b2Vec2(1e-4f, 1e-4f);
    bp.Query(&q, box);
    for (b2FixtureProxy* fp : q.found) {
        auto* c = reinterpret_cast<Collider2D*>(fp->fixture->GetUserData().pointer);
        if (!Accepts(c, layerMask, hitTriggers)) continue;
        // A collider made of several fixtures is reported once.
        if (std::find(out.begin(), out.end(), c) != out.end()) continue;
        if (FixtureContains(fp->fixture, fp->childIndex, p)) out.push_back(c);
    }
    q.found.swap(foundScratch_);
    SortByOrder(out);
}

void PhysicsWorld::OverlapPointAllInto(Vector2 point, int layerMask, bool hitTriggers, std::vector<Collider2D*>& out) {
    FlushMoves();
    OverlapPointInto(point, layerMask, hitTriggers, out);
}

std::vector<Collider2D*> PhysicsWorld::OverlapPointAll(Vector2 point, int layerMask, bool hitTriggers, bool firstOnly) {
    std::vector<Collider2D*> out;
    OverlapPointAllInto(point, layerMask, hitTriggers, out);
    if (firstOnly && out.size() > 1) out.resize(1);
    return out;
}

std::vector<Collider2D*> PhysicsWorld::OverlapCircleAll(Vector2 center, float radius, int layerMask, bool hitTriggers,
                                                        bool firstOnly) {
    FlushMoves();
    std::vector<Collider2D*> out;
    if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(radius)) return out;
    // A negative radius is treated as a point.
    radius = std::max(radius, 0.0f);
    const b2BroadPhase& bp = world_->GetContactManager().m_broadPhase;
    AabbCollector q{&bp, {}};
    b2Vec2 p = ToB2(center);
    b2AABB box;
    box.lowerBound = p - b2Vec2(radius + 1e-4f, radius + 1e-4f);
    box.upperBound = p + b2Vec2(radius + 1e-4f, radius + 1e-4f);
    bp.Query(&q, box);
    for (b2FixtureProxy* fp : q.found) {
        auto* c = reinterpret_cast<Collider2D*>(fp->fixture->GetUserData().pointer);
        if (!Accepts(c, layerMask, hitTriggers)) continue;
        if (std::find(out.begin(), out.end(), c) != out.end()) continue;
        // The second test compares core distance with the sum of both radii, which is the same as
        // the two outlines touching.
        bool hit = FixtureContains(fp->fixture, fp->childIndex, p) ||
                   CoreDistance(fp->fixture, fp->childIndex, p) <= radius + QueryRadius(fp->fixture, c);
        if (hit) out.push_back(c);
    }
    SortByOrder(out);
    if (firstOnly && out.size() > 1) out.resize(1);
    return out;
}

namespace {

// Collects candidate hits while the broad phase walks the ray. The hits live in the caller's
// scratch vector, and the stamp identifies this ray on the colliders.
struct RayCollector {
    const b2BroadPhase* bp;
    const PhysicsWorld* world;
    int layerMask;
    bool hitTriggers;
    int stamp;
    std::vector<PhysicsWorld::RayHit>& hits;

    float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
        auto* fp = static_cast<b2FixtureProxy*>(bp->GetUserData(proxyId));
        b2Fixture* f = fp->fixture;
        auto* c = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
        // Returning the fraction unchanged leaves the ray at full length, so farther colliders are
        // still reported. Shortening it here would lose hits that RaycastInto may need.
        if (!world->Accepts(c, layerMask, hitTriggers)) return input.maxFraction;
        float fraction;
        b2Vec2 normal;
        if (!CastFixture(f, fp->childIndex, input, fraction, normal)) return input.maxFraction;
        // One hit per collider, its nearest fixture's (the first found among equals).
        if (PhysicsWorld::RayStamp(c) == stamp) {
            PhysicsWorld::RayHit& h = hits[static_cast<size_t>(PhysicsWorld::RayIndex(c))];
            if (fraction < h.fraction) h = {c, f, fp->childIndex, fraction, normal, 0};
            return input.maxFraction;
        }
        PhysicsWorld::MarkRay(c, stamp, static_cast<int>(hits.size()));
        hits.push_back({c, f, fp->childIndex, fraction, normal, 0});
        return input.maxFraction;
    }

    static bool CastFixture(b2Fixture* f, int child, const b2RayCastInput& input, float& fraction, b2Vec2& normal) {
        const auto* c = reinterpret_cast<const Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
        if (f->GetShape()->GetType() == b2Shape::e_circle || !c || c->edgeRadiusLocal() <= 0) {
            b2RayCastOutput out;
            if (!f->RayCast(&out, input, child)) return false;
            fraction = out.fraction;
            normal = out.normal;
            return true;
        }
        // Rounded box: sweep a point against the shape with its radius.
        b2ShapeCastInput sc;
        sc.proxyA.Set(f->GetShape(), child);
        sc.proxyA.m_radius = QueryRadius(f, c);
        sc.proxyB.Set(&input.p1, 1, 0.0f);
        sc.transformA = f->GetBody()->GetTransform();
        sc.transformB.SetIdentity();
        // The sweep covers just the allowed part of the ray, so the result is scaled back below:
        // with a maximum of 0.5 and lambda 0.4 the fraction is 0.2.
        sc.translationB = input.maxFraction * (input.p2 - input.p1);
        b2ShapeCastOutput out;
        if (!b2ShapeCast(&out, &sc)) return false;
        fraction = out.lambda * input.maxFraction;
        normal = out.normal;
        return fraction <= input.maxFraction;
    }
};

}  // namespace

std::vector<RaycastHit2D> PhysicsWorld::RaycastAll(Vector2 origin, Vector2 dir, float distance, int layerMask,
                                                   bool hitTriggers, bool nearestOnly) {
    std::vector<RaycastHit2D> out;
    RaycastInto(out, origin, dir, distance, layerMask, hitTriggers, nearestOnly);
    return out;
}

void PhysicsWorld::RaycastInto(std::vector<RaycastHit2D>& out, Vector2 origin, Vector2 dir, float distance,
                               int layerMask, bool hitTriggers, bool nearestOnly) {
    FlushMoves();
    // Emptied before the checks, so invalid input gives no hits rather than old ones.
    out.clear();
    if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(dir.x) || !std::isfinite(dir.y)) return;
    Vector2 d = dir.normalized();
    // The negated comparison refuses NaN as well as negative distances. A distance of 0 goes on
    // and reports what lies around the origin.
    if (d.sqrMagnitude() == 0 || !(distance >= 0)) return;
    // An unbounded ray is cast far enough to leave any level.
    constexpr float kFar = 1.0e5f;
    // An infinite distance becomes kFar, and the reported fractions are relative to this shortened
    // length.
    float length = std::min(distance, kFar);

    auto makeHit = [&](Collider2D* c, Vector2 point, Vector2 normal, float dist) {
        RaycastHit2D& h = out.emplace_back();
        h.collider = c;
        h.point = point;
        h.normal = normal;
        h.distance = dist;
        h.fraction = length > 0 ? dist / length : 0.0f;
        Rigidbody2D* rb = c->attachedRigidbody();
        h.rigidbody = rb;
        h.transform = rb ? rb->transform() : c->transform();
    };

    // Colliders around the origin are hit at once.
    std::vector<Collider2D*>& inside = insideScratch_;
    OverlapPointInto(origin, layerMask, hitTriggers, inside);
    // Nothing can be nearer than distance 0, so the ray is not cast at all; the first to join the
    // world wins.
    if (nearestOnly && !inside.empty()) {
        makeHit(inside.front(), origin, -d, 0.0f);
        return;
    }
    // A ray needs some length, so the overlap result is the whole answer here.
    if (length <= 0) {
        out.reserve(inside.size());
        for (Collider2D* c : inside) makeHit(c, origin, -d, 0.0f);
        return;
    }

    const b2BroadPhase& bp = world_->GetContactManager().m_broadPhase;
    // Starts again at 1 before the counter can overflow.
    rayStamp_ = rayStamp_ == std::numeric_limits<int>::max() ? 1 : rayStamp_ + 1;
    std::vector<RayHit>& hits = rayScratch_;
    hits.clear();
    RayCollector rc{&bp, this, layerMask, hitTriggers, rayStamp_, hits};
    b2RayCastInput in;
    in.p1 = ToB2(origin);
    in.p2 = ToB2(origin + d * length);
    in.maxFraction = 1.0f;
    bp.RayCast(&rc, in);
    // Hits are filtered in place: kept never runs ahead of i, and the entry is copied before its
    // slot can be overwritten.
    size_t kept = 0;
    for (size_t i = 0; i < hits.size(); ++i) {
        RayHit h = hits[i];
        // Colliders around the origin are added below at distance 0, so what the ray found on them
        // is dropped.
        if (!inside.empty() && std::find(inside.begin(), inside.end(), h.c) != inside.end()) continue;
        float dist = h.fraction * length;
        // Near 100000 neighbouring floats are about 0.008 apart. A hit near 40 is cast again over
        // a ray of 41, where a fraction of about 0.9756 gives 40 with far less rounding. If the
        // short ray misses, the first result stands.
        if (length > 100.0f) {
            // Cast again over a short ray, so the far end does not cost precision.
            b2RayCastInput near;
            near.p1 = in.p1;
            near.p2 = ToB2(origin + d * (dist + 1.0f));
            near.maxFraction = 1.0f;
            float f2;
            b2Vec2 n2;
            if (RayCollector::CastFixture(h.f, h.child, near, f2, n2)) {
                dist = f2 * (dist + 1.0f);
                h.normal = n2;
            }
        }
        h.dist = dist;
        hits[kept++] = h;
    }
    hits.resize(kept);
    // The null fixture marks a hit at the origin, which the output loop below turns into distance
    // 0 with the normal facing back along the ray.
    for (Collider2D* c : inside) hits.push_back({c, nullptr, 0, 0.0f, ToB2(-d), 0.0f});
    // Nearest first; colliders at one distance in the order they joined the world. Each
    // collider is here once, so the order is total and no stable sort is needed.
    std::sort(hits.begin(), hits.end(), [](const RayHit& a, const RayHit& b) {
        if (a.dist != b.dist) return a.dist < b.dist;
        return a.c->worldOrder() < b.c->worldOrder();
    });
    if (nearestOnly && hits.size() > 1) hits.resize(1);
    out.reserve(hits.size());
    for (const RayHit& h : hits) {
        if (!h.f) makeHit(h.c, origin, -d, 0.0f);
        else makeHit(h.c, origin + d * h.dist, FromB2(h.normal), h.dist);
    }
    return;
}

Bounds PhysicsWorld::ColliderBounds(const Collider2D* c) {
    FlushMoves();
    // Without registration there are no fixtures in the world to measure.
    if (!c->registered_) return Bounds();
    float z = c->transform()->position().z;
    bool any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The first point sets the box, so the zeros it starts from do not pull the bounds towards the
    // world's origin.
    auto add = [&](b2Vec2 p, float r) {
        if (!any) {
            x0 = p.x - r;
            x1 = p.x + r;
            y0 = p.y - r;
            y1 = p.y + r;
            any = true;
            return;
        }
        x0 = std::min(x0, p.x - r);
        x1 = std::max(x1, p.x + r);
        y0 = std::min(y0, p.y - r);
        y1 = std::max(y1, p.y + r);
    };
    for (const b2Fixture* f : c->fixtures_) {
        const b2Transform& xf = f->GetBody()->GetTransform();
        const b2Shape* s = f->GetShape();
        if (s->GetType() == b2Shape::e_circle) {
            add(b2Mul(xf, static_cast<const b2CircleShape*>(s)->m_p), s->m_radius);
        } else if (s->GetType() == b2Shape::e_polygon) {
            const auto* poly = static_cast<const b2PolygonShape*>(s);
            // Growing the corners by the radius gives the exact box of a rounded polygon: corners
            // from -1 to 1 with radius 0.25 span -1.25 to 1.25. For plain polygons the radius is 0
            // and the collision skin stays out.
            float r = QueryRadius(f, c);
            for (int i = 0; i < poly->m_count; ++i) add(b2Mul(xf, poly->m_vertices[i]), r);
        }
    }
    // A collider whose shape was too small or invalid has no fixtures; it gets a box of no size at
    // its offset point.
    if (!any) {
        Vector3 p = c->transform()->TransformPoint(c->offset());
        return Bounds(Vector3{p.x, p.y, z}, Vector3{});
    }
    Bounds b;
    b.SetMinMax({x0, y0, z}, {x1, y1, z});
    return b;
}

}  // namespace engine
