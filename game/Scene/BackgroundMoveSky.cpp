/*
 * Start picks a sky sprite and the two end positions and LateUpdate blends between them, while the
 * static counter outlives the component, so the next level carries on from it.
 */
#include "game/Scene/BackgroundMoveSky.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/render/Texture2D.h"
#include "game/player/CameraGame.h"

namespace game {

void BackgroundMoveSky::Start() {
    if (!render) render = GetComponent<engine::SpriteRenderer>();
    const int count = static_cast<int>(skin.size());
    if (currentSkin == 0) currentSkin = engine::Random::Range(0, 3 * count);
    bool mirrored = false;
    if (count > 0) {
        ++currentSkin;
        const engine::SpritePtr& s = skin[static_cast<size_t>(currentSkin % count)];
        // With 4 skins, counter 5 gives skin 1 unmirrored (5 / 4 = 1) and counter 8 gives skin 0
        // mirrored (8 / 4 = 2).
        mirrored = (currentSkin / count) % 2 == 0;
        if (engine::SpriteRenderer* r = render.get()) {
            r->SetSprite(s);
            r->SetFlipX(mirrored);
        }
        if (s && s->texture()) skyWidth = std::max(skyWidth, s->texture()->width() / s->pixelsPerUnit());
    }
    const engine::Vector3 p = transform()->position();
    CameraGame* cam = CameraGame::current.get();
    const float left = cam ? cam->leftWall : p.x;
    // Without a camera both ends coincide, so the sky stands still.
    const float right = cam ? cam->rightWall : p.x + skyWidth;
    leftPosition = {left, p.y, p.z};
    rightPosition = {right - skyWidth, p.y, p.z};
    // A flipped sprite turns about its pivot, so both ends shift by one width: with walls at 0 and
    // 30 and width 20, the path 0..10 becomes 20..30.
    if (mirrored) {
        leftPosition.x += skyWidth;
        rightPosition.x += skyWidth;
    }
}

void BackgroundMoveSky::LateUpdate() {
    const float t = engine::Mathf::Clamp01(CameraGame::normalDist);
    transform()->SetPosition(leftPosition + (rightPosition - leftPosition) * t);
}

}  // namespace game
