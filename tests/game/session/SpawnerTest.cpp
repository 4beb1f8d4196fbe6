// The zombie spawner: scaling of the type shares, the weighted draw with a seeded random
// source, placement, the stage limit and its crawler ring, the hand-over between spawners and
// the two release clocks.
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/TestWorld.h"
#include "engine/math/Random.h"
#include "game/session/ManagerZombies.h"
#include "game/session/SessionTestSupport.h"

using game::ManagerZombies;
using game::ZombieInHome;
using game::ZombieWithCharacter;

namespace {

// A spawner on an inactive object: the tests drive its operations by hand.
ManagerZombies* IdleSpawner(std::vector<ZombieWithCharacter> types, int total) {
    // The last argument makes the object inactive, so no frame releases anything and the counts
    // change just by the calls of the test.
    engine::GameObject* g = engine::GameObject::Create("Spawner", nullptr, false);
    auto* m = g->AddComponent<ManagerZombies>();
    m->zombies = std::move(types);
    m->total = total;
    return m;
}

// Builds one entry of the type list. The name is copied from the template before the template is
// moved into the entry; the other way round it would be read from a moved-from object.
ZombieWithCharacter Type(float share, engine::Prefab zombie, engine::Prefab hard = {}) {
    ZombieWithCharacter t;
    t.name = zombie.name;
    t.priority = share;
    t.zombie = std::move(zombie);
    t.hardVatiant = std::move(hard);
    return t;
}

std::vector<float> Priorities(const ManagerZombies* m) {
    std::vector<float> out;
    for (auto& z : m->zombies) out.push_back(z.priority);
    return out;
}

// Shares become whole counts that add up to the total. Halves round to the even number, and what
// is then missing goes to the first type: 2, 2, 2 of 4 gives 1, 1, 1 and then 2, 1, 1. The hard
// part is taken out of a type's own count, so 5 splits into 3 and 2.
TEST(SpawnerShares, ScaledToTheZombiesToCome) {
    engine::TestWorld world(3);
    engine::Prefab a = sessiontest::Template("A");
    engine::Prefab hard = sessiontest::Template("AHard");
    struct Case {
        std::vector<float> shares;
        int total;
        float hardLerp;
        bool hardVariant;
        std::vector<float> priority, hardPriority;
    };
    const Case cases[] = {
        {{3, 1}, 10, 0, false, {8, 2}, {0, 0}},           // 7.5 to 8, 2.5 to 2: no fix needed
        {{1, 1, 1}, 10, 0, false, {4, 3, 3}, {0, 0, 0}},  // 3.33 each, one more to the first
        {{2, 2, 2}, 4, 0, false, {2, 1, 1}, {0, 0, 0}},   // 1.33 each to 1, the one missing to the first
        {{5}, 5, 0.5f, true, {3}, {2}},                   // hard 2.5 to 2 (even)
        {{0, 0}, 10, 0, false, {0, 0}, {0, 0}},           // shares summing to nothing
    };
    for (const auto& c : cases) {
        std::vector<ZombieWithCharacter> types;
        // A type without a hard template gets an empty prefab, and its hard count is expected to
        // be 0.
        for (float s : c.shares) types.push_back(Type(s, a, c.hardVariant ? hard : engine::Prefab{}));
        ManagerZombies* m = IdleSpawner(types, c.total);
        m->UpdateZombieTypeList(c.total, c.hardLerp);
        std::vector<float> hp;
        for (auto& z : m->zombies) hp.push_back(z.hardPriority);
        EXPECT_EQ(Priorities(m), c.priority) << c.total;
        EXPECT_EQ(hp, c.hardPriority) << c.total;
        // Shares of 0 and 0 would divide zero by zero when scaled. The counts have to come out as
        // 0, since a NaN would spoil every later comparison in the draw.
        for (float p : Priorities(m)) EXPECT_FALSE(std::isnan(p));
    }
}

TEST(SpawnerShares, RescalingKeepsTheSharesSetFirst) {
    engine::TestWorld world(3);
    engine::Prefab a = sessiontest::Template("A");
    ManagerZombies* m = IdleSpawner({Type(3, a), Type(1, a)}, 8);
    m->UpdateZombieTypeList(8, 0);
    EXPECT_EQ(Priorities(m), (std::vector<float>{6, 2}));
    // The ratio of 3 to 1 has to survive the second call: 6 and 2 of 8 become 30 and 10 of 40. The
    // hard share is left to its default here.
    m->UpdateZombieTypeList(40);
    EXPECT_EQ(Priorities(m), (std::vector<float>{30, 10}));
}

// With random draws off, a draw takes one from the count of the type it picks. The seed can change
// the order, but after eight draws the counts of 6 and 2 are used up exactly.
TEST(SpawnerDraw, UsedUpCountsGiveExactlyTheShares) {
    for (uint32_t seed : {1u, 2u, 99u}) {
        engine::TestWorld world(seed);
        ManagerZombies* m = IdleSpawner({Type(3, sessiontest::Template("A")), Type(1, sessiontest::Template("B"))}, 8);
        m->randomEntity = false;
        m->UpdateZombieTypeList(8, 0);
        std::map<std::string, int> got;
        for (int i = 0; i < 8; ++i) ++got[m->DrawTemplate()->name];
        EXPECT_EQ(got["A"], 6) << seed;
        EXPECT_EQ(got["B"], 2) << seed;
        // The ninth draw finds nothing left and still has to return a template, so it falls back
        // to the first type in the list.
        EXPECT_EQ(m->DrawTemplate()->name, "A") << "all bands empty: the first type";
    }
}

TEST(SpawnerDraw, RandomDrawsFollowTheShares) {
    engine::TestWorld world(11);
    ManagerZombies* m = IdleSpawner(
        {Type(3, sessiontest::Template("A")), Type(1, sessiontest::Template("B"), sessiontest::Template("BHard"))}, 40);
    m->UpdateZombieTypeList(40, 0);  // 30 and 10
    m->hardPriorityScale = 0.5f;     // the lower half of b's band is its hard variant
    std::map<std::string, int> got;
    const int n = 4000;
    for (int i = 0; i < n; ++i) {
        ++got[m->DrawTemplate()->name];
        // A hard pick uses up a count even while draws are random; put it back to keep the bands.
        m->UpdateZombieTypeList(40, 0);
    }
    // With 4000 draws the standard deviation is about 0.007 for A and 0.005 for the other two, so
    // a margin of 0.03 is more than four of them.
    EXPECT_NEAR(got["A"] / double(n), 0.75, 0.03);
    EXPECT_NEAR(got["B"] / double(n), 0.125, 0.03);
    EXPECT_NEAR(got["BHard"] / double(n), 0.125, 0.03);
}

// The spawner stands at x 10, so results lie between 8.8 and 11.2 in steps of 0.01, and y is left
// alone.
TEST(SpawnerPlacement, ShiftOnAHundredthGridWithinReach) {
    engine::TestWorld world(5);
    ManagerZombies* m = IdleSpawner({}, 1);
    m->transform()->SetPosition({10, 2, 0});
    for (int i = 0; i < 500; ++i) {
        engine::Vector3 p = m->GetNewRandomPosition({0, 0});
        EXPECT_GE(p.x, 10 - 1.2f - 1e-4f);
        EXPECT_LE(p.x, 10 + 1.2f + 1e-4f);
        // Turns the shift into hundredths. On the grid this is a whole number up to float
        // rounding, which the margin of 0.01 of a step allows for.
        const float steps = (p.x - 10) * 100;
        EXPECT_NEAR(steps, std::round(steps), 1e-2f);
        EXPECT_FLOAT_EQ(p.y, 2);
    }
}

TEST(SpawnerCrawlers, TheFifthCrawlerTakesNoPlaceAndItsDeathGivesItBack) {
    engine::TestWorld world(5);
    ManagerZombies* m = IdleSpawner({}, 10);
    m->limitOnStage = 7;
    std::vector<ZombieInHome*> crawlers;
    for (int i = 0; i < 6; ++i) crawlers.push_back(sessiontest::InactiveZombie("Z"));
    // Four crawlers leave the limit at 7. The fifth raises it to 8, so that one more standing
    // zombie can come, and its death brings it back to 7.
    for (int i = 0; i < 4; ++i) m->OnSwitchStandBreakLeg(crawlers[i]);
    EXPECT_EQ(m->limitOnStage, 7) << "the first four crawlers are not counted";
    m->OnSwitchStandBreakLeg(crawlers[4]);
    EXPECT_EQ(m->limitOnStage, 8);
    m->OnSwitchStandBreakLeg(crawlers[4]);
    EXPECT_EQ(m->limitOnStage, 8) << "the same crawler counts once";
    m->numAttack = 3;
    m->OnZombieDeath(crawlers[4]);
    EXPECT_EQ(m->limitOnStage, 7);
    EXPECT_EQ(m->numAttack, 2);
    // After that death four crawlers are left, so a living one would be the fifth again and raise
    // the limit. The dead flag is what keeps it at 7.
    crawlers[5]->isDead = true;
    m->OnSwitchStandBreakLeg(crawlers[5]);
    EXPECT_EQ(m->limitOnStage, 7) << "a dead zombie does not crawl";
    // The object of a zombie that is already dead goes away here. Counting it once more would
    // bring numAttack from 2 to 1.
    m->OnZombieDestroy(crawlers[5]);
    EXPECT_EQ(m->numAttack, 2) << "a dead zombie was booked off at its death";
}

// The start of 2.0004 is rounded to 2. Ten zombies between 2 s and 12 s on a straight curve come 1
// s apart, the first at 2 and the last at 11.
TEST(SpawnerCurve, ReleaseTimesFromTheCurveAndTheFixedPeriod) {
    engine::TestWorld world(5);
    ManagerZombies* m = IdleSpawner({}, 10);
    m->intervalMix = 0;
    m->UpdateIntervals(2.0004f, 12, engine::AnimationCurve::Linear(0, 0, 1, 1));
    EXPECT_FLOAT_EQ(m->timeStart, 2.0f);
    ASSERT_EQ(m->intervals.size(), 10u);
    for (int i = 0; i < 10; ++i) EXPECT_NEAR(m->intervals[static_cast<size_t>(i)], 2 + i, 1e-4f) << i;
    // An empty curve selects the fixed period. The call follows one that filled the list, so it
    // also shows that the old times are dropped; the timer starts at -1.5, a full period before
    // zero.
    m->UpdateIntervals(1.5f, 0, engine::AnimationCurve{});
    EXPECT_TRUE(m->intervals.empty());
    EXPECT_FLOAT_EQ(m->intervalOnce, 0);
    EXPECT_FLOAT_EQ(m->timerAdd, -1.5f);
}

}  // namespace

