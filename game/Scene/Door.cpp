/*
 * Leads the player to another scene and puts him at the right door on arrival. A press reaches
 * OnActivationArea, which plays the exit fade; OnScreenExit then notes the target door, locks this
 * one if asked and loads the scene. There, a door's Start compares its name with the target, and
 * Block removes the door if it is locked. Static strings carry this state between scenes.
 */
#include "game/Scene/Door.h"

#include "engine/core/Engine.h"
#include "game/Scene/InteractionArea.h"
#include "game/UI/ScreenApperance.h"
#include "game/core/PrefsFile.h"
#include "game/player/Player.h"

namespace game {

namespace {

const std::string& ObjectName(const Door& d) { return d.gameObject()->name(); }

}  // namespace

// An entry counts only with its semicolon: "A1;A12" holds A1, but neither A nor A12.
bool Door::ListHolds(const std::string& list, const std::string& name) {
    size_t from = 0;
    while (from < list.size()) {
        size_t end = list.find(';', from);
        if (end == std::string::npos) end = list.size();
        if (list.compare(from, end - from, name) == 0 && end < list.size()) return true;
        from = end + 1;
    }
    return false;
}

// Store and strings are cleared together, because IsLocked reloads from the store whenever the
// list in memory is empty.
void Door::ResetListBlocked() {
    PrefsFile::DeleteKey(kBlockedKey);
    PrefsFile::DeleteKey(kLastDoorKey);
    PrefsFile::DeleteKey(kLastSceneKey);
    lastDoor.clear();
    listBlocked.clear();
    lastScene.clear();
    targetPosition.clear();
}

// Locking a in "a;b;" gives "b;a;". The stored list is overwritten from memory, so it must be
// loaded first; the IsLocked call in OnActivationArea does that. A door's name must not contain a
// semicolon.
void Door::Lock(const Door& door) {
    const std::string& name = ObjectName(door);
    // Rebuild the list without the door, then append it: it is never held twice.
    std::string rebuilt;
    size_t from = 0;
    while (from < listBlocked.size()) {
        size_t end = listBlocked.find(';', from);
        if (end == std::string::npos) end = listBlocked.size();
        std::string entry = listBlocked.substr(from, end - from);
        if (!entry.empty() && entry != name) rebuilt += entry + ";";
        from = end + 1;
    }
    listBlocked = rebuilt + name + ";";
    PrefsFile::SetString(kBlockedKey, listBlocked);
    // The lock reaches the file at once, so a closed application keeps the cleared room.
    PrefsFile::Save();
}

bool Door::IsLocked(const Door& door) {
    if (listBlocked.empty()) {
        listBlocked = PrefsFile::GetString(kBlockedKey, "");
        lastDoor = PrefsFile::GetString(kLastDoorKey, "");
        lastScene = PrefsFile::GetString(kLastSceneKey, "");
    }
    return ListHolds(listBlocked, ObjectName(door));
}

void Door::Start() {
    area = GetComponent<InteractionArea>();
    // For example, passing door D3 sets lastDoor; the exit inside the room takes D3 here and, on
    // leaving, makes it the target where the player is put.
    if (positionName.empty()) positionName = lastDoor;
    const std::string& name = ObjectName(*this);
    if (positionPlayerIsDoor && name == lastDoor) targetPosition = name;
    if (name == targetPosition) {
        if (Player* p = Player::onStage.get()) {
            engine::Vector3 at = p->transform()->position();
            at.x = transform()->position().x;
            p->transform()->SetPosition(at);
            if (soundCurrentDoor) p->PlaySound(soundCurrentDoor);
        }
        targetPosition.clear();
    }
    // This comes last: a locked door is removed here, yet must still have placed the player who
    // returns to it.
    Block();
}

void Door::Block() {
    if (blockDoor && IsLocked(*this) && enabled()) {
        if (engine::GameObject* mark = markClearRoom.get()) {
            mark->SetActive(true);
            if (mark->transform()->parent() == transform()) {
                // Moved beside the door, or the mark would be destroyed with it.
                mark->transform()->SetParent(transform()->parent());
                mark->SetName(gameObject()->name() + "." + mark->name());
            }
        }
        // A later Block call finds the door disabled and falls to the lower branch; with the mark
        // forgotten, it cannot destroy it.
        markClearRoom = nullptr;
        if (InteractionArea* a = area.get()) {
            a->radius = 0;
            a->SetEnabled(false);
        }
        area = nullptr;
        SetEnabled(false);
        gameObject()->SetActive(false);
        engine::Object::Destroy(gameObject());
        return;
    }
    if (engine::GameObject* mark = markClearRoom.get()) {
        mark->SetActive(false);
        engine::Object::Destroy(mark);
    }
    markClearRoom = nullptr;
}

void Door::OnActivationArea() {
    if (IsLocked(*this)) return;
    ScreenApperance* fade = ScreenApperance::main.get();
    // The door may be gone when the fade ends, so the callback holds a reference that it checks.
    engine::ObjectRef<Door> self(this);
    auto done = [self](const std::string& n) {
        if (Door* d = self.get()) d->OnScreenExit(n);
    };
    if (fade) fade->PlayExit(gameObject()->name(), done);
    else done(gameObject()->name());
}

void Door::OnScreenExit(const std::string& nameObject) {
    if (nameObject != gameObject()->name()) return;
    targetPosition = positionName;
    if (blockDoor) Lock(*this);
    if (positionPlayerIsDoor) {
        lastDoor = gameObject()->name();
        lastScene = engine::SceneManager::activeSceneName();
        PrefsFile::SetString(kLastDoorKey, lastDoor);
        PrefsFile::SetString(kLastSceneKey, lastScene);
    }
    engine::SceneManager::LoadScene(sceneName);
}

}  // namespace game
