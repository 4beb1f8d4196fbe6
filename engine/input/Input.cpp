/*
 * Turns window events and scripted input into touch, mouse, key and text state that game code
 * polls each frame. Producers append raw events to one queue. Update, hooked to the input phase,
 * closes the previous frame, adds timed steps that are due, and applies events in order until one
 * would hide a phase or edge of the current frame; that event and those behind it wait for the
 * next Update. The shared data sits in one State object reached through S(). Readers and producers
 * call SyncWorld first, which clears that data when the frame count has gone backwards.
 */
#include "engine/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <deque>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/platform/Window.h"
#include "engine/render/Graphics.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

constexpr int kButtons = 3;
constexpr int kKeys = static_cast<int>(KeyCode::Count);

// Indexed by KeyCode value, so the order must match the enum exactly. A code added to the enum
// without a name here leaves a null pointer at the end of the table, which KeyCodeFromName would
// then compare against.
const char* const kKeyNames[kKeys] = {
    "None",
    "Backspace",
    "Tab",
    "Return",
    "Escape",
    "Space",
    "Delete",
    "Insert",
    "Home",
    "End",
    "PageUp",
    "PageDown",
    "UpArrow",
    "DownArrow",
    "LeftArrow",
    "RightArrow",
    "Alpha0",
    "Alpha1",
    "Alpha2",
    "Alpha3",
    "Alpha4",
    "Alpha5",
    "Alpha6",
    "Alpha7",
    "Alpha8",
    "Alpha9",
    "A",
    "B",
    "C",
    "D",
    "E",
    "F",
    "G",
    "H",
    "I",
    "J",
    "K",
    "L",
    "M",
    "N",
    "O",
    "P",
    "Q",
    "R",
    "S",
    "T",
    "U",
    "V",
    "W",
    "X",
    "Y",
    "Z",
    "F1",
    "F2",
    "F3",
    "F4",
    "F5",
    "F6",
    "F7",
    "F8",
    "F9",
    "F10",
    "F11",
    "F12",
    "LeftShift",
    "RightShift",
    "LeftControl",
    "RightControl",
    "LeftAlt",
    "RightAlt",
    "Minus",
    "Equals",
    "Comma",
    "Period",
    "Slash",
    "Semicolon",
    "Quote",
    "LeftBracket",
    "RightBracket",
    "Backslash",
    "BackQuote",
    "KeypadEnter",
    "Menu",
};

// Where a touch comes from: a window finger, the mouse, or the script.
enum class Source { Finger, Mouse, Script };

// One touch being tracked. The pair source and sourceId finds it again when later events arrive;
// touch.fingerId is the number game code sees and may differ from sourceId.
struct TouchSlot {
    Source source;
    long long sourceId;
    Touch touch;
    // Unscaled seconds since the last frame in which the phase was not Stationary; Update copies
    // it to touch.deltaTime.
    float sinceChange = 0;
};

struct State {
    std::deque<Input::RawEvent> queue;
    std::vector<ScriptedInput::Step> timed;  // sorted by time, stable
    // The working list that events modify. Ended and canceled slots stay until the next Update, so
    // their final phase can be read for one frame.
    std::vector<TouchSlot> slots;
    // Copy of the touches in slots, rebuilt at the end of Update; this is what game code reads.
    std::vector<Touch> touches;
    Vector2 mousePos;
    // button holds the current level, while buttonDown and buttonUp are edges that last one frame.
    // The key arrays below work the same way.
    std::array<bool, kButtons> button{}, buttonDown{}, buttonUp{};
    Vector2 scroll;
    std::array<bool, kKeys> key{}, keyDown{}, keyUp{};
    std::string text;
    bool focused = true, paused = false;
    // Frame count at the last SyncWorld or Reset, kept to notice a restart.
    int lastFrame = 0;
};

// The state is built on first use, so it does not depend on the initialisation order of other
// globals. Nothing here takes a lock, so callers must stay on one thread.
State& S() {
    static State s;
    return s;
}

