// Services of other parts of the game that the player calls: the plausibility codes and the
// player record of the highscore submission, and the pause window. Each call goes to its
// service (SendHighscores, GamePause) unless a replacement is installed here.
#pragma once
#include <functional>
#include <string>

#include "engine/core/GameObject.h"

namespace game {

struct PlayerServices {
    // Replacements of SendHighscores.AddBonus(resultIsBad, code, remove) and
    // SendHighscores.UpdatePlayerResult(name, value, toAdded), and of destroying GamePause.
    static inline std::function<void(bool resultIsBad, int code, int remove)> addBonus;
    static inline std::function<void(const std::string& name, float value, bool toAdded)> updatePlayerResult;
    static inline std::function<void()> destroyPause;
    // The level's pause window, which registers itself here as it is created, so the player
    // reaches it without knowing the menus.
    static inline engine::ObjectRef<engine::GameObject> pauseWindow;

    static void AddBonus(bool resultIsBad, int code, int remove = 0);
    static void UpdatePlayerResult(const std::string& name, float value, bool toAdded);
    static void DestroyPause();
};

}  // namespace game
