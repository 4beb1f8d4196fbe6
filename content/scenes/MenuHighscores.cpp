/*
 * Builds the score-related part of the menu: the result screen, the highscore tables, the forms
 * that send a result, a small list of best players, the version notice and the share button.
 * BuildMenuHighscores runs the builders in a fixed order, because they pass their widgets on
 * through one MenuHighscores struct and later ones use what earlier ones stored there.
 * HighscoreTables is the common list behind the tabs, the forms and the best players, and its ids
 * tie a table to its form. Clicks and menu callbacks pick a form by comparing its id with the
 * static game::SendHighscores::gameMode.
 */
#include "content/scenes/MenuHighscores.h"

#include "content/scenes/MenuUI.h"
#include "engine/core/GameObject.h"
#include "engine/platform/ServerSettings.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "game/Highscores/Highscores.h"
#include "game/Highscores/ScreenNewVersion.h"
#include "game/Highscores/SendHighscores.h"
#include "game/MainMenu/GameMenu.h"
#include "game/MainMenu/GameResult.h"
#include "game/UI/ScreenMenu.h"

namespace content {

using namespace engine;
using namespace menuui;
using engine::platform::ServerSettings;

// The order matters as well as the ids: a table's index is added to 2210 to get the text id of its
// title, so "forest" at index 4 uses 2214. Putting a table in the middle shifts the titles after
// it, and an eleventh table would reach 2220, which the form's title uses. The id is also the key
// under which a waiting result is looked up.
const std::vector<HighscoreTable>& HighscoreTables() {
    static const std::vector<HighscoreTable> tables = {
        {"levels", "Levels", "Уровни"},         {"waves", "Waves", "Волны"}, {"crowd", "Crowd", "Толпа"},
        {"rooms", "Rooms", "Комнаты"},          {"forest", "Forest", "Лес"}, {"people", "People", "Люди"},
        {"park", "Random weapon", "Случайное"},
    };
    return tables;
}

// Searches the forms in table order and returns null when none belongs to the game, so the caller
// has to check the result.
game::SendHighscores* MenuHighscores::FormOf(const std::string& game) const {
    for (auto* f : forms)
        if (f->game == game) return f;
    return nullptr;
}

namespace {

// The list is 10 * 40 = 400 high. The same row count is the amount each tab asks for, so changing
// it resizes the view and the request together.
constexpr float kRowHeight = 40;
constexpr int kRows = 10;

// One row: position, name and score over a button that opens the shared information popup.
game::ElementHighscores* MakeRow(const char* name, Parent parent, float y, GameObject* popup, Text* infoText,
                                 Text* infoPosition, Text* infoName) {
    // The row stretches over its parent's width and is 36 high, which leaves a gap of 4 in a slot
    // of 40. The popup and its texts are passed on as they come and may be null.
    RectTransform* rt = Rect(name, parent, {0, 1}, {1, 1}, {0.5f, 1}, {0, y}, {0, kRowHeight - 4});
    auto* img = rt->gameObject()->AddComponent<Image>();
    img->color = Color::FromHex(0x1c2124, 0.9f);
    auto* button = rt->gameObject()->AddComponent<Button>();
    button->SetTargetGraphic(img);
    auto* row = rt->gameObject()->AddComponent<game::ElementHighscores>();
    row->positionPlayer = Label("Position", rt, {0, 0.5f}, {0, 0.5f}, {12, 0}, {70, 36}, 22, TextAnchor::MiddleLeft, "");
    row->namePlayer = Label("Name", rt, {0, 0.5f}, {0, 0.5f}, {90, 0}, {560, 36}, 22, TextAnchor::MiddleLeft, "");
    row->scores = Label("Scores", rt, {1, 0.5f}, {1, 0.5f}, {-12, 0}, {240, 36}, 22, TextAnchor::MiddleRight, "");
    row->URL = ServerSettings::Endpoint("info.php");
    row->infoScreen = popup;
    row->info = infoText;
    row->positionInfoTitle = infoPosition;
    row->nameInfoTitle = infoName;
    return row;
}

// Needs out.result from BuildResultScreen, since the last lines write to it, and leaves firstTab
// and tablesScreen for BuildForms. The tabs are Highscores components side by side on the screen's
// own object, one for each table.
void BuildTables(RectTransform* canvas, game::ScreenMenu* mainScreen, Button* open, MenuHighscores& out) {
    // Built active so the tabs set themselves up now; the menu's first screen hides it.
    RectTransform* screen = Rect("Highscores", canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* sm = screen->gameObject()->AddComponent<game::ScreenMenu>();
    sm->group = "main";
    sm->buttonShow = open;
    out.tablesScreen = sm;
    RectTransform* panel = Panel("Panel", screen, {0.5f, 0.5f}, {0, 0}, {1160, 660});
    Label("Title", panel, {0.5f, 1}, {0.5f, 1}, {0, -14}, {1000, 44}, 32, TextAnchor::UpperCenter,
          Tr(2201, "Highscores", "Рекорды"));

    // The list: rows under a scroll view, the player's own row below it, the server's comment.
    RectTransform* view = Rect("List", panel, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -130}, {1080, kRows * kRowHeight});
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    // Anchored and pivoted at the top of the view, so a change of height extends the content
    // downwards and the first row stays in place.
    RectTransform* rows = Rect("Rows", view, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 10});
    scroll->SetContent(rows);
    Text* status = Label("Status", panel, {0.5f, 1}, {0.5f, 1}, {0, -140}, {1000, 200}, 24, TextAnchor::UpperCenter, "");
    GameObject* loading = Label("TableLoading", panel, {0.5f, 1}, {0.5f, 1}, {0, -100}, {400, 30}, 20,
                                TextAnchor::UpperCenter, Tr(2202, "Loading...", "Загрузка..."), kDim)
                              ->gameObject();
    loading->SetActive(false);
    Text* comment =
        Label("Comment", panel, {0.5f, 0}, {0.5f, 0}, {0, 90}, {1000, 30}, 20, TextAnchor::MiddleCenter, "", kDim);

