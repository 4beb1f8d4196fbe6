// The touch controls' guards, their completion on disable, the tap ring, and the small UI
// components of the same family.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/TestWorld.h"
#include "engine/input/Input.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/UI/AnimationImageUI.h"
#include "game/UI/AutoSizeByAllChild.h"
#include "game/UI/AutoSizeByChild.h"
#include "game/UI/DisplayFPS.h"
#include "game/UI/SliderValueText.h"
#include "game/UI/TextNameGenerator.h"
#include "game/UI/TouchButton.h"
#include "game/UI/TouchButtonDrag.h"
#include "game/UI/TouchButtonPointer.h"

using namespace engine;
using namespace game;

namespace {

// Constant pixel size keeps one canvas unit equal to one screen pixel, so a test can compare touch
// positions with panel sizes directly. FitToScreen comes after the scaler mode is set and gives
// the canvas its size without waiting for a frame.
Canvas* MakeCanvas() {
    Screen::SetResolution(1280, 720);
    RectTransform* rt = CreateUIObject("Canvas", static_cast<Transform*>(nullptr));
    auto* c = rt->gameObject()->AddComponent<Canvas>();
    rt->gameObject()->AddComponent<CanvasScaler>()->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    c->FitToScreen();
    return c;
}

// The Image is what a touch on the panel can hit; a bare rect would let the touch through.
RectTransform* Panel(Transform* parent, Vector2 size) {
    RectTransform* rt = CreateUIObject("panel", parent);
    rt->SetSizeDelta(size);
    rt->gameObject()->AddComponent<Image>();
    return rt;
}

// Builds a record by hand for calls that skip the input system. In `*Rec(...)` the test's own
// reference ends with the statement, so a record that is raised again later, like "up@3" on
// disable, must have been kept by the button.
PointerRecord Rec(Vector2 p) {
    auto r = std::make_shared<PointerEventData>();
    r->position = p;
    return r;
}

// Every event of a touch button as "<kind>@x", x the record's screen x.
struct Log {
    std::vector<std::string> v;
    // Attaches to both sides of an event: the listener that gets the record writes "down@3", and
    // the plain baseEvent writes "down!". The expected logs thus also fix that the record listener
    // runs first. The lambdas hold this Log's address, so it must stay in place while the button
    // can raise events.
    void Hook(TouchButtonEvent& e, const char* kind) {
        e.Add([this, kind](const PointerEventData& d) {
            v.push_back(std::string(kind) + "@" + std::to_string(static_cast<int>(d.position.x)));
        });
        e.baseEvent.Add([this, kind] { v.push_back(std::string(kind) + "!"); });
    }
};

}  // namespace

// Calls the handlers directly with a different x each time, so the log shows which record an event
// carried as well as whether it was raised.
TEST(TouchButton, GuardsAbsorbRepeatsAndDisableCompletesDragThenPress) {
    TestWorld world;
    auto* b = GameObject::Create("fire")->AddComponent<TouchButton>();
    Log log;
    log.Hook(b->pointerDown, "down");
    log.Hook(b->pointerUp, "up");
    log.Hook(b->beginDrag, "begin");
    log.Hook(b->drag, "drag");
    log.Hook(b->endDrag, "end");

    b->OnPointerUp(*Rec({1, 0}));  // a release first after creation is accepted
    b->OnPointerUp(*Rec({2, 0}));  // a second release is not
    b->OnPointerDown(*Rec({3, 0}));
    b->OnPointerDown(*Rec({4, 0}));  // held: ignored
    EXPECT_TRUE(b->isPressed());
    b->OnBeginDrag(*Rec({5, 0}));
    b->OnBeginDrag(*Rec({6, 0}));  // ignored
    b->OnDrag(*Rec({7, 0}));       // raises the stored drag record (5)
    EXPECT_TRUE(b->isDragging());
    // Disabling in the middle of a drag has to finish both gestures. The drag ends first with its
    // stored record (end@5), then the press is released with the record of the accepted press
    // (up@3). A listener that counts downs and ups therefore stays balanced.
    b->gameObject()->SetActive(false);
    EXPECT_FALSE(b->isPressed());
    EXPECT_FALSE(b->isDragging());
    EXPECT_EQ(log.v, (std::vector<std::string>{"up@1", "up!", "down@3", "down!", "begin@5", "begin!", "drag@5", "drag!",
                                               "end@5", "end!", "up@3", "up!"}));
    b->OnEndDrag(*Rec({8, 0}));  // an end drag after the stored one: ignored
    // The drag that arrives without a begin takes its own record, so x is 9 here, where the
    // earlier drag kept raising 5. The begin and end records of the old gesture are empty
    // afterwards.
    b->OnDrag(*Rec({9, 0}));     // a drag without a begin stores itself
    EXPECT_EQ(log.v.back(), "drag!");
    EXPECT_EQ(b->eventDataDrag->position.x, 9);
    EXPECT_FALSE(b->eventDataBeginDrag);
    EXPECT_FALSE(b->eventDataEndDrag);
}

