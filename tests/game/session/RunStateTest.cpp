// The run state: what a passed level and a game over write to and delete from the save store,
// lives, free mode, the plausibility code of a run without kills and the version list.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/TestWorld.h"
#include "engine/io/Application.h"
#include "engine/io/PlayerPrefs.h"
#include "game/Highscores/SendHighscores.h"
#include "game/MainMenu/GameResult.h"
#include "game/MainMenu/StoreWeapons.h"
#include "game/core/PrefsFile.h"
#include "game/player/Player.h"
#include "game/player/PlayerSkinSwitcher.h"
#include "game/session/SettingsStartGame.h"
#include "game/session/ZombiesInRoom.h"
#include "game/zombies/ZombieBarricade.h"
#include "game/zombies/ZombieInHome.h"

namespace fs = std::filesystem;
using game::PrefsFile;
using game::SettingsStartGame;

namespace {

// The tests here play a run without a scene: they set the statics of the run, the wallet and the
// kill counter, call NextCorridor or GameOver, and compare the statics, the store, the form fields
// and the result table. A store key is the mode's name followed by a suffix, such as levelskills.
// The suffixes below serve two tests: a passed level must write every one of them, and a game over
// must delete all but the kept ones. A key added to the run belongs in this list, or neither test
// will notice it.
const char* const kWrittenByNextCorridor[] = {
    "idGameLevel",    "numOfLives",     "playerHealth", "barricadeHealth", "numZombies",    "kills",
    "timeLives",      "totalTimeKill",  "scores",       "playerSkin",      "clearedRooms",  "allMoney",
    "scoresBest",     "zombieInterval", "version",      "maxHealthDmg",    "lastDhap",      "lastHealthDmg",
    "lastHandStrike", "lastLegStrike",  "lastLegHits",  "lastKills",       "LTiTK",         "LUTimTK",
    "lastMainWeapon", "lastBackWeapon", "MainShots",    "BackupShots",     "lastMainBonus", "lastBackBonus",
    "lastMainEntity", "lastBackEntity",
};

// Kept by a game over: best score, zombie interval, longest damage; the store file is reread.
const char* const kKeptByGameOver[] = {"scoresBest", "zombieInterval", "maxHealthDmg", "numGame", "countStart"};

// Each test starts in the mode levels with 1000 in the wallet, free mode off, no kills and a
// barricade at 80. The expected sums in the tests build on these numbers.
class RunStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        oldDir_ = engine::Application::persistentDataPath();
        // The directory carries the test's name, so the files of one test are never read by
        // another.
        dir_ = oldDir_ + "/run-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        engine::Application::SetDataPath(dir_);
        PrefsFile::Reload();
        engine::PlayerPrefs::Reload();
        SettingsStartGame::ResetRun();
        game::StoreWeapons::id = "levels";
        game::StoreWeapons::freeMode = false;
        game::StoreWeapons::SetMoney(1000);
        game::SendHighscores::StartGameMode("levelsForm");
        game::GameResult::ClearParameters();
        game::ZombieInHome::kills = 0;
        game::ZombiesInRoom::leftTotal.clear();
        game::ZombieBarricade::currentHealth = 80;
        // The mode and the form are assigned after ResetRun, so that the reset cannot undo them.
        SettingsStartGame::gameMode = "levels";
        SettingsStartGame::idFormHigscores = "levelsForm";
    }
    void TearDown() override {
        SettingsStartGame::ResetRun();
        PrefsFile::Reload();
        engine::Application::SetDataPath(oldDir_);
    }
    // Reads the store back from its file, as the next process would.
    void Reread() {
        // Changes that were never saved are lost here, so a check made after this call also proves
        // that the file was written.
        PrefsFile::Reload();
        PrefsFile::Load();
    }
    engine::TestWorld world_{7};
    std::string oldDir_, dir_;
};

