// The menu's start: what comes first, the alternating layout over application starts and
// returns, the music under covering screens; the help slideshow; the once-per-process music.
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/TestWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/MainMenu/GameMenu.h"
#include "game/MainMenu/HowToPlay.h"
#include "game/MainMenu/SoundFadeOut.h"
#include "game/core/PrefsFile.h"

using namespace engine;
using game::GameMenu;

namespace {

// A finished result comes before a pending submission, and that before the menu; the menu is
// chosen only if its screen is active, otherwise nothing is.
TEST(GameMenuChoice, ResultScreenThenPendingSubmissionThenTheMenu) {
    using C = GameMenu::FirstChoice;
    struct Row {
        bool result, pending, mainActive;
        C expected;
    };
    const Row rows[] = {
        {true, true, true, C::ResultScreen},    {true, false, false, C::ResultScreen},
        {false, true, true, C::SubmissionForm}, {false, false, true, C::MainMenu},
        {false, false, false, C::Nothing},
    };
    for (const Row& r : rows)
        EXPECT_EQ(GameMenu::ChooseFirst(r.result, r.pending, r.mainActive), r.expected)
            << r.result << r.pending << r.mainActive;
}

// The objects a test looks at, with flags that the menu's callbacks set when they are called.
struct Menu {
    GameMenu* menu;
    GameObject* tip;
    game::ScreenMenu* main;
    bool formShown = false, formHidden = false, checked = false;
};

Menu& BuildMenu(bool result, bool pending) {
    BuildScope scope;
    // The callbacks name m without capturing it, which works because it is static, and the
    // returned reference stays valid. Each build overwrites the one before, so a test should use
    // just the latest.
    static Menu m;
    m = Menu{};
    RectTransform* canvas = CreateUIObject("Canvas", static_cast<Transform*>(nullptr));
    canvas->gameObject()->AddComponent<Canvas>();
    m.main = CreateUIObject("Main", canvas)->gameObject()->AddComponent<game::ScreenMenu>();
    m.tip = CreateUIObject("Tip", canvas)->gameObject();
    m.menu = GameObject::Create("Menu")->AddComponent<GameMenu>();
    m.menu->screenMainMenu = m.main;
    // The tip starts active, so finding it inactive later means that the layout was flipped.
    m.menu->activeSwitchList = {m.tip};
    m.menu->resultHasResult = [result] { return result; };
    m.menu->submissionPending = [pending] { return pending; };
    m.menu->showSubmissionForm = [] { m.formShown = true; };
    m.menu->hideSubmissionForm = [] { m.formHidden = true; };
    m.menu->checkNewVersion = [](GameMenu*) { m.checked = true; };
    return m;
}

// The stored number goes 1, 2, 1 over application starts, and 2 means flipped. A return from a
// level flips the layout whatever the number is and leaves it unchanged. The rows build on one
// another, so their order matters.
TEST(GameMenuStart, TheLayoutFlipsOnEverySecondApplicationStartAndOnEveryReturn) {
    game::PrefsFile::DeleteKey("numRestartMainMenu");
    struct Row {
        bool newProcess;
        bool flipped;
        int stored;
    };
    const Row rows[] = {
        {true, false, 1},  // first start ever
        {false, true, 1},  // back from a level
        {true, true, 2},   // second start
        {true, false, 1},  // third start
        {false, true, 1},
    };
    for (const Row& r : rows) {
        // A new world for each row makes the menu start afresh, while the static flag and the
        // stored number carry over as they would in play.
        TestWorld world;
        // Clearing the flag poses as a new process; left set, it tells the menu that it was
        // already shown in this one.
        if (r.newProcess) GameMenu::restartMainMenu = false;
        Menu& m = BuildMenu(false, false);
        world.Step();
        EXPECT_EQ(!m.tip->activeSelf(), r.flipped);
        EXPECT_EQ(game::PrefsFile::GetInt("numRestartMainMenu", 0), r.stored);
        EXPECT_EQ(m.menu->lastChoice, GameMenu::FirstChoice::MainMenu);
        EXPECT_TRUE(m.main->IsActive());
        EXPECT_TRUE(m.formHidden);
        EXPECT_TRUE(m.checked);
    }
    // Leaves the flag as a new process would have it for the tests that follow.
    GameMenu::restartMainMenu = false;
}

// The version check belongs to the path that opens the main menu, so it must not run here.
TEST(GameMenuStart, APendingSubmissionClosesTheMenuAndOpensTheForm) {
    TestWorld world;
    Menu& m = BuildMenu(false, true);
    world.Step();
    EXPECT_EQ(m.menu->lastChoice, GameMenu::FirstChoice::SubmissionForm);
    EXPECT_FALSE(m.main->IsActive());
    EXPECT_TRUE(m.formShown);
    EXPECT_FALSE(m.checked);
}

TEST(GameMenuStart, TheMusicIsQuietWhileTheMainScreenIsHidden) {
    TestWorld world;
    Menu& m = BuildMenu(false, false);
    auto* music = GameObject::Create("Music")->AddComponent<AudioSource>();
    // Set before the first step, so that the menu already has its music when it starts.
    m.menu->music = music;
    world.Step();
    m.main->Hide();
    // Hiding the main screen turns the music down to a tenth without stopping it, and showing it
    // again restores full volume.
    EXPECT_FLOAT_EQ(music->volume(), 0.1f);
    m.main->Show();
    EXPECT_FLOAT_EQ(music->volume(), 1.0f);
}

// The counter starts at 1 while the index starts at 0, and after the last frame the show returns
// to the first.
TEST(HowToPlay, ThreeFramesGoRound) {
    TestWorld world;
    game::HowToPlay* how = nullptr;
    {
        BuildScope scope;
        RectTransform* root = CreateUIObject("Help", static_cast<Transform*>(nullptr));
        how = root->gameObject()->AddComponent<game::HowToPlay>();
        how->textCurrentFrame = CreateUIObject("Counter", root)->gameObject()->AddComponent<Text>();
        for (int i = 0; i < 3; ++i) {
            // An empty frame still counts, so the total of 3 needs no pictures.
            how->frames.push_back(nullptr);
            how->description.emplace_back(CreateUIObject("D" + std::to_string(i), root)->gameObject());
        }
    }
    world.Step();
    const char* expected[] = {"1 / 3", "2 / 3", "3 / 3", "1 / 3"};
    for (int i = 0; i < 4; ++i) {
        if (i > 0) how->NextFrame();
        EXPECT_EQ(how->textCurrentFrame->text(), expected[i]);
        // Exactly one description is active at a time; at i = 3 it is number 0 again.
        for (int d = 0; d < 3; ++d) EXPECT_EQ(how->description[d]->activeSelf(), d == i % 3);
    }
}

// isRun is static and remembers scene names over scene loads. The first load enters "Menu" and
// plays; the second finds the name, disables the component and keeps the source silent.
TEST(SoundFadeOut, ASoundForOneScenePlaysOnlyAtItsFirstLoad) {
    game::SoundFadeOut::isRun.fill("");
    // Two seconds of mono sound at 44100 samples a second, long enough to be still playing after
    // one step.
    auto clip = AudioClip::Create("drone", 44100 * 2, 1, 44100);
    for (int load = 0; load < 2; ++load) {
        TestWorld world;
        game::SoundFadeOut* fade = nullptr;
        AudioSource* src = nullptr;
        {
            BuildScope scope;
            auto* go = GameObject::Create("Music");
            src = go->AddComponent<AudioSource>();
            src->SetClip(clip);
            fade = go->AddComponent<game::SoundFadeOut>();
            fade->sound = src;
            fade->onceScene = "Menu";
        }
        world.Step();
        EXPECT_EQ(fade->enabled(), load == 0) << "load " << load;
        EXPECT_EQ(src->isPlaying(), load == 0) << "load " << load;
    }
    EXPECT_EQ(game::SoundFadeOut::isRun[0], "Menu");
    // The second load must not enter the name again, so the next slot stays free.
    EXPECT_EQ(game::SoundFadeOut::isRun[1], "");
}

}  // namespace
