/*
 * Builds the object trees of a weapon store and two start screens in code, then hands the widgets
 * to game components by setting their fields. Small helpers make a rectangle with its graphic or
 * text, and BuildStore combines them into the store's screens. BuildModeStartScreen lays that
 * store, plus lives and barricade panels when the setup asks for them, over its own screen;
 * BuildRandomWeaponStartScreen hides the store and takes the candidates' icons from its tiles.
 * Screen and panels share one StoreWeapons, so it must exist before they are wired. Later siblings
 * draw on top, so the order of the building calls matters.
 */
#include "content/scenes/ModeStartScreen.h"

#include <algorithm>

#include "content/art/ParkArt.h"
#include "content/art/StoreArt.h"
#include "content/art/UIArt.h"
#include "content/data/weapons/StoreCatalog.h"
#include "content/data/weapons/WeaponCatalog.h"
#include "content/scenes/MenuUI.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/io/Application.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/Highscores/SendHighscores.h"
#include "game/MainMenu/StoreAmmoType.h"
#include "game/MainMenu/StoreWeaponPatron.h"
#include "game/MainMenu/StoreWeapons.h"
#include "game/MainMenu/WeaponImageUI.h"
#include "game/MainMenu/WeaponOfStore.h"
#include "game/session/RepairBarricade.h"
#include "game/UI/AnimationImageUI.h"
#include "game/UI/TouchButtonPointer.h"
#include "game/Weapon/WeaponSilencer.h"
#include "game/Weapon/WeaponTemplates.h"
#include "game/session/GameModeWeapon.h"
#include "game/session/SettingsStartGame.h"

