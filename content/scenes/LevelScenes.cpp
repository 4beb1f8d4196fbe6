/*
 * Builds the playable levels and their start screens, and registers them by scene name. BuildLevel
 * is the main path: it takes a setup and a director kind, lays out the camera, shell, props, HUD
 * and player, and finishes with the director object that runs the zombies. The helpers in the
 * level namespace are also used by other level builders. RegisterLevelScenes has to run before any
 * of these scenes is loaded, and StartModeRun sees to that itself before it goes through a start
 * screen without a player's input.
 */
#include "content/scenes/LevelScenes.h"

#include "content/scenes/LevelBuild.h"
#include "content/scenes/LevelDressing.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/Layers.h"
#include "content/art/LevelArt.h"
#include "content/art/ParkArt.h"
#include "content/art/UIArt.h"
#include "content/art/barricade.h"
#include "content/art/zombieKinds.h"
#include "content/audio/Sounds.h"
#include "content/data/BodyDamageLists.h"
#include "content/data/goreEffects.h"
#include "content/data/weapons/WeaponCatalog.h"
#include "content/scenes/HeadlessDemo.h"
#include "content/scenes/LevelControls.h"
#include "content/scenes/LevelControlsTouch.h"
#include "content/scenes/LevelPlayer.h"
#include "content/scenes/MenuUI.h"
#include "content/scenes/ModeStartScreen.h"
#include "content/data/AdsSettings.h"
#include "content/art/PlayerRig.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/io/Application.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Highscores/SendHighscores.h"
#include "game/MainMenu/GamePause.h"
#include "game/MainMenu/StoreWeapons.h"
#include "game/MainMenu/WeaponOfStore.h"
#include "game/Scene/RenderDetail.h"
#include "game/UI/ScreenTitleLevel.h"
#include "game/core/PrefsFile.h"
#include "game/player/CameraGame.h"
#include "game/player/Player.h"
#include "game/player/PlayerFlashlight.h"
#include "game/player/PlayerSkinSwitcher.h"
#include "game/session/ManagerZombies.h"
#include "game/Scene/SpriteRoom.h"
#include "game/Scene/SpriteRoomOnce.h"
#include "game/session/ResultClearingRoom.h"
#include "game/session/SettingsStartGame.h"
#include "game/session/ZombiesAreaWave.h"
#include "game/session/GameModeWeapon.h"
#include "game/session/ZombiesCrowd.h"
#include "game/session/ZombiesRandomWeapon.h"
#include "game/session/ZombiesInRoom.h"
#include "game/zombies/ZombieBarricade.h"
#include "game/zombies/ZombieInHome.h"

