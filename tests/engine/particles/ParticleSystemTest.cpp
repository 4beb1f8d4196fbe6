// Particle emission, motion, lifetime and playing control, as effects such as settling blood
// use them: bursts under gravity, live particles read and written back, pause and restart.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/TestWorld.h"
#include "engine/math/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

// A system that only bursts `count` particles at time 0, built before it wakes.
ParticleSystem* Burster(int count, float lifetime, float gravityModifier, bool play = true) {
    // The scope closes when the function returns, so the system wakes with all the settings below
    // in place. Without it, playOnAwake would be read before it is set.
    BuildScope scope;
    GameObject* g = GameObject::Create("fx");
    ParticleSystem* ps = AddParticleSystem(g);
    ps->main.playOnAwake = play;
    ps->main.loop = false;
    ps->main.duration = 1;
    ps->main.startLifetime = lifetime;
    // With no start speed, gravity is the only thing that moves the particles.
    ps->main.startSpeed = 0;
    ps->main.gravityModifier = gravityModifier;
    ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
    // Turns off steady emission, so particle counts in the tests come from bursts and Emit calls
    // alone.
    ps->emission.rateOverTime = 0;
    ps->emission.bursts = {ParticleSystem::Burst(0, static_cast<float>(count))};
    return ps;
}

}  // namespace

TEST(ParticleSystem, BurstFallsUnderGravityAndDiesOnTime) {
    TestWorld world(7, 0.02f);
    ParticleSystem* ps = Burster(12, 0.5f, 2.0f);
    ps->shape.radius = 0;  // every particle starts at the emitter
    ps->transform()->SetPosition({3, 4, 0});
    world.Step();
    ASSERT_EQ(ps->particleCount(), 12);
    EXPECT_TRUE(ps->isPlaying());
    world.Step(9);  // 0.2 s in all
    for (const auto& q : ps->particles()) {
        // Ten steps of 0.02 s give -9.81 * 2 * 0.2 = -3.924. Particles born in the first step are
        // already moved and aged by that whole step, which is also why 0.5 - 0.2 = 0.3 s of life
        // remains.
        EXPECT_NEAR(q.velocity.y, -9.81f * 2 * 0.2f, 1e-3);  // gravity times modifier
        EXPECT_NEAR(q.velocity.x, 0, 1e-6);
        EXPECT_LT(q.position.y, 4.0f);
        EXPECT_NEAR(q.position.x, 3.0f, 1e-4);
        EXPECT_NEAR(q.remainingLifetime, 0.3f, 1e-4);
    }
    // Step 25 would land exactly on the 0.5 s lifetime, where float rounding decides, so the
    // checks sit one step to either side of it.
    world.Step(14);  // 0.48 s
    EXPECT_EQ(ps->particleCount(), 12);
    world.Step(2);  // 0.52 s
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isPlaying());   // its 1 s cycle is not over yet
    world.Step(25);                 // 1.02 s
    // Both conditions are needed: the particles died at 0.5 s, but the system kept playing until
    // its cycle ended.
    EXPECT_FALSE(ps->isPlaying());  // one cycle and nothing left
    EXPECT_TRUE(ps->isStopped());
}

TEST(ParticleSystem, RateOverTimeLoopsAndCapsAtMaxParticles) {
    TestWorld world(1, 0.1f);
    // Held by pointer so that it can be closed in the middle of the test, once the settings are
    // made and before the first step.
    BuildScope* scope = new BuildScope;
    ParticleSystem* ps = AddParticleSystem(GameObject::Create("rain"));
    ps->main.duration = 1;
    ps->main.startLifetime = 10;
    ps->emission.rateOverTime = 25;  // 2.5 per frame
    ps->main.maxParticles = 40;
    delete scope;
    world.Step(4);
    // The half particle left over in a frame carries into the next: 4 * 2.5 = 10. Dropping the
    // fraction each frame would give 8.
    EXPECT_EQ(ps->particleCount(), 10);
    world.Step(20);  // keeps emitting across cycles, held at the cap
    // 24 steps would emit 60, and with a 10 s lifetime none has died yet, so the cap alone holds
    // the count at 40.
    EXPECT_EQ(ps->particleCount(), 40);
    EXPECT_TRUE(ps->isEmitting());
    // 2.4 s of play in a 1 s cycle leaves 0.4; time() wraps with each loop.
    EXPECT_NEAR(ps->time(), 0.4f, 1e-4);
}

