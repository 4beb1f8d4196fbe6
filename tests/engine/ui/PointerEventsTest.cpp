// Pointer events through the canvases: which element a touch or the mouse reaches, the order
// of events, drags, clicks that are not clicks, and the controls driven by them.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/TestWorld.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "UITestUtil.h"

using namespace engine;
using uitest::At;
using uitest::Panel;
using uitest::Recorder;

namespace {

// One tap at a screen point: press, then release in the next frame.
void Tap(TestWorld& w, Vector2 p, int finger = 1) {
    // The world has to step between press and release, so that the press is handled as a frame of
    // its own.
    ScriptedInput::Press(finger, p);
    w.Step();
    ScriptedInput::Release(finger);
    w.Step();
}

// The recorders keep a pointer to log, so a Scene must stay where it is once Build has run. That
// is why Build fills in the caller's object instead of returning one.
struct Scene {
    Canvas* canvas;
    RectTransform* back;   // 400x400 at the centre
    RectTransform* front;  // 200x200 over back's right half, drawn later
    RectTransform* frontChild;
    std::vector<std::string> log;
};

void Build(Scene& s) {
    s.canvas = uitest::MakeCanvas();
    Transform* root = s.canvas->transform();
    s.back = Panel("back", root, {0, 0}, {400, 400});
    // Front covers x 50 to 250 and back ends at 200, so the two overlap from 50 to 200.
    s.front = Panel("front", root, {150, 0}, {200, 200});
    // The position is relative to front, which puts the child's centre at (200, 50) on the canvas.
    s.frontChild = Panel("frontChild", s.front->transform(), {50, 50}, {60, 60});
    // The child gets no recorder, so an event that hits it has to be passed up to front to be
    // heard.
    for (RectTransform* r : {s.back, s.front}) r->gameObject()->AddComponent<Recorder>()->log = &s.log;
}

}  // namespace

