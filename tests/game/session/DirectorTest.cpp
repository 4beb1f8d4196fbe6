// The level directors: the room scaling table, the saved count of zombies left, the timing of
// "CheckAlive", the waves at walls and the end of a wave and of a crowd level.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/TestWorld.h"
#include "engine/time/Time.h"
#include "game/MainMenu/GameResult.h"
#include "game/session/ManagerZombies.h"
#include "game/session/SettingsStartGame.h"
#include "game/session/ZombiesAreaWave.h"
#include "game/session/ZombiesCrowd.h"
#include "game/session/ZombiesInRoom.h"
#include "game/session/SessionTestSupport.h"

using game::ManagerZombies;
using game::SettingsStartGame;
using game::ZombiesInRoom;

namespace {

// The defaults, used as MakeRoom({}), give room 0 with an interval factor of 1 and two spawners
// holding 30 and 10 zombies. The number of totals is the number of spawners.
struct RoomSetup {
    int room = 0;
    float scaleInterval = 1;
    std::vector<int> totals{30, 10};
};

// The pointers own nothing. The director and its spawners sit on one game object, so destroying
// the director's object ends them all and leaves these pointers unusable.
struct RoomScene {
    ZombiesInRoom* director = nullptr;
    std::vector<ManagerZombies*> spawners;
};

// A room director with its spawners, created together as a scene builder would.
RoomScene MakeRoom(const RoomSetup& s) {
    RoomScene out;
    // Set-up waits until the scope closes, which is why `room` can be given after the component is
    // added. Callers with more fields to fill open a scope of their own around the call, and the
    // wait then lasts until that one closes.
    engine::BuildScope scope;
    engine::GameObject* g = engine::GameObject::Create("Director");
    for (int total : s.totals) {
        auto* m = g->AddComponent<ManagerZombies>();
        m->total = total;
        m->timeStart = 4;
        m->scaleSpeedMove = 0.8f;
        m->scaleSpeedMoveMax = 1.6f;
        out.spawners.push_back(m);
    }
    // The factor is static and is clamped when the director is created, so it has to be set before
    // the component is added.
    ZombiesInRoom::scaleInterval = s.scaleInterval;
    out.director = g->AddComponent<ZombiesInRoom>();
    out.director->room = s.room;
    return out;
}

// The run's state, the kill count, the interval factor and the counts of zombies left are statics
// that outlive a scene. They are reset before each test so that no result depends on the tests run
// earlier.
class DirectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        SettingsStartGame::ResetRun();
        ZombiesInRoom::leftTotal.clear();
        ZombiesInRoom::scaleInterval = 1;
        game::ZombieInHome::kills = 0;
        game::GameResult::ClearParameters();
    }
    void TearDown() override {
        SettingsStartGame::ResetRun();
        ZombiesInRoom::scaleInterval = 1;
        game::ZombieInHome::kills = 0;
    }
    engine::TestWorld world_{21};
};

TEST_F(DirectorTest, RoomScalingTable) {
    // The start delay is given as a range because the deeper rooms draw it at random; in room 0
    // both ends are equal and the delay is exact.
    struct Case {
        RoomSetup setup;
        float crowdScale, timeCrowd, maxDeltaTime;
        std::vector<int> totals, limits;
        float timeStartLo, timeStartHi;
    };
    // crowdScale is room / 15, so rooms 15 and 45 give 1 and 3. The totals keep the 3 to 1 mix as
    // nearly as whole zombies allow and still add up: 38 + 12 = 50 and 82 + 28 = 110. An interval
    // factor of 0.1 is raised to 0.5, which halves timeCrowd from 120 to 60 and the start delay
    // from 4 to 2.
    const Case cases[] = {
        // Room 0: the editor's mix, only the start delay scaled by the interval factor.
        {{0, 1, {30, 10}}, 0, 120, 0.05f, {30, 10}, {7, 7}, 4, 4},
        // The interval factor is clamped to 0.5..1 when the director is created.
        {{0, 2, {30, 10}}, 0, 120, 0.05f, {30, 10}, {7, 7}, 4, 4},
        {{0, 0.1f, {30, 10}}, 0, 60, 0.05f, {30, 10}, {7, 7}, 2, 2},
        // Room 15 (roomMax): 50 zombies in the editor's proportions.
        {{15, 1, {30, 10}}, 1, 10, 1 / 11.0f, {38, 12}, {7, 7}, 1.8f, 3.25f},
        // Room 45: scale 3, 60 more zombies, 30 more places dealt in turn, the shortest span.
        {{45, 1, {30, 10}}, 3, 0.2f, 0.5f, {82, 28}, {22, 22}, 1.8f, 3.25f},
        // Spawners holding no zombies keep none.
        {{45, 1, {0, 0}}, 3, 0.2f, 0.5f, {0, 0}, {22, 22}, 1.8f, 3.25f},
    };
    for (const auto& c : cases) {
        RoomScene r = MakeRoom(c.setup);
        SCOPED_TRACE("room " + std::to_string(c.setup.room) + " interval " + std::to_string(c.setup.scaleInterval));
        EXPECT_FLOAT_EQ(r.director->crowdScale, c.crowdScale);
        EXPECT_NEAR(r.director->timeCrowd, c.timeCrowd, 1e-4f);
        for (size_t i = 0; i < r.spawners.size(); ++i) {
            ManagerZombies* m = r.spawners[i];
            EXPECT_EQ(m->total, c.totals[i]) << i;
            EXPECT_EQ(m->limitOnStage, c.limits[i]) << i;
            EXPECT_NEAR(m->maxDeltaTime, c.maxDeltaTime, 1e-6f) << i;
            EXPECT_GE(m->timeStart, c.timeStartLo - 1e-3f);
            EXPECT_LE(m->timeStart, c.timeStartHi + 1e-3f);
            // No exact speed is expected, just that the scaling leaves a number, also when both
            // totals are zero.
            EXPECT_FALSE(std::isnan(m->scaleSpeedMove));
        }
        // Each case gets a director of its own, so the last one is removed before the next is
        // built.
        engine::Object::DestroyImmediate(r.director->gameObject());
    }
}

