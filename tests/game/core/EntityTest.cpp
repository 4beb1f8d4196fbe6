// The entity base and the small core helpers: the same-step rule of a body's death, the cached
// area lookup, value ranges, the scene mover and the timed action queue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/TestWorld.h"
#include "engine/time/Time.h"
#include "game/Area/AreaBodyList.h"
#include "game/core/AISimple.h"
#include "game/core/Entity.h"
#include "game/core/MinMaxFloat.h"
#include "game/core/MoveObject.h"

using namespace game;

TEST(EntityTest, HitsCountAsOnALivingBodyOnlyInTheStepOfDeath) {
    struct Case {
        bool dies;
        float deathTime, now;
        bool highPriority;
    };
    const Case cases[] = {
        {false, 0, 0, true},
        {false, 0, 100, true},
        {true, 12.345f, 12.345f, true},
        {true, 12.345f, 12.349f, true},
        {true, 12.345f, 12.351f, false},
        {true, 12.345f, 12.34f, true},    // same 0.01 step, before the death
        {true, 12.345f, 12.339f, false},  // an earlier step also differs
        {true, 0, 0.0099f, true},
        {true, 0, 0.01f, false},
    };
    for (const Case& c : cases) {
        engine::TestWorld world;
        Entity* e = engine::GameObject::Create("zombie")->AddComponent<Entity>();
        EXPECT_FLOAT_EQ(e->health, 10);
        if (c.dies) {
            engine::Time::time = c.deathTime;
            e->Death();
            EXPECT_TRUE(e->isDead);
            EXPECT_FLOAT_EQ(e->timeDeath, c.deathTime);
        }
        engine::Time::time = c.now;
        EXPECT_EQ(e->IsHighPriorityBullet(), c.highPriority) << c.deathTime << " / " << c.now;
        EXPECT_EQ(e->IsDeadFrame(), !c.highPriority) << c.deathTime << " / " << c.now;
    }
}

TEST(EntityTest, AreasAreLookedUpUntilFoundThenCached) {
    engine::TestWorld world;
    engine::GameObject* g = engine::GameObject::Create("zombie");
    Entity* e = g->AddComponent<Entity>();
    EXPECT_EQ(e->areas(), nullptr);
    AreaBodyList* first = g->AddComponent<AreaBodyList>();
    EXPECT_EQ(e->areas(), first);
    AreaBodyList* second = g->AddComponent<AreaBodyList>();
    (void)second;
    engine::Object::DestroyImmediate(first);
    EXPECT_EQ(e->areas(), second);  // the cached one is gone: looked up again
}

TEST(EntityTest, ClonedEntityLooksAtItsOwnAreas) {
    engine::TestWorld world;
    engine::GameObject* g = engine::GameObject::Create("zombie");
    Entity* e = g->AddComponent<Entity>();
    AreaBodyList* list = g->AddComponent<AreaBodyList>();
    ASSERT_EQ(e->areas(), list);  // cached
    engine::GameObject* copy = engine::Instantiate(g);
    EXPECT_EQ(copy->GetComponent<Entity>()->areas(), copy->GetComponent<AreaBodyList>());
}

TEST(EntityTest, MinMaxFloat) {
    MinMaxFloat r{2, 5};
    EXPECT_TRUE(r.Hit(2));
    EXPECT_TRUE(r.Hit(5));
    EXPECT_FALSE(r.Hit(5.01f));
    EXPECT_FALSE(r.Hit(1.99f));
    EXPECT_FLOAT_EQ(r.Lerp(-1), 2);
    EXPECT_FLOAT_EQ(r.Lerp(0.5f), 3.5f);
    EXPECT_FLOAT_EQ(r.Lerp(3), 5);
}

TEST(EntityTest, MoveObjectMovesAlongItsOwnAxesAndResetToggles) {
    engine::TestWorld world(1, 0.25f);
    engine::GameObject* g = engine::GameObject::Create("lift");
    g->transform()->SetPosition({1, 2, 0});
    g->transform()->SetLocalEulerAngles({0, 0, 90});
    auto* m = g->AddComponent<MoveObject>();
    m->speed = {2, 0};
    world.Step();  // Start, then one Update of 0.25 s: 0.5 unit along the turned x axis = world +y
    EXPECT_NEAR(g->transform()->position().x, 1, 1e-5f);
    EXPECT_NEAR(g->transform()->position().y, 2.5f, 1e-5f);
    EXPECT_EQ(m->startPosition, engine::Vector3(1, 2, 0));
    m->Reset();
    EXPECT_FALSE(m->activation);
    world.Step();
    EXPECT_EQ(g->transform()->position(), engine::Vector3(1, 2, 0));
    m->Reset();
    world.Step();
    EXPECT_NEAR(g->transform()->position().y, 2.5f, 1e-5f);
}

TEST(EntityTest, ActionQueueRunsTheHeadByDelayCountAndTime) {
    engine::TestWorld world(1, 0.25f);
    AISimple* ai = engine::GameObject::Create("ai")->AddComponent<AISimple>();
    std::vector<int> calls;
    int frame = 0;
    ai->AddAction("a", AIAction::Method([&](AIAction&) { calls.push_back(frame); }), 0.5f, 0.6f, 2);
    ai->AddAction("b", AIAction::Method([&](AIAction&) { calls.push_back(100 + frame); }), 0, 0, 0);
    for (frame = 1; frame <= 9; ++frame) world.Step();
    // Frames 1-2 count the delay down, 3-4 run by count, 5-6 leave time at 0.35 and 0.1,
    // frame 7 takes it below 0 without a call, 8 drops the head, 9 runs "b".
    EXPECT_EQ(calls, (std::vector<int>{3, 4, 5, 6, 109}));
    ASSERT_TRUE(ai->actions[0]);
    EXPECT_EQ(ai->actions[0]->name, "b");
    EXPECT_FALSE(ai->actions[1]);
    EXPECT_EQ(ai->actions[0]->ai.get(), ai);

    // Time 0 runs without end until Remove; a paused head does not run.
    ai->SetActiveAction("b", false);
    world.Step();
    EXPECT_EQ(calls.size(), 5u);
    ai->SetActiveAction("b", true);
    world.Step();
    EXPECT_EQ(calls.size(), 6u);
    ai->actions[0]->Remove();
    world.Step(2);
    EXPECT_EQ(calls.size(), 6u);
    EXPECT_FALSE(ai->actions[0]);
}

TEST(EntityTest, AddActionReplacesByNameAndDropsWhenFull) {
    engine::TestWorld world;
    AISimple* ai = engine::GameObject::Create("ai")->AddComponent<AISimple>();
    AIAction::Method m([](AIAction&) {});
    for (int i = 0; i < AISimple::kSlots; ++i) ai->AddAction("n" + std::to_string(i), m, 0, 0, 0);
    ai->AddAction("n3", m, 9, 0, 0);
    EXPECT_FLOAT_EQ(ai->actions[3]->timeStart, 9);
    ai->AddAction("extra", m, 0, 0, 0);
    for (auto& a : ai->actions) EXPECT_NE(a->name, "extra");
    ai->SetActiveAction(m, false);  // by callback: only the first match
    EXPECT_FALSE(ai->actions[0]->isActive);
    EXPECT_TRUE(ai->actions[1]->isActive);
}
