// A loading component with one empty step by default (the loading screen does not use it).
#pragma once
#include "engine/core/Component.h"

namespace game {

class LoadingBehaviour : public engine::Component {
    ZS_COMPONENT(LoadingBehaviour)
public:
    virtual int GetSizeData() { return 1; }
    virtual void OnLoad() {}
};

}  // namespace game