TEST(PointerEvents, ReachTheTopmostElementThroughOverlappingPanels) {
    struct Case {
        const char* name;
        std::function<void(Scene&)> setup;
        Vector2 point;         // canvas point
        const char* expected;  // object that hears the tap, "" for none
    };
    // Each case changes the same scene before the tap, or leaves it alone where setup is null.
    // Most tap (120, 0), inside the overlap and clear of the child, where front would normally
    // answer.
    const Case cases[] = {
        {"only the back panel", nullptr, {-150, 0}, "back"},
        {"overlap goes to the later sibling", nullptr, {120, 0}, "front"},
        {"a child without handlers passes up", nullptr, {200, 50}, "front"},
        {"front not receiving touches",
         [](Scene& s) {
             // Switching off raycastTarget on front alone would leave its child able to catch
             // touches and pass them up, so both are switched off.
             s.front->GetComponent<Image>()->raycastTarget = false;
             s.frontChild->GetComponent<Image>()->raycastTarget = false;
         },
         {120, 0},
         "back"},
        {"front under a group that lets touches through",
         [](Scene& s) { s.front->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false; },
         {120, 0},
         "back"},
        {"front inactive", [](Scene& s) { s.front->gameObject()->SetActive(false); }, {120, 0}, "back"},
        {"back sent to the front", [](Scene& s) { s.back->transform()->SetAsLastSibling(); }, {120, 0}, "back"},
        {"a higher canvas covers both",
         [](Scene& s) {
             // The canvas gets 5 as its order, which puts it above the scene's own canvas whatever
             // the order of creation.
             Canvas* top = uitest::MakeCanvas(1280, 720, 5);
             Panel("cover", top->transform(), {0, 0}, {1000, 600})->gameObject()->AddComponent<Recorder>()->log = &s.log;
         },
         {120, 0},
         "cover"},
        {"a masked child outside its mask is not hit",
         [](Scene& s) {
             s.front->gameObject()->AddComponent<RectMask2D>();
             // The child now spans x 250 to 310, just past front's edge. Without the mask a tap at
             // 280 would hit it and be passed up to front; back ends at 200, so nobody should hear
             // it.
             s.frontChild->SetAnchoredPosition({130, 0});  // right of front's edge
         },
         {280, 0},
         ""},
        {"outside everything", nullptr, {600, 300}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case keeps one case's objects and input away from the next.
        TestWorld world;
        Scene s;
        Build(s);
        if (c.setup) c.setup(s);
        // Lets the changes made by setup take effect before the tap.
        world.Step();
        Tap(world, At(c.point));
        std::vector<std::string> expected;
        // An empty name leaves the expected list empty, so any event at all fails the case.
        if (*c.expected) {
            std::string n = c.expected;
            // A finger that lifts no longer hovers, so the exit follows the click without any
            // further movement.
            expected = {n + ":enter", n + ":down", n + ":up", n + ":click", n + ":exit"};
        }
        // Compares the whole log, so an extra event on the other panel fails as well as a missing
        // one.
        EXPECT_EQ(s.log, expected);
    }
}

TEST(PointerEvents, RecordCarriesIdPositionDeltaAndPressedObject) {
    TestWorld world;
    Scene s;
    Build(s);
    world.Step();
    // Both points lie on back and clear of front, so the object under the finger stays the same
    // throughout.
    Vector2 a = At({-150, 0}), b = At({-130, 10});
    ScriptedInput::Press(3, a);
    world.Step();
    ScriptedInput::Move(3, b);
    world.Step();
    auto* rec = s.back->GetComponent<Recorder>();
    ASSERT_FALSE(s.log.empty());
    // The one move starts the drag and also delivers its first step, so begindrag and drag fall in
    // the same frame.
    EXPECT_EQ(s.log.back(), "back:drag");
    EXPECT_EQ(rec->last.pointerId, 3);
    EXPECT_EQ(rec->last.position, b);
    // The delta covers this frame's movement, (20, 10), while pressPosition still holds the
    // starting point.
    EXPECT_EQ(rec->last.delta, b - a);
    EXPECT_EQ(rec->last.pressPosition, a);
    EXPECT_EQ(rec->last.pointerPress.get(), s.back->gameObject());
    EXPECT_EQ(rec->last.pointerDrag.get(), s.back->gameObject());
    ScriptedInput::Release(3);
    world.Step();
    // The finger is still over the pressed object on release, so the drag does not cancel the
    // click. The click comes between up and enddrag.
    EXPECT_EQ(s.log, (std::vector<std::string>{"back:enter", "back:down", "back:begindrag", "back:drag", "back:up",
                                               "back:click", "back:enddrag", "back:exit"}));
}

TEST(PointerEvents, DragAndReleaseOutsideAButtonIsNoClick) {
    // The same gesture by a finger and by the mouse.
    for (bool mouse : {false, true}) {
        SCOPED_TRACE(mouse ? "mouse" : "finger");
        TestWorld world;
        Canvas* c = uitest::MakeCanvas();
        RectTransform* b = Panel("button", c->transform(), {0, 0}, {200, 80});
        auto* button = b->gameObject()->AddComponent<Button>();
        int clicks = 0;
        button->onClick.Add([&] { ++clicks; });
        world.Step();
        auto press = [&](Vector2 p) { mouse ? ScriptedInput::MouseDown(0, p) : ScriptedInput::Press(1, p); };
        auto move = [&](Vector2 p) { mouse ? ScriptedInput::MouseMove(p) : ScriptedInput::Move(1, p); };
        auto release = [&] { mouse ? ScriptedInput::MouseUp(0) : ScriptedInput::Release(1); };

        press(At({0, 0}));
        world.Step();
        EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Pressed);
        // The button reaches 100 to each side and 40 up and down, so this point is off it in both
        // directions.
        move(At({300, 200}));
        world.Step();
        // The press is still held here, so being inside and being pressed are tracked separately.
        EXPECT_FALSE(button->isPointerInside());
        release();
        world.Step();
        EXPECT_EQ(clicks, 0);
        // The release happened away from the button, yet it must still clear the pressed state, or
        // the next gesture would start from a wrong one.
        EXPECT_FALSE(button->isPointerDown());

        // Released back over it after leaving it: a click.
        press(At({0, 0}));
        world.Step();
        move(At({300, 0}));
        world.Step();
        // Back within the button before the release; what counts is where the pointer is when it
        // lets go, not where it has been.
        move(At({10, 0}));
        world.Step();
        release();
        world.Step();
        EXPECT_EQ(clicks, 1);

        // Not interactable: no click.
        button->SetInteractable(false);
        // The same tap that would have been a click before, so the unchanged count below is due to
        // the disabled state.
        press(At({0, 0}));
        world.Step();
        release();
        world.Step();
        EXPECT_EQ(clicks, 1);
        EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Disabled);
    }
}

