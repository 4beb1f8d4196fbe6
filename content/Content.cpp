/*
 * Prepares the content layer in one call: gameplay hooks and advertising settings first, then each
 * scene's registration, and it names the scene a game start opens. The whole sequence runs at most
 * once per process, so callers may ask for it repeatedly.
 */
#include "content/Content.h"

#include "content/GameWiring.h"
#include "content/scenes/DebugBody.h"
#include "content/scenes/DebugGore.h"
#include "content/scenes/DebugPlayer.h"
#include "content/scenes/DemoScene.h"
#include "content/scenes/LevelScenes.h"
#include "content/scenes/RoomScenes.h"
#include "content/scenes/ForestScenes.h"
#include "content/scenes/TrainingScenes.h"
#include "content/scenes/PeopleScenes.h"
#include "content/scenes/DebugWeapons.h"
#include "content/scenes/DebugZombie.h"
#include "content/scenes/DebugZombieKinds.h"
#include "content/scenes/LoadingScene.h"
#include "content/scenes/MenuScene.h"
#include "content/data/AdsSettings.h"
#include "engine/core/Engine.h"

namespace content {

void RegisterAll() {
    static bool done = false;
    if (done) return;
    // Set before the work rather than after it, so a call that comes back here from one of the
    // registrations below returns at once instead of registering everything again.
    done = true;
    InstallGameWiring();
    ConfigureAdvertising();
    engine::SceneManager::Register("Demo", [] { BuildDemoScene(); });
    RegisterDebugBodyScene();
    RegisterWeaponContent();
    RegisterLoadingScene();
    RegisterMenuScene();
    RegisterLevelScenes();
    RegisterRoomScenes();
    RegisterForestScenes();
    RegisterTrainingScenes();
    RegisterPeopleScenes();
    RegisterDebugGoreScene();
    RegisterDebugPlayerScene();
    RegisterDebugZombieScene();
    RegisterDebugZombieKindsScene();
}

std::string FirstScene() {
    // The loader precomputes the damaged sprite copies, then opens the menu.
    return "Loading";
}

}  // namespace content
