/*
 * SetValue writes the number and, on a change, sets timer to 1. FixedUpdate counts that down and
 * blends from colorAdd back to the colour Awake read from the text.
 */
#include "game/UI/TextScores.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"

namespace game {

void TextScores::Awake() {
    text = GetComponent<engine::Text>();
    if (text) colorDefault = text->color;
}

void TextScores::SetValue(int scores) {
    if (scores != currentValue) {
        currentValue = scores;
        if (text) text->color = colorAdd;
        timer = 1;
    }
    if (text) text->SetText(std::to_string(currentValue));
}

void TextScores::FixedUpdate() {
    if (timer == 0) return;
    timer = std::max(timer - engine::Time::fixedDeltaTime, 0.0f);
    // At timer 0.25 a quarter of the flash remains; at 0 the default colour is restored and later
    // steps return early.
    const float u = engine::Mathf::Clamp01(timer);
    if (!text) return;
    text->color = {colorDefault.r + (colorAdd.r - colorDefault.r) * u, colorDefault.g + (colorAdd.g - colorDefault.g) * u,
                   colorDefault.b + (colorAdd.b - colorDefault.b) * u, 1.0f};
}

void TextScores::OnCloned(const engine::CloneMap& map) { text = map.Remap(text); }

}  // namespace game
