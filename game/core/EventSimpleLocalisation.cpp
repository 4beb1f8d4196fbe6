/*
 * Awake and a call by the name "Invoke" end in the same method, which raises one of the two events
 * by system language.
 */
#include "game/core/EventSimpleLocalisation.h"

#include "engine/io/Application.h"
#include "game/core/SimpleLocalisation.h"

namespace game {

void EventSimpleLocalisation::Invoke() {
    if (SimpleLocalisation::IsRussian(engine::Application::systemLanguage())) russian.Invoke();
    else english.Invoke();
}

void EventSimpleLocalisation::Awake() {
    // With the flag off, creation raises nothing and the event waits for a call.
    if (invoke) Invoke();
}

bool EventSimpleLocalisation::CallMethod(std::string_view name, const engine::MethodArg& arg) {
    if (name == "Invoke") {
        Invoke();
        return true;
    }
    return Component::CallMethod(name, arg);
}

}  // namespace game