TEST_F(DirectorTest, RoomTakesTheRunsLevelAndCarriesTheZombiesLeft) {
    SettingsStartGame::gameMode = "levels";
    // The run's statics are filled before the director exists, because it reads them during
    // set-up.
    SettingsStartGame::currentCorridor = 6;
    ZombiesInRoom::leftTotal = {2, 1};
    RoomSetup s;
    s.room = 0;  // replaced by the run's level
    RoomScene r;
    {
        // MakeRoom closes its own scope before saveZombiesNum is set. This outer scope holds
        // set-up back until then; otherwise the saved counts would not be asked for.
        engine::BuildScope scope;
        r = MakeRoom(s);
        r.director->saveZombiesNum = true;
    }
    EXPECT_EQ(r.director->room, 6);
    // crowdScale 0.4: totals lerp towards 50 by 0.4 (30 -> 33, 10 -> 11), then from the left
    // counts by 0.32 (2 + 31 x 0.32 = 11.92 -> 12, 1 + 10 x 0.32 = 4.2 -> 5).
    EXPECT_EQ(r.spawners[0]->total, 12);
    // The share of 0.32 is 0.8 times the crowdScale of 0.4. Fractions are rounded up, so 4.2
    // becomes 5 and not 4.
    EXPECT_EQ(r.spawners[1]->total, 5);
}

// This is a plain test without the fixture, so it clears the static list itself at the end.
TEST(CurrentNumTest, TextFormOfTheZombiesLeft) {
    struct Case {
        const char* text;
        std::vector<int> left;
        const char* readBack;
    };
    // The number of pieces decides the length of the list, whatever they contain. An empty piece
    // ends the reading and leaves zeros after it, while a piece that is no number, or is too large
    // for an int, becomes 0 and reading goes on where there is more. An empty text gives an empty
    // list, not a single zero.
    const Case cases[] = {
        {"3,0,5", {3, 0, 5}, "3,0,5"},
        {"4,,7", {4, 0, 0}, "4,0,0"},  // parsing stops at the empty piece
        {"", {}, ""},
        {"12", {12}, "12"},
        {"2,x,9", {2, 0, 9}, "2,0,9"},  // a damaged piece counts as none left
        {"7,99999999999", {7, 0}, "7,0"},
    };
    for (const auto& c : cases) {
        ZombiesInRoom::SetCurrentNum(c.text);
        EXPECT_EQ(ZombiesInRoom::leftTotal, c.left) << c.text;
        EXPECT_EQ(ZombiesInRoom::currentNum(), c.readBack) << c.text;
    }
    ZombiesInRoom::leftTotal.clear();
}

// Times (s) at which the director wrote its counter label during `seconds`.
template <class Director>
std::vector<float> CheckTimes(engine::TestWorld& world, Director* d, engine::Text* label, float seconds) {
    // The label is set to "-" and looked at after each frame. Any other text means the director
    // wrote it, and putting the mark back makes the next write visible even if the number is the
    // same.
    std::vector<float> times;
    label->SetText("-");
    const float start = engine::Time::time;
    while (engine::Time::time - start < seconds) {
        world.Step();
        if (label->text() != "-") {
            times.push_back(engine::Time::time - start);
            label->SetText("-");
        }
    }
    (void)d;
    return times;
}