TEST_F(RunStateTest, NextCorridorWritesEveryRunKeyAndSavesTheFile) {
    game::ZombieInHome::kills = 12;
    game::ZombiesInRoom::leftTotal = {3, 0, 5};
    // The arguments are the score, the level's money and the player's health; 250 on top of 1000
    // makes the wallet 1250.
    SettingsStartGame::NextCorridor(1.0012f, 250, 7.5f, nullptr, nullptr);

    EXPECT_EQ(SettingsStartGame::currentCorridor, 1);
    EXPECT_EQ(SettingsStartGame::kills(), 12);
    EXPECT_FLOAT_EQ(SettingsStartGame::scores(), 1.0012f);
    EXPECT_EQ(game::StoreWeapons::money(), 1250);
    EXPECT_EQ(SettingsStartGame::allMoney, 1000) << "the wallet read before the level's money is added";

    Reread();
    for (const char* k : kWrittenByNextCorridor) EXPECT_TRUE(PrefsFile::HasKey(std::string("levels") + k)) << k;
    EXPECT_EQ(PrefsFile::GetInt("levelsidGameLevel", -1), 1);
    // The counts are joined by commas in their order, and a zero keeps its place.
    EXPECT_EQ(PrefsFile::GetString("levelsnumZombies"), "3,0,5");
    EXPECT_FLOAT_EQ(PrefsFile::GetFloat("levelsplayerHealth", 0), 7.5f);
    EXPECT_FLOAT_EQ(PrefsFile::GetFloat("levelsbarricadeHealth", 0), 80.0f);
    EXPECT_EQ(PrefsFile::GetInt("levelskills", 0), 12);
    // kills is the total of the run and lastKills that of the level just passed; after a single
    // level both are 12.
    EXPECT_EQ(PrefsFile::GetInt("levelslastKills", 0), 12);
    EXPECT_EQ(PrefsFile::GetInt("levelsmoney", 0), 1250);
    EXPECT_EQ(PrefsFile::GetString("levelsversion"), engine::Application::version() + ";");
    EXPECT_EQ(PrefsFile::GetInt("levelsStatisticMaxLevel.", 0), 1);
    EXPECT_EQ(PrefsFile::GetInt("levelsStatisticTotalKills", 0), 12);
    EXPECT_EQ(game::SendHighscores::bonusList(), "") << "a run with kills adds no code 178";
}

TEST_F(RunStateTest, NoRunWritesNothing) {
    // Without a mode both calls must return before touching anything, so the level stays 0 and
    // neither 100 reaches the wallet.
    SettingsStartGame::gameMode = SettingsStartGame::NONE;
    SettingsStartGame::NextCorridor(5, 100, 1, nullptr, nullptr);
    SettingsStartGame::GameOver(5, 100, nullptr, nullptr);
    EXPECT_FALSE(PrefsFile::HasKey("noneidGameLevel"));
    EXPECT_EQ(SettingsStartGame::currentCorridor, 0);
    EXPECT_EQ(game::StoreWeapons::money(), 1000);
}

TEST_F(RunStateTest, GameOverDeletesTheRunKeysAndKeepsTheBestAndTheCount) {
    SettingsStartGame::startTime = -30;  // a result is kept only for a game that lasted
    game::ZombieInHome::kills = 4;
    SettingsStartGame::NextCorridor(1.0004f, 100, 10, nullptr, nullptr);
    // The kill counter belongs to one level, so it is set to 3 rather than raised; the run adds 4
    // + 3 = 7, the number sent and shown below.
    game::ZombieInHome::kills = 3;
    SettingsStartGame::GameOver(1.0007f, 40, nullptr, nullptr);

    EXPECT_EQ(SettingsStartGame::gameMode, SettingsStartGame::NONE);
    EXPECT_EQ(SettingsStartGame::currentCorridor, 0);
    EXPECT_FLOAT_EQ(SettingsStartGame::scores(), 0);
    Reread();
    for (const char* k : kWrittenByNextCorridor) {
        bool kept = false;
        // Of the kept names only scoresBest, zombieInterval and maxHealthDmg occur in the list of
        // written keys; numGame is checked by itself further down.
        for (const char* keep : kKeptByGameOver) kept = kept || std::string(k) == keep;
        EXPECT_EQ(PrefsFile::HasKey(std::string("levels") + k), kept) << k;
    }
    EXPECT_FLOAT_EQ(PrefsFile::GetFloat("levelsscoresBest", 0), 1.0007f);
    EXPECT_EQ(PrefsFile::GetInt("levelsnumGame", 0), 1);
    // 1000 at the start, 100 for the passed level and 40 for the last one make 1140.
    EXPECT_EQ(PrefsFile::GetInt("levelsmoney", 0), 1140) << "both levels' money reached the wallet";

    // The result waits to be sent and the result table holds the game.
    EXPECT_TRUE(game::SendHighscores::HasResult());
    EXPECT_EQ(game::SendHighscores::PostField("kills"), "7");
    EXPECT_EQ(game::SendHighscores::PostField("lastCorridor"), "1");
    EXPECT_EQ(game::SendHighscores::PostField("startCorridor"), "0");
    ASSERT_NE(game::GameResult::Find("kills"), nullptr);
    EXPECT_EQ(game::GameResult::Find("kills")->value, "7");
    ASSERT_NE(game::GameResult::Find("levels"), nullptr);
}

