// Keeps one training target on stage: after a start delay it places a copy of a random
// template body at its own position, walks it along its own x axis until a stop line, and
// places a new one whenever the present one has died (the dead one stays where it fell).
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/Entity.h"

namespace game {

class ManagerTestDummy : public engine::Component {
    ZS_COMPONENT(ManagerTestDummy)
public:
    float timeStart = 0;
    float speed = 0;  // units per second; 0 = the target stands
    float lineStop = 0;
    std::vector<engine::ObjectRef<Entity>> entities;  // templates
    engine::ObjectRef<Entity> dummyOnStage;

    void CreateNewDummy();

    void Start() override;
    void Update() override;
    bool CallMethod(std::string_view name, const engine::MethodArg& arg) override;
};

}  // namespace game
