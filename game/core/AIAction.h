// One entry of the timed action queue AISimple: a delay, a number of counted calls, then a
// run time (0: without end; below 0: finished).
#pragma once
#include <string>

#include "engine/core/Object.h"
#include "game/core/Callback.h"

namespace game {

class AISimple;

class AIAction {
public:
    using Method = Callback<AIAction&>;

    AIAction() = default;
    AIAction(std::string name_, Method method_, float timeStart_, float time_, int repeat_)
        : name(std::move(name_)), method(std::move(method_)), timeStart(timeStart_), time(time_), repeat(repeat_) {}

    std::string name;
    Method method;
    float timeStart = 0;
    float time = 0;
    int repeat = 0;
    engine::ObjectRef<AISimple> ai;
    bool isActive = true;

    // Finishes the action.
    void Remove() {
        time = -1;
        repeat = 0;
    }
    bool IsFinished() const { return time < 0 && repeat == 0; }
    // One frame of the action with the frame's time step.
    void Update(float dt);
    void Update();
};

}  // namespace game
