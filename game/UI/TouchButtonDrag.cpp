#include "game/UI/TouchButtonDrag.h"

namespace game {

void TouchButtonDrag::OnBeginDrag(engine::PointerEventData& e) {
    if (eventDataBeginDrag) return;
    eventDataBeginDrag = RecordOf(e);
    eventDataDrag = eventDataBeginDrag;
    eventDataEndDrag = nullptr;
    PointerRecord r = eventDataBeginDrag;
    beginDrag.Invoke(*r);
}

void TouchButtonDrag::OnDrag(engine::PointerEventData& e) {
    if (!eventDataDrag) {
        eventDataDrag = RecordOf(e);
        eventDataBeginDrag = nullptr;
        eventDataEndDrag = nullptr;
    }
    PointerRecord r = eventDataDrag;
    drag.Invoke(*r);
}

void TouchButtonDrag::OnEndDrag(engine::PointerEventData& e) {
    if (eventDataEndDrag) return;
    eventDataDrag = nullptr;
    eventDataBeginDrag = nullptr;
    eventDataEndDrag = RecordOf(e);
    PointerRecord r = eventDataEndDrag;
    endDrag.Invoke(*r);
}

void TouchButtonDrag::OnDisable() {
    if (PointerRecord d = eventDataDrag) OnEndDrag(*d);
}

void TouchButtonDrag::OnCloned(const engine::CloneMap&) {
    eventDataBeginDrag = eventDataDrag = eventDataEndDrag = nullptr;
    beginDrag = drag = endDrag = TouchButtonEvent{};
}

}  // namespace game
