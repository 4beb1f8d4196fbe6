// Bodies, compound shapes, joints and the two-way link between transforms and bodies, including
// creation and destruction between the fixed steps of one frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/TestWorld.h"
#include "engine/physics/Physics.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

constexpr float kStep = 0.02f;

GameObject* Floor(float y = 0, int layer = 0) {
    auto* g = GameObject::Create("floor");
    g->layer = layer;
    g->transform()->SetPosition(Vector2{0, y - 0.5f});
    g->AddComponent<BoxCollider2D>()->SetSize({100, 1});
    return g;
}

Rigidbody2D* Crate(const std::string& name, Vector2 pos, Vector2 size = {1, 1}, Transform* parent = nullptr) {
    auto* g = GameObject::Create(name, parent);
    g->transform()->SetPosition(pos);
    g->AddComponent<BoxCollider2D>()->SetSize(size);
    return g->AddComponent<Rigidbody2D>();
}

TEST(PhysicsBody, CompoundBodyMassAndCentreFromChildColliders) {
    TestWorld world(1);
    auto* g = GameObject::Create("body");
    g->transform()->SetPosition(Vector2{10, 5});
    g->transform()->SetEulerAngles({0, 0, 90});
    auto* rb = g->AddComponent<Rigidbody2D>();
    rb->SetUseAutoMass(true);
    auto* left = GameObject::Create("left", g->transform());
    left->transform()->SetLocalPosition({-1, 0, 0});
    left->AddComponent<BoxCollider2D>();  // 1 x 1
    auto* right = GameObject::Create("right", g->transform());
    right->transform()->SetLocalPosition({2, 0, 0});
    right->transform()->SetLocalScale({2, 1, 1});
    right->AddComponent<BoxCollider2D>();  // 2 x 1 after scale

    EXPECT_EQ(left->GetComponent<BoxCollider2D>()->attachedRigidbody(), rb);
    EXPECT_EQ(right->GetComponent<BoxCollider2D>()->attachedRigidbody(), rb);
    EXPECT_EQ(rb->GetAttachedColliders().size(), 2u);
    // Areas 1 and 2 at local x -1 and 2: mass 3, centre at x 1 in the body's frame, which is
    // turned by 90 degrees in the world.
    EXPECT_NEAR(rb->mass(), 3.0f, 1e-4f);
    EXPECT_NEAR(rb->centerOfMass().x, 1.0f, 1e-4f);
    EXPECT_NEAR(rb->centerOfMass().y, 0.0f, 1e-4f);
    EXPECT_NEAR(rb->worldCenterOfMass().x, 10.0f, 1e-4f);
    EXPECT_NEAR(rb->worldCenterOfMass().y, 6.0f, 1e-4f);

    // Leaving automatic mass keeps the mass; a set mass keeps the centre.
    rb->SetUseAutoMass(false);
    EXPECT_NEAR(rb->mass(), 3.0f, 1e-4f);
    rb->SetMass(6);
    EXPECT_NEAR(rb->mass(), 6.0f, 1e-4f);
    EXPECT_NEAR(rb->centerOfMass().x, 1.0f, 1e-4f);

    // A collider removed at run time leaves the body's shape.
    rb->SetUseAutoMass(true);
    Object::DestroyImmediate(right->GetComponent<BoxCollider2D>());
    EXPECT_NEAR(rb->mass(), 1.0f, 1e-4f);
    EXPECT_NEAR(rb->centerOfMass().x, -1.0f, 1e-4f);

    // A nested body takes the colliders below it; removing it gives them back.
    auto* inner = left->AddComponent<Rigidbody2D>();
    EXPECT_EQ(left->GetComponent<BoxCollider2D>()->attachedRigidbody(), inner);
    EXPECT_TRUE(rb->GetAttachedColliders().empty());
    Object::DestroyImmediate(inner);
    EXPECT_EQ(left->GetComponent<BoxCollider2D>()->attachedRigidbody(), rb);
    // The ray reports the body's transform for a collider on a child.
    auto hit = Physics2D::Raycast({0, 4}, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider.get(), left->GetComponent<BoxCollider2D>());
    EXPECT_EQ(hit.transform.get(), g->transform());
    EXPECT_EQ(hit.rigidbody.get(), rb);
}

