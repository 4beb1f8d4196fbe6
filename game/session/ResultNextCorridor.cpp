/*
 * Measures a corridor's time on the unscaled clock and, when the area is used, clears the list of
 * blocked doors before moving the room dressing on for the current mode.
 */
#include "game/session/ResultNextCorridor.h"

#include <algorithm>
#include <cmath>

#include "engine/time/Time.h"
#include "game/MainMenu/GamePause.h"
#include "game/Scene/Door.h"
#include "game/Scene/SpriteRoom.h"
#include "game/session/SettingsStartGame.h"

namespace game {

float ResultNextCorridor::playTime() {
    return std::floor(std::max(0.0f, engine::Time::unscaledTime - startTime) * 100.0f) / 100.0f;
}

void ResultNextCorridor::Start() {
    startTime = engine::Time::unscaledTime;
    GamePause::onExitToMenu.Add([] { SettingsStartGame::ExitGameMode(); }, this);
}

void ResultNextCorridor::OnDestroy() { GamePause::onExitToMenu.RemoveOwner(this); }

void ResultNextCorridor::OnActivationArea() {
    if (!enabled()) return;
    Door::ResetListBlocked();
    SpriteRoom::NextCorridor(SettingsStartGame::gameMode);
    // Disabling itself makes the check above turn away a second use.
    SetEnabled(false);
}

}  // namespace game
