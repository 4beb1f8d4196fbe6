// Lost limbs and the reactions that take them: the lost-limb bools, the fall, the death of a
// zombie without arms and legs, a torn-off head, a killing joint break, the meat shown by a
// sprite swap, and the weak blow of a zombie without arms.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ZombieWoundsRig.h"
#include "engine/core/TestWorld.h"
#include "game/Area/DestroyJoint.h"
#include "game/damage/DamageOfSprite.h"

using namespace game;
using zombierig::Rig;

namespace {

// The services are static and outlive a test. They are reset before, against leftovers from other
// tests, and after, so that nothing set here is left to the next one.
struct Wounds : ::testing::Test {
    engine::TestWorld world{7};
    Wounds() { ZombieServices::Reset(); }
    ~Wounds() override { ZombieServices::Reset(); }
};

TEST_F(Wounds, LostPartsSetTheirBools) {
    struct Case {
        std::vector<std::string> lost;
        std::set<std::string> set;
    };
    // A lost leg takes its foot with it, while a lost shin costs only the foot. The pair of legs
    // is tried in both orders because the "Every" bool must come with the second loss, whichever
    // side goes first. Losing the trunk sets nothing.
    const std::vector<Case> cases = {
        {{"leftLeg"}, {"destroyLegLeft", "destroyFootLeft", "destroyLegAny", "destroyFootAny"}},
        {{"rightLeg", "leftLeg"},
         {"destroyLegLeft", "destroyLegRight", "destroyFootLeft", "destroyFootRight", "destroyLegAny", "destroyFootAny",
          "destroyLegEvery"}},
        {{"leftLeg", "rightLeg"},
         {"destroyLegLeft", "destroyLegRight", "destroyFootLeft", "destroyFootRight", "destroyLegAny", "destroyFootAny",
          "destroyLegEvery"}},
        {{"rightShin"}, {"destroyFootRight", "destroyFootAny"}},
        {{"leftArmHand"}, {"destroyArmLeft", "destroyHandLeft"}},
        {{"rightArmHand", "leftArmHand"},
         {"destroyArmLeft", "destroyArmRight", "destroyHandLeft", "destroyHandRight", "destroyArmEvery",
          "destroyHandEvery"}},
        {{"body"}, {}},
    };
    for (const auto& c : cases) {
        Rig rig = zombierig::Make();
        world.Step();
        // The last argument says whether the zombie is to fall; with false only the bools change.
        for (const auto& part : c.lost) rig.wounds->OnLegsBreak(rig.parts[part]->gameObject(), false);
        // Goes through the whole list and not just the expected names, so a bool that was set by
        // mistake fails too.
        for (const auto& n : zombierig::LimbBools())
            EXPECT_EQ(rig.Bool(n), c.set.count(n) == 1) << c.lost.back() << " " << n;
        EXPECT_FALSE(rig.zombie->isDead);
        EXPECT_FALSE(rig.zombie->isRagdoll) << "no fall asked for";
        // Clears the world for the next case. The pointers in the rig are dead from here on, so
        // this has to be the last step of the loop.
        engine::Engine::Get().Reset();
    }
}

TEST_F(Wounds, ALostLegDropsTheZombieAndTellsTheSpawner) {
    Rig rig = zombierig::Make(5, [](Rig& r) { r.zombie->aggressionScale = 0.5f; });
    world.Step();
    int standBreaks = 0;
    rig.zombie->onSwitchStandBreakLeg.Add([&](Entity*) { ++standBreaks; });
    // A shin is enough to count as a lost leg for the event. This time the fall is asked for, and
    // the checks below show that it is slow, capped at 0.2, and led by the head.
    rig.wounds->OnLegsBreak(rig.parts["leftShin"]->gameObject(), true);
    EXPECT_EQ(standBreaks, 1);
    EXPECT_TRUE(rig.zombie->isRagdoll);
    EXPECT_FLOAT_EQ(rig.zombie->ragdollBodyMaxSpeed, 0.2f);
    EXPECT_EQ(rig.zombie->ragdollMoveBody.get(), rig.zombie->headRigidbody.get());

    // An arm is no leg: no event.
    rig.wounds->OnLegsBreak(rig.parts["leftArmHand"]->gameObject(), true);
    EXPECT_EQ(standBreaks, 1);
}

TEST_F(Wounds, WithoutArmsTheLastLegKillsBeforeItsEvent) {
    Rig rig = zombierig::Make();
    world.Step();
    int standBreaks = 0;
    rig.zombie->onSwitchStandBreakLeg.Add([&](Entity*) { ++standBreaks; });
    // Both arms go first and tell the spawner nothing; the left leg then raises the count to 1.
    // With one leg left the zombie still lives.
    for (const char* p : {"leftArmHand", "rightArmHand", "leftLeg"})
        rig.wounds->OnLegsBreak(rig.parts[p]->gameObject(), false);
    EXPECT_FALSE(rig.zombie->isDead);
    EXPECT_EQ(standBreaks, 1);
    // Takes the last limb. Death comes first and a dead zombie sends no event, so the count stays
    // at 1.
    rig.wounds->OnLegsBreak(rig.parts["rightLeg"]->gameObject(), false);
    EXPECT_TRUE(rig.zombie->isDead);
    EXPECT_EQ(standBreaks, 1) << "dead before the lost-leg event";
}

TEST_F(Wounds, ADeadZombiesLostLimbsChangeNothing) {
    Rig rig = zombierig::Make();
    world.Step();
    int standBreaks = 0;
    rig.zombie->onSwitchStandBreakLeg.Add([&](Entity*) { ++standBreaks; });
    // Has to come before the limbs are taken: on a living zombie the first leg alone would raise
    // the count.
    rig.zombie->Death();
    ASSERT_TRUE(rig.zombie->isDead);
    for (const char* p : {"leftLeg", "rightLeg", "leftShin", "rightShin", "leftArmHand", "rightArmHand"})
        rig.wounds->OnLegsBreak(rig.parts[p]->gameObject(), false);
    EXPECT_EQ(standBreaks, 0) << "a corpse's lost leg tells the spawner nothing";
}

TEST_F(Wounds, LostLegsMakeACrawlerAndLostArmsWeakenTheBlow) {
    // Stands at 3 with the zombie at 5, so the two are 2 apart. Declared before the rig, so that
    // the player is there from the zombie's first step.
    zombierig::PlayerScope player(3);
    Rig rig = zombierig::Make(5, [](Rig& r) {
        r.zombie->damageStrike = 2;
        r.zombie->damageSitting = 0.5f;
    });
    world.Step(2);
    // Gives the strike a reach of 3, more than the distance of 2, so the blow lands.
    rig.zombie->attackDist = 3;
    rig.zombie->AttackStrike();
    ASSERT_EQ(player.player.blows.size(), 1u);
    // The full blow is damageStrike; without arms the same call deals damageSitting, the 0.5
    // expected further down.
    EXPECT_FLOAT_EQ(player.player.blows[0], 2);

    // No fall is asked for, so the zombie stays on its feet and can strike again at once.
    rig.wounds->OnLegsBreak(rig.parts["leftArmHand"]->gameObject(), false);
    rig.wounds->OnLegsBreak(rig.parts["rightArmHand"]->gameObject(), false);
    rig.zombie->AttackStrike();
    ASSERT_EQ(player.player.blows.size(), 2u);
    EXPECT_FLOAT_EQ(player.player.blows[1], 0.5f) << "a zombie without arms strikes weakly";

    rig.wounds->OnLegsBreak(rig.parts["rightLeg"]->gameObject(), false);
    // Gives the animator time to see destroyLegAny and take the transition from walk to crawl.
    world.Step(2);
    EXPECT_TRUE(rig.animator->GetCurrentAnimatorStateInfo(0).IsName("ИдтиПолзком"));
}

TEST_F(Wounds, TearingTheHeadOffKillsSilently) {
    struct Case {
        const char* part;
        bool dies;
        bool sound;
    };
    for (Case c : {Case{"head", true, false}, Case{"leftArmHand", false, true}}) {
        Rig rig = zombierig::Make(5, [&](Rig& r) {
            // The tear is hung on the part's own hit area, so activating that area sets it off, as
            // a hit would.
            auto* tear = r.parts[c.part]->gameObject()->AddComponent<DestroyBodyJoints>();
            tear->body = r.Body(c.part);
            tear->sourceJoints = DestroyBodyJoints::SourceJoints::Body;
            r.Area(c.part).listComps.push_back(tear);
        });
        world.Step(20);
        rig.Area(c.part).Activate(100);
        world.Step();
        EXPECT_EQ(rig.zombie->isDead, c.dies) << c.part;
        // The rig has one slice sound. A lost arm plays it, while a head torn off kills and leaves
        // the source silent.
        EXPECT_EQ(rig.zombie->sound->isPlaying(), c.sound) << c.part;
        if (!c.dies) {
            EXPECT_TRUE(rig.Bool("destroyArmLeft"));
            EXPECT_TRUE(rig.zombie->isRagdoll) << "a torn part drops the zombie";
        }
        engine::Engine::Get().Reset();
    }
}

TEST_F(Wounds, AJointBreakFlaggedToKillKills) {
    struct Case {
        bool kill;
    };
    for (Case c : {Case{true}, Case{false}}) {
        Rig rig = zombierig::Make(5, [&](Rig& r) {
            // Names both ends of the hinge the rig made between the right leg and the trunk. The
            // two cases differ only in entityKill.
            auto* brk = r.parts["rightLeg"]->gameObject()->AddComponent<DestroyJoint>();
            brk->body = r.Body("rightLeg");
            brk->connectedBody = r.Body("body");
            brk->entityKill = c.kill;
            r.Area("rightLeg").listComps.push_back(brk);
        });
        world.Step();
        rig.Area("rightLeg").Activate(100);
        world.Step();
        EXPECT_EQ(rig.zombie->isDead, c.kill);
        // Death takes the animator with it; the lost leg shows only on a living zombie.
        if (!c.kill) {
            EXPECT_TRUE(rig.Bool("destroyLegRight")) << "the leg is lost when the zombie lives on";
        }
        engine::Engine::Get().Reset();
    }
}

TEST_F(Wounds, ASpriteSwapOnTwoRenderersShowsTheirMeat) {
    struct Case {
        std::vector<std::string> renders;
        bool meatShown;
    };
    // The number of renderers is what matters: a swap on one sprite leaves its meat hidden, while
    // a swap on two shows the meat of both.
    for (const Case& c : {Case{{"leftLeg"}, false}, Case{{"leftLeg", "leftShin"}, true}}) {
        Rig rig = zombierig::Make(5, [&](Rig& r) {
            auto* swap = r.parts["leftLeg"]->gameObject()->AddComponent<DamageOfSprite>();
            swap->idDamage = "none";
            for (const auto& n : c.renders)
                swap->list.push_back(r.parts[n]->gameObject()->GetComponent<engine::SpriteRenderer>());
            r.Area("leftLeg").listComps.push_back(swap);
        });
        world.Step();
        rig.Area("leftLeg").Activate(100);
        // Looked at with no step after Activate, so the meat has to appear within the call itself.
        for (const auto& n : c.renders) EXPECT_EQ(rig.meat[n]->gameObject()->activeSelf(), c.meatShown) << n;
        engine::Engine::Get().Reset();
    }
}

}  // namespace
