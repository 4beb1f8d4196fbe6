// The detail switch of the options: an object carrying RenderDetail is removed when it is
// created while the switch names its tag, or names every marked object ("disableEvery");
// otherwise only the component goes. It acts on objects created after the change.
#pragma once
#include <string>

#include "engine/core/Component.h"

namespace game {

class RenderDetail : public engine::Component {
    ZS_COMPONENT(RenderDetail)
public:
    static inline const std::string DisableEvery = "disableEvery";
    static inline std::string tagDisabled;

    void Awake() override;
};

}  // namespace game