TEST(PointerEvents, ButtonInsideAScrollViewGivesThePressToTheDrag) {
    TestWorld world;
    Canvas* c = uitest::MakeCanvas();
    RectTransform* view = Panel("view", c->transform(), {0, 0}, {300, 200});
    view->gameObject()->AddComponent<RectMask2D>();
    RectTransform* content = CreateUIObject("content", view);
    // Hangs from the view's top edge and is 600 high in a view of 200, which leaves 400 units to
    // scroll.
    content->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 600});
    auto* sr = view->gameObject()->AddComponent<ScrollRect>();
    sr->SetContent(content);
    sr->horizontal = false;
    // With inertia off the content stops when the finger does, so the offset can be checked
    // exactly.
    sr->inertia = false;
    RectTransform* b = Panel("button", content->transform(), {0, -50}, {200, 60});
    b->SetAnchors({0.5f, 1}, {0.5f, 1});
    // Set again after the anchors changed, so that -50 is measured from the content's top edge and
    // the button starts inside the view.
    b->SetAnchoredPosition({0, -50});
    int clicks = 0;
    b->gameObject()->AddComponent<Button>()->onClick.Add([&] { ++clicks; });
    world.Step();
    // 1 is the top of the content and 0 its end.
    EXPECT_FLOAT_EQ(sr->verticalNormalizedPosition(), 1.0f);

    // Canvas and screen are both 1280x720, so the world position serves directly as the pointer
    // position. It is (640, 410), and the second drag uses the same point.
    Vector2 start = b->WorldRect().center();
    ScriptedInput::Press(1, start);
    world.Step();
    for (int i = 1; i <= 5; ++i) {
        // Positions are counted from start, not from the last move, so each frame advances by 20
        // and the total is 100.
        ScriptedInput::Move(1, start + Vector2{0, 20.0f * i});
        world.Step();
    }
    ScriptedInput::Release(1);
    world.Step();
    // The press began on the button, but once the scroll view took over the drag the release must
    // not click it.
    EXPECT_EQ(clicks, 0);
    // The drag starts past the threshold, at the first move (20): 80 of the 100 move the content.
    EXPECT_NEAR(content->anchoredPosition().y, 80, 0.01f);
    // The range is 600 - 200 = 400, so 80 units up from the top gives 1 - 0.2 = 0.8.
    EXPECT_NEAR(sr->verticalNormalizedPosition(), 1 - 80.0f / 400.0f, 1e-4f);
    // Dragged past the bottom it springs back to the end.
    ScriptedInput::Press(1, start);
    world.Step();
    // Twelve moves of 60, the first spent on starting the drag, ask for 80 + 660 = 740, far past
    // the end at 400.
    for (int i = 1; i <= 12; ++i) {
        ScriptedInput::Move(1, start + Vector2{0, 60.0f * i});
        world.Step();
    }
    // While the finger is down the content may go beyond its end.
    EXPECT_GT(content->anchoredPosition().y, 400);
    ScriptedInput::Release(1);
    // The spring back takes time, so it gets 120 frames before the position is compared.
    world.Step(120);
    EXPECT_NEAR(content->anchoredPosition().y, 400, 0.5f);
}

