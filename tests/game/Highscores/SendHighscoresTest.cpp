// Result recording and the pending result.
#include "game/Highscores/SendHighscores.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/io/Application.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/platform/ServerSettings.h"
#include "game/core/PrefsFile.h"

namespace {

using game::SendHighscores;
namespace fs = std::filesystem;

// SendHighscores and both preference stores keep their state in statics, so the fixture gives each
// test a data directory named after it and resets that state by hand. Tests start in game mode
// "levelsForm", which is why their keys carry that prefix.
class SendHighscoresTest : public ::testing::Test {
protected:
    void SetUp() override {
        oldDir_ = engine::Application::persistentDataPath();
        dir_ = oldDir_ + "/send-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // A directory left by an earlier run would bring its stored values back, because TearDown
        // does not delete it.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // The path has to change before the two reloads below, so that the stores start from the
        // empty directory and not from values still held in memory.
        engine::Application::SetDataPath(dir_);
        game::PrefsFile::Reload();
        engine::PlayerPrefs::Reload();
        engine::platform::ServerSettings::Reset();
        // Leaves whatever mode the previous test ended in before a new one is started.
        SendHighscores::ExitGameMode();
        SendHighscores::StartGameMode("levelsForm");
        // The extra fields are static arrays of fixed size, so they are blanked slot by slot; a
        // leftover key would shift the positions that the field test checks.
        SendHighscores::postKeys.fill("");
        SendHighscores::postValues.fill("");
        SendHighscores::systemInfo.clear();
    }
    void TearDown() override {
        SendHighscores::ExitGameMode();
        engine::platform::ServerSettings::Reset();
        // Same order as in SetUp: first the path, then the reloads, so later tests see the stores
        // of the old directory again.
        engine::Application::SetDataPath(oldDir_);
        game::PrefsFile::Reload();
        engine::PlayerPrefs::Reload();
    }
    // oldDir_ is the path in force before the test and is put back afterwards; dir_ is the test's
    // own directory, where a test can also place a server.txt.
    std::string oldDir_, dir_;
};

// A list is a run of codes, each closed by a semicolon. AddBonus takes out the code to remove,
// takes out the new code if it is already there, and appends it at the end: "502;178;" with 504
// added and 502 removed gives "178;504;", and adding 178 to "178;504;" moves it behind 504.
TEST_F(SendHighscoresTest, CodeListsMatchWholeCodes) {
    struct Case {
        const char* before;
        // A remove of 0 stands for no code to take out.
        int code, remove;
        const char* after;
    } cases[] = {
        {"502;178;", 504, 502, "178;504;"},
        {"178;504;", 178, 0, "504;178;"},
        {"12;5;", 2, 0, "12;5;2;"},  // 2 is no part of 12
        {"12;5;", 5, 2, "12;5;"},    // nor is removing 2
        {"", 7, 0, "7;"},
    };
    for (const auto& c : cases) {
        // The two lists of the game and the full list are seeded alike. fullSprBonus is not, so
        // from the second case on it still holds the previous result, and the last check in the
        // loop shows that it is replaced, not extended.
        engine::PlayerPrefs::SetString("levelsFormBonusList", c.before);
        game::PrefsFile::SetString("levelsFormSprBonus", c.before);
        engine::PlayerPrefs::SetString("fullBonusList", c.before);
        SendHighscores::AddBonus(true, c.code, c.remove);
        EXPECT_EQ(SendHighscores::bonusList(), c.after) << c.before << " + " << c.code;
        EXPECT_EQ(game::PrefsFile::GetString("levelsFormSprBonus", ""), c.after);
        EXPECT_EQ(engine::PlayerPrefs::GetString("fullBonusList", ""), c.after);
        EXPECT_EQ(game::PrefsFile::GetString("fullSprBonus", ""), c.after);
    }
    // The last case left "7;" in the lists, so a recorded 9 would show up as "7;9;".
    SendHighscores::AddBonus(false, 9);
    EXPECT_EQ(SendHighscores::bonusList(), "7;") << "a good result adds nothing";
    // With an empty game mode even the full list, which has no game prefix in its key, stays as it
    // was.
    SendHighscores::StartGameMode("");
    SendHighscores::AddBonus(true, 9);
    EXPECT_EQ(engine::PlayerPrefs::GetString("fullBonusList", ""), "7;") << "no game, no code";
}

// bonusList() joins the list in PlayerPrefs with the one in PrefsFile. The PlayerPrefs order comes
// first, then the codes found only in the save; empty entries and repeats drop out, so "5;;5;6;"
// and "6;7;" give "5;6;7;".
TEST_F(SendHighscoresTest, TheTwoStoredListsMerge) {
    struct Case {
        const char* prefs;
        const char* save;
        const char* merged;
    } cases[] = {
        {"112;", "178;112;", "112;178;"},
        {"178;112;", "178;112;", "178;112;"},
        {"", "178;", "178;"},
        {"112;", "", "112;"},
        {"5;;5;6;", "6;7;", "5;6;7;"},
    };
    for (const auto& c : cases) {
        engine::PlayerPrefs::SetString("levelsFormBonusList", c.prefs);
        game::PrefsFile::SetString("levelsFormSprBonus", c.save);
        EXPECT_EQ(SendHighscores::bonusList(), c.merged) << c.prefs << " / " << c.save;
    }
}

// Pairs are collected as "name: value," in one string. The first value of a name stands, so the
// later time of 10 is ignored, and a pair with an empty value is left out.
TEST_F(SendHighscoresTest, StatisticsPairsKeepTheFirstValueOfAWholeName) {
    SendHighscores::AddResultData("time", 5);
    SendHighscores::AddResultData("time", 10);
    SendHighscores::AddResultData("xtime", "1");
    // A comma closes a pair, so the decimal comma inside a value turns into a point; blanks around
    // name and value are trimmed.
    SendHighscores::AddResultData(" rate ", "1,5 ");
    SendHighscores::AddResultData("empty", "");
    // A third argument equal to the value leaves the pair out; with true in that place the same
    // value is kept.
    SendHighscores::AddResultData("skipped", "3", "3");
    SendHighscores::AddResultData("kept", "3", true);
    SendHighscores::AddResultData("f", 0.1f);
    EXPECT_EQ(SendHighscores::data, "time: 5,xtime: 1,rate: 1.5,kept: 3,f: 0.1,");
}

// Unlike AddResultData, this call overwrites: a known name gets its new value in place, a new name
// goes to the end, and an empty name changes nothing. Names compare whole, so setting fps touches
// neither xfps nor fpsMax.
TEST_F(SendHighscoresTest, PlayerInformationSetsWholeNames) {
    struct Case {
        const char* before;
        const char* name;
        const char* value;
        const char* after;
    } cases[] = {
        {"fps: 12,legStrike: 4,", "fps", "15", "fps: 15,legStrike: 4,"},
        {"xfps: 3,", "fps", "15", "xfps: 3,fps: 15,"},
        {"fpsMax: 3,fps: 1,", "fps", "9", "fpsMax: 3,fps: 9,"},
        {"", "kick", "2,5", "kick: 2.5,"},
        {"a: 1,", "", "2", "a: 1,"},
    };
    for (const auto& c : cases) {
        engine::PlayerPrefs::SetString("levelsFormPlayerInfo", c.before);
        SendHighscores::UpdatePlayerResult(c.name, c.value);
        EXPECT_EQ(engine::PlayerPrefs::GetString("levelsFormPlayerInfo", ""), c.after) << c.before;
    }
    // The last case left "a: 1," stored, and systemInfo comes out as that text with the new pair
    // behind it.
    SendHighscores::UpdatePlayerResult("fps", 14.5f, true);
    EXPECT_EQ(SendHighscores::systemInfo, "a: 1,fps: 14.5,");
}

// Key and value share an index, so an empty value still takes its place between semicolons. Adding
// a again overwrites slot 0, and the semicolon in "x;y" becomes a point because it would otherwise
// split the value in two.
TEST_F(SendHighscoresTest, ExtraFieldsStayPairedAndTheFiftyFirstIsDropped) {
    SendHighscores::AddPostField("a", "1");
    SendHighscores::AddPostField("b", "");
    SendHighscores::AddPostField("c", 3);
    SendHighscores::AddPostField("d", "x;y");
    SendHighscores::AddPostField("a", 1.25f);
    EXPECT_EQ(SendHighscores::postKeysText(), "a;b;c;d;");
    EXPECT_EQ(SendHighscores::postValuesText(), "1.25;;3;x.y;");
    // Four slots are taken, so k0 lands at index 4 and k45 at index 49, the last one; k46 and
    // later find no room and leave the earlier fields alone.
    for (int i = 0; i < 60; ++i) SendHighscores::AddPostField("k" + std::to_string(i), i);
    EXPECT_EQ(SendHighscores::postKeys[49], "k45");
    EXPECT_EQ(SendHighscores::postValuesText().substr(0, 12), "1.25;;3;x.y;");
}

TEST_F(SendHighscoresTest, GameOverKeepsThePendingResultWithBothHashes) {
    // An earlier total of 5 shows that the 120 seconds of this game are added to it, giving 125.
    engine::PlayerPrefs::SetInt("highscoresTotalTime", 5);
    SendHighscores::AddBonus(true, 178);
    SendHighscores::AddResultData("time", "2 min.");
    SendHighscores::AddResultData("kills", 7);
    SendHighscores::AddPostField("kills", 7);
    SendHighscores::AddPostField("empty", "");
    SendHighscores::UpdatePlayerResult("fps", "12");
    SendHighscores::GameOver(250.75f, 120, "levelsForm", 3);

    EXPECT_TRUE(SendHighscores::HasResult());
    EXPECT_FLOAT_EQ(SendHighscores::scores(), 250.75f);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("highscoresTotalTime", 0), 125);
    // The store began empty, so the player ID was created on the way to this point.
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("highscoresPlayerID"));
    // The hash is the one GetHash gives for a total time of 125, so the game's time must be added
    // before the hash is made.
    const std::pair<const char*, const char*> expected[] = {
        {"version", "2.0.0"},
        {"scores", "250.75"},
        {"session", "3"},
        {"totalPlayTime", "125"},
        {"hash", "18cc29f9e469c515cfb3b1999071552a"},
        {"data", "time: 2 min.,kills: 7,"},
        {"systemInfo", "fps: 12,"},
        {"postKey", "kills;empty;"},
        {"postValue", "7;;"},
        {"hashData", "388f4d257d710c8e49173199bf71d7d0"},
        {"android", "178;"},
    };
    for (auto [key, value] : expected) EXPECT_EQ(SendHighscores::GetLater("levelsForm", key), value) << key;
    // The game's own lists go; the pending copy stays.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("levelsFormBonusList"));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("levelsFormPlayerInfo"));
    EXPECT_FALSE(game::PrefsFile::HasKey("levelsFormSprBonus"));
    // The full list has no game prefix and outlives the game.
    EXPECT_EQ(engine::PlayerPrefs::GetString("fullBonusList", ""), "178;");
    EXPECT_EQ(SendHighscores::data, "");
    EXPECT_EQ(SendHighscores::postKeysText(), "");
    // Written to disk: a new process finds the result.
    engine::PlayerPrefs::Reload();
    EXPECT_EQ(SendHighscores::GetLater("levelsForm", "scores"), "250.75");

    SendHighscores::ClearLater("levelsForm");
    for (auto [key, value] : expected) EXPECT_FALSE(SendHighscores::HasLater("levelsForm", key)) << key;
}

