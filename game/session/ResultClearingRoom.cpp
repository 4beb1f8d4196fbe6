/*
 * Runs one room in a chain of rooms. Awake keeps one spawner and removes its rivals, using an
 * index kept in the preferences so that the choice moves on from room to room. Start closes the
 * exits and puts the player in aiming mode; when nothing is alive or left to spawn, OnZombieDeath
 * opens them again. Both exits lead through Exit and SaveResult, which pass score, money, health
 * and weapons on, while OnDeathPlayer reports the end and schedules the next scene by name.
 */
#include "game/session/ResultClearingRoom.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "game/MainMenu/GamePause.h"
#include "game/Scene/Door.h"
#include "game/Scene/InteractionArea.h"
#include "game/UI/ScreenApperance.h"
#include "game/core/PrefsFile.h"
#include "game/player/CameraGame.h"
#include "game/player/Player.h"
#include "game/player/PlayerMove.h"
#include "game/session/ManagerZombies.h"
#include "game/session/SettingsStartGame.h"
#include "game/zombies/ZombieInHome.h"

namespace game {

using engine::Mathf;

int ResultClearingRoom::ChosenIndex(float stored, int count) {
    if (count <= 0) return 0;
    const float n = static_cast<float>(count);
    // Wraps like a modulo that stays non-negative: stored 7 with count 3 gives 7 - 3 * 2 = 1, and
    // stored -1 gives 2.
    const float repeated = stored - n * std::floor(stored / n);
    // The clamp lets `count` through; it can only come from float rounding, so wrap it too.
    const int i = static_cast<int>(std::floor(std::clamp(repeated, 0.0f, n)));
    return i >= count ? count - 1 : i;
}

void ResultClearingRoom::Awake() {
    playerMove = engine::FindObjectOfType<PlayerMove>(true);
    // With roomHard 5 the hard spawners are dropped while fewer than 5 rooms are cleared.
    if (roomHard > static_cast<float>(clearedRooms)) {
        for (auto& h : hardManagers) {
            ManagerZombies* m = h.get();
            if (!m) continue;
            // Destroyed objects can linger until the frame ends, so they are switched off now and
            // skipped by their mark in the searches below.
            m->gameObject()->SetActive(false);
            m->SetEnabled(false);
            engine::Object::Destroy(m->gameObject());
        }
    }
    // The first active spawner of the scene; its parent's active spawners are the room's.
    ManagerZombies* first = nullptr;
    for (ManagerZombies* m : engine::FindObjectsOfType<ManagerZombies>())
        if (!m->IsMarkedForDestroy() && !m->gameObject()->IsMarkedForDestroy()) {
            first = m;
            break;
        }
    managers.clear();
    if (!first) return;  // a room without spawners has nothing to choose
    if (engine::Transform* parent = first->transform()->parent()) {
        for (engine::Transform* ch : parent->children())
            for (ManagerZombies* m : ch->gameObject()->GetComponents<ManagerZombies>())
                if (ch->gameObject()->activeInHierarchy() && !ch->gameObject()->IsMarkedForDestroy())
                    managers.emplace_back(m);
    } else {
        managers.emplace_back(first);
    }
    const int count = static_cast<int>(managers.size());
    const int fallback = engine::Random::Range(0, count);
    // SaveResult stores idCurrent + 1, so the next room takes the next spawner, and ChosenIndex
    // wraps past the end. The random fallback serves when no value is stored.
    idCurrent = ChosenIndex(static_cast<float>(PrefsFile::GetInt(kSelectedKey, fallback)), count);
    selectedManager = managers[static_cast<size_t>(idCurrent)];
    for (auto& m : managers) {
        // Spawners sharing the chosen one's object are just dropped from the list, as destroying
        // their object would take the chosen one with it. Entries are cleared in place, which
        // keeps idCurrent valid as an index.
        if (m.get() && m.get()->gameObject() != selectedManager->gameObject()) engine::Object::Destroy(m->gameObject());
        if (m.get() != selectedManager.get()) m = nullptr;
    }
    ManagerZombies* chosen = selectedManager.get();
    if (Player* p = engine::FindObjectOfType<Player>(true)) {
        // The positions are local to the spawner, so the player's place is converted first. With 3
        // rooms cleared and roomMax 10 the spawn points move 0.3 of the way towards the player.
        const engine::Vector3 local = chosen->transform()->InverseTransformPoint(p->transform()->position());
        const float t = Mathf::Clamp01(static_cast<float>(clearedRooms) / roomMax);
        for (auto& q : chosen->positions) q = {q.x + (local.x - q.x) * t, q.y + (local.y - q.y) * t};
    }
    engine::ObjectRef<ResultClearingRoom> self(this);
    chosen->onAddNewZombie.Add(
        [self](ZombieInHome* z) {
            if (self) self->OnStartNewZombie(z);
        },
        this);
    testManager = chosen->gameObject()->name();
    Player::listenersDeath = [self] {
        if (self) self->OnDeathPlayer();
    };
}

void ResultClearingRoom::Start() {
    GamePause::onExitToMenu.Add([] { SettingsStartGame::ExitGameMode(); }, this);
    Player* p = Player::onStage.get();
    if (!p) p = engine::FindObjectOfType<Player>(true);
    // Damage carries over from the last room only for a player whose recoveryHealth is 0;
    // otherwise the count starts at 0.
    Player::damageCount = (p && p->recoveryHealth == 0) ? PrefsFile::GetFloat(kDamageKey, 0) : 0;
    engine::ObjectRef<ResultClearingRoom> self(this);
    area = GetComponent<InteractionArea>();
    if (InteractionArea* a = area.get()) {
        a->AddListener([self](InteractionArea* x) {
            if (self) self->ExitToCorridor(x);
        });
    }
    if (InteractionArea* door = doorNextRoom.get()) {
        door->AddListener([self](InteractionArea* x) {
            if (self) self->OpenNextRoom(x);
        });
        door->gameObject()->SetActive(false);
    }
    if (InteractionArea* a = area.get()) {
        // The radius is remembered before it is zeroed, and ShowExitArea puts it back.
        startRadius = a->radius;
        a->SetEnabled(false);
        a->radius = 0;
    }
    if (PlayerMove* m = playerMove.get()) m->modeMove = MoveModePlayer::AIM;
}

void ResultClearingRoom::OnStartNewZombie(ZombieInHome* zombie) {
    if (!zombie) return;
    engine::ObjectRef<ResultClearingRoom> self(this);
    zombie->onEntityDeath.Add([self](Entity* e) {
        if (self) self->OnZombieDeath(e);
    });
}

void ResultClearingRoom::OnZombieDeath(Entity*) {
    ManagerZombies* m = selectedManager.get();
    // The spawner adds its own death handler before announcing the zombie, so this handler is
    // added later. It relies on the spawner's having run, because a numAttack not yet lowered
    // would leave the room closed.
    if (m && m->aliveSceneTotal() != 0) return;
    if (InteractionArea* door = doorNextRoom.get()) door->gameObject()->SetActive(true);
    if (PlayerMove* pm = playerMove.get()) pm->modeMove = MoveModePlayer::FREE;
    StartCoroutine(ShowExitArea());
    StartCoroutine(ReturnCameraSlide());
}

engine::Routine ResultClearingRoom::ShowExitArea() {
    co_await engine::WaitForSeconds{areaShowTimer};
    if (InteractionArea* a = area.get()) {
        a->SetEnabled(true);
        a->radius = startRadius;
    }
}

engine::Routine ResultClearingRoom::ReturnCameraSlide() {
    CameraGame* cam = CameraGame::current.get();
    if (!cam) cam = engine::FindObjectOfType<CameraGame>(true);
    Player* p = Player::onStage.get();
    if (!cam || !p) co_return;
    engine::ObjectRef<CameraGame> camRef(cam);
    engine::ObjectRef<Player> playerRef(p);
    const float s0 = cam->slide;
    const float total = std::fabs(s0);
    float lastX = p->transform()->position().x;
    float walked = 0;
    // The test of total avoids 0 / 0, and the weak references are checked again because player or
    // camera may vanish during the wait.
    while (playerRef && camRef && total != 0 && walked <= total) {
        // The slide shrinks with the distance walked in either direction, counted at half: from a
        // slide of 2, walking 2 units makes walked 1 and the slide 1.
        camRef->slide = std::floor((s0 + Mathf::Clamp01(walked / total) * (0 - s0)) * 100) / 100;
        lastX = playerRef->transform()->position().x;
        co_await engine::WaitForEndOfFrame{};
        if (!playerRef) co_return;
        walked += std::fabs(playerRef->transform()->position().x - lastX) * 0.5f;
    }
}

void ResultClearingRoom::SaveResult() {
    // Both exits lead here; without this guard a second trigger would count the room and the score
    // twice.
    if (isSaved) return;
    isSaved = true;
    PrefsFile::SetInt(kSelectedKey, idCurrent + 1);
    PrefsFile::SetFloat(kDamageKey, Player::damageCount);
    ++clearedRooms;
    Player* p = Player::onStage.get();
    if (!p) return;
    // The greater health is passed on: 30 with a recoveryHealth of 50 continues as 50.
    SettingsStartGame::NextCorridor(SettingsStartGame::scores() + 1, Mathf::CeilToInt(p->moneyHits()),
                                    std::max(p->health(), p->recoveryHealth), p->mainWeapon.get(), p->backupWeapon.get());
}

void ResultClearingRoom::Exit(InteractionArea* a, const std::string& scene) {
    // Saving precedes the fade, because without a ScreenApperance the scene load is requested
    // immediately.
    SaveResult();
    engine::ObjectRef<ResultClearingRoom> self(this);
    auto done = [self](const std::string& n) {
        if (self) self->OnScreenExit(n);
    };
    if (ScreenApperance* fade = ScreenApperance::main.get()) fade->PlayExit(scene, done);
    else done(scene);
    if (a) a->SetEnabled(false);
}

void ResultClearingRoom::ExitToCorridor(InteractionArea* a) { Exit(a, sceneCorridor); }
void ResultClearingRoom::OpenNextRoom(InteractionArea* a) { Exit(a, sceenNextRoom); }

void ResultClearingRoom::OnScreenExit(const std::string& sceneName) { engine::SceneManager::LoadScene(sceneName); }

void ResultClearingRoom::OnDeathPlayer() {
    Player* p = Player::onStage.get();
    const int money = p ? Mathf::CeilToInt(p->moneyHits()) : 0;
    // GameOver is called before the lives are tested, so the branch below sees their number after
    // it.
    SettingsStartGame::GameOver(SettingsStartGame::scores(), money, p ? p->mainWeapon.get() : nullptr,
                                p ? p->backupWeapon.get() : nullptr);
    // A death that only takes a life keeps the door memory and replays the corridor; the
    // run's last death forgets the doors and ends in the game-over scene.
    if (SettingsStartGame::playerHasLives && SettingsStartGame::numLives > 0) {
        // The string is resolved in CallMethod and must match the name tested there.
        Invoke("LoadSceneCorridor", 5.0f);
    } else {
        Invoke("LoadSceneGameOver", 5.0f);
        PrefsFile::DeleteKey(kSelectedKey);
        PrefsFile::DeleteKey(kDamageKey);
        Door::ResetListBlocked();
    }
    PrefsFile::Save();
}

void ResultClearingRoom::LoadSceneGameOver() { engine::SceneManager::LoadScene(sceneGameOver); }

void ResultClearingRoom::OnDestroy() {
    // onExitToMenu is static and can outlive this room, so the room's handler must be taken out.
    GamePause::onExitToMenu.RemoveOwner(this);
    if (ManagerZombies* m = selectedManager.get()) m->onAddNewZombie.RemoveOwner(this);
}

void ResultClearingRoom::OnApplicationFocus(bool focus) { SettingsStartGame::ApplicationFocus(focus); }
// Being paused is the opposite of having focus, hence the negation.
void ResultClearingRoom::OnApplicationPause(bool pause) { SettingsStartGame::ApplicationFocus(!pause); }

bool ResultClearingRoom::CallMethod(std::string_view name, const engine::MethodArg& arg) {
    if (name == "LoadSceneGameOver") {
        LoadSceneGameOver();
        return true;
    }
    if (name == "LoadSceneCorridor") {
        engine::SceneManager::LoadScene(sceneCorridor);
        return true;
    }
    return Component::CallMethod(name, arg);
}

void ResultClearingRoom::OnCloned(const engine::CloneMap& map) {
    doorNextRoom = map.Remap(doorNextRoom);
    area = map.Remap(area);
    selectedManager = map.Remap(selectedManager);
    for (auto& m : hardManagers) m = map.Remap(m);
    for (auto& m : managers) m = map.Remap(m);
}

}  // namespace game
