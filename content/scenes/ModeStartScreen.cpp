#include "content/scenes/ModeStartScreen.h"

#include <algorithm>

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
#include "game/MainMenu/StoreWeapons.h"
#include "game/MainMenu/WeaponImageUI.h"
#include "game/MainMenu/WeaponOfStore.h"
#include "game/session/RepairBarricade.h"
#include "game/UI/TouchButtonPointer.h"
#include "game/Weapon/WeaponSilencer.h"
#include "game/Weapon/WeaponTemplates.h"
#include "game/session/GameModeWeapon.h"
#include "game/session/SettingsStartGame.h"

namespace content {

using namespace engine;

namespace {

const Color kInk = Color::FromHex(0xd8d2c4);
const Color kDim = Color::FromHex(0x8e948f);
const Color kGold = Color::FromHex(0xe0b84a);
const Color kPanel = Color::FromHex(0x1c2124, 0.96f);
const Color kButton = Color::FromHex(0x3b4a40);
const Color kStart = Color::FromHex(0x6e2a22);

bool Ru() {
    auto l = Application::systemLanguage();
    return l == SystemLanguage::Russian || l == SystemLanguage::Ukrainian || l == SystemLanguage::Belarusian;
}
const std::string& Tr(const std::string& en, const std::string& ru) { return Ru() ? ru : en; }

// A rectangle anchored at the parent's centre (x, y from the centre, in canvas units).
RectTransform* Box(const std::string& name, Transform* parent, Vector2 pos, Vector2 size, bool active = true) {
    RectTransform* rt = CreateUIObject(name, parent, active);
    rt->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
    return rt;
}

// A rectangle covering its parent.
RectTransform* Fill(const std::string& name, Transform* parent, bool active = true) {
    RectTransform* rt = CreateUIObject(name, parent, active);
    rt->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    return rt;
}

Image* Paint(RectTransform* rt, Color c, const SpritePtr& sprite = uiart::Panel()) {
    auto* img = rt->gameObject()->AddComponent<Image>();
    img->SetSprite(sprite);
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
    b->SetTargetGraphic(img);
    Write("Label", rt->transform(), {0, 0}, size, fontSize, label, TextAnchor::MiddleCenter, kInk, true);
    return b;
}

// A weapon picture inside a frame: the frame's width is what a wider weapon sticks out of.
game::WeaponImageUI* WeaponFrame(const std::string& name, Transform* parent, Vector2 pos, Vector2 size, float scale) {
    RectTransform* frame = Box(name, parent, pos, size);
    Paint(frame, Color::FromHex(0x0f1214, 0.9f));
    RectTransform* pic = CreateUIObject("Picture", frame->transform());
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
    if (!s) return box;
    const Rect r = s->rect();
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
    Write("Captions", specs->transform(), {-70, 0}, {280, 180}, 24,
          Tr("Noise\nShots left\nCooling, shots a minute", "Шум\nОсталось выстрелов\nОхлаждение, выстрелов в минуту"),
          TextAnchor::MiddleLeft, kDim);
    store->silencerSpecs =
        Write("Figures", specs->transform(), {160, 0}, {120, 180}, 26, "", TextAnchor::MiddleRight, kInk, true);

    RectTransform* row = Box("Silencers", tab, {0, -160}, {1160, 170});
    Paint(row, Color::FromHex(0x151a1d, 0.9f));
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
        b->normalColor = b->pressedColor = kButton;
        return b;
    };
    store->silencerDisable = button("NoSilencer", row->transform());
    Write("Label", store->silencerDisable->transform(), {0, 0}, {220, 110}, 24, Tr("No silencer", "Без глушителя"),
          TextAnchor::MiddleCenter, kInk, true);
    // The template: its first child shows the silencer's picture, drawn four times its size.
    game::TouchButtonPointer* tmpl = button("SilencerButton", tab);
    RectTransform* picture = Box("Picture", tmpl->transform(), {0, 0}, {10, 10});
    picture->transform()->SetLocalScale({4, 4, 1});
    picture->gameObject()->AddComponent<Image>()->raycastTarget = false;
    tmpl->gameObject()->SetActive(false);
    store->silencerButtonTemplate = tmpl;
}

// ---------------------------------------------------------------- the store

struct StoreParts {
    game::StoreWeapons* store = nullptr;
    std::vector<game::WeaponOfStore*> tiles;
};

game::WeaponOfStore* BuildTile(const StoreWeaponRow& row, Transform* grid) {
    RectTransform* rt = CreateUIObject("Tile." + row.id, grid);
    rt->Set({0, 1}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {270, 170});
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
    RectTransform* pic = Box("Picture", rt->transform(), {0, 18}, t->icon ? t->icon->rect().size() : fit);
    if (t->icon) pic->transform()->SetLocalScale({fit.x / t->icon->rect().width, fit.x / t->icon->rect().width, 1});
    t->iconImage = pic->gameObject()->AddComponent<Image>();
    t->iconImage->SetSprite(t->icon);
    t->iconImage->raycastTarget = false;
    if (const SilencerMount mount = SilencerMountOf(row.id); !mount.group.empty() && t->icon) {
        // At the muzzle: the grip (the sprite's pivot) plus the muzzle's offset, 100 pixels a unit.
        const Rect r = t->icon->rect();
        const Vector2 pivot = t->icon->pivot();
        RectTransform* place = CreateUIObject("Silencer", pic->transform());
        place->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0.5f},
                   {pivot.x - r.width / 2 + mount.muzzle.x * 100, pivot.y - r.height / 2 + mount.muzzle.y * 100},
                   {10, 10});
        t->silencerRender = place->gameObject()->AddComponent<Image>();
        t->silencerRender->raycastTarget = false;
        t->silencerGroup = mount.group;
    }
    Write("Name", rt->transform(), {0, -56}, {250, 34}, 22, t->nameFull, TextAnchor::MiddleCenter);
    t->price = Write("Price", rt->transform(), {60, 62}, {130, 32}, 22, "", TextAnchor::MiddleRight, kGold, true);
    if (row.videoLock) {
        RectTransform* lock = Box("VideoLock", rt->transform(), {-100, 58}, {48, 40});
        t->videoAdsIcon = Paint(lock, kGold, uiart::Button());
        t->videoAdsIcon->raycastTarget = false;
        Write("Mark", lock->transform(), {0, 0}, {48, 40}, 22, ">", TextAnchor::MiddleCenter, Color::FromHex(0x101010),
              true);
    }
    return t;
}

