// Director of a room behind a door in the rooms mode: it keeps one of the room's spawners,
// chosen in turn over the run, lets the hard spawners in once enough rooms are cleared, pulls
// spawn points toward the player in later rooms, holds the player in aiming mode while zombies
// come, opens the exits when the room is clear, hands the room's result to the run once and
// ends the run when the player dies.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"

namespace game {

class Entity;
class InteractionArea;
class ManagerZombies;
class PlayerMove;
class ZombieInHome;

class ResultClearingRoom : public engine::Component {
    ZS_COMPONENT(ResultClearingRoom)
public:
    static inline int clearedRooms = 0;
    static inline const char* kSelectedKey = "selectedManagerRoom";
    static inline const char* kDamageKey = "roomPlayerDmg";

    float roomMax = 100;
    std::string sceneCorridor;
    std::string sceneGameOver;
    std::string sceenNextRoom;
    engine::ObjectRef<InteractionArea> doorNextRoom;
    std::string testManager;
    float roomHard = 50;
    std::vector<engine::ObjectRef<ManagerZombies>> hardManagers;
    std::vector<engine::ObjectRef<ManagerZombies>> managers;
    engine::ObjectRef<ManagerZombies> selectedManager;
    engine::ObjectRef<InteractionArea> area;
    engine::ObjectRef<PlayerMove> playerMove;
    int idCurrent = 0;
    float startRadius = 0;
    float areaShowTimer = 1.5f;
    bool isSaved = false;

    // The index kept from a stored choice among `count` spawners: repeat, then clamp.
    static int ChosenIndex(float stored, int count);

    void OnStartNewZombie(ZombieInHome* zombie);
    void OnZombieDeath(Entity* zombie);
    void ExitToCorridor(InteractionArea* a);
    void OpenNextRoom(InteractionArea* a);
    void SaveResult();
    void OnScreenExit(const std::string& sceneName);
    void OnDeathPlayer();
    void LoadSceneGameOver();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focus) override;
    void OnApplicationPause(bool pause) override;
    bool CallMethod(std::string_view name, const engine::MethodArg& arg) override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    void Exit(InteractionArea* a, const std::string& scene);
    engine::Routine ShowExitArea();
    engine::Routine ReturnCameraSlide();
};

}  // namespace game
