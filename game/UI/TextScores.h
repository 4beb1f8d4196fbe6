// A score text that flashes in a colour when its value changes and fades back over 1 s.
#pragma once
#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {
class Text;
}

namespace game {

class TextScores : public engine::Component {
    ZS_COMPONENT(TextScores)
public:
    engine::Text* text = nullptr;
    engine::Color colorAdd = engine::Color::white();
    int currentValue = 0;
    engine::Color colorDefault = engine::Color::white();
    float timer = 0;

    void SetValue(int scores);

    void Awake() override;
    void FixedUpdate() override;
    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace game