TEST(ParticleSystem, BurstCyclesAndStartDelay) {
    TestWorld world(1, 0.1f);
    // Not played on waking, because the delay and bursts have to be set before Play starts the
    // clock.
    ParticleSystem* ps = Burster(3, 5, 0, false);
    ps->main.startDelay = 0.25f;
    // The arguments are first time, count, number of cycles and interval.
    ps->emission.bursts = {ParticleSystem::Burst(0.1f, 3, 3, 0.2f)};  // at 0.1, 0.3, 0.5
    ps->Play();
    // One count per 0.1 s frame. The burst due at 0.35 s shows in the frame ending at 0.4, index
    // 3, and the later ones at indexes 5 and 7. The 5 s lifetime keeps counts from falling.
    std::vector<int> counts;
    for (int i = 0; i < 10; ++i) {
        world.Step();
        counts.push_back(ps->particleCount());
    }
    // Delay 0.25 s, then cycle time runs: bursts at 0.35, 0.55 and 0.75 s of play.
    EXPECT_EQ(counts, (std::vector<int>{0, 0, 0, 3, 3, 6, 6, 9, 9, 9}));
}

TEST(ParticleSystem, EmitWithOverridesAndSetParticlesWriteBack) {
    TestWorld world(1, 0.1f);
    ParticleSystem* ps = Burster(0, 2, 0, false);
    // Only the fields set here override the system. The plain Emit(1) below uses the main
    // settings, hence its lifetime of 2.
    ParticleSystem::EmitParams p;
    p.position = Vector3(1, 2, 0);
    p.velocity = Vector3(10, 0, 0);
    p.startSize = 0.5f;
    p.startColor = Color(1, 0, 0, 1);
    p.startLifetime = 1;
    ps->Emit(p, 2);
    ps->Emit(1);
    ASSERT_EQ(ps->particleCount(), 3);
    // Larger than needed on purpose: GetParticles returns how many entries it filled, and only
    // those are meaningful.
    std::vector<ParticleSystem::Particle> buf(8);
    ASSERT_EQ(ps->GetParticles(buf), 3);
    EXPECT_EQ(buf[0].position, Vector3(1, 2, 0));
    EXPECT_EQ(buf[0].startColor, Color(1, 0, 0, 1));
    EXPECT_EQ(buf[0].startSize, 0.5f);
    EXPECT_EQ(buf[2].startLifetime, 2);

    // A stopped system still moves and ages what it holds.
    world.Step();
    ps->GetParticles(buf);
    // 1 + 10 * 0.1 = 2.
    EXPECT_NEAR(buf[0].position.x, 2.0f, 1e-5);

    // Written back: a held particle stays, a dead one goes.
    buf[0].velocity = {};
    buf[0].startSize *= 3;
    // No remaining life marks a particle as dead, so SetParticles drops it and the count falls
    // from 3 to 2.
    buf[1].remainingLifetime = 0;
    // The count limits the write to the first three entries; the other five in the buffer were
    // never filled.
    ps->SetParticles(buf, 3);
    EXPECT_EQ(ps->particleCount(), 2);
    world.Step();
    // Velocity was cleared and gravity is off, so another step leaves it where it was written.
    EXPECT_NEAR(ps->particles()[0].position.x, 2.0f, 1e-5);
    EXPECT_EQ(ps->particles()[0].startSize, 1.5f);
}

TEST(ParticleSystem, PauseRestartAndSimulateActOnChildren) {
    TestWorld world(1, 0.1f);
    ParticleSystem* parent = Burster(5, 5, 1);
    ParticleSystem* child = Burster(4, 5, 1);
    // Both systems have woken on their own by now; from here on, calls on the parent reach the
    // child through the hierarchy.
    child->transform()->SetParent(parent->transform());
    world.Step(2);
    ASSERT_EQ(parent->particleCount(), 5);
    ASSERT_EQ(child->particleCount(), 4);
    // Copied by value, so it keeps the old position for the comparison after the pause.
    Vector3 before = child->particles()[0].position;

    parent->Pause();
    world.Step(3);
    EXPECT_TRUE(child->isPaused());
    EXPECT_EQ(child->particles()[0].position, before);  // frozen

    // The arguments are a time step of zero, include children, and restart.
    parent->Simulate(0, true, true);  // rewound and cleared, still paused
    EXPECT_EQ(child->particleCount(), 0);
    EXPECT_TRUE(child->isPaused());
    parent->Play();
    world.Step();
    // The rewind lets the burst at time 0 fire again, and the clear keeps the count at 5 instead
    // of 10.
    EXPECT_EQ(parent->particleCount(), 5);
    EXPECT_EQ(child->particleCount(), 4);

    parent->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(child->particleCount(), 0);
    EXPECT_FALSE(child->isPlaying());
    parent->Restart(false);  // only the parent
    world.Step();
    EXPECT_EQ(parent->particleCount(), 5);
    // The child stays stopped and empty, since Restart(false) leaves children alone.
    EXPECT_EQ(child->particleCount(), 0);
}

