// The end of a level whose director watches its spawners for the last zombie (the crowd and
// the random-weapon park): "CheckAlive" updates the zombies-left counter and, once none is
// left, shows the completion title before the director's LoadScene; the player's death stops
// the spawners and loads the scene 5 s later; leaving through the pause window ends the game
// mode. D has `managers`, `numZombies`, `titleLevel`, CheckAlive(), OnDeathPlayer(), LoadScene()
// and ExitGameMode(); the pause-exit hook and the calls by name need only the methods they call,
// so the wave and saving-people directors use them too.
#pragma once
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/MainMenu/GamePause.h"
#include "game/UI/ScreenTitleLevel.h"
#include "game/session/ManagerZombies.h"

namespace game {

template <class D> void CheckLevelCleared(D& d) {
    if (d.managers.empty() || !d.managers[0]) return;
    const int n = d.managers[0]->aliveSceneTotal();
    if (d.numZombies) d.numZombies->SetText(std::to_string(n));
    if (n != 0) return;
    d.CancelInvoke("CheckAlive");
    engine::ObjectRef<D> self(&d);
    if (d.titleLevel)
        d.titleLevel->ShowCompelete([self] {
            if (self) self->LoadScene();
        });
    else d.Invoke("LoadScene", 0);
    d.managers.clear();
}

template <class D> void StopLevelOnDeath(D& d) {
    d.CancelInvoke("CheckAlive");
    d.Invoke("LoadScene", 5.0f);
    for (auto*& m : d.managers) {
        if (m) engine::Object::Destroy(m);
        m = nullptr;
    }
    d.managers.clear();
}

// The pause window's way out to the menu ends the director's game mode (removed again in
// D's OnDestroy by its owner).
template <class D> void ExitGameModeOnPauseExit(D& d) {
    engine::ObjectRef<D> self(&d);
    GamePause::onExitToMenu.Add(
        [self] {
            if (self) self->ExitGameMode();
        },
        &d);
}

// The director's calls by name (delayed calls and the editor's bindings); false for others.
template <class D> bool CallLevelEndMethod(D& d, std::string_view name) {
    if (name == "CheckAlive") d.CheckAlive();
    else if (name == "LoadScene") d.LoadScene();
    else if (name == "OnDeathPlayer") d.OnDeathPlayer();
    else if (name == "ExitGameMode") d.ExitGameMode();
    else return false;
    return true;
}

}  // namespace game
