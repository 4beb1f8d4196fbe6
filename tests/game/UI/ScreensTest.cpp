// Screen groups, the tab switcher and the fade overlay's one-caller rule.
#include <gtest/gtest.h>

#include "engine/core/TestWorld.h"
#include "engine/render/Graphics.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/UI/ScreenApperance.h"
#include "game/UI/ScreenMenu.h"
#include "game/UI/SwitchUI.h"

using namespace engine;
using namespace game;

namespace {

// Writes each call down in order, so one comparison checks which events came, for which screen and
// in what sequence.
struct Listener : IScreenMenuListener {
    std::vector<std::string> log;
    void OnShowScreenMenu(ScreenMenu* s) override { log.push_back("show " + s->gameObject()->name()); }
    void OnHideScreenMenu(ScreenMenu* s) override { log.push_back("hide " + s->gameObject()->name()); }
};

// The group is set right after the component is added and before the first world step, so screens
// are already sorted into groups when their first frame runs.
ScreenMenu* MakeScreen(const std::string& name, Transform* parent, const std::string& group, bool active) {
    RectTransform* rt = CreateUIObject(name, parent, active);
    auto* s = rt->gameObject()->AddComponent<ScreenMenu>();
    s->group = group;
    return s;
}

}  // namespace

// Walks one group of three screens through show, back, close and destroy, with a fourth screen in
// another group as the control. The steps build on each other: each takes its history from the
// shows before it.
TEST(ScreenMenu, ShowReplacesItsGroupAndBackReturns) {
    TestWorld world;
    engine::Screen::SetResolution(1280, 720);
    Canvas* canvas = CreateUIObject("Canvas", static_cast<Transform*>(nullptr))->gameObject()->AddComponent<Canvas>();
    Transform* root = canvas->transform();
    ScreenMenu* main = MakeScreen("main", root, "menu", true);
    ScreenMenu* options = MakeScreen("options", root, "menu", false);
    ScreenMenu* store = MakeScreen("store", root, "menu", false);
    ScreenMenu* hud = MakeScreen("hud", root, "other", true);
    auto* backButton = CreateUIObject("back", options->transform())->gameObject()->AddComponent<Button>();
    // The button sits on options but is listed in main, so a press leads to main, whatever screen
    // holds the button. It must be in the list before the first step, when main attaches to it.
    main->buttonsBack.push_back(backButton);
    Listener listener;
    // Only options gets the listener, which is why the log below has no entries for main or store.
    options->SetEventListener(&listener);
    world.Step();

    // Main is shown first so that it becomes the last screen; options then picks it up as the one
    // to go back to.
    main->Show();
    options->Show();
    EXPECT_FALSE(main->IsActive());
    EXPECT_TRUE(options->IsActive());
    EXPECT_FALSE(store->IsActive());
    EXPECT_TRUE(hud->IsActive());  // another group stays as it was
    EXPECT_EQ(ScreenMenu::screenLast.get(), options);
    EXPECT_EQ(options->backLastScreen.get(), main);
    // The list holds the two screens created inactive as well as the two active ones.
    EXPECT_EQ(ScreenMenu::screenList.size(), 4u);

    // The back button (on options, wired at main's first frame) shows main again.
    backButton->Press();
    EXPECT_TRUE(main->IsActive());
    EXPECT_FALSE(options->IsActive());
    EXPECT_EQ(listener.log, (std::vector<std::string>{"show options", "hide options"}));

    // CloseBack with history shows the screen before; without it hides.
    store->Show();
    store->CloseBack();
    EXPECT_TRUE(main->IsActive());
    EXPECT_FALSE(store->IsActive());
    // Show was not called on hud, so it has no screen to return to and CloseBack just hides it.
    hud->CloseBack();
    EXPECT_FALSE(hud->IsActive());

    main->CloseAll();
    EXPECT_FALSE(ScreenMenu::screenLast);
    for (ScreenMenu* s : {main, options, store, hud}) EXPECT_FALSE(s->IsActive());
    Object::Destroy(store->gameObject());
    world.Step();
    // Only store was destroyed, yet the whole shared list is empty afterwards, not just short of
    // one entry.
    EXPECT_TRUE(ScreenMenu::screenList.empty());
}

