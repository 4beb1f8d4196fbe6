// Touches, the mouse (which also acts as one touch) and keys, read by game code once per frame.
//
// Raw events (from the window's SDL events or from ScriptedInput) are queued and applied at the
// next frame's Input phase, so every value read below stays fixed for the whole frame. Positions
// are screen (framebuffer, Screen::width() x Screen::height()) pixels with the origin at the
// bottom-left corner; the window maps its own coordinates onto the framebuffer.
//
// Phases: a touch is Began in the frame it goes down, then Moved or Stationary each frame, then
// Ended (or Canceled) in exactly one frame, after which it is gone. A press and a release of the
// same finger that arrive within one frame are split over two frames so that no phase is lost;
// keys are treated the same way (down and up of one key never fall into the same frame).
#pragma once
#include <string>
#include <vector>

#include "engine/math/Vector.h"

union SDL_Event;

namespace engine {

class Engine;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;       // pixels, origin bottom-left
    Vector2 deltaPosition;  // change since the previous frame
    float deltaTime = 0;    // unscaled seconds since the touch last changed
    TouchPhase phase = TouchPhase::Began;
};

// Engine key codes. The device's back key arrives as Escape.
enum class KeyCode {
    None = 0,
    Backspace,
    Tab,
    Return,
    Escape,
    Space,
    Delete,
    Insert,
    Home,
    End,
    PageUp,
    PageDown,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    Minus,
    Equals,
    Comma,
    Period,
    Slash,
    Semicolon,
    Quote,
    LeftBracket,
    RightBracket,
    Backslash,
    BackQuote,
    KeypadEnter,
    Menu,
    Count
};

// Name of a key code ("Escape", "A", "Alpha1"); "None" for out-of-range values.
const char* KeyCodeName(KeyCode k);
// Key code from its name; KeyCode::None when unknown.
KeyCode KeyCodeFromName(const std::string& name);

class Input {
public:
    // ---- touches (the held left mouse button is one of them while mouseActsAsTouch) ----
    static int touchCount();
    static Touch GetTouch(int index);  // a default Touch for an index out of range
    static const std::vector<Touch>& touches();
    static inline bool mouseActsAsTouch = true;

    // ---- mouse: button 0 left, 1 right, 2 middle ----
    static Vector3 mousePosition();  // pixels, origin bottom-left, z = 0
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mouseScrollDelta();
    // Finger id that the mouse touch has while the left button is held; -1 otherwise.
    static int mouseFingerId();

    // ---- keys ----
    static bool GetKey(KeyCode k);
    static bool GetKeyDown(KeyCode k);
    static bool GetKeyUp(KeyCode k);
    static bool anyKey();
    static bool anyKeyDown();
    // Text typed during this frame (UTF-8); "\b" stands for one backspace, "\n" for return.
    static const std::string& inputString();

    // ---- feeding ----
    // Queues one SDL event from the window (mouse, touch, keys, text, focus, minimise).
    // Main thread only; applied at the next Input phase. Install() hands it to the window.
    static void HandleSdlEvent(const SDL_Event& e);
    // Applies the queued events; installed on Phase::Input.
    static void Update();
    // Forgets every touch, key, button and queued event (a fresh world).
    static void Reset();
    static void Install(Engine& e);

    // Raw events as queued; ScriptedInput and the window both produce these.
    struct RawEvent {
        enum class Kind {
            TouchDown,
            TouchMove,
            TouchUp,
            TouchCancel,  // id, position
            MouseDown,
            MouseUp,
            MouseMove,
            MouseScroll,  // button, position (scroll: delta)
            KeyDown,
            KeyUp,  // key
            Text,   // text
            Focus,
            Pause  // flag
        };
        Kind kind = Kind::TouchDown;
        long long id = 0;       // touch source id (the window's finger id, or the scripted id)
        bool scripted = false;  // a scripted touch: `id` is the finger id reported
        int button = 0;
        Vector2 position;
        KeyCode key = KeyCode::None;
        std::string text;
        bool flag = false;  // Focus/Pause: the new state; TouchUp/Cancel: keep the position
    };
    static void Queue(RawEvent e);
};

// Recorded or generated input for headless runs and tests. Calls are applied at the next
// frame's Input phase, in call order. Touch ids given here are the finger ids reported.
class ScriptedInput {
public:
    static void Press(int fingerId, Vector2 position);
    static void Move(int fingerId, Vector2 position);
    static void Release(int fingerId);
    static void Release(int fingerId, Vector2 position);
    static void Cancel(int fingerId);
    static void MouseDown(int button, Vector2 position);
    static void MouseMove(Vector2 position);
    static void MouseUp(int button);
    static void KeyDown(KeyCode k);
    static void KeyUp(KeyCode k);
    static void Type(const std::string& text);
    static void Focus(bool focus);
    static void Pause(bool pause);

    // A timed script: each event is queued when unscaled time reaches `time`.
    struct Step {
        float time = 0;
        Input::RawEvent event;
    };
    static void Schedule(float time, Input::RawEvent e);
    // Parses a script, one event a line ("#" starts a comment):
    //   <time> press <id> <x> <y> | move <id> <x> <y> | release <id> | cancel <id>
    //   <time> mousedown <button> <x> <y> | mousemove <x> <y> | mouseup <button>
    //   <time> keydown <KeyName> | keyup <KeyName> | type <text> | focus 0|1 | pause 0|1
    // Returns false and sets `error` (line number and reason) on a malformed line; nothing is
    // scheduled then.
    static bool LoadScript(const std::string& text, std::string* error = nullptr);
    static int pendingCount();
    static void Clear();
};

}  // namespace engine