namespace {

// A template whose copies are bare zombies (no body): enough for the spawner's bookkeeping.
engine::Prefab BareZombie() {
    // Unlike the templates of the draw tests, these copies are created active, so a released
    // zombie really runs in the scene.
    return engine::Prefab{"Bare", [](engine::Transform* parent) {
                              auto* g = engine::GameObject::Create("Bare", parent);
                              g->AddComponent<ZombieInHome>();
                              return g;
                          }};
}

// Must be called inside a BuildScope: the fields are set after the component is added, and the
// spawner must not wake before it has them.
ManagerZombies* LiveSpawner(engine::GameObject* on, int total, int limit, float period) {
    auto* m = on->AddComponent<ManagerZombies>();
    m->zombies = {Type(1, BareZombie())};
    m->total = total;
    m->limitOnStage = limit;
    m->timeStart = period;
    m->positions = {{0, 0}};
    return m;
}

TEST(SpawnerStage, NeverMoreOnStageThanTheLimit) {
    engine::TestWorld world(8);
    ManagerZombies* m = nullptr;
    std::vector<ZombieInHome*> released;
    {
        engine::BuildScope scope;
        m = LiveSpawner(engine::GameObject::Create("Spawner"), 10, 3, 0.5f);
    }
    // Added before the first frame after the build, so no release is missed.
    m->onAddNewZombie.Add([&](ZombieInHome* z) { released.push_back(z); });
    world.StepSeconds(1.1f);
    // Releases fall at 0.5 s and 1.0 s. In the next 3 s there would be time for six more, but the
    // limit of 3 lets one through.
    EXPECT_EQ(m->numAttack, 2) << "one every 0.5 s";
    world.StepSeconds(3);
    EXPECT_EQ(m->numAttack, 3);
    EXPECT_EQ(m->total, 7);
    // Seven still to come and three on stage make up the ten of the start; a release moves a
    // zombie from one group to the other.
    EXPECT_EQ(m->totalAlive(), 10);
    ASSERT_EQ(released.size(), 3u);
    // A zombie's death frees its place; the next comes one period later.
    released[0]->onEntityDeath.Invoke(released[0]);
    // The free place is not filled at once: 0.4 s after the death there are still two on stage,
    // and at 0.6 s the period of 0.5 s has passed and the third is back.
    world.StepSeconds(0.4f);
    EXPECT_EQ(m->numAttack, 2);
    world.StepSeconds(0.2f);
    EXPECT_EQ(m->numAttack, 3);
    EXPECT_EQ(m->total, 6);
    // The list holds four zombies by now. The first is among them and can still be read, since its
    // death was just an event and did not destroy the object.
    for (ZombieInHome* z : released) {
        EXPECT_FLOAT_EQ(z->speedScaleMin, m->scaleSpeedMove);
        EXPECT_GT(z->maxDeltaTime, 0.04f);
        EXPECT_LE(z->maxDeltaTime, 0.2f);
    }
}

TEST(SpawnerStage, TheLastOneHandsItsRoomToTheOthers) {
    engine::TestWorld world(8);
    ManagerZombies *a = nullptr, *b = nullptr, *c = nullptr;
    {
        engine::BuildScope scope;
        engine::GameObject* g = engine::GameObject::Create("Spawners");
        // A period of 100 s keeps the clocks quiet, so the single release of this test is the one
        // made by hand.
        a = LiveSpawner(g, 1, 7, 100);
        b = LiveSpawner(g, 20, 7, 100);
        c = LiveSpawner(g, 20, 7, 100);
    }
    world.Step();
    ASSERT_EQ(a->managers.size(), 3u);
    a->limitOnStage = 7;  // clamped to its one zombie at the start
    // This uses up the first spawner's only zombie. Its room is then shared out, and the limits of
    // the other two rise from 7 to 10.
    a->CreateEntity();
    EXPECT_EQ(a->total, 0);
    EXPECT_EQ(b->limitOnStage, 10);
    EXPECT_EQ(c->limitOnStage, 10);
}

}  // namespace