namespace content {

using namespace engine;

namespace {

// content::menuui has constants called kInk, kDim and kPanel too, with other values. Unqualified
// names here mean this palette, which is why MakeUICamera and MakeCanvas are called with their
// namespace: a using directive for menuui would make names such as kInk and Tr ambiguous.
const Color kInk = Color::FromHex(0xd8d2c4);
const Color kDim = Color::FromHex(0x8e948f);
const Color kGold = Color::FromHex(0xe0b84a);
const Color kPanel = Color::FromHex(0x1c2124, 0.96f);
const Color kButton = Color::FromHex(0x3b4a40);
const Color kStart = Color::FromHex(0x6e2a22);

// Three system languages get the Russian wording and the rest get the English one. The language is
// asked for at each call while a screen is being built, so texts already written keep their
// wording until the screen is built again.
bool Ru() {
    auto l = Application::systemLanguage();
    return l == SystemLanguage::Russian || l == SystemLanguage::Ukrainian || l == SystemLanguage::Belarusian;
}
// Returns a reference to one of its own arguments. Called with literals, those are temporaries
// that end with the full expression, so the result has to be used or copied at once. The caption
// blocks below are therefore stored as std::string by value; a const reference there would dangle.
const std::string& Tr(const std::string& en, const std::string& ru) { return Ru() ? ru : en; }

// A rectangle anchored at the parent's centre (x, y from the centre, in canvas units).
RectTransform* Box(const std::string& name, Transform* parent, Vector2 pos, Vector2 size, bool active = true) {
    RectTransform* rt = CreateUIObject(name, parent, active);
    // Both anchors and the pivot are the centre, so pos runs from centre to centre and the edges
    // lie half a size away: x 545 with width 170 spans 460 to 630. Children can be placed this way
    // without knowing where their parent stands.
    rt->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
    return rt;
}

// A rectangle covering its parent.
RectTransform* Fill(const std::string& name, Transform* parent, bool active = true) {
    RectTransform* rt = CreateUIObject(name, parent, active);
    // With the anchors in opposite corners the size is a difference from the parent's size, so
    // zero means exactly as large as the parent, and the rectangle follows when the parent is
    // resized.
    rt->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    return rt;
}

// Adds a new Image to the object, so call it once per rectangle. The default sprite is fetched on
// each call that leaves it out. Passing nullptr gives a plain coloured area, as used for
// full-screen backgrounds and dark veils.
Image* Paint(RectTransform* rt, Color c, const SpritePtr& sprite = uiart::Panel()) {
    auto* img = rt->gameObject()->AddComponent<Image>();
    img->SetSprite(sprite);
    // Sliced drawing keeps the sprite's borders at their own size while the middle stretches, so
    // one small sprite serves panels of many sizes. Without a sprite there are no borders to keep,
    // and the type stays at its default.
    if (sprite) img->type = Image::Type::Sliced;
    img->color = c;
    return img;
}

Text* Write(const std::string& name, Transform* parent, Vector2 pos, Vector2 size, int fontSize,
            const std::string& text, TextAnchor align = TextAnchor::MiddleLeft, Color color = kInk, bool bold = false) {
    RectTransform* rt = Box(name, parent, pos, size);
    auto* t = rt->gameObject()->AddComponent<Text>();
    t->fontSize = fontSize;
    t->alignment = align;
    t->color = color;
    // Labels lie over buttons and tabs. A text that took part in hit tests would catch the press
    // meant for the graphic below it.
    t->raycastTarget = false;
    if (bold) t->fontStyle = FontStyle::Bold;
    t->SetText(text);
    return t;
}

Button* MakeButton(const std::string& name, Transform* parent, Vector2 pos, Vector2 size, const std::string& label,
                   int fontSize = 26, Color face = kButton) {
    RectTransform* rt = Box(name, parent, pos, size);
    Image* img = Paint(rt, face, uiart::Button());
    auto* b = rt->gameObject()->AddComponent<Button>();
    // The face Image is the graphic the button tints for its states. It must be on the object
    // before this call, hence Paint first. The label is a child of the same size, so it draws over
    // the face and stays centred on it.
    b->SetTargetGraphic(img);
    Write("Label", rt->transform(), {0, 0}, size, fontSize, label, TextAnchor::MiddleCenter, kInk, true);
    return b;
}

// A weapon picture inside a frame: the frame's width is what a wider weapon sticks out of.
game::WeaponImageUI* WeaponFrame(const std::string& name, Transform* parent, Vector2 pos, Vector2 size, float scale) {
    RectTransform* frame = Box(name, parent, pos, size);
    Paint(frame, Color::FromHex(0x0f1214, 0.9f));
    RectTransform* pic = CreateUIObject("Picture", frame->transform());
    // The picture starts without a sprite in a 10 by 10 rectangle; this function settles just its
    // scale. The scale is on the picture and not on the frame, so the frame keeps the given size:
    // at scale 2 a picture rectangle of 200 by 60 covers 400 by 120 inside it.
    pic->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    pic->transform()->SetLocalScale({scale, scale, 1});
    auto* img = pic->gameObject()->AddComponent<Image>();
    img->raycastTarget = false;
    auto* icon = pic->gameObject()->AddComponent<game::WeaponImageUI>();
    icon->render = img;
    return icon;
}

// A sprite's size scaled to fit in a box, keeping its shape.
Vector2 FitIn(const SpritePtr& s, Vector2 box) {
    // Without a sprite there is no shape to keep, so the whole box is returned and callers still
    // get a usable size.
    if (!s) return box;
    const Rect r = s->rect();
    // The smaller ratio wins, so neither side leaves the box. It can exceed 1 and enlarge a small
    // sprite: 100 by 40 in a box of 230 by 86 gives min(2.3, 2.15) = 2.15, hence 215 by 86. The
    // sprite's width and height must not be zero.
    const float k = std::min(box.x / r.width, box.y / r.height);
    return {r.width * k, r.height * k};
}

// The silencer tab of the modification screen: the edited weapon with the silencer it carries,
// the figures of the choice, and a row of buttons: none, then one per silencer on offer (the
// store copies the template button for each).
void BuildSilencerTab(game::StoreWeapons* store, Transform* tab) {
    store->silencerWeaponIcon = WeaponFrame("Weapon", tab, {-280, 130}, {560, 220}, 2.0f);
    RectTransform* specs = Box("Specs", tab, {340, 130}, {460, 220});
    Paint(specs, kPanel);
    // One text holds the three captions and a second one beside it holds the figures, so a figure
    // belongs to its caption by line position alone. Whatever fills silencerSpecs has to keep this
    // order, and a caption added here needs a line added there.
    Write("Captions", specs->transform(), {-70, 0}, {280, 180}, 24,
          Tr("Noise\nShots left\nCooling, shots a minute", "Шум\nОсталось выстрелов\nОхлаждение, выстрелов в минуту"),
          TextAnchor::MiddleLeft, kDim);
    store->silencerSpecs =
        Write("Figures", specs->transform(), {160, 0}, {120, 180}, 26, "", TextAnchor::MiddleRight, kInk, true);

    RectTransform* row = Box("Silencers", tab, {0, -160}, {1160, 170});
    Paint(row, Color::FromHex(0x151a1d, 0.9f));
    // The layout places the buttons from the left and, with both expand flags off, leaves them at
    // 240 by 130 instead of spreading them over the row. With the padding and gaps of 20, four
    // buttons end at 20 + 4 * 240 + 3 * 20 = 1040 of the row's 1160.
    auto* layout = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    layout->spacing = 20;
    layout->padding.left = 20;
    layout->padding.top = 20;
    layout->childForceExpandWidth = false;
    layout->childForceExpandHeight = false;
    auto button = [](const std::string& name, Transform* parent) {
        RectTransform* rt = CreateUIObject(name, parent);
        rt->Set({0, 1}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {240, 130});
        Image* face = Paint(rt, kButton, uiart::Button());
        auto* b = rt->gameObject()->AddComponent<game::TouchButtonPointer>();
        b->image = face;
        // Normal and pressed colour are equal, so the two states look the same on these buttons,
        // unlike the tabs, where the colour marks the open one.
        b->normalColor = b->pressedColor = kButton;
        return b;
    };
    // Created straight into the row and before any copy of the template exists, which gives it the
    // first place in the layout.
    store->silencerDisable = button("NoSilencer", row->transform());
    Write("Label", store->silencerDisable->transform(), {0, 0}, {220, 110}, 24, Tr("No silencer", "Без глушителя"),
          TextAnchor::MiddleCenter, kInk, true);
    // The template: its first child shows the silencer's picture, drawn four times its size.
    game::TouchButtonPointer* tmpl = button("SilencerButton", tab);
    // Has to stay the first thing created under the template, because the picture is found as its
    // first child. The template has no label, unlike the button for no silencer.
    RectTransform* picture = Box("Picture", tmpl->transform(), {0, 0}, {10, 10});
    picture->transform()->SetLocalScale({4, 4, 1});
    picture->gameObject()->AddComponent<Image>()->raycastTarget = false;
    // The template is switched off so that it is not seen itself. It hangs under the tab and not
    // under the row, so the row's layout does not hold a place for it.
    tmpl->gameObject()->SetActive(false);
    store->silencerButtonTemplate = tmpl;
}

// ---------------------------------------------------------------- the store

struct StoreParts {
    // Plain pointers into the built tree: the component belongs to its game object, and this
    // struct frees nothing. They are good for as long as the store's objects exist.
    game::StoreWeapons* store = nullptr;
    // In the order of building: category by category, and within a category in the order of the
    // store rows. A weapon with a category outside the list has no tile and is missing here too.
    std::vector<game::WeaponOfStore*> tiles;
};

game::WeaponOfStore* BuildTile(const StoreWeaponRow& row, Transform* grid) {
    RectTransform* rt = CreateUIObject("Tile." + row.id, grid);
    // The size equals the cellSize that BuildStore gives the grid. The children below are placed
    // from the tile's centre for 270 by 170, so a change to one of the two needs the other and
    // these offsets as well.
    rt->Set({0, 1}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {270, 170});
    // White is a neutral start, since a tint multiplies the sprite's own colours. The tile
    // receives this Image as its background together with one colour per state below.
    Image* back = Paint(rt, Color::white());
    auto* t = rt->gameObject()->AddComponent<game::WeaponOfStore>();
    t->id = row.id;
    t->cost = row.cost;
    t->nameFull = Tr(row.nameEn, row.nameRu);
    t->damage = row.damage;
    t->damageArmor = row.damageArmor;
    t->magazineSize = row.magazineSize;
    t->speedShot = row.speedShot;
    t->timeReload = row.timeReload;
    t->automat = row.automat;
    t->profitHit = row.profitHit;
    t->noiseVolume = row.noiseVolume;
    // The magazine pattern and the rating come with the weapon from the catalog.
    const WeaponRunFigures figures = RunFigures(row.id);
    // The slots and patronOrderSize come from the same pattern and so agree with each other: a
    // pattern of 7 entries gives an order size of 7. The magazineSize set above is a separate
    // figure from the store row and is not derived from the pattern.
    t->magazineSlots = figures.pattern;
    t->patron = figures.cartridge;
    t->patronOrderSize = static_cast<int>(figures.pattern.size());
    t->patronListSpaceStep = 5;
    t->efficiency = figures.scoreScale;
    t->icon = storeart::WeaponPicture(row.id);
    t->background = back;
    t->colorNotBought = Color::FromHex(0x2a3034);
    t->colorBought = Color::FromHex(0x35503a);
    t->colorSelected = Color::FromHex(0x4f8a48);
    t->colorLost = Color::FromHex(0x8a3a30);
    t->colorBlock = Color::FromHex(0x55585a);
    t->colorIconBuy = Color(0.55f, 0.55f, 0.55f, 1);

    // The picture keeps the sprite's own size, scaled to fit: the silencer's place on it is in
    // the sprite's pixels, as on every other icon of the weapon.
    const Vector2 fit = FitIn(t->icon, {230, 86});
    // Without an icon, FitIn returned the plain box, and the picture takes 230 by 86 at scale 1.
    // With one, the rectangle has the sprite's own size and the scale does the fitting.
    RectTransform* pic = Box("Picture", rt->transform(), {0, 18}, t->icon ? t->icon->rect().size() : fit);
    // One factor serves both axes because FitIn kept the sprite's shape. A sprite of 100 by 40 was
    // fitted to 215 by 86, so the scale is 215 / 100 = 2.15, and 40 * 2.15 gives the 86 in height.
    if (t->icon) pic->transform()->SetLocalScale({fit.x / t->icon->rect().width, fit.x / t->icon->rect().width, 1});
    t->iconImage = pic->gameObject()->AddComponent<Image>();
    t->iconImage->SetSprite(t->icon);
    t->iconImage->raycastTarget = false;
    // An empty group means the weapon has no place for a silencer, and the tile then gets neither
    // silencerRender nor silencerGroup from here. The icon is required too, because the place is
    // worked out from its rectangle and pivot.
    if (const SilencerMount mount = SilencerMountOf(row.id); !mount.group.empty() && t->icon) {
        // At the muzzle: the grip (the sprite's pivot) plus the muzzle's offset, 100 pixels a unit.
        const Rect r = t->icon->rect();
        const Vector2 pivot = t->icon->pivot();
        RectTransform* place = CreateUIObject("Silencer", pic->transform());
        // The pivot is measured from the sprite's corner and the anchor is the picture's centre,
        // so half the size is subtracted. For a 200 by 60 sprite with pivot (50, 20) and muzzle
        // (1.2, 0.1): x = 50 - 100 + 120 = 70, y = 20 - 30 + 10 = 0. The rectangle's own pivot is
        // the middle of its left edge, so a silencer grows to the right from the muzzle. As a
        // child of the picture it takes the picture's scale.
        place->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0.5f},
                   {pivot.x - r.width / 2 + mount.muzzle.x * 100, pivot.y - r.height / 2 + mount.muzzle.y * 100},
                   {10, 10});
        t->silencerRender = place->gameObject()->AddComponent<Image>();
        t->silencerRender->raycastTarget = false;
        t->silencerGroup = mount.group;
    }
    Write("Name", rt->transform(), {0, -56}, {250, 34}, 22, t->nameFull, TextAnchor::MiddleCenter);
    t->price = Write("Price", rt->transform(), {60, 62}, {130, 32}, 22, "", TextAnchor::MiddleRight, kGold, true);
    // Only a weapon with the video lock gets the badge. For the others videoAdsIcon stays as the
    // component created it, so code that reads it has to allow for a tile without one.
    if (row.videoLock) {
        RectTransform* lock = Box("VideoLock", rt->transform(), {-100, 58}, {48, 40});
        t->videoAdsIcon = Paint(lock, kGold, uiart::Button());
        t->videoAdsIcon->raycastTarget = false;
        Write("Mark", lock->transform(), {0, 0}, {48, 40}, 22, ">", TextAnchor::MiddleCenter, Color::FromHex(0x101010),
              true);
    }
    return t;
}

