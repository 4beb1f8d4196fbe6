// The forest director: the action ranges tiling the path, a range firing once on its action,
// the walls calling a zombie each, the noise meter (shots by the weapon's volume, its cap and
// decay, the refresh that sets the spawner by the noise and the crowd left), the thinning of the
// zombie triggers by the level's depth, the level's end recorded once and a locked exit door.
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/TestWorld.h"
#include "engine/ui/Image.h"
#include "game/Scene/Door.h"
#include "game/Scene/InteractionArea.h"
#include "game/Scene/SceneState.h"
#include "game/Scene/TriggerZombie.h"
#include "game/Weapon/WeaponHandBase.h"
#include "game/session/ForestGameManager.h"
#include "game/session/ManagerZombies.h"
#include "game/session/SessionTestSupport.h"
#include "game/session/SettingsStartGame.h"
#include "game/zombies/ZombieInHome.h"

using game::ForestGameManager;
using game::ForestRangeTrigger;

namespace {

// Each test builds a bare player and a director in an otherwise empty world, runs a frame for
// set-up and then drives the director by moving the player or calling its handlers. The calls for
// zombies are counted by the fall of the spawner's total.
class ForestTest : public ::testing::Test {
protected:
    void SetUp() override {
        game::SettingsStartGame::ResetRun();
        game::ResetSceneState();
    }
    // The same reset runs before and after, so neither the run nor the scene state leaks into
    // other tests.
    void TearDown() override { SetUp(); }
    engine::TestWorld world{1, 0.05f};
};

// This spawner has a total but no kinds of zombie, which is enough for tests of the ranges, the
// noise and the level's end. Tests that count released zombies need LiveForest.
ForestGameManager* Forest(std::vector<float> walls, int total = 5) {
    engine::BuildScope scope;
    engine::GameObject* g = engine::GameObject::Create("Director");
    auto* m = g->AddComponent<game::ManagerZombies>();
    m->total = total;
    auto* f = g->AddComponent<ForestGameManager>();
    f->walls = std::move(walls);
    f->noiseMaxValue = 10;
    return f;
}

// A zombie that stands for one released by the spawner.
engine::Prefab BareZombie() {
    // The zombie carries its own component and nothing else, so it can be counted without a body
    // or a model.
    return engine::Prefab{"Bare", [](engine::Transform* parent) {
                              auto* g = engine::GameObject::Create("Bare", parent);
                              g->AddComponent<game::ZombieInHome>();
                              return g;
                          }};
}

// A director whose spawner can release zombies (slowly: 120 s apart while the level is quiet).
ForestGameManager* LiveForest(std::vector<float> walls, float level = 0) {
    engine::BuildScope scope;
    engine::GameObject* g = engine::GameObject::Create("Director");
    auto* m = g->AddComponent<game::ManagerZombies>();
    game::ZombieWithCharacter type;
    type.name = "Bare";
    type.priority = 1;
    type.zombie = BareZombie();
    m->zombies = {type};
    m->total = 10;
    m->limitOnStage = 2;
    // The long start delay keeps the spawner from releasing by itself during a test. A fall in its
    // total then comes from a wall or an action.
    m->timeStart = 1000;
    m->positions = {{0, 0}};
    auto* f = g->AddComponent<ForestGameManager>();
    f->walls = std::move(walls);
    f->noiseMaxValue = 10;
    f->maxAttackCrowdZombie = 6;
    f->testCorridor = level;
    return f;
}

TEST_F(ForestTest, EachWallCallsOneZombieAndAWallAtZeroIsNeverPassed) {
    game::Player* p = sessiontest::BarePlayer(0);
    ForestGameManager* f = LiveForest({3, 6});
    world.Step();
    game::ManagerZombies* m = f->crowdManager.get();
    ASSERT_NE(m, nullptr);
    // The total is read after the first frame, so the comparisons below start from what set-up
    // left and not from the 10 given.
    const int total = m->total;
    p->transform()->SetPosition({4, 0, 0});
    // Five frames past the wall at 3 still call a single zombie, since the wall counts once and
    // the next is at 6.
    world.Step(5);
    EXPECT_EQ(f->currentWall, 1);
    EXPECT_EQ(m->total, total - 1);
    world.Step(5);
    EXPECT_EQ(f->currentWall, 1) << "the next wall is still ahead";
    p->transform()->SetPosition({9, 0, 0});
    world.Step(5);
    EXPECT_EQ(f->currentWall, 2);
    EXPECT_EQ(m->total, total - 2);
    world.Step(10);
    EXPECT_FALSE(m->enabled()) << "every wall passed: the spawner stops";

    // The player stands at 9, beyond both walls, yet neither counts: walls are taken in order, and
    // the one at 0 is never passed, so the one at 5 is never reached. The spawner therefore stays
    // on.
    ForestGameManager* zero = LiveForest({0, 5});
    world.Step(20);
    EXPECT_EQ(zero->currentWall, 0);
    EXPECT_TRUE(zero->crowdManager->enabled());
}

TEST_F(ForestTest, ARangeCallsOneZombieForItsActionInsideItOnly) {
    game::Player* p = sessiontest::BarePlayer(2);
    ForestGameManager* f = LiveForest({0, 10});
    world.Step();
    ASSERT_EQ(f->triggers.size(), 2u);
    // The actions are set by hand so that the test knows what each range waits for. The ranges are
    // 0 to 5 and 5 to 15, and the player at 2 is in the first alone.
    f->triggers[0].playerAction = game::TriggerPlayerArea::PlayerAction::LegStrike;
    f->triggers[1].playerAction = game::TriggerPlayerArea::PlayerAction::WeaponReload;
    game::ManagerZombies* m = f->crowdManager.get();
    const int total = m->total;
    f->OnPlayerAction(game::TriggerPlayerArea::PlayerAction::WeaponReload);  // its range is further on
    f->OnPlayerAction(game::TriggerPlayerArea::PlayerAction::WeaponRotate);  // no range has it
    EXPECT_EQ(m->total, total);
    f->OnPlayerAction(game::TriggerPlayerArea::PlayerAction::LegStrike);
    EXPECT_EQ(m->total, total - 1);
    f->OnPlayerAction(game::TriggerPlayerArea::PlayerAction::LegStrike);
    EXPECT_EQ(m->total, total - 1) << "a range fires once";
    // On the edge between the two ranges the player is inside both.
    f->triggers[0] = {0, 5, game::TriggerPlayerArea::PlayerAction::WeaponReload};
    p->transform()->SetPosition({5, 0, 0});
    // Both ends of a range belong to it, so at 5 both ranges answer and two zombies are called.
    // With the one from before, that makes three. Writing a new range into the first slot also
    // arms it again.
    f->OnPlayerAction(game::TriggerPlayerArea::PlayerAction::WeaponReload);
    EXPECT_EQ(m->total, total - 3);
}

TEST_F(ForestTest, AShotAddsItsVolumeAndTheRefreshSetsTheSpawnerByTheNoiseAndTheCrowdLeft) {
    sessiontest::BarePlayer(0);
    ForestGameManager* f = LiveForest({}, 2.5f);  // level factor 0.5: noise counts 1.5 times
    engine::GameObject* bar = engine::GameObject::Create("NoiseBar");
    f->noiseIndicator = bar->AddComponent<engine::Image>();
    world.Step();
    EXPECT_FLOAT_EQ(f->noiseScale, 1.5f);
    // This stops the decay, so the noise keeps exact values: a shot of volume 4 times 1.5 adds 6.
    f->noiseDownTime = 0;
    auto* weapon = engine::GameObject::Create("rifle")->AddComponent<game::WeaponHandBase>();
    weapon->noiseVolume = 4;
    f->OnShotWeapon(weapon);
    EXPECT_FLOAT_EQ(f->noiseValue, 6);
    // The wait gives the director time for its refresh, which passes the noise on to the bar and
    // the spawner.
    world.StepSeconds(0.15f);

    // The bar at 0.6: the spawner waits 0.4 of its interval, which the curve makes 48 s.
    game::ManagerZombies* m = f->crowdManager.get();
    EXPECT_FLOAT_EQ(bar->transform()->localScale().x, 0.6f);
    EXPECT_FLOAT_EQ(f->noiseIndicator->color.g, 235.0f / 255 * 0.4f);
    EXPECT_FLOAT_EQ(m->periodWallScale, 0.4f);
    // The quiet interval of 120 s times the remaining 0.4 gives 48 s.
    EXPECT_FLOAT_EQ(m->intervalOnce, 48);
    EXPECT_EQ(m->limitOnStage, 2);
    EXPECT_FLOAT_EQ(m->aggressionScale, 0);

    // Half the crowd gone: more on stage at once, harder and more aggressive.
    m->total = 5;
    f->OnShotWeapon(weapon);
    // A noise of 12 is over the bar's 10, so the bar stays at full width and the wait drops to 0
    // instead of going negative. With 5 of 10 zombies left, the hard and aggression scales are
    // both 0.5.
    world.StepSeconds(0.15f);
    EXPECT_FLOAT_EQ(f->noiseValue, 12);
    EXPECT_FLOAT_EQ(bar->transform()->localScale().x, 1);
    EXPECT_FLOAT_EQ(m->periodWallScale, 0);
    EXPECT_FLOAT_EQ(m->intervalOnce, 0);
    EXPECT_EQ(m->limitOnStage, 4);
    EXPECT_FLOAT_EQ(m->hardPriorityScale, 0.5f);
    EXPECT_FLOAT_EQ(m->aggressionScale, 0.5f);
    // Three more shots would bring 12 + 18 = 30, which is held at 20.
    for (int i = 0; i < 3; ++i) f->OnShotWeapon(weapon);
    EXPECT_FLOAT_EQ(f->noiseValue, 20) << "never above twice the bar's maximum";
}

TEST_F(ForestTest, TheZombieTriggersAreThinnedByTheLevelsDepthAndOnlyTheKeptOnesSetUp) {
    struct Case {
        float level;
        bool keepsAll;
    };
    // Level 5 is deep enough to keep all 16 triggers. Level 0 has to lose some but never the whole
    // set.
    for (const Case& c : {Case{5, true}, Case{0, false}}) {
        SCOPED_TRACE(c.level);
        game::ResetSceneState();
        sessiontest::BarePlayer(0);
        // A reference turns false once its object is destroyed, so counting the true ones gives
        // the triggers that survived.
        std::vector<engine::ObjectRef<game::TriggerZombie>> all;
        for (int i = 0; i < 16; ++i) {
            engine::GameObject* g = engine::GameObject::Create("Trigger" + std::to_string(i));
            // The triggers are made from right to left, at 16 down to 1. The order checked below
            // therefore has to come from the director's sorting and not from creation.
            g->transform()->SetPosition({static_cast<float>(16 - i), 0, 0});
            all.emplace_back(g->AddComponent<game::TriggerZombie>());
        }
        ForestGameManager* f = LiveForest({}, c.level);
        // The kinds are given after the director is built but before its first frame, in which the
        // triggers are thinned and set up.
        f->zombies = {BareZombie()};
        world.Step();
        int kept = 0;
        for (auto& t : all) kept += t ? 1 : 0;
        EXPECT_EQ(static_cast<int>(f->glassWallTrigger.size()), kept);
        if (c.keepsAll) EXPECT_EQ(kept, 16);
        else EXPECT_LT(kept, 16);
        EXPECT_GT(kept, 0);
        // This starts left of the smallest position, 1, so the first trigger passes the
        // comparison.
        float x = -1;
        for (auto& t : f->glassWallTrigger) {
            ASSERT_TRUE(t);
            EXPECT_GT(t->transform()->position().x, x) << "sorted left to right";
            x = t->transform()->position().x;
            EXPECT_NE(t->corridorLerp, -0.123f) << "every kept trigger is set up";
            EXPECT_TRUE(t->zombie);
        }
        // The engine is emptied last, after the references have been used, so the second round
        // does not find the triggers of the first.
        engine::Engine::Get().Reset();
    }
}

TEST_F(ForestTest, RangesTileThePathAndOnlyTheLastKeepsTheFirstWidth) {
    sessiontest::BarePlayer(0);
    ForestGameManager* f = Forest({0, 10, 20});
    world.Step();
    ASSERT_EQ(f->triggers.size(), 4u);
    // Each gap of 10 is cut in half, giving edges at 0, 5, 10 and 15. The last range keeps the
    // whole first gap of 10 instead of half of it and so reaches 25, beyond the last wall at 20.
    const float edges[4][2] = {{0, 5}, {5, 10}, {10, 15}, {15, 25}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(f->triggers[static_cast<size_t>(i)].leftWall, edges[i][0]) << i;
        EXPECT_FLOAT_EQ(f->triggers[static_cast<size_t>(i)].rightWall, edges[i][1]) << i;
    }
}

TEST_F(ForestTest, ARangeFiresOnceAndEqualEdgesNever) {
    ForestRangeTrigger r{2, 4, game::TriggerPlayerArea::PlayerAction::WalkStop};
    EXPECT_TRUE(r.IsHitToRange(2));
    EXPECT_TRUE(r.IsHitToRange(4));
    EXPECT_FALSE(r.IsHitToRange(4.01f));
    r.Reset();
    // A reset range answers no even at 0. Likewise the range from 3 to 3 does not hit at 3,
    // although the ends of an ordinary range count as inside.
    EXPECT_FALSE(r.IsHitToRange(0));
    EXPECT_FALSE((ForestRangeTrigger{3, 3, {}}.IsHitToRange(3)));
}

TEST_F(ForestTest, TheNoiseIsCappedAtTwiceItsMaximumAndDecays) {
    sessiontest::BarePlayer(0);
    ForestGameManager* f = Forest({});
    world.Step();
    // The scale is set after the first frame, because set-up works it out from the level and would
    // replace it.
    f->noiseScale = 1;
    f->AddNoise(50);
    EXPECT_FLOAT_EQ(f->noiseValue, 20);
    // The noise falls by 5 a second: 20 becomes 15 after one second. Four more would lead to -5,
    // but it stops at 0.
    world.StepSeconds(1);
    EXPECT_NEAR(f->noiseValue, 15, 0.01f);
    world.StepSeconds(4);
    EXPECT_FLOAT_EQ(f->noiseValue, 0);
}

TEST_F(ForestTest, TheEndIsRecordedOnceAndALockedExitPassesNothing) {
    sessiontest::BarePlayer(0);
    game::SettingsStartGame::gameMode = "forest";
    ForestGameManager* f = Forest({});
    engine::GameObject* door = engine::GameObject::Create("ForestExit");
    auto* area = door->AddComponent<game::InteractionArea>();
    door->AddComponent<game::Door>();
    world.Step();
    // The door is matched by its object's name in this list. While it is listed, opening the exit
    // leaves the level unfinished; another name in the list does not hold it.
    game::Door::listBlocked = "ForestExit;";
    f->OnOpenExitDoor(area);
    EXPECT_FALSE(f->finished);
    game::Door::listBlocked = "Other;";
    f->OnOpenExitDoor(area);
    EXPECT_TRUE(f->finished);
    // The level is read after the first finish, so it already includes that step. Opening the door
    // again and calling Finish directly must both leave it alone.
    const int level = game::SettingsStartGame::currentCorridor;
    f->OnOpenExitDoor(area);
    f->Finish();
    EXPECT_EQ(game::SettingsStartGame::currentCorridor, level);
}

TEST_F(ForestTest, NoKindsAndAnEmptyCrowdDivideByNothing) {
    sessiontest::BarePlayer(0);
    // With no kinds and a total of 0, the shares by priority and by crowd left have nothing to
    // divide by. Asking for a random zombie then gives an empty prefab.
    ForestGameManager* f = Forest({}, 0);
    world.Step(12);
    EXPECT_FALSE(f->GetRandomZombie(0, 0));
    EXPECT_FALSE(f->crowdManager->enabled()) << "no walls left to pass: the spawner stops";
}

}  // namespace
