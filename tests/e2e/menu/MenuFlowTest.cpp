// The game as a player starts it: the loading screen opens the menu, the numbered levels' help
// panel plays its start screen, its start button opens level 1, the pause window leads back to
// the menu, which reopens on the mode chosen last; modes whose scenes are not built show their
// help with the play button off; quit ends the program.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/data/LevelsData.h"
#include "content/scenes/MenuScene.h"
#include "engine/core/Engine.h"
#include "engine/core/TestWorld.h"
#include "engine/input/Input.h"
#include "engine/io/Application.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "game/MainMenu/GameMenu.h"
#include "game/MainMenu/GameModeHelp.h"
#include "game/MainMenu/GamePause.h"
#include "game/core/PrefsFile.h"
#include "game/session/SettingsStartGame.h"

using namespace engine;

namespace {

Button* Find(const std::string& name) {
    for (auto* b : FindObjectsOfType<Button>(true))
        if (b->gameObject()->name() == name) return b;
    return nullptr;
}

// Runs frames until the scene is `name` (at most `cap` frames).
bool RunUntil(TestWorld& world, const std::string& name, int cap) {
    for (int i = 0; i < cap && SceneManager::activeSceneName() != name; ++i) world.Step();
    return SceneManager::activeSceneName() == name;
}

class MenuFlow : public ::testing::Test {
protected:
    void SetUp() override {
        old = Application::persistentDataPath();
        dir = old + "/e2e-menu";
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        Application::SetDataPath(dir);
        game::PrefsFile::Reload();
        game::SettingsStartGame::ResetRun();
        game::GameModeHelp::selectedMode.clear();
        content::RegisterAll();
    }
    void TearDown() override {
        Engine::Get().Reset();
        game::SettingsStartGame::ResetRun();
        game::GameModeHelp::selectedMode.clear();
        Application::quitRequested = false;
        Application::SetDataPath(old);
        game::PrefsFile::Reload();
    }
    std::string old, dir;
};

TEST_F(MenuFlow, FromLoadingThroughALevelBackToTheMenu) {
    TestWorld world(1);
    ASSERT_TRUE(world.LoadScene(content::FirstScene()));
    ASSERT_TRUE(RunUntil(world, "Menu", 600));
    world.Step(2);
    auto* menu = FindObjectOfType<game::GameMenu>(true);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->lastChoice, game::GameMenu::FirstChoice::MainMenu);

    // Every mode's panel opens; the play button is on exactly when the start scene is built.
    Button* play = Find("Play");
    ASSERT_NE(play, nullptr);
    for (const content::MenuMode& m : content::MenuModes()) {
        Button* show = Find("Mode." + m.id);
        ASSERT_NE(show, nullptr) << m.id;
        show->Press();
        EXPECT_EQ(game::GameModeHelp::selectedMode, m.startScene);
        EXPECT_FALSE(show->interactable()) << m.id;
        EXPECT_EQ(play->interactable(), SceneManager::Has(m.startScene)) << m.id;
    }
    // The last panel is the training ground's: its settings screen leads back to the menu.
    EXPECT_TRUE(play->interactable());
    play->Press();
    ASSERT_TRUE(RunUntil(world, "TrainingStart", 5));
    world.Step(2);
    ASSERT_NE(Find("MenuButton"), nullptr);
    Find("MenuButton")->Press();
    ASSERT_TRUE(RunUntil(world, "Menu", 5));
    world.Step(2);
    play = Find("Play");
    ASSERT_NE(play, nullptr);

    Find("Mode.levels")->Press();
    play->Press();
    ASSERT_TRUE(RunUntil(world, content::LevelsSetup().startScene, 5));
    world.Step(2);
    Button* start = Find("Start");
    ASSERT_NE(start, nullptr);
    start->Press();
    ASSERT_TRUE(RunUntil(world, content::LevelsSetup().scene, 5));

    // Pause after the freeze, then leave for the menu through the window's button.
    world.StepSeconds(3.0f);
    ScriptedInput::KeyDown(KeyCode::Escape);
    world.Step();
    ScriptedInput::KeyUp(KeyCode::Escape);
    world.Step();
    ASSERT_NE(game::GamePause::current(), nullptr);
    ASSERT_TRUE(game::GamePause::current()->isOpen());
    EXPECT_EQ(Time::timeScale, 0.0f);
    Button* exit = Find("ExitToMenu");
    ASSERT_NE(exit, nullptr);
    exit->Press();
    ASSERT_TRUE(RunUntil(world, "Menu", 5));
    EXPECT_EQ(Time::timeScale, 1.0f);
    world.Step(2);
    EXPECT_FALSE(Find("Mode.levels")->interactable()) << "the menu reopens on the mode chosen last";

    Find("Quit")->Press();
    EXPECT_TRUE(Application::quitRequested);
}

}  // namespace
