// Touches, mouse as touch, keys and scripted input as game code reads them frame by frame.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/TestWorld.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"

using namespace engine;

namespace {

// Records what Update sees each frame.
class TouchLog : public Component {
    ZS_COMPONENT(TouchLog)
public:
    struct Frame {
        int count;
        Touch first;
    };
    std::vector<Frame> frames;
    // One entry per call, so a repeated notification shows up as an extra element.
    std::vector<bool> focus, pause;
    // GetTouch(0) is read even in frames without a touch, so first means something only where
    // count is above zero.
    void Update() override { frames.push_back({Input::touchCount(), Input::GetTouch(0)}); }
    void OnApplicationFocus(bool f) override { focus.push_back(f); }
    void OnApplicationPause(bool p) override { pause.push_back(p); }
};

// Create the log before the first Step, so that frames[i] belongs to step i.
TouchLog* MakeLog() { return GameObject::Create("log")->AddComponent<TouchLog>(); }

}  // namespace

TEST(Input, ScriptedTouchGoesThroughBeganMovedStationaryEnded) {
    TestWorld world;
    TouchLog* log = MakeLog();
    // Scripted events wait in a queue until the next Step applies them, so what is queued here is
    // seen by Update in that step.
    ScriptedInput::Press(3, {100, 200});
    world.Step();
    ScriptedInput::Move(3, {110, 195});
    world.Step();
    world.Step();  // no move: stationary
    ScriptedInput::Release(3);
    world.Step();
    world.Step();  // gone

    ASSERT_EQ(log->frames.size(), 5u);
    const TouchPhase want[] = {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Stationary, TouchPhase::Ended};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(log->frames[i].count, 1);
        EXPECT_EQ(log->frames[i].first.phase, want[i]);
        EXPECT_EQ(log->frames[i].first.fingerId, 3);
    }
    EXPECT_EQ(log->frames[0].first.position, Vector2(100, 200));
    EXPECT_EQ(log->frames[1].first.position, Vector2(110, 195));
    // The delta is measured from the previous frame: (110 - 100, 195 - 200).
    EXPECT_EQ(log->frames[1].first.deltaPosition, Vector2(10, -5));
    EXPECT_EQ(log->frames[2].first.deltaPosition, Vector2(0, 0));
    EXPECT_EQ(log->frames[3].first.position, Vector2(110, 195));  // released where it was
    // The touch is still counted in its Ended frame and leaves the list one frame later, which
    // gives polling code one chance to see the end.
    EXPECT_EQ(log->frames[4].count, 0);
}

// Code that polls once a frame would miss a press and release that fall in the same frame. The
// release is therefore put off to the next frame, and everything queued after it waits too, which
// keeps the order. Here the press and move land in frame one, the release and key down in frame
// two, and the key up in frame three.
TEST(Input, PressAndReleaseInOneFrameKeepBothPhases) {
    TestWorld world;
    TouchLog* log = MakeLog();
    ScriptedInput::Press(0, {5, 5});
    ScriptedInput::Move(0, {6, 7});  // same frame: still Began, at the new place
    ScriptedInput::Release(0);
    ScriptedInput::KeyDown(KeyCode::Space);
    ScriptedInput::KeyUp(KeyCode::Space);
    world.Step();
    EXPECT_EQ(log->frames[0].first.phase, TouchPhase::Began);
    EXPECT_EQ(log->frames[0].first.position, Vector2(6, 7));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));  // waits behind the split release
    world.Step();
    EXPECT_EQ(log->frames[1].first.phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    // The key up is split from its key down in the same way, so the key reads as held for this
    // frame.
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
    world.Step();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_EQ(ScriptedInput::pendingCount(), 0);
}

TEST(Input, MouseActsAsOneTouchAndKeepsItsButtons) {
    TestWorld world;
    ScriptedInput::MouseDown(0, {40, 50});
    world.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // While the left button is down, this id tells which touch in the list comes from the mouse.
    EXPECT_EQ(Input::GetTouch(0).fingerId, Input::mouseFingerId());
    EXPECT_EQ(Vector2(Input::mousePosition()), Vector2(40, 50));

    ScriptedInput::MouseMove({60, 45});
    world.Step();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // (60 - 40, 45 - 50), the same rule as for finger touches.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(20, -5));

    ScriptedInput::MouseUp(0);
    world.Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // The release carries no position, so the touch ends at the last place the mouse moved to.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(60, 45));

    // Hovering moves the pointer but makes no touch; the right button is no touch either.
    ScriptedInput::MouseMove({1, 2});
    ScriptedInput::MouseDown(1, {1, 2});
    world.Step();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    // With no touch made by the mouse the id is -1, which matches no finger.
    EXPECT_EQ(Input::mouseFingerId(), -1);
}

