/*
 * Speeds up the spawners on its object as the level goes on. Start sets their release times and
 * stores their starting speeds; Update blends each speed towards its maximum by elapsed time or
 * distance walked, whichever is further along. Death, clearing the level and leaving through the
 * pause menu go through helpers shared with other directors, and LoadScene reports the run before
 * switching scene.
 */
#include "game/session/ZombiesCrowd.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/MainMenu/GamePause.h"
#include "game/UI/ScreenTitleLevel.h"
#include "game/player/Player.h"
#include "game/session/CrowdLevelEnd.h"
#include "game/session/ManagerZombies.h"
#include "game/session/SettingsStartGame.h"
#include "game/zombies/ZombieInHome.h"

namespace game {

using engine::Mathf;

void ZombiesCrowd::Awake() { ExitGameModeOnPauseExit(*this); }

void ZombiesCrowd::Start() {
    if (playerContainer) transform()->SetParent(playerContainer);
    // Read after the change of parent, as the distance walked is measured from here.
    startPosition = transform()->position();
    managers = GetComponents<ManagerZombies>();
    startMinSpeed.clear();
    for (auto* m : managers) {
        startMinSpeed.push_back(m->scaleSpeedMove);
        m->UpdateIntervals(m->timeStart, timeCrowd, interval);
    }
    // The first check waits 10 seconds, so a stage that is still empty at the start is not taken
    // for a cleared one.
    InvokeRepeating("CheckAlive", 10.0f, 4.0f);
    if (titleLevel) titleLevel->ShowStart();
    engine::ObjectRef<ZombiesCrowd> self(this);
    Player::listenersDeath = [self] {
        if (self) self->OnDeathPlayer();
    };
}

void ZombiesCrowd::Update() {
    if (engine::Time::timeScale != 0) {
        currentTimerCrowd += engine::Time::deltaTime;
        // A zero time span counts as already run out.
        const float timePart = timeCrowd > 0 ? Mathf::Clamp01((timeCrowd - currentTimerCrowd) / timeCrowd) : 0.0f;
        const float d = (transform()->position().x - startPosition.x) / wallRoom;
        // Walking backwards counts as no progress.
        const float distPart = d < 0 ? 1.0f : 1.0f - std::min(d, 1.0f);
        // The smaller remainder wins: 30 of 120 seconds leaves 0.75, 4 of 10 units walked leaves
        // 0.6, so 0.6 is used. A speed from 1 to 2 then stands at 1.4.
        scaleTimer = std::min(timePart, distPart);
    }
    // Limits the speed update to about five times a second of unpaused time; while paused the
    // timer stands still and nothing is rewritten.
    if (currentTimerCrowd - markDistTimer > 0.2f) {
        markDistTimer = currentTimerCrowd;
        for (size_t i = 0; i < managers.size() && i < startMinSpeed.size(); ++i)
            if (managers[i])
                managers[i]->scaleSpeedMove =
                    managers[i]->scaleSpeedMoveMax +
                    (startMinSpeed[i] - managers[i]->scaleSpeedMoveMax) * Mathf::Clamp01(scaleTimer);
    }
}

void ZombiesCrowd::CheckAlive() { CheckLevelCleared(*this); }

void ZombiesCrowd::OnDeathPlayer() { StopLevelOnDeath(*this); }

void ZombiesCrowd::LoadScene() {
    ExitGameMode();
    engine::SceneManager::LoadScene(sceneComplete);
}

void ZombiesCrowd::ExitGameMode() {
    if (ZombieInHome::kills == 0) return;
    Player* p = Player::onStage.get();
    SettingsStartGame::GameOver(p ? std::floor(p->bulletHits()) : 0.0f, p ? Mathf::CeilToInt(p->moneyHits()) : 0,
                                p ? p->mainWeapon.get() : nullptr, p ? p->backupWeapon.get() : nullptr);
}

// The pause menu's exit event is static, so a handler left behind would outlast this object.
void ZombiesCrowd::OnDestroy() { GamePause::onExitToMenu.RemoveOwner(this); }

void ZombiesCrowd::OnCloned(const engine::CloneMap& map) {
    playerContainer = map.Remap(playerContainer);
    titleLevel = map.Remap(titleLevel);
    numZombies = map.Remap(numZombies);
    for (auto*& m : managers) m = map.Remap(m);
}

bool ZombiesCrowd::CallMethod(std::string_view name, const engine::MethodArg& arg) {
    return CallLevelEndMethod(*this, name) || Component::CallMethod(name, arg);
}

}  // namespace game
