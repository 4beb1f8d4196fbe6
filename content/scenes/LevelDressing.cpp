/*
 * Builds the scenery of level scenes out of sprite objects and gives them components that settle
 * the final picture, place or presence. The pieces hang under a parent given by the caller, and
 * nearly all of them are made through Prop. BuildLevelFrame puts together a scene's camera, shell,
 * HUD, player and fade, in an order where later steps use what earlier ones made: the controls
 * need the canvas and the player, and the drawing order is settled near the end. DressLevel picks
 * one set of scenery by the look of the setup.
 */
#include "content/scenes/LevelDressing.h"

#include <string>

#include "content/art/LevelArt.h"
#include "content/art/ParkArt.h"
#include "content/art/PixelNoise.h"
#include "content/art/RoomArt.h"
#include "content/art/zombieKinds.h"
#include "content/audio/Sounds.h"
#include "content/scenes/LevelBuild.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/player/Player.h"
#include "game/player/CameraGame.h"
#include "game/UI/ScreenTitleLevel.h"
#include "game/UI/ScreenApperance.h"
#include "game/MainMenu/GamePause.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/render/Camera.h"
#include "engine/physics/Collider2D.h"
#include "engine/audio/AudioSource.h"
#include "content/data/AdsSettings.h"
#include "content/scenes/LevelPlayer.h"
#include "content/scenes/LevelControlsTouch.h"
#include "content/scenes/LevelControls.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Scene/BackgroundObjects.h"
#include "game/Scene/BackgroundRandom.h"
#include "game/Scene/DeadZombie.h"
#include "game/Scene/InteractionArea.h"
#include "game/Scene/RenderDetail.h"
#include "game/Scene/RenderSignalArea.h"
#include "game/Scene/Showfall.h"
#include "game/Scene/SpriteFurniture.h"
#include "game/Scene/SpriteRoom.h"
#include "game/Scene/SpriteRoomOnce.h"
#include "game/Scene/TriggerBySpriteSkin.h"
#include "game/Scene/TriggerZombie.h"
#include "game/core/AnimatorSprite.h"