TEST(SwitchUI, ShowsTheSelectedPanelOrAllOthers) {
    TestWorld world;
    std::vector<ObjectRef<RectTransform>> panels;
    SwitchUI* s;
    {
        // The list, the hide rule and the default mode are all filled in before the scope closes.
        BuildScope scope;
        RectTransform* root = CreateUIObject("tabs", static_cast<Transform*>(nullptr));
        for (const char* n : {"a", "b", "c"}) panels.emplace_back(CreateUIObject(n, root));
        s = root->gameObject()->AddComponent<SwitchUI>();
        s->list = panels;
        s->hideNotSelected = false;
        s->showDefault = ShowUIDefault::Never;
    }
    // One digit per panel in list order, 1 for visible: "101" means a and c are on and b is off.
    auto shown = [&] {
        std::string out;
        for (auto& p : panels) out += p->gameObject()->activeSelf() ? "1" : "0";
        return out;
    };
    // With hideNotSelected off the meaning is turned round: the selected panel b is hidden and the
    // others are shown.
    s->Show(1);
    EXPECT_EQ(shown(), "101");
    s->hideNotSelected = true;
    s->Show(std::string("c"));
    EXPECT_EQ(shown(), "001");
    // An unknown name selects nothing, so with hideNotSelected on every panel goes dark.
    s->Show(std::string("none"));
    EXPECT_EQ(shown(), "000");
    // SetDefault only records the choice; ShowDefault applies it, and does so even though the mode
    // is Never.
    s->SetDefault(std::string("b"));
    s->ShowDefault();
    EXPECT_EQ(shown(), "010");
    s->Show(panels[0]->gameObject());
    EXPECT_EQ(shown(), "100");
}

TEST(ScreenApperance, OneCallerAtATimeGetsTheFadeAndItsCallback) {
    TestWorld world;
    engine::Screen::SetResolution(1280, 720);
    Canvas* canvas = CreateUIObject("Canvas", static_cast<Transform*>(nullptr))->gameObject()->AddComponent<Canvas>();
    RectTransform* rt = CreateUIObject("fade", canvas->transform());
    rt->Stretch();
    auto* im = rt->gameObject()->AddComponent<Image>();
    // Starts fully clear, so the exit fade has the whole way from alpha 0 to 1 to cover.
    im->color = Color{0, 0, 0, 0};
    auto* fade = rt->gameObject()->AddComponent<ScreenApperance>();
    fade->action = ScreenApperance::Action::Exit;
    fade->time = 1;
    // The first step registers the overlay as the shared ScreenApperance::main.
    world.Step();
    ASSERT_EQ(ScreenApperance::main.get(), fade);

    std::vector<std::string> calls;
    // The first caller's name is held in nameObject until the fade ends. A call under another name
    // is turned away and its listener dropped, so "refused" must not appear in the list.
    fade->PlayExit("door", [&](const std::string& n) { calls.push_back("first " + n); });
    fade->PlayExit("exit", [&](const std::string& n) { calls.push_back("refused " + n); });
    EXPECT_EQ(ScreenApperance::nameObject, "door");
    // The pending caller may ask again: its new listener replaces the old one.
    fade->PlayExit("door", [&](const std::string& n) { calls.push_back("door " + n); });

    // Physics steps of 0.02 s: the cover ends at the first step whose summed alpha reaches 1.
    float alpha = im->color.a;
    // The steps are counted by the same float additions and not as 1 / 0.02 = 50, because rounding
    // in the sum may need one step more.
    int expectedSteps = 0;
    while (alpha < 1) {
        alpha += 0.02f / 1.0f;
        ++expectedSteps;
    }
    int steps = 0;
    // The limit of 200 turns a fade that does not finish into a failed check instead of an endless
    // loop.
    while (calls.empty() && steps < 200) {
        world.StepWith(0.02f);
        ++steps;
    }
    EXPECT_EQ(calls, std::vector<std::string>{"door door"});
    EXPECT_LE(steps, expectedSteps + 1);
    EXPECT_GE(steps, expectedSteps - 1);
    // The name is cleared at the end, which lets the next caller, "room" below, take the overlay.
    EXPECT_EQ(ScreenApperance::nameObject, "");
    EXPECT_TRUE(rt->gameObject()->activeSelf());  // stays covering
    EXPECT_TRUE(im->raycastTarget);

    // Uncover: the overlay hides itself at the end.
    std::string entered = "-";
    fade->PlayEnter("room", [&](const std::string& n) { entered = n; });
    Time::timeScale = 0;
    world.Step(10);
    EXPECT_EQ(entered, "-");  // no fade at time scale 0
    Time::timeScale = 1;
    world.StepSeconds(1.2f);
    EXPECT_EQ(entered, "room");
    EXPECT_FALSE(rt->gameObject()->activeSelf());
}
