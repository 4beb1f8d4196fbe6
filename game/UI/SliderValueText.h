// A slider whose value is cut down to steps of 1/num and shown as text.
#pragma once
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

class SliderValueText : public engine::Component {
    ZS_COMPONENT(SliderValueText)
public:
    engine::ObjectRef<engine::Slider> slider;
    engine::ObjectRef<engine::Text> text;
    int num = 1000;

    void ShowSliderValue(float value);
    void Awake() override;
    void OnCloned(const engine::CloneMap& map) override {
        slider = map.Remap(slider);
        text = map.Remap(text);
    }
};

}  // namespace game
