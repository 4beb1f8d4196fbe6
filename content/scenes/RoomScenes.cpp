/*
 * Builds the rooms mode: one corridor scene with a door to each room, one scene per room, and the
 * start screen. Corridor and rooms share the level frame and dressing helpers but put their own
 * walls behind the play area. Doors tie the scenes together by name: a corridor door holds its
 * room's scene name, and a room's ResultClearingRoom holds the corridor's name and that of an
 * optional next room. These names must agree with the ones RegisterRoomScenes passes to
 * SceneManager.
 */
#include "content/scenes/RoomScenes.h"

#include <string>
#include <vector>

#include "content/art/PixelNoise.h"
#include "content/art/PlayerRig.h"
#include "content/art/RoomArt.h"
#include "content/art/zombieKinds.h"
#include "content/audio/Sounds.h"
#include "content/data/AdsSettings.h"
#include "content/data/RoomsData.h"
#include "content/scenes/LevelBuild.h"
#include "content/scenes/LevelDressing.h"
#include "content/scenes/LevelControls.h"
#include "content/scenes/LevelControlsTouch.h"
#include "content/scenes/LevelPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/MainMenu/GamePause.h"
#include "game/Scene/BackgroundMoveSky.h"
#include "game/Scene/BackgroundRandom.h"
#include "game/Scene/BackgroundRepeat.h"
#include "game/Scene/DeadZombie.h"
#include "game/Scene/Door.h"
#include "game/Scene/InteractionArea.h"
#include "game/Scene/RenderDetail.h"
#include "game/Scene/RenderSignalArea.h"
#include "game/Scene/Showfall.h"
#include "game/Scene/SpriteFurniture.h"
#include "game/Scene/SpriteRoom.h"
#include "game/Scene/SpriteRoomOnce.h"
#include "game/Scene/StreetBackground.h"
#include "game/Scene/TriggerBySpriteSkin.h"
#include "game/Scene/TriggerZombie.h"
#include "game/UI/ScreenApperance.h"
#include "game/UI/ScreenTitleLevel.h"
#include "game/core/AnimatorSprite.h"
#include "game/player/CameraGame.h"
#include "game/player/Player.h"
#include "game/session/ManagerZombies.h"
#include "game/session/ResultClearingRoom.h"
#include "game/session/ResultNextCorridor.h"

