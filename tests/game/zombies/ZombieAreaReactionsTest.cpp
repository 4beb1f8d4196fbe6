// A zombie's answers to its hit areas: the random wiring rolls, ragdoll falls by shared hit
// damage and by activation, base-layer pain states with their freeze time, mirrored damage
// between areas of one name, aggression bools and cover states, and parameter switches.
#include <gtest/gtest.h>

#include <string>

#include "ZombieWoundsRig.h"
#include "engine/core/TestWorld.h"
#include "engine/time/Time.h"
#include "game/damage/DamageOfSprite.h"

using namespace game;
using zombierig::Rig;

namespace {

// ZombieServices is static state, so it is cleared before and after each test; a hook left by one
// test would otherwise answer in the next. The world exists during both resets, as members are
// built before the constructor body and destroyed after the destructor body.
struct Reactions : ::testing::Test {
    engine::TestWorld world{9};
    Reactions() { ZombieServices::Reset(); }
    ~Reactions() override { ZombieServices::Reset(); }

    // A hit test that the area accepts: its reported damage and the hit-test listeners.
    static void Hit(Rig& rig, const std::string& area, float damage) {
        // Aiming at the area's own position lands the hit on its centre. This route takes damage
        // off and tells the hit listeners; tests that need the area itself to fire call Activate
        // instead.
        AreaBody& a = rig.Area(area);
        const engine::Vector3 p = a.transform->position();
        a.HitTest({p.x, p.y}, damage);
    }
};

TEST(AreaEntityRandomEnableTest, AggressionPullsTheRollUp) {
    using C = AreaEntityRandomEnable::FloatValueCondition;
    struct Case {
        bool useAggression;
        C cond;
        float value;
        bool enable;
        float aggression;
        bool expected;
    };
    // The roll is random, so the cases sit where its outcome is settled: with aggression at 1 or 2
    // it passes 0.99, and without aggression it stays below 1. The second case differs from the
    // first only in enable, which turns a met condition into false.
    for (Case c : {Case{true, C::Greater, 0.99f, true, 1, true}, Case{true, C::Greater, 0.99f, false, 1, false},
                   Case{true, C::Less, 0.99f, true, 2, false}, Case{false, C::Less, 1, true, 0, true},
                   Case{false, C::Greater, 1, true, 0, false}}) {
        AreaEntityRandomEnable r{c.useAggression, c.cond, c.value, c.enable};
        for (int i = 0; i < 20; ++i) EXPECT_EQ(r.GetActiveValue(c.aggression), c.expected);
    }
}

TEST_F(Reactions, RagdollEntriesShareHitDamageAndRefill) {
    Rig rig = zombierig::Make(5, [](Rig& r) {
        r.zombie->aggressionScale = 0.5f;
        // 4 + (8 - 4) x 0.5 = 6 for both entries of the same body mode.
        r.reactions->playRagdollArea = {{"leftLeg", BodyMoveState::Any, 4, 8, 0}, {"head", BodyMoveState::Any, 10, 10, 0}};
    });
    world.Step();
    auto& e = rig.reactions->playRagdollArea;
    EXPECT_FLOAT_EQ(e[0].startHealth, 6);
    // Taken from both entries though only the head is struck: 6 - 2 = 4 and 10 - 2 = 8. The second
    // entry's range of 10 to 10 gives 10 whatever the aggression.
    Hit(rig, "head", 2);
    EXPECT_FLOAT_EQ(e[0].areaHealth, 4) << "a hit on any entry's area counts for all of that mode";
    EXPECT_FLOAT_EQ(e[1].areaHealth, 8);
    EXPECT_FALSE(rig.zombie->isRagdoll);
    // 4 - 4 = 0, and reaching 0 exactly is enough for a fall. The other entry still has 8 - 4 = 4
    // left, yet it is refilled to 10 along with the one that ran out.
    Hit(rig, "leftLeg", 4);
    EXPECT_TRUE(rig.zombie->isRagdoll);
    EXPECT_FLOAT_EQ(rig.zombie->ragdollBodyMaxSpeed, 0.25f) << "the hit part's own body leads the fall";
    EXPECT_EQ(rig.zombie->ragdollMoveBody.get(), rig.Body("leftLeg"));
    EXPECT_FLOAT_EQ(rig.zombie->ragdollLiveStartTime, 0.35f);
    EXPECT_FLOAT_EQ(e[0].areaHealth, 6);
    EXPECT_FLOAT_EQ(e[1].areaHealth, 10);
}

TEST_F(Reactions, AnActivationEntryFallsWhenItsAreaActivates) {
    Rig rig = zombierig::Make(5, [](Rig& r) {
        // A start health of 0 keeps the entry out of the damage count, so the hit of 3 below
        // cannot bring the zombie down.
        r.reactions->playRagdollArea = {{"rightLeg", BodyMoveState::Any, 0, 0, 0}};
    });
    world.Step();
    Hit(rig, "rightLeg", 3);
    EXPECT_FALSE(rig.zombie->isRagdoll) << "no hit-damage entry";
    rig.Area("rightLeg").Activate(100);
    EXPECT_TRUE(rig.zombie->isRagdoll);
}

TEST_F(Reactions, BasePainStateWaitsOutItsFreezeTime) {
    Rig rig = zombierig::Make(5, [](Rig& r) {
        AnimationAreaDamage pain;
        pain.state = "ПолучитьУдар";
        pain.stateLayerName = "Base Layer";
        pain.area = "head";
        pain.freezeTime = 0.5f;
        // Wired at any draw: this is the always-true case of the roll tested above, so the test
        // does not depend on luck.
        pain.randomEnable = {false, AreaEntityRandomEnable::FloatValueCondition::Less, 1, true};
        r.reactions->playAnimationArea = {pain};
        r.Area("head").reuse = true;
        r.Area("head").health = 1;
    });
    world.StepSeconds(0.6f);  // an entry waits its freeze time from the start of the game too
    rig.Area("head").Activate(5);
    EXPECT_TRUE(rig.animator->IsInTransition(0));
    EXPECT_TRUE(rig.animator->GetNextAnimatorStateInfo(0).IsName("ПолучитьУдар"));
    const float firstPlay = rig.reactions->lastPlayTime;
    EXPECT_NEAR(firstPlay, engine::Time::time + 0.52f, 1e-5f);
    // Ends the running transition. Without it IsInTransition could still be true from the first
    // activation and would say nothing about the second.
    rig.animator->Play("Идти", 0, 0);
    world.Step();
    rig.Area("head").Activate(5);
    EXPECT_FLOAT_EQ(rig.reactions->lastPlayTime, firstPlay) << "too soon: nothing starts";
    EXPECT_FALSE(rig.animator->IsInTransition(0));
    // 1.1 s is longer than the 0.52 s lead of lastPlayTime and the 0.5 s freeze time put together
    // (1.02 s), so the third activation is due.
    world.StepSeconds(1.1f);
    rig.Area("head").Activate(5);
    EXPECT_TRUE(rig.animator->IsInTransition(0));
}

TEST_F(Reactions, HitsAreMirroredOntoAreasOfTheSameName) {
    Rig rig = zombierig::Make(5, [](Rig& r) {
        AreaBody twin("head");
        twin.transform = r.parts["body"];
        twin.health = 10;
        twin.radius = 0.1f;
        r.areas->Add(twin);
        // This entry is here for the hit listener it puts on the head area, which is what passes
        // the damage on.
        AnimationAreaDamage pain;
        pain.area = "head";
        pain.stateLayerName = "none";
        pain.randomEnable = {false, AreaEntityRandomEnable::FloatValueCondition::Less, 1, true};
        r.reactions->playAnimationArea = {pain};
    });
    world.Step();
    Hit(rig, "head", 3);
    EXPECT_FLOAT_EQ(rig.areas->list.back().health, 7) << "the twin took the same damage";
    EXPECT_FLOAT_EQ(rig.Area("head").health, 7);

    // An area with reactions of its own mirrors nothing.
    auto* swap = rig.parts["head"]->gameObject()->AddComponent<DamageOfSprite>();
    // One component in listComps is enough to count as a reaction; the twin then stays at 7
    // instead of dropping to 4.
    rig.Area("head").listComps.push_back(swap);
    world.Step();
    Hit(rig, "head", 3);
    EXPECT_FLOAT_EQ(rig.areas->list.back().health, 7);
}

TEST_F(Reactions, AggressionBoolsAndTheCoverState) {
    Rig rig = zombierig::Make(5, [](Rig& r) {
        AreaCoverPlayAnimation cover;
        cover.areaEventName = "body";
        cover.health = 5;
        cover.reuseHealth = 4;
        cover.state = "Укрыться";
        cover.transitionDuration = 0.1f;
        cover.randomEnable = {false, AreaEntityRandomEnable::FloatValueCondition::Less, 1, true};
        // The bool is set to true on a hit and goes back 0.5 s later, which the 0.6 s wait at the
        // end covers.
        cover.aggressionParameter = {"aggression", true, 0.5f};
        r.reactions->playAgressionAnimation = {cover};
        AnimationAreaDamage wiring;  // the hit listener comes with a pain entry on the area
        wiring.area = "body";
        wiring.stateLayerName = "none";
        wiring.randomEnable = cover.randomEnable;
        r.reactions->playAnimationArea = {wiring};
    });
    world.Step();
    auto& cover = rig.reactions->playAgressionAnimation[0];
    ASSERT_TRUE(cover.enabled);
    Hit(rig, "body", 3);
    EXPECT_TRUE(rig.animator->GetBool("aggression"));
    EXPECT_FLOAT_EQ(cover.health, 2);
    EXPECT_EQ(rig.reactions->lastHitCoverAreaTime, engine::Time::frameCount + 2) << "nothing fired";
    Hit(rig, "body", 3);
    EXPECT_FLOAT_EQ(cover.health, 2) << "the same frame is skipped";
    world.Step(2);
    // 2 - 3 drops below 0, so the cover fires. It is refilled from reuseHealth, 4, and not from
    // the 5 it began with.
    Hit(rig, "body", 3);
    EXPECT_FLOAT_EQ(cover.health, 4) << "fired and refilled";
    EXPECT_TRUE(rig.animator->GetNextAnimatorStateInfo(0).IsName("Укрыться"));
    EXPECT_GT(rig.Area("body").freezeTime, engine::Time::time) << "its areas rest for half the reset time";
    world.StepSeconds(0.6f);
    EXPECT_FALSE(rig.animator->GetBool("aggression")) << "set back after resetTime";
}

TEST_F(Reactions, AParameterSwitchSetsTheFirstMatchingEntry) {
    Rig rig = zombierig::Make(5, [](Rig& r) {
        // The flag after the name tells a bool entry from a float one. The number serves only the
        // float: destroyLegLeft has 0 here and still ends up true.
        r.reactions->areaAnimatorParameters = {{"destroyLegLeft", true, 0, "leftShin"},
                                               {"painScale", false, 0.75f, "leftShin"},
                                               {"painLegsScale", false, 0.5f, "rightShin"},
                                               {"noSuchParameter", true, 1, "head"}};
    });
    world.Step();
    rig.Area("leftShin").Activate(100);
    EXPECT_TRUE(rig.Bool("destroyLegLeft"));
    EXPECT_FLOAT_EQ(rig.animator->GetFloat("painScale"), 0) << "later entries are not looked at";
    rig.Area("rightShin").Activate(100);
    EXPECT_FLOAT_EQ(rig.animator->GetFloat("painLegsScale"), 0.5f);
    rig.Area("head").Activate(100);  // a name the animator lacks changes nothing
    EXPECT_FALSE(rig.zombie->isDead);
}

}  // namespace