TEST(Input, WindowEventsMapToScreenPixelsFromBottomLeft) {
    TestWorld world;
    // The expected positions below depend on this size.
    Screen::SetResolution(1280, 720);
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 100;
    e.button.y = 20;  // 20 rows below the top
    Input::HandleSdlEvent(e);
    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    // SDL may hand out large finger ids; this one must not reach game code as it is.
    f.tfinger.fingerId = 987654321;
    // SDL gives finger positions as fractions of the window from the top left, so x is 0.25 * 1280
    // = 320 and y is (1 - 0.75) * 720 = 180.
    f.tfinger.x = 0.25f;
    f.tfinger.y = 0.75f;
    Input::HandleSdlEvent(f);
    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    k.key.keysym.sym = SDLK_AC_BACK;
    Input::HandleSdlEvent(k);
    SDL_Event t{};
    t.type = SDL_TEXTINPUT;
    // The letter takes two bytes in UTF-8, and inputString must return both unchanged.
    std::snprintf(t.text.text, sizeof t.text.text, "%s", "\xd0\xaf");  // a Cyrillic letter
    Input::HandleSdlEvent(t);
    world.Step();

    ASSERT_EQ(Input::touchCount(), 2);
    // Mouse rows count down from the top while screen pixels count up, so row 20 becomes 720 - 20
    // = 700.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(100, 700));
    EXPECT_EQ(Input::GetTouch(1).position, Vector2(320, 180));
    // Window touches get small finger ids, lowest free first.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    // The mouse touch came first and took 0, so the finger gets 1.
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));  // the back key
    EXPECT_EQ(Input::inputString(), "\xd0\xaf");
    world.Step();
    EXPECT_EQ(Input::inputString(), "");  // typed text lasts one frame
}

TEST(Input, FocusAndPauseReachComponentsOncePerChange) {
    TestWorld world;
    TouchLog* log = MakeLog();
    ScriptedInput::Press(1, {10, 10});
    ScriptedInput::KeyDown(KeyCode::A);
    world.Step();
    // The second step takes the touch past Began, so the focus loss below interrupts one that is
    // merely held.
    world.Step();
    ScriptedInput::Focus(false);
    // The repeated call changes nothing and must not reach components a second time.
    ScriptedInput::Focus(false);
    ScriptedInput::Pause(true);
    world.Step();
    EXPECT_EQ(log->focus, std::vector<bool>{false});
    EXPECT_EQ(log->pause, std::vector<bool>{true});
    // Losing focus ends held touches and keys, so nothing stays stuck down.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
    ScriptedInput::Focus(true);
    ScriptedInput::Pause(false);
    world.Step();
    EXPECT_EQ(log->focus, (std::vector<bool>{false, true}));
    EXPECT_EQ(log->pause, (std::vector<bool>{true, false}));
    // Getting focus back does not revive the cancelled touch; it takes a new press.
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST(Input, TimedScriptPlaysAtItsTimes) {
    // The second argument is the frame length in seconds, which fixes when each script line takes
    // effect.
    TestWorld world(1, 0.1f);
    std::string err;
    ASSERT_TRUE(
        ScriptedInput::LoadScript("# tap and type\n"
                                  "0.25 press 2 30 40\n"
                                  "0.45 move 2 35 40\n"
                                  "0.55 release 2\n"
                                  "0.55 keydown Return\n"
                                  "0.65 type hi there\n",
                                  &err))
        << err;
    std::vector<TouchPhase> phases;
    std::vector<std::string> texts;
    for (int i = 0; i < 8; ++i) {
        world.Step();
        // Canceled stands in for frames without a touch. The script never loses focus, so no real
        // Canceled can be mistaken for it.
        phases.push_back(Input::touchCount() ? Input::GetTouch(0).phase : TouchPhase::Canceled);
        texts.push_back(Input::inputString());
    }
    // Frames end at 0.1, 0.2, ... s; a step is applied in the first frame at or after its time.
    using P = TouchPhase;
    // The press at 0.25 lands in the frame ending at 0.3, index 2; the move at 0.45 in index 4;
    // the release at 0.55 in index 5.
    EXPECT_EQ(phases, (std::vector<P>{P::Canceled, P::Canceled, P::Began, P::Stationary, P::Moved, P::Ended,
                                      P::Canceled, P::Canceled}));
    // Return also types a newline, in the same frame as its key down.
    EXPECT_EQ(texts[5], "\n");
    EXPECT_EQ(texts[6], "hi there");
}

// Loading is all or nothing: the second case has a valid first line, yet nothing from it may stay
// queued when the next line fails.
TEST(Input, MalformedScriptSchedulesNothing) {
    TestWorld world;
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"0.1 press 1 2\n", "line 1: press needs <id> <x> <y>"},
        {"0.1 keydown Escape\nx press 1 2 3\n", "line 2: bad time 'x'"},
        {"0.1 keydown Shift\n", "line 1: unknown key 'Shift'"},
        {"0.1 jump 1\n", "line 1: unknown event 'jump'"},
        {"-1 release 1\n", "line 1: bad time '-1'"},
        {"0.1 focus 2\n", "line 1: focus needs 0 or 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A fresh string for each case keeps an earlier message from passing for this one.
        std::string err;
        EXPECT_FALSE(ScriptedInput::LoadScript(c.text, &err));
        EXPECT_EQ(err, c.error);
        EXPECT_EQ(ScriptedInput::pendingCount(), 0);
    }
}

TEST(Input, FreshWorldForgetsHeldInput) {
    {
        TestWorld world;
        ScriptedInput::Press(0, {1, 1});
        ScriptedInput::KeyDown(KeyCode::W);
        world.Step(3);
        // Input state is static, so an event still queued here would otherwise fire in the next
        // world's first step.
        ScriptedInput::Press(1, {2, 2});  // never applied
    }
    TestWorld world;
    world.Step();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
}

TEST(Input, KeyNamesRoundTrip) {
    // The walk up to Count covers newly added keys too: one with a missing or duplicate name fails
    // here.
    for (int i = 1; i < static_cast<int>(KeyCode::Count); ++i) {
        auto k = static_cast<KeyCode>(i);
        EXPECT_EQ(KeyCodeFromName(KeyCodeName(k)), k) << KeyCodeName(k);
    }
    EXPECT_EQ(KeyCodeFromName("nope"), KeyCode::None);
}
