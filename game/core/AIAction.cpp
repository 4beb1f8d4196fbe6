/*
 * Calls method after an optional delay, first for the counted repeats, one per update, then for as
 * long as time allows.
 */
#include "game/core/AIAction.h"

#include "engine/time/Time.h"

namespace game {

void AIAction::Update() { Update(engine::Time::deltaTime); }

void AIAction::Update(float dt) {
    if (!isActive) return;
    if (timeStart > 0) {
        timeStart -= dt;
        return;
    }
    if (repeat >= 1) {
        repeat -= 1;
        method(*this);
        return;
    }
    // A negative time means finished; zero sets no limit.
    if (time < 0) return;
    if (time > 0) {
        time -= dt;
        if (time >= 0) method(*this);
        return;
    }
    method(*this);
}

}  // namespace game
