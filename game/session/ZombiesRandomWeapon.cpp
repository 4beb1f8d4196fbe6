/*
 * Ties the level's pressure to the player's walk: Awake attaches this object to the player and
 * notes the spawners' starting speeds, and Update turns the distance covered into new spawner
 * settings. Start arms the repeating CheckAlive, and LoadScene records the game through
 * ExitGameMode before it opens the result scene.
 */
#include "game/session/ZombiesRandomWeapon.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/ui/Text.h"
#include "game/MainMenu/GamePause.h"
#include "game/UI/ScreenTitleLevel.h"
#include "game/player/Player.h"
#include "game/session/GameModeWeapon.h"
#include "game/session/CrowdLevelEnd.h"
#include "game/session/ManagerZombies.h"
#include "game/zombies/ZombieInHome.h"

namespace game {

using engine::Mathf;

void ZombiesRandomWeapon::Awake() {
    ExitGameModeOnPauseExit(*this);
    engine::ObjectRef<ZombiesRandomWeapon> self(this);
    Player::listenersDeath = [self] {
        if (self) self->OnDeathPlayer();
    };
    if (!player)
        if (Player* p = engine::FindObjectOfType<Player>(true)) player = p->transform();
    // As a child of the player this object moves along, so its own position in Update measures the
    // player's progress.
    if (player) {
        transform()->SetParent(player);
        transform()->SetLocalPosition({localPosition.x, localPosition.y, 0});
        startPosition = player->position();
    }
    timeCrowd *= GameModeWeapon::scaleInterval;
    managers = GetComponents<ManagerZombies>();
    // Kept aside because Update overwrites scaleSpeedMove every frame and needs the original as
    // the slow end of the blend.
    startMinSpeed.clear();
    for (ManagerZombies* m : managers) {
        startMinSpeed.push_back(m->scaleSpeedMove);
        // However short the scaled wait, it is not below 2.5 here: a timeStart of 4 scaled by 0.5
        // gives 2 and is raised.
        m->UpdateIntervals(std::max(m->timeStart * GameModeWeapon::scaleInterval, 2.5f), timeCrowd, interval);
    }
}

void ZombiesRandomWeapon::Start() {
    // The music starts anywhere in its clip; nothing keeps it after that.
    if (audioBackground && audioBackground->clip()) {
        audioBackground->SetTime(engine::Random::Range(0.0f, audioBackground->clip()->length()));
        audioBackground->Play();
    }
    audioBackground = nullptr;
    InvokeRepeating("CheckAlive", 10.0f, 4.0f);
    if (titleLevel) titleLevel->ShowStart();
}

void ZombiesRandomWeapon::Update() {
    wallPeriodScale = Mathf::Clamp01(1 - (transform()->position().x - startPosition.x) / wallRoom);
    for (size_t i = 0; i < managers.size() && i < startMinSpeed.size(); ++i)
        if (ManagerZombies* m = managers[i]) {
            m->periodWallScale = wallPeriodScale;
            // Equals the stored speed at scale 1 and the maximum at 0: from 1 to 3, scale 0.25
            // gives 2.5.
            m->scaleSpeedMove = m->scaleSpeedMoveMax + wallPeriodScale * (startMinSpeed[i] - m->scaleSpeedMoveMax);
        }
}

void ZombiesRandomWeapon::CheckAlive() { CheckLevelCleared(*this); }

void ZombiesRandomWeapon::OnDeathPlayer() { StopLevelOnDeath(*this); }

void ZombiesRandomWeapon::LoadScene() {
    ExitGameMode();
    engine::SceneManager::LoadScene(sceneResult);
}

void ZombiesRandomWeapon::ExitGameMode() {
    // A game without a kill records nothing.
    if (ZombieInHome::kills == 0) return;
    // Without a player on stage both weapons are passed as null.
    Player* p = Player::onStage.get();
    GameModeWeapon::GameOver(ZombieInHome::kills, p ? p->mainWeapon.get() : nullptr, p ? p->backupWeapon.get() : nullptr);
}

void ZombiesRandomWeapon::OnDestroy() { GamePause::onExitToMenu.RemoveOwner(this); }

void ZombiesRandomWeapon::OnCloned(const engine::CloneMap& map) {
    titleLevel = map.Remap(titleLevel);
    numZombies = map.Remap(numZombies);
    audioBackground = map.Remap(audioBackground);
    player = map.Remap(player);
    for (auto*& m : managers) m = map.Remap(m);
}

bool ZombiesRandomWeapon::CallMethod(std::string_view name, const engine::MethodArg& arg) {
    return CallLevelEndMethod(*this, name) || Component::CallMethod(name, arg);
}

}  // namespace game
