/*
 * Each call tests its static std::function at the moment it is made, so a replacement takes effect
 * from the next call and resetting it to empty restores the default. DestroyPause does nothing
 * when no window is registered either.
 */
#include "game/player/PlayerServices.h"

#include "engine/core/GameObject.h"
#include "game/Highscores/SendHighscores.h"

namespace game {

void PlayerServices::AddBonus(bool resultIsBad, int code, int remove) {
    if (addBonus) addBonus(resultIsBad, code, remove);
    else SendHighscores::AddBonus(resultIsBad, code, remove);
}

void PlayerServices::UpdatePlayerResult(const std::string& name, float value, bool toAdded) {
    if (updatePlayerResult) updatePlayerResult(name, value, toAdded);
    else SendHighscores::UpdatePlayerResult(name, value, toAdded);
}

void PlayerServices::DestroyPause() {
    if (destroyPause) {
        destroyPause();
        return;
    }
    if (engine::GameObject* p = pauseWindow.get()) engine::Object::Destroy(p);
}

}  // namespace game
