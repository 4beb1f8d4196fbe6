/*
 * Start records where each child begins and ends its slide and hooks a helper onto the camera,
 * which then calls OnUpdateCamera to blend the two by the camera's normalised distance.
 */
#include "game/Scene/BackgroundObjects.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/player/CameraGame.h"

namespace game {

void BackgroundObjects::Start() {
    if (auto* cam = engine::FindObjectOfType<engine::Camera>(true))
        cam->gameObject()->AddComponent<BackgroundPreRender>()->background = this;
    startPosition.clear();
    finalPosition.clear();
    for (engine::Transform* ch : transform()->children()) {
        const engine::Vector3 p = ch->localPosition();
        startPosition.push_back(p);
        // A depth of 0 would divide by nothing: such a row slides as one at height 0.
        const float depth = entity == 0 ? 1.0f : 1.0f - p.y / entity;
        // With the default values a child at height -10 gets depth 0 and stays, one at 0 slides 50
        // and one at 10 slides 100.
        finalPosition.push_back({p.x + slideForest * depth, p.y, p.z});
    }
}

void BackgroundObjects::OnUpdateCamera() {
    const float t = CameraGame::normalDist;
    const auto& ch = transform()->children();
    // Positions pair with children by index, so the child order must stay as Start found it.
    for (size_t i = 0; i < ch.size() && i < startPosition.size(); ++i)
        ch[i]->SetLocalPosition(startPosition[i] + (finalPosition[i] - startPosition[i]) * t);
}

}  // namespace game