TEST(PhysicsBody, TransformsFollowBodiesAfterEachStep) {
    TestWorld world(1);
    Floor();
    auto* rb = Crate("crate", {0, 10});
    EXPECT_EQ(Physics2D::gravity(), Vector2(0, -9.81f));
    world.StepWith(kStep);
    // One step of semi-implicit Euler: v = g dt, y -= v dt.
    EXPECT_NEAR(rb->velocity().y, -9.81f * kStep, 1e-4f);
    EXPECT_NEAR(rb->transform()->position().y, 10 - 9.81f * kStep * kStep, 1e-5f);
    EXPECT_EQ(Vector2(rb->transform()->position()), rb->position());
    world.StepSeconds(3);
    // Landed on the floor (top at 0): the centre rests half a size above it.
    EXPECT_NEAR(rb->transform()->position().y, 0.5f, 0.02f);
    EXPECT_NEAR(rb->velocity().y, 0.0f, 0.05f);
    // Resting bodies fall again when their support moves away or goes.
    auto* shelf = GameObject::Create("shelf");
    shelf->transform()->SetPosition(Vector2{20, 4.5f});
    shelf->AddComponent<BoxCollider2D>()->SetSize({4, 1});
    auto* onShelf = Crate("onShelf", {19, 5.5f});
    auto* onShelf2 = Crate("onShelf2", {21, 5.5f});
    world.StepSeconds(2);
    ASSERT_FALSE(onShelf->IsAwake());
    ASSERT_NEAR(onShelf->position().y, 5.5f, 0.02f);
    shelf->transform()->SetPosition(Vector2{20, 2});
    world.StepSeconds(1);
    EXPECT_NEAR(onShelf->position().y, 3.0f, 0.02f);
    Object::DestroyImmediate(shelf->GetComponent<BoxCollider2D>());
    world.StepSeconds(2);
    EXPECT_NEAR(onShelf->position().y, 0.5f, 0.02f);
    EXPECT_NEAR(onShelf2->position().y, 0.5f, 0.02f);

    // Settings: gravity scale, drag, kinematic and non-simulated bodies.
    struct Case {
        const char* what;
        std::function<void(Rigidbody2D*)> set;
        float expectY;  // after 0.5 s from y = 20 at rest
    };
    float freeFall = 20 - 0.5f * 9.81f * 0.5f * 0.5f;
    std::vector<Case> cases = {
        {"gravity scale 0", [](Rigidbody2D* r) { r->SetGravityScale(0); }, 20},
        {"gravity scale 2 falls farther", [](Rigidbody2D* r) { r->SetGravityScale(2); }, 20 - 9.81f * 0.25f},
        {"kinematic ignores gravity", [](Rigidbody2D* r) { r->SetBodyType(RigidbodyType2D::Kinematic); }, 20},
        {"not simulated stays", [](Rigidbody2D* r) { r->SetSimulated(false); }, 20},
        {"plain fall", [](Rigidbody2D*) {}, freeFall},
    };
    for (auto& c : cases) {
        auto* b = Crate(c.what, {50, 20});
        c.set(b);
        world.StepWith(kStep);
        for (int i = 1; i < 25; ++i) world.StepWith(kStep);
        EXPECT_NEAR(b->transform()->position().y, c.expectY, 0.1f) << c.what;
        Object::DestroyImmediate(b->gameObject());
    }
    auto* dragged = Crate("drag", {60, 20});
    dragged->SetGravityScale(0);
    dragged->SetDrag(5);
    dragged->SetVelocity({10, 0});
    world.StepSeconds(0.5f);
    EXPECT_LT(dragged->velocity().x, 2.0f);
    EXPECT_GT(dragged->velocity().x, 0.0f);
}

