// The forest as a player plays it: from its start screen onto the night path, the scripted
// player walks and fires while the noise calls the crowd, passes every wall and leaves through
// the exit door; the run records the passed level under the mode's keys. A run that ends in the
// forest opens the menu on the result screen with the mode's entries of the result table.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/data/ForestData.h"
#include "content/scenes/HeadlessDemo.h"
#include "content/scenes/LevelScenes.h"
#include "engine/core/Engine.h"
#include "engine/core/TestWorld.h"
#include "engine/io/Application.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "game/Highscores/SendHighscores.h"
#include "game/MainMenu/GameMenu.h"
#include "game/MainMenu/GameResult.h"
#include "game/Scene/InteractionArea.h"
#include "game/Scene/SceneState.h"
#include "game/core/PrefsFile.h"
#include "game/player/Player.h"
#include "game/session/ForestGameManager.h"
#include "game/session/SettingsStartGame.h"
#include "game/zombies/ZombieInHome.h"

using namespace engine;

namespace {

class ForestMode : public ::testing::Test {
protected:
    void SetUp() override {
        old = Application::persistentDataPath();
        dir = old + "/e2e-forest";
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        Application::SetDataPath(dir);
        game::PrefsFile::Reload();
        PlayerPrefs::Reload();
        game::SettingsStartGame::ResetRun();
        game::ResetSceneState();
        game::GameResult::ClearParameters();
        content::RegisterAll();
    }
    void TearDown() override {
        Engine::Get().Reset();
        game::SettingsStartGame::ResetRun();
        game::ResetSceneState();
        Application::SetDataPath(old);
        game::PrefsFile::Reload();
        PlayerPrefs::Reload();
    }
    std::string old, dir;
};

TEST_F(ForestMode, FromTheStartScreenAlongThePathAndOutThroughTheExit) {
    TestWorld world(5);
    const content::ForestMode& m = content::ForestSetup();
    content::StartModeRun(m.level);
    world.Step();
    ASSERT_EQ(SceneManager::activeSceneName(), m.level.scene);
    world.Step();
    game::Player* p = game::Player::onStage.get();
    ASSERT_NE(p, nullptr);
    p->gameObject()->AddComponent<content::HeadlessDemoPlayer>();
    auto* forest = FindObjectOfType<game::ForestGameManager>();
    ASSERT_NE(forest, nullptr);
    bool used = false;
    ObjectRef<game::Player> player(p);
    for (int i = 0; i < 60 * 300 && SceneManager::activeSceneName() == m.level.scene; ++i) {
        world.Step();
        // The exit's scene change takes the player with the level.
        if (!player) break;
        ASSERT_FALSE(p->isDead) << "the player died at x " << p->transform()->position().x;
        game::InteractionArea* a = game::InteractionArea::activeArea.get();
        if (!used && a && a->gameObject()->name() == "ForestExit" && p->buttonUse->gameObject()->activeInHierarchy()) {
            EXPECT_EQ(forest->currentWall, static_cast<int>(m.walls.size())) << "every wall is passed before the exit";
            p->buttonUse->onClick.Invoke();
            used = true;
        }
    }
    ASSERT_TRUE(used) << "the scripted player never reached the exit";
    EXPECT_EQ(SceneManager::activeSceneName(), m.level.startScene);
    EXPECT_EQ(game::SettingsStartGame::currentCorridor, 1);
    game::PrefsFile::Reload();
    EXPECT_EQ(game::PrefsFile::GetInt("forestidGameLevel", 0), 1);
}

TEST_F(ForestMode, ARunEndingOnThePathOpensTheMenuOnItsResult) {
    TestWorld world(5);
    const content::ForestMode& m = content::ForestSetup();
    content::StartModeRun(m.level);
    world.Step(2);
    ASSERT_EQ(SceneManager::activeSceneName(), m.level.scene);
    game::Player* p = game::Player::onStage.get();
    ASSERT_NE(p, nullptr);
    auto* shooter = p->gameObject()->AddComponent<content::HeadlessDemoPlayer>();
    for (int i = 0; i < 60 * 120 && game::ZombieInHome::kills < 2; ++i) world.Step();
    ASSERT_GE(game::ZombieInHome::kills, 2);
    // The player stops fighting and falls on the path; the run's only life is gone.
    shooter->SetEnabled(false);
    p->Death();
    for (int i = 0; i < 60 * 10 && SceneManager::activeSceneName() != "Menu"; ++i) world.Step();
    ASSERT_EQ(SceneManager::activeSceneName(), "Menu");
    world.Step(2);

    auto* menu = FindObjectOfType<game::GameMenu>(true);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->lastChoice, game::GameMenu::FirstChoice::ResultScreen);
    for (const char* entry : {"scores", "timeLives", "kills", "corridor", "forest"})
        EXPECT_NE(game::GameResult::Find(entry), nullptr) << entry;
    EXPECT_EQ(game::GameResult::Find("corridor")->value, "0");
    EXPECT_EQ(game::SettingsStartGame::gameMode, game::SettingsStartGame::NONE) << "the run is over";
    game::PrefsFile::Reload();
    EXPECT_FALSE(game::PrefsFile::HasKey("forestidGameLevel"));
    // The result waits to be sent under the mode's form.
    EXPECT_TRUE(game::SendHighscores::HasLater(m.level.mode, "scores"));
    EXPECT_NE(game::SendHighscores::GetLater(m.level.mode, "postKey").find("kills"), std::string::npos);
}

}  // namespace
