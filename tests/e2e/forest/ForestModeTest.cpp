// The forest as a player plays it: from its start screen onto the night path, the scripted
// player walks and fires while the noise calls the crowd, passes every wall and leaves through
// the exit door; the run records the passed level under the mode's keys.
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
#include "game/Scene/InteractionArea.h"
#include "game/Scene/SceneState.h"
#include "game/core/PrefsFile.h"
#include "game/player/Player.h"
#include "game/session/ForestGameManager.h"
#include "game/session/SettingsStartGame.h"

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

}  // namespace
