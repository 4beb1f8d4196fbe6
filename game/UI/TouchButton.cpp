/*
 * Pointer callbacks become events here, with the stored records as the state: a set eventDataDown
 * means pressed, a set eventDataDrag means dragging. A handler clears the records of the opposite
 * phase, which lets that phase report again. Disabling goes through the same handlers as real
 * input, so the guards hold there too.
 */
#include "game/UI/TouchButton.h"

namespace game {

PointerRecord RecordOf(engine::PointerEventData& e) {
    if (auto p = e.weak_from_this().lock()) return p;
    return std::make_shared<engine::PointerEventData>(e);
}

void TouchButton::OnPointerDown(engine::PointerEventData& e) {
    if (eventDataDown) return;
    eventDataDown = RecordOf(e);
    // The local copy keeps the record alive during Invoke, even if a listener causes the field to
    // be cleared.
    PointerRecord r = eventDataDown;
    pointerDown.Invoke(*r);
    eventDataUp = nullptr;
}

void TouchButton::OnPointerUp(engine::PointerEventData& e) {
    if (eventDataUp) return;
    eventDataDown = nullptr;
    eventDataUp = RecordOf(e);
    PointerRecord r = eventDataUp;
    pointerUp.Invoke(*r);
}

void TouchDragReports::ReportBeginDrag(engine::PointerEventData& e) {
    if (eventDataBeginDrag) return;
    eventDataBeginDrag = RecordOf(e);
    eventDataDrag = eventDataBeginDrag;
    eventDataEndDrag = nullptr;
    PointerRecord r = eventDataBeginDrag;
    beginDrag.Invoke(*r);
}

void TouchDragReports::ReportDrag(engine::PointerEventData& e) {
    // Only the first drag event stores a record; later ones report that same record, not their own
    // argument.
    if (!eventDataDrag) {
        eventDataDrag = RecordOf(e);
        eventDataBeginDrag = nullptr;
        eventDataEndDrag = nullptr;
    }
    PointerRecord r = eventDataDrag;
    drag.Invoke(*r);
}

void TouchDragReports::ReportEndDrag(engine::PointerEventData& e) {
    if (eventDataEndDrag) return;
    eventDataDrag = nullptr;
    eventDataBeginDrag = nullptr;
    eventDataEndDrag = RecordOf(e);
    PointerRecord r = eventDataEndDrag;
    endDrag.Invoke(*r);
}

void TouchDragReports::EndOpenDrag() {
    // The copy is needed because ReportEndDrag clears eventDataDrag while still using the record
    // passed to it.
    if (PointerRecord d = eventDataDrag) ReportEndDrag(*d);
}

void TouchDragReports::ClearDragReports() {
    eventDataBeginDrag = eventDataDrag = eventDataEndDrag = nullptr;
    beginDrag = drag = endDrag = TouchButtonEvent{};
}

void TouchButton::OnBeginDrag(engine::PointerEventData& e) { ReportBeginDrag(e); }
void TouchButton::OnDrag(engine::PointerEventData& e) { ReportDrag(e); }
void TouchButton::OnEndDrag(engine::PointerEventData& e) { ReportEndDrag(e); }

void TouchButton::OnDisable() {
    EndOpenDrag();
    if (PointerRecord p = eventDataDown) OnPointerUp(*p);
}

void TouchButton::OnCloned(const engine::CloneMap&) {
    eventDataDown = eventDataUp = nullptr;
    pointerDown = pointerUp = TouchButtonEvent{};
    ClearDragReports();
}

}  // namespace game
