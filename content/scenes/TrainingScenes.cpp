/*
 * Builds the two training scenes from one shared TrainingSetup record. The settings screen is laid
 * out widget by widget, and the widgets are then handed to a TrainingManager, which holds them as
 * plain fields. The yard gets a second TrainingManager, given a zombie manager and scene names but
 * no settings widgets. Sibling order matters in both scenes: what is created later on a canvas
 * covers what came before. Positions and sizes are canvas units in the interface and world units
 * in the yard.
 */
#include "content/scenes/TrainingScenes.h"

#include <string>

#include "content/art/StoreArt.h"
#include "content/art/TrainingArt.h"
#include "content/art/UIArt.h"
#include "content/data/TrainingData.h"
#include "content/scenes/LevelBuild.h"
#include "content/scenes/LevelDressing.h"
#include "content/scenes/MenuUI.h"
#include "content/scenes/ModeStartScreen.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/MainMenu/StoreWeapons.h"
#include "game/session/ManagerZombies.h"
#include "game/session/TrainingManager.h"
#include "game/session/ZombieTypeToogle.h"

namespace content {

using namespace engine;
using namespace content::menuui;

namespace {

// Face of a type tile that is not chosen; kTileSelected is the chosen one. Each tile starts with
// this face and carries the other in its selectColor.
const Color kTileFace = Color::FromHex(0x2b3135);
const Color kTileSelected = Color::FromHex(0x3f7a3a);
const Vector2 kCentre{0.5f, 0.5f};

// Picks the language at the moment of the call, so a scene's captions are those of the language in
// force while it was being built.
std::string T(const std::string& en, const std::string& ru) { return level::Russian() ? ru : en; }

// An image placed by its centre, with pos as the offset from the parent's centre. It takes no
// pointer events, so a tap on a tile's icon or tick reaches the tile beneath.
Image* Picture(const char* name, Transform* parent, Vector2 pos, Vector2 size, const SpritePtr& sprite) {
    RectTransform* rt = Rect(name, parent, kCentre, kCentre, kCentre, pos, size);
    auto* img = rt->gameObject()->AddComponent<Image>();
    img->SetSprite(sprite);
    img->raycastTarget = false;
    return img;
}

// A slider with its caption above it.
Slider* CaptionedSlider(const char* name, Transform* parent, Vector2 pos, const std::string& caption, float maxValue,
                        bool whole) {
    // The row is a fixed 520 by 80: the caption hangs from its top edge, and the track stretches
    // along its bottom, 36 high.
    RectTransform* row = Rect(name, parent, kCentre, kCentre, kCentre, pos, {520, 80});
    Label("Caption", row, {0, 1}, {0, 1}, {0, 0}, {520, 32}, 22, TextAnchor::UpperLeft, caption, kDim);
    RectTransform* track = Rect("Slider", row, {0, 0}, {1, 0}, {0.5f, 0}, {0, 4}, {0, 36});
    auto* trackImg = track->gameObject()->AddComponent<Image>();
    trackImg->SetSprite(uiart::SliderTrack());
    trackImg->type = Image::Type::Sliced;
    trackImg->color = Color::FromHex(0x0f1214);
    // The fill lives in an area smaller than the track, 12 in from each end and 7 from top and
    // bottom, so the track shows as a rim around it.
    RectTransform* fillArea = Rect("FillArea", track, {0, 0}, {1, 1}, kCentre, {0, 0}, {-24, -14});
    RectTransform* fill = Rect("Fill", fillArea, {0, 0}, {0, 1}, kCentre, {0, 0}, {0, 0});
    auto* fillImg = fill->gameObject()->AddComponent<Image>();
    fillImg->SetSprite(uiart::SliderFill());
    fillImg->type = Image::Type::Sliced;
    fillImg->color = Color::FromHex(0x8a0707);
    // The area is narrower than the track by exactly the handle's width. With 20 cut from each
    // end, a 40 wide handle centred on either end of the area lies flush with the track's end;
    // change both numbers together.
    RectTransform* handleArea = Rect("HandleArea", track, {0, 0}, {1, 1}, kCentre, {0, 0}, {-40, 0});
    // Stretched to the track's 36 and 10 more, the handle stands 46 high, 5 beyond the track above
    // and below.
    RectTransform* handle = Rect("Handle", handleArea, {0, 0}, {0, 1}, kCentre, {0, 0}, {40, 10});
    auto* handleImg = handle->gameObject()->AddComponent<Image>();
    handleImg->SetSprite(uiart::SliderHandle());
    handleImg->color = kInk;
    // The slider sits on the track, and its fill and handle must exist before they can be given to
    // it. The range starts at 0, and no starting value is set here.
    auto* slider = track->gameObject()->AddComponent<Slider>();
    slider->SetFillRect(fill);
    slider->SetHandleRect(handle);
    slider->SetMinValue(0);
    slider->SetMaxValue(maxValue);
    slider->SetWholeNumbers(whole);
    return slider;
}

// The window of zombie types: one tile per type, tapped to take part or not.
RectTransform* BuildTypeWindow(Transform* canvas, const TrainingMode& m, game::TrainingManager* t) {
    // The window is a child of the canvas, not of the settings screen, and dims the whole of it.
    // The caller gets the window back, but its closing button is written straight into t, so the
    // manager must exist before this call.
    RectTransform* window = Rect("ZombieTypes", canvas, {0, 0}, {1, 1}, kCentre, {0, 0}, {0, 0});
    window->gameObject()->AddComponent<Image>()->color = Color::FromHex(0x000000, 0.72f);
    RectTransform* card = Panel("Card", window, kCentre, {0, 0}, {1040, 440}, Color::FromHex(0x1c2124, 0.97f));
    Label("Title", card, {0.5f, 1}, {0.5f, 1}, {0, -18}, {900, 48}, 34, TextAnchor::UpperCenter,
          T("Zombie types in the training", "Типы зомби на тренировке"));
    const float step = 190;
    // Centres the row of tiles. Five types give x0 = -190 * 4 / 2 = -380 and tiles at -380, -190,
    // 0, 190 and 380. The outer edges are then at 465, within the card's half width of 520; a
    // sixth type would reach 560. The size becomes a float before 1 is taken off, as an unsigned
    // zero would wrap.
    const float x0 = -step * (static_cast<float>(m.types.size()) - 1) * 0.5f;
    for (size_t i = 0; i < m.types.size(); ++i) {
        const TrainingType& type = m.types[i];
        const std::string name = std::string("Type.") + ZombieKindName(type.kind);
        RectTransform* rt = Rect(name.c_str(), card, kCentre, kCentre, kCentre, {x0 + step * i, 24}, {170, 220});
        auto* back = rt->gameObject()->AddComponent<Image>();
        back->SetSprite(uiart::Button());
        back->type = Image::Type::Sliced;
        back->color = kTileFace;
        // The toggle is on the same object as the face image, and is told its kind by name, its
        // chosen colour and its icon.
        auto* tile = rt->gameObject()->AddComponent<game::ZombieTypeToogle>();
        tile->typeName = ZombieKindName(type.kind);
        tile->selectColor = kTileSelected;
        tile->icon = trainingart::KindIcon(type.kind);
        Picture("Icon", rt->transform(), {0, 30}, {96, 96}, tile->icon);
        Label("Name", rt, kCentre, kCentre, {0, -56}, {160, 40}, 20, TextAnchor::MiddleCenter, T(type.nameEn, type.nameRu));
        Image* mark = Picture("Selected", rt->transform(), {56, 84}, {34, 34}, uiart::Checkmark());
        mark->color = Color::FromHex(0x9fe08a);
        // Despite its name, this field receives the object of the tick picture, not a label.
        tile->text = mark->gameObject();
    }
    Label("Hint", card, {0.5f, 0}, {0.5f, 0}, {0, 96}, {900, 30}, 18, TextAnchor::MiddleCenter,
          T("Tap a type to take it in or out; with none chosen, every type comes.",
            "Нажмите на тип, чтобы включить или выключить его; если не выбран ни один, придут все."),
          kDim);
    t->zombieTypeClose = MakeButton("Done", card, {0.5f, 0}, {0, 46}, {240, 64}, T("Done", "Готово"), 28);
    return window;
}

void BuildTrainingStart() {
    BuildScope scope;
    const TrainingMode& m = TrainingSetup();
    MakeUICamera(Color::FromHex(0x0c0e10));
    RectTransform* canvas = MakeCanvas("Canvas");
    Transform* c = canvas->transform();
    RectTransform* screen = Rect("TrainingScreen", c, {0, 0}, {1, 1}, kCentre, {0, 0}, {0, 0});
    screen->gameObject()->AddComponent<Image>()->color = Color::FromHex(0x101316);
    Transform* sc = screen->transform();
    Label("Title", sc, kCentre, kCentre, {-380, 318}, {500, 60}, 42, TextAnchor::MiddleLeft,
          T("Training", "Тренировка"));

    // The crowd: the heads spread out as the period grows and show how many may come at once.
    RectTransform* crowd = Panel("Crowd", sc, kCentre, {0, 170}, {1220, 170});
    // A small holder whose centre is the origin for the heads. One head is made here and passed to
    // the manager as zombieIcon.
    RectTransform* heads = Rect("Heads", crowd, kCentre, kCentre, kCentre, {0, -6}, {10, 10});
    Image* head = Picture("Zombie", heads->transform(), {0, 0}, {62, 76}, storeart::ZombieHead());
    head->color = Color::FromHex(0xb8c8a0);

    // The settings.
    RectTransform* sliders = Panel("Sliders", sc, kCentre, {-310, -35}, {600, 210});
    // The limit counts zombies, so it moves in whole steps; the period below is in seconds and may
    // take fractions.
    Slider* limit = CaptionedSlider("LimitOnStage", sliders->transform(), {0, 48},
                                    T("Zombies on stage at once", "Зомби на сцене одновременно"), m.maxLimitOnStage, true);
    Slider* period = CaptionedSlider("PeriodAdd", sliders->transform(), {0, -52},
                                     T("Seconds between new zombies", "Секунд между новыми зомби"), m.maxPeriodAdd, false);
    RectTransform* options = Panel("Options", sc, kCentre, {320, -35}, {580, 210});
    Toggle* god = MakeToggle("GodMode", options, {30, -60}, T("Invulnerability", "Бессмертие"), false);
    Toggle* ammo =
        MakeToggle("InfiniteAmmo", options, {30, -140}, T("Unlimited ammunition", "Бесконечные патроны"), false);

    // The chosen types and the button that opens their window.
    RectTransform* types = Panel("Types", sc, kCentre, {0, -215}, {1220, 110});
    RectTransform* icons = Rect("TypeIcons", types, kCentre, kCentre, kCentre, {-200, 0}, {10, 10});
    // The icons run from the left, 90 apart, and are not centred. With the holder at -200, icon i
    // lies at -500 + 90 * i on the panel. The button starts at 280, so nine icons fit: the ninth
    // ends at 258.
    for (size_t i = 0; i < m.types.size(); ++i) {
        const std::string n = std::string("Icon.") + ZombieKindName(m.types[i].kind);
        Picture(n.c_str(), icons->transform(), {-300 + 90.0f * i, 0}, {76, 76}, trainingart::KindIcon(m.types[i].kind));
    }
    Button* open = MakeButton("OpenTypes", types, kCentre, {430, 0}, {300, 72}, T("Zombie types", "Типы зомби"), 26);

    Button* menu = MakeButton("MenuButton", sc, kCentre, {-530, -310}, {200, 76}, T("Menu", "Меню"));
    Button* start = MakeButton("Start", sc, kCentre, {470, -305}, {300, 96}, T("Start", "Начать"), 38);
    start->targetGraphic()->color = Color::FromHex(0x6e2a22);

    // Added once the widgets exist, since the fields below take pointers to them. Here sceneStart
    // is the yard that the start button leads to.
    auto* t = screen->gameObject()->AddComponent<game::TrainingManager>();
    t->sceneStart = m.level.scene;
    t->sceneMainMenu = "Menu";
    t->godMode = god;
    t->ammo = ammo;
    t->limitOnStage = limit;
    t->periodAdd = period;
    t->zombieIcon = head;
    t->zombieTypeOpen = open;
    t->zombieTypeIconParent = icons->transform();
    t->startButton = start;
    t->mainMenuButton = menu;
    // Built last, so that the window lies over the settings screen.
    t->zombieTypeWindow = BuildTypeWindow(c, m, t)->gameObject();
}

// The yard: its backdrop, target boards on their legs and sandbags along the wall.
void DressYard(const TrainingMode& m) {
    const LevelSetup& s = m.level;
    Transform* backs = GameObject::Create("Backgrounds")->transform();
    // Numbers the backdrops from the left; the number goes to Backdrop as its argument.
    int i = 0;
    // Strips are 20 apart with the first centred on the left wall, and the last begins at or
    // beyond the right wall. With walls at -20 and 20 the centres are -20, 0, 20 and 40.
    for (float x = s.leftWall - 10; x < s.rightWall + 20; x += 20, ++i)
        level::Sprite("Background", backs, trainingart::Backdrop(static_cast<uint32_t>(i)), {x + 10, 0, 0},
                      "Background", 0);
    Transform* props = GameObject::Create("Dressing")->transform();
    for (float x : m.targetBoards)
        dressing::Prop("TargetBoard", props, trainingart::TargetBoard(), {x, 0, 0}, "BackProps", 2);
    // Starts 2 inside the left wall and stops short of the right one: walls at -20 and 20 give
    // -18, -10.5, -3, 4.5, 12 and 19.5.
    for (float x = s.leftWall + 2; x < s.rightWall; x += 7.5f)
        dressing::Prop("Sandbags", props, trainingart::Sandbags(), {x, 0, 0}, "BackProps", 3);
}

void BuildTrainingGround() {
    BuildScope scope;
    const TrainingMode& m = TrainingSetup();
    const LevelSetup& s = m.level;
    // The frame comes first because the store and its buttons go on the HUD canvas it returns.
    dressing::LevelFrame f = dressing::BuildLevelFrame(s, Color::FromHex(0x16181e));
    DressYard(m);

    // The store, open during play in its free mode: every weapon, no money. Its two HUD
    // buttons come first, so the open store covers them.
    Transform* canvas = f.hud.canvas->transform();
    Button* openStore = MakeButton("OpenStore", canvas, {1, 1}, {-130, -120}, {220, 64}, T("Weapons", "Оружие"), 26);
    // The modification screen of the weapon in hand (magazine, silencer), also during play.
    Button* openMods =
        MakeButton("OpenMods", canvas, {1, 1}, {-130, -192}, {220, 64}, T("Modifications", "Модификации"), 22);
    ModeStartSetup storeSetup;
    storeSetup.mode = s.mode;
    storeSetup.startMoney = 0;
    game::StoreWeapons* store = BuildWeaponStore(storeSetup, canvas);
    // The buttons were made before the store, so they are attached to it afterwards. The
    // modifications button goes into buttonMainPatrons.
    store->buttonShow = openStore;
    store->buttonMainPatrons = openMods;

    GameObject* spawner = GameObject::Create("Spawner");
    spawner->transform()->SetPosition({m.spawnerX, 0, 0});
    // Must run before the director is set up, which looks for ManagerZombies on this same object.
    level::AddSpawners(spawner, s);

    GameObject* d = GameObject::Create("Director");
    d->transform()->SetPosition({s.playerX, 0, 0});
    // In the yard sceneStart names the yard itself, and both the game over and menu scenes are
    // "Menu".
    auto* t = d->AddComponent<game::TrainingManager>();
    t->manager = spawner->GetComponent<game::ManagerZombies>();
    t->sceneGameOver = "Menu";
    t->sceneStart = s.scene;
    t->sceneMainMenu = "Menu";
}

}  // namespace

// Calls after the first do nothing. The scene names are read from the setup now, while each
// builder runs afresh whenever its scene is made.
void RegisterTrainingScenes() {
    static bool done = false;
    if (done) return;
    done = true;
    const TrainingMode& m = TrainingSetup();
    SceneManager::Register(m.level.startScene, [] { BuildTrainingStart(); });
    SceneManager::Register(m.level.scene, [] { BuildTrainingGround(); });
}

}  // namespace content