// A pending result needs both a score and a time. The play time counts either way: the total is 30
// after the first case and still 30 after the second.
TEST_F(SendHighscoresTest, NoScoreOrNoTimeLeavesNothingPending) {
    const std::pair<float, int> cases[] = {{0.0f, 30}, {12.0f, 0}};
    int total = 0;
    for (auto [s, t] : cases) {
        SendHighscores::StartGameMode("levelsForm");
        SendHighscores::AddBonus(true, 178);
        SendHighscores::GameOver(s, t, "levelsForm");
        total += t;
        EXPECT_EQ(engine::PlayerPrefs::GetInt("highscoresTotalTime", 0), total);
        EXPECT_FALSE(SendHighscores::HasLater("levelsForm", "scores"));
        EXPECT_FALSE(engine::PlayerPrefs::HasKey("levelsFormBonusList")) << "the game's lists still go";
    }
    EXPECT_FALSE(SendHighscores::HasResult() && SendHighscores::scores() == 0);
    SendHighscores::GameOver(5, 5, "");
    EXPECT_FALSE(SendHighscores::HasLater("", "scores"));
}

// The same four arguments give another hash once server.txt sets hashCheck. The file is read by
// Load, and the Reset in TearDown keeps the setting from reaching other tests.
TEST_F(SendHighscoresTest, TheCheckConstantIsASetting) {
    EXPECT_EQ(SendHighscores::GetHash("levelsForm", 125, 250.75f, 3), "18cc29f9e469c515cfb3b1999071552a");
    ASSERT_TRUE(engine::WriteFileAtomic(dir_ + "/server.txt", "hashCheck = 1\n"));
    engine::platform::ServerSettings::Load();
    EXPECT_EQ(SendHighscores::GetHash("levelsForm", 125, 250.75f, 3), "d6802c846f3723d7c4520ffff173d44f");
}

TEST_F(SendHighscoresTest, BackingOutOfAFailedSendDropsThatResultOnce) {
    SendHighscores::GameOver(10, 10, "levelsForm");
    // Marks the table as having failed to send; no server takes part in the test.
    SendHighscores::lastErrorGameMode = "levelsForm";
    SendHighscores::ExitGameMode();
    EXPECT_FALSE(SendHighscores::HasLater("levelsForm", "scores"));
    EXPECT_FALSE(SendHighscores::HasResult());
    // The next result of the same table survives the next exit.
    SendHighscores::GameOver(20, 10, "levelsForm");
    SendHighscores::ExitGameMode();
    EXPECT_EQ(SendHighscores::GetLater("levelsForm", "scores"), "20");
}

}  // namespace
