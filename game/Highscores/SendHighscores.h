// The finished game's result as the highscore submission will send it: plausibility codes,
// statistics pairs, the extra form fields, the player-information pairs and the pending result.
// Kept in memory here; the form and its HTTP exchange build on these.
#pragma once
#include <array>
#include <string>
#include <utility>

namespace game {

class SendHighscores {
public:
    static constexpr int kPostSlots = 50;

    static inline std::string gameMode;    // form id of the game being played ("" = none)
    static inline float scores = 0;        // score of the pending result
    static inline int timePlay = 0;        // its play seconds
    static inline int session = 0;
    static inline std::string pendingForm; // form id of the pending result ("" = none)
    static inline std::string data;        // statistics pairs "name: value,"
    static inline std::string systemInfo;  // player-information pairs "name: value,"
    static inline std::string bonus;       // plausibility codes "code;"
    // What the pending result is sent with.
    static inline std::string pendingData, pendingInfo, pendingBonus;
    static inline std::array<std::pair<std::string, std::string>, kPostSlots> post{};

    static void StartGameMode(const std::string& mode);
    static void AddBonus(bool resultIsBad, int code, int remove = 0);
    static void AddResultData(const std::string& name, const std::string& value);
    static void AddPostField(const std::string& key, const std::string& value);
    static void AddPostField(const std::string& key, int value);
    static void AddPostField(const std::string& key, float value);
    static void UpdatePlayerResult(const std::string& name, const std::string& value);
    static void UpdatePlayerResult(const std::string& name, float value, bool toAdded);
    static void GameOver(float scores, int timePlay, const std::string& gameMode, int session = 0);
    static bool HasResult() { return !gameMode.empty() && scores != 0; }
    static std::string bonusList() { return bonus; }
    static std::string postKeysText();
    static std::string postValuesText();
    // Value of an extra form field ("" when not set); for readers of the pending submission.
    static std::string PostField(const std::string& key);
    static void ExitGameMode();
};

}  // namespace game
