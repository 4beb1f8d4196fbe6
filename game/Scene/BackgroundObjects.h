// Far objects that slide by depth as the camera moves: a child at local height `entity` stands
// still, higher children slide further. The camera moves them just before it renders.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace game {

class BackgroundObjects : public engine::Component {
    ZS_COMPONENT(BackgroundObjects)
public:
    float slideForest = 50;
    float entity = -10;
    std::vector<engine::Vector3> startPosition, finalPosition;

    void Start() override;
    void OnUpdateCamera();
};

// Sits on the camera and moves its background's children before every render.
class BackgroundPreRender : public engine::Component {
    ZS_COMPONENT(BackgroundPreRender)
public:
    engine::ObjectRef<BackgroundObjects> background;
    void OnPreRender() override {
        if (BackgroundObjects* b = background.get()) b->OnUpdateCamera();
    }
};

}  // namespace game
