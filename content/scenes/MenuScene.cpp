/*
 * Puts the main menu together in code each time the "Menu" scene is loaded. The builder creates
 * the objects first and then fills the pointer fields through which the components find each
 * other, so a widget must exist before the component that refers to it. The mode table drives the
 * main screen: each entry becomes a list button, a title, a text and a GameModeHelp, while the
 * play button and the screenshot image are shared by all modes. The options, help and highscore
 * screens are attached to the main screen, which holds the open buttons and receives the Back
 * buttons of the first two.
 */
#include "content/scenes/MenuScene.h"

#include "content/art/LevelArt.h"
#include "content/art/UIArt.h"
#include "content/audio/Sounds.h"
#include "content/data/AdsSettings.h"
#include "content/scenes/LevelLoading.h"
#include "content/scenes/MenuHighscores.h"
#include "content/scenes/MenuOptions.h"
#include "content/scenes/MenuUI.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "game/MainMenu/AnimationMainMenu.h"
#include "game/MainMenu/BannerAds.h"
#include "game/MainMenu/GameMenu.h"
#include "game/MainMenu/GameModeHelp.h"
#include "game/MainMenu/HowToPlay.h"
#include "game/MainMenu/SoundFadeOut.h"
#include "game/UI/ScreenMenu.h"

