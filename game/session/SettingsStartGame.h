// The current run of a mode played over levels (or over a single level), for the whole
// process: mode, lives, level, score, kills, money, times and the snapshot of the level start;
// the two calls of the level directors at a level's end (NextCorridor when it was passed,
// GameOver when the player died or left), the run's keys in the save store, and the lifetime
// statistics of a mode (StatisticsGame).
//
// The same class is the start screen of a mode played over levels: it makes its mode's run
// the current one (kept in memory or loaded from the save store), shows the run with its gains,
// sets the spawn interval, and starts the level with the store's selection.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {
class Button;
class Image;
class Slider;
class Text;
}  // namespace engine

namespace game {

class RepairBarricade;
class StoreLives;
class StoreWeapons;
class WeaponHandBase;
class WeaponImageUI;
class WeaponOfStore;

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
    // The store's lives panel reads and buys the run's lives through its hooks; the start
    // screen (and a fresh run) sets them.
    static void WireLives();

    // ---- the start screen ----
    std::string nameGameMode;
    std::string formHigscores;
    int versionMin = 192;  // "1.9.2": the oldest stored version that keeps the progress
    int startNumLives = 1;
    bool weaponBayed = false;
    bool weaponReset = false, weaponFullReset = false;
    bool sessionCheck = false;
    engine::Button* buttonStartGame = nullptr;
    engine::Button* buttonMainMenu = nullptr;
    engine::Button* sendResultButton = nullptr;
    std::string sceneGameLevel, sceneMainMenu;
    WeaponImageUI* weaponMainImage = nullptr;
    WeaponImageUI* weaponBackImage = nullptr;
    engine::Text* moneyDisplay = nullptr;
    engine::Text* gameLevelDisplay = nullptr;
    engine::Text* scoresDisplay = nullptr;
    engine::Text* killsText = nullptr;
    engine::Text* scoresBestText = nullptr;
    engine::Text* healthPlayer = nullptr;
    engine::Text* numLivesText = nullptr;
    engine::Text* healthBarricade = nullptr;
    engine::Text* numZombies = nullptr;
    engine::Text* statusSaved = nullptr;
    engine::Text* zombieIntervalValue = nullptr;
    std::vector<engine::Image*> showImageNumLives;
    engine::Image* zombieIcon = nullptr;
    engine::Image* zombieIconRight = nullptr;
    engine::Slider* zombieIntervalSlider = nullptr;
    std::vector<engine::Image*> zombieIcons;
    std::vector<engine::Vector2> startPositionIcons, targetPositionIcons;
    StoreWeapons* storeWeapon = nullptr;
    StoreLives* storeLives = nullptr;
    RepairBarricade* storeBarricade = nullptr;
    bool isStart = false;
    bool saved = false;

    void Show();
    void Hide();
    void OnSelectMainWeapon(WeaponOfStore* weapon);
    void OnSelectBackWeapon(WeaponOfStore* weapon);
    void OnSliderZombieInterval(float valueSlider);
    void DisplayStatusSave(bool status);
    void DisplayStatusSave();
    void LoadScene();
    void ExitMainMenu();
    void ExitSendResult();
    engine::Routine BlinkGain(engine::Text* text, float current, float start, bool blink);

    // A stored version list ("1.9.1;1.9.2;") is old when none of its versions reaches the
    // oldest kept one. Versions compare part by part as numbers; an entry with a part that
    // is not a number counts as not old.
    static bool IsOldVersion(const std::string& stored, const std::string& appVersion, int versionMin);
    // The version a number stands for: its digits as parts (192 is "1.9.2").
    static std::string VersionOfNumber(int number);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    bool CallMethod(std::string_view name, const engine::MethodArg& arg) override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    static void AddLevelTotals(int money);
    static inline float scoresHash_ = 0;
    bool saveStatus_ = false;
    int noticeFontSize_ = 0;  // the notice's own size; a good save shows it at twice that
    void ShowRun();
    void ExitToScene(bool leaveResult);
};

// A button that buys one life of the run through the store's wallet.
class BuyingLives : public engine::Component {
    ZS_COMPONENT(BuyingLives)
public:
    int cost = 0;
    StoreWeapons* storeWeapons = nullptr;
    engine::Color colorBuyingMark{0, 1, 0, 1};
    static inline int numButtons = 0;

    void OnClick();
    void Awake() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    engine::Button* button_ = nullptr;
    engine::Text* text_ = nullptr;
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