StoreParts BuildStore(const ModeStartSetup& s, Transform* canvas) {
    StoreParts parts;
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
    Paint(view, Color::FromHex(0x151a1d, 0.9f));
    view->gameObject()->AddComponent<RectMask2D>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    RectTransform* content = CreateUIObject("Container", view->transform());
    content->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 560});
    scroll->SetContent(content);
    scroll->SetViewport(view);
    store->container = content;
    store->weaponScrollRect = scroll;

    const auto& cats = StoreCategories();
    for (size_t c = 0; c < cats.size(); ++c) {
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
        gridRt->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 200});
        auto* grid = gridRt->gameObject()->AddComponent<GridLayoutGroup>();
        grid->cellSize = {270, 170};
        grid->spacing = {20, 20};
        grid->padding.left = 20;
        grid->padding.top = 20;
        grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
        grid->constraintCount = 4;
        game::WeaponCategory cat;
        cat.tab = tab;
        cat.grid = grid;
        store->weaponCategory.push_back(cat);
        for (const StoreWeaponRow& row : StoreWeaponRows()) {
            if (row.category != static_cast<int>(c)) continue;
            game::WeaponOfStore* t = BuildTile(row, gridRt->transform());
            parts.tiles.push_back(t);
            if (std::find(s.disabledWeapons.begin(), s.disabledWeapons.end(), row.id) != s.disabledWeapons.end())
                store->disabledWeapons.push_back(t);
            if (row.id == s.presetMain) store->selectedMain = t;
            if (row.id == s.presetBackup) store->selectedBackup = t;
        }
    }

    // The silencer tab (reached from the modification screen).
    RectTransform* silencerTab = Fill("Silencer", root->transform(), false);
    store->silencerScreen = silencerTab->gameObject();
    BuildSilencerTab(store, silencerTab->transform());

    // The silencers on offer: the level's own templates, so a mounted one goes into the level.
    for (const SilencerRow& row : SilencerRows())
        if (game::WeaponSilencer* tmpl = game::WeaponTemplates::FindSilencer(row.id)) {
            game::WeaponSilencerUI offer;
            offer.group = row.group;
            offer.silencer = tmpl;
            store->silencerList.push_back(offer);
        }

    // The ammunition types of the calibers (their stocks load when the store wakes).
    RectTransform* ammo = CreateUIObject("AmmoTypes", root->transform());
    for (const StoreAmmoRow& a : StoreAmmoRows()) {
        game::WeaponCartridge* c = game::WeaponTemplates::FindCartridge(a.cartridge);
        if (!c) continue;
        RectTransform* art = CreateUIObject("Ammo." + a.cartridge, ammo->transform());
        auto* type = art->gameObject()->AddComponent<game::StoreAmmoType>();
        type->caliberName = a.caliber;
        type->cartrige = c;
        type->buyNum = a.buyNum;
        type->startNum = a.startNum;
        type->damageText = Tr(a.damageEn, a.damageRu);
        type->armorDamageText = Tr(a.armorEn, a.armorRu);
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
    store->adsLoadAnimation->SetActive(false);
    RectTransform* err = Box("Error", a, {0, -170}, {500, 80}, false);
    Paint(err, Color::FromHex(0x5a2620, 0.95f));
    store->adsErrorLoading = err->gameObject();
    store->adsErrorText = Write("Text", err->transform(), {0, 0}, {480, 70}, 22, "", TextAnchor::MiddleCenter, kInk);
    store->adsClose = MakeButton("Close", a, {320, 200}, {90, 64}, "X", 30);
    return parts;
}