TEST_F(RunStateTest, ARunOnOneVersionSendsNoVersions) {
    game::ZombieInHome::kills = 1;
    SettingsStartGame::startTime = -30;  // the level began 30 s ago
    // The world is not stepped and startTime is not changed between the two calls, so each of them
    // counts the same 30 s and the run comes to 60.
    SettingsStartGame::NextCorridor(1, 0, 10, nullptr, nullptr);
    SettingsStartGame::GameOver(1, 0, nullptr, nullptr);
    // An empty text would pass this check as well; the time check on the same text rules that out.
    EXPECT_EQ(game::SendHighscores::GetLater("levelsForm", "data").find("versions"), std::string::npos);
    EXPECT_NE(game::SendHighscores::GetLater("levelsForm", "data").find("time: 1 min.,"), std::string::npos)
        << "two levels of 30 s: " << game::SendHighscores::GetLater("levelsForm", "data");
    EXPECT_EQ(game::SendHighscores::GetLater("levelsForm", "totalPlayTime"), "60");
}

TEST_F(RunStateTest, AFirstLevelGameOverSendsThisScenesCounters) {
    SettingsStartGame::startTime = -30;  // a result is kept only for a game that lasted
    game::ZombieInHome::kills = 9;
    game::Player::clickNum = 33;
    // No level was passed, so the store holds no last values and the fields must come from the
    // live counters.
    SettingsStartGame::GameOver(0.0009f, 10, nullptr, nullptr);
    EXPECT_EQ(game::SendHighscores::PostField("lastKills"), "9");
    EXPECT_EQ(game::SendHighscores::PostField("lastDhap"), "33");
    EXPECT_EQ(game::SendHighscores::PostField("startCorridor"), "") << "no level passed";
    // SetUp does not assign clickNum, so the test puts it back itself.
    game::Player::clickNum = 0;
}

// Kill times go up (the unscaled one down) to a hundredth; one already on a hundredth stays,
// and the field shows it in its short text form.
TEST_F(RunStateTest, KillTimesRoundToAHundredthWithoutFloatError) {
    struct Case {
        float stored;
        const char* sent;
        const char* sentDown;
    };
    // The values are chosen for how floats store them. 0.09f is slightly above 0.09, so a bare
    // round-up would give 0.1; 0.29f is slightly below 0.29, so a bare round-down would give 0.28.
    // A real remainder still counts: 0.151 goes up to 0.16 and down to 0.15.
    for (Case c :
         {Case{0.09f, "0.09", "0.09"}, Case{0.15f, "0.15", "0.15"}, Case{0.151f, "0.16", "0.15"},
          Case{0.29f, "0.29", "0.29"}, Case{1.0097f, "1.01", "1"}, Case{2.0f, "2", "2"}, Case{0.001f, "0.01", "0"}}) {
        // The previous case's GameOver ended the run and reset the mode, so the mode, form and
        // start time are set again for each case.
        SettingsStartGame::gameMode = "levels";
        SettingsStartGame::idFormHigscores = "levelsForm";
        SettingsStartGame::startTime = -30;  // a result is kept only for a game that lasted
        game::SendHighscores::StartGameMode("levelsForm");
        // These two keys stand for the times a passed level would have stored. GameOver deletes
        // them with the run, so each case writes them anew.
        PrefsFile::SetFloat("levelsLTiTK", c.stored);
        PrefsFile::SetFloat("levelsLUTimTK", c.stored);
        SettingsStartGame::totalTimeKill = c.stored;
        SettingsStartGame::GameOver(0.0009f, 10, nullptr, nullptr);
        EXPECT_EQ(game::SendHighscores::PostField("LTiTK"), c.sent) << c.stored;
        EXPECT_EQ(game::SendHighscores::PostField("totalTimeKills"), c.sent) << c.stored;
        EXPECT_EQ(game::SendHighscores::PostField("LUTimTK"), c.sentDown) << c.stored;
    }
}

