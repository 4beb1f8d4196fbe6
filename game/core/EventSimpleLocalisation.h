// Raises one of two events by the system language: `russian` for a Russian, Ukrainian or
// Belarusian system, `english` otherwise; by default once, when its object is created.
#pragma once
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

class EventSimpleLocalisation : public engine::Component {
    ZS_COMPONENT(EventSimpleLocalisation)
public:
    engine::Event<> russian;
    engine::Event<> english;
    bool invoke = true;

    using engine::Component::Invoke;  // the delayed call by name stays reachable
    void Invoke();

    void Awake() override;
    bool CallMethod(std::string_view name, const engine::MethodArg& arg) override;
};

}  // namespace game
