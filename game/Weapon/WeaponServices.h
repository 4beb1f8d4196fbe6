// What weapons read of their surroundings without depending on the player or its camera: the
// player on stage and the game camera's explosion shake. The player and the camera register
// their providers when they wake; each answers "none" (or does nothing) while unregistered.
#pragma once
#include <functional>

namespace engine {
class Transform;
}  // namespace engine

namespace game {

struct WeaponServices {
    static inline std::function<engine::Transform*()> player;
    static inline std::function<void(float distance, int period, float time)> explosionShake;

    // The transform of the player on stage; nullptr while there is none.
    static engine::Transform* Player() { return player ? player() : nullptr; }
    // The back-and-forth shake of the game camera, when there is one.
    static void ExplosionShake(float distance, int period, float time) {
        if (explosionShake) explosionShake(distance, period, time);
    }
    static void Reset() {
        player = nullptr;
        explosionShake = nullptr;
    }
};

}  // namespace game
