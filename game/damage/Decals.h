// Two small rings of decal objects placed at points on demand: one template, or one template
// per decal type. A full ring moves its oldest decal to the new point.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"

namespace game {

class Decals : public engine::Component {
    ZS_COMPONENT(Decals)
public:
    int max = 5;
    engine::ObjectRef<engine::GameObject> original;
    std::vector<engine::ObjectRef<engine::GameObject>> decals;
    int current = 0;

    // None when the ring has no slot.
    engine::GameObject* AddDecal(engine::Vector3 position);
    void Start() override;
};

class DecalsOnFloor : public engine::Component {
    ZS_COMPONENT(DecalsOnFloor)
public:
    struct Decal {
        std::string type;
        engine::ObjectRef<engine::GameObject> original;
    };
    int max = 0;
    std::vector<Decal> list;
    std::vector<engine::ObjectRef<engine::GameObject>> decals;
    int current = 0;

    // None for a type no entry has, or when the ring has no slot.
    engine::GameObject* AddDecal(engine::Vector3 position, const std::string& type);
    void Start() override;
};

}  // namespace game
