// Panels that size themselves around their children: AutoSizeByAllChild measures every active
// descendant whenever it is enabled or its own rectangle changes; AutoSizeByChild measures its
// direct children a couple of frame ends after it is enabled (or after StartResize), so that
// layouts below it have settled. The origin of the panel is always inside the measured box.
#pragma once
#include <array>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"

namespace game {

// What both panels share: the measurement of a list of rectangles.
struct AutoSizeMeasure {
    static engine::Vector2 Measure(engine::RectTransform* self, const std::vector<engine::RectTransform*>& list,
                                   size_t first, engine::Vector2 padding, bool width, bool height, engine::Bounds& bound,
                                   std::vector<engine::Bounds>& childBounds, std::array<engine::Vector3, 4>& corners);
};

class AutoSizeByAllChild : public engine::UIBehaviour {
    ZS_COMPONENT(AutoSizeByAllChild)
public:
    engine::Vector2 padding;
    bool width = true;
    bool height = true;
    bool drawRect = false;
    engine::Bounds bound;
    std::vector<engine::RectTransform*> children;
    std::vector<engine::Bounds> childBounds;
    std::array<engine::Vector3, 4> corners{};

    void Resize();
    void OnEnable() override { Resize(); }
    void OnRectTransformDimensionsChange() override {
        if (enabled()) Resize();
    }

private:
    bool measuring_ = false;
};

}  // namespace game
