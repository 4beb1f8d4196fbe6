/*
 * A press or release stores its record, invokes the event, then calls the single listener. Any of
 * these calls may destroy the button, so self is tested before members are touched again.
 */
#include "game/UI/TouchButtonPointer.h"

#include <cmath>

namespace game {

bool TouchButtonPointer::isAndroidEmulator() const {
    // The ring starts zeroed, so three presses must have filled it before this can hold.
    return clickLast[0] != engine::Vector2{0, 0} && clickLast[0] == clickLast[1] && clickLast[0] == clickLast[2];
}

void TouchButtonPointer::OnPointerDown(engine::PointerEventData& e) {
    if (eventDataDown) return;
    eventDataDown = RecordOf(e);
    PointerRecord r = eventDataDown;
    engine::ObjectRef<TouchButtonPointer> self(this);
    pointerDown.Invoke(*r);
    if (!self) return;
    eventDataUp = nullptr;
    if (listenerPointerDown) {
        // Calling a copy lets the listener replace or clear listenerPointerDown while it runs.
        ListenerMethod l = listenerPointerDown;
        l(this);
        if (!self) return;
    }
    // Wraps instead of overflowing; the ring index stays in 0..2.
    clickNum = static_cast<int32_t>(static_cast<uint32_t>(clickNum) + 1u);
    // The added 3 handles a negative count after wrapping: -1 % 3 is -1, which becomes index 2.
    int index = ((clickNum % 3) + 3) % 3;
    clickLast[static_cast<size_t>(index)] = {std::floor(r->position.x), std::floor(r->position.y)};
}

void TouchButtonPointer::OnPointerUp(engine::PointerEventData& e) {
    if (eventDataUp) return;
    eventDataDown = nullptr;
    eventDataUp = RecordOf(e);
    PointerRecord r = eventDataUp;
    engine::ObjectRef<TouchButtonPointer> self(this);
    pointerUp.Invoke(*r);
    if (!self) return;
    if (listenerPointerUp) {
        ListenerMethod l = listenerPointerUp;
        l(this);
    }
}

void TouchButtonPointer::OnDisable() {
    if (pointerUpOnDisable)
        if (PointerRecord d = eventDataDown) OnPointerUp(*d);
}

void TouchButtonPointer::OnCloned(const engine::CloneMap& map) {
    image = map.Remap(image);
    eventDataDown = eventDataUp = nullptr;
    pointerDown = pointerUp = TouchButtonEvent{};
}

}  // namespace game
