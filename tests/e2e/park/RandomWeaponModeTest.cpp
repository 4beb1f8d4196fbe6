// The random-weapon mode as a player plays it: the start screen rolls a pair that stays through
// a visit to the menu, the start button hands it to the level's player, the scripted player
// plays the park to its end, and the menu opens on the result with the "park" keys saved.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/data/LevelsData.h"
#include "content/scenes/HeadlessDemo.h"
#include "content/scenes/LevelScenes.h"
#include "engine/core/Engine.h"
#include "engine/core/TestWorld.h"
#include "engine/io/Application.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "game/MainMenu/GameMenu.h"
#include "game/MainMenu/GameResult.h"
#include "game/MainMenu/WeaponOfStore.h"
#include "game/Weapon/WeaponHandBase.h"
#include "game/core/PrefsFile.h"
#include "game/player/Player.h"
#include "game/session/GameModeWeapon.h"
#include "game/session/SettingsStartGame.h"
#include "game/zombies/ZombieInHome.h"

using namespace engine;
using game::GameModeWeapon;
using game::PrefsFile;

namespace {

class ParkMode : public ::testing::Test {
protected:
    void SetUp() override {
        old = Application::persistentDataPath();
        dir = old + "/e2e-park";
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        Application::SetDataPath(dir);
        PrefsFile::Reload();
        PlayerPrefs::Reload();
        Reset();
        content::RegisterAll();
    }
    void TearDown() override {
        Engine::Get().Reset();
        Reset();
        Application::SetDataPath(old);
        PrefsFile::Reload();
        PlayerPrefs::Reload();
    }
    static void Reset() {
        game::SettingsStartGame::ResetRun();
        GameModeWeapon::idMain = GameModeWeapon::idBackup = -1;
        GameModeWeapon::idResultMain.clear();
        GameModeWeapon::idResultBackup.clear();
        game::GameResult::ClearParameters();
    }
    std::string old, dir;
};

bool RunUntil(TestWorld& w, const std::string& scene, int cap) {
    for (int i = 0; i < cap && SceneManager::activeSceneName() != scene; ++i) w.Step();
    return SceneManager::activeSceneName() == scene;
}

TEST_F(ParkMode, TheRolledPairPlaysTheParkToAResultWithTheParkKeys) {
    TestWorld world(5);
    const content::LevelSetup& park = content::ParkSetup();
    ASSERT_TRUE(world.LoadScene(park.startScene));
    world.Step(2);
    auto* screen = FindObjectOfType<GameModeWeapon>(true);
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->mainWeapon, nullptr);
    ASSERT_NE(screen->backupWeapon, nullptr);
    const std::string mainId = screen->mainWeapon->id, backupId = screen->backupWeapon->id;
    EXPECT_NE(mainId, backupId);

    // To the menu and back: the same pair.
    screen->buttonMainMenu->Press();
    ASSERT_TRUE(RunUntil(world, "Menu", 5));
    ASSERT_TRUE(world.LoadScene(park.startScene));
    world.Step(2);
    screen = FindObjectOfType<GameModeWeapon>(true);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->mainWeapon->id, mainId);
    EXPECT_EQ(screen->backupWeapon->id, backupId);

    screen->buttonPlay->Press();
    ASSERT_TRUE(RunUntil(world, park.scene, 5));
    world.Step();
    game::Player* p = game::Player::onStage.get();
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->mainWeapon.get(), nullptr);
    EXPECT_EQ(p->mainWeapon->gameObject()->name(), mainId);
    EXPECT_EQ(p->backupWeapon->gameObject()->name(), backupId);
    p->gameObject()->AddComponent<content::HeadlessDemoPlayer>();
    ASSERT_TRUE(RunUntil(world, "Menu", 60 * 300)) << "the park did not end";
    world.Step(2);

    ASSERT_GT(game::ZombieInHome::kills, 0);
    PrefsFile::Reload();
    EXPECT_EQ(PrefsFile::GetInt("parkCountDeaths", 0), 1);
    EXPECT_GT(PrefsFile::GetInt("parkBestScores", 0), 0);
    ASSERT_NE(game::GameResult::Find("scores"), nullptr);
    EXPECT_EQ(game::GameResult::Find("scores")->value, std::to_string(PrefsFile::GetInt("parkBestScores", 0)));
    auto* menu = FindObjectOfType<game::GameMenu>(true);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->lastChoice, game::GameMenu::FirstChoice::ResultScreen);
    EXPECT_EQ(GameModeWeapon::idMain, -1) << "the next visit rolls a new pair";
}

}  // namespace
