// The loading screen: the bar over lists of steps, the completion mark, the delay before the
// next scene, and the start guard kept in the engine preferences.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/TestWorld.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/MainMenu/LoadingScreen.h"

using namespace engine;
using namespace game;

namespace {

class Steps : public IScreenLoadingGame {
public:
    explicit Steps(int n, std::vector<std::string>* log, std::string name) : n_(n), log_(log), name_(std::move(name)) {}
    void OnStartLoading(game::ILoadingScreen&) override { log_->push_back(name_ + ":start"); }
    int GetSizeData() override { return n_; }
    void OnLoad(game::ILoadingScreen& l) override {
        log_->push_back(name_ + ":load");
        if (engine::Text* t = l.CurrentObjectText()) t->SetText(name_);
    }

private:
    int n_;
    std::vector<std::string>* log_;
    std::string name_;
};

struct Loader {
    LoadingScreen* screen;
    RectTransform* bar;
    GameObject* complete;
    Text* text;
};

Loader Build(std::vector<IScreenLoadingGame*> objects) {
    BuildScope scope;
    Loader l;
    RectTransform* root = CreateUIObject("Loading", static_cast<Transform*>(nullptr));
    root->SetSizeDelta({800, 100});
    l.bar = CreateUIObject("bar", root);
    l.bar->Set({0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {400, 0});
    l.bar->gameObject()->AddComponent<Image>();
    l.complete = CreateUIObject("complete", root)->gameObject();
    l.text = CreateUIObject("text", root)->gameObject()->AddComponent<Text>();
    l.screen = root->gameObject()->AddComponent<LoadingScreen>();
    l.screen->progressBar = l.bar;
    l.screen->objectComplete = l.complete;
    l.screen->textCurrentObject = l.text;
    l.screen->openScene = "Next";
    l.screen->objects = std::move(objects);
    return l;
}

int nextBuilt = 0;
void RegisterNext() {
    SceneManager::Register("Next", [] {
        ++nextBuilt;
        GameObject::Create("next");
    });
}

}  // namespace

TEST(LoadingScreen, BarFillsStepByStepThenTheNextSceneOpens) {
    struct Case {
        std::vector<int> steps;
        std::vector<float> widths;  // bar widths set from the start, each rounded down
    };
    const Case cases[] = {
        {{1}, {0, 400}},
        {{3}, {0, 133, 266, 400}},
        {{1, 3}, {0, 100, 200, 300, 400}},
    };
    RegisterNext();
    for (const Case& c : cases) {
        TestWorld world;
        PlayerPrefs::DeleteKey(LoadingScreen::kGuardKey);
        nextBuilt = 0;
        std::vector<std::string> log;
        std::vector<std::unique_ptr<Steps>> owned;
        std::vector<IScreenLoadingGame*> objects;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            owned.push_back(std::make_unique<Steps>(c.steps[i], &log, "o" + std::to_string(i)));
            objects.push_back(owned.back().get());
        }
        Loader l = Build(objects);
        std::vector<float> widths;
        l.bar->onDimensionsChanged.Add([&] { widths.push_back(l.bar->rect().width); });
        float completeAt = -1;
        int stepsDone = 0;
        for (int f = 0; f < 40 && nextBuilt == 0; ++f) {
            world.Step();
            if (nextBuilt) break;  // the loading scene is gone
            stepsDone = l.screen->currentStep;
            if (completeAt < 0 && l.complete->activeSelf()) completeAt = Time::time;
        }
        EXPECT_EQ(widths, c.widths);
        EXPECT_FALSE(LoadingScreen::isEnable());  // the guard is set while loading
        EXPECT_TRUE(LoadingScreen::startEnable);
        ASSERT_EQ(nextBuilt, 1);
        // The start calls come first, in order, then the steps.
        size_t starts = c.steps.size();
        for (size_t i = 0; i < starts; ++i) EXPECT_EQ(log[i], "o" + std::to_string(i) + ":start");
        int loads = 0;
        for (int n : c.steps) loads += n;
        EXPECT_EQ(log.size(), starts + static_cast<size_t>(loads));
        EXPECT_EQ(stepsDone, loads);
        // The scene is asked for 0.1 s of game time after completion shows.
        EXPECT_NEAR(Time::time - completeAt, 0.1f, 1.5f / 60.0f);
        LoadingScreen::OnMainMenu();
        EXPECT_TRUE(LoadingScreen::isEnable());
        EXPECT_FALSE(PlayerPrefs::HasKey(LoadingScreen::kGuardKey));
    }
}

TEST(LoadingScreen, GuardSetAtStartSkipsEveryStep) {
    // Preference found at start -> whether steps run, startEnable, guard after the menu.
    struct Case {
        bool preset;  // "disableStartLoadingObject" = 1 before the start
        bool stepsRun;
        bool startEnable;
        bool guardAfterMenu;
    };
    const Case cases[] = {
        {false, true, true, false},
        {true, false, false, true},
    };
    RegisterNext();
    for (const Case& c : cases) {
        TestWorld world;
        if (c.preset) PlayerPrefs::SetInt(LoadingScreen::kGuardKey, 1);
        else PlayerPrefs::DeleteKey(LoadingScreen::kGuardKey);
        PlayerPrefs::Save();
        nextBuilt = 0;
        std::vector<std::string> log;
        Steps s(2, &log, "lang");
        Loader l = Build({&s});
        EXPECT_TRUE(l.screen);
        world.Step();
        if (c.preset) {
            // The next scene was asked for at once; nothing but the start call ran.
            EXPECT_EQ(nextBuilt, 1);
            EXPECT_EQ(log, std::vector<std::string>{"lang:start"});
        } else {
            world.Step(30);
            EXPECT_EQ(nextBuilt, 1);
            EXPECT_EQ(log, (std::vector<std::string>{"lang:start", "lang:load", "lang:load"}));
        }
        EXPECT_EQ(LoadingScreen::startEnable, c.startEnable);
        EXPECT_FALSE(LoadingScreen::isEnable());
        // The preference file holds the guard too (written at once).
        PlayerPrefs::Reload();
        EXPECT_EQ(PlayerPrefs::GetInt(LoadingScreen::kGuardKey, 0), 1);
        LoadingScreen::OnMainMenu();
        PlayerPrefs::Reload();
        EXPECT_EQ(!LoadingScreen::isEnable(), c.guardAfterMenu);
    }
    PlayerPrefs::DeleteKey(LoadingScreen::kGuardKey);
    PlayerPrefs::Save();
}