// ---------------------------------------------------------------- panels of the start screen

game::StoreLives* BuildLivesPanel(const ModeStartSetup& s, Transform* canvas, game::StoreWeapons* store) {
    RectTransform* root = Fill("LivesPanel", canvas);
    Paint(root, Color::FromHex(0x000000, 0.7f), nullptr);
    RectTransform* card = Box("Card", root->transform(), {0, 0}, {640, 400});
    Paint(card, kPanel);
    auto* lives = root->gameObject()->AddComponent<game::StoreLives>();
    lives->cost = s.lifeCost;
    lives->storeWeapons = store;
    Transform* k = card->transform();
    Write("Title", k, {-60, 150}, {460, 56}, 36, Tr("Extra lives", "Дополнительные жизни"), TextAnchor::MiddleLeft,
          kInk, true);
    lives->textMoney = Write("Money", k, {190, 150}, {200, 56}, 32, "", TextAnchor::MiddleRight, kGold, true);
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
    Write("Caption." + caption, panel, {-90, y}, {260, 40}, 26, caption, TextAnchor::MiddleLeft, kDim);
    return Write("Value." + caption, panel, {120, y}, {180, 40}, 28, "", TextAnchor::MiddleRight, kInk, true);
}

// The crowd slider of a start screen, 0 to 10 in whole steps.
Slider* IntervalSlider(Transform* sp) {
    RectTransform* sliderRt = Box("Slider", sp, {0, -45}, {600, 40});
    Paint(sliderRt, Color::FromHex(0x0f1214), uiart::SliderTrack());
    RectTransform* fillArea = CreateUIObject("FillArea", sliderRt->transform());
    fillArea->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-24, -16});
    RectTransform* fill = CreateUIObject("Fill", fillArea->transform());
    fill->Set({0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Paint(fill, Color::FromHex(0x8a0707), uiart::SliderFill());
    RectTransform* handleArea = CreateUIObject("HandleArea", sliderRt->transform());
    handleArea->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-44, 0});
    RectTransform* handle = CreateUIObject("Handle", handleArea->transform());
    handle->Set({0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {44, 12});
    Paint(handle, kInk, uiart::SliderHandle());
    auto* slider = sliderRt->gameObject()->AddComponent<Slider>();
    slider->SetFillRect(fill);
    slider->SetHandleRect(handle);
    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);
    return slider;
}

}  // namespace