namespace content {

using namespace engine;

// Pieces the other level builders share (declared in LevelBuild.h).
namespace level {

// Tells BuildLevel which rules the level follows: it decides the title, whether wave walls are
// drawn and which director component is added.
enum class DirectorKind { Rooms, Waves, Crowd, RandomWeapon };

// Ukrainian and Belarusian systems get the Russian texts as well; all other languages get English.
bool Russian() {
    auto l = Application::systemLanguage();
    return l == SystemLanguage::Russian || l == SystemLanguage::Ukrainian || l == SystemLanguage::Belarusian;
}

// Where the two anchors are equal, size is the real size. Where they differ, the element stretches
// with its parent and size is added to that span: anchors {0, 0} and {1, 1} with size {0, 0} cover
// the whole parent.
RectTransform* UI(const char* name, Transform* parent, Vector2 amin, Vector2 amax, Vector2 pivot, Vector2 pos,
                  Vector2 size, bool active = true) {
    RectTransform* rt = CreateUIObject(name, parent, active);
    rt->Set(amin, amax, pivot, pos, size);
    return rt;
}

// One anchor serves as both minimum and maximum, so a label keeps its given size whatever the size
// of its parent.
Text* Label(const char* name, Transform* parent, Vector2 anchor, Vector2 pivot, Vector2 pos, Vector2 size, int fontSize,
            TextAnchor align, Color color, const std::string& text = "") {
    RectTransform* rt = UI(name, parent, anchor, anchor, pivot, pos, size);
    auto* t = rt->gameObject()->AddComponent<Text>();
    t->fontSize = fontSize;
    t->alignment = align;
    t->color = color;
    t->SetText(text);
    return t;
}

SpriteRenderer* Sprite(const char* name, Transform* parent, const SpritePtr& s, Vector3 pos, const char* layer,
                       int order = 0) {
    auto* g = GameObject::Create(name, parent);
    g->transform()->SetPosition(pos);
    auto* r = g->AddComponent<SpriteRenderer>();
    r->SetSprite(s);
    r->SetSortingLayerName(layer);
    r->SetSortingOrder(order);
    return r;
}

// The center is the middle of the box, so its top lies half the height above it. The box gets no
// rigid body and stays where it is put.
BoxCollider2D* StaticBox(const char* name, Vector2 center, Vector2 size, int layer) {
    auto* g = GameObject::Create(name);
    g->layer = layer;
    g->transform()->SetPosition({center.x, center.y, 0});
    auto* box = g->AddComponent<BoxCollider2D>();
    box->SetSize(size);
    return box;
}

// Floor, walls, backgrounds and the no-shot wall of a level from leftWall to rightWall.
Collider2D* BuildRoomShell(const LevelSetup& s) {
    const float width = s.rightWall - s.leftWall;
    const float mid = (s.leftWall + s.rightWall) * 0.5f;
    // Background panels of the view's width cover the level and the camera's reach past it.
    int i = 0;
    Transform* backs = GameObject::Create("Backgrounds")->transform();
    // Without backgroundPanels the loop makes no panels, but their parent object exists all the
    // same. With walls at -10 and 30, x takes -20, 0, 20 and 40: four panels centred at -10, 10,
    // 30 and 50, with variants 0, 1, 2 and 0.
    for (float x = s.leftWall - 10; s.backgroundPanels && x < s.rightWall + 20; x += 20, ++i)
        Sprite("Background", backs, LevelBackground(s.look, static_cast<uint32_t>(i % 3)), {x + 10, 0, 0}, "Background");
    // The floor follows the same 20-unit steps but ignores backgroundPanels, so a level with its
    // own backdrop still has a floor.
    for (float x = s.leftWall - 10; x < s.rightWall + 20; x += 20)
        Sprite("Floor", nullptr, LevelFloor(s.look), {x + 10, 0, 0}, "Floor");
    // The end walls' pictures are detail: the detail option off leaves the bare backdrop.
    for (auto* wall : {Sprite("WallLeft", nullptr, LevelEndWall(s.look), {s.leftWall - 0.75f, 0, 0}, "BackProps"),
                       Sprite("WallRight", nullptr, LevelEndWall(s.look), {s.rightWall + 0.75f, 0, 0}, "BackProps")})
        wall->gameObject()->AddComponent<game::RenderDetail>();

    // Shots that miss raise dust and sparks from the floor and the walls.
    const PhysicsMaterial2DPtr concrete = SurfaceMaterial("Concrete");
    // The centre at -1 with a height of 2 puts the top at y 0, the line on which the player and
    // the props stand. The extra 40 of width carries the floor 20 units past both walls.
    StaticBox("FloorCollider", {mid, -1.0f}, {width + 40, 2.0f}, layer::kLevel)->SetSharedMaterial(concrete);
    // The box is 1.5 wide and centred 0.75 outside the wall, so its inner face lies exactly at
    // leftWall. The right wall mirrors it.
    StaticBox("WallLeftCollider", {s.leftWall - 0.75f, 5}, {1.5f, 12}, layer::kLevel)->SetSharedMaterial(concrete);
    StaticBox("WallRightCollider", {s.rightWall + 0.75f, 5}, {1.5f, 12}, layer::kLevel)->SetSharedMaterial(concrete);
    // Shots aimed into the floor close to the player are refused.
    return StaticBox("NoShotWall", {mid, -0.6f}, {width + 40, 1.2f}, layer::kNoShot);
}

// A prop that shots hit, of the given surface; in a dark level it fades in with the light.
void Prop(const char* name, const SpritePtr& sprite, float x, Vector2 size, const char* material, bool dark) {
    SpriteRenderer* r = Sprite(name, nullptr, sprite, {x, 0, 0}, "BackProps", 4);
    GameObject* g = r->gameObject();
    g->layer = layer::kProps;
    auto* box = g->AddComponent<BoxCollider2D>();
    box->SetSize(size);
    // The object stands at y 0, so the box is raised by half its height to rest on the floor: the
    // locker, 2.0 high, gets an offset of 1.0 and covers y 0 to 2.
    box->SetOffset({0, size.y * 0.5f});
    box->SetSharedMaterial(SurfaceMaterial(material));
    if (dark) g->AddComponent<game::PlayerFlashlightShadow>()->distanceAlpha = 3;
}

// The HUD canvas: counters, the level title and the pause window.
Hud BuildHud(const std::string& titleText) {
    Hud h;
    const bool ru = Russian();
    h.canvas = CreateUIObject("Canvas", static_cast<Transform*>(nullptr));
    h.canvas->gameObject()->AddComponent<Canvas>()->sortingOrder = 10;
    auto* scaler = h.canvas->gameObject()->AddComponent<CanvasScaler>();
    // Offsets and sizes in the HUD are measured on a 1280 by 720 screen. A match of 0.5 weighs
    // width and height equally when the real screen has another shape.
    scaler->referenceResolution = {1280, 720};
    scaler->matchWidthOrHeight = 0.5f;
    Transform* c = h.canvas->transform();
    const Color ink = Color::FromHex(0xd8d2c4);
    // Zombies left, below the health bar of the controls.
    h.zombies = Label("Zombies", c, {0, 1}, {0, 1}, {24, -62}, {200, 34}, 28, TextAnchor::UpperLeft,
                      Color::FromHex(0xc46a5a), "");
    // BuildLevelFrame finds this label by its name to hide it, so the name has to change in both
    // places.
    Label("ZombiesCaption", c, {0, 1}, {0, 1}, {24, -96}, {240, 24}, 16, TextAnchor::UpperLeft, ink,
          ru ? "зомби осталось" : "zombies left");

    // The level title: a dark band with the start text, later the completion text.
    RectTransform* panel = UI("TitleLevel", c, {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 60}, {0, 130}, false);
    // The panel was created inactive, so the band and both titles are put together unseen.
    auto* band = panel->gameObject()->AddComponent<Image>();
    band->color = Color::FromHex(0x0b0d0e, 0.7f);
    panel->gameObject()->AddComponent<AudioSource>();
    h.title = panel->gameObject()->AddComponent<game::ScreenTitleLevel>();
    h.title->titleStart = Label("TitleStart", panel->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 90}, 56,
                                TextAnchor::MiddleCenter, ink, titleText);
    h.title->titleComplete =
        Label("TitleComplete", panel->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 90}, 56,
              TextAnchor::MiddleCenter, Color::FromHex(0x9fc47a), ru ? "Уровень пройден" : "Level complete");

