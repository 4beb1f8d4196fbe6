// A button: a click (press and release over it) raises onClick while it is interactable.
#pragma once
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
    ZS_COMPONENT(Button)
public:
    Event<> onClick;
    void OnPointerClick(PointerEventData& e) override;
    // Clicks it from code (as a submit key would), when active and interactable.
    void Press();
    void OnCloned(const CloneMap& map) override {
        Selectable::OnCloned(map);
        onClick = Event<>{};
    }
};

}  // namespace engine