// A masked view that scrolls its content (anchored to its top, as high as the view) up and down.
ScrollRect* VerticalScroll(RectTransform* view, const std::string& contentName) {
    Paint(view, Color::FromHex(0x151a1d, 0.9f));
    // Clips the children to the view's rectangle; without it, rows scrolled out of the view would
    // be drawn over the rest of the screen.
    view->gameObject()->AddComponent<RectMask2D>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    RectTransform* content = CreateUIObject(contentName, view->transform());
    // The anchors stretch the content along the view's top edge, so its width follows the view and
    // its height grows downwards. sizeDelta is the view's real height only because both callers
    // pass a view with its anchors in one point; for a stretched view it would be a difference
    // from the parent. Starting as high as the view leaves nothing to scroll until the content is
    // made higher.
    content->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, view->sizeDelta().y});
    scroll->SetContent(content);
    scroll->SetViewport(view);
    return scroll;
}

// A tab of the modification screen: its colour shows whether it is the open one.
game::TouchButtonPointer* ModsTab(const std::string& name, Transform* parent, Vector2 pos, const std::string& label,
                                  bool open) {
    RectTransform* rt = Box(name, parent, pos, {240, 60});
    Image* img = Paint(rt, Color::white(), uiart::Button());
    auto* tab = rt->gameObject()->AddComponent<game::TouchButtonPointer>();
    tab->image = img;
    tab->normalColor = Color::FromHex(0x3a4044);
    tab->pressedColor = Color::FromHex(0x8a6a2a);
    // The Image was painted white, so the starting colour has to be set by hand. The flag touches
    // this colour alone and opens no screen: the caller must make the matching screen active
    // itself.
    img->color = open ? tab->pressedColor : tab->normalColor;
    Write("Label", rt->transform(), {0, 0}, {240, 60}, 24, label, TextAnchor::MiddleCenter, kInk, true);
    return tab;
}

// One slot view of an ammunition type: the slot number, the cartridge and its delete button.
game::StoreWeaponPatron* SlotView(const std::string& name, Transform* content, const SpritePtr& cartridge) {
    RectTransform* rt = CreateUIObject(name, content);
    // Stretched across the content's width with a fixed height of 44. The number hangs on the left
    // edge and the delete button on the right one, so both keep to their edges at whatever width
    // the layout gives, while the cartridge stays near the middle.
    rt->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 44});
    Image* back = Paint(rt, Color::FromHex(0x242b2f));
    auto* view = rt->gameObject()->AddComponent<game::StoreWeaponPatron>();
    view->signalAddedImage = back;
    view->successfullyAddedColor = Color::FromHex(0x8a6a2a);
    RectTransform* title = CreateUIObject("Number", rt->transform());
    title->Set({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {12, 0}, {60, 40});
    view->title = title->gameObject()->AddComponent<Text>();
    view->title->fontSize = 22;
    view->title->color = kDim;
    view->title->raycastTarget = false;
    view->title->alignment = TextAnchor::MiddleLeft;
    RectTransform* icon = CreateUIObject("Cartridge", rt->transform());
    icon->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-20, 0}, FitIn(cartridge, {120, 30}));
    view->icon = icon->gameObject()->AddComponent<Image>();
    view->icon->SetSprite(cartridge);
    view->icon->raycastTarget = false;
    RectTransform* del = CreateUIObject("Delete", rt->transform());
    del->Set({1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-6, 0}, {56, 36});
    Image* delImg = Paint(del, Color::FromHex(0x5a2620), uiart::Button());
    view->deleteButton = del->gameObject()->AddComponent<Button>();
    view->deleteButton->SetTargetGraphic(delImg);
    Write("Label", del->transform(), {0, 0}, {56, 36}, 22, "X", TextAnchor::MiddleCenter, kInk, true);
    return view;
}