TEST(PhysicsBody, MovingTransformsMovesBodiesAtOnce) {
    TestWorld world(1);
    auto* parent = GameObject::Create("parent");
    auto* rb = Crate("crate", {0, 0}, {1, 1}, parent->transform());
    rb->SetGravityScale(0);
    auto* wall = GameObject::Create("wall", parent->transform());
    wall->AddComponent<BoxCollider2D>();
    wall->transform()->SetPosition(Vector2{5, 0});

    rb->transform()->SetPosition(Vector2{3, 4});
    EXPECT_EQ(rb->position(), Vector2(3, 4));
    EXPECT_EQ(Physics2D::OverlapPoint({3, 4}), rb->GetComponent<BoxCollider2D>());
    rb->transform()->SetEulerAngles({0, 0, 45});
    EXPECT_NEAR(rb->rotation(), 45.0f, 1e-4f);
    EXPECT_TRUE(Physics2D::OverlapPoint({3, 4.65f}) != nullptr);  // a turned box reaches higher

    // Moving a parent carries bodies and static colliders below it.
    parent->transform()->SetPosition(Vector2{100, 0});
    EXPECT_EQ(rb->position(), Vector2(103, 4));
    EXPECT_EQ(Physics2D::OverlapPoint({105, 0}), wall->GetComponent<BoxCollider2D>());
    EXPECT_EQ(Physics2D::OverlapPoint({5, 0}), nullptr);

    // Reparenting under a moved object: the body follows its new parent's moves.
    auto* other = GameObject::Create("other");
    rb->transform()->SetParent(other->transform());
    other->transform()->SetPosition(Vector2{-50, 0});
    EXPECT_EQ(rb->position(), Vector2(53, 4));
    parent->transform()->SetPosition(Vector2{0, 0});
    EXPECT_EQ(rb->position(), Vector2(53, 4));

    // Setting the body's pose moves the transform with it, and keeps the velocity.
    rb->SetVelocity({1, 0});
    rb->SetPosition({7, 8});
    rb->SetRotation(370);
    EXPECT_EQ(Vector2(rb->transform()->position()), Vector2(7, 8));
    EXPECT_NEAR(rb->transform()->eulerAngles().z, 10.0f, 1e-3f);
    EXPECT_NEAR(rb->rotation(), 370.0f, 1e-3f);
    EXPECT_EQ(rb->velocity(), Vector2(1, 0));
    world.StepWith(kStep);
    EXPECT_NEAR(rb->position().x, 7.02f, 1e-4f);

    // Moved and then destroyed before anything looked: nothing is left behind.
    auto* temp = Crate("temp", {0, -20});
    temp->transform()->SetPosition(Vector2{1, -20});
    Object::DestroyImmediate(temp->gameObject());
    EXPECT_EQ(Physics2D::OverlapPoint({1, -20}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({0, -20}), nullptr);
}

TEST(PhysicsBody, NestedBodiesMoveOnTheirOwn) {
    TestWorld world(1);
    auto* parent = Crate("parent", {0, 10});
    parent->SetGravityScale(0);
    parent->SetVelocity({10, 0});
    auto* child = Crate("child", {0, 5}, {1, 1}, parent->transform());
    child->SetGravityScale(0);
    auto* carried = Crate("carried", {0, 15}, {1, 1}, parent->transform());
    carried->SetSimulated(false);
    world.StepSeconds(1);
    // The simulated child keeps its own place; the non-simulated one rides along with its parent.
    EXPECT_NEAR(parent->position().x, 10.0f, 1e-3f);
    EXPECT_NEAR(child->transform()->position().x, 0.0f, 1e-3f);
    EXPECT_NEAR(child->position().x, 0.0f, 1e-3f);
    EXPECT_NEAR(carried->transform()->position().x, 10.0f, 1e-3f);
    EXPECT_NEAR(carried->position().x, 10.0f, 1e-3f);
    // Switched on, it starts where it was carried to and is seen by queries.
    EXPECT_EQ(Physics2D::OverlapPoint({10, 15}), nullptr);
    carried->SetSimulated(true);
    EXPECT_EQ(Physics2D::OverlapPoint({10, 15}), carried->GetComponent<BoxCollider2D>());
}

TEST(PhysicsBody, ForcesImpulsesAndTorques) {
    TestWorld world(1);
    Physics2D::SetGravity({0, 0});
    struct Case {
        const char* what;
        std::function<void(Rigidbody2D*)> push;
        Vector2 velocity;
        float angular;  // degrees per second
    };
    // A 2 x 1 box of mass 2: inertia m (w^2 + h^2) / 12 = 5/6.
    const float inertia = 2.0f * 5.0f / 12.0f;
    std::vector<Case> cases = {
        {"impulse",
         [](Rigidbody2D* r) {
             r->AddForce({4, 0}, ForceMode2D::Impulse);
         },
         {2, 0},
         0},
        {"force over one step",
         [](Rigidbody2D* r) {
             r->AddForce({100, 0});
         },
         {100 * kStep / 2, 0},
         0},
        {"impulse off centre turns",
         [](Rigidbody2D* r) {
             r->AddForceAtPosition({0, 1}, {1, 0}, ForceMode2D::Impulse);
         },
         {0, 0.5f},
         1.0f / inertia * Mathf::Rad2Deg},
        {"angular impulse", [](Rigidbody2D* r) { r->AddTorque(2, ForceMode2D::Impulse); }, {0, 0}, 2 / inertia * Mathf::Rad2Deg},
        {"not simulated ignores",
         [](Rigidbody2D* r) {
             r->SetSimulated(false);
             r->AddForce({4, 0}, ForceMode2D::Impulse);
             r->SetSimulated(true);
         },
         {0, 0},
         0},
    };
    for (auto& c : cases) {
        auto* rb = Crate(c.what, {0, 0}, {2, 1});
        rb->SetMass(2);
        rb->SetAngularDrag(0);
        c.push(rb);
        world.StepWith(kStep);
        EXPECT_NEAR(rb->velocity().x, c.velocity.x, 1e-3f) << c.what;
        EXPECT_NEAR(rb->velocity().y, c.velocity.y, 1e-3f) << c.what;
        EXPECT_NEAR(rb->angularVelocity(), c.angular, 0.05f) << c.what;
        Object::DestroyImmediate(rb->gameObject());
    }
    Physics2D::ResetSettings();
}

// Runs a callback in FixedUpdate, so work lands between the fixed steps of one frame.
class StepHook : public Component {
    ZS_COMPONENT(StepHook)
public:
    std::function<void(int)> onStep;
    int steps = 0;
    void FixedUpdate() override {
        if (onStep) onStep(steps);
        ++steps;
    }
};

TEST(PhysicsBody, BodiesMadeAndDestroyedBetweenStepsOfOneFrame) {
    TestWorld world(1);
    Floor();
    auto* driver = GameObject::Create("driver")->AddComponent<StepHook>();
    world.StepWith(kStep);  // Start runs; FixedUpdate begins with the next frame

    Rigidbody2D* made = nullptr;
    auto* doomed = Crate("doomed", {5, 5});
    auto* marked = Crate("marked", {-5, 5});
    auto* joined = Crate("joined", {8, 5});
    auto* hinge = joined->gameObject()->AddComponent<HingeJoint2D>();
    hinge->SetConnectedBody(doomed);
    ASSERT_TRUE(hinge->working());
    std::vector<float> madeY;
    driver->onStep = [&](int step) {
        if (step == 1) made = Crate("made", {0, 10});
        if (step == 2) Object::DestroyImmediate(doomed->gameObject());
        if (step == 3) Object::Destroy(marked->gameObject());
        if (made) madeY.push_back(made->position().y);
    };
    world.StepWith(5 * kStep);  // five fixed steps in one frame
    ASSERT_EQ(driver->steps, 5);
    ASSERT_NE(made, nullptr);
    // The new body took part in the steps after it was made.
    EXPECT_EQ(madeY.size(), 4u);
    EXPECT_LT(made->position().y, 10.0f);
    EXPECT_NEAR(made->velocity().y, -9.81f * 4 * kStep, 1e-3f);
    // The destroyed body is gone from queries, and the joint that held it let go.
    EXPECT_EQ(Physics2D::OverlapPoint({5, 5 - 0.1f}), nullptr);
    EXPECT_FALSE(hinge->working());
    EXPECT_EQ(hinge->connectedBody(), nullptr);
    EXPECT_LT(joined->velocity().y, -0.5f);
    // One marked for destruction goes at the end of the frame.
    EXPECT_EQ(Physics2D::OverlapPoint({-5, 5}), nullptr);
    driver->onStep = nullptr;
    world.StepSeconds(1);
    EXPECT_LT(joined->position().y, 4.0f);
}

// Crates dropped in a leaning heap, so that they tumble and press on each other; their poses
// after a second.
std::vector<Vector2> HeapAfterASecond() {
    TestWorld world(1);
    Floor();
    std::vector<Rigidbody2D*> crates;
    for (int i = 0; i < 36; ++i) {
        const float x = 0.7f * static_cast<float>(i % 6) + 0.15f * static_cast<float>(i / 6);
        crates.push_back(Crate("crate", {x, 0.6f + 1.05f * static_cast<float>(i / 6)}, {0.6f, 0.9f}));
        crates.back()->SetAngularVelocity(static_cast<float>(i % 5) * 40.0f - 80.0f);
    }
    world.StepWith(kStep);
    world.StepSeconds(1);
    std::vector<Vector2> poses;
    for (Rigidbody2D* c : crates) poses.push_back(c->position());
    return poses;
}

TEST(PhysicsBody, AWorldLeftEmptyStepsANewSceneAsIfFresh) {
    const std::vector<Vector2> first = HeapAfterASecond();
    {
        // Another scene in between, its bodies made and destroyed in another order.
        TestWorld world(1);
        std::vector<GameObject*> made;
        for (int i = 0; i < 60; ++i)
            made.push_back(Crate("other", {static_cast<float>(i % 7) * 3, static_cast<float>(i)})->gameObject());
        world.StepSeconds(0.2f);
        for (int i = 59; i >= 0; i -= 2) Object::DestroyImmediate(made[static_cast<size_t>(i)]);
        world.StepWith(kStep);
    }
    const std::vector<Vector2> again = HeapAfterASecond();
    ASSERT_EQ(again.size(), first.size());
    int same = 0;
    for (size_t i = 0; i < first.size(); ++i) same += first[i].x == again[i].x && first[i].y == again[i].y;
    EXPECT_EQ(same, 36);
}

TEST(PhysicsBody, HingeLimitsHoldTheAngleRange) {
    struct Case {
        float lo, hi;
        bool connected;
    };
    for (Case c : {Case{-20, 30, false}, Case{-60, 45, true}, Case{10, -10, true}}) {
        TestWorld world(1);
        Rigidbody2D* anchorBody = nullptr;
        if (c.connected) {
            anchorBody = Crate("anchor", {0, 0}, {0.5f, 0.5f});
            anchorBody->SetBodyType(RigidbodyType2D::Kinematic);
        }
        // A rod held sideways at the pivot (the origin), swung upward; gravity then pulls it down.
        auto* rod = Crate("rod", {1.5f, 0}, {3, 0.2f});
        auto* hinge = rod->gameObject()->AddComponent<HingeJoint2D>();
        hinge->SetAnchor({-1.5f, 0});
        hinge->SetConnectedBody(anchorBody);
        hinge->SetUseLimits(true);
        hinge->SetLimits({c.lo, c.hi});
        rod->SetAngularVelocity(400);
        rod->SetVelocity({0, 400 * Mathf::Deg2Rad * 1.5f});  // turning about the pivot
        float lo = std::min(c.lo, c.hi), hi = std::max(c.lo, c.hi);
        float seenMin = 1e9f, seenMax = -1e9f;
        for (int i = 0; i < 150; ++i) {
            world.StepWith(kStep);
            float a = hinge->jointAngle();
            seenMin = std::min(seenMin, a);
            seenMax = std::max(seenMax, a);
            // The pivot stays put.
            Vector2 pivot = rod->transform()->TransformPoint(Vector2{-1.5f, 0});
            ASSERT_NEAR(pivot.magnitude(), 0.0f, 0.05f) << "step " << i;
        }
        EXPECT_GE(seenMin, lo - 2.0f) << c.lo << ".." << c.hi;
        EXPECT_LE(seenMax, hi + 2.0f) << c.lo << ".." << c.hi;
        // Both ends were reached: the push carried it up to the top, gravity down to the bottom.
        EXPECT_NEAR(seenMax, hi, 2.0f);
        EXPECT_NEAR(seenMin, lo, 2.0f);
        EXPECT_NEAR(hinge->jointAngle(), lo, 2.0f);  // at rest hanging on the lower limit
        EXPECT_GT(hinge->reactionForce().magnitude(), 0.0f);

        // Widening the limits at run time lets it swing lower, down to the new limit at most.
        hinge->SetLimits({lo - 40, hi + 40});
        float widenedMin = 1e9f;
        for (int i = 0; i < 100; ++i) {
            world.StepWith(kStep);
            widenedMin = std::min(widenedMin, hinge->jointAngle());
        }
        EXPECT_LT(widenedMin, lo - 25) << c.lo << ".." << c.hi;
        EXPECT_GE(widenedMin, lo - 42) << c.lo << ".." << c.hi;
        // Disabled, it lets go; enabled again, it holds again.
        hinge->SetEnabled(false);
        EXPECT_FALSE(hinge->working());
        hinge->SetEnabled(true);
        EXPECT_TRUE(hinge->working());
    }
}

// A joint lets go when either of its bodies goes and holds again, at the next step, once the
// body it needs is back, whichever way it went.
TEST(PhysicsBody, JointsFollowTheirBodiesGoingAndComing) {
    struct Case {
        const char* what;
        std::function<void(Rigidbody2D*, Rigidbody2D*)> drop, back;  // given the own and the connected body
        bool heldAfterBack;
    };
    const Case cases[] = {
        {"own body disabled", [](Rigidbody2D* o, Rigidbody2D*) { o->SetEnabled(false); },
         [](Rigidbody2D* o, Rigidbody2D*) { o->SetEnabled(true); }, true},
        {"connected object inactive", [](Rigidbody2D*, Rigidbody2D* t) { t->gameObject()->SetActive(false); },
         [](Rigidbody2D*, Rigidbody2D* t) { t->gameObject()->SetActive(true); }, true},
        {"own body destroyed, a new one added", [](Rigidbody2D* o, Rigidbody2D*) { Object::DestroyImmediate(o); },
         [](Rigidbody2D*, Rigidbody2D*) { GameObject::Find("own")->AddComponent<Rigidbody2D>(); }, true},
        {"connected body destroyed", [](Rigidbody2D*, Rigidbody2D* t) { Object::DestroyImmediate(t); },
         [](Rigidbody2D*, Rigidbody2D*) {}, false},
    };
    for (const Case& c : cases) {
        TestWorld world(1);
        Rigidbody2D* other = Crate("other", {0, 5});
        Rigidbody2D* own = Crate("own", {1, 5});
        auto* hinge = own->gameObject()->AddComponent<HingeJoint2D>();
        hinge->SetConnectedBody(other);
        world.StepWith(kStep);
        ASSERT_TRUE(hinge->working()) << c.what;
        c.drop(own, other);
        world.StepWith(kStep);
        EXPECT_FALSE(hinge->working()) << c.what;
        c.back(own, other);
        world.StepWith(kStep);
        EXPECT_EQ(hinge->working(), c.heldAfterBack) << c.what;
    }
}

TEST(PhysicsBody, JointKinds) {
    TestWorld world(1);
    struct Case {
        const char* what;
        std::function<Joint2D*(Rigidbody2D*, Rigidbody2D*)> make;
        std::function<bool(Rigidbody2D*, Rigidbody2D*)> holds;
    };
    std::vector<Case> cases = {
        {"distance keeps the anchors apart",
         [](Rigidbody2D* a, Rigidbody2D* b) {
             auto* j = b->gameObject()->AddComponent<DistanceJoint2D>();
             j->SetConnectedBody(a);
             return j;
         },
         [](Rigidbody2D* a, Rigidbody2D* b) {
             return std::fabs((b->position() - a->position()).magnitude() - 2.0f) < 0.05f;
         }},
        {"fixed keeps pose",
         [](Rigidbody2D* a, Rigidbody2D* b) {
             auto* j = b->gameObject()->AddComponent<FixedJoint2D>();
             j->SetConnectedBody(a);
             return j;
         },
         [](Rigidbody2D* a, Rigidbody2D* b) {
             return (b->position() - a->position() - Vector2(0, -2)).magnitude() < 0.05f;
         }},
        {"spring pulls back toward its length",
         [](Rigidbody2D* a, Rigidbody2D* b) {
             auto* j = b->gameObject()->AddComponent<SpringJoint2D>();
             j->SetConnectedBody(a);
             j->SetFrequency(4);
             j->SetDampingRatio(1);
             return j;
         },
         [](Rigidbody2D* a, Rigidbody2D* b) {
             float d = (b->position() - a->position()).magnitude();
             return d > 2.0f && d < 2.2f;
         }},
    };
    for (auto& c : cases) {
        auto* top = Crate("top", {0, 10}, {0.5f, 0.5f});
        top->SetBodyType(RigidbodyType2D::Kinematic);
        auto* hang = Crate("hang", {0, 8}, {0.5f, 0.5f});
        Joint2D* j = c.make(top, hang);
        ASSERT_TRUE(j->working()) << c.what;
        world.StepSeconds(2);
        EXPECT_TRUE(c.holds(top, hang)) << c.what << " at " << hang->position().y;
        Object::DestroyImmediate(top->gameObject());
        Object::DestroyImmediate(hang->gameObject());
    }
}

TEST(PhysicsBody, LayerMatrixDecidesWhatCollides) {
    TestWorld world(1);
    const int level = LayerMask::NameToLayer("Level"), gore = LayerMask::NameToLayer("Gore"),
              ragdoll = LayerMask::NameToLayer("Ragdoll");
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(gore, 0));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(gore, level));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(ragdoll, ragdoll));
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(ragdoll, 0));
    Floor(0, 0);        // a plain floor at 0
    Floor(-10, level);  // the level's floor at -10
    auto* drop = Crate("drop", {0, 5}, {0.5f, 0.5f});
    drop->gameObject()->layer = gore;
    auto* box = Crate("box", {3, 5}, {0.5f, 0.5f});
    world.StepSeconds(3);
    EXPECT_NEAR(drop->position().y, -10 + 0.25f, 0.05f);  // fell through the plain floor
    EXPECT_NEAR(box->position().y, 0.25f, 0.05f);
    // Turning a pair off at run time lets the box through too.
    Physics2D::IgnoreLayerCollision(0, 0);
    world.StepSeconds(2);
    EXPECT_LT(box->position().y, -5.0f);
    Physics2D::ResetSettings();
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(0, 0));
}

