// What the components of a use area's object hear from it: switched on or off, the player came
// within reach or left it, and the use button was pressed.
#pragma once

namespace game {

struct IInteractionArea {
    virtual ~IInteractionArea() = default;
    virtual void OnAreaEnable(bool valueEnabled) = 0;
    virtual void OnActiveArea() = 0;
    virtual void OnInactiveArea() = 0;
    virtual void OnActivationArea() = 0;
};

}  // namespace game
