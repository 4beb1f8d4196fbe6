/*
 * Blends the sprite between colorRender and the colour it had at Start, while the area callbacks
 * switch the sprite's object on and off. Update holds the phase while the sprite is off; OnDisable
 * returns it to 0.
 */
#include "game/Scene/RenderSignalArea.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"

namespace game {

void RenderSignalArea::Start() {
    if (engine::SpriteRenderer* r = render.get()) startColor = r->color();
}

void RenderSignalArea::Update() {
    engine::SpriteRenderer* r = render.get();
    if (!r || !r->enabled() || !r->gameObject()->activeInHierarchy()) return;
    // The absolute sine repeats every 180 degrees, so one pulse lasts 180 / 135, about 1.33
    // seconds. At 30 degrees t is 0.5, so alpha between 0.25 and 1 is 0.625.
    timeSignal = std::fmod(timeSignal + engine::Time::deltaTime * 135.0f, 360.0f);
    const float t = std::min(std::fabs(std::sin(timeSignal * engine::Mathf::Deg2Rad)), 1.0f);
    r->SetColor({colorRender.r + (startColor.r - colorRender.r) * t, colorRender.g + (startColor.g - colorRender.g) * t,
                 colorRender.b + (startColor.b - colorRender.b) * t, colorRender.a + (startColor.a - colorRender.a) * t});
}

void RenderSignalArea::SetRenderActive(bool a) const {
    if (engine::SpriteRenderer* r = render.get()) r->gameObject()->SetActive(a);
}

void RenderSignalArea::OnAreaEnable(bool v) { SetRenderActive(v); }
void RenderSignalArea::OnActiveArea() { SetRenderActive(false); }
void RenderSignalArea::OnInactiveArea() { SetRenderActive(true); }

}  // namespace game
