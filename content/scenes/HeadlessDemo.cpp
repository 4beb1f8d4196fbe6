#include "content/scenes/HeadlessDemo.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "content/data/LevelsData.h"
#include "content/scenes/LevelScenes.h"
#include "content/scenes/MenuScene.h"
#include "engine/core/Engine.h"
#include "engine/io/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/time/FrameTimes.h"
#include "engine/time/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/Highscores/Highscores.h"
#include "game/Highscores/SendHighscores.h"
#include "game/MainMenu/GamePause.h"
#include "game/MainMenu/GameResult.h"
#include "engine/ui/RectTransform.h"
#include "game/MainMenu/StoreWeapons.h"
#include "game/MainMenu/WeaponOfStore.h"
#include "game/UI/TouchButtonPointer.h"
#include "game/Weapon/WeaponHandBase.h"
#include "game/damage/GoreCounters.h"
#include "game/player/Player.h"
#include "game/player/PlayerMove.h"
#include "game/session/ManagerZombies.h"
#include "game/session/SettingsStartGame.h"
#include "game/session/AliveDoctorBehaviour.h"
#include "game/session/GameModeWeapon.h"
#include "game/zombies/ZombieInHome.h"

namespace content {

using namespace engine;

namespace {

using Clock = std::chrono::steady_clock;
Clock::time_point g_frameStart;
bool g_inLevel = false;
int g_levelAtStart = 0;
float g_nextPrint = 0, g_nextShot = 0;
std::string g_printedScene;
int g_startFrames = 0;  // frames spent on the start screen
int g_tapStep = 0;
bool g_pressed = false;

// The weapon the demo buys on the start screen, and as which slot.
const char* const kDemoWeapon = "shotgun";
// Level time of the close look at the first lost limb (-1: none taken or due).
float g_goreShot = -1;
bool g_goreShotTaken = false;

// The zombies on stage, looked up again each time; the list keeps its storage, so that the
// scripted player does not allocate in play.
const std::vector<game::ZombieInHome*>& ZombiesNow() {
    static std::vector<game::ZombieInHome*> zombies;
    FindObjectsOfType(zombies);
    return zombies;
}

game::ZombieInHome* Nearest(const Vector3& from, float& dist) {
    game::ZombieInHome* best = nullptr;
    dist = 1e9f;
    for (auto* z : ZombiesNow()) {
        // The living persons of the saving-people level are spared.
        if (z->isDead || z->GetComponent<game::AliveDoctorBehaviour>()) continue;
        const float d = std::fabs(z->transform()->position().x - from.x);
        if (d < dist) {
            dist = d;
            best = z;
        }
    }
    return best;
}

// A living person who can still be hit stands in the line of fire: between the player and the
// target or just beyond it, where a shot that goes through may reach.
bool PersonInLine(float from, float target) {
    const float lo = std::min(from, target) - (target < from ? 4.0f : 0.5f);
    const float hi = std::max(from, target) + (target > from ? 4.0f : 0.5f);
    for (auto* z : ZombiesNow()) {
        if (z->isDead || z->triggerList.empty() || !z->GetComponent<game::AliveDoctorBehaviour>()) continue;
        const float x = z->transform()->position().x;
        if (x >= lo && x <= hi) return true;
    }
    return false;
}

Vector3 AimPoint(game::ZombieInHome* z) {
    if (z->body) return z->body->position() + Vector3{0, 0.15f, 0};
    return z->transform()->position() + Vector3{0, 1.9f, 0};
}

PointerEventData TouchAt(Vector3 world) {
    PointerEventData e;
    Camera* cam = Camera::main();
    const Vector3 s = cam ? cam->WorldToScreenPoint(world) : world;
    e.position = {s.x, s.y};
    e.pressPosition = e.position;
    return e;
}

int ZombiesLeft() {
    auto spawners = FindObjectsOfType<game::ManagerZombies>();
    return spawners.empty() ? 0 : spawners[0]->aliveSceneTotal();
}

void Shot(const char* tag) {
    if (!HeadlessDemo::writeShots) return;
    char name[96];
    std::snprintf(name, sizeof name, "demo-%s-%06d.png", tag, Time::frameCount);
    std::string dir = HeadlessDemo::shotDir.empty() ? "." : HeadlessDemo::shotDir;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const std::string path = (std::filesystem::path(dir) / name).string();
    if (Graphics::SaveScreenshot(path) && HeadlessDemo::print) std::printf("screenshot %s\n", path.c_str());
}

void PrintProgress(const char* what) {
    if (!HeadlessDemo::print) return;
    game::Player* p = game::Player::onStage.get();
    std::printf("%s t=%.1f s  kills %d  score %.0f  money $%.0f  health %.1f  zombies left %d\n", what,
                HeadlessDemo::levelSeconds, game::ZombieInHome::kills, p ? p->bulletHits() : 0.0f,
                p ? p->moneyHits() : 0.0f, p ? p->health() : 0.0f, ZombiesLeft());
    std::fflush(stdout);
}

// The menu part of the demo: screenshots of the menu and of the options, then the numbered
// levels' help panel and its play button; after the level, the end of the demo.
int g_menuFrames = 0;
bool g_levelDone = false;
std::string g_lastScene;

Button* FindButton(const std::string& name) {
    for (auto* b : FindObjectsOfType<Button>())
        if (b->gameObject()->name() == name) return b;
    return nullptr;
}

void EndDemo() {
    if (HeadlessDemo::print) {
        std::printf("%s\n", HeadlessDemo::FrameTimeSummary().c_str());
        std::printf("%s\n", HeadlessDemo::GoreSummary().c_str());
        std::fflush(stdout);
    }
    HeadlessDemo::active = false;
    if (HeadlessDemo::quitAtEnd) Application::Quit();
}

// Back in the menu after the run: the result screen, its send button, the name "Headless" typed
// into the form and sent; the demo ends on the reply (or when no reply comes in time) and says
// whether the result went out or stays pending. True when done.
bool SendResultFlow() {
    static bool sent = false;
    static int waited = 0;
    if (g_menuFrames == 1) {
        sent = false;
        waited = 0;
    }
    if (g_menuFrames == 20) Shot("result");
    if (g_menuFrames == 25) {
        if (Button* b = FindButton("ResultSend")) {
            b->Press();
        } else {
            // No result to show: the menu is the end.
            Shot("menu-end");
            return true;
        }
    }
    if (g_menuFrames == 35) {
        for (auto* f : FindObjectsOfType<game::SendHighscores>())
            if (f->game == game::SendHighscores::gameMode && f->playerName) {
                f->playerName->SetText("Headless");
                break;
            }
    }
    if (g_menuFrames == 38) {
        Shot("send-form");
        if (Button* b = FindButton("SendResultButton")) b->Press();
        if (HeadlessDemo::print) std::printf("highscores: sending the result as \"Headless\"\n");
        sent = true;
        return false;
    }
    if (!sent) return false;
    // The form's exchange has its own time-outs; this only bounds a demo that never hears back.
    bool busy = false;
    for (auto* f : FindObjectsOfType<game::SendHighscores>(true))
        if (f->connect && !f->connect->isDone()) busy = true;
    // An accepted result opens the table, which loads in turn.
    for (auto* h : FindObjectsOfType<game::Highscores>())
        if (h->connect && !h->connect->isDone()) busy = true;
    if (busy && ++waited < 60 * 20) return false;
    const std::string form = game::SendHighscores::gameMode.empty() ? LevelsSetup().mode : game::SendHighscores::gameMode;
    const bool pending = game::SendHighscores::HasLater(form, "scores");
    std::string shown;
    for (auto* t : FindObjectsOfType<Text>())
        if (t->gameObject()->name() == "Text" && t->transform()->parent() &&
            t->transform()->parent()->gameObject()->name() == "Error")
            shown = t->text();
    for (char& c : shown)
        if (c == '\n') c = ' ';
    if (HeadlessDemo::print) {
        if (!pending) std::printf("highscores: sent as Headless, accepted; the table shows the player's row\n");
        else
            std::printf("highscores: not sent (%s); the result stays pending\n",
                        shown.empty() ? "no reply" : shown.c_str());
        std::fflush(stdout);
    }
    Shot(pending ? "send-error" : "highscores");
    return true;
}

// Back on the start screen after the level: its menu button, else the menu scene.
void LeaveStartScreen() {
    if (Button* b = FindButton("MenuButton")) b->Press();
    if (SceneManager::pendingScene() != "Menu") SceneManager::LoadScene("Menu");
}

// The centre of a control on the screen.
Vector2 CentreOf(const Component* c) {
    auto* rt = c ? c->GetComponent<RectTransform>() : nullptr;
    if (!rt) return {-1, -1};
    const Rect r = rt->WorldRect();
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

// The tour of the other modes, after the numbered level: from the menu each mode's panel and
// its play button; on the start screen the modification screen (magazine tab, then silencer
// tab) where the screen has a store, then its start button; a short stretch of the level with
// the scripted player, a screenshot, and the pause window's way back to the menu (or the
// level's own end). One line per mode sums it up; the demo ends in the menu after the last.
enum class TourPhase { Menu, Start, Level, Back };
std::vector<MenuMode> g_tour;
size_t g_stop = 0;
TourPhase g_phase = TourPhase::Menu;
bool g_touring = false;
std::string g_tourScene;
int g_tourFrames = 0;  // frames in the current scene
int g_tourStep = 0;
bool g_tourPressed = false;
float g_tourSeconds = 0;
int g_tourKillsAtStart = 0, g_tourKills = 0;
float g_tourScore = 0, g_tourMoney = 0, g_tourHealth = 0;
std::string g_tourLevel;  // the first level scene of the stop
bool g_tourShot = false, g_leftByPause = false;
bool g_tourMods = false, g_tourSilencer = false;  // the modification screen's tabs were shown
int g_leaveFrames = 0;

void StartTour() {
    g_touring = true;
    g_tour.clear();
    for (const MenuMode& m : MenuModes())
        if (m.startScene != LevelsSetup().startScene && SceneManager::Has(m.startScene)) g_tour.push_back(m);
    g_stop = 0;
    g_phase = TourPhase::Menu;
    g_tourScene = SceneManager::activeSceneName();
    g_tourFrames = 0;
    HeadlessDemo::tour.clear();
    if (HeadlessDemo::print) {
        std::printf("tour: %zu more modes from the menu\n", g_tour.size());
        std::fflush(stdout);
    }
    if (g_tour.empty()) EndDemo();
}

// The windows the menu may show over its main screen (a result, the highscores, a send error,
// a notice), closed as a player would with their back and close buttons.
void CloseMenuWindows() {
    // A window's back button may open the one below it: closed until the main screen shows.
    for (int pass = 0; pass < 8; ++pass) {
        bool pressed = false;
        for (const char* name : {"ErrorBack", "SendResultBack", "SendResultMenu", "HighscoresBackResult",
                                 "HighscoresBack", "LossesClose", "ResultClose", "Later"})
            for (auto* b : FindObjectsOfType<Button>())
                if (b->gameObject()->name() == name && b->isActiveAndEnabled() && b->interactable()) {
                    b->Press();
                    pressed = true;
                }
        if (!pressed) return;
    }
}

// A tap at the control's centre: pressed this call, released the next.
bool TourTap(const Component* target) {
    if (!target || !target->gameObject()->activeInHierarchy()) return false;
    ScriptedInput::Press(1, CentreOf(target));
    g_tourPressed = true;
    return true;
}

Button* ShownButton(const std::string& name) {
    for (auto* b : FindObjectsOfType<Button>())
        if (b->gameObject()->name() == name && b->gameObject()->activeInHierarchy()) return b;
    return nullptr;
}

// The mode's name in file names and lines ("training." is saved under its dot).
std::string TourName() {
    std::string id = g_tour[g_stop].id;
    while (!id.empty() && id.back() == '.') id.pop_back();
    return id;
}

std::string ShotTag(const char* what) { return std::string(what) + "-" + TourName(); }

void FinishStop() {
    HeadlessDemo::TourResult r;
    r.mode = TourName();
    r.level = g_tourLevel;
    r.seconds = g_tourSeconds;
    r.kills = g_tourKills;
    r.leftByPause = g_leftByPause;
    r.mods = g_tourMods;
    r.silencer = g_tourSilencer;
    HeadlessDemo::tour.push_back(r);
    if (HeadlessDemo::print) {
        // "mode waves: 5.0 s of LevelWaves, kills 3, score 120, money $600, health 100.0, left through the pause menu"
        std::printf("mode %s: %.1f s of %s, kills %d, score %.0f, money $%.0f, health %.1f, %s\n", r.mode.c_str(),
                    g_tourSeconds, g_tourLevel.empty() ? "(no level)" : g_tourLevel.c_str(), g_tourKills, g_tourScore,
                    g_tourMoney, g_tourHealth,
                    g_tourLevel.empty() ? "not started"
                    : g_leftByPause     ? "left through the pause menu"
                                        : "the level ended");
        std::fflush(stdout);
    }
    ++g_stop;
    g_phase = TourPhase::Menu;
    g_tourLevel.clear();
    g_tourSeconds = 0;
    g_tourKills = 0;
    g_tourScore = g_tourMoney = g_tourHealth = 0;
    g_tourMods = g_tourSilencer = g_leftByPause = false;
}

void TourMenu() {
    const MenuMode& m = g_tour[g_stop];
    switch (g_tourFrames) {
        case 8: CloseMenuWindows(); break;
        case 14:
            if (Button* b = FindButton("Mode." + m.id)) b->Press();
            break;
        case 20:
            if (Button* b = FindButton("Play")) b->Press();
            if (HeadlessDemo::print) std::printf("menu: play %s\n", m.startScene.c_str());
            break;
        default:
            // A play button that took the player nowhere: on to the next mode.
            if (g_tourFrames > 90) {
                FinishStop();
                g_tourFrames = 0;
                if (g_stop >= g_tour.size()) EndDemo();
            }
            break;
    }
}

// The start screen: its picture, the modification screen where there is a store, then start.
void TourStart() {
    g_phase = TourPhase::Start;
    if (g_tourFrames < 20 || g_tourFrames % 8 != 0) return;
    if (g_tourPressed) {
        ScriptedInput::Release(1);
        g_tourPressed = false;
        ++g_tourStep;
        return;
    }
    auto* store = FindObjectOfType<game::StoreWeapons>(true);
    // The random weapons are rolled first: the picture and the start wait for the pair.
    if (g_tourStep == 0 && FindObjectOfType<game::GameModeWeapon>() &&
        g_tourFrames < 20 + static_cast<int>(game::GameModeWeapon::kRollSeconds * 60) + 16)
        return;
    switch (g_tourStep) {
        case 0:
            Shot(ShotTag("start").c_str());
            if (store && TourTap(store->buttonMainPatrons)) return;
            g_tourStep = 3;
            break;
        case 1:
            g_tourMods = store && store->modsScreen && store->modsScreen->activeInHierarchy() && store->patronScreen &&
                         store->patronScreen->activeSelf();
            Shot(ShotTag("mods").c_str());
            if (store && TourTap(store->silencerTabButton)) return;
            g_tourStep = 2;
            [[fallthrough]];
        case 2:
            if (g_tourStep == 2 && store && store->silencerScreen && store->silencerScreen->activeInHierarchy()) {
                g_tourSilencer = true;
                Shot(ShotTag("silencer").c_str());
            }
            if (store && TourTap(store->modsCloseButton)) return;
            g_tourStep = 3;
            break;
        default: break;
    }
    if (g_tourStep < 3) return;
    // The start button, again until it takes (the random weapons roll first); a start screen
    // that never starts is left through its menu button.
    if (g_tourFrames > 60 * 20) {
        LeaveStartScreen();
        return;
    }
    TourTap(ShownButton("Start"));
}

void TourLevel(const std::string& scene) {
    game::Player* p = game::Player::onStage.get();
    if (!p) return;
    if (g_phase == TourPhase::Start) {
        g_phase = TourPhase::Level;
        g_tourLevel = scene;
        g_tourSeconds = 0;
        g_tourKillsAtStart = game::ZombieInHome::kills;
        g_tourShot = g_leftByPause = false;
        g_leaveFrames = 0;
        if (HeadlessDemo::print)
            std::printf("mode %s: the scripted player starts in %s\n", TourName().c_str(), scene.c_str());
    }
    // A mode that walks from scene to scene gets a new player in each.
    if (!p->GetComponent<HeadlessDemoPlayer>()) p->gameObject()->AddComponent<HeadlessDemoPlayer>();
    g_tourSeconds += Time::deltaTime;
    g_tourKills = std::max(0, game::ZombieInHome::kills - g_tourKillsAtStart);
    g_tourScore = p->bulletHits();
    g_tourMoney = p->moneyHits();
    g_tourHealth = p->health();
    if (!g_tourShot && g_tourSeconds >= HeadlessDemo::tourSeconds * 0.6f) {
        Shot(ShotTag("level").c_str());
        g_tourShot = true;
    }
    if (g_tourSeconds < HeadlessDemo::tourSeconds || p->isDead) return;
    // Escape opens the pause window; its main-menu button leaves.
    ++g_leaveFrames;
    if (g_leaveFrames == 1) ScriptedInput::KeyDown(KeyCode::Escape);
    if (g_leaveFrames == 2) ScriptedInput::KeyUp(KeyCode::Escape);
    if (g_leaveFrames >= 4 && g_leaveFrames % 4 == 0) {
        game::GamePause* pause = game::GamePause::current();
        if (pause && pause->isOpen()) {
            if (Button* b = ShownButton("ExitToMenu")) {
                if (!g_leftByPause) Shot(ShotTag("pause").c_str());
                g_leftByPause = true;
                b->Press();
            }
        } else if (g_leaveFrames % 40 == 0) {
            ScriptedInput::KeyDown(KeyCode::Escape);
        } else if (g_leaveFrames % 40 == 4) {
            ScriptedInput::KeyUp(KeyCode::Escape);
        }
    }
}

void Tour(const std::string& scene) {
    if (g_stop >= g_tour.size()) return;
    if (scene != g_tourScene) {
        g_tourScene = scene;
        g_tourFrames = 0;
        g_tourStep = 0;
        if (g_tourPressed) ScriptedInput::Release(1);
        g_tourPressed = false;
    }
    ++g_tourFrames;
    const MenuMode& m = g_tour[g_stop];
    if (scene == "Menu") {
        if (g_phase != TourPhase::Menu) {
            FinishStop();
            if (g_stop >= g_tour.size()) {
                Shot("menu-end");
                EndDemo();
                return;
            }
        }
        g_phase = TourPhase::Menu;
        TourMenu();
        return;
    }
    if (scene == m.startScene) {
        if (g_phase == TourPhase::Level || g_phase == TourPhase::Back) {
            // The level ended into its start screen: back to the menu from there.
            g_phase = TourPhase::Back;
            if (g_tourFrames == 10) LeaveStartScreen();
            return;
        }
        TourStart();
        return;
    }
    if (g_phase == TourPhase::Start || g_phase == TourPhase::Level) TourLevel(scene);
}

// True while the menu part handles the frame.
bool MenuFlow(const std::string& scene) {
    if (!HeadlessDemo::menuFlow) return false;
    if (scene != g_lastScene) {
        g_lastScene = scene;
        g_menuFrames = 0;
        if (scene == "Menu") {
            ++HeadlessDemo::menuVisits;
            if (HeadlessDemo::print) std::printf("menu: visit %d\n", HeadlessDemo::menuVisits);
        }
    }
    ++g_menuFrames;
    if (g_touring) {
        Tour(scene);
        return true;
    }
    if (scene == "Menu") {
        if (HeadlessDemo::tourOnly && g_menuFrames == 20) {
            StartTour();
            return true;
        }
        if (g_levelDone) {
            if (SendResultFlow()) StartTour();
            return true;
        }
        switch (g_menuFrames) {
            case 20: Shot("menu"); break;
            case 25:
                if (Button* b = FindButton("Options")) b->Press();
                break;
            case 45: Shot("options"); break;
            case 47:
                if (Button* b = FindButton("Tab.Language")) b->Press();
                break;
            case 52: Shot("options-language"); break;
            case 54:
                if (Button* b = FindButton("Tab.Game")) b->Press();
                break;
            case 56:
                if (Button* b = FindButton("ControlsButton")) b->Press();
                break;
            case 62: Shot("controls-editor"); break;
            case 64:
                if (Button* b = FindButton("SaveLayout")) b->Press();
                break;
            case 66:
                if (Button* b = FindButton("Back")) b->Press();
                break;
            case 75:
                if (Button* b = FindButton("Mode." + LevelsSetup().mode)) b->Press();
                break;
            case 85:
                if (Button* b = FindButton("Play")) b->Press();
                if (HeadlessDemo::print) std::printf("menu: play %s\n", LevelsSetup().startScene.c_str());
                break;
            default: break;
        }
        return true;
    }
    return g_levelDone;
}

// The start screen, as a player taps through it: open the store, the shotgun tab, the shotgun,
// buy it as the backup weapon, close the store, start. A tap is a press and, a frame later, a
// release at the control's centre.
void DriveStartScreen() {
    ++g_startFrames;
    if (g_startFrames < 30 || g_startFrames % 12 != 0) return;
    auto* store = FindObjectOfType<game::StoreWeapons>(true);
    auto* screen = FindObjectOfType<game::SettingsStartGame>(true);
    if (!store || !screen) return;
    if (g_pressed) {
        ScriptedInput::Release(1);
        g_pressed = false;
        ++g_tapStep;
        return;
    }
    const Component* target = nullptr;
    game::WeaponOfStore* tile = nullptr;
    for (game::WeaponOfStore* w : store->weapons)
        if (w->id == kDemoWeapon) tile = w;
    switch (g_tapStep) {
        case 0:
            Shot("start");
            target = store->buttonShow;
            break;
        case 1:
            Shot("store-first-tab");
            for (const auto& c : store->weaponCategory)
                for (auto* w : c.list)
                    if (w == tile) target = c.tab;
            break;
        case 2:
            Shot("store");
            target = tile;
            break;
        case 3:
            Shot("select");
            target = store->buttonBackupWpn;
            break;
        case 4:
            HeadlessDemo::bought = tile && tile->isBought ? kDemoWeapon : "";
            HeadlessDemo::walletAfterBuying = game::StoreWeapons::money();
            if (HeadlessDemo::print)
                std::printf("start screen %s: bought the %s as the backup weapon, wallet $%d\n",
                            SceneManager::activeSceneName().c_str(),
                            HeadlessDemo::bought.empty() ? "(nothing)" : kDemoWeapon, HeadlessDemo::walletAfterBuying);
            target = store->buttonClose;
            break;
        case 5:
            Shot("ready");
            target = screen->buttonStartGame;
            break;
        default: return;
    }
    if (!target) return;
    ScriptedInput::Press(1, CentreOf(target));
    g_pressed = true;
}

void OnFrameEnd() {
    if (!HeadlessDemo::active) return;
    const std::string& scene = SceneManager::activeSceneName();
    if (scene != g_printedScene) {
        g_printedScene = scene;
        if (HeadlessDemo::print) {
            std::printf("demo: scene %s\n", scene.c_str());
            std::fflush(stdout);
        }
    }
    if (MenuFlow(scene)) return;
    const std::string& level = LevelsSetup().scene;
    if (scene == LevelsSetup().startScene && !g_inLevel && HeadlessDemo::outcome == HeadlessDemo::Outcome::Running) {
        DriveStartScreen();
        return;
    }
    if (g_inLevel)
        HeadlessDemo::frameMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - g_frameStart).count());
    if (scene == level) {
        game::Player* p = game::Player::onStage.get();
        if (!g_inLevel && p) {
            g_inLevel = true;
            g_levelAtStart = game::SettingsStartGame::currentCorridor;
            p->gameObject()->AddComponent<HeadlessDemoPlayer>();
            g_nextPrint = 1;
            g_nextShot = 2;
            g_goreShot = -1;
            g_goreShotTaken = false;
            HeadlessDemo::levelSeconds = 0;
            if (HeadlessDemo::print) std::printf("level %d: the scripted player starts\n", g_levelAtStart + 1);
        }
        if (!g_inLevel) return;
        HeadlessDemo::levelSeconds += Time::deltaTime;
        if (p) {
            HeadlessDemo::kills = game::ZombieInHome::kills;
            HeadlessDemo::score = p->bulletHits();
            HeadlessDemo::money = p->moneyHits();
            HeadlessDemo::health = p->health();
            HeadlessDemo::limbs = game::GoreCounters::limbsLost;
            HeadlessDemo::drops = game::GoreCounters::bloodDrops;
            HeadlessDemo::effects = game::GoreCounters::hitEffects;
            if (p->isDead) HeadlessDemo::outcome = HeadlessDemo::Outcome::Lost;
        }
        if (HeadlessDemo::levelSeconds >= g_nextPrint) {
            PrintProgress("   ");
            g_nextPrint += 1;
        }
        // Half a second after the first limb comes off, while it still flies and bleeds.
        if (!g_goreShotTaken && g_goreShot < 0 && game::GoreCounters::limbsLost > 0)
            g_goreShot = HeadlessDemo::levelSeconds + 0.5f;
        if (!g_goreShotTaken && g_goreShot >= 0 && HeadlessDemo::levelSeconds >= g_goreShot) {
            Shot("gore");
            g_goreShotTaken = true;
        }
        if (HeadlessDemo::levelSeconds >= g_nextShot) {
            Shot("level");
            g_nextShot += HeadlessDemo::shotEvery;
        }
        return;
    }
    if (g_inLevel) {
        // The level scene is gone: passed when the run went a level on, else lost.
        g_inLevel = false;
        if (HeadlessDemo::outcome == HeadlessDemo::Outcome::Running)
            HeadlessDemo::outcome = game::SettingsStartGame::currentCorridor > g_levelAtStart
                                        ? HeadlessDemo::Outcome::Passed
                                        : HeadlessDemo::Outcome::Lost;
        if (HeadlessDemo::print) {
            std::printf("level %s after %.1f s: kills %d, score %.0f, money $%.0f, health %.1f\n",
                        HeadlessDemo::outcome == HeadlessDemo::Outcome::Passed ? "passed" : "lost",
                        HeadlessDemo::levelSeconds, HeadlessDemo::kills, HeadlessDemo::score, HeadlessDemo::money,
                        HeadlessDemo::health);
            std::printf("run: level %d, kills %d, money in the wallet saved under \"%smoney\"\n",
                        game::SettingsStartGame::currentCorridor, game::SettingsStartGame::kills(),
                        LevelsSetup().mode.c_str());
            if (!HeadlessDemo::menuFlow) {
                std::printf("%s\n", HeadlessDemo::FrameTimeSummary().c_str());
                std::printf("%s\n", HeadlessDemo::GoreSummary().c_str());
            }
            std::fflush(stdout);
        }
        if (HeadlessDemo::menuFlow) {
            // A passed level leaves the run going; the demo ends it as its last life would, so
            // the menu has a result to show and send. The level's kills and time were counted
            // when it was passed.
            if (game::SettingsStartGame::gameMode != game::SettingsStartGame::NONE &&
                game::GameResult::parameters[0].IsEmpty()) {
                game::SettingsStartGame::numLives = std::min(game::SettingsStartGame::numLives, 1);
                game::SettingsStartGame::startTime = Time::unscaledTime;
                game::ZombieInHome::kills = 0;
                game::SettingsStartGame::GameOver(game::SettingsStartGame::scores(), 0, nullptr, nullptr);
                if (HeadlessDemo::print) {
                    auto value = [](const char* n) {
                        const game::ParameterOfResult* e = game::GameResult::Find(n);
                        return e ? e->value : std::string("-");
                    };
                    std::printf("run: the demo ends the run here: score %s, kills %s, time %s\n",
                                value("scores").c_str(), value("kills").c_str(), value("timeLives").c_str());
                }
                // A game over goes straight to the menu (the start screen's menu button would
                // drop the result that waits).
                g_levelDone = true;
                SceneManager::LoadScene("Menu");
                return;
            }
            // The start screen the level left for leads back to the menu, where the demo ends.
            g_levelDone = true;
            LeaveStartScreen();
            return;
        }
        HeadlessDemo::active = false;
        if (HeadlessDemo::quitAtEnd) Application::Quit();
    }
}

}  // namespace

