// The current run of a mode played over levels (or over a single level), for the whole
// process: mode, lives, level, score, kills, money, times and the snapshot of the level start;
// the two calls of the level directors at a level's end (NextCorridor when it was passed,
// GameOver when the player died or left), the run's keys in the save store, and the lifetime
// statistics of a mode (StatisticsGame).
//
// The same class is the start screen of a mode; that screen builds on the run state here.
#pragma once
#include <string>

#include "engine/core/Component.h"

namespace game {

class WeaponHandBase;

class SettingsStartGame : public engine::Component {
    ZS_COMPONENT(SettingsStartGame)
public:
    static inline const std::string NONE = "none";
    static constexpr int maxKillMoney = 500;
    static constexpr int maxFirstPlayMoney = 85000;

    // ---- the run (class-wide) ----
    static inline std::string gameMode = NONE;
    static inline int numLives = 0;
    static inline std::string idFormHigscores;
    static inline int currentCorridor = 0;
    static inline int startCorridor = 0;
    static inline float playerHealth = 0;  // 0: the next level starts with full health
    static inline int allMoney = 0;
    static inline int session = 0;
    static inline float timeLives = 0;
    static inline float totalTimeKill = 0;
    static inline float zombieInterval = 0;
    static inline bool lastWeaponReset = false;
    static inline bool fullWeaponReset = false;
    static inline bool playerHasLives = false;
    static inline float startTime = 0;
    static inline float startScores = 0;
    static inline int startKills = 0;
    static inline float startPlayerHealth = 0;
    static inline bool pauseGame = false;

    // Score and kills are held disguised.
    static float scores();
    static void SetScores(float v);
    static int kills();
    static void SetKills(int v);
    static inline int killsHash = 0x3C1F;

    // Unscaled seconds since startTime, not below 0, cut down to tenths.
    static float playTime();
    static int countStart();
    static void SetCountStart(int v);

    // ---- level ends ----
    static void NextCorridor(float totalScores, int money, float playerHealth, WeaponHandBase* main,
                             WeaponHandBase* backup);
    static void GameOver(float scores, int money, WeaponHandBase* main, WeaponHandBase* backup);
    static void ExitGameMode();
    static void ExitGameMode(float playerHealth);
    static void AddLive();
    static void ApplicationFocus(bool hasFocus);
    static int CurrentLevel(const std::string& nameLevel);

    // The process's start state again (tests, and a fresh start in one process).
    static void ResetRun();

private:
    static void AddLevelTotals(int money);
    static inline float scoresHash_ = 0;
};

// Lifetime statistics of each mode, kept under its keys and never deleted.
class StatisticsGame : public engine::Component {
    ZS_COMPONENT(StatisticsGame)
public:
    static inline int lastTime = 0;
    static void UpdateMaxLevel(const std::string& gameMode, int currentValue);
    static void UpdateData(const std::string& gameMode, float scores, int money, int kills);
    static std::string GetIdFavoriteWeapon(const std::string& gameMode);
    static void ResetFavoriteWeapon(const std::string& gameMode);
};

}  // namespace game
