// The drag half of TouchButton (the control layout editor's drag reports): begin, drag and end
// with the same guards; disabling it ends an open drag.
#pragma once
#include "game/UI/TouchButton.h"

namespace game {

class TouchButtonDrag : public engine::UIBehaviour,
                        public engine::IBeginDragHandler,
                        public engine::IDragHandler,
                        public engine::IEndDragHandler,
                        public TouchDragReports {
    ZS_COMPONENT(TouchButtonDrag)
public:
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
    void OnDisable() override;
    void OnCloned(const engine::CloneMap&) override;
};

}  // namespace game
