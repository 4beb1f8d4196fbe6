// Joint breaks, bleeding wounds and the blood-amount switches of the wound reactions.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/TestWorld.h"
#include "engine/physics/Joint2D.h"
#include "engine/time/Time.h"
#include "game/Area/CreateHitObject.h"
#include "game/Area/DestroyJoint.h"
#include "game/Area/SourceOfBlood.h"
#include "game/damage/Blood.h"
#include "GoreTestSupport.h"

using namespace game;
using engine::Vector2;

namespace {

// These are plain pointers into the scene. `hinge` is read only while the joint still exists; once
// a break is due, the tests ask the lower body for its hinge component instead.
struct Pair {
    goretest::Limb upper;
    engine::Rigidbody2D* lowerBody = nullptr;
    engine::HingeJoint2D* hinge = nullptr;
};

// An upper limb and a 1 kg lower body hanging from it by a hinge at y = -1.
Pair MakePair() {
    Pair p;
    p.upper = goretest::MakeLimb("Upper");
    engine::BuildScope scope;
    auto* g = engine::GameObject::Create("Lower", p.upper.root->transform());
    g->transform()->SetPosition({0, -1, 0});
    p.lowerBody = g->AddComponent<engine::Rigidbody2D>();
    // Without gravity, the velocities read after a hit come from the reaction's push alone.
    p.lowerBody->SetGravityScale(0);
    p.lowerBody->SetMass(1);
    // The box spans local y from -1 to 0 and the object sits at y = -1, so the body hangs from y =
    // -1 down to -2. Its centre is 0.5 below the hinge, which gives the outward push its
    // direction.
    g->AddComponent<engine::PolygonCollider2D>()->SetPoints(goretest::Box(-0.1f, -1.0f, 0.1f, 0.0f));
    p.hinge = g->AddComponent<engine::HingeJoint2D>();
    p.hinge->SetConnectedBody(p.upper.body);
    p.hinge->SetAnchor({0, 0});
    // Local (0, -1) on the upper body and local (0, 0) on the lower one are the same world point,
    // so the hinge starts out satisfied and does not pull the bodies together.
    p.hinge->SetConnectedAnchor({0, -1});
    p.hinge->SetUseLimits(true);
    // The delayed-break test measures the loosening from these limits, so its constants -10 and 10
    // have to follow any change here.
    p.hinge->SetLimits({-10, 10});
    return p;
}

// Strikes the centre of the area that `AddArea` builds, with an amount equal to its health of 1,
// so one call is enough to activate it. The cast gives the null argument a definite pointer type
// for the call.
void Hit(goretest::Limb& l) { l.areas->HitTestAreas({0, -0.5f}, 1, static_cast<const engine::Object*>(nullptr)); }

}  // namespace

TEST(GoreJoint, BreakFreesLimbWithOutwardImpulse) {
    engine::TestWorld world(7);
    Pair p = MakePair();
    auto* dj = p.upper.spriteObject->AddComponent<DestroyJoint>();
    dj->body = p.lowerBody;
    dj->connectedBody = p.upper.body;
    dj->impulse = 3;
    dj->impulseType = engine::ForceMode2D::Impulse;
    goretest::AddArea(p.upper, dj);
    world.Step();
    Hit(p.upper);
    // Pushed at the hinge's anchor (0, -1) toward its centre of mass (0, -1.5): straight down.
    EXPECT_NEAR(p.lowerBody->velocity().x, 0.0f, 1e-4f);
    // An impulse of 3 on a mass of 1 kg changes the velocity by 3 / 1 = 3, here downward.
    EXPECT_NEAR(p.lowerBody->velocity().y, -3.0f, 1e-3f);
    // The connected body is driven the opposite way. Just the direction is checked, not the size.
    EXPECT_GT(p.upper.body->velocity().y, 0.0f);
    // The hinge and the reaction are removed when the frame ends, so both checks have to come
    // after this step.
    world.Step();
    EXPECT_FALSE(p.lowerBody->GetComponent<engine::HingeJoint2D>());
    EXPECT_FALSE(p.upper.spriteObject->GetComponent<DestroyJoint>());
}

