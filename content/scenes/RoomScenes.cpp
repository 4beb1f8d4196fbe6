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

namespace {

// Everything a level of the mode shares: camera, shell, HUD, player with its controls, the
// fade, the pause window's order and the advertisement controller.
struct Frame {
    PlayerRigParts rig;
    Hud hud;
};

Frame BuildFrame(const LevelSetup& s, Color sky) {
    Frame f;
    auto* camGo = GameObject::Create("Main Camera");
    camGo->tag = "MainCamera";
    camGo->transform()->SetPosition({s.playerX, 4.6f, -10});
    auto* cam = camGo->AddComponent<Camera>();
    cam->SetOrthographicSize(5.62f);
    cam->SetBackgroundColor(sky);
    camGo->AddComponent<AudioSource>();
    auto* cg = camGo->AddComponent<game::CameraGame>();
    cg->leftWall = s.leftWall;
    cg->rightWall = s.rightWall;
    cg->width = 10;

    Collider2D* noShot = BuildRoomShell(s);
    f.hud = BuildHud("");
    // The rooms have no zombies count: the room is clear when its exit opens.
    f.hud.zombies->gameObject()->SetActive(false);
    if (Transform* caption = f.hud.canvas->transform()->Find("ZombiesCaption")) caption->gameObject()->SetActive(false);

    PlayerSetup ps;
    ps.position = {s.playerX, 0, 0};
    ps.leftWall = s.leftWall + 0.5f;
    ps.rightWall = s.rightWall - 0.5f;
    ps.mainWeapon = kDefaultMainWeapon;
    ps.backupWeapon = kDefaultBackupWeapon;
    f.rig = BuildPlayer(ps);
    BuildLevelControls(f.hud.canvas, f.rig.player, f.rig.mover);
    LinkLevelPlayer(f.rig.player);
    f.rig.player->wallColliderNoShot = noShot;
    f.rig.root->AddComponent<LevelControls>();
    if (game::Player* p = f.rig.player; p && p->buttonUse)
        if (auto* img = dynamic_cast<Image*>(p->buttonUse->targetGraphic())) img->SetSprite(roomart::UseIcon());

    // The fade covers the screen when a door is used and uncovers it as the scene begins.
    RectTransform* fade = UI("ScreenFade", f.hud.canvas->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, true);
    auto* fadeImg = fade->gameObject()->AddComponent<Image>();
    fadeImg->color = Color{0, 0, 0, 1};
    auto* appear = fade->gameObject()->AddComponent<game::ScreenApperance>();
    appear->time = 0.6f;
    appear->action = game::ScreenApperance::Action::Enter;
    f.hud.zombies->transform()->SetAsLastSibling();
    f.hud.title->transform()->SetAsLastSibling();
    if (game::GamePause* pause = game::GamePause::current()) pause->transform()->SetAsLastSibling();
    AddAdvertisementController(GameObject::Create("Ads"), true);
    return f;
}

SpriteRenderer* Prop(const char* name, Transform* parent, const SpritePtr& s, Vector3 pos, const char* layer, int order) {
    return Sprite(name, parent, s, pos, layer, order);
}

// A use area with its button's place over it and a pulsing lamp above it.
game::InteractionArea* UseArea(GameObject* on, float radius) {
    auto* area = on->AddComponent<game::InteractionArea>();
    area->radius = radius;
    area->icon = roomart::UseIcon();
    area->rectButton = {-0.55f, 1.0f, 1.1f, 1.1f};
    SpriteRenderer* glow =
        Prop("Signal", on->transform(), roomart::Lamp(), on->transform()->position() + Vector3{0, 3.1f, 0}, "BackProps", 4);
    auto* signal = on->AddComponent<game::RenderSignalArea>();
    signal->render = glow;
    signal->colorRender = Color{1, 1, 1, 0.35f};
    return area;
}

// Seeded wall dressing of one wall section: a picture, a poster seen once per run, a stain and
// a lamp, each on its own seed rule; the small pieces go with the detail option.
void DressWall(Transform* parent, float x, float y, int index, float lampY) {
    std::vector<SpritePtr> pictures;
    for (int i = 0; i < roomart::kWallPictures; ++i) pictures.push_back(roomart::WallPicture(i));
    SpriteRenderer* pic = Prop("Picture", parent, pictures[0], {x, y, 0}, "BackProps", 1);
    auto* room = pic->gameObject()->AddComponent<game::SpriteRoom>();
    room->modeSelect = Mode::RandomCorridor;
    room->sprites = pictures;
    room->rangeRandom = 6;
    room->rotateRandom = 2;
    room->slideX = 0.4f;
    room->flipX = true;
    room->destroy = true;

    std::vector<SpritePtr> posters;
    for (int i = 0; i < roomart::kPosters; ++i) posters.push_back(roomart::Poster(i));
    SpriteRenderer* poster = Prop("Poster", parent, posters[0], {x + 2.2f, y - 0.3f, 0}, "BackProps", 1);
    auto* once = poster->gameObject()->AddComponent<game::SpriteRoomOnce>();
    once->sprites = posters;
    once->randomRange = 8;
    once->rotateRandom = 3;
    once->destroy = true;

    std::vector<SpritePtr> stains;
    for (int i = 0; i < roomart::kStains; ++i) stains.push_back(roomart::Stain(i));
    SpriteRenderer* stain = Prop("Stain", parent, stains[0], {x - 1.8f, y - 1.2f, 0}, "BackProps", 0);
    stain->gameObject()->AddComponent<game::RenderDetail>();
    auto* st = stain->gameObject()->AddComponent<game::SpriteRoom>();
    st->modeSelect = Mode::RandomScene;
    st->sprites = stains;
    st->rangeRandom = 5;
    st->slideX = 0.6f;
    st->slideY = 0.3f;
    st->flipX = true;
    st->destroy = true;

    SpriteRenderer* lamp = Prop("Lamp", parent, roomart::Lamp(), {x + 1, lampY, 0}, "BackProps", 3);
    lamp->gameObject()->AddComponent<game::RenderDetail>();
    auto* lr = lamp->gameObject()->AddComponent<game::SpriteRoom>();
    lr->modeSelect = Mode::StepLoop;
    lr->rangeRandom = 1 + index % 2;
    lr->destroy = true;
    // The lamp's glow on the wall stays only while the lamp is there.
    SpriteRenderer* glow = Prop("LampGlow", parent, roomart::Stain(1), {x + 1, lampY - 0.9f, 0}, "BackProps", 0);
    glow->SetColor({1, 0.95f, 0.7f, 0.25f});
    auto* keep = glow->gameObject()->AddComponent<game::SpriteRoomDestroy>();
    keep->render = lamp;
    keep->sprite = roomart::Lamp();
}

// A dead body lying in one of its postures, or nothing: a branch of two.
void DeadBody(Transform* parent, float x) {
    GameObject* branch = GameObject::Create("DeadBodyBranch", parent);
    branch->transform()->SetPosition({x, 0, 0});
    branch->AddComponent<game::BackgroundGenerator>();
    GameObject* choice = GameObject::Create("Choice", branch->transform());
    GameObject* body = GameObject::Create("DeadBody", choice->transform());
    GameObject::Create("Nothing", choice->transform());
    body->transform()->SetLocalPosition({0, 0.25f, 0});
    auto* dead = body->AddComponent<game::DeadZombie>();
    const char* names[4] = {"Torso", "Head", "Arm", "Leg"};
    for (int i = 0; i < 4; ++i) {
        SpriteRenderer* r =
            Prop(names[i], body->transform(), roomart::BodyPart(i), body->transform()->position(), "Corpses", i == 0 ? 1 : 0);
        dead->renders.emplace_back(r);
    }
    // Three postures: sprawled, curled and face down.
    const std::vector<std::vector<game::TransformBodyPosture>> postures = {
        {{"Torso", {0, 0, 90}}, {"Head", {-0.8f, 0.05f, 80}}, {"Arm", {-0.2f, 0.3f, 30}}, {"Leg", {0.85f, -0.05f, 95}}},
        {{"Torso", {0, 0.05f, 70}}, {"Head", {-0.7f, 0.3f, 40}}, {"Arm", {0.2f, -0.1f, 120}}, {"Leg", {0.6f, 0.2f, 150}}},
        {{"Torso", {0, 0, 270}}, {"Head", {0.8f, 0, 275}}, {"Arm", {0.1f, -0.15f, 300}}, {"Leg", {-0.85f, 0, 265}}},
    };
    for (const auto& p : postures) body->AddComponent<game::DeadZombieBodyPosture>()->positions = p;
}

// Furniture pieces of a room: each takes a free point that neither stands in another piece nor
// in front of a door.
void Furnish(Transform* parent, const std::vector<Vector2>& points, int pieces, const std::vector<SpritePtr>& doors) {
    std::vector<SpritePtr> kinds;
    for (int k = 0; k < roomart::kFurnitureKinds; ++k) kinds.push_back(roomart::Furniture(k));
    for (int i = 0; i < pieces; ++i) {
        SpriteRenderer* r = Prop("Furniture", parent, kinds[0], {points.empty() ? 0 : points[0].x, 0, 0}, "BackProps", 5);
        r->gameObject()->tag = "Furniture";
        auto* f = r->gameObject()->AddComponent<game::SpriteFurniture>();
        f->modeSelect = Mode::Random;
        f->sprites = kinds;
        f->flipX = true;
        f->modeSelectPoint = Mode::Random;
        f->positions = points;
        f->doorSpriteList = doors;
    }
}

std::vector<SpritePtr> DoorSprites() {
    return {roomart::Door(0), roomart::Door(1), roomart::Door(2), roomart::DoorCleared()};
}

// A window zombies come through: the broken one makes a wall-break trigger below it.
Prefab WallBreakTrigger() {
    return Prefab{"WallBreakTrigger", [](Transform* parent) {
                      GameObject* g = GameObject::Create("WallBreak", parent);
                      auto* area = g->AddComponent<game::TriggerPlayerArea>();
                      area->radius = 7;
                      area->localPosition = {0, 0, 0};
                      SpriteRenderer* hole = Prop("Hole", g->transform(), roomart::WallHole(), {0, 4.2f, 0}, "BackProps", 2);
                      GameObject* glassGo = GameObject::Create("Glass", g->transform());
                      glassGo->transform()->SetLocalPosition({0, 3.8f, 0});
                      auto* glassR = glassGo->AddComponent<SpriteRenderer>();
                      glassR->SetSortingLayerName("Effects");
                      auto* glass = glassGo->AddComponent<game::AnimatorSprite>();
                      glass->animations = {{"break", roomart::GlassFrames()}};
                      glass->speed = 12;
                      glass->loop = false;
                      auto* wall = g->AddComponent<game::TriggerZombieWallBreak>();
                      wall->zombie = ZombieKindPrefab(ZombieKind::Runner);
                      wall->nextZombie = {ZombieKindPrefab(ZombieKind::Walker), ZombieKindPrefab(ZombieKind::Runner)};
                      wall->maxNextZombieReset = 2;
                      wall->resetAreaDistance = {-4, 0, 3};
                      wall->resetAreaTransform = {0, 0, 5};
                      wall->aggressionScale = 0.6f;
                      wall->startAnimations = {};
                      wall->wallHoleRender = hole;
                      wall->glassAnimation = glass;
                      wall->soundList = {Sounds::Get("glass_break"), Sounds::Get("hit_glass")};
                      return g;
                  }};
}

void Window(Transform* parent, float x, bool withTrigger) {
    SpriteRenderer* w = Prop("Window", parent, roomart::Window(false), {x, 4.2f, 0}, "BackProps", 1);
    auto* room = w->gameObject()->AddComponent<game::SpriteRoom>();
    room->modeSelect = withTrigger ? Mode::Corridor : Mode::RandomScene;
    room->sprites = {roomart::Window(false), roomart::Window(true)};
    if (!withTrigger) return;
    auto* skin = w->gameObject()->AddComponent<game::TriggerBySpriteSkin>();
    skin->spriteSkins = {roomart::Window(true)};
    skin->triggerTemplates = {WallBreakTrigger()};
    skin->localPosition = {0, -4.2f, 0};
    skin->furnitureRadius = 1;
    skin->boundsSizeScale = {0.8f, 0.8f};
}

// The gallery: a walkway along the house under the night sky, far rooftops that repeat, snow,
// the doors to the rooms and the corridor's end.
void BuildCorridor() {
    BuildScope scope;
    const RoomsMode& m = RoomsSetup();
    LevelSetup s = m.corridor;
    s.backgroundPanels = false;
    BuildFrame(s, Color::FromHex(0x0a0c16));

    GameObject* back = GameObject::Create("Backgrounds");
    // The sky slides across the walk as the camera moves.
    std::vector<SpritePtr> skies;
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
        const int w = static_cast<int>(PixelHash(i, 3, 77) % 3);
        const float width = 3.0f + w;
        SpriteRenderer* h = Prop("House", street->transform(), roomart::Rooftop(w), {x + width / 2, 5.6f, 0}, "Background", -15);
        houses.emplace_back(h);
        rows->renders.emplace_back(h);
        x += width;
    }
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
    fall->ground = {s.leftWall - 4, 6.3f, s.rightWall - s.leftWall + 8, 0.4f};
    fall->sprities = {roomart::Snowflake(0), roomart::Snowflake(1), roomart::Snowflake(2)};
    fall->render = snowModel;

