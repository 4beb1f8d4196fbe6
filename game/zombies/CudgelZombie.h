// A club thrown by a zombie: it flies under scaled gravity, spins about its own z axis and
// stops where it falls below its floor line.
#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace game {

class CudgelZombie : public engine::Component {
    ZS_COMPONENT(CudgelZombie)
public:
    int damage = 1;       // not read
    int speedRotate = 0;  // degrees per second
    float scaleGravity = 1;
    float floor = 0;  // world y
    engine::Vector3 speed{0, 0, 0};
    engine::Vector3 position{0, 0, 0};

    // Leaves its parent (keeping its world placement) and flies at `speed` along `angle` degrees.
    void SetSpeed(float speed, float angle);

    void FixedUpdate() override;
};

}  // namespace game
