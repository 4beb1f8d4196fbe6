// What a zombie uses of its neighbours: the current player (its place, death flag, hands and
// animator, the blow and the hit rewards), the level camera and the barricade. Each is reached
// through a small interface and a provider that answers "none" while the neighbour is not in
// the scene; the player and the barricade register their providers when they come, and the
// camera is read from the level camera by default.
#pragma once
#include <functional>

#include "engine/math/Vector.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

namespace game {

class IZombiePlayer {
public:
    virtual ~IZombiePlayer() = default;
    virtual engine::Transform* PlayerTransform() = 0;
    virtual bool PlayerIsDead() = 0;
    virtual engine::Transform* PlayerHands() = 0;
    virtual engine::Animator* PlayerAnimator() = 0;
    // A zombie's blow.
    virtual void StrikeZombie(float damage) = 0;
    // A zombie begins to eat the fallen player.
    virtual void ZombieBeginEath() = 0;
    // Pays a share of score from the budget; answers the budget left.
    virtual float AddScoresHits(float scaleScoresBullet, float maxScores) = 0;
    // Pays damage x the money per hit from the budget; answers the budget left.
    virtual float AddMoneyHits(float damage, float maxValue) = 0;
    virtual void AddDamageHits(float damage, float currentHealth) = 0;
};

class IZombieBarricade {
public:
    virtual ~IZombieBarricade() = default;
    virtual engine::Vector3 BarricadePosition() = 0;
    virtual void OnStrikeZombie(float damage) = 0;
};

// What the zombies read of the level camera.
struct ZombieCameraView {
    float x = 0, y = 0;
    float width = 0;             // half the view's width in world units
    float rightWall = 0;         // x of the level's right wall
    float orthographicSize = 0;  // of the camera component
};

struct ZombieServices {
    static inline std::function<IZombiePlayer*()> player;
    static inline std::function<IZombieBarricade*()> barricade;
    // Fills the view and answers true while a level camera is in the scene.
    static inline std::function<bool(ZombieCameraView&)> camera;

    // nullptr / false when the neighbour is absent.
    static IZombiePlayer* Player() { return player ? player() : nullptr; }
    static IZombieBarricade* Barricade() { return barricade ? barricade() : nullptr; }
    static bool Camera(ZombieCameraView& out);
    // The player's world position, or false without a player.
    static bool PlayerPosition(engine::Vector3& out);
    // Back to the defaults (tests).
    static void Reset();
};

}  // namespace game