namespace content {

using namespace engine;
using namespace content::level;
using Mode = game::SpriteRoom::ModeSelectSprite;
using namespace content::dressing;

namespace {

// The gallery: a walkway along the house under the night sky, far rooftops that repeat, snow,
// the doors to the rooms and the corridor's end.
void BuildCorridor() {
    BuildScope scope;
    const RoomsMode& m = RoomsSetup();
    // The setup is copied so that the standard background panels can be switched off for this
    // build without touching the shared data.
    LevelSetup s = m.corridor;
    s.backgroundPanels = false;
    BuildLevelFrame(s, Color::FromHex(0x0a0c16));

    GameObject* back = GameObject::Create("Backgrounds");
    // The sky slides across the walk as the camera moves.
    std::vector<SpritePtr> skies;
    // All skies go to the mover, while the renderer starts with the first one, so kSkies must be
    // at least 1.
    for (int i = 0; i < roomart::kSkies; ++i) skies.push_back(roomart::Sky(i));
    SpriteRenderer* sky = Prop("Sky", back->transform(), skies[0], {s.leftWall, 5.0f, 0}, "Background", -20);
    auto* moveSky = sky->gameObject()->AddComponent<game::BackgroundMoveSky>();
    moveSky->skin = skies;
    moveSky->render = sky;

    // Far rooftops: a street of houses that swap places, repeated beside the camera.
    GameObject* street = GameObject::Create("Rooftops", back->transform());
    street->transform()->SetPosition({0, 5.6f, 0});
    auto* rows = street->AddComponent<game::BackgroundRepeat>();
    std::vector<ObjectRef<SpriteRenderer>> houses;
    float x = 0;
    for (int i = 0; i < 9; ++i) {
        // The hash depends only on the index and fixed numbers, so the street has the same row of
        // houses on every build. The remainder picks one of three rooftops, 3, 4 or 5 units wide.
        const int w = static_cast<int>(PixelHash(i, 3, 77) % 3);
        const float width = 3.0f + w;
        // x is the left edge of the next house and a sprite is placed by its centre, hence half
        // the width. A first house 3 wide is centred at 1.5 and the second starts at 3, leaving no
        // gaps.
        SpriteRenderer* h =
            Prop("House", street->transform(), roomart::Rooftop(w), {x + width / 2, 5.6f, 0}, "Background", -15);
        houses.emplace_back(h);
        rows->renders.emplace_back(h);
        x += width;
    }
    // Both components work on the same nine renderers: BackgroundRepeat got them in renders, and
    // StreetBackground gets them here as its house list.
    street->AddComponent<game::StreetBackground>()->houseList = houses;
    // Snow falls behind the gallery's wall and melts on its coping.
    GameObject* snow = GameObject::Create("Snowfall", back->transform());
    snow->transform()->SetPosition({0, 11.5f, 0});
    snow->AddComponent<game::RenderDetail>();
    auto* snowModel = snow->AddComponent<SpriteRenderer>();
    snowModel->SetSortingLayerName("Background");
    snowModel->SetSortingOrder(-12);
    auto* fall = snow->AddComponent<game::Showfall>();
    fall->quantity = 90;
    fall->gravity = {0.25f, -0.9f};
    // The ground reaches 4 units past both walls, which is why the width adds 8. With walls at 0
    // and 50 it starts at -4, is 58 wide and ends at 54.
    fall->ground = {s.leftWall - 4, 6.3f, s.rightWall - s.leftWall + 8, 0.4f};
    fall->sprities = {roomart::Snowflake(0), roomart::Snowflake(1), roomart::Snowflake(2)};
    fall->render = snowModel;

    // The gallery's low wall, its skin picked against the run's background skin.
    GameObject* wall = GameObject::Create("GalleryWall");
    // Panels stand 20 apart and are placed by their centre at wx + 10, so the first is centred on
    // the left wall. With walls at 0 and 50 the centres are 0, 20, 40 and 60, which carries the
    // wall past both ends.
    for (float wx = s.leftWall - 10; wx < s.rightWall + 20; wx += 20) {
        SpriteRenderer* panel =
            Prop("Wall", wall->transform(), roomart::GalleryWall(0), {wx + 10, 0, 0}, "Background", -5);
        panel->gameObject()->AddComponent<game::SpriteCorridor>()->skins = {
            roomart::GalleryWall(0), roomart::GalleryWall(1), roomart::GalleryWall(2)};
    }

    GameObject* dressing = GameObject::Create("Dressing");
    const std::vector<SpritePtr> doorSprites = DoorSprites();
    for (size_t i = 0; i < m.doors.size(); ++i) {
        const RoomDoor& d = m.doors[i];
        GameObject* door = GameObject::Create(d.name, dressing->transform());
        door->transform()->SetPosition({d.x, 0, 0});
        door->tag = "Door";
        Prop("DoorSprite", door->transform(), roomart::Door(static_cast<uint32_t>(i)), {d.x, 0, 0}, "BackProps", 2);
        GameObject* mark = GameObject::Create("Cleared", door->transform(), false);
        mark->AddComponent<SpriteRenderer>()->SetSprite(roomart::DoorCleared());
        mark->GetComponent<SpriteRenderer>()->SetSortingLayerName("BackProps");
        mark->GetComponent<SpriteRenderer>()->SetSortingOrder(2);
        UseArea(door, 1.1f);
        auto* dc = door->AddComponent<game::Door>();
        // This must equal the level.scene of a room, the name its builder is registered under.
        dc->sceneName = d.room;
        dc->positionPlayerIsDoor = true;
        dc->blockDoor = true;
        dc->markClearRoom = mark;
        dc->soundCurrentDoor = Sounds::Get("door_open");
    }
    // The corridor's end: the doors are forgotten and the next corridor begins.
    GameObject* end = GameObject::Create("CorridorEnd", dressing->transform());
    end->transform()->SetPosition({m.corridorEndX, 0, 0});
    Prop("ExitSprite", end->transform(), roomart::Door(2), {m.corridorEndX, 0, 0}, "BackProps", 2);
    UseArea(end, 1.1f);
    end->AddComponent<game::ResultNextCorridor>();
    auto* next = end->AddComponent<game::Door>();
    // The exit leads to this same scene, so the next corridor is built by BuildCorridor again.
    next->sceneName = s.scene;
    next->positionName = "CorridorStart";

    // The wall pieces, windows, furniture and body below stand at fixed x positions, from 2.5 to
    // 43, and do not follow the walls. A change of the corridor's length has to be matched here by
    // hand.
    for (int i = 0; i < 5; ++i) DressWall(dressing->transform(), 2.5f + i * 10.0f, 4.6f, i, 6.2f);
    for (float wx : {12.0f, 22.0f, 32.0f, 42.0f}) Window(dressing->transform(), wx, true);
    Furnish(dressing->transform(), {{3, 0}, {7, 0}, {12, 0}, {17, 0}, {22, 0}, {27, 0}, {33, 0}, {37, 0}, {43, 0}}, 4,
            doorSprites);
    DeadBody(dressing->transform(), 30);
}

// One builder serves every room, and the differences come from the RoomSetup: its level, spawners,
// windows, furniture points and next room. The level part is copied before it is changed, as in
// the corridor.
void BuildRoom(const RoomSetup& r) {
    BuildScope scope;
    const RoomsMode& m = RoomsSetup();
    LevelSetup s = r.level;
    s.backgroundPanels = false;
    BuildLevelFrame(s, Color::FromHex(0x0c0e10));

    // The room's wall takes one of its skins at random for the whole run.
    GameObject* back = GameObject::Create("RoomWall");
    for (float wx = s.leftWall - 10; wx < s.rightWall + 20; wx += 20)
        Prop("Wall", back->transform(), roomart::RoomWall(0), {wx + 10, 0, 0}, "Background", 0);
    // The component sits on the parent of all the panels, and its ID is the same literal in every
    // room, so the rooms share one choice. currentSprite must be the sprite the panels were built
    // with, RoomWall(0).
    auto* random = back->AddComponent<game::BackgroundRandom>();
    random->ID = "roomsWall";
    random->currentSprite = {roomart::RoomWall(0)};
    // Counting starts at 1 because skin 0 is already on the wall. Skin 1 has its own colour and
    // all later skins share the other.
    for (int k = 1; k < roomart::kRoomWallSkins; ++k)
        random->skins.push_back(
            {"skin" + std::to_string(k), Color::FromHex(k == 1 ? 0x0a1014 : 0x120c0a), {roomart::RoomWall(k)}});

    // The director stands at the way back; its use area is the exit to the corridor.
    GameObject* d = GameObject::Create("Room");
    d->transform()->SetPosition({s.directorX, 0, 0});
    Prop("ExitSprite", d->transform(), roomart::Door(1), {s.directorX, 0, 0}, "BackProps", 2);
    game::InteractionArea* exit = UseArea(d, 1.4f);
    exit->onceActivate = true;
    auto* director = d->AddComponent<game::ResultClearingRoom>();
    director->sceneCorridor = m.corridor.scene;
    director->sceneGameOver = "Menu";
    director->sceenNextRoom = r.nextRoom;
    // An empty nextRoom means no second door is built and doorNextRoom keeps its default.
    // Otherwise the door stands 1.5 units inside the right wall, at 28.5 for a wall at 30.
    if (!r.nextRoom.empty()) {
        GameObject* nd = GameObject::Create("DoorNextRoom");
        nd->transform()->SetPosition({s.rightWall - 1.5f, 0, 0});
        Prop("DoorSprite", nd->transform(), roomart::Door(0), {s.rightWall - 1.5f, 0, 0}, "BackProps", 2);
        director->doorNextRoom = UseArea(nd, 1.2f);
    }

    GameObject* holder = GameObject::Create("Spawners");
    holder->transform()->SetPosition({s.directorX, 0, 0});
    for (size_t i = 0; i < s.spawners.size(); ++i) {
        GameObject* g = GameObject::Create("Spawner" + std::to_string(i), holder->transform());
        // Each spawner gets its own object and a copy of the setup holding just that one entry.
        // This way the manager fetched from the object below belongs to this entry and can be
        // marked as hard by itself.
        LevelSetup one = s;
        one.spawners = {s.spawners[i]};
        AddSpawners(g, one);
        // The last hardSpawners entries are the hard ones, so their order in the data matters.
        // With 5 spawners and 2 hard ones the limit is 3, and entries 3 and 4 are added. The casts
        // keep the subtraction signed: with 2 spawners and 3 hard ones the limit is -1 and both
        // count as hard, where an unsigned value would wrap round.
        if (static_cast<int>(i) >= static_cast<int>(s.spawners.size()) - r.hardSpawners)
            director->hardManagers.emplace_back(g->GetComponent<game::ManagerZombies>());
    }

    GameObject* dressing = GameObject::Create("Dressing");
    // The condition is the same as 2 + i * 7 < rightWall, so no piece is placed at or beyond the
    // right wall. For a wall at 30 the pieces stand at 2, 9, 16 and 23.
    for (int i = 0; i * 7.0f < s.rightWall - 2; ++i) DressWall(dressing->transform(), 2 + i * 7.0f, 4.8f, i, 7.6f);
    for (float wx : r.windows) Window(dressing->transform(), wx, false);
    std::vector<SpritePtr> doors = DoorSprites();
    Furnish(dressing->transform(), r.furniturePoints, 3, doors);
    DeadBody(dressing->transform(), s.rightWall * 0.5f);
}

}  // namespace

void RegisterRoomScenes() {
    static bool done = false;
    if (done) return;
    // The flag is set before registering, so a repeated call returns early and no scene is
    // registered twice.
    done = true;
    const RoomsMode& m = RoomsSetup();
    SceneManager::Register(m.corridor.scene, [] { BuildCorridor(); });
    // The capture refers to the element inside m.rooms, not to the loop variable, so it stays
    // valid after the loop. The rooms list must therefore not be resized or destroyed while the
    // scenes are registered.
    for (const RoomSetup& r : m.rooms) SceneManager::Register(r.level.scene, [&r] { BuildRoom(r); });
    SceneManager::Register(m.corridor.startScene, [&m] { BuildModeStart(m.corridor); });
}

}  // namespace content
