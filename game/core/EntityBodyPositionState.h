// An inert marker placed by scene data: one start position of a body. Nothing reads it.
#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace game {

class EntityBodyPositionState : public engine::Component {
    ZS_COMPONENT(EntityBodyPositionState)
public:
    engine::Vector3 startBodyPosition;
};

}  // namespace game
