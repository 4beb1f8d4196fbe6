// The result screen. When a game ends, the mode that ended it writes named values (score, play
// time, kills, level or wave reached) into a class-wide table of 10 entries; the table outlives
// the scene change to the menu, where the result screen shows the entries its display slots ask
// for and leads on to the submission form and the highscore tables. GameResultWeapon is the
// panel of what a game over cost (weapons, money, ammunition); GameResultVariable picks a single
// entry out of the table onto any screen.
#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class SendHighscores;

// One table entry, and with the same layout one display slot of a screen.
struct ParameterOfResult {
    std::string name, value, unit;
    bool title = false;                    // display slots: keep the text's own label
    engine::ObjectRef<engine::Text> text;  // display slots: where the value shows
    bool IsEmpty() const { return name.empty(); }
};
using GameResultParametr = ParameterOfResult;

class GameResult : public engine::Component {
    ZS_COMPONENT(GameResult)
public:
    static constexpr int kEntries = 10;
    static inline std::array<ParameterOfResult, kEntries> parameters{};

    static void SetParametr(const std::string& name, const std::string& value, const std::string& unit);
    static void SetParametr(const std::string& id, const std::string& value) { SetParametr(id, value, ""); }
    static void SetParametr(const std::string& id, const char* value) { SetParametr(id, std::string(value), ""); }
    static void SetParametr(const std::string& id, int value);
    static void SetParametr(const std::string& id, float value);
    static void SetParametr(const std::string& id, int value, const std::string& unit);
    static void SetParametr(const std::string& id, float value, const std::string& unit);
    static void ClearParameters() { parameters.fill({}); }
    static void ResetParametr(const std::string& name);
    // The first entry of that name; none when absent.
    static const ParameterOfResult* Find(const std::string& name);

    static std::string FullTime(int seconds, bool russian);
    static std::string FullTime(int seconds);

    // ---- the screen ----
    engine::ObjectRef<engine::GameObject> container;
    engine::ObjectRef<engine::Text> textVersionGame;
    engine::ObjectRef<engine::Button> buttonClose;
    engine::ObjectRef<SendHighscores> formSend;
    engine::ObjectRef<engine::Button> buttonSend;
    engine::ObjectRef<engine::Button> buttonFormResult, buttonFormMenu;
    engine::ObjectRef<engine::GameObject> highscores;
    engine::ObjectRef<engine::Button> buttonHighscoresResult, buttonHighscoresMenu;
    bool showFullHit = false;
    std::vector<ParameterOfResult> displayParameters;
    engine::Event<> show;
    bool isShowed = false;
    bool dataFullHit = false;

    bool HasResult();
    void Show();
    void Hide();
    void CloseHighscores();

    void Start() override;
    void OnDestroy() override;
    void OnCloned(const engine::CloneMap& map) override;
};

// What a game over in a mode that takes weapons away cost.
struct LostAmmoRecord {
    std::string idString;
    engine::SpritePtr icon;
    int lostNum = 0;
};

class GameResultWeapon : public engine::Component {
    ZS_COMPONENT(GameResultWeapon)
public:
    engine::ObjectRef<engine::Image> mainWeapon, backupWeapon;
    engine::ObjectRef<engine::Text> money;
    engine::ObjectRef<engine::GameObject> elementTemplate;  // an image with a text on it
    engine::ObjectRef<engine::Transform> cartrigeParentList;
    engine::ObjectRef<engine::Button> buttonShow, buttonClose;
    engine::ObjectRef<GameResult> screenResult;

    static inline engine::SpritePtr mainSprite, backupSprite;
    static inline int lostMoney = 0;
    static inline std::vector<LostAmmoRecord> lostAmmo;
    // The store's lost ammunition (records with a lost count), read by Finish; the store sets it.
    static inline std::function<std::vector<LostAmmoRecord>()> lostAmmoSource;

    static void Finish(engine::SpritePtr main, engine::SpritePtr backup, int money);

    void Awake() override;
    void Start() override;
    void Show();
    void Hide();
    void OnDestroy() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    bool listening_ = false;
    bool shown_ = false;
};

class GameResultVariable : public engine::Component {
    ZS_COMPONENT(GameResultVariable)
public:
    std::string nameVariable;
    bool title = false;
    engine::ObjectRef<engine::Text> text;
    bool reset = false;
    engine::Event<> show;

    void Start() override;
    void OnCloned(const engine::CloneMap& map) override {
        text = map.Remap(text);
        show = {};
    }
};

}  // namespace game
