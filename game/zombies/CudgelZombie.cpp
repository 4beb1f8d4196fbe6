/*
 * Moves the club by hand each fixed step: gravity changes the speed first, then the new speed
 * changes the position, until disabling the component ends the flight.
 */
#include "game/zombies/CudgelZombie.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"
#include "engine/time/Time.h"

namespace game {

void CudgelZombie::FixedUpdate() {
    const float dt = engine::Time::fixedDeltaTime;
    speed.y += engine::Physics2D::gravity().y * scaleGravity * dt;
    const engine::Vector3 p = transform()->position();
    position = {p.x + speed.x * dt, p.y + speed.y * dt, p.z};
    transform()->SetPosition(position);
    transform()->Rotate(dt * static_cast<float>(speedRotate));
    if (position.y < floor) SetEnabled(false);
}

void CudgelZombie::SetSpeed(float newSpeed, float angle) {
    transform()->SetParent(nullptr, true);
    // Degrees to radians; 0 flies right, 90 straight up.
    const float a = angle * 0.017453292f;
    speed = {std::cos(a) * newSpeed, std::sin(a) * newSpeed, 0};
}

}  // namespace game
