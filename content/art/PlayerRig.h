// Assembles the player of a level: a root with the player, its mover, animator, audio source
// and skin switcher; legs, torso, head and the weapon arm built from the generated art; hands
// placed on the grip of each weapon; optionally its flashlight. The animator's clips move the
// parts by the names and places below.
#pragma once
#include <string>

#include "engine/math/Vector.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {
class Player;
class PlayerMove;
class PlayerFlashlight;
}  // namespace game

namespace content {

namespace playerrig {
// Local places under the root (the feet at the origin), in world units.
constexpr engine::Vector2 kBodyPos{0.0f, 1.68f};
constexpr engine::Vector2 kHeadPos{0.03f, 2.78f};
constexpr engine::Vector2 kHandsPos{0.62f, 2.26f};
constexpr engine::Vector2 kThighFrontPos{0.05f, 1.72f};
constexpr engine::Vector2 kThighBackPos{-0.05f, 1.72f};
constexpr float kKnee = 0.767f;  // thigh to shin, shin to foot
constexpr float kUpperArmRot = 42.0f;
}  // namespace playerrig

struct PlayerSetup {
    engine::Vector3 position{};
    float leftWall = 0, rightWall = 20;
    // Editor weapons by template id (used when no weapons are carried in); "" = none.
    std::string mainWeapon = "rifle", backupWeapon = "pistol";
    bool flashlight = false;
    engine::Transform* parent = nullptr;
};

struct PlayerRigParts {
    engine::GameObject* root = nullptr;
    game::Player* player = nullptr;
    game::PlayerMove* mover = nullptr;
    game::PlayerFlashlight* flashlight = nullptr;
};

// Builds the player. Must run inside a scene build (or a BuildScope) so that the fields are
// set before the components wake; the scene's camera and canvas should already exist.
PlayerRigParts BuildPlayer(const PlayerSetup& setup);

}  // namespace content
