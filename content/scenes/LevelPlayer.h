// What joins the level's player to the zombies.
#pragma once

namespace game {
class Player;
}  // namespace game

namespace content {

// The zombies find, strike and pay the player through it, and the kick tests the zombies in
// reach.
void LinkLevelPlayer(game::Player* player);

}  // namespace content
