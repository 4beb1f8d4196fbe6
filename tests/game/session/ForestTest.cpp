// The forest director: the action ranges tiling the path, a range firing once, the noise meter
// and its cap, the level's end recorded once and a locked exit door.
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/TestWorld.h"
#include "game/Scene/Door.h"
#include "game/Scene/InteractionArea.h"
#include "game/Scene/SceneState.h"
#include "game/Weapon/WeaponHandBase.h"
#include "game/session/ForestGameManager.h"
#include "game/session/ManagerZombies.h"
#include "game/session/SessionTestSupport.h"
#include "game/session/SettingsStartGame.h"

using game::ForestGameManager;
using game::ForestRangeTrigger;

namespace {

class ForestTest : public ::testing::Test {
protected:
    void SetUp() override {
        game::SettingsStartGame::ResetRun();
        game::ResetSceneState();
    }
    void TearDown() override { SetUp(); }
    engine::TestWorld world{1, 0.05f};
};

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

TEST_F(ForestTest, RangesTileThePathAndOnlyTheLastKeepsTheFirstWidth) {
    sessiontest::BarePlayer(0);
    ForestGameManager* f = Forest({0, 10, 20});
    world.Step();
    ASSERT_EQ(f->triggers.size(), 4u);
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
    EXPECT_FALSE(r.IsHitToRange(0));
    EXPECT_FALSE((ForestRangeTrigger{3, 3, {}}.IsHitToRange(3)));
}

TEST_F(ForestTest, TheNoiseIsCappedAtTwiceItsMaximumAndDecays) {
    sessiontest::BarePlayer(0);
    ForestGameManager* f = Forest({});
    world.Step();
    f->noiseScale = 1;
    f->AddNoise(50);
    EXPECT_FLOAT_EQ(f->noiseValue, 20);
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
    game::Door::listBlocked = "ForestExit;";
    f->OnOpenExitDoor(area);
    EXPECT_FALSE(f->finished);
    game::Door::listBlocked = "Other;";
    f->OnOpenExitDoor(area);
    EXPECT_TRUE(f->finished);
    const int level = game::SettingsStartGame::currentCorridor;
    f->OnOpenExitDoor(area);
    f->Finish();
    EXPECT_EQ(game::SettingsStartGame::currentCorridor, level);
}

TEST_F(ForestTest, NoKindsAndAnEmptyCrowdDivideByNothing) {
    sessiontest::BarePlayer(0);
    ForestGameManager* f = Forest({}, 0);
    world.Step(12);
    EXPECT_FALSE(f->GetRandomZombie(0, 0));
    EXPECT_FALSE(f->crowdManager->enabled()) << "no walls left to pass: the spawner stops";
}

}  // namespace
