// Moves a transform at a constant speed along its own axes; placed by scene data only.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"

namespace game {

class MoveObject : public engine::Component {
    ZS_COMPONENT(MoveObject)
public:
    bool activation = true;
    engine::ObjectRef<engine::Transform> objectMove;  // none: the own object's transform
    engine::Vector2 speed{0, 0};                      // units per second along its own axes
    engine::Vector3 startPosition;                    // world position taken before the first frame

    void Start() override;
    void Update() override;
    // Toggles moving and puts the object back at its start.
    void Reset();

    bool CallMethod(std::string_view name, const engine::MethodArg& arg) override;
    void OnCloned(const engine::CloneMap& map) override { objectMove = map.Remap(objectMove); }
};

}  // namespace game
