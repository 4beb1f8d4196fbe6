/*
 * Builds the corridor level of the saving-people mode and registers it together with the mode's
 * start screen. Both draw on the one setup from PeopleSetup. The level takes its frame and
 * dressing from the shared level helpers, then gathers the spawners and the GameSavingPeople
 * session on one Director object. Persons come out of the same spawner list as the zombies, and
 * the session receives the HUD's counter and title to work with.
 */
#include "content/scenes/PeopleScenes.h"

#include "content/art/PersonTemplate.h"
#include "content/data/PeopleData.h"
#include "content/scenes/LevelBuild.h"
#include "content/scenes/LevelDressing.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/UI/ScreenTitleLevel.h"
#include "game/session/GameSavingPeople.h"
#include "game/session/ManagerZombies.h"

namespace content {

using namespace engine;
using namespace content::level;
using namespace content::dressing;

namespace {

void BuildPeopleLevel() {
    BuildScope scope;
    const PeopleMode& m = PeopleSetup();
    const LevelSetup& s = m.level;
    LevelFrame f = BuildLevelFrame(s, Color::FromHex(0x111418));
    DressLevel(s);
    const bool ru = Russian();

    // The people saved, where the other levels count the zombies left.
    Transform* canvas = f.hud.canvas->transform();
    Text* saved = Label("Saved", canvas, {0, 1}, {0, 1}, {24, -62}, {200, 34}, 28, TextAnchor::UpperLeft,
                        Color::FromHex(0x9fc47a), "0");
    Label("SavedCaption", canvas, {0, 1}, {0, 1}, {24, -96}, {240, 24}, 16, TextAnchor::UpperLeft,
          Color::FromHex(0xd8d2c4), ru ? "спасено" : "saved");
    f.hud.title->titleComplete->SetText(ru ? "Все спасены" : "Everyone is out");
    // As last sibling the title draws over the two labels just added to the canvas.
    f.hud.title->transform()->SetAsLastSibling();

    auto* d = GameObject::Create("Director");
    d->transform()->SetPosition({s.directorX, 0, 0});
    AddSpawners(d, s);
    // This lookup has to come after AddSpawners, which fills the Director. The person is appended,
    // so the zombies already listed stay in, and if no manager is found the level simply has no
    // persons.
    if (auto* spawner = d->GetComponent<game::ManagerZombies>()) {
        game::ZombieWithCharacter person;
        person.name = "person";
        person.priority = m.personShare;
        person.zombie = PersonPrefab();
        spawner->zombies.push_back(std::move(person));
    }
    auto* people = d->AddComponent<game::GameSavingPeople>();
    people->timeCrowd = s.timeCrowd;
    people->interval = s.interval;
    people->roomRightWall = m.roomRightWall;
    people->targetCameraSize = m.targetCameraSize;
    // The result screen opens from the menu; a run that goes on replays from the start screen.
    people->sceneComplete = "Menu";
    people->sceneReplay = s.startScene;
    people->titleLevel = f.hud.title;
    people->scoresCurrent = saved;
}

}  // namespace

void RegisterPeopleScenes() {
    static bool done = false;
    if (done) return;
    done = true;
    const PeopleMode& m = PeopleSetup();
    SceneManager::Register(m.level.scene, [] { BuildPeopleLevel(); });
    // The lambda holds a reference, not a copy, so the setup has to outlive the registration.
    SceneManager::Register(m.level.startScene, [&m] { BuildModeStart(m.level); });
}

}  // namespace content