// Engine::Reset (a fresh world) restarts the frame count; stale touches, keys and queued
// events of the old world must not leak into the new one.
void SyncWorld() {
    State& s = S();
    // With lastFrame at 500 and a frame count of 0, the old state is dropped. An equal or higher
    // count is taken as the same world.
    if (Time::frameCount < s.lastFrame) Input::Reset();
    s.lastFrame = Time::frameCount;
}

// Rejects None as well as Count and beyond, so a code that passes can index the key arrays
// directly.
bool ValidKey(KeyCode k) { return static_cast<int>(k) > 0 && static_cast<int>(k) < kKeys; }
int KeyIndex(KeyCode k) { return static_cast<int>(k); }

// The pointer refers into the slots vector, so it must not be kept across a push_back or an erase.
TouchSlot* FindSlot(Source src, long long id) {
    for (auto& t : S().slots)
        if (t.source == src && t.sourceId == id) return &t;
    return nullptr;
}

// Gives the lowest id that no slot uses: with 0 and 2 taken it returns 1. Slots that ended this
// frame and scripted slots count as taken, so two touches in one frame do not share an id through
// this function.
int FreeFingerId() {
    for (int id = 0;; ++id) {
        bool used = false;
        for (auto& t : S().slots) used = used || t.touch.fingerId == id;
        if (!used) return id;
    }
}

bool Live(const TouchSlot& t) { return t.touch.phase != TouchPhase::Ended && t.touch.phase != TouchPhase::Canceled; }

// Applies a press/move/release of one touch source. Returns false when the event must wait for
// the next frame (it would hide a phase of this frame).
bool ApplyTouch(Source src, long long id, Input::RawEvent::Kind kind, Vector2 pos, bool keepPos) {
    using K = Input::RawEvent::Kind;
    TouchSlot* t = FindSlot(src, id);
    switch (kind) {
        case K::TouchDown:
            // Reusing the slot now would overwrite Ended before game code has read it. The next
            // Update erases the slot, and the retried press then starts a new one.
            if (t && !Live(*t)) return false;  // ended this frame: begin again in the next
            if (t) {                           // already down: a press repeat counts as a move
                return ApplyTouch(src, id, K::TouchMove, pos, keepPos);
            } else {
                TouchSlot n{src, id, {}, 0};
                // Scripts choose their own finger id. SDL finger ids can be arbitrary large
                // numbers, so fingers and the mouse get small ones instead.
                n.touch.fingerId = src == Source::Script ? static_cast<int>(id) : FreeFingerId();
                n.touch.position = pos;
                n.touch.phase = TouchPhase::Began;
                S().slots.push_back(n);
            }
            return true;
        case K::TouchMove:
            if (!t || !Live(*t)) return true;  // nothing held: a hover move
            if (t->touch.position != pos) {
                // A touch that moves in its first frame stays Began with a zero delta; only its
                // position is updated. Marking it Moved would hide the start of the touch.
                if (t->touch.phase != TouchPhase::Began) {
                    // Deltas add up over a frame: moves from x 10 to 12 and then to 15 give a
                    // delta of 5, not 3.
                    t->touch.deltaPosition += pos - t->touch.position;
                    t->touch.phase = TouchPhase::Moved;
                }
                t->touch.position = pos;
            }
            return true;
        case K::TouchUp:
        case K::TouchCancel:
            if (!t || !Live(*t)) return true;
            // The release stays queued. The next Update turns Began into Stationary first, so the
            // retry gets past this check and ends the touch.
            if (t->touch.phase == TouchPhase::Began) return false;  // let Began be seen first
            // With keepPos the passed position is meaningless and the touch ends where it last
            // was; otherwise the final step is added to the delta.
            if (!keepPos && t->touch.position != pos) {
                t->touch.deltaPosition += pos - t->touch.position;
                t->touch.position = pos;
            }
            t->touch.phase = kind == K::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
            return true;
        default: return true;
    }
}

// Ends everything held when focus goes away: touches become Canceled, and held buttons and keys
// get an up edge. An up event that arrives later for one of them finds it not held and changes
// nothing.
void LoseFocusState() {
    State& s = S();
    for (auto& t : s.slots)
        if (Live(t)) t.touch.phase = TouchPhase::Canceled;
    for (int b = 0; b < kButtons; ++b)
        if (s.button[b]) {
            s.button[b] = false;
            s.buttonUp[b] = true;
        }
    for (int k = 0; k < kKeys; ++k)
        if (s.key[k]) {
            s.key[k] = false;
            s.keyUp[k] = true;
        }
}