TEST(PointerEvents, SliderToggleGroupAndDropdownFollowTaps) {
    TestWorld world;
    Canvas* c = uitest::MakeCanvas();
    // Slider 400 wide: a tap at three quarters sets 0.75, a drag to the far left 0.
    RectTransform* sr = Panel("slider", c->transform(), {0, 200}, {400, 20});
    RectTransform* fill = CreateUIObject("fill", sr);
    fill->gameObject()->AddComponent<Image>();
    // No width of its own: the visible part comes entirely from the right anchor, which follows
    // the slider's value.
    fill->Set({0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* slider = sr->gameObject()->AddComponent<Slider>();
    slider->SetFillRect(fill);
    std::vector<float> values;
    slider->onValueChanged.Add([&](float v) { values.push_back(v); });

    // Two toggles in a group.
    auto* group = CreateUIObject("group", c->transform())->gameObject()->AddComponent<ToggleGroup>();
    Toggle* t[2];
    for (int i = 0; i < 2; ++i) {
        RectTransform* r = Panel("toggle" + std::to_string(i), c->transform(), {-100.0f + 200 * i, 0}, {80, 80});
        t[i] = r->gameObject()->AddComponent<Toggle>();
        // The state is set before joining the group, so the group starts with the first toggle on
        // and the second off.
        t[i]->SetIsOnWithoutNotify(i == 0);
        t[i]->SetGroup(group);
    }

    // A dropdown whose template holds one item.
    RectTransform* dd = Panel("dropdown", c->transform(), {0, -150}, {200, 40});
    RectTransform* caption = CreateUIObject("caption", dd);
    caption->Stretch();
    auto* captionText = caption->gameObject()->AddComponent<Text>();
    RectTransform* tpl = Panel("template", dd->transform(), {0, 0}, {200, 120});
    // Anchored to the dropdown's bottom edge with the pivot at its own top, so the list opens
    // downwards.
    tpl->Set({0, 0}, {1, 0}, {0.5f, 1}, {0, 0}, {0, 120});
    RectTransform* contentRt = CreateUIObject("content", tpl);
    // As high as the single sample item, 30 units; the open list is expected to have one such row
    // per option.
    contentRt->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 30});
    RectTransform* item = Panel("item", contentRt->transform(), {0, 0}, {200, 30});
    item->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 30});
    item->gameObject()->AddComponent<Toggle>();
    RectTransform* label = CreateUIObject("label", item);
    label->Stretch();
    label->gameObject()->AddComponent<Text>();
    auto* dropdown = dd->gameObject()->AddComponent<Dropdown>();
    dropdown->SetTemplate(tpl);
    dropdown->SetCaptionText(captionText);
    dropdown->AddOptions({"English", "Русский", "Other"});
    std::vector<int> chosen;
    // Added after the options, so the list records just the choices made by the taps below.
    dropdown->onValueChanged.Add([&](int v) { chosen.push_back(v); });
    world.Step();

    Tap(world, At({100, 200}));
    // A tap is a press and a release, but the value changed once and must be reported once.
    ASSERT_EQ(values.size(), 1u);
    // The slider runs from x -200 to 200, so 100 is 300 of its 400 units.
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.75f);
    ScriptedInput::Press(1, At({100, 200}));
    world.Step();
    // The point is 200 units beyond the left end, so the value must be held at 0 and not go
    // negative.
    ScriptedInput::Move(1, At({-400, 200}));
    world.Step();
    ScriptedInput::Release(1);
    world.Step();
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);

    Tap(world, At({100, 0}));
    // The tap was on the second toggle; the first one went off through the group.
    EXPECT_FALSE(t[0]->isOn());
    EXPECT_TRUE(t[1]->isOn());
    Tap(world, At({100, 0}));  // the only toggle on stays on
    EXPECT_TRUE(t[1]->isOn());

    // With nothing chosen yet, the caption shows the first option.
    EXPECT_EQ(captionText->text(), "English");
    Tap(world, At({0, -150}));
    // Fatal when it fails, since the taps that follow mean nothing without an open list.
    ASSERT_TRUE(dropdown->IsExpanded());
    // Items hang below the dropdown, 30 units each: the second one is 45 below its bottom.
    Tap(world, At({0, -150 - 20 - 45}));
    // The dropdown's bottom is at -170, and the second row lies 30 to 60 below it with its middle
    // at -215. That is option index 1.
    EXPECT_EQ(chosen, std::vector<int>{1});
    EXPECT_EQ(captionText->text(), "Русский");
    EXPECT_FALSE(dropdown->IsExpanded());
    // Open and close by pressing beside the list: nothing chosen.
    Tap(world, At({0, -150}));
    ASSERT_TRUE(dropdown->IsExpanded());
    // Far from the dropdown, its list and the other controls, so the tap can do nothing but close
    // the list.
    Tap(world, At({500, 300}));
    EXPECT_FALSE(dropdown->IsExpanded());
    // The list still has its one earlier entry, so closing without a choice reports nothing.
    EXPECT_EQ(chosen, std::vector<int>{1});
}