// The modification screen of the store: the magazine tab (ammunition types of the weapon's
// caliber, the preview of the type pressed last, the slots of the magazine) and the silencer
// tab, the notice for a weapon that takes neither, and the buttons to switch weapons and leave.
void BuildModsScreen(game::StoreWeapons* store, Transform* root) {
    // BuildStore adds this screen after the main, selection and video screens, so it draws over
    // them while it is active. Its three parts, magazine, silencer and notice, each fill it and
    // lie on top of one another.
    RectTransform* mods = Fill("StoreMods", root);
    Paint(mods, Color::FromHex(0x0e1113, 0.98f), nullptr);
    store->modsScreen = mods->gameObject();
    Transform* m = mods->transform();
    // The magazine tab is marked open here, and below its screen is built active while the
    // silencer's is built inactive. These have to agree, or the first view shows one tab lit over
    // the contents of the other.
    store->patronTabButton = ModsTab("MagazineTab", m, {-480, 318}, Tr("Magazine", "Магазин"), true);
    store->silencerTabButton = ModsTab("SilencerTab", m, {-230, 318}, Tr("Silencer", "Глушитель"), false);
    store->modsTabButton = MakeButton("OtherWeapon", m, {200, 318}, {300, 60}, Tr("Other weapon", "Другое оружие"), 24);
    store->modsCloseButton = MakeButton("Close", m, {545, 318}, {170, 64}, Tr("Back", "Назад"));

    // The magazine tab.
    RectTransform* patron = Fill("Magazine", m);
    store->patronScreen = patron->gameObject();
    Transform* p = patron->transform();
    store->patronWeaponIcon = WeaponFrame("Weapon", p, {-400, 160}, {420, 170}, 1.8f);
    RectTransform* list = Box("AmmoTypes", p, {-400, -110}, {420, 330});
    // The list sets the width of its rows but, without forced expansion, does not stretch them to
    // fill its height. Rows of 62 with gaps of 12 make 4 * 62 + 3 * 12 = 284 of the 330 for four
    // ammunition types.
    auto* listLayout = list->gameObject()->AddComponent<VerticalLayoutGroup>();
    listLayout->spacing = 12;
    listLayout->childForceExpandHeight = false;
    listLayout->childControlWidth = true;

    RectTransform* preview = Box("Preview", p, {30, 90}, {320, 300});
    Paint(preview, kPanel);
    RectTransform* last = Box("LastCartridge", preview->transform(), {0, 80}, {240, 90});
    store->patronIconLast = last->gameObject()->AddComponent<Image>();
    store->patronIconLast->raycastTarget = false;
    store->patronSpecs = Write("Specs", preview->transform(), {0, -60}, {290, 130}, 24, "", TextAnchor::UpperCenter, kInk);
    store->patronClearMagazine = MakeButton("Clear", p, {30, -170}, {260, 76}, Tr("Clear", "Очистить"), 26);
    store->patronCancelClear = MakeButton("Undo", p, {30, -170}, {260, 76}, Tr("Undo clear", "Вернуть"), 26);
    // Clear and Undo have the same place and size, so they are two states of one spot. Undo starts
    // hidden; with both active the later one, Undo, would cover Clear and take its presses.
    store->patronCancelClear->gameObject()->SetActive(false);

    // The view hangs from its top edge: fitted to a short magazine it shrinks from below.
    RectTransform* view = Box("Slots", p, {420, -30}, {380, 560});
    // Replaces the centred placement made by Box without moving the view: the centre at -30 plus
    // half of 560 puts the top edge at 250, and that is the new position with the pivot on the top
    // edge. Cut to a height of 300, the view then spans 250 to -50, where a centred one would have
    // lost height at both ends.
    view->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 1}, {420, 250}, {380, 560});
    ScrollRect* scroll = VerticalScroll(view, "Content");
    RectTransform* content = scroll->content();
    auto* slots = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    slots->childForceExpandHeight = false;
    slots->childControlWidth = true;
    store->patronScrollRect = scroll;
    store->patronResizeRect = content;

    for (const StoreAmmoRow& a : StoreAmmoRows()) {
        game::WeaponCartridge* c = game::WeaponTemplates::FindCartridge(a.cartridge);
        // An ammunition type without a cartridge template is left out whole: neither its button
        // nor its slot view is made, so the list and the magazine do not get out of step. The
        // cartridge found is the templates' own object, not a copy.
        if (!c) continue;
        RectTransform* art = CreateUIObject("Ammo." + a.cartridge, list->transform());
        art->Set({0, 1}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {420, 62});
        Image* face = Paint(art, Color::white(), uiart::Button());
        auto* button = art->gameObject()->AddComponent<game::TouchButtonPointer>();
        button->image = face;
        button->normalColor = button->pressedColor = kButton;
        face->color = kButton;
        // The pointers to the name and the count are dropped, so nothing in this function ties the
        // two texts to the type. Keep their names and their order under the button when the row
        // changes.
        Write("Name", art->transform(), {-40, 0}, {320, 50}, 24, "", TextAnchor::MiddleLeft, kInk, true);
        Write("Count", art->transform(), {160, 0}, {80, 50}, 26, "", TextAnchor::MiddleRight, kGold, true);
        auto* type = art->gameObject()->AddComponent<game::StoreAmmoType>();
        type->caliberName = a.caliber;
        type->cartrige = c;
        type->buyNum = a.buyNum;
        type->startNum = a.startNum;
        type->damageText = Tr(a.damageEn, a.damageRu);
        type->armorDamageText = Tr(a.armorEn, a.armorRu);
        // Must be set before the SlotView call below, which takes its cartridge picture from this
        // field. The button in the list and the slot view in the magazine thus show the same
        // sprite.
        type->iconSprite = storeart::CartridgePicture(a.cartridge);
        type->selectButton = button;
        type->magazine = SlotView("Slot." + a.cartridge, content->transform(), type->iconSprite);
        // Keeps the first slot view that was really made, which need not belong to the first row
        // when that row's cartridge was missing. It relies on the field starting as null, and
        // stays null if no row gave a view.
        if (!store->patronFirstElement) store->patronFirstElement = type->magazine->GetComponent<RectTransform>();
    }
    // Created after the loop, so it comes below the slot views and leaves 12 units at the end of
    // the layout.
    RectTransform* spacer = CreateUIObject("Spacer", content->transform());
    spacer->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 12});
    store->patronSpaceStep = spacer;

    // The silencer tab.
    RectTransform* silencer = Fill("Silencer", m, false);
    store->silencerScreen = silencer->gameObject();
    BuildSilencerTab(store, silencer->transform());

    // The notice of a weapon that takes no ammunition type or no silencer.
    RectTransform* notice = Fill("Notice", m, false);
    store->messageScreen = notice->gameObject();
    RectTransform* card = Box("Card", notice->transform(), {0, 0}, {760, 440});
    Paint(card, kPanel);
    store->messageWeaponIcon = WeaponFrame("Weapon", card->transform(), {0, 90}, {440, 180}, 2.0f);
    // This text and the next lie in the same place on the card, one for ammunition and one for
    // silencers, so they are readable only one at a time. The game object is stored instead of the
    // Text, which lets the whole object be switched on or off.
    store->patronTypeEmpty = Write("NoAmmunition", card->transform(), {0, -40}, {700, 60}, 26,
                                   Tr("This weapon takes no ammunition of the store", "Для этого оружия нет патронов"),
                                   TextAnchor::MiddleCenter, kInk)
                                 ->gameObject();
    store->silencerEmptyText =
        Write("NoSilencer", card->transform(), {0, -40}, {700, 60}, 26,
              Tr("No silencer fits this weapon", "Для этого оружия нет глушителей"), TextAnchor::MiddleCenter, kInk)
            ->gameObject();
    store->messageWeaponClose = MakeButton("Close", card->transform(), {0, -150}, {220, 70}, Tr("Back", "Назад"));
}

