/*
 * Plain forwarding to TouchDragReports, which holds the records and events; disabling takes the
 * normal end-drag path, so its guard applies too.
 */
#include "game/UI/TouchButtonDrag.h"

namespace game {

void TouchButtonDrag::OnBeginDrag(engine::PointerEventData& e) { ReportBeginDrag(e); }
void TouchButtonDrag::OnDrag(engine::PointerEventData& e) { ReportDrag(e); }
void TouchButtonDrag::OnEndDrag(engine::PointerEventData& e) { ReportEndDrag(e); }

void TouchButtonDrag::OnDisable() { EndOpenDrag(); }

void TouchButtonDrag::OnCloned(const engine::CloneMap&) { ClearDragReports(); }

}  // namespace game
