// A queue of 20 timed actions of which only the head runs, one frame per frame; a finished
// head is dropped and the queue moves up.
#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "game/core/AIAction.h"

namespace game {

class AISimple : public engine::Component {
    ZS_COMPONENT(AISimple)
public:
    static constexpr int kSlots = 20;
    std::array<std::shared_ptr<AIAction>, kSlots> actions{};

    // The first slot holding the same name, or the first empty slot, whichever comes first,
    // receives the action; with all slots holding other names it is dropped.
    void AddAction(std::shared_ptr<AIAction> action);
    void AddAction(const std::string& name, AIAction::Method method, float timeStart, float time, int repeat);
    void SetActiveAction(const std::string& name, bool value);
    void SetActiveAction(const AIAction::Method& method, bool value);

    void Update() override;
};

}  // namespace game
