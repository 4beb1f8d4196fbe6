// Keyboard play in a window: A/D or the arrows walk, Space kicks, R reloads, Q or Tab switches
// the weapon; the mouse aims and fires through the level's aim area (the mouse is a touch).
#pragma once
#include "engine/core/Component.h"

namespace content {

class LevelControls : public engine::Component {
    ZS_COMPONENT(LevelControls)
public:
    void Update() override;

private:
    int walking_ = 0;  // -1 left, 1 right
};

}  // namespace content
