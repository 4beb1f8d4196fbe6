// A start whose loading screen is switched off goes straight to the menu; the menu then makes the
// level content one piece a frame, so the first level frame finds it made.
#include <gtest/gtest.h>

#include "content/menu/MenuFixture.h"
#include "content/scenes/LevelLoading.h"
#include "engine/core/TestWorld.h"

using namespace engine;

namespace {

class ContentWarmup : public menutest::MenuTest {};

TEST_F(ContentWarmup, TheMenuMakesTheLevelContentWhenTheLoadingScreenWasSkipped) {
    struct Row {
        bool loadingScreenShows;
        bool warmupBusyInTheMenu;
    };
    for (const Row r : {Row{true, false}, Row{false, true}}) {
        SCOPED_TRACE(r.loadingScreenShows ? "loading screen on" : "loading screen off");
        game::LoadingScreen::SetIsEnable(r.loadingScreenShows);
        TestWorld world;
        ASSERT_TRUE(world.LoadScene("Loading"));
        int frames = 0;
        while (SceneManager::activeSceneName() != "Menu" && frames < 600) {
            world.Step();
            ++frames;
        }
        ASSERT_EQ(SceneManager::activeSceneName(), "Menu");
        EXPECT_EQ(frames > 60, r.loadingScreenShows) << frames << " frames of loading screen";
        world.Step();
        auto* warmup = FindObjectOfType<content::LevelContentWarmup>(true);
        ASSERT_NE(warmup, nullptr);
        EXPECT_EQ(warmup->enabled(), r.warmupBusyInTheMenu);
        // As many frames as the loading screen would have shown are enough.
        world.Step(120);
        EXPECT_FALSE(warmup->enabled()) << "every piece is made";
    }
}

}  // namespace