TEST(PhysicsBody, ClonesKeepSettingsAndRemapJoints) {
    TestWorld world(1);
    auto* root = GameObject::Create("ragdoll");
    auto* a = Crate("a", {0, 0}, {1, 1}, root->transform());
    auto* b = Crate("b", {0, -1}, {1, 1}, root->transform());
    a->SetMass(3);
    a->SetGravityScale(0.5f);
    a->SetSimulated(false);
    auto* j = b->gameObject()->AddComponent<HingeJoint2D>();
    j->SetConnectedBody(a);
    auto mat = PhysicsMaterial2D::Create("Flesh", 0.7f, 0.1f);
    a->GetComponent<BoxCollider2D>()->SetSharedMaterial(mat);

    GameObject* copy = Instantiate(root);
    auto* ca = copy->transform()->Find("a")->gameObject()->GetComponent<Rigidbody2D>();
    auto* cj = copy->transform()->Find("b")->gameObject()->GetComponent<HingeJoint2D>();
    EXPECT_NEAR(ca->mass(), 3.0f, 1e-4f);
    EXPECT_FLOAT_EQ(ca->gravityScale(), 0.5f);
    EXPECT_FALSE(ca->simulated());
    EXPECT_EQ(cj->connectedBody(), ca);
    EXPECT_TRUE(cj->working());
    EXPECT_EQ(ca->GetComponent<BoxCollider2D>()->sharedMaterial(), mat);
    EXPECT_FLOAT_EQ(ca->GetComponent<BoxCollider2D>()->friction(), 0.7f);
}

}  // namespace
