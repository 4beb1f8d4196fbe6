#include "game/UI/SliderValueText.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/NumberText.h"

namespace game {

void SliderValueText::Awake() {
    slider = GetComponent<engine::Slider>();
    engine::Slider* s = slider.get();
    if (!s) return;
    engine::ObjectRef<SliderValueText> self(this);
    s->onValueChanged.Add(
        [self](float v) {
            if (self) self->ShowSliderValue(v);
        },
        this);
    ShowSliderValue(s->value());
}

void SliderValueText::ShowSliderValue(float value) {
    const float n = static_cast<float>(num);
    // No steps for a count that is not positive (it would give no number).
    float v = num > 0 ? std::floor(n * value) / n : value;
    if (engine::Text* t = text.get()) t->SetText(engine::FloatText(v));
    if (engine::Slider* s = slider.get()) s->SetValue(v);
}

}  // namespace game