namespace content {

using namespace engine;
using namespace menuui;

// Built once on the first call, so the returned reference stays valid for the rest of the program.
// The position of an entry matters: it sets the row in the menu, picks the picture through LookOf,
// and makes entry 0 the default selection. The id is passed on exactly as written, trailing dot
// included, so changing one changes the key its highscores are looked up under.
const std::vector<MenuMode>& MenuModes() {
    static const std::vector<MenuMode> modes = {
        {"levels", "LevelsStart", 2110, 2111, "Levels", "Уровни",
         "Clear the rooms one numbered level after another. Every hit pays; between levels the store sells weapons and "
         "ammunition. A death ends the run.",
         "Проходите комнаты уровень за уровнем. Каждое попадание приносит деньги; между уровнями в магазине продаются "
         "оружие и патроны. Смерть заканчивает забег."},
        {"waves", "WavesStart", 2112, 2113, "Waves at the walls", "Волны у стен",
         "Hold each wall against a wave of zombies, then move on to the next one. Lives carry you through a bite.",
         "Удерживайте каждую стену против волны зомби и переходите к следующей. Жизни спасают от укуса."},
        {"crowd", "CrowdStart", 2114, 2115, "The crowd", "Толпа",
         "The crowd grows with every level. Keep it off you for as long as you can.",
         "Толпа растёт с каждым уровнем. Держите её подальше как можно дольше."},
        {"rooms", "RoomsStart", 2116, 2117, "Rooms", "Комнаты",
         "Walk through the house room by room, open the doors and clear what waits behind them.",
         "Идите по дому комната за комнатой, открывайте двери и зачищайте то, что за ними."},
        {"forest", "ForestStart", 2118, 2119, "Forest", "Лес",
         "A night in the forest with a flashlight. Find the way out.", "Ночь в лесу с фонариком. Найдите выход."},
        {"people", "PeopleStart", 2120, 2121, "Saving people", "Спасение людей",
         "Get the survivors out before the zombies reach them.", "Выведите выживших, пока до них не добрались зомби."},
        {"park", "ParkStart", 2122, 2123, "Random weapon", "Случайное оружие",
         "Every game hands you two weapons at random. Make them work.",
         "Каждая игра даёт два случайных оружия. Справьтесь с ними."},
        {"training.", "TrainingStart", 2124, 2125, "Training", "Тренировка",
         "Try every weapon on the training dummies, without risk.", "Испытайте любое оружие на манекенах без риска."},
    };
    return modes;
}

namespace {

// Matched to MenuModes by position: index 4, the forest mode, gets Forest and index 6, the park
// mode, gets Park. Moving a mode means moving its look too. The modulo keeps the index inside the
// table, so a ninth mode would start over with Room; the 8 must follow the table's length.
LevelLook LookOf(size_t i) {
    static const LevelLook looks[] = {LevelLook::Room,   LevelLook::Corridor, LevelLook::Room, LevelLook::Corridor,
                                      LevelLook::Forest, LevelLook::Room,     LevelLook::Park, LevelLook::Room};
    return looks[i % 8];
}

// Builds a slideshow from two parallel lists, pictures and descriptions, which HowToPlay goes
// through with the Next button. As with the options, mainScreen and showButton must already exist.
game::ScreenMenu* BuildHelpScreen(RectTransform* canvas, game::ScreenMenu* mainScreen, Button* showButton) {
    // The last argument creates the screen inactive, unlike the options screen, which has to be
    // active when the scene loads.
    RectTransform* screen = Rect("HowToPlay", canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, false);
    auto* sm = screen->gameObject()->AddComponent<game::ScreenMenu>();
    sm->group = "main";
    sm->buttonShow = showButton;
    RectTransform* panel = Panel("Panel", screen, {0.5f, 0.5f}, {0, 0}, {1000, 600});
    Label("Title", panel, {0.5f, 1}, {0.5f, 1}, {0, -20}, {900, 50}, 36, TextAnchor::UpperCenter,
          Tr(2130, "How to play", "Как играть"));
    RectTransform* frame = Rect("Frame", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {560, 300});
    auto* img = frame->gameObject()->AddComponent<Image>();
    img->preserveAspect = true;
    auto* how = screen->gameObject()->AddComponent<game::HowToPlay>();
    how->imageFrame = img;
    struct Slide {
        LevelLook look;
        uint32_t v;
        int id;
        const char* en;
        const char* ru;
    };
    // The second value is the variant handed to LevelBackground, the third the number of the text
    // in the language table.
    const Slide slides[] = {
        {LevelLook::Room, 0, 2131, "Aim and shoot: press and drag anywhere on the view; release to stop.",
         "Прицел и выстрел: нажмите и ведите в любом месте экрана; отпустите, чтобы прекратить."},
        {LevelLook::Corridor, 1, 2132, "Walk with the arrow buttons at the bottom left; kick with the foot button.",
         "Ходите кнопками со стрелками слева внизу; бейте ногой кнопкой со ступнёй."},
        {LevelLook::Room, 2, 2133, "Reload with the round arrow, switch weapons with 1 and 2.",
         "Перезаряжайте круглой стрелкой, меняйте оружие кнопками 1 и 2."},
        {LevelLook::Forest, 0, 2134, "Escape pauses the game. Options let you move the buttons.",
         "Escape ставит игру на паузу. В настройках можно переставить кнопки."},
    };
    // Each pass adds one entry to both lists, so picture i belongs to description i. The four
    // texts share one position and none is switched off here, so showing a single one at a time is
    // left to HowToPlay.
    for (const Slide& s : slides) {
        how->frames.push_back(LevelBackground(s.look, s.v));
        Text* t = Label("Description", panel, {0.5f, 0}, {0.5f, 0}, {0, 100}, {900, 70}, 24, TextAnchor::MiddleCenter,
                        Tr(s.id, s.en, s.ru));
        how->description.emplace_back(t->gameObject());
    }
    how->textCurrentFrame =
        Label("Counter", panel, {0.5f, 0}, {0.5f, 0}, {-300, 30}, {200, 40}, 24, TextAnchor::MiddleCenter, "", kDim);
    how->buttonNextFrame = MakeButton("Next", panel, {0.5f, 0}, {0, 50}, {240, 60}, Tr(2135, "Next", "Далее"));
    Button* back = MakeButton("Back", panel, {0.5f, 0}, {320, 50}, {200, 60}, Tr(2136, "Back", "Назад"));
    // Registered with the main screen because that is where the button leads.
    mainScreen->buttonsBack.emplace_back(back);
    return sm;
}

void BuildMenuScene() {
    // A named object, so it lasts until the function returns and covers everything created below.
    // Without a name it would end on this very line.
    BuildScope scope;
    menuui::MakeUICamera(Color::FromHex(0x0a0b0c));

    // The menu wakes first: it puts the loading guard back before the options read it.
    auto* menu = GameObject::Create("Menu")->AddComponent<game::GameMenu>();
    menu->gameObject()->AddComponent<LevelContentWarmup>();
    RectTransform* canvas = MakeCanvas("Canvas");
    // The picture: level views that cover the canvas, jump about and jitter slightly.
    RectTransform* back = Rect("Background", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1280, 720});
    auto* jitter = back->gameObject()->AddComponent<game::BackgroundImage>();
    jitter->angleMax = 0.6f;
    jitter->scaleMax = 1.03f;
    // Larger than its 1280x720 parent by 60 units on the left and right and 34 at the top and
    // bottom. The overhang gives the jitter and the frame moves some room before an edge of the
    // picture comes into view.
    RectTransform* pic = Rect("Picture", back, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1400, 788});
    auto* picImg = pic->gameObject()->AddComponent<Image>();
    // The tint darkens the views to roughly 40 percent, which keeps the text in front of them
    // readable.
    picImg->color = Color{0.42f, 0.4f, 0.4f, 1};
    // The picture covers the whole canvas, so it must not count as a target for presses.
    picImg->raycastTarget = false;
    auto* anim = pic->gameObject()->AddComponent<game::AnimationMainMenu>();
    for (uint32_t v = 0; v < 3; ++v) anim->frames.push_back(LevelBackground(LevelLook::Room, v));
    anim->frames.push_back(LevelBackground(LevelLook::Corridor, 0));
    anim->speed = 0.25f;
    anim->frameMove = {0, 2};
    // Shows the first frame at once instead of an empty image until the animation changes it. It
    // must stay after the frames are added, since frames[0] needs at least one entry.
    picImg->SetSprite(anim->frames[0]);

