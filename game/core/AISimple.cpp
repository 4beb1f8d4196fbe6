/*
 * Keeps the action queue packed, so the first empty slot marks its end: adding overwrites a slot
 * of the same name in place or fills the first empty one, and the name and method lookups stop at
 * the first gap. Update runs or drops the head.
 */
#include "game/core/AISimple.h"

namespace game {

void AISimple::AddAction(std::shared_ptr<AIAction> action) {
    if (!action) return;
    action->ai = this;
    for (auto& slot : actions) {
        if (!slot || slot->name == action->name) {
            slot = std::move(action);
            return;
        }
    }
}

void AISimple::AddAction(const std::string& name, AIAction::Method method, float timeStart, float time, int repeat) {
    AddAction(std::make_shared<AIAction>(name, std::move(method), timeStart, time, repeat));
}

void AISimple::SetActiveAction(const std::string& name, bool value) {
    for (auto& slot : actions) {
        if (!slot) return;
        if (slot->name == name) {
            slot->isActive = value;
            return;
        }
    }
}

void AISimple::SetActiveAction(const AIAction::Method& method, bool value) {
    for (auto& slot : actions) {
        if (!slot) return;
        if (slot->method == method) {
            slot->isActive = value;
            return;
        }
    }
}

void AISimple::Update() {
    // The copied pointer keeps the action alive while it runs, even if slot 0 is overwritten
    // meanwhile.
    auto head = actions[0];
    if (!head) return;
    if (head->IsFinished()) {
        int i = 0;
        while (i + 1 < kSlots && actions[i + 1]) {
            actions[i] = std::move(actions[i + 1]);
            ++i;
        }
        // A lone head never enters the loop, so this reset is what drops it.
        actions[i].reset();
        return;
    }
    head->Update();
}

}  // namespace game