StoreParts BuildStore(const ModeStartSetup& s, Transform* canvas) {
    StoreParts parts;
    // The component goes on the root and its screens become children, so hiding the root hides the
    // entire store. The main screen is built first and the others follow, which puts them above
    // it. The opening buttons buttonShow, buttonMainPatrons and buttonBackPatrons are not made
    // here; the start screen supplies them.
    RectTransform* root = Fill("Store", canvas);
    auto* store = root->gameObject()->AddComponent<game::StoreWeapons>();
    parts.store = store;
    store->idStore = s.mode;
    store->startMoney = s.startMoney;
    // A limited ammunition type the store keeps no stock of starts with one pack, so the packs
    // that come with bought weapons count from there.
    store->gameAmmoReset = true;
    store->gamePropertyWpn = game::GameModeProperty::Profit;

    // The main screen: tabs, the scrolled grids, the money and the close button.
    RectTransform* main = Fill("StoreMain", root->transform());
    Paint(main, Color::FromHex(0x0e1113, 0.98f), nullptr);
    store->mainScreen = main->gameObject();
    Write("Title", main->transform(), {-420, 318}, {420, 56}, 40, Tr("Weapon store", "Магазин оружия"),
          TextAnchor::MiddleLeft, kInk, true);
    store->moneyDisplay =
        Write("Money", main->transform(), {300, 318}, {300, 56}, 38, "", TextAnchor::MiddleRight, kGold, true);
    store->buttonClose = MakeButton("Close", main->transform(), {545, 318}, {170, 64}, Tr("Back", "Назад"));

    RectTransform* view = Box("WeaponsScroll", main->transform(), {0, -64}, {1180, 560});
    ScrollRect* scroll = VerticalScroll(view, "Container");
    RectTransform* content = scroll->content();
    store->container = content;
    store->weaponScrollRect = scroll;

    const auto& cats = StoreCategories();
    for (size_t c = 0; c < cats.size(); ++c) {
        // Tabs are 250 wide in steps of 270, so their centres are at -455, -185, 85 and so on. The
        // cast has to come before the sum: c is a size_t, and with unsigned arithmetic -455 would
        // wrap to a huge positive number.
        RectTransform* tabRt =
            Box("Tab." + std::to_string(c), main->transform(), {-455 + static_cast<float>(c) * 270, 238}, {250, 64});
        Image* tabImg = Paint(tabRt, Color::white(), uiart::Button());
        auto* tab = tabRt->gameObject()->AddComponent<game::TouchButtonPointer>();
        tab->image = tabImg;
        tab->normalColor = Color::FromHex(0x3a4044);
        tab->pressedColor = Color::FromHex(0x8a6a2a);
        Write("Label", tabRt->transform(), {0, 0}, {250, 64}, 24, Tr(cats[c].nameEn, cats[c].nameRu),
              TextAnchor::MiddleCenter, kInk, true);

        RectTransform* gridRt = CreateUIObject("Grid." + std::to_string(c), content->transform());
        // The grids of the categories hang from the top of the same content and cover the same
        // area, so they are meant to be seen one at a time, by tab.
        gridRt->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 200});
        auto* grid = gridRt->gameObject()->AddComponent<GridLayoutGroup>();
        grid->cellSize = {270, 170};
        grid->spacing = {20, 20};
        grid->padding.left = 20;
        grid->padding.top = 20;
        grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
        // Four columns fill 20 + 4 * 270 + 3 * 20 = 1160 of the view's 1180. Five tiles make two
        // rows, which need 20 + 2 * 170 + 20 = 380 in height.
        grid->constraintCount = 4;
        game::WeaponCategory cat;
        cat.tab = tab;
        cat.grid = grid;
        // Stored by value, in the order of the categories, so the entry's index is the number that
        // the store rows give as their category.
        store->weaponCategory.push_back(cat);
        for (const StoreWeaponRow& row : StoreWeaponRows()) {
            if (row.category != static_cast<int>(c)) continue;
            game::WeaponOfStore* t = BuildTile(row, gridRt->transform());
            parts.tiles.push_back(t);
            // A disabled weapon still gets its tile and its entry in parts.tiles; it is merely
            // listed as disabled in addition.
            if (std::find(s.disabledWeapons.begin(), s.disabledWeapons.end(), row.id) != s.disabledWeapons.end())
                store->disabledWeapons.push_back(t);
            // The preset is found by id while the tiles are made. An id that matches no tile
            // leaves the selection as it was, and with two rows of the same id the later tile
            // would win. The check is independent of the disabled list.
            if (row.id == s.presetMain) store->selectedMain = t;
            if (row.id == s.presetBackup) store->selectedBackup = t;
        }
    }

    // The silencers on offer: the level's own templates, so a mounted one goes into the level.
    for (const SilencerRow& row : SilencerRows())
        if (game::WeaponSilencer* tmpl = game::WeaponTemplates::FindSilencer(row.id)) {
            // A silencer without a template is not offered. The entry points to the template
            // itself and does not own it.
            game::WeaponSilencerUI offer;
            offer.group = row.group;
            offer.silencer = tmpl;
            store->silencerList.push_back(offer);
        }

    // The selection screen of one weapon.
    RectTransform* sel = Fill("StoreSelect", root->transform(), false);
    Paint(sel, Color::FromHex(0x000000, 0.7f), nullptr);
    store->screenSelect = sel->gameObject();
    RectTransform* card = Box("Card", sel->transform(), {0, 0}, {980, 560});
    Paint(card, kPanel);
    Transform* k = card->transform();
    store->iconNewWpn = WeaponFrame("NewWeapon", k, {-230, 120}, {440, 200}, 2.0f);
    store->textNameWpn = Write("Name", k, {-230, -18}, {440, 52}, 36, "", TextAnchor::MiddleCenter, kInk, true);
    // Six lines that pair with textPropertiesWpn by position. Both texts have the same font size,
    // height and upper alignment, so line three of one stands level with line three of the other;
    // changing one of these settings alone would shift the pairs apart.
    const std::string captions =
        Tr("Damage\nMagazine\nRate of fire\nReload, s\nMoney per hit\nArmour damage",
           "Урон\nМагазин\nСкорострельность\nПерезарядка, с\nДеньги за попадание\nУрон по броне");
    Write("Captions", k, {170, 60}, {300, 230}, 24, captions, TextAnchor::UpperLeft, kDim);
    store->textPropertiesWpn = Write("Figures", k, {390, 60}, {140, 230}, 24, "", TextAnchor::UpperRight, kInk, true);
    Write("MainCaption", k, {-340, -90}, {200, 30}, 20, Tr("Main", "Основное"), TextAnchor::MiddleCenter, kDim);
    Write("BackupCaption", k, {-120, -90}, {200, 30}, 20, Tr("Backup", "Запасное"), TextAnchor::MiddleCenter, kDim);
    store->iconMainWeapon = WeaponFrame("MainWeapon", k, {-340, -170}, {200, 110}, 1.0f);
    store->iconBackupWeapon = WeaponFrame("BackupWeapon", k, {-120, -170}, {200, 110}, 1.0f);
    store->buttonMainWpn = MakeButton("AsMain", k, {140, -200}, {260, 80}, Tr("Take as main", "Взять основным"), 24);
    store->buttonBackupWpn = MakeButton("AsBackup", k, {380, -200}, {200, 80}, Tr("As backup", "Запасным"), 24);
    store->buttonCloseSelect = MakeButton("CloseSelect", k, {420, 230}, {110, 64}, "X", 30);
    // The ammunition that the weapon holds or that comes with it: one row per type (the rows
    // are copies of the template row, made by the types).
    RectTransform* ammoPanel = Box("Ammo", k, {270, -100}, {440, 60});
    store->buyAmmoScreen = ammoPanel->gameObject();
    RectTransform* rows = Fill("Rows", ammoPanel->transform());
    auto* rowLayout = rows->gameObject()->AddComponent<HorizontalLayoutGroup>();
    rowLayout->spacing = 10;
    rowLayout->childForceExpandWidth = false;
    rowLayout->childForceExpandHeight = false;
    // The template is inactive and is a sibling of Rows instead of a child, so the horizontal
    // layout neither shows it nor leaves a gap for it.
    RectTransform* rowRt = Box("AmmoRow", ammoPanel->transform(), {0, 0}, {140, 56}, false);
    Box("Icon", rowRt->transform(), {-35, 0}, {64, 30})->gameObject()->AddComponent<Image>()->raycastTarget = false;
    Write("Count", rowRt->transform(), {38, 0}, {64, 40}, 22, "", TextAnchor::MiddleLeft, kInk, true);
    store->buyAmmoElement = rowRt->gameObject();

    // The video screen of a locked weapon.
    RectTransform* ads = Fill("StoreVideo", root->transform(), false);
    Paint(ads, Color::FromHex(0x000000, 0.7f), nullptr);
    store->adsScreen = ads->gameObject();
    RectTransform* adsCard = Box("Card", ads->transform(), {0, 0}, {760, 480});
    Paint(adsCard, kPanel);
    Transform* a = adsCard->transform();
    store->asdIconWeapon = WeaponFrame("Weapon", a, {0, 120}, {440, 180}, 2.0f);
    store->asdNameWeapon = Write("Name", a, {0, 0}, {600, 48}, 34, "", TextAnchor::MiddleCenter, kInk, true);
    store->adsTextWarning = Write("Warning", a, {0, -60}, {680, 60}, 22,
                                  Tr("Watch a video to unlock the weapon", "Посмотрите видео, чтобы открыть оружие"),
                                  TextAnchor::MiddleCenter, kDim);
    store->adsPlay = MakeButton("Play", a, {0, -170}, {260, 80}, Tr("Play", "Смотреть"), 28, kStart);
    store->adsLoadAnimation =
        Write("Loading", a, {0, -170}, {260, 80}, 26, "...", TextAnchor::MiddleCenter, kGold, true)->gameObject();
    // Play, Loading and Error share the spot around (0, -170) as three states of the same place.
    // Just Play is active at the start; the later ones would otherwise cover it.
    store->adsLoadAnimation->SetActive(false);
    RectTransform* err = Box("Error", a, {0, -170}, {500, 80}, false);
    Paint(err, Color::FromHex(0x5a2620, 0.95f));
    store->adsErrorLoading = err->gameObject();
    store->adsErrorText = Write("Text", err->transform(), {0, 0}, {480, 70}, 22, "", TextAnchor::MiddleCenter, kInk);
    store->adsClose = MakeButton("Close", a, {320, 200}, {90, 64}, "X", 30);

    BuildModsScreen(store, root->transform());
    store->modsOpenButton =
        MakeButton("OpenMods", main->transform(), {-50, 318}, {240, 60}, Tr("Modifications", "Модификации"), 24);
    return parts;
}

// ---------------------------------------------------------------- panels of the start screen