// Applies one event. True means it is finished with, even if it was ignored; false means Update
// must keep it and retry next frame. Each path that returns false does so before changing any
// state, because the whole event is applied again.
bool Apply(const Input::RawEvent& e) {
    using K = Input::RawEvent::Kind;
    State& s = S();
    switch (e.kind) {
        case K::TouchDown:
        case K::TouchMove:
        case K::TouchUp:
        case K::TouchCancel: {
            Source src = e.scripted ? Source::Script : Source::Finger;
            // For touch events the flag carries keepPos, not a focus or pause state.
            return ApplyTouch(src, e.id, e.kind, e.position, e.flag);
        }
        case K::MouseDown: {
            if (e.button < 0 || e.button >= kButtons) return true;
            // The button was released in this frame, so pressing it now would put both edges in
            // one frame.
            if (s.buttonUp[e.button]) return false;
            // The touch is tried before the button changes: if the touch has to wait, the button
            // must wait with it, or the two would start in different frames.
            if (e.button == 0 && Input::mouseActsAsTouch && !ApplyTouch(Source::Mouse, 0, K::TouchDown, e.position, false))
                return false;
            s.mousePos = e.position;
            // A second press without a release raises no new down edge.
            if (!s.button[e.button]) {
                s.button[e.button] = true;
                s.buttonDown[e.button] = true;
            }
            return true;
        }
        case K::MouseUp: {
            if (e.button < 0 || e.button >= kButtons) return true;
            if (s.buttonDown[e.button]) return false;
            // mouseActsAsTouch is not checked here, so a mouse touch begun before the option was
            // switched off still ends. With no such touch the call does nothing and returns true.
            // The touch ends at the last known mouse position, and the event's own position is not
            // used.
            if (e.button == 0 && !ApplyTouch(Source::Mouse, 0, K::TouchUp, s.mousePos, true)) return false;
            if (s.button[e.button]) {
                s.button[e.button] = false;
                s.buttonUp[e.button] = true;
            }
            return true;
        }
        case K::MouseMove:
            s.mousePos = e.position;
            // The result can be ignored because a TouchMove never asks to wait. With no mouse
            // touch held, only the mouse position changes.
            ApplyTouch(Source::Mouse, 0, K::TouchMove, e.position, false);
            return true;
        case K::MouseScroll: s.scroll += e.position; return true;
        case K::KeyDown: {
            if (!ValidKey(e.key)) return true;
            int k = KeyIndex(e.key);
            if (s.keyUp[k]) return false;
            if (!s.key[k]) {
                s.key[k] = true;
                s.keyDown[k] = true;
                // Backspace and return reach the text through their key events. This sits inside
                // the not-held check, so holding the key down adds one character, not a stream of
                // them.
                if (e.key == KeyCode::Backspace) s.text += '\b';
                if (e.key == KeyCode::Return || e.key == KeyCode::KeypadEnter) s.text += '\n';
            }
            return true;
        }
        case K::KeyUp: {
            if (!ValidKey(e.key)) return true;
            int k = KeyIndex(e.key);
            if (s.keyDown[k]) return false;
            if (s.key[k]) {
                s.key[k] = false;
                s.keyUp[k] = true;
            }
            return true;
        }
        case K::Text: s.text += e.text; return true;
        case K::Focus:
            // Only a real change acts, so repeated reports of the same state send one
            // notification.
            if (e.flag != s.focused) {
                s.focused = e.flag;
                // Input is released before the application is told, so a key read during the
                // notification is already up.
                if (!e.flag) LoseFocusState();
                Engine::Get().SendApplicationFocus(e.flag);
            }
            return true;
        case K::Pause:
            // Unlike losing focus, pausing leaves held touches, buttons and keys as they are.
            if (e.flag != s.paused) {
                s.paused = e.flag;
                Engine::Get().SendApplicationPause(e.flag);
            }
            return true;
    }
    return true;
}