    // The information popup, shared by the rows.
    RectTransform* popup = Panel("PlayerInfo", panel, {0.5f, 0.5f}, {0, 0}, {640, 300}, Color::FromHex(0x0b0d0e, 0.97f));
    Text* infoPos = Label("Position", popup, {0, 1}, {0, 1}, {20, -16}, {100, 40}, 28, TextAnchor::UpperLeft, "");
    Text* infoName = Label("Name", popup, {0, 1}, {0, 1}, {120, -16}, {500, 40}, 28, TextAnchor::UpperLeft, "");
    Text* info = Label("Info", popup, {0, 1}, {0, 1}, {20, -70}, {600, 210}, 20, TextAnchor::UpperLeft, "", kDim);
    popup->gameObject()->SetActive(false);

    // This one hidden row is handed to every tab as elementOfList, so a change to its layout
    // applies to all tables.
    game::ElementHighscores* templ = MakeRow("Row", rows, 0, popup->gameObject(), info, infoPos, infoName);
    templ->gameObject()->SetActive(false);
    RectTransform* ownRt = Rect("Own", panel, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 120}, {1080, kRowHeight});
    // The player's own row is built like the others but gets no information popup. It sits outside
    // the scroll view and so stays put while the list scrolls.
    game::ElementHighscores* own = MakeRow("OwnRow", ownRt, 0, nullptr, nullptr, nullptr, nullptr);
    own->gameObject()->SetActive(false);