TEST_F(DirectorTest, CheckAliveTiming) {
    {
        engine::BuildScope scope;
        RoomScene r = MakeRoom({});
        r.director->numZombies = sessiontest::Label("Count");
    }
    // The local `r` ended with the block, so the director is looked up again.
    auto* room = engine::FindObjectOfType<ZombiesInRoom>();
    // Checks come at 1.5 s and then every 5 s, so a span of 12 s holds exactly three of them; the
    // fourth would fall at 16.5 s.
    auto times = CheckTimes(world_, room, room->numZombies, 12.0f);
    ASSERT_EQ(times.size(), 3u);
    EXPECT_NEAR(times[0], 1.5f, 0.02f);
    EXPECT_NEAR(times[1], 6.5f, 0.02f);
    EXPECT_NEAR(times[2], 11.5f, 0.02f);
    engine::Object::DestroyImmediate(room->gameObject());

    game::ZombiesCrowd* crowd = nullptr;
    {
        engine::BuildScope scope;
        engine::GameObject* g = engine::GameObject::Create("Crowd");
        g->AddComponent<ManagerZombies>()->total = 5;
        crowd = g->AddComponent<game::ZombiesCrowd>();
        crowd->numZombies = sessiontest::Label("Count");
    }
    // The crowd first checks at 10 s and then every 4 s. The span of 19 s ends before the check at
    // 22 s.
    times = CheckTimes(world_, crowd, crowd->numZombies, 19.0f);
    ASSERT_EQ(times.size(), 3u);
    EXPECT_NEAR(times[0], 10, 0.02f);
    EXPECT_NEAR(times[1], 14, 0.02f);
    EXPECT_NEAR(times[2], 18, 0.02f);
}

TEST_F(DirectorTest, CrowdEndsWhenNoZombieIsLeft) {
    int& loads = sessiontest::SceneLoads("SessionTestCrowdDone");
    // Loads are compared with the count at the start, so earlier loads of the same scene do not
    // matter.
    const int before = loads;
    game::ZombiesCrowd* crowd = nullptr;
    game::ScreenTitleLevel* title = sessiontest::Title();
    {
        engine::BuildScope scope;
        sessiontest::BarePlayer();
        engine::GameObject* g = engine::GameObject::Create("Crowd");
        // With nothing to release, the first check already finds the crowd finished.
        g->AddComponent<ManagerZombies>()->total = 0;
        crowd = g->AddComponent<game::ZombiesCrowd>();
        crowd->titleLevel = title;
        crowd->sceneComplete = "SessionTestCrowdDone";
    }
    world_.StepSeconds(10.05f);  // the first check finds nothing alive
    EXPECT_TRUE(crowd->managers.empty());
    EXPECT_TRUE(title->gameObject()->activeSelf());
    EXPECT_FALSE(title->titleComplete->gameObject()->activeSelf()) << "the completion title waits 5 s";
    // The waits add up in steps: just past the 5 s before the completion title, then just past the
    // 2.5 s it runs. Shortening either one would look too early.
    world_.StepSeconds(5.1f);
    EXPECT_TRUE(title->titleComplete->gameObject()->activeSelf());
    world_.StepSeconds(2.6f);
    EXPECT_EQ(loads, before + 1) << "the completion title ran 2.5 s, then the scene changed";
}