TEST(TouchButton, TouchesOnTheScreenReachItWithTheLiveRecord) {
    TestWorld world;
    Canvas* c = MakeCanvas();
    // Centered on a 1280 x 720 screen, the panel covers x 440 to 840, so all the touches from 640
    // to 700 stay on it.
    RectTransform* r = Panel(c->transform(), {400, 400});
    auto* b = r->gameObject()->AddComponent<TouchButton>();
    // Shares the object with the TouchButton; both must receive the same touch without taking it
    // from each other.
    auto* drag = r->gameObject()->AddComponent<TouchButtonDrag>();
    std::vector<float> seen;
    b->drag.Add([&](const PointerEventData& d) { seen.push_back(d.position.x); });
    int dragOnlyEnds = 0;
    drag->endDrag.baseEvent.Add([&] { ++dragOnlyEnds; });
    world.Step();
    ScriptedInput::Press(2, {640, 360});
    world.Step();
    EXPECT_TRUE(b->isPressed());
    for (float x : {660.0f, 680.0f, 700.0f}) {
        ScriptedInput::Move(2, {x, 360});
        // One step per move, so that each position is delivered as a drag of its own; three moves
        // give the three entries in seen.
        world.Step();
    }
    // The stored drag record follows the finger.
    EXPECT_EQ(seen, (std::vector<float>{660, 680, 700}));
    // The press happened at 640, but the stored record is the touch's live one and moves along
    // with it to 700.
    EXPECT_EQ(b->eventDataDown->position.x, 700);
    ScriptedInput::Release(2);
    world.Step();
    EXPECT_FALSE(b->isPressed());
    EXPECT_FALSE(b->isDragging());
    EXPECT_EQ(dragOnlyEnds, 1);
}