    // The pause window: Escape (or the Menu key), a lost focus or a paused application opens
    // it; its buttons resume or leave for the menu.
    RectTransform* pause = UI("PauseWindow", c, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, true);
    // Only this inner panel starts inactive. Its parent stays active because GamePause sits there
    // and has to keep running to notice the key that opens the window.
    RectTransform* pausePanel = UI("PausePanel", pause->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, false);
    pausePanel->gameObject()->AddComponent<Image>()->color = Color::FromHex(0x000000, 0.6f);
    Label("PauseText", pausePanel->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 90}, {900, 90}, 52,
          TextAnchor::MiddleCenter, ink, menuui::Tr(2150, "Paused", "Пауза"));
    auto* gp = pause->gameObject()->AddComponent<game::GamePause>();
    gp->resumeButton = menuui::MakeButton("Resume", pausePanel->transform(), {0.5f, 0.5f}, {0, -20}, {360, 70},
                                          menuui::Tr(2151, "Resume", "Продолжить"), 30);
    gp->exitInMenu = menuui::MakeButton("ExitToMenu", pausePanel->transform(), {0.5f, 0.5f}, {0, -110}, {360, 70},
                                        menuui::Tr(2152, "Main menu", "Главное меню"), 30);
    // The panel is what gets switched on and off. Listing the parent here would turn off GamePause
    // along with the window.
    gp->switchingActive = {pausePanel->gameObject()};
    return h;
}

