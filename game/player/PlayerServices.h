// Seams to services of other parts of the game that the player calls but does not own: the
// plausibility codes and player record of the highscore submission, the pause window, and the
// bleeding source of the eating death. Each is installed by its owner; an empty one is skipped.
#pragma once
#include <functional>
#include <string>

namespace engine {
class Component;
class Transform;
}  // namespace engine

namespace game {

struct PlayerServices {
    // SendHighscores.AddBonus(resultIsBad, code, remove).
    static inline std::function<void(bool resultIsBad, int code, int remove)> addBonus;
    // SendHighscores.UpdatePlayerResult(name, value, toAdded).
    static inline std::function<void(const std::string& name, float value, bool toAdded)> updatePlayerResult;
    // Destroys the scene's pause window (GamePause).
    static inline std::function<void()> destroyPause;
    // Finds the SourceOfBlood among the player's children, activates it without an area and
    // answers it (none when there is none).
    static inline std::function<engine::Component*(engine::Transform* player)> activateBloodDeath;

    static void AddBonus(bool resultIsBad, int code, int remove = 0) {
        if (addBonus) addBonus(resultIsBad, code, remove);
    }
};

}  // namespace game