// Checks the last three press positions, which the button keeps in a ring of three slots. The flag
// goes up when all three slots hold the same pixel and that pixel is not (0, 0).
TEST(TouchButtonPointer, RingOfPressesFlagsRepeatedTaps) {
    struct Case {
        const char* name;
        std::vector<Vector2> presses;
        bool emulator;
    };
    // Positions are floored first, so (100.7, 200.2) and (100.2, 200.9) are the same pixel (100,
    // 200). After two presses the third slot still holds its starting (0, 0), so they do not
    // match. Three presses at the origin look just like an unused ring and do not count. A fourth
    // press overwrites the oldest slot and takes the flag away again.
    const Case cases[] = {
        {"one press", {{100.7f, 200.2f}}, false},
        {"two presses", {{100.7f, 200.2f}, {100.2f, 200.9f}}, false},
        {"three on one pixel", {{100.7f, 200.2f}, {100.2f, 200.9f}, {100.0f, 200.0f}}, true},
        {"three at the origin", {{0.4f, 0.2f}, {0.1f, 0.9f}, {0, 0}}, false},
        {"one differs", {{100, 200}, {101, 200}, {100, 200}}, false},
        {"fourth press moves away", {{100, 200}, {100, 200}, {100, 200}, {300, 5}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world and button for each case, because the ring and clickNum carry on from press
        // to press.
        TestWorld world;
        auto* b = GameObject::Create("walk")->AddComponent<TouchButtonPointer>();
        int downs = 0, ups = 0;
        b->SetListenerPointerDown([&](TouchButtonPointer* p) {
            EXPECT_EQ(p, b);
            ++downs;
        });
        b->SetListenerPointerUp([&](TouchButtonPointer*) { ++ups; });
        for (Vector2 p : c.presses) {
            // Down and up are each sent twice. The repeat must change neither the counters nor the
            // ring, or one press would fill two slots.
            b->OnPointerDown(*Rec(p));
            b->OnPointerDown(*Rec(p));  // held: no second count
            b->OnPointerUp(*Rec(p));
            b->OnPointerUp(*Rec(p));
        }
        EXPECT_EQ(b->clickNum, static_cast<int>(c.presses.size()));
        EXPECT_EQ(downs, static_cast<int>(c.presses.size()));
        EXPECT_EQ(ups, static_cast<int>(c.presses.size()));
        EXPECT_EQ(b->isAndroidEmulator(), c.emulator);
    }
    // The first press lands at index 1, then 2, then 0; positions are floored.
    TestWorld world;
    auto* b = GameObject::Create("walk")->AddComponent<TouchButtonPointer>();
    b->OnPointerDown(*Rec({10.9f, 20.5f}));
    EXPECT_EQ(b->clickLast[1], (Vector2{10, 20}));
    EXPECT_EQ(b->clickLast[0], (Vector2{0, 0}));
    // Disabled while held: released with the stored record, unless told not to.
    int ups = 0;
    b->pointerUp.baseEvent.Add([&] { ++ups; });
    // Only the component is switched off here, not its object; that alone must release the held
    // press.
    b->SetEnabled(false);
    EXPECT_EQ(ups, 1);
    b->SetEnabled(true);
    b->pointerUpOnDisable = false;
    b->OnPointerDown(*Rec({1, 1}));
    b->SetEnabled(false);
    EXPECT_EQ(ups, 1);
    // With the release suppressed, the press record stays stored instead of being cleared.
    EXPECT_TRUE(b->eventDataDown);
}

TEST(AnimationImageUI, FramesGotoLoopAndEnd) {
    // A step of 0.125 s at speed 8 advances exactly one frame, and 0.125 has no rounding error as
    // a float, so the step counts below are exact.
    TestWorld world(1, 0.125f);
    auto tex = Texture2D::Create(40, 4);
    std::vector<SpritePtr> frames;
    for (int i = 0; i < 10; ++i) frames.push_back(Sprite::Create(tex, {4.0f * i, 0, 4, 4}, {0.5f, 0.5f}));
    // Builds an image with its animation, not yet stepped, and returns both; the loop flag is the
    // only difference between the two uses.
    auto make = [&](bool loop) {
        RectTransform* rt = CreateUIObject("anim", static_cast<Transform*>(nullptr));
        auto* im = rt->gameObject()->AddComponent<Image>();
        auto* a = rt->gameObject()->AddComponent<AnimationImageUI>();
        a->frames = frames;
        a->loop = loop;
        a->speed = 8;  // one frame per 1/8 s step
        return std::make_pair(a, im);
    };
    auto [a, im] = make(false);
    SpritePtr own = Sprite::Create(tex, {0, 0, 1, 1}, {0.5f, 0.5f});
    im->SetSprite(own);
    // Frame 0 counts as already set, so the call reports no change and leaves the image's own
    // sprite in place.
    EXPECT_FALSE(a->SetFrame(0));  // lastSetFrame starts at 0
    EXPECT_EQ(im->sprite(), own);
    // Two steps more than the ten frames: without loop the animation stops by itself and keeps the
    // last sprite, index 9.
    world.Step(12);
    EXPECT_FALSE(a->isPlaying);
    EXPECT_EQ(a->currentFrame(), 9);
    EXPECT_EQ(im->sprite(), frames[9]);
    // The Goto calls count frames from 1, so 1 means index 0. Numbers outside the range are pulled
    // in: 0 also gives index 0, and 99 gives the last index, 9.
    a->GotoAndPlay(1);
    EXPECT_EQ(a->currentFrame(), 0);
    a->GotoAndPlay(0);
    EXPECT_EQ(a->curFrame, 0);
    a->GotoAndStop(99);
    EXPECT_EQ(a->currentFrame(), 9);
    EXPECT_FALSE(a->isPlaying);
    // SetFrame counts from 0 and refuses an index outside 0..9 instead of pulling it in.
    EXPECT_FALSE(a->SetFrame(10));
    EXPECT_FALSE(a->SetFrame(-1));

    auto [l, lim] = make(true);
    world.Step(10);  // frames 0..9 shown, curFrame now past the end and reset in that call
    EXPECT_TRUE(l->isPlaying);
    EXPECT_EQ(l->curFrame, 0);
    // The loop passes its end without stopping; index 0 is shown again only on the step after the
    // reset.
    world.Step();
    EXPECT_EQ(l->currentFrame(), 0);
    (void)lim;
}

TEST(AutoSize, PanelsGrowAroundTheirChildren) {
    TestWorld world;
    Canvas* c = MakeCanvas();
    RectTransform* all = CreateUIObject("all", c->transform());
    auto* a = all->gameObject()->AddComponent<AutoSizeByAllChild>();
    a->padding = {10, 4};
    RectTransform* k1 = CreateUIObject("k1", all);
    k1->SetSizeDelta({50, 20});
    k1->SetAnchoredPosition({100, 0});  // spans x 75..125 around all's origin
    // Placed under k1 and not directly under the panel, so Resize must look through all levels.
    // Its x range, 95..105, lies within k1's, so it only affects the height.
    RectTransform* k2 = CreateUIObject("k2", k1);
    k2->SetSizeDelta({10, 60});  // y -30..30
    a->Resize();
    // The origin is always inside: x 0..125 -> 250 wide (twice the half-extent), y -30..30.
    EXPECT_EQ(all->size(), (Vector2{125 + 10, 60 + 4}));
    // Inactive children are left out: k1's height of 20 is what remains, and the padding makes it
    // 24.
    k2->gameObject()->SetActive(false);
    a->Resize();
    EXPECT_EQ(all->size(), (Vector2{125 + 10, 20 + 4}));
    a->height = false;
    a->Resize();
    // With height off the children are no longer measured; the expected 28 is the present height
    // of 24 plus the padding of 4.
    EXPECT_EQ(all->size().y, 24 + 4);

    RectTransform* one = CreateUIObject("one", c->transform());
    RectTransform* child = CreateUIObject("child", one);
    child->SetSizeDelta({30, 40});
    auto* b = one->gameObject()->AddComponent<AutoSizeByChild>();
    // Delays the measuring to the second frame end. Until then the rect keeps the 100 x 100 it was
    // created with, then takes the child's size with nothing added.
    b->framePauseUpdate = 2;
    EXPECT_EQ(one->size(), (Vector2{100, 100}));
    world.Step();  // first frame end
    EXPECT_EQ(one->size(), (Vector2{100, 100}));
    world.Step();  // second frame end: measured
    EXPECT_EQ(one->size(), (Vector2{30, 40}));
}

TEST(DisplayFPS, CountsFramesPerIntervalAndAveragesSafely) {
    TestWorld world;
    RectTransform* rt = CreateUIObject("fps", static_cast<Transform*>(nullptr));
    auto* t = rt->gameObject()->AddComponent<Text>();
    auto* f = rt->gameObject()->AddComponent<DisplayFPS>();
    // The placeholder is there before any frame has run, since no rate has been measured yet.
    EXPECT_EQ(t->text(), "- -");
    // 8 * 0.125 s = 1 s, so the interval is met exactly and without rounding.
    world.SetDt(0.125f);
    world.Step(9);  // 8 frames reach the interval of 1 s; shown at the 9th
    EXPECT_EQ(t->text(), "FPS: 8");
    // The interval, not the time taken, is the divisor: 4 frames took 1.25 s.
    world.SetDt(0.3125f);
    world.Step(5);
    EXPECT_EQ(f->currentSpeed, 4);
    EXPECT_EQ(t->text(), "FPS: 4");
    Time::timeScale = 0;
    // The total is static and may hold frames from earlier use, so the check compares it with its
    // own value before the pause.
    int before = DisplayFPS::frameTotalCount;
    world.Step(3);
    EXPECT_EQ(DisplayFPS::frameTotalCount, before);
    Time::timeScale = 1;
    EXPECT_EQ(DisplayFPS::TotalSpeedOf(0, 0.0f), 0);
    // Dividing by 0 gives infinity, and 1 / 1e-12 is far above the int range. Converting either to
    // int is undefined in C++, so the function must catch them and return the smallest int. No
    // frames in no time gives 0, and 119 / 2 = 59.5 is cut to 59.
    EXPECT_EQ(DisplayFPS::TotalSpeedOf(5, 0.0f), std::numeric_limits<int>::min());
    EXPECT_EQ(DisplayFPS::TotalSpeedOf(1, 1e-12f), std::numeric_limits<int>::min());
    EXPECT_EQ(DisplayFPS::TotalSpeedOf(119, 2.0f), 59);
}

// The middle syllables are passed in, so the result depends only on the index, which picks the
// first syllable, the length and the ending. 5 and 20 both begin with "Re", but 20 gives the
// shorter name and leaves "des" out.
TEST(TextNameGenerator, SyllablesByFirstIndex) {
    TestWorld world;
    auto* g = GameObject::Create("names")->AddComponent<TextNameGenerator>();
    EXPECT_EQ(g->ComposeName(5, "us", "des"), "Reusdest");  // four syllables, ends "t"
    EXPECT_EQ(g->ComposeName(20, "us", "des"), "Reusve");   // three, ends namesEnd[7]
    EXPECT_EQ(g->ComposeName(13, "x", ""), "leexh");
}

// Values are cut to thousandths, not rounded: 0.9999 becomes 0.999 and not 1.
TEST(SliderValueText, CutsValuesToSteps) {
    for (auto [in, out, shown] : {std::tuple{0.12345f, 0.123f, "0.123"}, std::tuple{0.9999f, 0.999f, "0.999"}}) {
        TestWorld world;
        RectTransform* rt = CreateUIObject("slider", static_cast<Transform*>(nullptr));
        auto* s = rt->gameObject()->AddComponent<Slider>();
        auto* label = CreateUIObject("label", rt)->gameObject()->AddComponent<Text>();
        SliderValueText* v;
        {
            // The label is assigned before the scope closes, so the component has it when it
            // starts.
            BuildScope scope;
            v = rt->gameObject()->AddComponent<SliderValueText>();
            v->text = label;
        }
        int changes = 0;
        s->onValueChanged.Add([&](float) { ++changes; });
        s->SetValue(in);
        EXPECT_FLOAT_EQ(s->value(), out);
        EXPECT_EQ(label->text(), shown);
        // The listener writes the cut value back into the slider, which raises the event a second
        // time. That value is already on a step, so nothing more is written; without this resting
        // point the two would call each other endlessly.
        EXPECT_EQ(changes, 2);  // the value typed, then once more for the step, then it rests
    }
}