TEST_F(DirectorTest, WavesGrowAtEachWallAndTheLevelEndsPastTheFinish) {
    int& loads = sessiontest::SceneLoads("SessionTestWaveDone");
    const int before = loads;
    game::Player* player = nullptr;
    game::ZombiesAreaWave* wave = nullptr;
    ManagerZombies* m = nullptr;
    game::ScreenTitleLevel* title = sessiontest::Title();
    {
        engine::BuildScope scope;
        player = sessiontest::BarePlayer(0);
        engine::GameObject* g = engine::GameObject::Create("Waves");
        wave = g->AddComponent<game::ZombiesAreaWave>();
        m = g->AddComponent<ManagerZombies>();
        m->total = 10;
        m->limitOnStage = 7;
        m->scaleSpeedMove = 1;
        m->scaleSpeedMoveMax = 2;
        wave->walls = {2, 4};
        wave->finishWall = 6;
        wave->sceneComplete = "SessionTestWaveDone";
        wave->numZombies = sessiontest::Label("Count");
    }
    world_.Step(2);
    EXPECT_EQ(m->total, 0) << "nothing before the first wall";
    // The test never assigns a title, so the director must have found the one in the scene.
    EXPECT_EQ(wave->titleLevel, title);

    // This is past the wall at 2 and short of the one at 4, so just one wave begins.
    player->transform()->SetPosition({2.5f, 0, 0});
    world_.Step();
    EXPECT_EQ(wave->currentWall, 1);
    EXPECT_EQ(m->total, 6);  // ceil(9 x 0.5 + 1)
    EXPECT_EQ(m->limitOnStage, 4);
    // The first of two walls is half of the way, so the speed is halfway between 1 and 2.
    EXPECT_FLOAT_EQ(m->scaleSpeedMove, 1.5f);
    // The counter blinks at 2 Hz for 2 s and ends shown.
    bool hidden = false;
    for (int i = 0; i < 130; ++i) {
        world_.Step();
        // The flag stays set once the counter has been seen hidden, as a look at the last frame
        // alone would miss the blinking.
        hidden = hidden || !wave->numZombies->gameObject()->activeSelf();
    }
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(wave->numZombies->gameObject()->activeSelf());

    player->transform()->SetPosition({4.5f, 0, 0});
    world_.Step();
    EXPECT_EQ(wave->currentWall, 2);
    // The second wave has the full size of 10 and is added to the 6 zombies still waiting from the
    // first.
    EXPECT_EQ(m->total, 16);
    EXPECT_EQ(m->limitOnStage, 7);

    // Every zombie released and killed, the player past the finish line.
    m->total = 0;
    m->numAttack = 0;
    world_.Step();
    EXPECT_TRUE(wave->enabled()) << "not past the finish yet";
    player->transform()->SetPosition({6.5f, 0, 0});
    // The kills and the mode are set before the frame that ends the level, because the result is
    // taken there.
    game::ZombieInHome::kills = 5;
    SettingsStartGame::gameMode = "waves";
    world_.Step();
    EXPECT_FALSE(wave->enabled());
    // The wait covers the 5 s before the completion title and its 2.5 s, with a little to spare.
    world_.StepSeconds(7.7f);
    EXPECT_EQ(loads, before + 1);
    ASSERT_NE(game::GameResult::Find("lastWave"), nullptr);
    EXPECT_EQ(game::GameResult::Find("lastWave")->value, "2");
    EXPECT_EQ(SettingsStartGame::gameMode, SettingsStartGame::NONE) << "the wave level's game is over";
}

}  // namespace

namespace {

TEST_F(DirectorTest, RoomEndHandsTheResultToTheRunAndPicksTheNextScene) {
    struct Case {
        bool dead;
        int lives;
        const char* scene;
        int corridorAfter;
        bool runGoesOn;
    };
    const Case cases[] = {
        {false, 1, "SessionTestReplay", 3, true},    // passed: the next level
        {true, 2, "SessionTestReplay", 2, true},     // died with a life left: replay
        {true, 1, "SessionTestGameOver", 0, false},  // the last life: game over
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        int& replay = sessiontest::SceneLoads("SessionTestReplay");
        int& over = sessiontest::SceneLoads("SessionTestGameOver");
        // Both counters are compared, so loading the wrong scene fails as well as loading none.
        const int replayBefore = replay, overBefore = over;
        SettingsStartGame::ResetRun();
        SettingsStartGame::gameMode = "levels";
        SettingsStartGame::currentCorridor = 2;
        SettingsStartGame::numLives = c.lives;
        SettingsStartGame::playerHasLives = true;
        game::ZombieInHome::kills = 4;
        RoomScene r;
        {
            engine::BuildScope scope;
            sessiontest::BarePlayer();
            r = MakeRoom({});
            r.director->sceneReplay = "SessionTestReplay";
            r.director->sceneGameOver = "SessionTestGameOver";
            r.director->saveZombiesNum = true;
        }
        // The director's player is used only after a frame has run.
        world_.Step();
        r.director->player->isDead = c.dead;
        // The end is called directly, without waiting for a check to find the room empty. The load
        // is counted after one more frame.
        r.director->LoadScene();
        world_.Step();
        EXPECT_EQ(replay - replayBefore, std::string(c.scene) == "SessionTestReplay" ? 1 : 0);
        EXPECT_EQ(over - overBefore, std::string(c.scene) == "SessionTestGameOver" ? 1 : 0);
        EXPECT_EQ(SettingsStartGame::currentCorridor, c.corridorAfter);
        EXPECT_EQ(SettingsStartGame::gameMode != SettingsStartGame::NONE, c.runGoesOn);
        // After a death one count is kept for each of the two spawners. A pass scores the new
        // level 3 plus 4 kills in ten-thousandths, 3.0004, and the tolerance is finer than a
        // single kill.
        if (c.dead) EXPECT_EQ(ZombiesInRoom::leftTotal.size(), 2u) << "the zombies left are kept for the replay";
        else EXPECT_NEAR(SettingsStartGame::scores(), 2 + 1 + 4 / 10000.0f, 1e-5f);
    }
}

}  // namespace