TEST_F(RunStateTest, LivesAreTakenOneByOneAndTheLastEndsTheRun) {
    SettingsStartGame::startTime = -30;  // a result is kept only for a game that lasted
    SettingsStartGame::playerHasLives = true;
    // Three lives allow two deaths: 3 goes to 2 and then 1, each death is counted and moves the
    // skin on by one, and the third GameOver ends the run.
    SettingsStartGame::numLives = 3;
    // The skin at the start is not fixed by SetUp, so the check below is relative to it.
    const int skin = game::PlayerSkinSwitcher::current;
    game::ZombieInHome::kills = 1;
    SettingsStartGame::GameOver(1, 0, nullptr, nullptr);
    SettingsStartGame::GameOver(1, 0, nullptr, nullptr);
    EXPECT_EQ(SettingsStartGame::gameMode, "levels") << "lives left: the run goes on";
    EXPECT_EQ(SettingsStartGame::numLives, 1);
    EXPECT_EQ(PrefsFile::GetInt("levelsdeaths", 0), 2);
    EXPECT_EQ(game::PlayerSkinSwitcher::current, skin + 2);
    SettingsStartGame::GameOver(1, 0, nullptr, nullptr);
    EXPECT_EQ(SettingsStartGame::gameMode, SettingsStartGame::NONE);
    EXPECT_EQ(game::SendHighscores::PostField("deaths"), "3");
    EXPECT_FALSE(PrefsFile::HasKey("levelsdeaths")) << "deleted with the run";
}

TEST_F(RunStateTest, FreeModeMoneyCountsNowhereAndNoKillsAddsCode178Once) {
    game::StoreWeapons::freeMode = true;
    // The kill counter is 0 here, which is what adds the code; the 500 is not paid into the wallet
    // in free mode.
    SettingsStartGame::NextCorridor(1, 500, 10, nullptr, nullptr);
    EXPECT_EQ(game::StoreWeapons::money(), 1000);
    EXPECT_EQ(SettingsStartGame::allMoney, 1000) << "never below the wallet";
    EXPECT_EQ(game::SendHighscores::bonusList(), "178;");
    game::ZombieInHome::kills = 2;
    // The second level has kills, so the run is no longer without any, yet the list must hold the
    // code once: neither removed nor repeated.
    SettingsStartGame::NextCorridor(2, 500, 10, nullptr, nullptr);
    EXPECT_EQ(game::SendHighscores::bonusList(), "178;") << "a later level with kills keeps the code";
}

TEST_F(RunStateTest, VersionListHoldsEachVersionOnceWithTheLatestLast) {
    // The running version sits in the middle on purpose: it has to be taken out there and put at
    // the end, not added a second time.
    PrefsFile::SetString("levelsversion", "1.2;" + engine::Application::version() + ";0.9;");
    SettingsStartGame::startTime = -30;
    SettingsStartGame::NextCorridor(1, 0, 10, nullptr, nullptr);
    EXPECT_EQ(PrefsFile::GetString("levelsversion"), "1.2;0.9;" + engine::Application::version() + ";");
    game::ZombieInHome::kills = 1;
    // GameOver must not add the running version again. With more than one version in the list, the
    // text kept for sending names them all.
    SettingsStartGame::GameOver(1, 0, nullptr, nullptr);
    EXPECT_NE(
        game::SendHighscores::GetLater("levelsForm", "data").find("versions: 1.2;0.9;" + engine::Application::version() + ","),
        std::string::npos)
        << game::SendHighscores::GetLater("levelsForm", "data");
}

TEST_F(RunStateTest, AddLiveAndExitWithoutAPlayer) {
    SettingsStartGame::numLives = 1;
    // A bought life goes to the store at once: the lives rise from 1 to 2 and the count of bought
    // lives from 0 to 1.
    SettingsStartGame::AddLive();
    EXPECT_EQ(SettingsStartGame::numLives, 2);
    EXPECT_EQ(PrefsFile::GetInt("levelsnumOfLives", 0), 2);
    EXPECT_EQ(PrefsFile::GetInt("levelsbuyLives", 0), 1);
    // The world has no player to take a health value from, so the 3 set here must survive the
    // exit.
    SettingsStartGame::playerHealth = 3;
    SettingsStartGame::ExitGameMode();
    EXPECT_FLOAT_EQ(SettingsStartGame::playerHealth, 3) << "without a player nothing changes";
}

TEST(FullTimeTest, DurationTexts) {
    struct Case {
        int seconds;
        bool ru;
        const char* text;
    };
    // Parts that are zero are left out, so 0 s gives an empty text. Seconds are shown only below
    // an hour: 3725 s is 1 h 2 min 5 s, and the 5 is dropped. The hour and minute parts end in a
    // space, which belongs to the expected text; the seconds do not.
    const Case cases[] = {
        {3725, false, "1 h. 2 min. "}, {65, false, "1 min. 5 sec."}, {60, false, "1 min. "}, {0, false, ""},
        {3600, true, "1 ч. "},         {59, true, "59 cек."},
    };
    for (const auto& c : cases) EXPECT_EQ(game::GameResult::FullTime(c.seconds, c.ru), c.text) << c.seconds;
}

}  // namespace
