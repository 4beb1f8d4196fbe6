/*
 * Registers the two scenes of the forest mode and builds its night path from the data in
 * ForestSetup(). The shared level helpers make the frame and the dressing first; the noise meter
 * is then hung on the frame's canvas. A director object carries the spawners and the
 * ForestGameManager, which receives the meter, the zombie prefabs and the limits. Triggers and the
 * exit door are placed last, at positions taken from the same data.
 */
#include "content/scenes/ForestScenes.h"

#include <string>

#include "content/art/RoomArt.h"
#include "content/art/zombieKinds.h"
#include "content/data/ForestData.h"
#include "content/scenes/LevelBuild.h"
#include "content/scenes/LevelDressing.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Scene/Door.h"
#include "game/Scene/InteractionArea.h"
#include "game/Scene/TriggerPlayerArea.h"
#include "game/Scene/TriggerZombie.h"
#include "game/session/ForestGameManager.h"
#include "game/session/ManagerZombies.h"

namespace content {

using namespace engine;
using namespace content::level;
using namespace content::dressing;

namespace {

void BuildForest() {
    BuildScope scope;
    const ForestMode& m = ForestSetup();
    const LevelSetup& s = m.level;
    LevelFrame f = BuildLevelFrame(s, Color::FromHex(0x070a10));
    DressLevel(s);
    const bool ru = Russian();

    // The noise meter under the score: a bar that fills with the shots, and the signal text.
    Transform* canvas = f.hud.canvas->transform();
    RectTransform* back = UI("NoiseBack", canvas, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -104}, {300, 16}, true);
    back->gameObject()->AddComponent<Image>()->color = Color::FromHex(0x101214, 0.7f);
    // Stretched over the whole back panel by its anchors, with no size of its own. The pivot on
    // the left edge keeps that end in place when the bar is scaled sideways.
    RectTransform* bar = UI("Noise", back->transform(), {0, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {0, 0}, true);
    auto* barImg = bar->gameObject()->AddComponent<Image>();
    barImg->raycastTarget = false;
    Text* signal = Label("NoiseSignal", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 120}, {400, 80}, 54,
                         TextAnchor::MiddleCenter, Color::FromHex(0xe8d46a), "");
    // Starts hidden and with empty text; the manager gets it below as noiseScaleText.
    signal->gameObject()->SetActive(false);
    Label("NoiseCaption", back->transform(), {0.5f, 0}, {0.5f, 1}, {0, -2}, {300, 22}, 16, TextAnchor::UpperCenter,
          Color::FromHex(0xd8d2c4), ru ? "шум" : "noise");

    auto* d = GameObject::Create("Director");
    d->transform()->SetPosition({s.playerX, 0, 0});
    AddSpawners(d, s);
    auto* forest = d->AddComponent<game::ForestGameManager>();
    forest->walls = m.walls;
    forest->zombies = {ZombieKindPrefab(ZombieKind::Walker), ZombieKindPrefab(ZombieKind::Runner),
                       ZombieKindPrefab(ZombieKind::Crawler), ZombieKindPrefab(ZombieKind::ClubCarrier),
                       ZombieKindPrefab(ZombieKind::Armoured)};
    forest->fastBackZombies = {ZombieKindPrefab(ZombieKind::Runner), ZombieKindPrefab(ZombieKind::Walker)};
    // The manager is handed the objects made above, so the meter has to be built before this
    // point.
    forest->noiseIndicator = barImg;
    forest->noiseScaleText = signal;
    forest->noiseMaxValue = m.noiseMaxValue;
    forest->maxAttackCrowdZombie = m.maxAttackCrowdZombie;
    // A lost game is set to go to the menu, while the exit door below leads back to the mode's
    // start scene.
    forest->sceneGameOver = "Menu";

    // Zombie triggers along the path: each sends a zombie out of the dark ahead of the player.
    for (size_t i = 0; i < m.triggers.size(); ++i) {
        GameObject* t = GameObject::Create("ZombieTrigger" + std::to_string(i));
        t->transform()->SetPosition({m.triggers[i], 0, 0});
        // Every trigger gets the same Walker and the same numbers; only its place on the path
        // comes from the data.
        auto* area = t->AddComponent<game::TriggerPlayerArea>();
        area->radius = 4;
        area->playerEvent = game::TriggerPlayerArea::PlayerAction::Random;
        auto* z = t->AddComponent<game::TriggerZombie>();
        z->zombie = ZombieKindPrefab(ZombieKind::Walker);
        z->position = {7, 0};
        z->aggressionArea = {2, 0, 6};
        z->resetAreaDistance = {-3, 0, 2};
        z->resetAreaTransform = {1, 0, 4};
        z->maxNextZombieReset = 2;
    }

    // The way out at the end of the path.
    GameObject* exit = GameObject::Create("ForestExit");
    exit->transform()->SetPosition({m.exitX, 0, 0});
    Prop("ExitSprite", exit->transform(), roomart::Door(1), {m.exitX, 0, 0}, "BackProps", 2);
    UseArea(exit, 1.3f);
    // Takes the name from the level data, the same one RegisterForestScenes registers, so the door
    // and the registration stay in step.
    exit->AddComponent<game::Door>()->sceneName = s.startScene;
}

}  // namespace

void RegisterForestScenes() {
    // Makes repeated calls harmless: only the first one registers the scenes.
    static bool done = false;
    if (done) return;
    done = true;
    const ForestMode& m = ForestSetup();
    SceneManager::Register(m.level.scene, [] { BuildForest(); });
    // This builder runs after the function has returned and still refers to the object behind m.
    // ForestSetup() must therefore go on returning a reference to lasting data; a value returned
    // by copy would leave the reference dangling.
    SceneManager::Register(m.level.startScene, [&m] { BuildModeStart(m.level); });
}

}  // namespace content