    // The main screen.
    RectTransform* main = Rect("MainMenu", canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* mainScreen = main->gameObject()->AddComponent<game::ScreenMenu>();
    mainScreen->group = "main";
    Label("Title", main, {0.5f, 1}, {0.5f, 1}, {0, -10}, {1000, 70}, 56, TextAnchor::UpperCenter, "ZSHOOTER", kAccent)->fontStyle =
        FontStyle::Bold;

    RectTransform* list = Panel("Modes", main, {0, 0.5f}, {230, -5}, {380, 500});
    Label("Caption", list, {0.5f, 1}, {0.5f, 1}, {0, -14}, {340, 40}, 26, TextAnchor::UpperCenter,
          Tr(2101, "Game modes", "Режимы игры"), kDim);
    RectTransform* help = Panel("Help", main, {1, 0.5f}, {-400, -5}, {700, 500});
    RectTransform* shot = Rect("Screenshot", help, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -20}, {640, 240});
    auto* shotImg = shot->gameObject()->AddComponent<Image>();
    shotImg->preserveAspect = true;
    shotImg->raycastTarget = false;
    // One button serves every mode; each GameModeHelp below receives the same pointer, along with
    // the same screenshot image.
    Button* play = MakeButton("Play", help, {0.5f, 0}, {0, 44}, {300, 64}, Tr(2102, "Play", "Играть"), 32);
    // A single object carries the GameModeHelp components of all modes.
    auto* modeHelp = GameObject::Create("ModeHelp", help->transform());
    const auto& modes = MenuModes();
    for (size_t i = 0; i < modes.size(); ++i) {
        const MenuMode& m = modes[i];
        const std::string title = Tr(m.titleId, m.titleEn, m.titleRu);
        // Rows step down by 54: the first centre is at -80 and the eighth at -458. With a height
        // of 48 the last button ends at -482, just inside the 500-unit panel, so a ninth mode
        // would need a taller panel or a smaller step.
        Button* show = MakeButton(("Mode." + m.id).c_str(), list, {0.5f, 1}, {0, -80 - 54 * static_cast<float>(i)},
                                  {330, 48}, title, 22);
        Text* t = Label("ModeTitle", help, {0.5f, 1}, {0.5f, 1}, {0, -270}, {640, 44}, 32, TextAnchor::UpperCenter, title);
        Text* d = Label("ModeText", help, {0.5f, 1}, {0.5f, 1}, {0, -316}, {640, 110}, 19, TextAnchor::UpperCenter,
                        Tr(m.textId, m.textEn, m.textRu), kDim);
        auto* h = modeHelp->AddComponent<game::GameModeHelp>();
        h->buttonShow = show;
        h->buttonPlay = play;
        h->image = shotImg;
        h->title = t->gameObject();
        h->text = d->gameObject();
        // The variant cycles through 0, 1 and 2, so modes that share a look can differ: levels is
        // Room 0 and crowd is Room 2.
        h->screenshot = LevelBackground(LookOf(i), static_cast<uint32_t>(i % 3));
        h->sceneName = m.startScene;
        h->highscores = m.id;
        // All titles and texts are stacked in the same two places, so they start hidden, including
        // those of the default mode. Whichever mode is shown has to switch its own pair on.
        t->gameObject()->SetActive(false);
        d->gameObject()->SetActive(false);
        // The disabled button marks the current mode, the same convention as the option tabs.
        if (i == 0) show->SetInteractable(false);  // the default selection
    }