// Each spawner of the setup becomes a separate ManagerZombies on the same object, with its own
// limits, timing and mix of kinds. A setup with no spawners adds nothing.
void AddSpawners(GameObject* on, const LevelSetup& s) {
    for (const LevelSpawner& sp : s.spawners) {
        auto* m = on->AddComponent<game::ManagerZombies>();
        m->total = sp.total;
        m->limitOnStage = sp.limitOnStage;
        m->timeStart = sp.timeStart;
        m->scaleSpeedMove = sp.scaleSpeedMove;
        m->scaleSpeedMoveMax = sp.scaleSpeedMoveMax;
        m->aggressionScale = sp.aggressionScale;
        m->fastZombieStep = sp.fastZombieStep;
        m->hardPriorityScale = sp.hardPriorityScale;
        m->positions = sp.positions;
        for (const LevelZombieKind& k : sp.kinds) {
            game::ZombieWithCharacter t;
            t.name = ZombieKindName(k.kind);
            t.priority = k.share;
            t.zombie = ZombieKindPrefab(k.kind);
            // The hard variant is the armoured zombie, whatever the ordinary kind is. Without the
            // flag the field keeps its default.
            if (k.hardVariant) t.hardVatiant = ZombieKindPrefab(ZombieKind::Armoured);
            m->zombies.push_back(std::move(t));
        }
    }
}