namespace content::dressing {

using namespace engine;
using Mode = game::SpriteRoom::ModeSelectSprite;

// The position goes to SetPosition, not SetLocalPosition, so callers give scene coordinates even
// for a piece that has a parent.
SpriteRenderer* Prop(const char* name, Transform* parent, const SpritePtr& s, Vector3 pos, const char* layer, int order) {
    return level::Sprite(name, parent, s, pos, layer, order);
}

// A use area with its button's place over it and a pulsing lamp above it.
game::InteractionArea* UseArea(GameObject* on, float radius) {
    auto* area = on->AddComponent<game::InteractionArea>();
    area->radius = radius;
    area->icon = roomart::UseIcon();
    // As x, y, width and height this runs from -0.55 to 0.55 across, so the button is centred on
    // the object.
    area->rectButton = {-0.55f, 1.0f, 1.1f, 1.1f};
    // Prop places by scene coordinates, so the object's own position has to be added: on an object
    // at x 5 the lamp hangs at x 5 and not at 0.
    SpriteRenderer* glow = Prop("Signal", on->transform(), roomart::Lamp(),
                                on->transform()->position() + Vector3{0, 3.1f, 0}, "BackProps", 4);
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
    // The first picture is read without a check, so there must be at least one. The other pieces
    // are spread around x: for a section at x 5 the stain goes to 3.2, the lamp and its glow to 6
    // and the poster to 7.2.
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
    // Order 0 keeps the stain behind the picture and the poster, which share its layer at order 1.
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
    // Neighbouring sections get different ranges: indexes 0, 1 and 2 give 1, 2 and 1.
    lr->rangeRandom = 1 + index % 2;
    lr->destroy = true;
    // The lamp's glow on the wall stays only while the lamp is there.
    SpriteRenderer* glow = Prop("LampGlow", parent, roomart::Stain(1), {x + 1, lampY - 0.9f, 0}, "BackProps", 0);
    glow->SetColor({1, 0.95f, 0.7f, 0.25f});
    // The glow is tied to the lamp's renderer, so the lamp has to be made first.
    auto* keep = glow->gameObject()->AddComponent<game::SpriteRoomDestroy>();
    keep->render = lamp;
    keep->sprite = roomart::Lamp();
}

// A dead body lying in one of its postures, or nothing: a branch of two.
void DeadBody(Transform* parent, float x) {
    GameObject* branch = GameObject::Create("DeadBodyBranch", parent);
    branch->transform()->SetPosition({x, 0, 0});
    branch->AddComponent<game::BackgroundGenerator>();
    // The generator's outcomes are the children of this object. The empty one beside the body is
    // what makes "no body here" a possible result.
    GameObject* choice = GameObject::Create("Choice", branch->transform());
    GameObject* body = GameObject::Create("DeadBody", choice->transform());
    GameObject::Create("Nothing", choice->transform());
    body->transform()->SetLocalPosition({0, 0.25f, 0});
    auto* dead = body->AddComponent<game::DeadZombie>();
    // The postures below refer to the parts by these names, and the index also picks the body
    // part's picture. Renaming or reordering a part means changing the postures or the pictures
    // with it.
    const char* names[4] = {"Torso", "Head", "Arm", "Leg"};
    for (int i = 0; i < 4; ++i) {
        // All four parts start stacked on the body's own position, and a posture gives them their
        // places. The torso gets order 1 and the others 0, so it draws over them where they
        // overlap.
        SpriteRenderer* r = Prop(names[i], body->transform(), roomart::BodyPart(i), body->transform()->position(),
                                 "Corpses", i == 0 ? 1 : 0);
        dead->renders.emplace_back(r);
    }
    // Three postures: sprawled, curled and face down.
    const std::vector<std::vector<game::TransformBodyPosture>> postures = {
        {{"Torso", {0, 0, 90}}, {"Head", {-0.8f, 0.05f, 80}}, {"Arm", {-0.2f, 0.3f, 30}}, {"Leg", {0.85f, -0.05f, 95}}},
        {{"Torso", {0, 0.05f, 70}}, {"Head", {-0.7f, 0.3f, 40}}, {"Arm", {0.2f, -0.1f, 120}}, {"Leg", {0.6f, 0.2f, 150}}},
        {{"Torso", {0, 0, 270}}, {"Head", {0.8f, 0, 275}}, {"Arm", {0.1f, -0.15f, 300}}, {"Leg", {-0.85f, 0, 265}}},
    };
    // Each posture becomes a component of its own on the body, so a new posture needs only another
    // row in the table.
    for (const auto& p : postures) body->AddComponent<game::DeadZombieBodyPosture>()->positions = p;
}

// Furniture pieces of a room: each takes a free point that neither stands in another piece nor
// in front of a door.
void Furnish(Transform* parent, const std::vector<Vector2>& points, int pieces, const std::vector<SpritePtr>& doors) {
    std::vector<SpritePtr> kinds;
    for (int k = 0; k < roomart::kFurnitureKinds; ++k) kinds.push_back(roomart::Furniture(k));
    for (int i = 0; i < pieces; ++i) {
        // Every piece starts at the x of the first point, or at 0 when there are no points. The
        // whole list goes to the component below, which finds the piece its real place.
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

// The cleared door is listed beside the three ordinary ones, so that Furnish can be told to keep
// off a door showing that picture too.
std::vector<SpritePtr> DoorSprites() {
    return {roomart::Door(0), roomart::Door(1), roomart::Door(2), roomart::DoorCleared()};
}

// A window zombies come through: the broken one makes a wall-break trigger below it.
Prefab WallBreakTrigger() {
    // Calling this builds nothing yet. The prefab holds a name and a function that makes a new
    // tree of objects under the given parent whenever it runs; the function captures nothing, so
    // it doesn't depend on the window that asked for it.
    return Prefab{
        "WallBreakTrigger", [](Transform* parent) {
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
            // The glass breaks once; looping would shatter the same pane again and again.
            glass->loop = false;
            // The hole and the glass are made before this component because it is given pointers
            // to both.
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
    // Without the trigger the window is only a picture: it may still show the broken skin, but no
    // zombie comes through it.
    if (!withTrigger) return;
    auto* skin = w->gameObject()->AddComponent<game::TriggerBySpriteSkin>();
    skin->spriteSkins = {roomart::Window(true)};
    skin->triggerTemplates = {WallBreakTrigger()};
    // This undoes the window's own height, 4.2 - 4.2 = 0, so the trigger's root stands on the
    // floor line and not up at the window.
    skin->localPosition = {0, -4.2f, 0};
    skin->furnitureRadius = 1;
    skin->boundsSizeScale = {0.8f, 0.8f};
}

LevelFrame BuildLevelFrame(const LevelSetup& s, Color sky) {
    LevelFrame f;
    auto* camGo = GameObject::Create("Main Camera");
    camGo->tag = "MainCamera";
    camGo->transform()->SetPosition({s.playerX, 4.6f, -10});
    auto* cam = camGo->AddComponent<Camera>();
    // The orthographic size is half the view's height. Around y 4.6 it shows y from -1.02 to
    // 10.22, and at 16:9 the view is about 19.98 wide, which fits the 20-unit step of the
    // background panels.
    cam->SetOrthographicSize(5.62f);
    cam->SetBackgroundColor(sky);
    camGo->AddComponent<AudioSource>();
    auto* cg = camGo->AddComponent<game::CameraGame>();
    cg->leftWall = s.leftWall;
    cg->rightWall = s.rightWall;
    // Half of the view's width at 16:9: 5.62 * 16 / 9 is about 9.99.
    cg->width = 10;

    Collider2D* noShot = level::BuildRoomShell(s);
    f.hud = level::BuildHud("");
    // The rooms have no zombies count: the room is clear when its exit opens.
    f.hud.zombies->gameObject()->SetActive(false);
    // The HUD structure has no field for the caption, so it is looked up by the name BuildHud
    // gives it. If that name changes, the lookup finds nothing and the caption stays on screen.
    if (Transform* caption = f.hud.canvas->transform()->Find("ZombiesCaption")) caption->gameObject()->SetActive(false);

    PlayerSetup ps;
    ps.position = {s.playerX, 0, 0};
    // The wall colliders' inner faces lie exactly at leftWall and rightWall, so the player's
    // limits are half a unit inside them: walls at -10 and 30 give -9.5 and 29.5.
    ps.leftWall = s.leftWall + 0.5f;
    ps.rightWall = s.rightWall - 0.5f;
    ps.mainWeapon = kDefaultMainWeapon;
    ps.backupWeapon = kDefaultBackupWeapon;
    ps.flashlight = s.dark;
    f.rig = BuildPlayer(ps);
    BuildLevelControls(f.hud.canvas, f.rig.player, f.rig.mover);
    LinkLevelPlayer(f.rig.player);
    f.rig.player->wallColliderNoShot = noShot;
    f.rig.root->AddComponent<LevelControls>();
    // The cast gives null when the button's graphic is missing or isn't an Image, and the button
    // then keeps the look it has.
    if (game::Player* p = f.rig.player; p && p->buttonUse)
        if (auto* img = dynamic_cast<Image*>(p->buttonUse->targetGraphic())) img->SetSprite(roomart::UseIcon());

    // The fade covers the screen when a door is used and uncovers it as the scene begins.
    RectTransform* fade =
        level::UI("ScreenFade", f.hud.canvas->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, true);
    auto* fadeImg = fade->gameObject()->AddComponent<Image>();
    // It starts fully black, so the scene is covered until the fade begins to clear.
    fadeImg->color = Color{0, 0, 0, 1};
    auto* appear = fade->gameObject()->AddComponent<game::ScreenApperance>();
    appear->time = 0.6f;
    appear->action = game::ScreenApperance::Action::Enter;
    // Later siblings draw on top, so the order of these calls matters. The counter, the title and
    // the pause window end up above the fade, with the pause window topmost, and the fade still
    // covers the controls made before it.
    f.hud.zombies->transform()->SetAsLastSibling();
    f.hud.title->transform()->SetAsLastSibling();
    if (game::GamePause* pause = game::GamePause::current()) pause->transform()->SetAsLastSibling();
    AddAdvertisementController(GameObject::Create("Ads"), true);
    return f;
}

namespace {

// Tall dark trunks between the far forest and the path: they slide by depth as the camera
// goes, the higher ones further.
void ForestDepth(const LevelSetup& s) {
    GameObject* far = GameObject::Create("ForestDepth");
    far->transform()->SetPosition({s.leftWall, 0, 0});
    auto* depth = far->AddComponent<game::BackgroundObjects>();
    depth->slideForest = 6;
    depth->entity = -6;
    // Trunks stand 3.5 apart and run 20 units past the level's width, which leaves some to slide
    // into view. A level 40 wide gets i from 0 to 17, so 18 trunks.
    for (int i = 0; i * 3.5f < s.rightWall - s.leftWall + 20; ++i) {
        // Height, picture and sideways shift are hashed from the trunk's index with different
        // seeds, so they vary separately and come out the same on every build. A hash between 0
        // and 1 gives a height between -0.75 and 0.75.
        const float h = 1.5f * (PixelHash01(i, 1, 90) - 0.5f);
        SpriteRenderer* t = Prop("Trunk", far->transform(), roomart::Trunk(static_cast<int>(PixelHash(i, 2, 91) % 3)),
                                 {s.leftWall + i * 3.5f + PixelHash01(i, 3, 92), h, 0}, "Background", 2);
        t->SetColor({0.55f, 0.6f, 0.62f, 1});
    }
    GameObject* snow = GameObject::Create("Snowfall");
    snow->transform()->SetPosition({0, 11.5f, 0});
    snow->AddComponent<game::RenderDetail>();
    // This renderer is given no sprite here: it is the model handed to the snowfall and carries
    // the sorting layer.
    auto* model = snow->AddComponent<SpriteRenderer>();
    model->SetSortingLayerName("Foreground");
    auto* fall = snow->AddComponent<game::Showfall>();
    fall->quantity = 70;
    fall->gravity = {0.2f, -1.1f};
    // The landing strip reaches 6 units past both walls: for walls at -10 and 30 it starts at -16
    // and is 52 wide, so it ends at 36.
    fall->ground = {s.leftWall - 6, -0.2f, s.rightWall - s.leftWall + 12, 0.6f};
    fall->sprities = {roomart::Snowflake(0), roomart::Snowflake(1), roomart::Snowflake(2)};
    fall->render = model;
}

// Lamp posts along the park's path, each with the pool of its light, and benches between them.
void ParkPath(const LevelSetup& s, Transform* parent) {
    int i = 0;
    // With walls at -10 and 30 the lamps stand at -7, 2, 11 and 20; the next would be at 29, which
    // fails the test.
    for (float x = s.leftWall + 3; x < s.rightWall - 1; x += 9, ++i) {
        Prop("Lamp", parent, parkart::Lamp(), {x, 0, 0}, "BackProps", 1);
        Prop("LampLight", parent, parkart::LampLight(), {x, -0.25f, 0}, "Floor", 2);
        // A bench stands halfway to the next lamp, unless that is within 2 units of the right
        // wall. The hash leaves out roughly three in ten, chosen by index, so the same gaps return
        // on each build.
        if (x + 4.5f < s.rightWall - 2 && PixelHash01(i, 4, 97) > 0.3f)
            Prop("Bench", parent, parkart::Bench(), {x + 4.5f, 0, 0}, "BackProps", 1)
                ->gameObject()
                ->AddComponent<game::RenderDetail>();
    }
}

// A room of the numbered levels takes a wall skin for the run and seeded wall pieces.
void RoomSkin(const LevelSetup& s) {
    // The panels' parent is found by the name that BuildRoomShell gives it, so the shell must be
    // built first. Without it the room gets no skins.
    GameObject* backs = GameObject::Find("Backgrounds");
    if (!backs) return;
    auto* random = backs->AddComponent<game::BackgroundRandom>();
    random->ID = s.mode + "Room";
    // These are the same three variants, in the same order, as the shell's panels use. Each skin's
    // list runs parallel to this one: where variants 0, 1 and 2 stand here, "dim" has 1, 2, 0 and
    // "cold" has 2, 0, 1.
    for (uint32_t v = 0; v < 3; ++v) random->currentSprite.push_back(LevelBackground(s.look, v));
    random->skins.push_back({"dim",
                             Color::FromHex(0x0a0c0e),
                             {LevelBackground(s.look, 1), LevelBackground(s.look, 2), LevelBackground(s.look, 0)}});
    random->skins.push_back({"cold",
                             Color::FromHex(0x080c10),
                             {LevelBackground(s.look, 2), LevelBackground(s.look, 0), LevelBackground(s.look, 1)}});
}

}  // namespace

// Call it after BuildRoomShell, since the room look changes the panels made there. The forest look
// makes its own root objects and leaves the "Dressing" object empty.
void DressLevel(const LevelSetup& s) {
    GameObject* dressing = GameObject::Create("Dressing");
    switch (s.look) {
        case LevelLook::Room:
            // The room's own wall art has its door and window: it changes skin, and a dead
            // body may lie on the floor.
            RoomSkin(s);
            DeadBody(dressing->transform(), (s.leftWall + s.rightWall) * 0.5f);
            break;
        case LevelLook::Corridor:
            // One section for every 10 units, with its middle 5 units in. A level 40 wide passes
            // the test for i from 0 to 3, so the sections are centred 5, 15, 25 and 35 from the
            // left wall.
            for (int i = 0; i * 10.0f < s.rightWall - s.leftWall - 4; ++i)
                DressWall(dressing->transform(), s.leftWall + 5 + i * 10.0f, 5.4f, i, 9.6f);
            break;
        case LevelLook::Forest: ForestDepth(s); break;
        case LevelLook::Park: ParkPath(s, dressing->transform()); break;
    }
}

}  // namespace content::dressing
