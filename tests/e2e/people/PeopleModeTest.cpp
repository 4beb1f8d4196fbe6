// The saving-people mode as a player plays it: from its start screen into the corridor, the
// scripted player fires at the zombies while the living persons run past him, the level ends,
// and the menu opens on the result screen with the number saved and the "people" keys saved.
#include <string>

#include <gtest/gtest.h>

#include "content/data/PeopleData.h"
#include "content/scenes/HeadlessDemo.h"
#include "content/scenes/LevelScenes.h"
#include "engine/core/Engine.h"
#include "engine/core/TestWorld.h"
#include "engine/time/Time.h"
#include "game/MainMenu/GameMenu.h"
#include "game/MainMenu/GameResult.h"
#include "game/Highscores/SendHighscores.h"
#include "engine/ui/Text.h"
#include "game/Scene/SceneState.h"
#include "game/core/PrefsFile.h"
#include "game/player/Player.h"
#include "game/session/GameSavingPeople.h"
#include "game/session/SettingsStartGame.h"
#include "support/FreshRun.h"

using namespace engine;
using game::PrefsFile;

namespace {

class PeopleMode : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        game::ResetSceneState();
        game::GameResult::ClearParameters();
    }
    testsupport::FreshRun run{"e2e-people"};
};

TEST_F(PeopleMode, FromTheStartScreenThroughTheCorridorToTheResultOfThePeopleSaved) {
    TestWorld world(7);
    const content::PeopleMode& m = content::PeopleSetup();
    content::StartModeRun(m.level);
    world.Step();
    ASSERT_EQ(SceneManager::activeSceneName(), m.level.scene);
    world.Step();
    game::Player* p = game::Player::onStage.get();
    ASSERT_NE(p, nullptr);
    p->gameObject()->AddComponent<content::HeadlessDemoPlayer>();
    int saved = 0;
    for (int i = 0; i < 60 * 300 && SceneManager::activeSceneName() == m.level.scene; ++i) {
        world.Step();
        if (game::GameSavingPeople* d = game::GameSavingPeople::scene.get()) saved = d->numAliveScores;
    }
    ASSERT_EQ(SceneManager::activeSceneName(), "Menu") << "the level did not end";
    world.Step(2);
    ASSERT_GT(saved, 0) << "nobody was saved";
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_EQ(game::GameSavingPeople::scene.get(), nullptr);

    // The result screen shows the number saved; the run ended and its best score is kept.
    auto* menu = FindObjectOfType<game::GameMenu>(true);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->lastChoice, game::GameMenu::FirstChoice::ResultScreen);
    ASSERT_NE(game::GameResult::Find("scores"), nullptr);
    EXPECT_EQ(game::GameResult::Find("scores")->value, std::to_string(saved));
    auto* screen = FindObjectOfType<game::GameResult>();
    ASSERT_NE(screen, nullptr) << "the result screen is open";
    bool shown = false;
    for (const game::ParameterOfResult& slot : screen->displayParameters)
        if (slot.name == "scores" && slot.text)
            shown = slot.text->text().find(std::to_string(saved)) != std::string::npos;
    EXPECT_TRUE(shown) << "the result screen shows the number saved";
    EXPECT_EQ(game::SettingsStartGame::gameMode, game::SettingsStartGame::NONE);
    PrefsFile::Reload();
    EXPECT_FLOAT_EQ(PrefsFile::GetFloat("peoplescoresBest", 0), static_cast<float>(saved));
    EXPECT_EQ(PrefsFile::GetInt("peoplenumGame", 0), 1);
    EXPECT_TRUE(game::SendHighscores::HasResult());
}

}  // namespace
