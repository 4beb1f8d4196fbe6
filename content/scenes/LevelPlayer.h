// The player of a level scene: the root with its player and mover, the figure's parts, the
// weapon arm the weapons hang from, and the touch controls on the level's canvas (the aim and
// fire area over the view, move, kick, reload and weapon buttons).
#pragma once
#include "engine/math/Vector.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace game {
class Player;
class PlayerMove;
}  // namespace game

namespace content {

struct LevelPlayerRig {
    engine::GameObject* root = nullptr;
    game::Player* player = nullptr;
    game::PlayerMove* mover = nullptr;
};

LevelPlayerRig BuildLevelPlayer(engine::Vector3 position, float leftWall, float rightWall, engine::RectTransform* canvas);

}  // namespace content