game::StoreLives* BuildLivesPanel(const ModeStartSetup& s, Transform* canvas, game::StoreWeapons* store) {
    RectTransform* root = Fill("LivesPanel", canvas);
    Paint(root, Color::FromHex(0x000000, 0.7f), nullptr);
    RectTransform* card = Box("Card", root->transform(), {0, 0}, {640, 400});
    Paint(card, kPanel);
    // The component sits on the dark full-screen root and not on the card, so the panel can be
    // shown or hidden as a whole. Its buttonShow is left open here, because that button belongs to
    // the start screen and is made there later.
    auto* lives = root->gameObject()->AddComponent<game::StoreLives>();
    lives->cost = s.lifeCost;
    lives->storeWeapons = store;
    Transform* k = card->transform();
    Write("Title", k, {-60, 150}, {460, 56}, 36, Tr("Extra lives", "Дополнительные жизни"), TextAnchor::MiddleLeft,
          kInk, true);
    lives->textMoney = Write("Money", k, {190, 150}, {200, 56}, 32, "", TextAnchor::MiddleRight, kGold, true);
    // Two buttons whatever the number of lives in the setup, at x -150 and 150. The price in the
    // label is written once from s.lifeCost, the same value as lives->cost: a cost of 500 reads
    // "+1 life" over "$500". Changing cost later would not change the label.
    for (int b = 0; b < 2; ++b) {
        Button* btn = MakeButton("Life." + std::to_string(b), k, {-150 + b * 300.0f, 0}, {260, 130},
                                 Tr("+1 life", "+1 жизнь") + "\n$" + std::to_string(s.lifeCost), 28);
        btn->GetComponentInChildren<Text>(true)->raycastTarget = false;
        lives->buttons.push_back(btn);
    }
    lives->buttonClose = MakeButton("Close", k, {0, -140}, {220, 70}, Tr("Back", "Назад"));
    return lives;
}

game::RepairBarricade* BuildBarricadePanel(const ModeStartSetup& s, Transform* canvas, game::StoreWeapons* store) {
    RectTransform* root = Fill("BarricadePanel", canvas);
    Paint(root, Color::FromHex(0x000000, 0.7f), nullptr);
    RectTransform* card = Box("Card", root->transform(), {0, 0}, {640, 400});
    Paint(card, kPanel);
    auto* r = root->gameObject()->AddComponent<game::RepairBarricade>();
    r->gameMode = s.mode;
    // Cost and health gain feed both the component and the text on the repair button, so what is
    // shown and what is charged come from one source: 25 health for 100 reads "Repair +25  $100".
    // As in the lives panel, buttonShow comes from the start screen.
    r->cost = s.repairCost;
    r->sizeRecoveryHelath = s.repairHealth;
    r->storeWeapon = store;
    Transform* k = card->transform();
    Write("Title", k, {-60, 150}, {460, 56}, 36, Tr("Barricade", "Баррикада"), TextAnchor::MiddleLeft, kInk, true);
    r->money = Write("Money", k, {190, 150}, {200, 56}, 32, "", TextAnchor::MiddleRight, kGold, true);
    RectTransform* bar = Box("Bar", k, {0, 50}, {520, 40});
    Paint(bar, Color::FromHex(0x0f1214), uiart::SliderTrack());
    RectTransform* fill = CreateUIObject("Fill", bar->transform());
    fill->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    r->healthIndicator = Paint(fill, Color::white(), uiart::SliderFill());
    // Has to follow Paint, which set the type to Sliced. A filled Image draws just the part given
    // by its fill amount, which is what turns this full-width rectangle into a bar.
    r->healthIndicator->type = Image::Type::Filled;
    r->healthBarricade = Write("Health", k, {0, 0}, {300, 40}, 28, "", TextAnchor::MiddleCenter, kInk, true);
    r->addHelath = MakeButton(
        "Repair", k, {0, -70}, {360, 80},
        Tr("Repair", "Починить") + " +" + std::to_string(s.repairHealth) + "  $" + std::to_string(s.repairCost), 26);
    r->buttonClose = MakeButton("Close", k, {0, -155}, {220, 64}, Tr("Back", "Назад"));
    return r;
}

// A caption and its value text in one row of the run panel.
Text* Row(Transform* panel, float y, const std::string& caption) {
    // The object names contain the translated caption, so they differ between languages. Reach the
    // value through the returned pointer; a search for "Value.Score" would find nothing on a
    // Russian system.
    Write("Caption." + caption, panel, {-90, y}, {260, 40}, 26, caption, TextAnchor::MiddleLeft, kDim);
    return Write("Value." + caption, panel, {120, y}, {180, 40}, 28, "", TextAnchor::MiddleRight, kInk, true);
}

// The crowd slider of a start screen, 0 to 10 in whole steps.
Slider* IntervalSlider(Transform* sp) {
    RectTransform* sliderRt = Box("Slider", sp, {0, -45}, {600, 40});
    Paint(sliderRt, Color::FromHex(0x0f1214), uiart::SliderTrack());
    RectTransform* fillArea = CreateUIObject("FillArea", sliderRt->transform());
    // The area for the coloured part is smaller than the track, 600 - 24 = 576 by 40 - 16 = 24,
    // which leaves a rim of the track visible around it.
    fillArea->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-24, -16});
    RectTransform* fill = CreateUIObject("Fill", fillArea->transform());
    // Starts with no width at the left end. The slider moves the anchors of the fill rectangle
    // along its area, so the parent's size sets the full length.
    fill->Set({0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Paint(fill, Color::FromHex(0x8a0707), uiart::SliderFill());
    RectTransform* handleArea = CreateUIObject("HandleArea", sliderRt->transform());
    // The area is narrower than the track by exactly the handle's width. Its right end lies at 22
    // + 556 = 578 from the track's left edge, and half a handle more gives 600, so the handle
    // stays inside the track at both ends. Change the 44 in both places together.
    handleArea->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-44, 0});
    RectTransform* handle = CreateUIObject("Handle", handleArea->transform());
    // The vertical anchors span the area, so 12 is added to the height and is not the height
    // itself: 40 + 12 = 52, which lets the handle stand out 6 units above and below the track.
    handle->Set({0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {44, 12});
    Paint(handle, kInk, uiart::SliderHandle());
    auto* slider = sliderRt->gameObject()->AddComponent<Slider>();
    slider->SetFillRect(fill);
    slider->SetHandleRect(handle);
    slider->SetMaxValue(10);
    // Whole steps up to 10 give 11 positions, counting zero.
    slider->SetWholeNumbers(true);
    return slider;
}

// The two zombie heads of a crowd slider's panel; the screen copies four more at run time.
void ZombieHeads(Transform* sp, Image*& left, Image*& right) {
    RectTransform* heads = Box("Heads", sp, {-270, 8}, {10, 10});
    for (int i = 0; i < 2; ++i) {
        RectTransform* h = CreateUIObject(i == 0 ? "Zombie" : "ZombieRight", heads->transform());
        // The second head starts 52 to the right of the first; at a width of 36 that leaves a gap
        // of 16. Both output pointers are set on every call, one in each pass of the loop.
        h->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {i * 52.0f, 0}, {36, 44});
        auto* img = h->gameObject()->AddComponent<Image>();
        img->SetSprite(storeart::ZombieHead());
        img->raycastTarget = false;
        (i == 0 ? left : right) = img;
    }
}

}  // namespace

