// A use area that leads to another scene. It places the player at the door he came through
// (or a named one), and a door with `blockDoor` stays locked once passed: the locked doors, the
// last door passed and its scene are kept for the process and in the save store.
#pragma once
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "game/Scene/IInteractionArea.h"
#include "game/Scene/InteractionArea.h"

namespace game {

class Door : public engine::Component, public IInteractionArea {
    ZS_COMPONENT(Door)
public:
    std::string sceneName;
    std::string positionName;  // empty: the door last passed
    bool positionPlayerIsDoor = false;
    engine::AudioClipPtr soundCurrentDoor;
    bool blockDoor = false;
    engine::ObjectRef<engine::GameObject> markClearRoom;
    engine::ObjectRef<InteractionArea> area;

    static inline std::string lastScene, lastDoor, listBlocked, targetPosition;
    static inline const char* kBlockedKey = "blockedDoors";
    static inline const char* kLastDoorKey = "lastOpenDoor";
    static inline const char* kLastSceneKey = "lastSceenDoor";

    static void ResetListBlocked();
    static void Lock(const Door& door);
    static bool IsLocked(const Door& door);
    // Whether `list` (names each followed by ";") holds `name` as a whole entry.
    static bool ListHolds(const std::string& list, const std::string& name);

    void Block();
    void OnScreenExit(const std::string& nameObject);

    void Start() override;
    void OnAreaEnable(bool) override {}
    void OnActiveArea() override { Block(); }
    void OnInactiveArea() override {}
    void OnActivationArea() override;
    void OnCloned(const engine::CloneMap& map) override {
        markClearRoom = map.Remap(markClearRoom);
        area = map.Remap(area);
    }
};

}  // namespace game