TEST(ParticleSystem, StartValuesRandomBetweenTwoAndLifetimeModules) {
    TestWorld world(3, 0.1f);
    ParticleSystem* ps = Burster(200, 1, 0, false);
    ps->main.startSize = MinMaxFloat(0.2f, 0.4f);
    ps->main.startColor = MinMaxColor(Color(0, 0, 0, 1), Color(1, 1, 1, 1));
    ps->main.startRotation = MinMaxFloat(-30, 30);
    ps->sizeOverLifetime.enabled = true;
    ps->sizeOverLifetime.size = AnimationCurve::Linear(0, 1, 1, 0);
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.color = Gradient::Linear(Color(1, 1, 1, 1), Color(1, 1, 1, 0));
    ps->Play();
    world.Step();
    float lo = 1, hi = 0;
    for (const auto& q : ps->particles()) {
        EXPECT_GE(q.startSize, 0.2f);
        EXPECT_LE(q.startSize, 0.4f);
        EXPECT_GE(q.rotation, -30.0f);
        EXPECT_LE(q.rotation, 30.0f);
        // One random number picks a point between the two colours for all channels, so a black to
        // white range gives only greys.
        EXPECT_NEAR(q.startColor.r, q.startColor.g, 1e-6);  // a blend, not three draws
        lo = std::min(lo, q.startSize);
        hi = std::max(hi, q.startSize);
    }
    // 200 draws over a width of 0.2 should nearly fill it; a narrow spread would mean the
    // particles share one draw.
    EXPECT_GT(hi - lo, 0.15f);
    // Five steps in all make 0.5 s of a 1 s life, so the size curve from 1 to 0 and the fading
    // alpha both stand at one half.
    world.Step(4);  // age 0.5 of 1
    const auto& q = ps->particles()[0];
    EXPECT_NEAR(q.GetCurrentSize(*ps), q.startSize * 0.5f, 1e-3);
    EXPECT_NEAR(q.GetCurrentColor(*ps).a, 0.5f, 1e-3);
}