void BuildModeStartScreen(const ModeStartSetup& s) {
    // Stays alive until the function returns and so spans the whole build, including the wiring of
    // the opening buttons at the end.
    BuildScope scope;
    menuui::MakeUICamera(Color::FromHex(0x0c0e10));
    RectTransform* canvas = menuui::MakeCanvas("Canvas");
    Transform* c = canvas->transform();

    // The screen is built first so that it draws under the store and the panels; the store
    // wakes first (its wallet is in place before the screen reads or resets it).
    RectTransform* screenRt = Fill("StartScreen", c);
    StoreParts store = BuildStore(s, c);
    // The panel exists only for modes that start with more than one life; with one life the
    // pointer stays null. The screen is given that null as well, and the opening button further
    // down is skipped. The barricade follows the same pattern with its own flag.
    game::StoreLives* lives = s.startLives > 1 ? BuildLivesPanel(s, c, store.store) : nullptr;
    game::RepairBarricade* barricade = s.barricade ? BuildBarricadePanel(s, c, store.store) : nullptr;
    screenRt->transform()->SetAsFirstSibling();

    Paint(screenRt, Color::FromHex(0x101316), nullptr);
    auto* screen = screenRt->gameObject()->AddComponent<game::SettingsStartGame>();
    screen->nameGameMode = s.mode;
    screen->formHigscores = s.formHighscores;
    screen->startNumLives = s.startLives;
    screen->weaponBayed = s.freeWeapons;
    screen->weaponReset = s.weaponReset;
    screen->weaponFullReset = s.weaponFullReset;
    screen->sessionCheck = s.sessionCheck;
    screen->sceneGameLevel = s.levelScene;
    screen->sceneMainMenu = s.menuScene;
    // The same store that the lives and barricade panels received, so screen and panels work on
    // one StoreWeapons and not on copies.
    screen->storeWeapon = store.store;
    screen->storeLives = lives;
    screen->storeBarricade = barricade;
    Transform* sc = screenRt->transform();

    Write("Title", sc, {-380, 318}, {500, 60}, 42, Tr(s.titleEn, s.titleRu), TextAnchor::MiddleLeft, kInk, true);
    screen->moneyDisplay = Write("Money", sc, {420, 318}, {360, 60}, 40, "", TextAnchor::MiddleRight, kGold, true);
    screen->statusSaved =
        Write("SaveNotice", sc, {420, 262}, {760, 44}, 22, "", TextAnchor::MiddleRight, Color::FromHex(0x9fc47a));

    // The run.
    RectTransform* run = Box("Run", sc, {-370, 30}, {480, 440});
    Paint(run, kPanel);
    Transform* r = run->transform();
    screen->gameLevelDisplay = Row(r, 180, Tr("Levels passed", "Пройдено уровней"));
    screen->scoresDisplay = Row(r, 130, Tr("Score", "Очки"));
    screen->killsText = Row(r, 80, Tr("Kills", "Убито"));
    screen->scoresBestText = Row(r, 30, Tr("Best score", "Рекорд"));
    screen->healthPlayer = Row(r, -20, Tr("Health", "Здоровье"));
    screen->numZombies = Row(r, -70, Tr("Zombies waiting", "Зомби ждут"));
    Write("Caption.Lives", r, {-90, -130}, {260, 40}, 26, Tr("Lives", "Жизни"), TextAnchor::MiddleLeft, kDim);
    // At least one heart is made even if the setup says zero. Hearts are 44 apart from x 40: three
    // stand at 40, 84 and 128 and end at 148, short of the number, whose box begins at 160.
    for (int i = 0; i < std::max(1, s.startLives); ++i) {
        RectTransform* h = Box("Life." + std::to_string(i), r, {40 + i * 44.0f, -130}, {40, 36});
        auto* img = h->gameObject()->AddComponent<Image>();
        img->SetSprite(storeart::Heart());
        img->raycastTarget = false;
        screen->showImageNumLives.push_back(img);
    }
    screen->numLivesText = Write("Value.Lives", r, {190, -130}, {60, 40}, 28, "", TextAnchor::MiddleRight, kInk, true);
    if (s.barricade) screen->healthBarricade = Row(r, -180, Tr("Barricade", "Баррикада"));

    // The weapons and the store.
    RectTransform* arms = Box("Weapons", sc, {270, 80}, {680, 340});
    Paint(arms, kPanel);
    Transform* a = arms->transform();
    Write("MainCaption", a, {-165, 135}, {300, 36}, 24, Tr("Main weapon", "Основное оружие"), TextAnchor::MiddleCenter,
          kDim);
    Write("BackupCaption", a, {165, 135}, {300, 36}, 24, Tr("Backup weapon", "Запасное оружие"),
          TextAnchor::MiddleCenter, kDim);
    screen->weaponMainImage = WeaponFrame("MainWeapon", a, {-165, 30}, {300, 160}, 1.8f);
    screen->weaponBackImage = WeaponFrame("BackupWeapon", a, {165, 30}, {300, 160}, 1.8f);
    // These three buttons are fields of the store but children of the start screen, so they remain
    // in view while the store is closed. The middle one ends at 180 from the centre and the side
    // ones begin at 258 - 75 = 183, so widening one means moving the others.
    store.store->buttonShow = MakeButton("OpenStore", a, {0, -115}, {360, 76}, Tr("Weapon store", "Магазин оружия"), 28);
    store.store->buttonMainPatrons = MakeButton("MainMods", a, {-258, -115}, {150, 60}, Tr("Mods", "Моды"), 22);
    store.store->buttonBackPatrons = MakeButton("BackupMods", a, {258, -115}, {150, 60}, Tr("Mods", "Моды"), 22);

    // The spawn interval: zombie heads that close up as the interval shrinks.
    RectTransform* spawn = Box("Interval", sc, {270, -175}, {680, 150});
    Paint(spawn, kPanel);
    Transform* sp = spawn->transform();
    Write("Caption", sp, {-170, 50}, {300, 36}, 24, Tr("Time between zombies", "Интервал зомби"),
          TextAnchor::MiddleLeft, kDim);
    screen->zombieIntervalValue =
        Write("Value", sp, {270, 50}, {100, 36}, 26, "100%", TextAnchor::MiddleRight, kInk, true);
    ZombieHeads(sp, screen->zombieIcon, screen->zombieIconRight);
    screen->zombieIntervalSlider = IntervalSlider(sp);

    // The way on and the way out.
    screen->buttonMainMenu = MakeButton("MenuButton", sc, {-530, -310}, {200, 76}, Tr("Menu", "Меню"));
    // Place of the next optional button; a button that is not made leaves no gap. With all three
    // present they stand at -310, -70 and 170, and the last ends at 280, before the start button's
    // left edge at 320. Without a result to send, the lives button moves up to -310.
    float x = -310;
    if (game::SendHighscores::HasResult()) {
        screen->sendResultButton = MakeButton("SendResult", sc, {x, -310}, {220, 76}, Tr("Send result", "Отправить"));
        x += 240;
    }
    if (lives) {
        lives->buttonShow = MakeButton("OpenLives", sc, {x, -310}, {220, 76}, Tr("Extra lives", "Жизни"));
        x += 240;
    }
    if (barricade)
        barricade->buttonShow = MakeButton("OpenBarricade", sc, {x, -310}, {220, 76}, Tr("Barricade", "Баррикада"));
    screen->buttonStartGame = MakeButton("Start", sc, {470, -305}, {300, 96}, Tr("Start", "Начать"), 38, kStart);
}

}  // namespace content