// The order of the steps matters: the dressing looks for the shell's panels, the controls need the
// canvas and the player, the barricade needs the controls' buttons, and the director comes last
// because it is given the HUD texts and the player's root.
void BuildLevel(const LevelSetup& s, DirectorKind kind) {
    BuildScope scope;
    const bool ru = Russian();

    auto* camGo = GameObject::Create("Main Camera");
    camGo->tag = "MainCamera";
    camGo->transform()->SetPosition({s.playerX, 4.6f, -10});
    auto* cam = camGo->AddComponent<Camera>();
    // The camera's size, height and half width are the same numbers as in BuildLevelFrame. Change
    // them together, or the two kinds of level will be framed differently.
    cam->SetOrthographicSize(5.62f);
    cam->SetBackgroundColor(Color::FromHex(0x0c0e10));
    auto* cg = camGo->AddComponent<game::CameraGame>();
    cg->leftWall = s.leftWall;
    cg->rightWall = s.rightWall;
    cg->width = 10;

    // The gore templates of the level and every cartridge's hit effects pointed at them.
    PrepareGoreEffects();
    Collider2D* noShot = BuildRoomShell(s);
    dressing::DressLevel(s);
    // Wood behind the player and metal at the far end for the shots: a crate and a locker
    // indoors, a bench and a litter bin in the park.
    if (s.look == LevelLook::Park) {
        Prop("Bench", parkart::Bench(), s.leftWall + 1.4f, {1.9f, 0.85f}, "Wood", s.dark);
        Prop("Bin", parkart::Bin(), s.rightWall - 1.4f, {0.55f, 0.85f}, "Metal", s.dark);
    } else {
        Prop("Crate", LevelCrate(), s.leftWall + 0.9f, {0.9f, 0.9f}, "Wood", s.dark);
        Prop("Locker", LevelLocker(), s.rightWall - 1.4f, {0.8f, 2.0f}, "Metal", s.dark);
    }
    // These are pictures without colliders, so shots and bodies aren't stopped by them. The
    // positions are the same list that the wave director receives below.
    if (kind == DirectorKind::Waves)
        for (float w : s.walls) Sprite("WaveWall", nullptr, LevelWaveWall(), {w, 0, 0}, "BackProps", 2);

    std::string title;
    // The last branch takes whatever is left, so a new director kind would be titled as the park
    // until it gets a branch of its own.
    if (kind == DirectorKind::Rooms) title = ru ? "уровень" : "level";
    else if (kind == DirectorKind::Waves) title = ru ? "Волны у стен" : "Waves at the walls";
    else if (kind == DirectorKind::Crowd) title = ru ? "Толпа" : "The crowd";
    else title = ru ? "Парк" : "The park";
    Hud hud = BuildHud(title);

    PlayerSetup ps;
    ps.position = {s.playerX, 0, 0};
    ps.leftWall = s.leftWall + 0.5f;
    ps.rightWall = s.rightWall - 0.5f;
    ps.mainWeapon = kDefaultMainWeapon;
    ps.backupWeapon = kDefaultBackupWeapon;
    ps.flashlight = s.dark;
    // Behind a standing barricade the player keeps to his side of it.
    if (s.barricadeX > s.leftWall) ps.rightWall = std::min(ps.rightWall, s.barricadeX - 0.8f);
    PlayerRigParts rig = BuildPlayer(ps);
    const LevelControlsParts controls = BuildLevelControls(hud.canvas, rig.player, rig.mover);
    LinkLevelPlayer(rig.player);
    rig.player->wallColliderNoShot = noShot;
    rig.root->AddComponent<LevelControls>();
    // A barricade counts as present only when its x is to the right of the left wall, so a setup
    // without one must keep barricadeX at or below leftWall. With a barricade at 6 and the right
    // wall at 30, the player's limit above is the smaller of 29.5 and 5.2, so 5.2.
    if (s.barricadeX > s.leftWall) {
        // The walk buttons come on once the wall is down and the player stepped back from it.
        game::ZombieBarricade* wall =
            BuildBarricade(nullptr, {s.barricadeX, 0, 0}, rig.mover, s.playerX - 1.0f, hud.canvas->transform());
        // Either button may be null, and such a button is passed over. The others are hidden now
        // and handed to the barricade, which has to show them again; a button hidden but not
        // handed over would stay hidden.
        for (RectTransform* button : {controls.moveLeft, controls.moveRight})
            if (button) {
                button->gameObject()->SetActive(false);
                wall->buttonsControlls.emplace_back(button->gameObject());
            }
    }
    // The level's counters and title draw over the controls' aim area, the pause window over all.
    hud.zombies->transform()->SetAsLastSibling();
    hud.title->transform()->SetAsLastSibling();
    if (game::GamePause* pause = game::GamePause::current()) pause->transform()->SetAsLastSibling();
    AddAdvertisementController(GameObject::Create("Ads"), true);

    auto* d = GameObject::Create("Director");
    d->transform()->SetPosition({s.directorX, 0, 0});
    switch (kind) {
        case DirectorKind::Rooms: {
            auto* room = d->AddComponent<game::ZombiesInRoom>();
            AddSpawners(d, s);
            room->timeCrowd = s.timeCrowd;
            room->interval = s.interval;
            // A replay goes to the mode's start screen and not straight back into the level, so
            // the player can choose weapons again.
            room->sceneReplay = s.startScene;
            // A game's end goes to the menu, where the result screen takes over.
            room->sceneGameOver = "Menu";
            room->titleLevel = hud.title;
            room->numZombies = hud.zombies;
            room->saveZombiesNum = true;
            room->firstZombie = {ZombieKindPrefab(ZombieKind::Walker)};
            break;
        }
        case DirectorKind::Waves: {
            auto* wave = d->AddComponent<game::ZombiesAreaWave>();
            AddSpawners(d, s);
            // The director works with the same wall positions that were drawn as WaveWall
            // pictures, so what is seen and what is played agree.
            wave->walls = s.walls;
            wave->finishWall = s.finishWall;
            wave->timeCrowd = s.timeCrowd;
            wave->interval = s.interval;
            // Finished waves lead back to the mode's start screen, as they do for the crowd.
            wave->sceneComplete = s.startScene;
            wave->numZombies = hud.zombies;
            break;
        }
        case DirectorKind::Crowd: {
            auto* crowd = d->AddComponent<game::ZombiesCrowd>();
            AddSpawners(d, s);
            crowd->playerContainer = rig.root->transform();
            crowd->timeCrowd = s.timeCrowd;
            crowd->interval = s.interval;
            crowd->wallRoom = 12;
            crowd->sceneComplete = s.startScene;
            crowd->titleLevel = hud.title;
            crowd->numZombies = hud.zombies;
            break;
        }
        case DirectorKind::RandomWeapon: {
            // The director follows the player; the crowd's tuning is scaled by the start screen.
            AddSpawners(d, s);
            auto* park = d->AddComponent<game::ZombiesRandomWeapon>();
            park->player = rig.root->transform();
            park->timeCrowd = s.timeCrowd;
            park->interval = s.interval;
            park->wallRoom = 20;
            // The result screen opens from the menu.
            park->sceneResult = "Menu";
            park->titleLevel = hud.title;
            park->numZombies = hud.zombies;
            // The park's own music, started by the director anywhere in its loop.
            auto* music = GameObject::Create("Music")->AddComponent<AudioSource>();
            music->SetClip(Sounds::Get("music_park"));
            music->loop = true;
            // Otherwise the clip would start by itself from its beginning, before the director
            // could pick a place in it.
            music->playOnAwake = false;
            music->SetVolume(0.6f);
            park->audioBackground = music;
            break;
        }
    }
}

