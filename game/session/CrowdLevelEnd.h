// The end of a level whose director watches its spawners for the last zombie (the crowd and
// the random-weapon park): "CheckAlive" updates the zombies-left counter and, once none is
// left, shows the completion title before the director's LoadScene; the player's death stops
// the spawners and loads the scene 5 s later. D has `managers`, `numZombies`, `titleLevel`
// and LoadScene().
#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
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

}  // namespace game
