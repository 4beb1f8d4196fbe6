/*
 * Runs a rescue level from its first frame to the scene change. Start gathers the spawners on the
 * same object and gives them release times, and Update speeds them up as the player advances. The
 * level can end through CheckAlive or through a death; both paths meet in LoadScene, which
 * restores the time scale, records the score and picks the next scene. The flags closing_, loaded_
 * and recorded_ keep overlapping endings from running a step twice.
 */
#include "game/session/GameSavingPeople.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/MainMenu/GamePause.h"
#include "game/UI/ScreenTitleLevel.h"
#include "game/player/CameraGame.h"
#include "game/player/Player.h"
#include "game/session/CrowdLevelEnd.h"
#include "game/session/ManagerZombies.h"
#include "game/session/SettingsStartGame.h"
#include "game/zombies/ZombieInHome.h"

namespace game {

using engine::Mathf;
using engine::Vector3;

namespace {

constexpr float kZoomTime = 1.5f;
constexpr float kCloseTime = 3.0f;

engine::Camera* LevelCamera() {
    CameraGame* cg = CameraGame::current.get();
    if (cg && cg->main) return cg->main;
    return engine::Camera::main();
}

}  // namespace

// Without a camera the wall lies at -1e9, so no person at an ordinary position counts as having
// left. With the camera at x 4 and a width of 6 it lies at 4 - 6 - 2 = -4.
float GameSavingPeople::roomLeftWall() const {
    CameraGame* cg = CameraGame::current.get();
    if (!cg) return -1e9f;
    return cg->transform()->position().x - cg->width - 2.0f;
}

void GameSavingPeople::Awake() { ExitGameModeOnPauseExit(*this); }

void GameSavingPeople::Start() {
    timerLoadScene = 0;
    scene = this;
    Player* p = Player::onStage.get();
    if (!p) p = engine::FindObjectOfType<Player>(true);
    if (p) {
        player_ = p->transform();
        // The spawners sit on this same object and place zombies through its transform, so
        // parenting it to the player makes the spawn points travel along.
        transform()->SetParent(p->transform());
        startPosition = p->transform()->position();
    }
    startTimeScale = engine::Time::timeScale;
    canvas = engine::FindObjectOfType<engine::Canvas>(true);
    managers = GetComponents<ManagerZombies>();
    for (ManagerZombies* m : managers) m->UpdateIntervals(m->timeStart, timeCrowd, interval);
    InvokeRepeating("CheckAlive", 10.0f, 4.0f);
    engine::ObjectRef<GameSavingPeople> self(this);
    // The assignment replaces any earlier death listener; the weak reference makes a late call do
    // nothing once the director is gone.
    Player::listenersDeath = [self] {
        if (self) self->OnDeathPlayer();
    };
    if (titleLevel) titleLevel->Disable();
}

void GameSavingPeople::Update() {
    if (engine::Transform* pt = player_.get()) {
        // Walking right from the start brings the spawners to full speed.
        const float d = roomRightWall != 0 ? (pt->position().x - startPosition.x) / roomRightWall : 1.0f;
        // From a start at x 2 with roomRightWall 10, a player at x 7 gives d = 0.5 and a scale of
        // 0.5, which halves the spawners' waiting times. Standing left of the start clamps to 1.
        wallPeriodScale = Mathf::Clamp01(1.0f - d);
        for (ManagerZombies* m : managers)
            if (m) m->periodWallScale = wallPeriodScale;
    }
    StepDeathZoom();
    if (closing_ && !loaded_) {
        timerLoadScene -= engine::Time::unscaledDeltaTime;
        if (timerLoadScene <= 0) {
            timerLoadScene = 0;
            LoadScene();
        }
    }
}

void GameSavingPeople::StepDeathZoom() {
    ZombieInHome* body = deadPerson.get();
    // A time scale of 0 means the game is paused, and writing it below would resume play. Reaching
    // targetTimeScale marks the zoom as finished, because t = 0 yields exactly that value.
    if (!body || engine::Time::timeScale == 0 || engine::Time::timeScale == targetTimeScale) return;
    // Real time: the zoom keeps its pace while the game slows down.
    timerCamera = std::max(0.0f, timerCamera - engine::Time::unscaledDeltaTime);
    // t is the share of the zoom still to run, from 1 down to 0. With 0.75 s left it is 0.5, so a
    // time scale going from 1 to 0.25 stands at 0.625.
    const float t = Mathf::Clamp01(timerCamera / kZoomTime);
    targetCamPosition = body->transform()->position();
    if (engine::Camera* cam = LevelCamera()) {
        const Vector3 at{targetCamPosition.x + (startCamPosition.x - targetCamPosition.x) * t,
                         targetCamPosition.y + (startCamPosition.y - targetCamPosition.y) * t, startCamPosition.z};
        cam->transform()->SetPosition(at);
        cam->SetOrthographicSize(targetCameraSize + (startCameraSize - targetCameraSize) * t);
        if (CameraGame* cg = CameraGame::current.get()) cg->ClampPosition(cam);
    }
    engine::Time::timeScale = targetTimeScale + (startTimeScale - targetTimeScale) * t;
}

void GameSavingPeople::OnSavedPerson() {
    // People still count while the close timer runs, since the score is read later, in
    // ExitGameMode.
    ++numAliveScores;
    if (scoresCurrent) scoresCurrent->SetText(std::to_string(numAliveScores));
}

void GameSavingPeople::OnDeathPeople(ZombieInHome* zombie) {
    Player* p = Player::onStage.get();
    if (personDied_ || (p && p->isDead) || !zombie) return;
    personDied_ = true;
    deadPerson = zombie;
    targetCamPosition = zombie->transform()->position();
    // The starting view must be captured now, because StepDeathZoom blends from it and overwrites
    // the camera.
    if (engine::Camera* cam = LevelCamera()) {
        startCamPosition = cam->transform()->position();
        startCameraSize = cam->orthographicSize();
    }
    if (engine::Canvas* c = canvas.get()) c->SetEnabled(false);
    OnDeathPlayer();
}

void GameSavingPeople::OnDeathPlayer() {
    // A later death (the player's after a person's, or the other way round) leaves the
    // running close alone.
    if (closing_ || loaded_) return;
    closing_ = true;
    if (CameraGame* cg = CameraGame::current.get()) cg->SetEnabled(false);
    CancelInvoke("CheckAlive");
    timerLoadScene = kCloseTime;
    for (ManagerZombies* m : managers)
        if (m) m->SetEnabled(false);
}

void GameSavingPeople::CheckAlive() {
    // The first spawner answers for its siblings, since aliveSceneTotal adds up the spawners on
    // the object. With no spawner the level counts as complete.
    if (!managers.empty() && managers[0] && managers[0]->aliveSceneTotal() != 0) return;
    CancelInvoke("CheckAlive");
    engine::ObjectRef<GameSavingPeople> self(this);
    if (titleLevel)
        titleLevel->ShowCompelete([self] {
            if (self) self->LoadScene();
        });
    else LoadScene();
}

void GameSavingPeople::LoadScene() {
    // The title's end and the close timer may both ask; the level ends once.
    if (loaded_) return;
    loaded_ = true;
    // This has to come first: it records the result, and the lives are read afterwards to choose
    // the scene.
    ExitGameMode();
    // A run with lives that goes on after the level replays it from the start screen; a run
    // that ended (or a mode without lives) goes on to the result.
    const bool goesOn = SettingsStartGame::gameMode != SettingsStartGame::NONE && SettingsStartGame::playerHasLives &&
                        SettingsStartGame::numLives > 0;
    engine::SceneManager::LoadScene(goesOn && !sceneReplay.empty() ? sceneReplay : sceneComplete);
}

void GameSavingPeople::ExitGameMode() {
    // The time scale is global, so slow motion left in place would carry over into the next scene.
    engine::Time::timeScale = startTimeScale;
    // Nobody saved: nothing is recorded. The level's result is recorded once, however it ends.
    if (numAliveScores == 0 || recorded_) return;
    recorded_ = true;
    Player* p = Player::onStage.get();
    SettingsStartGame::GameOver(static_cast<float>(numAliveScores), p ? Mathf::CeilToInt(p->moneyHits()) : 0,
                                p ? p->mainWeapon.get() : nullptr, p ? p->backupWeapon.get() : nullptr);
}

void GameSavingPeople::OnDestroy() {
    GamePause::onExitToMenu.RemoveOwner(this);
    // A newer director may already have taken the static reference, which must then stay.
    if (scene.get() == this) scene = nullptr;
}

void GameSavingPeople::OnCloned(const engine::CloneMap& map) {
    titleLevel = map.Remap(titleLevel);
    scoresCurrent = map.Remap(scoresCurrent);
    for (auto*& m : managers) m = map.Remap(m);
}

bool GameSavingPeople::CallMethod(std::string_view name, const engine::MethodArg& arg) {
    if (CallLevelEndMethod(*this, name)) return true;
    if (name == "OnSavedPerson") {
        OnSavedPerson();
        return true;
    }
    return Component::CallMethod(name, arg);
}

}  // namespace game