    // One tab per table: its button loads the table; the days button, shared by the tabs, shows
    // what the selected tab loaded (the server's tables run over all days).
    Button* daysButton =
        MakeButton("AllTime", panel, {1, 1}, {-130, -30}, {200, 40}, Tr(2206, "All time", "За всё время"), 18);
    auto* days = daysButton->gameObject()->AddComponent<game::TouchButtonPointer>();
    days->image = daysButton->gameObject()->GetComponent<Image>();
    days->normalColor = kFace;
    days->pressedColor = kAccent;
    auto* tabsGo = screen->gameObject();
    const auto& tables = HighscoreTables();
    // The tabs split the list's width of 1080 evenly: seven tables give about 154.3 each. The list
    // is centred in a panel of 1160, so the tabs start at 40, with the first centre near 117 and
    // the last near 1043. The buttons are 6 narrower than their share, which separates them.
    const float tabWidth = 1080.0f / static_cast<float>(tables.size());
    for (size_t i = 0; i < tables.size(); ++i) {
        const HighscoreTable& t = tables[i];
        Button* tabButton =
            MakeButton(("Tab." + t.id).c_str(), panel, {0, 1}, {40 + tabWidth * (static_cast<float>(i) + 0.5f), -88},
                       {tabWidth - 6, 44}, Tr(2210 + static_cast<int>(i), t.titleEn, t.titleRu), 18);
        game::TouchButtonPointer* pointer = days;
        auto* h = tabsGo->AddComponent<game::Highscores>();
        h->ID = t.id;
        h->game = t.id;
        h->URL = ServerSettings::Endpoint("list.php");
        h->amount = kRows;
        // From here on the tabs get the same status text, rows, own row and comment. They fill one
        // shared set of widgets, so the panel has room for one table at a time.
        h->status = status;
        h->stateLoad = loading;
        h->elementOfList = templ;
        h->elementCurrentPlayer = own;
        h->containerList = rows;
        h->comment = comment;
        h->buttonOpen = open;
        h->buttonLoad = tabButton;
        h->buttonShow = pointer;
        // Only the first table, "levels", is marked to show on load. As the tabs share their rows,
        // a second one marked this way would compete for them. The same tab is kept as firstTab
        // for the forms.
        h->showOnLoad = i == 0;
        if (i == 0) out.firstTab = h;
    }
    Button* back = MakeButton("HighscoresBack", panel, {0.5f, 0}, {-150, 40}, {260, 56}, Tr(2203, "Menu", "Меню"));
    mainScreen->buttonsBack.emplace_back(back);
    Button* backResult =
        MakeButton("HighscoresBackResult", panel, {0.5f, 0}, {150, 40}, {260, 56}, Tr(2204, "Result", "Результат"));
    backResult->gameObject()->SetActive(false);
    // The result screen gets the tables' object and both back buttons, so it can lead to the
    // tables. The button back to the result starts hidden.
    out.result->highscores = screen->gameObject();
    out.result->buttonHighscoresMenu = back;
    out.result->buttonHighscoresResult = backResult;
}

