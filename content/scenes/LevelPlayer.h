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

// Joins the level's player to the zombies and to the result recording: the zombies find, strike
// and pay the player through it, the kick tests the zombies in reach, and the player's
// plausibility codes and pause-window call reach their owners.
void LinkLevelPlayer(game::Player* player);

struct LevelPlayerRig {
    engine::GameObject* root = nullptr;
    game::Player* player = nullptr;
    game::PlayerMove* mover = nullptr;
};

LevelPlayerRig BuildLevelPlayer(engine::Vector3 position, float leftWall, float rightWall, engine::RectTransform* canvas);

}  // namespace content