namespace content {

void BuildRandomWeaponStartScreen(const RandomWeaponStartSetup& s) {
    BuildScope scope;
    menuui::MakeUICamera(Color::FromHex(0x0c0e10));
    RectTransform* canvas = menuui::MakeCanvas("Canvas");
    Transform* c = canvas->transform();

    // The store is only the source of the weapons' figures and icons here: it stays hidden.
    RectTransform* screenRt = Fill("StartScreen", c);
    // Fields other than the mode and the money keep the defaults of ModeStartSetup. BuildStore
    // still makes the complete store, since the tiles looked up below are a product of that.
    ModeStartSetup storeSetup;
    storeSetup.mode = s.mode;
    storeSetup.startMoney = 0;
    StoreParts store = BuildStore(storeSetup, c);
    store.store->gameObject()->SetActive(false);
    screenRt->transform()->SetAsFirstSibling();
    Paint(screenRt, Color::FromHex(0x101316), nullptr);

    // Returns the icons in the order of the ids. An id without a tile is skipped, so the result
    // can be shorter than the list and its positions need not match those of the ids. An id given
    // twice yields its icon twice.
    auto iconsOf = [&](const std::vector<std::string>& ids) {
        std::vector<SpritePtr> icons;
        for (const std::string& id : ids)
            for (game::WeaponOfStore* t : store.tiles)
                if (t->id == id) icons.push_back(t->icon);
        return icons;
    };
    auto* mode = screenRt->gameObject()->AddComponent<game::GameModeWeapon>();
    mode->gameModeName = s.mode;
    mode->formHigscores = s.mode;
    mode->sceneGame = s.levelScene;
    mode->sceneMainMenu = s.menuScene;
    mode->storeWeapon = store.store;
    // Both lists have to be filled before the roll is made further down, because its frames are
    // composed from them.
    mode->selectedWeapon = iconsOf(s.mainCandidates);
    mode->listBackup = iconsOf(s.backupCandidates);
    Transform* sc = screenRt->transform();

    Write("Title", sc, {-380, 318}, {500, 60}, 42, Tr("Random weapon", "Случайное оружие"), TextAnchor::MiddleLeft,
          kInk, true);
    Write("BestCaption", sc, {250, 318}, {300, 50}, 26, Tr("Best score", "Рекорд"), TextAnchor::MiddleRight, kDim);
    mode->bestScores = Write("BestScores", sc, {470, 318}, {200, 50}, 34, "0", TextAnchor::MiddleRight, kGold, true);

    RectTransform* arms = Box("Weapons", sc, {0, 80}, {900, 340});
    Paint(arms, kPanel);
    Transform* a = arms->transform();
    Write("MainCaption", a, {-220, 135}, {380, 36}, 24, Tr("Main weapon", "Основное оружие"), TextAnchor::MiddleCenter,
          kDim);
    Write("BackupCaption", a, {220, 135}, {380, 36}, 24, Tr("Backup weapon", "Запасное оружие"),
          TextAnchor::MiddleCenter, kDim);
    mode->mainWeaponImage = WeaponFrame("MainWeapon", a, {-220, 10}, {380, 200}, 1.7f);
    mode->backupWeaponImage = WeaponFrame("BackupWeapon", a, {220, 10}, {380, 200}, 1.7f);
    // The roll: two reels of the candidates' pictures spinning over the two frames.
    RectTransform* rollRt = Box("WeaponRoll", a, {0, 10}, {820, 200});
    Image* rollImage = rollRt->gameObject()->AddComponent<Image>();
    rollImage->raycastTarget = false;
    auto* roll = rollRt->gameObject()->AddComponent<game::AnimationImageUI>();
    // 410 and 100 are half of the rectangle's 820 by 200, so both pairs have the same proportions.
    // Resize the rectangle and these figures together to keep it that way.
    roll->frames = parkart::RollFrames(mode->selectedWeapon, mode->listBackup, 410, 100);
    roll->speed = 20;
    // front() on an empty vector is undefined, so the check is needed when there are no frames.
    // Otherwise the first frame is set at once and the Image has a picture before the animation
    // begins.
    if (!roll->frames.empty()) rollImage->SetSprite(roll->frames.front());
    mode->animationImage = roll;
    mode->buttonWeapons = MakeButton("WeaponsInfo", a, {0, -132}, {320, 56}, Tr("About the weapons", "Об оружии"), 24);

    // After a game the frames show that game's weapons under a veil that holds the screen's
    // buttons until the player asks for the next pair.
    RectTransform* lastGame = nullptr;
    if (!game::GameModeWeapon::idResultMain.empty()) {
        lastGame = Fill("LastGame", sc);
        Paint(lastGame, Color::FromHex(0x000000, 0.45f), nullptr);
        RectTransform* band = Box("Band", lastGame->transform(), {0, 272}, {900, 48});
        Paint(band, Color::FromHex(0x2a2216, 0.95f));
        Write("Caption", band->transform(), {-160, 0}, {560, 44}, 24,
              Tr("The weapons of your last game", "Оружие прошлой игры"), TextAnchor::MiddleLeft, kGold, true);
        mode->closeResult =
            MakeButton("NextPair", band->transform(), {330, 0}, {220, 44}, Tr("Next pair", "Новая пара"), 22);
        // The callback runs long after this function has returned, so it takes a copy of the
        // reference and no address of a local. The reference is tested before use in case the
        // object is gone by then. The veil is only deactivated, not destroyed.
        ObjectRef<GameObject> veil(lastGame->gameObject());
        mode->closeResult->onClick.Add([veil] {
            if (veil) veil->SetActive(false);
        });
    }

    RectTransform* spawn = Box("Interval", sc, {0, -175}, {680, 150});
    Paint(spawn, kPanel);
    Transform* sp = spawn->transform();
    Write("Caption", sp, {-170, 50}, {300, 36}, 24, Tr("Time between zombies", "Интервал зомби"),
          TextAnchor::MiddleLeft, kDim);
    mode->zombieIntervalValue = Write("Value", sp, {270, 50}, {100, 36}, 26, "100%", TextAnchor::MiddleRight, kInk, true);
    ZombieHeads(sp, mode->zombieIcon, mode->zombieIconRight);
    mode->zombieIntervalSlider = IntervalSlider(sp);

    mode->buttonMainMenu = MakeButton("MenuButton", sc, {-530, -310}, {200, 76}, Tr("Menu", "Меню"));
    if (game::SendHighscores::HasResult())
        mode->formSendResult = MakeButton("SendResult", sc, {-310, -310}, {220, 76}, Tr("Send result", "Отправить"));
    mode->buttonPlay = MakeButton("Start", sc, {470, -305}, {300, 96}, Tr("Start", "Начать"), 38, kStart);
    // The veil was created before the interval panel and the buttons, so those would draw above it
    // and still take presses. Moved to the end it covers them, while its own button remains
    // reachable as its child.
    if (lastGame) lastGame->transform()->SetAsLastSibling();

    // The weapon information screen: the pair's figures with their efficiency, the score weight.
    RectTransform* info = Fill("WeaponsScreen", c, false);
    Paint(info, Color::FromHex(0x0e1113, 0.98f), nullptr);
    mode->screenWeapons = info->gameObject();
    Transform* k = info->transform();
    Write("Title", k, {-380, 318}, {500, 60}, 40, Tr("Your weapons", "Ваше оружие"), TextAnchor::MiddleLeft, kInk, true);
    // Same layout as the selection screen of the store, except that the fifth line is the
    // efficiency instead of the money per hit. The figures again match by line position.
    const std::string captions = Tr("Damage\nMagazine\nRate of fire\nReload, s\nEfficiency\nArmour damage",
                                    "Урон\nМагазин\nСкорострельность\nПерезарядка, с\nЭффективность\nУрон по броне");
    // One pass per weapon with the same card, so the two sides cannot drift apart in layout. The
    // centres at -300 and 300 with a width of 560 leave 40 units between the cards. The
    // conditional expressions at the end of the pass choose which field of the mode receives the
    // widget.
    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? -300.0f : 300.0f;
        RectTransform* card = Box(side == 0 ? "Main" : "Backup", k, {x, -10}, {560, 540});
        Paint(card, kPanel);
        Transform* ct = card->transform();
        Write("Caption", ct, {0, 240}, {500, 36}, 24,
              side == 0 ? Tr("Main weapon", "Основное оружие") : Tr("Backup weapon", "Запасное оружие"),
              TextAnchor::MiddleCenter, kDim);
        game::WeaponImageUI* icon = WeaponFrame("Icon", ct, {0, 120}, {460, 180}, 1.6f);
        Text* name = Write("Name", ct, {0, 0}, {500, 48}, 34, "", TextAnchor::MiddleCenter, kInk, true);
        Write("Captions", ct, {-90, -140}, {300, 230}, 24, captions, TextAnchor::UpperLeft, kDim);
        Text* figures = Write("Figures", ct, {150, -140}, {160, 230}, 24, "", TextAnchor::UpperRight, kInk, true);
        (side == 0 ? mode->mainIcon : mode->backupIcon) = icon;
        (side == 0 ? mode->mainName : mode->backupName) = name;
        (side == 0 ? mode->mainProperties : mode->backupProperties) = figures;
    }
    // Takes the same place and size as the start button of the screen below. Its top edge at -257
    // reaches over the right card's lower edge at -280, so it has to be made after the cards to be
    // drawn above them.
    mode->buttonClose = MakeButton("Close", k, {470, -305}, {300, 96}, Tr("Back", "Назад"), 34);
}

}  // namespace content

namespace content {

game::StoreWeapons* BuildWeaponStore(const ModeStartSetup& setup, Transform* canvas) {
    // Returns the component alone and drops the tile list. No BuildScope, camera or canvas is made
    // here, so those are up to the caller, as are the opening buttons that BuildModeStartScreen
    // otherwise assigns. The objects belong to the tree under the given canvas, and the pointer
    // does not own them.
    return BuildStore(setup, canvas).store;
}

}  // namespace content
