/*
 * Makes a tagged camera and a floor picture painted in code. The camera call creates a new object
 * at every use, while the sprite is painted at the first call and shared after that.
 */
#include "content/scenes/DebugStage.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Texture2D.h"

namespace content {

engine::Camera* CreateDebugCamera(engine::Vector3 position, float orthographicSize, engine::Color background) {
    auto* camGo = engine::GameObject::Create("Main Camera");
    camGo->tag = "MainCamera";
    camGo->transform()->SetPosition(position);
    auto* cam = camGo->AddComponent<engine::Camera>();
    cam->SetOrthographicSize(orthographicSize);
    cam->SetBackgroundColor(background);
    return cam;
}

engine::SpritePtr DebugFloorSprite() {
    static engine::SpritePtr sprite = [] {
        auto t = engine::Texture2D::Create(64, 8);
        std::vector<engine::Color32> px(64 * 8);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 64; ++x) {
                // Row 7 is the light edge at 60. The other rows alternate 35 and 39 in 16-pixel
                // blocks, shifted one block per row: x = 16, y = 0 gives 35 + 4 = 39.
                const uint8_t v = static_cast<uint8_t>(y == 7 ? 60 : 35 + ((x / 16 + y) % 2) * 4);
                px[static_cast<size_t>(y) * 64 + x] = {v, static_cast<uint8_t>(v - 4), static_cast<uint8_t>(v - 8), 255};
            }
        t->SetPixels32(px);
        t->SetFilterMode(engine::FilterMode::Point);
        t->Apply();
        auto s = engine::Sprite::Create(t, engine::Rect(0, 0, 64, 8), {0.5f, 1.0f}, 8);
        s->SetName("debugFloor");
        return s;
    }();
    return sprite;
}

}  // namespace content
