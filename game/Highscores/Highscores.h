// The menu's online highscore tables: one Highscores component per tab, all on the screen's
// object. A tab asks the server for the best players of its form id over a number of days and
// shows them as rows made from a template, with the player's own row and the server's comment.
// A row (ElementHighscores) opens a popup with the player's information fetched from the server;
// a press on the popup (ScreenInfoButton) closes it and aborts that request. ListLastBestPlayers
// shows one table of a rotating game on the main menu.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/net/HttpRequest.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Highscores/ServerReply.h"
#include "game/UI/TouchButtonPointer.h"

namespace game {

class ElementHighscores : public engine::Component {
    ZS_COMPONENT(ElementHighscores)
public:
    engine::ObjectRef<engine::Text> positionPlayer, namePlayer, scores;
    engine::Color selectedColor{1.0f, 0.85f, 0.4f, 1};
    std::string URL;  // the player-information endpoint ("...info.php")
    engine::ObjectRef<engine::GameObject> infoScreen;
    engine::ObjectRef<engine::Text> positionInfoTitle, nameInfoTitle, info;
    int id = 0;
    std::string scoresValue;

    // The running information request of any row (a newer one replaces the reference).
    static inline std::shared_ptr<engine::HttpRequest> connect;

    void SetFields(int id, const std::string& position, const std::string& name, const std::string& scores, bool selected);
    void SetFields(int id, int position, const std::string& name, const std::string& scores, bool selected) {
        SetFields(id, std::to_string(position) + ".", name, scores, selected);
    }
    void SetFields(const std::string& name, const std::string& scores, bool selected) {
        SetFields(0, "", name, scores, selected);
    }
    void Clear();
    void ShowInfo();
    engine::RectTransform* GetTransform() const;
    // The row's button, looked up once when the row has a popup, its click bound to ShowInfo.
    engine::Button* button();

    void OnCloned(const engine::CloneMap& map) override;

private:
    engine::Routine SendWebRequest(int id, std::string scores);
    engine::ObjectRef<engine::Button> buttonCache_;
    bool buttonLooked_ = false;
};

// On the information popup: a press hides it and aborts the running request.
class ScreenInfoButton : public engine::UIBehaviour, public engine::IPointerClickHandler {
    ZS_COMPONENT(ScreenInfoButton)
public:
    void OnPointerClick(engine::PointerEventData& e) override;
};

class Highscores : public engine::Component {
    ZS_COMPONENT(Highscores)
public:
    std::string ID;
    std::string URL = "http://";
    std::string game = "game";
    int days = 0;
    int amount = 10;
    engine::ObjectRef<engine::Text> status;
    engine::ObjectRef<engine::GameObject> stateLoad;
    engine::ObjectRef<ElementHighscores> elementOfList, elementCurrentPlayer;
    engine::ObjectRef<engine::RectTransform> containerList;
    engine::ObjectRef<engine::Text> comment;
    engine::ObjectRef<engine::Button> buttonOpen, buttonLoad;
    engine::ObjectRef<TouchButtonPointer> buttonShow;
    bool showOnLoad = false;

    engine::Event<Highscores*> onLoadCompleted, onLoadError, onShowTab;

    std::vector<PlayerElement> showPlayers;
    std::unique_ptr<PlayerHighscores> player;  // the last reply; none before one came
    std::string showTextServer;
    std::shared_ptr<engine::HttpRequest> connect;

    static inline bool russian = true;
    static inline float scores = 0;
    static inline std::string selectPlayerName, selectGameMode, selectAsDefault;
    static inline int selectButtonGameMode = 0;
    static inline engine::ObjectRef<TouchButtonPointer> lastSelectDays;

    Highscores() = default;
    Highscores(const Highscores& o);

    void LoadHighscores(const std::string& idListShow);
    void ShowPlayer(const std::string& id, const std::string& playerName, float scores);
    void OnClickOpen();
    void OnClickLoad();
    void Load(bool showList);
    void Show();
    void ShowHighscores();
    void ShowAsInsert();
    void ShowAsGroup();
    void ResetList();
    // The tabs on this object, in order.
    std::vector<Highscores*> tabs() const;
    // The list request's fields in the server's order.
    engine::WWWForm BuildForm() const;
    // Handles a finished list exchange (also what the fuzzing drives).
    void OnListReply(bool failed, const std::string& reply, bool show);

    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    engine::Routine SendWebRequest(bool show);
    void Wire();
};

class ListLastBestPlayers : public engine::Component {
    ZS_COMPONENT(ListLastBestPlayers)
public:
    struct Game {
        std::string game;
        engine::SpritePtr icon;
    };
    std::vector<Game> games;
    engine::ObjectRef<engine::Image> imageIcon;
    engine::ObjectRef<Highscores> highscores;
    static inline int currentGame = -1;

    void Start() override;
    void OnLoadHighscores(Highscores* h);
    void OnErrorHighscores(Highscores* h);
    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace game