    // The gallery's low wall, its skin picked against the run's background skin.
    GameObject* wall = GameObject::Create("GalleryWall");
    for (float wx = s.leftWall - 10; wx < s.rightWall + 20; wx += 20) {
        SpriteRenderer* panel = Prop("Wall", wall->transform(), roomart::GalleryWall(0), {wx + 10, 0, 0}, "Background", -5);
        panel->gameObject()->AddComponent<game::SpriteCorridor>()->skins = {roomart::GalleryWall(0), roomart::GalleryWall(1),
                                                                             roomart::GalleryWall(2)};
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
    next->sceneName = s.scene;
    next->positionName = "CorridorStart";

    for (int i = 0; i < 5; ++i) DressWall(dressing->transform(), 2.5f + i * 10.0f, 4.6f, i, 6.2f);
    for (float wx : {12.0f, 22.0f, 32.0f, 42.0f}) Window(dressing->transform(), wx, true);
    Furnish(dressing->transform(), {{3, 0}, {7, 0}, {12, 0}, {17, 0}, {22, 0}, {27, 0}, {33, 0}, {37, 0}, {43, 0}}, 4,
            doorSprites);
    DeadBody(dressing->transform(), 30);
}

void BuildRoom(const RoomSetup& r) {
    BuildScope scope;
    const RoomsMode& m = RoomsSetup();
    LevelSetup s = r.level;
    s.backgroundPanels = false;
    BuildFrame(s, Color::FromHex(0x0c0e10));

    // The room's wall takes one of its skins at random for the whole run.
    GameObject* back = GameObject::Create("RoomWall");
    for (float wx = s.leftWall - 10; wx < s.rightWall + 20; wx += 20)
        Prop("Wall", back->transform(), roomart::RoomWall(0), {wx + 10, 0, 0}, "Background", 0);
    auto* random = back->AddComponent<game::BackgroundRandom>();
    random->ID = "roomsWall";
    random->currentSprite = {roomart::RoomWall(0)};
    for (int k = 1; k < roomart::kRoomWallSkins; ++k)
        random->skins.push_back({"skin" + std::to_string(k), Color::FromHex(k == 1 ? 0x0a1014 : 0x120c0a), {roomart::RoomWall(k)}});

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
        LevelSetup one = s;
        one.spawners = {s.spawners[i]};
        AddSpawners(g, one);
        if (static_cast<int>(i) >= static_cast<int>(s.spawners.size()) - r.hardSpawners)
            director->hardManagers.emplace_back(g->GetComponent<game::ManagerZombies>());
    }

    GameObject* dressing = GameObject::Create("Dressing");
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
    done = true;
    const RoomsMode& m = RoomsSetup();
    SceneManager::Register(m.corridor.scene, [] { BuildCorridor(); });
    for (const RoomSetup& r : m.rooms) SceneManager::Register(r.level.scene, [&r] { BuildRoom(r); });
    SceneManager::Register(m.corridor.startScene, [&m] { BuildModeStart(m.corridor); });
}

}  // namespace content