// The window scales the framebuffer into itself and reports mouse positions in framebuffer
// pixels (top row 0) and touches as fractions of the framebuffer.
Vector2 WindowToScreen(float x, float y) { return {x, static_cast<float>(Screen::height()) - y}; }

// The three range checks rely on consecutive values both in SDL and in KeyCode, so the letter,
// digit and F-key runs of the enum must stay unbroken: SDLK_c is two past SDLK_a and gives A + 2,
// which is C. Unlisted keys give None, which HandleSdlEvent drops.
KeyCode FromSdl(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(KeyIndex(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(KeyIndex(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(KeyIndex(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_RETURN: return KeyCode::Return;
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_AC_BACK: return KeyCode::Escape;  // the device's back key
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_INSERT: return KeyCode::Insert;
        case SDLK_HOME: return KeyCode::Home;
        case SDLK_END: return KeyCode::End;
        case SDLK_PAGEUP: return KeyCode::PageUp;
        case SDLK_PAGEDOWN: return KeyCode::PageDown;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LALT: return KeyCode::LeftAlt;
        case SDLK_RALT: return KeyCode::RightAlt;
        case SDLK_MINUS: return KeyCode::Minus;
        case SDLK_EQUALS: return KeyCode::Equals;
        case SDLK_COMMA: return KeyCode::Comma;
        case SDLK_PERIOD: return KeyCode::Period;
        case SDLK_SLASH: return KeyCode::Slash;
        case SDLK_SEMICOLON: return KeyCode::Semicolon;
        case SDLK_QUOTE: return KeyCode::Quote;
        case SDLK_LEFTBRACKET: return KeyCode::LeftBracket;
        case SDLK_RIGHTBRACKET: return KeyCode::RightBracket;
        case SDLK_BACKSLASH: return KeyCode::Backslash;
        case SDLK_BACKQUOTE: return KeyCode::BackQuote;
        case SDLK_KP_ENTER: return KeyCode::KeypadEnter;
        case SDLK_MENU: return KeyCode::Menu;
        default: return KeyCode::None;
    }
}

}  // namespace

const char* KeyCodeName(KeyCode k) {
    int i = static_cast<int>(k);
    return i >= 0 && i < kKeys ? kKeyNames[i] : "None";
}

// Exact, case-sensitive search. It starts at 1, so the name "None" falls through to the same
// result as an unknown name.
KeyCode KeyCodeFromName(const std::string& name) {
    for (int i = 1; i < kKeys; ++i)
        if (name == kKeyNames[i]) return static_cast<KeyCode>(i);
    return KeyCode::None;
}

// ---------------------------------------------------------------- reading

int Input::touchCount() {
    // Each reader starts with this call, so the first read after a world restart does not return
    // input from the old one.
    SyncWorld();
    return static_cast<int>(S().touches.size());
}
Touch Input::GetTouch(int index) {
    SyncWorld();
    const auto& t = S().touches;
    return index >= 0 && index < static_cast<int>(t.size()) ? t[index] : Touch{};
}
// The reference stays bound to the list that Update rewrites; copy it to keep one frame's touches.
const std::vector<Touch>& Input::touches() {
    SyncWorld();
    return S().touches;
}

Vector3 Input::mousePosition() {
    SyncWorld();
    return Vector3(S().mousePos);
}
bool Input::GetMouseButton(int b) {
    SyncWorld();
    return b >= 0 && b < kButtons && S().button[b];
}
bool Input::GetMouseButtonDown(int b) {
    SyncWorld();
    return b >= 0 && b < kButtons && S().buttonDown[b];
}
bool Input::GetMouseButtonUp(int b) {
    SyncWorld();
    return b >= 0 && b < kButtons && S().buttonUp[b];
}
Vector2 Input::mouseScrollDelta() {
    SyncWorld();
    return S().scroll;
}
int Input::mouseFingerId() {
    SyncWorld();
    // Looks in the slots, so the id is still returned during the frame in which the mouse touch
    // ends and becomes -1 at the next Update.
    TouchSlot* t = FindSlot(Source::Mouse, 0);
    return t ? t->touch.fingerId : -1;
}

bool Input::GetKey(KeyCode k) {
    SyncWorld();
    return ValidKey(k) && S().key[KeyIndex(k)];
}
bool Input::GetKeyDown(KeyCode k) {
    SyncWorld();
    return ValidKey(k) && S().keyDown[KeyIndex(k)];
}
bool Input::GetKeyUp(KeyCode k) {
    SyncWorld();
    return ValidKey(k) && S().keyUp[KeyIndex(k)];
}
bool Input::anyKey() {
    SyncWorld();
    const State& s = S();
    // Mouse buttons count as keys here and in anyKeyDown; touches by themselves do not.
    return std::any_of(s.key.begin(), s.key.end(), [](bool b) { return b; }) ||
           std::any_of(s.button.begin(), s.button.end(), [](bool b) { return b; });
}
bool Input::anyKeyDown() {
    SyncWorld();
    const State& s = S();
    return std::any_of(s.keyDown.begin(), s.keyDown.end(), [](bool b) { return b; }) ||
           std::any_of(s.buttonDown.begin(), s.buttonDown.end(), [](bool b) { return b; });
}
const std::string& Input::inputString() {
    SyncWorld();
    return S().text;
}

// ---------------------------------------------------------------- feeding

void Input::Queue(RawEvent e) {
    // Must come before the push: a pending restart would otherwise be noticed by the next call and
    // wipe out the event just added.
    SyncWorld();
    S().queue.push_back(std::move(e));
}

// Translates one SDL event into a RawEvent and queues it. Events with no counterpart return early
// and queue nothing.
void Input::HandleSdlEvent(const SDL_Event& ev) {
    using K = RawEvent::Kind;
    RawEvent e;
    switch (ev.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (ev.button.which == SDL_TOUCH_MOUSEID) return;  // touches arrive as touches
            int b = ev.button.button == SDL_BUTTON_LEFT     ? 0
                    : ev.button.button == SDL_BUTTON_RIGHT  ? 1
                    : ev.button.button == SDL_BUTTON_MIDDLE ? 2
                                                            : -1;
            // Extra mouse buttons, such as the side ones, are ignored.
            if (b < 0) return;
            e.kind = ev.type == SDL_MOUSEBUTTONDOWN ? K::MouseDown : K::MouseUp;
            e.button = b;
            e.position = WindowToScreen(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y));
            if (e.kind == K::MouseUp) {
                // The release point becomes the last move, so the touch ends where the button rose.
                RawEvent m;
                // This has to be queued ahead of the button event, since Apply ends the touch at
                // the stored mouse position.
                m.kind = K::MouseMove;
                m.position = e.position;
                Queue(m);
            }
            break;
        }
        case SDL_MOUSEMOTION:
            if (ev.motion.which == SDL_TOUCH_MOUSEID) return;
            e.kind = K::MouseMove;
            e.position = WindowToScreen(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y));
            break;
        case SDL_MOUSEWHEEL:
            if (ev.wheel.which == SDL_TOUCH_MOUSEID) return;
            e.kind = K::MouseScroll;
            // For a scroll event, position holds the wheel movement rather than a place on the
            // screen.
            e.position = {static_cast<float>(ev.wheel.x), static_cast<float>(ev.wheel.y)};
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (ev.tfinger.touchId == SDL_MOUSE_TOUCHID) return;  // the mouse arrives as the mouse
            e.kind = ev.type == SDL_FINGERDOWN ? K::TouchDown : ev.type == SDL_FINGERUP ? K::TouchUp : K::TouchMove;
            e.id = static_cast<long long>(ev.tfinger.fingerId);
            // SDL gives fractions measured from the top-left. On an 800 x 600 screen, the point
            // (0.25, 0.25) becomes x 200 and y 0.75 * 600 = 450.
            e.position = {ev.tfinger.x * static_cast<float>(Screen::width()),
                          (1.0f - ev.tfinger.y) * static_cast<float>(Screen::height())};
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat is dropped; a held key is already tracked as a level in State.
            if (ev.key.repeat) return;
            e.kind = ev.type == SDL_KEYDOWN ? K::KeyDown : K::KeyUp;
            e.key = FromSdl(ev.key.keysym.sym);
            if (e.key == KeyCode::None) return;
            break;
        case SDL_TEXTINPUT:
            e.kind = K::Text;
            e.text = ev.text.text;
            break;
        case SDL_WINDOWEVENT:
            switch (ev.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    e.kind = K::Focus;
                    e.flag = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    e.kind = K::Focus;
                    e.flag = false;
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    e.kind = K::Pause;
                    e.flag = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    e.kind = K::Pause;
                    e.flag = false;
                    break;
                default: return;
            }
            break;
        // Going to the background and being minimised both map to Pause. If both arrive, Apply
        // acts only on the first.
        case SDL_APP_WILLENTERBACKGROUND:
            e.kind = K::Pause;
            e.flag = true;
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            e.kind = K::Pause;
            e.flag = false;
            break;
        default: return;
    }
    Queue(std::move(e));
}

void Input::Update() {
    SyncWorld();
    State& s = S();
    float udt = Time::unscaledDeltaTime;

    // Close the previous frame: ended touches go, the rest stand still until moved.
    std::erase_if(s.slots, [](const TouchSlot& t) { return !Live(t); });
    // Runs after the finished slots are erased; the other way round, an ended touch would be set
    // to Stationary and live on.
    for (auto& t : s.slots) {
        // A touch that begins in one frame and then rests for two frames of 0.02 s reports a
        // deltaTime of 0.02 and then 0.04. A change in the previous frame restarts the count.
        if (t.touch.phase != TouchPhase::Stationary) t.sinceChange = 0;
        t.sinceChange += udt;
        t.touch.phase = TouchPhase::Stationary;
        t.touch.deltaPosition = {};
        t.touch.deltaTime = t.sinceChange;
    }
    // The edges must be cleared before the queue is applied, because Apply checks them to decide
    // whether an event has to wait.
    s.buttonDown.fill(false);
    s.buttonUp.fill(false);
    s.keyDown.fill(false);
    s.keyUp.fill(false);
    s.scroll = {};
    s.text.clear();

    // Timed script steps that are due join the queue in time order.
    size_t due = 0;
    while (due < s.timed.size() && s.timed[due].time <= Time::unscaledTime) ++due;
    // The list is sorted, so the due steps are its first entries: with times 0.5, 1, 1 and 2 at
    // time 1.2, three are due. They go behind events already waiting in the queue.
    for (size_t i = 0; i < due; ++i) s.queue.push_back(std::move(s.timed[i].event));
    s.timed.erase(s.timed.begin(), s.timed.begin() + static_cast<long>(due));

    // Apply in order; an event that would hide a phase of this frame waits, with all after it.
    while (!s.queue.empty()) {
        // Works on a copy, since a focus or pause event calls out to the engine and the queue may
        // change meanwhile.
        RawEvent e = s.queue.front();
        // The event stays at the front. A press, release and press of one finger queued together
        // thus show as Began, Ended and Began over three frames.
        if (!Apply(e)) break;
        // Checked again because Clear or Reset, if called during Apply, leaves nothing to pop.
        if (!s.queue.empty()) s.queue.pop_front();
    }

    // Until this point touches() still gives the previous frame's list. The new list keeps the
    // order in which the touches began.
    s.touches.clear();
    for (auto& t : s.slots) s.touches.push_back(t.touch);
}

// Replaces the whole state, including timed steps, mouse position and the focus and pause flags,
// without sending notifications or up edges. mouseActsAsTouch lies outside State and keeps its
// value.
void Input::Reset() {
    State& s = S();
    s = State{};
    s.lastFrame = Time::frameCount;
}

void Input::Install(Engine& e) {
    e.AddHook(Phase::Input, [] { Input::Update(); });
    platform::SetEventHandler([](const SDL_Event& ev) { Input::HandleSdlEvent(ev); });
}

// ---------------------------------------------------------------- scripted input

namespace {
// Builds a touch event marked as scripted, which gives it its own id space: script id 0 and window
// finger 0 are separate slots.
Input::RawEvent Scripted(Input::RawEvent::Kind k, int id, Vector2 pos, bool keepPos = false) {
    Input::RawEvent e;
    e.kind = k;
    e.id = id;
    e.scripted = true;
    e.position = pos;
    e.flag = keepPos;
    return e;
}
}  // namespace

void ScriptedInput::Press(int id, Vector2 p) { Input::Queue(Scripted(Input::RawEvent::Kind::TouchDown, id, p)); }
void ScriptedInput::Move(int id, Vector2 p) { Input::Queue(Scripted(Input::RawEvent::Kind::TouchMove, id, p)); }
// The empty position is never used, because keepPos is true.
void ScriptedInput::Release(int id) { Input::Queue(Scripted(Input::RawEvent::Kind::TouchUp, id, {}, true)); }
// Here keepPos is false, so the touch moves to p in the same frame in which it ends.
void ScriptedInput::Release(int id, Vector2 p) { Input::Queue(Scripted(Input::RawEvent::Kind::TouchUp, id, p)); }
void ScriptedInput::Cancel(int id) { Input::Queue(Scripted(Input::RawEvent::Kind::TouchCancel, id, {}, true)); }

// Mouse and key events are not marked as scripted. They share the state of the real mouse and
// keyboard, and button 0 also starts the mouse touch while mouseActsAsTouch is on.
void ScriptedInput::MouseDown(int button, Vector2 p) {
    Input::RawEvent e;
    e.kind = Input::RawEvent::Kind::MouseDown;
    e.button = button;
    e.position = p;
    Input::Queue(e);
}
void ScriptedInput::MouseMove(Vector2 p) {
    Input::RawEvent e;
    e.kind = Input::RawEvent::Kind::MouseMove;
    e.position = p;
    Input::Queue(e);
}
// No position is needed: the touch ends at the last MouseDown or MouseMove position.
void ScriptedInput::MouseUp(int button) {
    Input::RawEvent e;
    e.kind = Input::RawEvent::Kind::MouseUp;
    e.button = button;
    Input::Queue(e);
}
void ScriptedInput::KeyDown(KeyCode k) {
    Input::RawEvent e;
    e.kind = Input::RawEvent::Kind::KeyDown;
    e.key = k;
    Input::Queue(e);
}
void ScriptedInput::KeyUp(KeyCode k) {
    Input::RawEvent e;
    e.kind = Input::RawEvent::Kind::KeyUp;
    e.key = k;
    Input::Queue(e);
}
// Adds to inputString only; no key is reported as pressed.
void ScriptedInput::Type(const std::string& text) {
    Input::RawEvent e;
    e.kind = Input::RawEvent::Kind::Text;
    e.text = text;
    Input::Queue(e);
}
void ScriptedInput::Focus(bool f) {
    Input::RawEvent e;
    e.kind = Input::RawEvent::Kind::Focus;
    e.flag = f;
    Input::Queue(e);
}
void ScriptedInput::Pause(bool p) {
    Input::RawEvent e;
    e.kind = Input::RawEvent::Kind::Pause;
    e.flag = p;
    Input::Queue(e);
}

// Time is absolute unscaled time, not a delay from now; a time already past is applied at the next
// Update.
void ScriptedInput::Schedule(float time, Input::RawEvent e) {
    SyncWorld();
    auto& t = S().timed;
    // upper_bound places a step after those with an equal time, so ties keep call order: adding 2
    // to 1, 2, 2, 3 inserts it just before the 3.
    auto at = std::upper_bound(t.begin(), t.end(), time, [](float v, const Step& s) { return v < s.time; });
    t.insert(at, Step{time, std::move(e)});
}

namespace {
// Succeeds only if the whole word is a number, so "1.5x" fails, as does a leading plus sign, which
// from_chars does not accept.
bool ParseFloat(const std::string& s, float& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}
bool ParseInt(const std::string& s, int& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}
}  // namespace

// Works in two passes: every line is parsed into a local list first, and scheduling starts only
// when all have passed. Lines need not be in time order.
bool ScriptedInput::LoadScript(const std::string& text, std::string* error) {
    using K = Input::RawEvent::Kind;
    std::vector<Step> steps;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    // Always returns false, so a failed check can report its reason and leave in one statement.
    auto fail = [&](const std::string& why) {
        if (error) *error = "line " + std::to_string(lineNo) + ": " + why;
        return false;
    };
    while (std::getline(in, line)) {
        ++lineNo;
        // The cut happens before the line is split into words, so the text of a type command
        // cannot contain a '#'.
        if (auto h = line.find('#'); h != std::string::npos) line.erase(h);
        std::istringstream ls(line);
        std::vector<std::string> w;
        for (std::string x; ls >> x;) w.push_back(x);
        // Blank and comment-only lines are skipped but still counted, which keeps reported line
        // numbers in step with the script.
        if (w.empty()) continue;
        if (w.size() < 2) return fail("missing event");
        Step st;
        // Written as a negated comparison so that NaN is refused too; a NaN time would break the
        // sorted order that Schedule depends on.
        if (!ParseFloat(w[0], st.time) || !(st.time >= 0)) return fail("bad time '" + w[0] + "'");
        const std::string& cmd = w[1];
        // True when exactly n arguments follow the time and the command: press needs 3, so the
        // line must have 5 words.
        auto need = [&](size_t n) { return w.size() == n + 2; };
        int id = 0, flag = 0;
        float x = 0, y = 0;
        // A reference into st, so filling e fills the step that is stored below.
        Input::RawEvent& e = st.event;
        if (cmd == "press" || cmd == "move") {
            if (!need(3) || !ParseInt(w[2], id) || !ParseFloat(w[3], x) || !ParseFloat(w[4], y))
                return fail(cmd + " needs <id> <x> <y>");
            e = Scripted(cmd == "press" ? K::TouchDown : K::TouchMove, id, {x, y});
        } else if (cmd == "release" || cmd == "cancel") {
            if (!need(1) || !ParseInt(w[2], id)) return fail(cmd + " needs <id>");
            e = Scripted(cmd == "release" ? K::TouchUp : K::TouchCancel, id, {}, true);
        } else if (cmd == "mousedown") {
            if (!need(3) || !ParseInt(w[2], id) || !ParseFloat(w[3], x) || !ParseFloat(w[4], y))
                return fail("mousedown needs <button> <x> <y>");
            e.kind = K::MouseDown;
            // The range is not checked here; Apply ignores buttons outside 0 to 2.
            e.button = id;
            e.position = {x, y};
        } else if (cmd == "mousemove") {
            if (!need(2) || !ParseFloat(w[2], x) || !ParseFloat(w[3], y)) return fail("mousemove needs <x> <y>");
            e.kind = K::MouseMove;
            e.position = {x, y};
        } else if (cmd == "mouseup") {
            if (!need(1) || !ParseInt(w[2], id)) return fail("mouseup needs <button>");
            e.kind = K::MouseUp;
            e.button = id;
        } else if (cmd == "keydown" || cmd == "keyup") {
            if (!need(1)) return fail(cmd + " needs <KeyName>");
            e.key = KeyCodeFromName(w[2]);
            if (e.key == KeyCode::None) return fail("unknown key '" + w[2] + "'");
            e.kind = cmd == "keydown" ? K::KeyDown : K::KeyUp;
        } else if (cmd == "type") {
            // Takes the text from the raw line, since splitting into words would lose its spacing.
            // The word before the command has parsed as a number, so the first match is the
            // command itself.
            auto p = line.find("type");
            std::string rest = line.substr(p + 4);
            // Removes only the one separating space; further leading spaces belong to the text.
            if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
            e.kind = K::Text;
            e.text = rest;
        } else if (cmd == "focus" || cmd == "pause") {
            if (!need(1) || !ParseInt(w[2], flag) || (flag != 0 && flag != 1)) return fail(cmd + " needs 0 or 1");
            e.kind = cmd == "focus" ? K::Focus : K::Pause;
            e.flag = flag == 1;
        } else {
            return fail("unknown event '" + cmd + "'");
        }
        steps.push_back(std::move(st));
    }
    for (auto& st : steps) Schedule(st.time, std::move(st.event));
    return true;
}

// Counts timed steps and queued events, window events included. Zero means nothing is left to
// apply, though touches or keys may still be held.
int ScriptedInput::pendingCount() {
    SyncWorld();
    return static_cast<int>(S().timed.size() + S().queue.size());
}

// Drops what has not been applied yet, window events included. Touches, buttons and keys already
// down stay down.
void ScriptedInput::Clear() {
    S().timed.clear();
    S().queue.clear();
}

}  // namespace engine
