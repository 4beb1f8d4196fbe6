// The headless demo as a test: on the numbered-levels start screen it buys the shotgun as the
// backup weapon, then the scripted player plays the first level to its end; kills, score and
// money agree with the zombies' budgets, and the save file holds the run and the purchase.
// Then the demo's tour of the other modes from the menu.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/data/LevelsData.h"
#include "content/scenes/HeadlessDemo.h"
#include "engine/core/TestWorld.h"
#include "engine/io/Application.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/MainMenu/StoreWeapons.h"
#include "game/core/PrefsFile.h"
#include "game/player/Player.h"
#include "game/session/SettingsStartGame.h"
#include "game/zombies/ZombieInHome.h"
#include "support/FreshRun.h"

namespace {

using content::HeadlessDemo;
using game::PrefsFile;

TEST(LevelDemo, TheScriptedPlayerPlaysTheFirstLevelToItsEnd) {
    const std::string old = engine::Application::persistentDataPath();
    const std::string dir = old + "/e2e-demo";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::Application::SetDataPath(dir);
    PrefsFile::Reload();
    game::SettingsStartGame::ResetRun();
    content::RegisterAll();

    engine::TestWorld world(1);
    HeadlessDemo::print = std::getenv("ZS_DEMO_PRINT") != nullptr;
    HeadlessDemo::writeShots = false;
    HeadlessDemo::quitAtEnd = false;
    ASSERT_TRUE(world.LoadScene("HeadlessDemo"));
    const int cap = 60 * 400;
    int frames = 0;
    // The counter under the score: the damage dealt, weighted by the weapon's score scale.
    float damageShown = 0;
    while (HeadlessDemo::active && frames < cap) {
        world.Step();
        ++frames;
        if (game::Player* p = game::Player::onStage.get())
            if (engine::Text* t = p->textDamage.get()) {
                std::string v = t->text();
                if (!v.empty() && v[0] == '+') v.erase(0, 1);
                if (!v.empty()) damageShown = std::max(damageShown, std::strtof(v.c_str(), nullptr));
            }
    }
    ASSERT_FALSE(HeadlessDemo::active) << "the level did not end in " << cap / 60 << " s";

    // Every zombie of the level: its spawners' totals and the one placed ahead of the player.
    int zombies = 1;
    for (const auto& s : content::LevelsSetup().spawners) zombies += s.total;
    const float maxScore = 40.0f * zombies, maxMoney = 200.0f * zombies;
    ASSERT_EQ(HeadlessDemo::outcome, HeadlessDemo::Outcome::Passed) << "kills " << HeadlessDemo::kills;
    EXPECT_EQ(HeadlessDemo::kills, zombies);
    EXPECT_GT(HeadlessDemo::score, 0);
    EXPECT_LE(HeadlessDemo::score, maxScore);
    EXPECT_GT(HeadlessDemo::money, 0);
    EXPECT_LE(HeadlessDemo::money, maxMoney);
    EXPECT_GT(damageShown, 0) << "the damage counter never showed more than +0";

    // The save file, read afresh, holds the run after its first level.
    PrefsFile::Reload();
    const std::string m = content::LevelsSetup().mode;
    EXPECT_EQ(PrefsFile::GetInt(m + "idGameLevel", -1), 1);
    EXPECT_EQ(PrefsFile::GetInt(m + "kills", -1), zombies);
    EXPECT_EQ(PrefsFile::GetInt(m + "lastKills", -1), zombies);
    // $1000 to start with, $900 for the shotgun, then the level's money.
    EXPECT_EQ(HeadlessDemo::bought, "shotgun");
    EXPECT_EQ(HeadlessDemo::walletAfterBuying, 100);
    EXPECT_EQ(PrefsFile::GetInt(m + "money", -1), 100 + static_cast<int>(std::ceil(HeadlessDemo::money)));
    EXPECT_EQ(PrefsFile::GetInt(m + "shotgun", 0), 1) << "the bought mark";
    EXPECT_EQ(PrefsFile::GetString(m + "LastSelectBackupWeapon", ""), "shotgun");
    // Level 1 passed: its number plus the run's kills / 10000.
    EXPECT_NEAR(PrefsFile::GetFloat(m + "scores", 0), 1 + zombies / 10000.0f, 1e-4f);
    EXPECT_EQ(PrefsFile::GetString(m + "numZombies", "x"), "") << "a cleared level leaves no zombies to carry";
    EXPECT_EQ(PrefsFile::GetString(m + "lastMainWeapon", ""), content::kDefaultMainWeapon);

    engine::Engine::Get().Reset();
    game::SettingsStartGame::ResetRun();
    PrefsFile::Reload();
    engine::Application::SetDataPath(old);
}

// The tour after the numbered level, as the default demo plays it from the menu: every other
// mode's panel and play button, its start screen's modification screen where it has a store,
// a short stretch of its level with the scripted player, and the pause window back to the menu.
TEST(LevelDemo, TheTourPlaysEveryOtherModeFromTheMenu) {
    testsupport::FreshRun run("e2e-demo-tour");
    // The demo's switches go back to the level run's whatever the test's end.
    struct Switches {
        ~Switches() {
            HeadlessDemo::menuFlow = HeadlessDemo::tourOnly = HeadlessDemo::active = false;
            HeadlessDemo::tourSeconds = 5;
        }
    } switches;
    engine::TestWorld world(1);
    HeadlessDemo::Reset();
    HeadlessDemo::print = std::getenv("ZS_DEMO_PRINT") != nullptr;
    HeadlessDemo::writeShots = false;
    HeadlessDemo::quitAtEnd = false;
    HeadlessDemo::menuFlow = true;
    HeadlessDemo::tourOnly = true;
    HeadlessDemo::tourSeconds = 3;
    HeadlessDemo::active = true;
    ASSERT_TRUE(world.LoadScene(content::FirstScene()));
    const int cap = 60 * 150;
    int frames = 0;
    while (HeadlessDemo::active && frames < cap) {
        world.Step();
        ++frames;
    }
    ASSERT_FALSE(HeadlessDemo::active) << "the tour did not end in " << cap / 60 << " s";
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "Menu");

    struct Stop {
        const char* mode;
        const char* level;
        bool mods;
    };
    const Stop expected[] = {
        {"waves", "LevelWaves", true},         {"crowd", "LevelCrowd", true},   {"rooms", "RoomsCorridor", true},
        {"forest", "ForestLevel", true},       {"people", "LevelPeople", true}, {"park", "LevelPark", false},
        {"training", "TrainingGround", false},
    };
    ASSERT_EQ(HeadlessDemo::tour.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const HeadlessDemo::TourResult& r = HeadlessDemo::tour[i];
        SCOPED_TRACE(expected[i].mode);
        EXPECT_EQ(r.mode, expected[i].mode);
        EXPECT_EQ(r.level, expected[i].level);
        EXPECT_GE(r.seconds, 3.0f);
        EXPECT_LT(r.seconds, 4.0f) << "the pause window takes the player out soon after the stretch";
        EXPECT_TRUE(r.leftByPause);
        EXPECT_EQ(r.mods, expected[i].mods) << "the magazine tab of the modification screen";
        EXPECT_EQ(r.silencer, expected[i].mods) << "the silencer tab";
    }
}

}  // namespace
