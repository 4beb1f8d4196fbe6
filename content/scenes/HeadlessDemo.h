// The headless demo of real play. As a game starts (menuFlow), it goes from the loading screen
// to the menu, shows the options, selects the numbered levels and presses play; on the start
// screen it taps its way through the weapon store to buy a weapon (the shotgun, as the backup
// weapon) and presses start; a scripted player plays level 1 until it is passed or lost; then
// the demo goes back to the menu, sends the result, and tours the other modes from the mode
// panel: each start screen's modification screen, a short stretch of each level, the pause
// window back to the menu; it ends there. The "HeadlessDemo" scene opens the numbered levels'
// start screen at once instead and ends with that level. The player aims at the nearest zombie,
// fires, reloads an empty weapon, kicks a zombie that comes close and walks on when nothing is
// in sight. Progress (time, kills, score, money, health) is printed each second, screenshots
// are written to a folder, and the frame times are summed up at the end.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace content {

// Drives the player of the level it is put on.
class HeadlessDemoPlayer : public engine::Component {
    ZS_COMPONENT(HeadlessDemoPlayer)
public:
    float kickDistance = 1.9f;
    float reachDistance = 21;
    void Update() override;
    void LateUpdate() override;

private:
    bool pressed_ = false;
    int pressFrames_ = 0;
    float noTarget_ = 0;
    bool walking_ = false;
};

struct HeadlessDemo {
    enum class Outcome { Running, Passed, Lost };

    static inline bool active = false;
    static inline Outcome outcome = Outcome::Running;
    static inline std::string shotDir = "screenshots";
    static inline bool writeShots = true;
    static inline float shotEvery = 10;  // seconds of level time
    static inline bool print = true;
    static inline bool quitAtEnd = true;
    // Through the menu (a game start) rather than straight into the level.
    static inline bool menuFlow = false;
    // Menu visits seen by the menu flow (1 before the level, 2 after it).
    static inline int menuVisits = 0;
    // The level's counters at its end.
    static inline int kills = 0;
    static inline float score = 0, money = 0, health = 0;
    static inline float levelSeconds = 0;
    // What the gore did during the level: parts lost, blood drops thrown, hit effects played.
    static inline int limbs = 0, drops = 0, effects = 0;
    static inline std::vector<double> frameMs;  // wall time of each level frame
    // What the start screen's store sold: the weapon bought and the wallet after it.
    static inline std::string bought;
    static inline int walletAfterBuying = 0;
    // The tour of the other modes after the numbered level (menu flow only): seconds of play
    // in each mode's level, and what each stop did.
    static inline float tourSeconds = 5;
    static inline bool tourOnly = false;  // the menu flow goes straight to the tour
    struct TourResult {
        std::string mode, level;
        float seconds = 0;
        int kills = 0;
        bool leftByPause = false;
        bool mods = false, silencer = false;  // the modification screen's two tabs were shown
    };
    static inline std::vector<TourResult> tour;

    // Scene "HeadlessDemo": opens the start screen; the demo hooks drive it and follow the level.
    static void Register();
    static void Reset();
    static std::string FrameTimeSummary();
    // "gore: limbs N, drops N, effects N"
    static std::string GoreSummary();
};

}  // namespace content
