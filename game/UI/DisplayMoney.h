// The plain money display: "$" and the wallet of the store without an id, read once when the
// object wakes.
#pragma once
#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace game {

class DisplayMoney : public engine::Component {
    ZS_COMPONENT(DisplayMoney)
public:
    engine::Text* uiText = nullptr;
    int currentMoney = 0;

    void UpdateText();
    void Awake() override;
    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace game
