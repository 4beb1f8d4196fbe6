/*
 * Turns the player's progress along x into waves. Start stores the spawners' configured figures
 * and sets their totals to zero; Update then hands back a growing share of those figures at each
 * wall and watches for the end. Both completion and the player's death lead to LoadScene, which
 * reports the run before it changes the scene.
 */
#include "game/session/ZombiesAreaWave.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/MainMenu/GamePause.h"
#include "game/MainMenu/GameResult.h"
#include "game/UI/ScreenTitleLevel.h"
#include "game/session/CrowdLevelEnd.h"
#include "game/player/Player.h"
#include "game/session/ManagerZombies.h"
#include "game/session/SettingsStartGame.h"
#include "game/zombies/ZombieInHome.h"

namespace game {

using engine::Mathf;

void ZombiesAreaWave::Awake() { ExitGameModeOnPauseExit(*this); }

void ZombiesAreaWave::Start() {
    titleLevel = engine::FindObjectOfType<ScreenTitleLevel>(true);
    if (titleLevel) titleLevel->ShowStart();
    // The death listener is static and can outlive this component, so it holds a checked reference
    // and not a bare this.
    engine::ObjectRef<ZombiesAreaWave> self(this);
    Player::listenersDeath = [self] {
        if (self) self->OnDeathPlayer();
    };
    const engine::Vector3 p = transform()->position();
    Player* player = Player::onStage.get();
    startLocalPosition = player ? player->transform()->InverseTransformPoint(p) : p;
    managers = GetComponents<ManagerZombies>();
    startTotal.clear();
    startLimit.clear();
    startSpeed.clear();
    for (auto* m : managers) {
        startTotal.push_back(static_cast<float>(m->total));
        startLimit.push_back(static_cast<float>(m->limitOnStage));
        startSpeed.push_back(m->scaleSpeedMove);
        m->total = 0;
        m->numBreakLeg = -1;
    }
}

void ZombiesAreaWave::Update() {
    Player* player = Player::onStage.get();
    if (!player) return;
    const engine::Vector3 pp = player->transform()->position();
    const int wallCount = static_cast<int>(walls.size());
    // Walls are taken in list order, one per frame, so they must be in ascending order; several
    // passed at once release their waves on successive frames.
    if (currentWall < wallCount && pp.x > walls[static_cast<size_t>(currentWall)] * scaleWalls) {
        ++currentWall;
        scaleWall = static_cast<float>(currentWall) / wallCount;
        timerCounter = 2;
        const float s = Mathf::Clamp01(scaleWall);
        for (size_t i = 0; i < managers.size(); ++i) {
            ManagerZombies* m = managers[i];
            // The total is added to, while limit and speed are set afresh from the start figures
            // and so do not compound. With four walls and a start total of 21, the waves add 6,
            // 11, 16 and 21. At the last wall s is 1: the speed reaches its maximum and the
            // release span shrinks to 0.
            m->total += Mathf::CeilToInt((startTotal[i] - 1) * s + 1);
            m->limitOnStage = Mathf::CeilToInt((startLimit[i] - 1) * s + 1);
            m->scaleSpeedMove = startSpeed[i] + (m->scaleSpeedMoveMax - startSpeed[i]) * s;
            m->UpdateZombieTypeList(m->total);
            m->UpdateIntervals(0, timeCrowd * (1 - s), interval);
        }
    }
    engine::Vector3 at = transform()->position();
    const engine::Vector3 follow = pp + startLocalPosition;
    // Taking the larger value per axis means the spawn point never moves back when the player
    // does.
    transform()->SetPosition({std::max(at.x, follow.x), std::max(at.y, follow.y), std::max(at.z, follow.z)});

    // Counts during even seconds, and at once when a wave is released: timerCounter equals 2 only
    // until the countdown below lowers it.
    if (Mathf::FloorToInt(engine::Time::time) % 2 == 0 || timerCounter == 2) {
        totalZombies = 0;
        for (auto* m : managers) totalZombies += m->totalAlive();
        // A level without a counter label still counts.
        if (numZombies) numZombies->SetText(std::to_string(totalZombies));
    }
    if (timerCounter != 0) {
        timerCounter = std::max(0.0f, timerCounter - engine::Time::deltaTime);
        // Blinks in quarter seconds: 1.9 left gives 7 and hides the label, 1.7 gives 6 and shows
        // it. The clamp to 0 makes the last step leave it visible.
        if (numZombies) numZombies->gameObject()->SetActive(Mathf::FloorToInt(timerCounter * 4) % 2 == 0);
    }
    if (currentWall >= wallCount && pp.x > finishWall && !managers.empty() && managers[0]->aliveSceneTotal() == 0) {
        engine::ObjectRef<ZombiesAreaWave> self(this);
        if (titleLevel)
            titleLevel->ShowCompelete([self] {
                if (self) self->LoadScene();
            });
        else Invoke("LoadScene", 0);
        // Stops Update, so the ending is not started again on the next frame.
        SetEnabled(false);
    }
}

void ZombiesAreaWave::OnDeathPlayer() {
    Invoke("LoadScene", 5.0f);
    for (auto* m : managers)
        if (m) m->SetEnabled(false);
}

void ZombiesAreaWave::LoadScene() {
    // Has to come before the load, because it reads the player on stage and his weapons.
    ExitGameMode();
    engine::SceneManager::LoadScene(sceneComplete);
}

void ZombiesAreaWave::ExitGameMode() {
    // A run without a kill reports nothing, not even the last wave.
    if (ZombieInHome::kills == 0) return;
    GameResult::SetParametr("lastWave", currentWall);
    Player* p = Player::onStage.get();
    SettingsStartGame::GameOver(p ? std::floor(p->bulletHits()) : 0.0f, p ? Mathf::CeilToInt(p->moneyHits()) : 0,
                                p ? p->mainWeapon.get() : nullptr, p ? p->backupWeapon.get() : nullptr);
}

void ZombiesAreaWave::OnDestroy() { GamePause::onExitToMenu.RemoveOwner(this); }

void ZombiesAreaWave::OnCloned(const engine::CloneMap& map) {
    numZombies = map.Remap(numZombies);
    titleLevel = map.Remap(titleLevel);
    // Remapped in place, so each spawner keeps the index that its start figures use.
    for (auto*& m : managers) m = map.Remap(m);
}

bool ZombiesAreaWave::CallMethod(std::string_view name, const engine::MethodArg& arg) {
    if (name == "LoadScene") {
        LoadScene();
        return true;
    }
    if (name == "OnDeathPlayer") {
        OnDeathPlayer();
        return true;
    }
    if (name == "ExitGameMode") {
        ExitGameMode();
        return true;
    }
    return Component::CallMethod(name, arg);
}

}  // namespace game