void HeadlessDemoPlayer::Update() {
    auto* player = GetComponent<game::Player>();
    auto* mover = GetComponent<game::PlayerMove>();
    if (!player || !mover || player->isDead) return;
    game::WeaponHandBase* weapon = player->currentWeapon.get();
    const Vector3 at = transform()->position();
    float dist = 0;
    game::ZombieInHome* target = Nearest(at, dist);

    // Walk on while nothing is in reach, stand to shoot when something is.
    if (!target || dist > reachDistance) {
        noTarget_ += Time::deltaTime;
        if (noTarget_ > 2 && !walking_) {
            mover->MoveRight();
            walking_ = true;
        }
    } else {
        noTarget_ = 0;
        if (walking_) {
            mover->MoveStop();
            walking_ = false;
        }
    }
    if (weapon && weapon->isEmpty() && !weapon->isReloading()) weapon->Reload();
    if (!target || dist > reachDistance) {
        if (pressed_) player->ShotTriggerStop(nullptr);
        pressed_ = false;
        return;
    }
    if (dist < kickDistance) mover->PlayStrikeLeg();
    // Hold fire while a person could be hit.
    if (PersonInLine(at.x, target->transform()->position().x)) {
        if (pressed_) player->ShotTriggerStop(nullptr);
        pressed_ = false;
        return;
    }

    PointerEventData touch = TouchAt(AimPoint(target));
    // Press, hold a moment, release: single-shot weapons need the release to fire again.
    if (!pressed_) {
        player->ShotTriggerEnable(&touch);
        pressed_ = true;
        pressFrames_ = 0;
    } else if (++pressFrames_ > 9) {
        player->ShotTriggerStop(&touch);
        pressed_ = false;
    } else {
        player->AimToPoint(&touch);
    }
}

