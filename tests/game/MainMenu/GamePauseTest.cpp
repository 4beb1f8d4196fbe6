// The level's pause window: the freeze after its start, what opens it, and the time scale and
// sound it gives back; the exit to the menu.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/TestWorld.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/MainMenu/GamePause.h"

using namespace engine;
using game::GamePause;

namespace {

struct Window {
    GamePause* pause;
    GameObject* panel;
    Button* resume;
    Button* exit;
};

Window Build() {
    BuildScope scope;
    Window w;
    RectTransform* root = CreateUIObject("PauseWindow", static_cast<Transform*>(nullptr));
    w.panel = CreateUIObject("Panel", root, false)->gameObject();
    w.resume = CreateUIObject("Resume", w.panel->GetComponent<RectTransform>())->gameObject()->AddComponent<Button>();
    w.exit = CreateUIObject("Exit", w.panel->GetComponent<RectTransform>())->gameObject()->AddComponent<Button>();
    w.pause = root->gameObject()->AddComponent<GamePause>();
    w.pause->resumeButton = w.resume;
    w.pause->exitInMenu = w.exit;
    w.pause->switchingActive = {w.panel};
    return w;
}

void Escape(TestWorld& world) {
    ScriptedInput::KeyDown(KeyCode::Escape);
    world.Step();
    ScriptedInput::KeyUp(KeyCode::Escape);
    world.Step();
}

TEST(GamePause, OpensOnlyAfterItsFreezeAndOnlyOnce) {
    TestWorld world;
    Window w = Build();
    world.Step();
    world.StepSeconds(2.0f);
    Escape(world);
    EXPECT_FALSE(w.pause->isOpen()) << "2 s after the start the window stays shut";
    world.StepSeconds(1.0f);
    Escape(world);
    ASSERT_TRUE(w.pause->isOpen());
    EXPECT_EQ(Time::timeScale, 0.0f);
    EXPECT_TRUE(AudioListener::pause);
    EXPECT_TRUE(w.panel->activeSelf());
    // A second Escape does nothing while open; the resume button closes it.
    Escape(world);
    EXPECT_TRUE(w.pause->isOpen());
    EXPECT_TRUE(w.panel->activeSelf());
    w.resume->Press();
    EXPECT_FALSE(w.pause->isOpen());
    EXPECT_FALSE(w.panel->activeSelf());
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_FALSE(AudioListener::pause);
}

TEST(GamePause, ResumeGivesBackTheTimeScaleAndSoundItFound) {
    struct Row {
        float startScale;
        bool startPaused;
        float scaleAtOpen;
        float expectedScale;
    };
    const Row rows[] = {
        {0.5f, false, 0.5f, 0.5f},  // a level in slow motion goes on in slow motion
        {1.0f, false, 0.3f, 0.3f},  // the scale found at opening wins over the start scale
        {1.0f, true, 1.0f, 1.0f},   // the sound stays held when it was held at the start
    };
    for (const Row& r : rows) {
        {
            TestWorld world;
            Time::timeScale = r.startScale;
            AudioListener::pause = r.startPaused;
            Window w = Build();
            world.Step();
            world.StepSeconds(3.0f / r.startScale + 0.5f);
            Time::timeScale = r.scaleAtOpen;
            w.pause->OpenWindow();
            ASSERT_TRUE(w.pause->isOpen());
            w.pause->CloseWindow();
            EXPECT_FLOAT_EQ(Time::timeScale, r.expectedScale);
            EXPECT_EQ(AudioListener::pause, r.startPaused);
        }
        // The window going with the world gives back what it found, held sound included.
        AudioListener::pause = false;
        Time::timeScale = 1;
    }
}

TEST(GamePause, FocusLossOpensItAndATimeScaleOfZeroDoesNot) {
    TestWorld world;
    Window w = Build();
    world.Step();
    world.StepSeconds(3.0f);
    Time::timeScale = 0;
    w.pause->OpenWindow();
    EXPECT_FALSE(w.pause->isOpen());
    Time::timeScale = 1;
    ScriptedInput::Focus(false);
    world.Step();
    EXPECT_TRUE(w.pause->isOpen());
    w.pause->CloseWindow();
    ScriptedInput::Focus(true);
    ScriptedInput::Pause(true);
    world.Step();
    EXPECT_TRUE(w.pause->isOpen());
    w.pause->CloseWindow();
    ScriptedInput::Pause(false);
    world.Step();
}

TEST(GamePause, ExitRaisesTheEventBeforeTimeComesBackThenLoadsTheMenu) {
    TestWorld world;
    bool menuBuilt = false;
    SceneManager::Register("PauseTestMenu", [&] { menuBuilt = true; });
    Window w = Build();
    w.pause->sceneMenu = "PauseTestMenu";
    world.Step();
    world.StepSeconds(3.0f);
    w.pause->OpenWindow();
    std::vector<float> scaleSeen;
    GamePause::onExitToMenu.Add([&] { scaleSeen.push_back(Time::timeScale); });
    w.exit->Press();
    ASSERT_EQ(scaleSeen.size(), 1u);
    EXPECT_EQ(scaleSeen[0], 0.0f);
    EXPECT_EQ(Time::timeScale, 1.0f);
    world.Step();
    EXPECT_TRUE(menuBuilt);
    // The window went with the level: its exit listeners went with it.
    EXPECT_TRUE(GamePause::onExitToMenu.empty());
}

}  // namespace
