// Every level scene, started from its mode as the start button does, carries a frame-rate
// read-out, so the run's average frame rate (sent with a result) is the level's own.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/data/LevelsData.h"
#include "content/scenes/LevelScenes.h"
#include "engine/core/Engine.h"
#include "engine/core/TestWorld.h"
#include "engine/io/Application.h"
#include "engine/ui/Text.h"
#include "game/UI/DisplayFPS.h"
#include "game/core/PrefsFile.h"
#include "game/session/SettingsStartGame.h"

namespace {

TEST(LevelFrameRate, EveryLevelSceneShowsAndAveragesItsFrameRate) {
    const std::string old = engine::Application::persistentDataPath();
    const std::string dir = old + "/e2e-fps";
    content::RegisterAll();
    for (const content::LevelSetup* s : {&content::LevelsSetup(), &content::WavesSetup(), &content::CrowdSetup()}) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::Application::SetDataPath(dir);
        game::PrefsFile::Reload();
        game::SettingsStartGame::ResetRun();
        engine::TestWorld world(1);
        game::DisplayFPS::frameTotalCount = 0;
        game::DisplayFPS::startTime = game::DisplayFPS::lastTime = 0;

        content::StartModeRun(*s);
        world.StepSeconds(2.5f);
        ASSERT_EQ(engine::SceneManager::activeSceneName(), s->scene);
        auto* fps = engine::FindObjectOfType<game::DisplayFPS>();
        ASSERT_NE(fps, nullptr) << s->scene;
        ASSERT_TRUE(fps->text) << s->scene;
        // The frames of the last whole interval (the float sum of 60 steps may fall just short
        // of a second, so the interval can hold a 61st frame).
        const std::string shown = fps->text->text();
        ASSERT_EQ(shown.rfind("FPS: ", 0), 0u) << shown;
        EXPECT_NEAR(std::stoi(shown.substr(5)), 60, 1) << s->scene;
        EXPECT_NEAR(game::DisplayFPS::totalSpeed(), 60, 1) << s->scene;

        engine::Engine::Get().Reset();
        game::SettingsStartGame::ResetRun();
    }
    game::PrefsFile::Reload();
    engine::Application::SetDataPath(old);
}

}  // namespace