TEST(ParticleSystem, ShapesPlaceAndAimParticles) {
    TestWorld world(5);
    struct Case {
        ParticleSystemShapeType type;
        float radius, angle;
    };
    const Case cases[] = {
        {ParticleSystemShapeType::Circle, 2, 0},
        {ParticleSystemShapeType::Cone, 1, 30},
        {ParticleSystemShapeType::Edge, 1.5f, 0},
        {ParticleSystemShapeType::Box, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // Nothing plays and no step runs, so the particles checked below are exactly as Emit
        // placed them.
        ParticleSystem* ps = Burster(0, 1, 0, false);
        // In local space, positions and velocities are relative to the emitter, and the limits
        // below need no offset.
        ps->main.simulationSpace = ParticleSystemSimulationSpace::Local;
        ps->main.startSpeed = 1;
        ps->shape.shapeType = c.type;
        ps->shape.radius = c.radius;
        ps->shape.angle = c.angle;
        ps->shape.boxSize = {4, 2};
        ps->Emit(300);
        for (const auto& q : ps->particles()) {
            Vector2 p(q.position), v(q.velocity);
            // The start speed is 1, so the velocity is also the unit direction.
            EXPECT_NEAR(v.magnitude(), 1.0f, 1e-4);
            switch (c.type) {
                case ParticleSystemShapeType::Circle:
                    EXPECT_LE(p.magnitude(), 2.0f + 1e-4f);
                    EXPECT_GT(Vector2::Dot(p, v), -1e-4f);  // outwards
                    break;
                case ParticleSystemShapeType::Cone:
                    // The cone lies in the 2D plane: particles start on a line across the emitter,
                    // with the radius as its half length, and fly along +x within the angle.
                    EXPECT_NEAR(p.x, 0, 1e-6);
                    EXPECT_LE(std::fabs(p.y), 1.0f);
                    EXPECT_LE(Vector2::Angle(v, {1, 0}), 30.0f + 1e-3f);
                    EXPECT_GE(v.y * p.y, -1e-6f);  // leans out on the side it starts
                    break;
                case ParticleSystemShapeType::Edge:
                    EXPECT_NEAR(p.x, 0, 1e-6);
                    EXPECT_LE(std::fabs(p.y), 1.5f);
                    EXPECT_EQ(v, Vector2(1, 0));
                    break;
                case ParticleSystemShapeType::Box:
                    // boxSize is the full size, so 4 by 2 reaches 2 and 1 from the centre.
                    EXPECT_LE(std::fabs(p.x), 2.0f);
                    EXPECT_LE(std::fabs(p.y), 1.0f);
                    EXPECT_EQ(v, Vector2(1, 0));
                    break;
            }
        }
    }
}

TEST(ParticleSystem, LocalSpaceFollowsTheEmitterWorldSpaceStays) {
    TestWorld world(1, 0.1f);
    ParticleSystem* local = Burster(1, 5, 0);
    ParticleSystem* global = Burster(1, 5, 0);
    // Changed before the first step, so the burst is already emitted in local space.
    local->main.simulationSpace = ParticleSystemSimulationSpace::Local;
    world.Step();
    // Moved only after the burst, so the bounds show whether living particles follow: local goes
    // from 0 to 5, world stays at 0.
    local->transform()->SetPosition({5, 0, 0});
    global->transform()->SetPosition({5, 0, 0});
    auto* lr = local->GetComponent<ParticleSystemRenderer>();
    auto* gr = global->GetComponent<ParticleSystemRenderer>();
    ASSERT_TRUE(lr && gr);
    EXPECT_NEAR(lr->bounds().center.x, 5.0f, 1e-5);
    EXPECT_NEAR(gr->bounds().center.x, 0.0f, 1e-5);
}

TEST(ParticleSystem, DrawsOneQuadPerParticleInItsSortingSlot) {
    TestWorld world(1, 0.1f);
    ParticleSystem* ps = Burster(3, 5, 0);
    // The burst fires in the first step, not on waking, so a size set here still applies to it.
    ps->main.startSize = 0.5f;
    auto* r = ps->GetComponent<ParticleSystemRenderer>();
    r->SetSortingOrder(7);
    world.Step();
    GameObject* camObj = GameObject::Create("cam");
    Camera* cam = camObj->AddComponent<Camera>();
    DrawList list;
    // Submit is called directly, so the list holds this renderer's items and no others.
    r->Submit(list, *cam);
    ASSERT_EQ(list.size(), 3u);
    const DrawItem& it = list.entries[0].item;
    EXPECT_EQ(it.sortingOrder, 7);
    // The quad is centred on the particle and as wide as its size.
    Vector2 c = it.toWorld.MultiplyPoint({0.5f, 0.5f});
    EXPECT_NEAR(c.x, ps->particles()[0].position.x, 1e-5);
    // The distance between two mapped corners of the unit quad gives its width, whatever its
    // rotation.
    EXPECT_NEAR((it.toWorld.MultiplyPoint({1, 0}) - it.toWorld.MultiplyPoint({0, 0})).magnitude(), 0.5f, 1e-5);
}

TEST(ParticleSystem, DrawsFromPrivateRandomsSoGameRandomIsUntouched) {
    TestWorld world(11, 0.1f);
    // The same seed goes to the game generator and to the reference one below, so both produce the
    // same sequence.
    Random::InitState(42);
    float expectFirst;
    {
        RandomGenerator g(42);
        g.NextU32();  // the one draw a start takes to seed the system
        expectFirst = g.value();
    }
    ParticleSystem* ps = Burster(100, 1, 0, false);
    // A range makes each of the 100 particles need a random number.
    ps->main.startSize = MinMaxFloat(0, 1);
    ps->Play();
    world.Step();
    // Had those sizes come from the game generator, it would be many draws further on and this
    // value would differ.
    EXPECT_EQ(Random::value(), expectFirst);
}