void BuildModeStartScreen(const ModeStartSetup& s) {
    BuildScope scope;
    menuui::MakeUICamera(Color::FromHex(0x0c0e10));
    RectTransform* canvas = menuui::MakeCanvas("Canvas");
    Transform* c = canvas->transform();

    // The screen is built first so that it draws under the store and the panels; the store
    // wakes first (its wallet is in place before the screen reads or resets it).
    RectTransform* screenRt = Fill("StartScreen", c);
    StoreParts store = BuildStore(s, c);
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
    store.store->buttonShow = MakeButton("OpenStore", a, {0, -115}, {360, 76}, Tr("Weapon store", "Магазин оружия"), 28);

    // The spawn interval: zombie heads that close up as the interval shrinks.
    RectTransform* spawn = Box("Interval", sc, {270, -175}, {680, 150});
    Paint(spawn, kPanel);
    Transform* sp = spawn->transform();
    Write("Caption", sp, {-170, 50}, {300, 36}, 24, Tr("Time between zombies", "Интервал зомби"),
          TextAnchor::MiddleLeft, kDim);
    screen->zombieIntervalValue =
        Write("Value", sp, {270, 50}, {100, 36}, 26, "100%", TextAnchor::MiddleRight, kInk, true);
    RectTransform* heads = Box("Heads", sp, {-270, 8}, {10, 10});
    for (int i = 0; i < 2; ++i) {
        RectTransform* h = CreateUIObject(i == 0 ? "Zombie" : "ZombieRight", heads->transform());
        h->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {i * 52.0f, 0}, {36, 44});
        auto* img = h->gameObject()->AddComponent<Image>();
        img->SetSprite(storeart::ZombieHead());
        img->raycastTarget = false;
        (i == 0 ? screen->zombieIcon : screen->zombieIconRight) = img;
    }
    screen->zombieIntervalSlider = IntervalSlider(sp);

    // The way on and the way out.
    screen->buttonMainMenu = MakeButton("MenuButton", sc, {-530, -310}, {200, 76}, Tr("Menu", "Меню"));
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
    ModeStartSetup storeSetup;
    storeSetup.mode = s.mode;
    storeSetup.startMoney = 0;
    StoreParts store = BuildStore(storeSetup, c);
    store.store->gameObject()->SetActive(false);
    screenRt->transform()->SetAsFirstSibling();
    Paint(screenRt, Color::FromHex(0x101316), nullptr);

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
    mode->mainWeaponImage = WeaponFrame("MainWeapon", a, {-220, 10}, {380, 200}, 2.0f);
    mode->backupWeaponImage = WeaponFrame("BackupWeapon", a, {220, 10}, {380, 200}, 2.0f);

    RectTransform* spawn = Box("Interval", sc, {0, -175}, {680, 150});
    Paint(spawn, kPanel);
    Transform* sp = spawn->transform();
    Write("Caption", sp, {-170, 50}, {300, 36}, 24, Tr("Time between zombies", "Интервал зомби"),
          TextAnchor::MiddleLeft, kDim);
    mode->zombieIntervalValue = Write("Value", sp, {270, 50}, {100, 36}, 26, "100%", TextAnchor::MiddleRight, kInk, true);
    mode->zombieIntervalSlider = IntervalSlider(sp);

    mode->buttonMainMenu = MakeButton("MenuButton", sc, {-530, -310}, {200, 76}, Tr("Menu", "Меню"));
    if (game::SendHighscores::HasResult())
        mode->formSendResult = MakeButton("SendResult", sc, {-310, -310}, {220, 76}, Tr("Send result", "Отправить"));
    mode->buttonPlay = MakeButton("Start", sc, {470, -305}, {300, 96}, Tr("Start", "Начать"), 38, kStart);
}

}  // namespace content
