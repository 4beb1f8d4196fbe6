// A dead body prop: its data (materials, colours, body and leg sprites), and the recorded
// postures one of which lays the body when the scene loads.
#pragma once
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

class DeadZombie : public engine::Component {
    ZS_COMPONENT(DeadZombie)
public:
    engine::MaterialPtr materialHolesSkin;
    engine::Color colorBody = engine::Color::white(), colorLegs = engine::Color::white();
    std::vector<engine::SpritePtr> spritesOfBody, spritesOfLegs;
    std::vector<engine::ObjectRef<engine::SpriteRenderer>> renders;
};

// One body part's place in a posture: x, y = local position, z = rotation in degrees.
struct TransformBodyPosture {
    std::string name;
    engine::Vector3 transform;
    void Record(const engine::Transform& transformBody);
};

class DeadZombieBodyPosture : public engine::Component {
    ZS_COMPONENT(DeadZombieBodyPosture)
public:
    std::vector<TransformBodyPosture> positions;
    std::vector<engine::Transform*> childrens;
    bool selectRandom = true;
    std::vector<DeadZombieBodyPosture*> neighbors;

    void TransformBody();
    void Start() override;
};

// Keeps one random branch of a tree of alternative scene pieces.
class BackgroundGenerator : public engine::Component {
    ZS_COMPONENT(BackgroundGenerator)
public:
    std::vector<engine::Transform*> furnituries;
    engine::ObjectRef<engine::Transform> selected;

    void SelectChild(engine::Transform* parent);
    void Start() override;
};

}  // namespace game
