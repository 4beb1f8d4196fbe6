// See AutoSizeByAllChild.h: this one measures its direct children in a timed sequence.
#pragma once
#include "game/UI/AutoSizeByAllChild.h"

namespace game {

class AutoSizeByChild : public engine::UIBehaviour {
    ZS_COMPONENT(AutoSizeByChild)
public:
    engine::Vector2 padding;
    bool width = true;
    bool height = true;
    bool debugDrawRect = false;
    int framePauseUpdate = 2;
    engine::Bounds bound;
    std::vector<engine::RectTransform*> children;
    std::vector<engine::Bounds> childBounds;
    std::array<engine::Vector3, 4> corners{};

    // Stops the running measurement and starts a new one.
    void StartResize();
    void OnEnable() override;
    void OnDisable() override { StopAllCoroutines(); }

private:
    engine::Routine Measure();
    void MeasureNow();
};

}  // namespace game