// The pellets of one blast hit in the same frame, while a reaction that has acted is still on
// its object until the frame ends: the later pellets must not break and push a second time.
TEST(GoreJoint, BrokenJointIgnoresTheRestOfTheBlast) {
    engine::TestWorld world(10);
    Pair p = MakePair();
    auto* dj = p.upper.spriteObject->AddComponent<DestroyJoint>();
    dj->body = p.lowerBody;
    dj->connectedBody = p.upper.body;
    dj->impulse = 3;
    dj->torque = 0.5f;
    dj->impulseType = engine::ForceMode2D::Impulse;
    int heard = 0;
    dj->onActivationListener.Append(ComponentListener<DestroyJoint>([&](AreaBody&, DestroyJoint&) { ++heard; }));
    goretest::AddArea(p.upper, dj);
    world.Step();
    Hit(p.upper);
    // The state after the first hit is the reference. The later hits are compared with it rather
    // than with fixed numbers, so the check holds whatever push and spin the break gave.
    const Vector2 v = p.lowerBody->velocity();
    const float w = p.lowerBody->angularVelocity();
    // There is deliberately no `Step` between the three hits; a step would end the frame and take
    // the spent reaction off the object.
    Hit(p.upper);
    Hit(p.upper);
    EXPECT_EQ(heard, 1);
    EXPECT_NEAR(p.lowerBody->velocity().y, v.y, 1e-5f);
    EXPECT_NEAR(p.lowerBody->angularVelocity(), w, 1e-3f);

    // The same rule is checked for the reaction that collects its joints from a body instead of
    // being given one. `Hit` goes through the area list of `q`, so the first pair is not struck
    // again although it occupies the same place.
    Pair q = MakePair();
    auto* tear = q.upper.spriteObject->AddComponent<DestroyBodyJoints>();
    tear->sourceJoints = DestroyBodyJoints::SourceJoints::Body;
    tear->body = q.lowerBody;
    tear->impulse = 2;
    int torn = 0;
    tear->onActivationListener.Append(ComponentListener<DestroyBodyJoints>([&](AreaBody&, DestroyBodyJoints&) { ++torn; }));
    goretest::AddArea(q.upper, tear);
    world.Step();
    Hit(q.upper);
    const Vector2 u = q.lowerBody->velocity();
    Hit(q.upper);
    EXPECT_EQ(torn, 1);
    EXPECT_NEAR(q.lowerBody->velocity().y, u.y, 1e-5f);
    world.Step();
    EXPECT_FALSE(q.lowerBody->GetComponent<engine::HingeJoint2D>());
}

TEST(GoreJoint, DelayedBreakLoosensHingeThenTearsWithinThePause) {
    engine::TestWorld world(8);
    Pair p = MakePair();
    auto* dj = p.upper.spriteObject->AddComponent<DestroyJoint>();
    dj->body = p.lowerBody;
    dj->connectedBody = p.upper.body;
    dj->pauseTime = 0.4f;
    dj->impulse = 1;
    goretest::AddArea(p.upper, dj);
    world.Step();
    Hit(p.upper);
    const auto lim = p.hinge->limits();
    // Each limit opens outward by 40 to 69 degrees. Starting from -10 and 10, the lower one ends
    // between -79 and -50 and the upper one between 50 and 79.
    EXPECT_GE(-10 - lim.min, 40.0f);
    EXPECT_LE(-10 - lim.min, 69.0f);
    EXPECT_GE(lim.max - 10, 40.0f);
    EXPECT_LE(lim.max - 10, 69.0f);
    EXPECT_TRUE(dj->isDestroyTimer);
    Hit(p.upper);  // ignored while timing
    // The clock starts after the hit. The loop below gives up after one second, so a hinge that
    // never tears fails the upper bound instead of hanging the test.
    const float start = engine::Time::time;
    while (p.lowerBody->GetComponent<engine::HingeJoint2D>() && engine::Time::time - start < 1.0f) world.Step();
    const float took = engine::Time::time - start;
    // The tear is accepted in a window around the `pauseTime` of 0.4 s, not at that exact moment.
    EXPECT_GE(took, 0.29f);
    EXPECT_LE(took, 0.52f);
}