void HeadlessDemoPlayer::LateUpdate() {}

void HeadlessDemo::Reset() {
    outcome = Outcome::Running;
    kills = 0;
    score = money = health = levelSeconds = 0;
    limbs = drops = effects = 0;
    game::GoreCounters::Reset();
    frameMs.clear();
    bought.clear();
    walletAfterBuying = 0;
    g_inLevel = false;
    g_printedScene.clear();
    g_startFrames = 0;
    g_tapStep = 0;
    g_pressed = false;
    menuVisits = 0;
    g_levelDone = false;
    g_menuFrames = 0;
    g_lastScene.clear();
    g_touring = false;
    g_tour.clear();
    g_stop = 0;
    g_phase = TourPhase::Menu;
    g_tourScene.clear();
    g_tourFrames = g_tourStep = 0;
    g_tourPressed = false;
    g_tourLevel.clear();
    tour.clear();
}

std::string HeadlessDemo::GoreSummary() {
    char buf[96];
    std::snprintf(buf, sizeof buf, "gore: limbs %d, drops %d, effects %d", limbs, drops, effects);
    return buf;
}

std::string HeadlessDemo::FrameTimeSummary() { return engine::FrameTimeSummary(frameMs); }

void HeadlessDemo::Register() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterLevelScenes();
    SceneManager::Register("HeadlessDemo", [] {
        HeadlessDemo::Reset();
        HeadlessDemo::active = true;
        SceneManager::LoadScene(LevelsSetup().startScene);
    });
    Engine::Get().AddHook(Phase::Input, [] { g_frameStart = Clock::now(); });
    Engine::Get().AddHook(Phase::FrameEnd, [] { OnFrameEnd(); });
}

}  // namespace content