    Button* options = MakeButton("Options", main, {0.5f, 0}, {-330, 50}, {280, 64}, Tr(2103, "Options", "Настройки"));
    Button* howTo =
        MakeButton("HowToPlayButton", main, {0.5f, 0}, {0, 50}, {280, 64}, Tr(2104, "How to play", "Как играть"));
    Button* quit = MakeButton("Quit", main, {0.5f, 0}, {330, 50}, {280, 64}, Tr(2105, "Quit", "Выход"));
    // A child of the canvas and not of the main screen, so it stays visible when that screen is
    // hidden. The text is empty here, and the menu gets the label below to fill in.
    Text* version = Label("Version", canvas, {1, 0}, {1, 0}, {-16, 8}, {400, 30}, 16, TextAnchor::LowerRight, "", kDim);

    BuildOptionsScreen(canvas, mainScreen, options);
    BuildHelpScreen(canvas, mainScreen, howTo);

    auto* musicGo = GameObject::Create("Music");
    auto* music = musicGo->AddComponent<AudioSource>();
    music->SetClip(Sounds::Get("music_menu"));
    music->playOnAwake = true;
    auto* fade = musicGo->AddComponent<game::SoundFadeOut>();
    fade->sound = music;
    // The same name the scene is registered under at the end of the file; the two have to change
    // together.
    fade->onceScene = "Menu";

    // The menu component was created before any of these objects, so its references can only be
    // filled in now.
    menu->music = music;
    menu->screenMainMenu = mainScreen;
    menu->textVersionGame = version;
    menu->quitGameButton = quit;
    // The result is not kept, because the call itself makes the connections to the menu.
    BuildMenuHighscores(canvas, mainScreen, menu);
    // The alternating layout: every second start and every return shows the other tip.
    Text* tipA = Label("TipA", main, {0.5f, 1}, {0.5f, 1}, {0, -78}, {1000, 26}, 20, TextAnchor::UpperCenter,
                       Tr(2106, "Escape pauses a level.", "Escape ставит уровень на паузу."), kDim);
    Text* tipB = Label(
        "TipB", main, {0.5f, 1}, {0.5f, 1}, {0, -78}, {1000, 26}, 20, TextAnchor::UpperCenter,
        Tr(2107, "The buttons of a level can be moved in the options.", "Кнопки уровня можно переставить в настройках."),
        kDim);
    // Both tips occupy the same spot, so exactly one may be active at a time. They start in
    // opposite states, and switching both keeps them opposite.
    tipB->gameObject()->SetActive(false);
    menu->activeSwitchList = {tipA->gameObject(), tipB->gameObject()};

    AddAdvertisementController(GameObject::Create("Ads"));
}

}  // namespace

// Only stores the builder under the scene's name; nothing is created until the scene is loaded.
// This must therefore run before anything asks for "Menu".
void RegisterMenuScene() {
    SceneManager::Register("Menu", [] { BuildMenuScene(); });
}

}  // namespace content