// Needs out.result, out.firstTab and out.tablesScreen to be set, so it runs after the result
// screen and the tables. It adds one SendHighscores for each table to a single object, and all of
// them share one name field, one score text and one set of buttons.
void BuildForms(RectTransform* canvas, game::ScreenMenu* mainScreen, MenuHighscores& out) {
    // Built active so the forms find their waiting results now; the menu's start hides it.
    RectTransform* formRt = Rect("SendResult", canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    RectTransform* panel = Panel("Panel", formRt, {0.5f, 0.5f}, {0, 0}, {760, 420});
    RectTransform* form = Rect("Form", panel, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Label("Title", form, {0.5f, 1}, {0.5f, 1}, {0, -20}, {700, 44}, 32, TextAnchor::UpperCenter,
          Tr(2220, "Send your result", "Отправить результат"));
    Label("ScoreCaption", form, {0, 1}, {0, 1}, {40, -96}, {260, 40}, 24, TextAnchor::MiddleLeft,
          Tr(2221, "Score:", "Очки:"), kDim);
    Text* score = Label("Score", form, {0, 1}, {0, 1}, {300, -96}, {400, 40}, 28, TextAnchor::MiddleLeft, "");
    Label("NameCaption", form, {0, 1}, {0, 1}, {40, -156}, {260, 40}, 24, TextAnchor::MiddleLeft,
          Tr(2222, "Your name:", "Ваше имя:"), kDim);
    InputField* name = MakeInput("Name", form, {300, -156}, {400, 44});
    name->SetCharacterLimit(20);
    name->textComponent()->fontSize = 24;
    Button* send = MakeButton("SendResultButton", form, {0.5f, 0}, {-180, 50}, {300, 60}, Tr(2223, "Send", "Отправить"));
    Button* close = MakeButton("SendResultMenu", form, {0.5f, 0}, {180, 50}, {300, 60}, Tr(2224, "Menu", "Меню"));
    Button* backResult =
        MakeButton("SendResultBack", form, {0.5f, 0}, {180, 120}, {300, 50}, Tr(2225, "Result", "Результат"), 22);

    // Form, Sending and Error are three layers stretched over the same panel. Each SendHighscores
    // gets all three, as screenFrom, screenSending and screenError.
    RectTransform* sending = Rect("Sending", panel, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, false);
    Label("Text", sending, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {700, 60}, 28, TextAnchor::MiddleCenter,
          Tr(2226, "Sending...", "Отправка..."));
    RectTransform* error = Rect("Error", panel, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, false);
    Text* errorText = Label("Text", error, {0.5f, 1}, {0.5f, 1}, {0, -40}, {700, 240}, 24, TextAnchor::UpperCenter, "");
    Button* errorBack = MakeButton("ErrorBack", error, {0.5f, 0}, {0, 50}, {300, 60}, Tr(2227, "Back", "Назад"));

    // A resend button on the main screen for every table whose result still waits.
    int waiting = 0;
    const auto& tables = HighscoreTables();
    // The loop variable has to stay a reference: the title's text id comes from the distance
    // between &t and the first element, which would mean nothing for a copy.
    for (const HighscoreTable& t : tables) {
        auto* f = formRt->gameObject()->AddComponent<game::SendHighscores>();
        f->URL = ServerSettings::Endpoint("add.php");
        f->game = t.id;
        f->playerName = name;
        f->scoresDisplay = score;
        f->errorDisplay = errorText;
        f->screenFrom = form->gameObject();
        f->screenSending = sending->gameObject();
        f->screenError = error->gameObject();
        f->buttonErrorBack = errorBack;
        f->buttonSend = send;
        f->buttonClose = close;
        // Every form gets the same Highscores component, that of the first tab, and names its own
        // table in showHighscores.
        f->highscores = out.firstTab;
        f->showHighscores = t.id;
        f->screenHighscores = out.tablesScreen;
        // Whether a result waits decides only the layout here, as the button below is created
        // hidden for every table. The count moves on after a waiting table, so the waiting ones
        // stack without gaps. If only "waves" and "park" wait, "waves" sits at -60 and "park" at
        // -106, while the hidden buttons share these places.
        const bool pending = game::SendHighscores::HasLater(t.id, "scores");
        Button* again = MakeButton(("SendAgain." + t.id).c_str(), mainScreen->transform(), {0, 1},
                                   {200, -60 - 46 * static_cast<float>(waiting)}, {340, 42},
                                   Tr(2228, "Send result: ", "Отправить: ") +
                                       Tr(2210 + static_cast<int>(&t - &tables[0]), t.titleEn, t.titleRu),
                                   18);
        again->gameObject()->SetActive(false);
        if (pending) ++waiting;
        // The resend goes to the form; the menu's screens make way for it.
        again->onClick.Add([mainScreen] { mainScreen->CloseAll(); });
        f->sendRepeat = again;
        out.forms.push_back(f);
    }
    // The form's menu button leads back to the menu.
    close->onClick.Add([mainScreen] { mainScreen->Show(); });
    // The result screen knows a single form, the one for "levels", or null if there are no tables.
    // Choosing the form of the game that ended is left to the send listener in
    // BuildMenuHighscores.
    out.result->formSend = out.forms.empty() ? nullptr : out.forms[0];
    out.result->buttonFormResult = backResult;
    out.result->buttonFormMenu = close;
    backResult->gameObject()->SetActive(true);
}

// Has to run before the tables and the forms, because both write into the GameResult it stores in
// out.result.
void BuildResultScreen(RectTransform* canvas, MenuHighscores& out) {
    RectTransform* screen = Rect("ResultScreen", canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* result = screen->gameObject()->AddComponent<game::GameResult>();
    result->container = screen->gameObject();
    out.result = result;
    RectTransform* panel = Panel("Panel", screen, {0.5f, 0.5f}, {0, 0}, {760, 560});
    Label("Title", panel, {0.5f, 1}, {0.5f, 1}, {0, -20}, {700, 50}, 40, TextAnchor::UpperCenter,
          Tr(2230, "Game over", "Игра окончена"), kAccent)
        ->fontStyle = FontStyle::Bold;
    // The name identifies the value to display; the id and the two texts give its caption. Slots
    // with the same caption share an id, as both score slots do with 2231.
    struct Slot {
        const char* name;
        int id;
        const char* en;
        const char* ru;
    };
    const Slot slots[] = {
        {"scores", 2231, "Score:", "Очки:"},       {"scoresTraining", 2231, "Score:", "Очки:"},
        {"timeLives", 2232, "Time:", "Время:"},    {"timePlay", 2232, "Time:", "Время:"},
        {"timeTraining", 2232, "Time:", "Время:"}, {"kills", 2233, "Kills:", "Убито:"},
        {"corridor", 2234, "Level:", "Уровень:"},  {"lastWave", 2235, "Wave:", "Волна:"},
    };
    float y = -100;
    // The line moves down by 44 after a slot unless the next one is to share its place. Both
    // scores land at -100, the three times at -144, and kills, corridor and lastWave at -188, -232
    // and -276. The order of the slots therefore sets the layout. The name is wrapped in
    // std::string because comparing a plain char pointer with a literal would compare addresses,
    // not text.
    for (const Slot& s : slots) {
        Text* t = Label(s.name, panel, {0.5f, 1}, {0.5f, 1}, {0, y}, {600, 40}, 28, TextAnchor::MiddleCenter,
                        Tr(s.id, s.en, s.ru));
        result->displayParameters.push_back({s.name, "", "", true, t});
        // Slots that stand for one another share a line.
        if (std::string(s.name) != "scores" && std::string(s.name) != "timeLives" && std::string(s.name) != "timePlay")
            y -= 44;
    }
    result->textVersionGame =
        Label("Version", panel, {1, 0}, {1, 0}, {-16, 8}, {400, 24}, 14, TextAnchor::LowerRight, "", kDim);
    result->buttonSend =
        MakeButton("ResultSend", panel, {0.5f, 0}, {-180, 50}, {300, 60}, Tr(2236, "Send", "Отправить"));
    result->buttonClose = MakeButton("ResultClose", panel, {0.5f, 0}, {180, 50}, {300, 60}, Tr(2237, "Menu", "Меню"));
    Button* lossesButton =
        MakeButton("ResultLosses", panel, {0.5f, 0}, {0, 124}, {300, 50}, Tr(2238, "Losses", "Потери"), 22);

    // What the game over cost.
    RectTransform* lossRt = Panel("Losses", canvas, {0.5f, 0.5f}, {0, 0}, {700, 420}, Color::FromHex(0x0b0d0e, 0.97f));
    // The loss panel is a child of the canvas, not of the result screen, although the button that
    // shows it sits on the result panel. This lets it be raised above its siblings on the canvas
    // later.
    auto* losses = lossRt->gameObject()->AddComponent<game::GameResultWeapon>();
    Label("Title", lossRt, {0.5f, 1}, {0.5f, 1}, {0, -16}, {640, 40}, 30, TextAnchor::UpperCenter,
          Tr(2239, "Lost", "Потеряно"));
    // Makes a weapon picture of 240 by 110 that keeps the sprite's proportions. With centres at
    // -140 and 140, the two pictures stay 40 apart.
    auto icon = [&](const char* n, float x) {
        RectTransform* r = Rect(n, lossRt, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {x, -70}, {240, 110});
        auto* img = r->gameObject()->AddComponent<Image>();
        img->preserveAspect = true;
        return img;
    };
    losses->mainWeapon = icon("MainWeapon", -140);
    losses->backupWeapon = icon("BackupWeapon", 140);
    losses->money = Label("Money", lossRt, {0.5f, 1}, {0.5f, 1}, {0, -190}, {400, 40}, 30, TextAnchor::MiddleCenter, "");
    RectTransform* list = Rect("Cartridges", lossRt, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -240}, {640, 60});
    losses->cartrigeParentList = list->transform();
    // The template hangs beside the list, not inside it, so the list starts without children.
    RectTransform* element = Rect("Cartridge", lossRt, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {90, 56}, false);
    element->gameObject()->AddComponent<Image>()->preserveAspect = true;
    Label("Count", element, {0.5f, 0}, {0.5f, 0}, {0, 0}, {90, 24}, 18, TextAnchor::LowerCenter, "");
    losses->elementTemplate = element->gameObject();
    losses->buttonShow = lossesButton;
    losses->buttonClose = MakeButton("LossesClose", lossRt, {0.5f, 0}, {0, 40}, {260, 56}, Tr(2240, "Close", "Закрыть"));
    losses->screenResult = result;
    out.losses = losses;
}

void BuildNoticeAndShare(RectTransform* canvas, game::ScreenMenu* mainScreen, MenuHighscores& out) {
    // The checker has an object of its own, apart from the panel it gets as screenNotice, so
    // hiding the notice does not switch the checker off.
    auto* checkGo = GameObject::Create("VersionCheck", canvas->transform());
    auto* notice = checkGo->AddComponent<game::ScreenNewVersion>();
    notice->URL = ServerSettings::Endpoint("version.php");
    notice->game = "zshooter";
    // Takes the "store" setting and falls back to the server's address.
    notice->googlePlayURL = ServerSettings::Get("store", ServerSettings::server());
    RectTransform* panel = Panel("NewVersion", canvas, {0.5f, 0.5f}, {0, 0}, {700, 360}, Color::FromHex(0x0b0d0e, 0.97f));
    Label("Title", panel, {0.5f, 1}, {0.5f, 1}, {0, -24}, {640, 44}, 30, TextAnchor::UpperCenter,
          Tr(2250, "A new version is out", "Вышла новая версия"));
    notice->text = Label("NewVersionText", panel, {0.5f, 1}, {0.5f, 1}, {0, -90}, {640, 50}, 36,
                         TextAnchor::UpperCenter, "", kAccent);
    notice->buttonOpenURL =
        MakeButton("Download", panel, {0.5f, 0}, {-170, 110}, {300, 56}, Tr(2251, "Download", "Скачать"));
    notice->buttonOpenGoogle =
        MakeButton("Store", panel, {0.5f, 0}, {170, 110}, {300, 56}, Tr(2252, "Store page", "Магазин"));
    notice->buttonClose = MakeButton("Later", panel, {0.5f, 0}, {0, 40}, {300, 56}, Tr(2253, "Later", "Позже"));
    notice->screenNotice = panel->gameObject();
    out.notice = notice;

    Button* shareButton =
        MakeButton("Share", mainScreen->transform(), {1, 0}, {-90, 50}, {150, 64}, Tr(2254, "Share", "Поделиться"), 20);
    auto* share = shareButton->gameObject()->AddComponent<game::ShareImage>();
    share->messageEng = "Zombies fall apart here: my screen from zshooter";
    share->messageRus = "Зомби разваливаются на куски: мой экран из zshooter";
    share->button = shareButton;
    out.share = share;
}

// The best players of one table on the main screen, a different table on every visit.
void BuildBestPlayers(game::ScreenMenu* mainScreen) {
    RectTransform* panel = Panel("BestPlayers", mainScreen->transform(), {1, 1}, {-170, -62}, {320, 104});
    RectTransform* iconRt = Rect("Icon", panel, {0, 1}, {0, 1}, {0, 1}, {8, -8}, {40, 40});
    auto* icon = iconRt->gameObject()->AddComponent<Image>();
    // The icon is decoration only; without this it could catch clicks meant for what lies beneath
    // it.
    icon->raycastTarget = false;
    RectTransform* rows = Rect("Rows", panel, {0, 1}, {1, 1}, {0.5f, 1}, {24, -6}, {-60, 10});
    RectTransform* rowRt = Rect("Row", rows, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 30});
    // These rows hold only the three texts, with no button, address or popup, so they can't be
    // opened like the rows of the full tables.
    auto* row = rowRt->gameObject()->AddComponent<game::ElementHighscores>();
    row->positionPlayer =
        Label("Position", rowRt, {0, 0.5f}, {0, 0.5f}, {0, 0}, {40, 28}, 16, TextAnchor::MiddleLeft, "");
    row->namePlayer = Label("Name", rowRt, {0, 0.5f}, {0, 0.5f}, {40, 0}, {140, 28}, 16, TextAnchor::MiddleLeft, "");
    row->scores = Label("Scores", rowRt, {1, 0.5f}, {1, 0.5f}, {0, 0}, {80, 28}, 16, TextAnchor::MiddleRight, "");
    rowRt->gameObject()->SetActive(false);
    auto* h = panel->gameObject()->AddComponent<game::Highscores>();
    h->URL = ServerSettings::Endpoint("list.php");
    // Three rows of 30 take 90. With the offset of 6 at the top, that leaves 8 of the panel's
    // height of 104, so a fourth row would not fit.
    h->amount = 3;
    h->elementOfList = row;
    h->containerList = rows;
    auto* best = panel->gameObject()->AddComponent<game::ListLastBestPlayers>();
    best->highscores = h;
    best->imageIcon = icon;
    // All tables are candidates, in the order of HighscoreTables, so a new table joins the best
    // players without a change here.
    for (const HighscoreTable& t : HighscoreTables()) best->games.push_back({t.id, nullptr});
}

}  // namespace

