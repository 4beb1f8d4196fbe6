// A row of tiles that repeats endlessly beside the camera: a tile jumps ahead by one row length
// when the camera's left border passes the place of its right edge.
#pragma once
#include <vector>

#include "engine/render/SpriteRenderer.h"

namespace engine {
class Camera;
}

namespace game {

struct RenderBounds {
    float left = 0, right = 0, dist = 0;
};

class BackgroundRepeat : public engine::Component {
    ZS_COMPONENT(BackgroundRepeat)
public:
    std::vector<engine::ObjectRef<engine::SpriteRenderer>> renders;
    RenderBounds rectRender;
    engine::ObjectRef<engine::Camera> gameCamera;
    std::vector<engine::Vector3> startPosition;
    std::vector<float> slidePosition;

    static RenderBounds GetRendererBounds(const std::vector<engine::ObjectRef<engine::SpriteRenderer>>& renders);
    static float GetLeftBorder(const engine::Camera& camera);
    static float GetRightBorder(const engine::Camera& camera);
    static float GetRightBorder(const engine::SpriteRenderer& render);
    static float GetLeftBorder(const engine::SpriteRenderer& render);

    void Start() override;
    void Update() override;
};

}  // namespace game