// The start screen of a mode: its store sells the whole catalog; a run that ends takes the
// two most-liked weapons and the wallet back.
ModeStartSetup StartSetupOf(const LevelSetup& l, const char* en, const char* ru, bool barricade) {
    ModeStartSetup m;
    // Two scenes are easily mixed up here: scene is the start screen itself, and levelScene is the
    // level that it opens.
    m.scene = l.startScene;
    m.mode = l.mode;
    // The high scores form goes by the mode's own name, so renaming a mode changes both.
    m.formHighscores = l.mode;
    m.levelScene = l.scene;
    m.titleEn = en;
    m.titleRu = ru;
    m.startLives = l.startLives;
    m.weaponReset = true;
    m.barricade = barricade;
    m.presetMain = kDefaultMainWeapon;
    m.presetBackup = kDefaultBackupWeapon;
    return m;
}

// The start screen of a mode that has no setup of its own here (the rooms): the common rules
// under the mode's title.
void BuildModeStart(const LevelSetup& s) {
    struct Title {
        const char *mode, *en, *ru;
    };
    static const Title titles[] = {{"rooms", "Rooms", "Комнаты"},
                                   {"forest", "Forest", "Лес"},
                                   {"people", "Saving people", "Спасение людей"},
                                   {"park", "Random weapon", "Случайное оружие"}};
    // A mode that isn't in the table shows its start scene's name in both languages.
    const char* en = s.startScene.c_str();
    const char* ru = en;
    for (const Title& t : titles)
        if (s.mode == t.mode) en = t.en, ru = t.ru;
    // The barricade option follows the same test as BuildLevel, so the start screen and the level
    // agree on whether there is one.
    BuildModeStartScreen(StartSetupOf(s, en, ru, s.barricadeX > s.leftWall));
}

}  // namespace level

using namespace level;

