/*
 * Moves the menu's pictures. AnimationMainMenu adds to each frame change of its base class a size
 * check against the canvas and, on jump frames, a random shift; it needs the canvas found in
 * Start. BackgroundImage works apart from it, on a repeating timer.
 */
#include "game/MainMenu/AnimationMainMenu.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/ui/Canvas.h"

namespace game {

void AnimationMainMenu::Start() {
    AnimationImageUI::Start();
    if (auto* c = GetComponentInParent<engine::Canvas>(true)) canvasRect = c->GetComponent<engine::RectTransform>();
}

bool AnimationMainMenu::IsJumpFrame() {
    if (frameMove.empty() || lastSetFrame < 0) return false;
    auto it = std::find(frameMove.begin(), frameMove.end(), lastSetFrame);
    if (it == frameMove.end()) {
        // Any frame outside the list clears the memory, so the same jump frame counts again later.
        // With {3, 7}, frame 3 jumps once, a repeated 3 does not, and after frame 4 it would
        // again.
        lastMoveSprite = -1;
        return false;
    }
    const int i = static_cast<int>(it - frameMove.begin());
    if (i == lastMoveSprite) return false;
    lastMoveSprite = i;
    return true;
}

bool AnimationMainMenu::SetFrame(int frame) {
    const bool a = AnimationImageUI::SetFrame(frame);
    engine::RectTransform* own = rectTransform.get();
    engine::RectTransform* canvas = canvasRect.get();
    if (!a || !own || !canvas) return false;
    const engine::Vector2 s = own->size(), c = canvas->size();
    if (c.x <= 0 || c.y <= 0) return false;
    // The smaller ratio sets the growth, which keeps the proportions: 800x600 on a 1000x600 canvas
    // gives 0.8 and becomes 1000x750.
    const float d = std::min({s.x / c.x, s.y / c.y, 1.0f});
    if (d < 1 && d > 0) own->SetSize(s / d);
    if (!IsJumpFrame()) return false;
    const engine::Vector2 now = own->size();
    const float ex = std::max(now.x - c.x, 0.0f), ey = std::max(now.y - c.y, 0.0f);
    const float r1 = engine::Random::Range(-ex, ex);
    const float r2 = engine::Random::Range(-ey, ey);
    // The shift is at most half the overhang in each direction: 1000x750 on 1000x600 moves up to
    // 75 vertically and not at all sideways.
    own->transform()->SetLocalPosition({r1 / 2, r2 / 2, 0});
    return true;
}

void BackgroundImage::Start() { InvokeRepeating("UpdateTransform", timeStep, timeStep); }

void BackgroundImage::UpdateTransform() {
    const float r = static_cast<float>(engine::Random::Range(0, 1001)) / 1000.0f;
    randValue = r;
    transform()->SetLocalEulerAngles({0, 0, (2 * r - 1) * angleMax});
    // One draw sets both turn and size. At 0.5 there is no turn and the scale is 1; at 0.75 the
    // turn is half of angleMax and the size halfway to scaleMax; at 1 both are full.
    scale = 1 + (scaleMax - 1) * std::min(2 * std::fabs(0.5f - r), 1.0f);
    transform()->SetLocalScale({scale, scale, 1});
}

bool BackgroundImage::CallMethod(std::string_view name, const engine::MethodArg& arg) {
    if (name == "UpdateTransform") {
        UpdateTransform();
        return true;
    }
    return Component::CallMethod(name, arg);
}

}  // namespace game
