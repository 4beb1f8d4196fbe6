/*
 * Builds one pellet, turning its angle into a unit ray direction with a fresh id.
 */
#include "game/Weapon/ShotBullet.h"

#include <cmath>

namespace game {

ShotBullet::ShotBullet(engine::Vector2 position, float angleRad)
    : id(NextRunningId(lastId)),
      angle(angleRad),
      rayPosition(position),
      rayDirection(std::cos(angleRad), std::sin(angleRad)) {}

}  // namespace game
