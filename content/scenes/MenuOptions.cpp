/*
 * Builds the options screen and the control layout editor in one pass and hands every widget to a
 * component that works with it. No option is read or stored here: the toggles, lists and buttons
 * are only assigned to the pointer fields of a SettingsGame on the screen object. The four tab
 * panels lie on top of each other in one frame, with just the first left active. The editor comes
 * last and as a sibling of the options screen, since it needs both that screen object and the
 * button that opens it.
 */
#include "content/scenes/MenuOptions.h"

#include "content/data/Languages.h"
#include "content/scenes/LevelControlsTouch.h"
#include "content/scenes/MenuUI.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/MainMenu/EditorControlls.h"
#include "game/MainMenu/SettingsGame.h"
#include "game/UI/ScreenMenu.h"
#include "game/UI/TouchButtonPointer.h"
#include "game/damage/WeaponEffectsHits.h"

namespace content {

using namespace engine;
using namespace menuui;

namespace {

// Lists are addressed by position, so index 0 is "VSync" and index 5 is "120". Inserting or
// reordering an entry changes what a given index selects, here and in the two lists below.
const std::vector<std::string> kFrameRates = {"VSync", "30", "45", "60", "90", "120"};
const std::vector<std::string> kRagdolls = {"2", "4", "6", "10", "15", "25"};
const std::vector<std::string> kBlood = {"Disable", "x1", "x2", "x3", "x5", "x10"};

// The anchors span the whole parent, so the size is a difference and not a length. On the 1100x640
// panel a tab becomes 1020x440, and the shift of -40 leaves 140 units above it for the title and
// tab buttons and 60 below it.
RectTransform* TabPanel(const char* name, RectTransform* panel) {
    return Rect(name, panel, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -40}, {-80, -200});
}

// The control layout editor: a copy of the level's controls under touch areas that move them.
game::EditorControlls* BuildEditor(RectTransform* canvas, GameObject* optionsScreen, Button* showButton) {
    RectTransform* editorRt = Rect("ControlsEditor", canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    editorRt->gameObject()->AddComponent<Image>()->color = Color::FromHex(0x0d1012, 0.92f);
    RectTransform* copy = Rect("Controls", editorRt, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    LevelControlsParts parts = BuildLevelControls(copy, nullptr, nullptr);
    // Either pointer may be null, hence the checks. The use button is forced on so that it can be
    // seen and moved in the editor.
    if (parts.use) parts.use->gameObject()->SetActive(true);
    if (parts.backupWeapon) parts.backupWeapon->gameObject()->SetActive(false);

    auto* editor = editorRt->gameObject()->AddComponent<game::EditorControlls>();
    editor->version = kControlsLayoutVersion;
    editor->controll = parts.layout;
    editor->settingsScreen = optionsScreen;
    editor->showScreen = showButton;
    // Nothing is created at this point: the editor keeps the function and gets one new translucent
    // area under the given parent from each call. It captures no locals, so it stays valid after
    // this builder returns.
    editor->areaButton = [](Transform* parent) {
        RectTransform* a = CreateUIObject("Area", parent);
        auto* img = a->gameObject()->AddComponent<Image>();
        img->color = Color::FromHex(0xb3261e, 0.18f);
        auto* b = a->gameObject()->AddComponent<game::TouchButtonPointer>();
        b->image = img;
        return b;
    };
    Label("Hint", editorRt, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {900, 40}, 24, TextAnchor::MiddleCenter,
          Tr(2170, "Drag the buttons where your thumbs want them.", "Перетащите кнопки туда, где им удобно."), kDim);
    // The centres are 240 units apart and the buttons 210 wide, which leaves gaps of 30.
    editor->reset = MakeButton("Reset", editorRt, {0.5f, 1}, {-240, -200}, {210, 60}, Tr(2171, "Reset", "Сбросить"));
    editor->resize = MakeButton("Resize", editorRt, {0.5f, 1}, {0, -200}, {210, 60}, Tr(2172, "Size", "Размер"));
    editor->save = MakeButton("SaveLayout", editorRt, {0.5f, 1}, {240, -200}, {210, 60}, Tr(2173, "Save", "Сохранить"));
    return editor;
}

}  // namespace

// Both mainScreen and showButton must exist before the call, as this screen stores the one and
// adds its Back button to the other. Nothing is returned, since the objects live on under the
// canvas.
void BuildOptionsScreen(RectTransform* canvas, game::ScreenMenu* mainScreen, Button* showButton) {
    // Active when the scene loads, so the options apply at every menu start; the main screen's
    // first Show hides it.
    RectTransform* screen = Rect("Options", canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* sm = screen->gameObject()->AddComponent<game::ScreenMenu>();
    // The same group string as the main and help screens; it ties together the screens that
    // replace one another.
    sm->group = "main";
    sm->buttonShow = showButton;
    RectTransform* panel = Panel("Panel", screen, {0.5f, 0.5f}, {0, 0}, {1100, 640});
    Label("Title", panel, {0.5f, 1}, {0.5f, 1}, {0, -16}, {900, 50}, 36, TextAnchor::UpperCenter,
          Tr(2140, "Options", "Настройки"));

    auto* s = screen->gameObject()->AddComponent<game::SettingsGame>();
    s->loader = LanguageSettings();
    s->screen = sm;
    s->reloadScene = "Loading";
    s->bloodEffectsHits = game::WeaponEffectsHits::Loaded();

    const char* tabEn[] = {"Game", "Graphics", "Zombies", "Language"};
    const char* tabRu[] = {"Игра", "Графика", "Зомби", "Язык"};
    Button* tabs[4];
    // The centres fall at x = -390, -130, 130 and 390, with gaps of 20 between the buttons. The
    // text number is 2141 + i, so both name arrays, the numbers and the assignments below must
    // keep the same order.
    for (int i = 0; i < 4; ++i)
        tabs[i] = MakeButton(("Tab." + std::string(tabEn[i])).c_str(), panel, {0.5f, 1}, {-390 + 260.0f * i, -100},
                             {240, 56}, Tr(2141 + i, tabEn[i], tabRu[i]), 24);
    s->tabBase = tabs[0];
    s->tabGraphics = tabs[1];
    s->tabZombies = tabs[2];
    s->tabLang = tabs[3];
    // A button that cannot be pressed stands for the open tab. It has to agree with the panel left
    // active below, which is Base.
    tabs[0]->SetInteractable(false);

    RectTransform* base = TabPanel("Base", panel);
    RectTransform* graphics = TabPanel("Graphics", panel);
    RectTransform* zombies = TabPanel("Zombies", panel);
    RectTransform* lang = TabPanel("Language", panel);
    s->screenBase = base->gameObject();
    s->screenGraphics = graphics->gameObject();
    s->screenZombies = zombies->gameObject();
    s->screenLang = lang->gameObject();
    graphics->gameObject()->SetActive(false);
    zombies->gameObject()->SetActive(false);
    lang->gameObject()->SetActive(false);

    // Rows at 56-unit steps from the top of each tab, two columns.
    auto row = [](int i) { return Vector2{i < 5 ? 0.0f : 520.0f, -30.0f - 56.0f * static_cast<float>(i % 5)}; };
    // row(0) is {0, -30} and row(4) is {0, -254}; row(5) would begin the second column at {520,
    // -30}. Past row(9) the positions repeat, so row(10) would land on row(5).
    s->playSound = MakeToggle("PlaySound", base, row(0), Tr(2160, "Sound", "Звук"), true);
    s->maxFPS = MakeDropdown("MaxFPS", base, row(1), Tr(2161, "Frame rate", "Частота кадров"), kFrameRates);
    s->cameraSnake = MakeToggle("CameraShake", base, row(2), Tr(2162, "Camera shake", "Тряска камеры"), true);
    s->laserSight = MakeToggle("LaserSight", base, row(3), Tr(2163, "Laser sight", "Лазерный прицел"), true);
    s->shellWeaponToggle = MakeToggle("Shells", base, row(4), Tr(2164, "Shells and magazines", "Гильзы и магазины"), true);
    // Placed by its centre, so it covers x from 630 to 930, to the right of the 520-unit rows and
    // level with the first one.
    Button* controls = MakeButton("ControlsButton", base, {0, 1}, {780, -30}, {300, 56},
                                  Tr(2165, "Move the buttons", "Переставить кнопки"), 22);

    s->renderDetail = MakeToggle("RenderDetail", graphics, row(0), Tr(2166, "Scene details", "Детали сцены"), true);
    s->bloodScaleDropdown = MakeDropdown("BloodScale", graphics, row(1), Tr(2167, "Blood", "Кровь"), kBlood);
    // Index 1 is "x1". The silent setter keeps this starting value from being reported as a choice
    // of the player.
    s->bloodScaleDropdown->SetValueWithoutNotify(1);
    s->damageToggle = MakeToggle("Damage", graphics, row(2), Tr(2168, "Wounds on sprites", "Раны на спрайтах"), true);
    s->deformitiesToggle = MakeToggle("Deformities", graphics, row(3), Tr(2169, "Broken bodies", "Разрушение тел"), true);
    s->boneRender = MakeToggle("BoneRender", graphics, row(4), Tr(2174, "Bones in wounds", "Кости в ранах"), true);

    s->maxRagdollsDropdown =
        MakeDropdown("MaxRagdolls", zombies, row(0), Tr(2175, "Bodies lying", "Лежащих тел"), kRagdolls);
    // Index 2 is "6".
    s->maxRagdollsDropdown->SetValueWithoutNotify(2);
    s->spasms = MakeToggle("Spasms", zombies, row(1), Tr(2176, "Death spasms", "Судороги"), true);
    s->bulletRagdoll =
        MakeToggle("BulletRagdoll", zombies, row(2), Tr(2177, "Bullets push bodies", "Пули толкают тела"), true);
    s->damageNewZombies = MakeToggle("DamageNewZombies", zombies, row(3),
                                     Tr(2178, "Zombies come wounded", "Зомби приходят ранеными"), true);

    // Created without entries, so the languages have to be added to the list later.
    s->langDropdown = MakeDropdown("LanguageList", lang, row(0), Tr(2179, "Language", "Язык"), {});
    Label("OwnText", lang, {0, 1}, {0, 1}, {0, -70}, {900, 30}, 20, TextAnchor::UpperLeft,
          Tr(2180, "Text of your own language (number = text, one a line):",
             "Текст своего языка (номер = текст, по одному в строке):"),
          kDim);
    s->languageInput = MakeInput("LanguageText", lang, {0, -104}, {1000, 210});

    s->buttonSave = MakeButton("Save", panel, {0.5f, 0}, {-140, 46}, {240, 60}, Tr(2181, "Save", "Сохранить"));
    Button* back = MakeButton("Back", panel, {0.5f, 0}, {140, 46}, {240, 60}, Tr(2136, "Back", "Назад"));
    // The button is registered with the screen it leads back to, not with the one it sits on.
    mainScreen->buttonsBack.emplace_back(back);

    BuildEditor(canvas, screen->gameObject(), controls);
}

}  // namespace content
