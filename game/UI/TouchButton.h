// The level's fire and aim control: press, release and drag reported through events, each
// kind guarded so that a repeated event of the same kind is absorbed. Disabling it completes
// an open drag and then an open press, so listeners always see the pairs completed.
//
// Records are the engine's live pointer records: a stored record follows its pointer.
#pragma once
#include <memory>

#include "engine/ui/EventSystem.h"
#include "engine/ui/UIBehaviour.h"
#include "game/UI/TouchButtonEvent.h"

namespace game {

using PointerRecord = std::shared_ptr<engine::PointerEventData>;

// The shared record behind a handler's argument (a copy when it is not shared).
PointerRecord RecordOf(engine::PointerEventData& e);

// Begin, drag and end reports with their guards: a repeated begin or end is absorbed, and a
// drag without a begin opens one. Shared by TouchButton and TouchButtonDrag.
struct TouchDragReports {
    PointerRecord eventDataBeginDrag, eventDataDrag, eventDataEndDrag;
    TouchButtonEvent beginDrag, drag, endDrag;

    void ReportBeginDrag(engine::PointerEventData& e);
    void ReportDrag(engine::PointerEventData& e);
    void ReportEndDrag(engine::PointerEventData& e);
    // Ends a drag still open (on disable), so listeners see it completed.
    void EndOpenDrag();
    // A clone starts with no records and no listeners.
    void ClearDragReports();
};

class TouchButton : public engine::UIBehaviour,
                    public engine::IPointerDownHandler,
                    public engine::IPointerUpHandler,
                    public engine::IBeginDragHandler,
                    public engine::IDragHandler,
                    public engine::IEndDragHandler,
                    public TouchDragReports {
    ZS_COMPONENT(TouchButton)
public:
    PointerRecord eventDataDown, eventDataUp;
    TouchButtonEvent pointerDown, pointerUp;

    bool isPressed() const { return static_cast<bool>(eventDataDown); }
    bool isDragging() const { return static_cast<bool>(eventDataDrag); }

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
    void OnDisable() override;
    void OnCloned(const engine::CloneMap&) override;
};

}  // namespace game
