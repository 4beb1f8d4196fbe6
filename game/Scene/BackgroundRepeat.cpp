/*
 * Start measures the row of tiles and how far each tile's right edge lies from the row's end.
 * Update turns the camera's left border into a whole number of row lengths for each tile. The
 * shift is added to the recorded start position, so no error builds up and the camera may jump or
 * turn back.
 */
#include "game/Scene/BackgroundRepeat.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace game {

RenderBounds BackgroundRepeat::GetRendererBounds(const std::vector<engine::ObjectRef<engine::SpriteRenderer>>& renders) {
    RenderBounds b;
    for (const auto& ref : renders) {
        const engine::SpriteRenderer* r = ref.get();
        if (!r) continue;
        b.left = std::min(b.left, GetLeftBorder(*r));
        b.right = std::max(b.right, GetRightBorder(*r));
    }
    b.dist = std::fabs(b.right - b.left);
    return b;
}

// orthographicSize is half the view height, so times the aspect it is half the width: size 5 and
// aspect 1.6 reach 8 units to each side.
float BackgroundRepeat::GetLeftBorder(const engine::Camera& c) {
    return c.transform()->position().x - c.orthographicSize() * c.aspect();
}
float BackgroundRepeat::GetRightBorder(const engine::Camera& c) {
    return c.transform()->position().x + c.orthographicSize() * c.aspect();
}
float BackgroundRepeat::GetRightBorder(const engine::SpriteRenderer& r) {
    const engine::Bounds b = r.sprite() ? r.sprite()->bounds() : engine::Bounds{};
    return r.transform()->position().x + b.center.x + b.extents.x;
}
float BackgroundRepeat::GetLeftBorder(const engine::SpriteRenderer& r) {
    const engine::Bounds b = r.sprite() ? r.sprite()->bounds() : engine::Bounds{};
    return r.transform()->position().x + b.center.x - b.extents.x;
}

void BackgroundRepeat::Start() {
    gameCamera = engine::FindObjectOfType<engine::Camera>(true);
    rectRender = GetRendererBounds(renders);
    startPosition.clear();
    slidePosition.clear();
    for (const auto& ref : renders) {
        const engine::SpriteRenderer* r = ref.get();
        // A missing tile still gets an entry, which keeps both lists in step with renders.
        startPosition.push_back(r ? r->transform()->localPosition() : engine::Vector3{});
        slidePosition.push_back(r ? rectRender.right - GetRightBorder(*r) : 0);
    }
}

void BackgroundRepeat::Update() {
    const engine::Camera* cam = gameCamera.get();
    // A row of zero width has nothing to repeat.
    if (!cam || rectRender.dist <= 0) return;
    const float left = GetLeftBorder(*cam);
    for (size_t i = 0; i < renders.size() && i < startPosition.size(); ++i) {
        engine::SpriteRenderer* r = renders[i].get();
        if (!r) continue;
        const float d = rectRender.dist;
        // For a row from 0 to 30, a tile whose right edge is at 10 has slide 20. At a left border
        // of 9 it gets floor(29 / 30) = 0, at 10 it gets floor(30 / 30) = 1 and moves 30 to the
        // right.
        const float s = std::floor(d * std::floor((left + slidePosition[i]) / d) * 100) / 100;
        r->transform()->SetLocalPosition(startPosition[i] + engine::Vector3{s, 0, 0});
    }
}

}  // namespace game
