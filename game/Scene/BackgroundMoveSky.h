// A sky that slides across the level as the camera moves between the level walls. Every new
// level shows the next sky of the list, mirrored on every other pass through it.
#pragma once
#include <vector>

#include "engine/render/SpriteRenderer.h"

namespace game {

class BackgroundMoveSky : public engine::Component {
    ZS_COMPONENT(BackgroundMoveSky)
public:
    static inline int currentSkin = 0;
    float skyWidth = 0;
    std::vector<engine::SpritePtr> skin;
    engine::ObjectRef<engine::SpriteRenderer> render;
    engine::Vector3 leftPosition, rightPosition;

    void Start() override;
    void LateUpdate() override;
};

}  // namespace game
