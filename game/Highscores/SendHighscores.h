// The finished game's result for the online highscore table, and the menu's submission form.
//
// Class-wide: while a game runs the run code, the player and the modes feed plausibility codes,
// statistics pairs, a player-information record and extra form fields; GameOver turns them
// into a pending result in the engine preferences (form id + ".later." + key) with two MD5
// hashes, so the menu can send it now or later.
//
// The component: the form shows the score, checks the name, posts the pending result and on
// success opens the table on the player's row; on failure it shows an error text and keeps the
// result for a later send through the resend button.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/net/HttpRequest.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace game {

class Highscores;
class ScreenMenu;

class SendHighscores : public engine::Component {
    ZS_COMPONENT(SendHighscores)
public:
    static constexpr int kPostSlots = 50;
    // The hash's check constant, shared with the server; the server settings may set another
    // ("hashCheck").
    static constexpr int kHashCheckDefault = 48271;
    static constexpr const char* kLaterKeys[] = {"version",   "scores",   "session",    "totalPlayTime",
                                                 "hash",      "data",     "systemInfo", "postKey",
                                                 "postValue", "hashData", "android"};

    // ---- class-wide state ----
    static inline std::string gameMode;    // form id of the game in progress or just finished
    static inline std::string data;        // statistics pairs "name: value,"
    static inline std::string systemInfo;  // player-information record of gameMode
    static inline std::array<std::string, kPostSlots> postKeys{}, postValues{};
    static inline std::string lastErrorGameMode;
    static inline std::vector<std::string> unsentGames;
    // The finished game's score, kept disguised in memory.
    static float scores();
    static void SetScores(float v);

    static void StartGameMode(const std::string& mode);
    static void AddBonus(bool resultIsBad, int code, int remove = 0);

    static void AddResultData(const std::string& name, const std::string& value);
    static void AddResultData(const std::string& name, const char* value) { AddResultData(name, std::string(value)); }
    static void AddResultData(const std::string& name, const std::string& value, const std::string& remove) {
        if (value != remove) AddResultData(name, value);
    }
    static void AddResultData(const std::string& name, const char* value, const char* remove) {
        AddResultData(name, std::string(value), std::string(remove));
    }
    static void AddResultData(const std::string& name, const std::string& value, bool toAdded) {
        if (toAdded) AddResultData(name, value);
    }
    static void AddResultData(const std::string& name, int value);
    static void AddResultData(const std::string& name, float value);
    static void AddResultData(const std::string& value) { data += value; }

    static void AddPostField(const std::string& key, const std::string& value);
    static void AddPostField(const std::string& key, const char* value) { AddPostField(key, std::string(value)); }
    static void AddPostField(const std::string& key, int value);
    static void AddPostField(const std::string& key, float value);
    template <class T> static void AddPostField(const std::string& key, T value, bool toAdded) {
        if (toAdded) AddPostField(key, value);
    }
    template <class T> static void AddPostFieldUnless(const std::string& key, T value, T remove) {
        if (value != remove) AddPostField(key, value);
    }

    static void UpdatePlayerResult(const std::string& name, const std::string& value);
    static void UpdatePlayerResult(const std::string& name, const std::string& value, bool toAdded) {
        if (toAdded) UpdatePlayerResult(name, value);
    }
    static void UpdatePlayerResult(const std::string& name, float value, bool toAdded);
    static void UpdatePlayerResult(const std::string& name, int value, bool toAdded);

    static void GameOver(float scores, int timePlay, const std::string& gameMode, int session = 0);
    static bool HasResult() { return !gameMode.empty() && scores() != 0; }
    static void ClearLater(const std::string& gameMode);
    static std::string GetLater(const std::string& gameMode, const std::string& key);
    static bool HasLater(const std::string& gameMode, const std::string& key);
    static void DeleteLater(const std::string& gameMode, const std::string& key);
    static void ExitGameMode();

    static std::string GetHash(const std::string& gameMode, int totalTimePlay, float scores, int session);
    static std::string Md5(const std::string& text);
    static int hashCheck();

    static std::string bonusList();
    static std::string postKeysText();
    static std::string postValuesText();
    // Value of an extra field of the pending result of gameMode ("" when not sent).
    static std::string PostField(const std::string& key);

    // ---- the form ----
    std::string URL = "http://";
    std::string game = "game";
    engine::ObjectRef<engine::InputField> playerName;
    engine::ObjectRef<engine::Text> scoresDisplay, errorDisplay;
    engine::ObjectRef<engine::GameObject> screenFrom, screenSending, screenError;
    engine::ObjectRef<engine::Button> buttonErrorBack, buttonSend, sendRepeat, buttonShow, buttonClose;
    engine::ObjectRef<Highscores> highscores;
    std::string showHighscores;
    engine::ObjectRef<ScreenMenu> screenHighscores;
    std::shared_ptr<engine::HttpRequest> connect;
    std::string serverText;

    void Show();
    void Hide();
    void OnNameChanged(const std::string& value);
    void Send();
    void OnResultAdded();
    void OnErrorBack();
    void OnSendRepeat();
    void ShowError(const std::string& textError);
    // The submission fields in the order the server reads them.
    engine::WWWForm BuildForm() const;

    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    engine::Routine SendWebRequest(engine::WWWForm form, float scores);
    bool repeatBound_ = false;
};

}  // namespace game