// The setup is built on the first call and lives until the program ends. That matters because
// RegisterLevelScenes keeps a pointer to it inside the scene's builder.
const ModeStartSetup& LevelsStartSetup() {
    static const ModeStartSetup m = StartSetupOf(LevelsSetup(), "Numbered levels", "Уровни", false);
    return m;
}
const ModeStartSetup& WavesStartSetup() {
    // The barricade flag is written out here and not worked out from barricadeX, so it doesn't
    // follow a change in WavesSetup.
    static const ModeStartSetup m = StartSetupOf(WavesSetup(), "Waves at the walls", "Волны у стен", true);
    return m;
}
const ModeStartSetup& CrowdStartSetup() {
    static const ModeStartSetup m = StartSetupOf(CrowdSetup(), "The crowd", "Толпа", false);
    return m;
}

const RandomWeaponStartSetup& ParkStartSetup() {
    // The function runs once, on the first call, so that the setup can be filled field by field
    // and still be const.
    static const RandomWeaponStartSetup m = [] {
        RandomWeaponStartSetup p;
        p.scene = ParkSetup().startScene;
        p.mode = ParkSetup().mode;
        p.levelScene = ParkSetup().scene;
        // The bow is in both lists, so it is a candidate for either slot.
        p.mainCandidates = {"rifle", "machinegun", "shotgun", "musket", "bow"};
        p.backupCandidates = {"pistol", "axe", "bow"};
        return p;
    }();
    return m;
}

// Does what a player would do on the start screen: loads it, takes the two weapons and starts the
// level. It returns without a message when the scene can't be loaded or the store or the start
// screen isn't found.
void StartModeRun(const LevelSetup& s, const std::string& mainWeapon, const std::string& backupWeapon) {
    RegisterLevelScenes();
    if (!SceneManager::LoadSceneImmediate(s.startScene)) return;
    // The random-weapon mode rolls its own pair: its start button is all there is to press.
    if (auto* park = FindObjectOfType<game::GameModeWeapon>(true)) {
        park->StartGame();
        return;
    }
    // The true argument includes inactive objects, so a store that is hidden when the screen opens
    // is still found.
    auto* store = FindObjectOfType<game::StoreWeapons>(true);
    auto* screen = FindObjectOfType<game::SettingsStartGame>(true);
    if (!store || !screen) return;
    // A name that matches no item leaves that slot's selection as it was. The same name given
    // twice puts one item into both slots.
    for (game::WeaponOfStore* t : store->weapons) {
        if (t->id != mainWeapon && t->id != backupWeapon) continue;
        t->SetBought(true, false);
        if (t->id == mainWeapon) store->selectedMain = t;
        if (t->id == backupWeapon) store->selectedBackup = t;
    }
    // The selection is applied before the scene changes, so the run starts with these weapons and
    // not the earlier pair.
    store->ApplySelection();
    screen->LoadScene();
}

// Later calls return at once, so any code that needs the scenes may call this first.
void RegisterLevelScenes() {
    static bool done = false;
    if (done) return;
    // The flag is set before the work starts, so a call made from inside the registration returns
    // too and can't repeat it.
    done = true;
    RegisterWeapons();
    // Only a builder function is stored under each name. The level itself is built when its scene
    // is loaded, and again on every later load.
    SceneManager::Register(LevelsSetup().scene, [] { BuildLevel(LevelsSetup(), DirectorKind::Rooms); });
    SceneManager::Register(WavesSetup().scene, [] { BuildLevel(WavesSetup(), DirectorKind::Waves); });
    SceneManager::Register(CrowdSetup().scene, [] { BuildLevel(CrowdSetup(), DirectorKind::Crowd); });
    // The pointer is captured by value: m changes with each turn of the loop, while the setup it
    // points to is static and stays valid.
    for (const ModeStartSetup* m : {&LevelsStartSetup(), &WavesStartSetup(), &CrowdStartSetup()})
        SceneManager::Register(m->scene, [m] { BuildModeStartScreen(*m); });
    SceneManager::Register(ParkSetup().scene, [] { BuildLevel(ParkSetup(), DirectorKind::RandomWeapon); });
    SceneManager::Register(ParkStartSetup().scene, [] { BuildRandomWeaponStartScreen(ParkStartSetup()); });
    HeadlessDemo::Register();
}

}  // namespace content
