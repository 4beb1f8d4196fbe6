// The event of a touch control: listeners that want the pointer record, then the listeners of
// baseEvent that only need to know it happened.
#pragma once
#include "engine/core/Event.h"
#include "engine/ui/EventSystem.h"

namespace game {

class TouchButtonEvent : public engine::Event<const engine::PointerEventData&> {
public:
    engine::Event<> baseEvent;
    void Invoke(const engine::PointerEventData& e) const {
        engine::Event<const engine::PointerEventData&>::Invoke(e);
        baseEvent.Invoke();
    }
    void operator()(const engine::PointerEventData& e) const { Invoke(e); }
};

}  // namespace game