// The canvas and the main screen must exist, while menu may be null, in which case the menu
// callbacks are left unset. The open button is made first because the tables take it, then the
// result screen, the tables and the forms follow in the order they depend on one another.
MenuHighscores BuildMenuHighscores(RectTransform* canvas, game::ScreenMenu* mainScreen, game::GameMenu* menu) {
    MenuHighscores out;
    Button* open = MakeButton("HighscoresButton", mainScreen->transform(), {0, 0}, {90, 50}, {150, 64},
                              Tr(2205, "Records", "Рекорды"), 20);
    BuildResultScreen(canvas, out);
    BuildTables(canvas, mainScreen, open, out);
    BuildForms(canvas, mainScreen, out);
    BuildBestPlayers(mainScreen);
    BuildNoticeAndShare(canvas, mainScreen, out);
    // The result screen's menu button leads back to the menu (its own listener only destroys
    // the screen, which would leave the player before an empty menu).
    out.result->buttonClose->onClick.Add([mainScreen] { mainScreen->Show(); });
    // The result screen's send button opens the form of the game that ended.
    game::GameResult* result = out.result;
    // The listeners below capture this copy of the list by value, because out is a local variable
    // and a reference to it would dangle once this function returns.
    std::vector<game::SendHighscores*> forms = out.forms;
    result->buttonSend->onClick.Add(
        [forms] {
            // The game mode is read at the click, not when the menu is built, so the form follows
            // the game that was played last. If no form matches, the click opens nothing.
            for (auto* f : forms)
                if (f->game == game::SendHighscores::gameMode) f->Show();
        },
        result);
    // The loss panel and the notice are drawn over everything else.
    out.losses->transform()->SetAsLastSibling();
    // Raised after the loss panel, so the notice ends up on top of it if both are open.
    out.notice->screenNotice->transform()->SetAsLastSibling();

    if (menu) {
        // The menu's callback can be called after the result screen is destroyed. The reference
        // then tests false, so the menu is told that there is no result and a dead pointer isn't
        // used.
        engine::ObjectRef<game::GameResult> resultRef(result);
        menu->resultHasResult = [resultRef] { return resultRef && resultRef->HasResult(); };
        menu->showSubmissionForm = [forms] {
            for (auto* f : forms)
                if (f->game == game::SendHighscores::gameMode) f->Show();
        };
        // Hiding goes through the first form alone, which works on the object and layers that all
        // the forms share. The check covers an empty list, where forms[0] would be invalid.
        menu->hideSubmissionForm = [forms] {
            if (!forms.empty()) forms[0]->Hide();
        };
        engine::ObjectRef<game::ScreenNewVersion> notice(out.notice);
        // Passes the calling menu on to the check, and does nothing once the notice component is
        // gone.
        menu->checkNewVersion = [notice](game::GameMenu* m) {
            if (notice) notice->Check(m);
        };
    }
    return out;
}

}  // namespace content