TEST(GoreJoint, BodyJointsTearKeepsHingeUntilPauseAndEmptyBodyRemovesReaction) {
    engine::TestWorld world(9);
    Pair p = MakePair();
    // A second joint of another kind on the same body shows that the pause applies to the hinge
    // and not to the other joint: this one is gone after a single step.
    auto* spring = p.lowerBody->gameObject()->AddComponent<engine::DistanceJoint2D>();
    spring->SetConnectedBody(p.upper.body);
    auto* tear = p.upper.spriteObject->AddComponent<DestroyBodyJoints>();
    tear->sourceJoints = DestroyBodyJoints::SourceJoints::Body;
    tear->body = p.lowerBody;
    tear->pauseTime = 0.2f;
    goretest::AddArea(p.upper, tear);
    world.Step();
    Hit(p.upper);
    world.Step();
    EXPECT_FALSE(p.lowerBody->GetComponent<engine::DistanceJoint2D>());
    EXPECT_TRUE(p.lowerBody->GetComponent<engine::HingeJoint2D>());
    // Waits twice the pause of 0.2 s, so the check does not depend on the exact moment of the
    // tear.
    world.StepSeconds(0.4f);
    EXPECT_FALSE(p.lowerBody->GetComponent<engine::HingeJoint2D>());

    goretest::Limb lone = goretest::MakeLimb("Lone");
    auto* empty = lone.spriteObject->AddComponent<DestroyBodyJoints>();
    empty->sourceJoints = DestroyBodyJoints::SourceJoints::Body;
    // `MakeLimb` gives this body a collider but no joints. The reaction still tells its listener
    // once and then removes itself, so it does not linger with nothing to tear.
    empty->body = lone.body;
    int heard = 0;
    empty->onActivationListener.Append(
        ComponentListener<DestroyBodyJoints>([&](AreaBody&, DestroyBodyJoints&) { ++heard; }));
    goretest::AddArea(lone, empty);
    world.Step();
    Hit(lone);
    world.Step();
    EXPECT_EQ(heard, 1);
    EXPECT_FALSE(lone.spriteObject->GetComponent<DestroyBodyJoints>());
}

TEST(GoreWound, SourceThrowsCountedSeriesAndBloodAmountZeroStopsIt) {
    engine::TestWorld world(11);
    Blood::max = 16;
    // The drop list is static and outlives a test, so drops left by an earlier one would be
    // counted below.
    Blood::listDrops.clear();
    // A drop template: no animation needed to fly.
    auto* tplObj = engine::GameObject::Create("drop");
    auto* tpl = tplObj->AddComponent<Blood>();
    tpl->gravity = {0, -10};
    tpl->SetEnabled(false);

    goretest::Limb l = goretest::MakeLimb("Neck");
    l.root->AddComponent<engine::AudioSource>();  // the body's floor line
    auto* src = l.spriteObject->AddComponent<SourceOfBlood>();
    src->drops = tpl;
    // One less than the `Blood::max` of 16, so the drops of the whole series can be in the list
    // together when they are counted.
    src->totalElements = 15;
    goretest::AddArea(l, src);
    world.Step();
    Hit(l);
    Hit(l);  // the same instant starts it once
    // The hit only starts the source. No drop has been taken off the count yet; the throwing
    // happens during the steps that follow.
    EXPECT_EQ(src->totalElements, 15);
    world.StepSeconds(2.0f);
    int launched = 0;
    // Entries of the list can be empty, so the filled ones are counted instead of taking its size.
    for (auto& d : Blood::listDrops) launched += d ? 1 : 0;
    EXPECT_EQ(launched, 15);
    EXPECT_FALSE(l.spriteObject->GetComponent<SourceOfBlood>()) << "a source of one area removes itself when done";

    // The options' blood amount 0: the pool is empty and a new wound drops itself.
    Blood::max = 0;
    goretest::Limb m = goretest::MakeLimb("Wrist");
    auto* dry = m.spriteObject->AddComponent<SourceOfBlood>();
    dry->drops = tpl;
    goretest::AddArea(m, dry);
    // No hit is made here: the reaction has to go by itself within these two steps.
    world.Step();
    world.Step();
    EXPECT_FALSE(m.spriteObject->GetComponent<SourceOfBlood>());
    // The limit is static, so leaving it at 0 would carry over into later tests.
    Blood::max = 16;
}

TEST(GoreWound, HitObjectRingMovesOldestCopy) {
    engine::TestWorld world(12);
    auto* tpl = engine::GameObject::Create("mark", nullptr, false);
    goretest::Limb l = goretest::MakeLimb("Torso");
    auto* c = l.spriteObject->AddComponent<CreateHitObject>();
    c->obj = tpl;
    c->max = 5;
    AreaBody& a = goretest::AddArea(l, c);
    // The loop needs seven activations from one area, which `AddArea` sets up with a health of
    // just 1.
    a.reuse = true;
    world.Step();
    for (int i = 0; i < 7; ++i) {
        // Each hit lies 0.01 further along x, so a copy's position tells which hit placed it last.
        l.areas->HitTestAreas({0.01f * static_cast<float>(i), -0.5f}, 1, static_cast<const engine::Object*>(nullptr));
    }
    int copies = 0;
    for (auto& g : engine::Engine::Get().objects()) copies += (g->name() == "mark" && g.get() != tpl) ? 1 : 0;
    EXPECT_EQ(copies, 5);
    // Hits 0 to 4 fill the five places of the ring. Hit 5 then moves the copy in place 0 to x =
    // 0.05, and hit 6 moves the one in place 1 to x = 0.06.
    EXPECT_NEAR(c->ring[1]->transform()->position().x, 0.06f, 1e-5f);
}
