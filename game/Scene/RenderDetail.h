// The detail switch of the options: an object carrying this component is removed when it is
// created while the detail option is off (or its tag is the one switched off). It leaves its
// parent at once, so set-up code that counts the parent's children later in the same frame no
// longer sees it.
#pragma once
#include <string>

#include "engine/core/Component.h"

namespace game {

class RenderDetail : public engine::Component {
    ZS_COMPONENT(RenderDetail)
public:
    static inline std::string tagDisabled;
    static inline const std::string DisableEvery = "disableEvery";
    void Awake() override;
};

}  // namespace game
