// Houses of equal width that swap places at random when the street is created.
#pragma once
#include <vector>

#include "engine/render/SpriteRenderer.h"

namespace game {

class StreetBackground : public engine::Component {
    ZS_COMPONENT(StreetBackground)
public:
    std::vector<engine::ObjectRef<engine::SpriteRenderer>> houseList;
    engine::Vector3 switchPosition;
    std::vector<int> houseIndex;
    void Awake() override;
};

}  // namespace game
