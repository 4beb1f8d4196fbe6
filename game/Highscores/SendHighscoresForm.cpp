// The submission form: name check, the post of the pending result and the reply's screens.
#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/io/Application.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/math/NumberText.h"
#include "engine/math/Random.h"
#include "game/Highscores/Highscores.h"
#include "game/Highscores/SendHighscores.h"
#include "game/Highscores/ServerReply.h"
#include "game/UI/ScreenMenu.h"

namespace game {

namespace {

// An unset reference is skipped, so a form built without one of its screens still works.
void SetActive(const engine::ObjectRef<engine::GameObject>& g, bool on) {
    if (g) g->SetActive(on);
}

// Removing the owner's earlier handlers first means that binding the same button twice leaves one
// handler. Handlers added by other owners stay.
void Bind(const engine::ObjectRef<engine::Button>& b, const void* owner, std::function<void()> fn) {
    if (!b) return;
    b->onClick.RemoveOwner(owner);
    b->onClick.Add(std::move(fn), owner);
}

}  // namespace

void SendHighscores::Awake() {
    if (highscores) screenHighscores = highscores->GetComponent<ScreenMenu>();
    if (playerName) {
        // The stored name goes in without a notification. The check is then run by hand below,
        // once the handler is in place, so the send button starts in the state that fits the
        // restored name.
        playerName->SetTextWithoutNotify(engine::PlayerPrefs::GetString("currentPlayerName", ""));
        playerName->onValueChanged.RemoveOwner(this);
        playerName->onValueChanged.Add([this](const std::string& v) { OnNameChanged(v); }, this);
        OnNameChanged(playerName->text());
    }
    Bind(buttonSend, this, [this] { Send(); });
    Bind(buttonErrorBack, this, [this] { OnErrorBack(); });
    Bind(buttonShow, this, [this] { Show(); });
    Bind(buttonClose, this, [this] { Hide(); });
    if (errorDisplay) errorDisplay->SetText("");
    lastErrorGameMode.clear();
    // A result of this game is still waiting to be sent, so the repeat button is shown and the
    // game is listed in unsentGames. The search before the push keeps each game in that list once.
    if (HasLater(game, "scores")) {
        Bind(sendRepeat, this, [this] { OnSendRepeat(); });
        repeatBound_ = true;
        if (sendRepeat) sendRepeat->gameObject()->SetActive(true);
        if (std::find(unsentGames.begin(), unsentGames.end(), game) == unsentGames.end()) unsentGames.push_back(game);
    }
}

void SendHighscores::OnDestroy() {
    // The request is aborted with the form, so it does not go on for a form that is gone.
    if (connect) connect->Abort();
    connect.reset();
    ExitGameMode();
}

void SendHighscores::OnCloned(const engine::CloneMap& map) {
    playerName = map.Remap(playerName);
    scoresDisplay = map.Remap(scoresDisplay);
    errorDisplay = map.Remap(errorDisplay);
    screenFrom = map.Remap(screenFrom);
    screenSending = map.Remap(screenSending);
    screenError = map.Remap(screenError);
    buttonErrorBack = map.Remap(buttonErrorBack);
    buttonSend = map.Remap(buttonSend);
    sendRepeat = map.Remap(sendRepeat);
    buttonShow = map.Remap(buttonShow);
    buttonClose = map.Remap(buttonClose);
    highscores = map.Remap(highscores);
    screenHighscores = map.Remap(screenHighscores);
    // A clone starts without a request, so destroying it cannot abort the one another form is
    // waiting for.
    connect.reset();
}

void SendHighscores::Show() {
    gameObject()->SetActive(true);
    if (scoresDisplay) scoresDisplay->SetText(engine::FloatText(scores()));
    // The check is repeated on each opening because the score may have changed since the name was
    // last typed.
    OnNameChanged(playerName ? playerName->text() : "");
    SetActive(screenFrom, true);
    SetActive(screenError, false);
    SetActive(screenSending, false);
}

void SendHighscores::Hide() { gameObject()->SetActive(false); }

// Decides whether the result can be sent. While another game's mode is current, the button keeps
// the state it had.
void SendHighscores::OnNameChanged(const std::string& value) {
    if (game != gameMode || !buttonSend) return;
    // Names count in characters, not bytes.
    size_t chars = 0;
    // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted. "Аня" has 6 bytes
    // but 3 characters and passes, while "Ян" has 4 bytes but 2 characters and does not.
    for (unsigned char c : value)
        if ((c & 0xC0) != 0x80) ++chars;
    buttonSend->SetInteractable(chars > 2 && scores() > 0);
}

// Takes the result from the values stored for this game, while the player's id, the name and the
// language are read at the moment of sending.
engine::WWWForm SendHighscores::BuildForm() const {
    engine::WWWForm f;
    f.AddField("game", game);
    f.AddField("version", GetLater(game, "version"));
    f.AddField("scores", GetLater(game, "scores"));
    f.AddField("session", GetLater(game, "session"));
    f.AddField("android", GetLater(game, "android"));
    f.AddField("data", GetLater(game, "data"));
    f.AddField("systemInfo", GetLater(game, "systemInfo"));
    f.AddField("hash_data", GetLater(game, "hashData"));
    f.AddField("hash", GetLater(game, "hash"));
    // Without a stored id a random number is sent in its place. It is not stored here, so the next
    // form built draws again.
    f.AddField("player", engine::PlayerPrefs::HasKey("highscoresPlayerID")
                             ? std::to_string(engine::PlayerPrefs::GetInt("highscoresPlayerID", 0))
                             : std::to_string(engine::Random::Range(INT_MIN, INT_MAX)));
    f.AddField("time_game", GetLater(game, "totalPlayTime"));
    f.AddField("lastAndroid", engine::PlayerPrefs::GetString("fullBonusList", ""));
    f.AddField("name", playerName ? playerName->text() : "");
    f.AddField("russian", Highscores::russian ? "True" : "False");
    // The two lists are matched by position, and the shorter one sets the number of pairs. A value
    // that is empty or equal to its key adds no field: keys "a;b;c" with values "1;;c" add a=1
    // only.
    const auto keys = SplitList(GetLater(game, "postKey"), ';');
    const auto values = SplitList(GetLater(game, "postValue"), ';');
    for (size_t i = 0; i < keys.size() && i < values.size(); ++i)
        if (!values[i].empty() && values[i] != keys[i]) f.AddField(keys[i], values[i]);
    return f;
}

void SendHighscores::Send() {
    const std::string name = playerName ? playerName->text() : "";
    if (game != gameMode || name.empty() || !HasLater(game, "scores")) return;
    SetActive(screenFrom, false);
    SetActive(screenError, false);
    SetActive(screenSending, true);
    // The form is built and the score read before the coroutine starts, so typing during the wait
    // does not alter what is posted.
    StartCoroutine(SendWebRequest(BuildForm(), scores()));
}

// Posts the form, waits frame by frame and sorts the reply with ServerReply::Check. It ends in the
// table, for an added result, or on the error screen.
engine::Routine SendHighscores::SendWebRequest(engine::WWWForm form, float sentScores) {
    // A form has one current request, so starting a new one ends the one before.
    if (connect) connect->Abort();
    // A missing address yields a request that has already failed, so it runs through the same
    // reply handling as a lost connection.
    connect = URL.empty() || URL == "http://" ? engine::HttpRequest::Failed("no server address")
                                              : engine::HttpRequest::Post(URL, form);
    // The local pointer keeps this request alive when connect is reset or replaced during the
    // wait.
    std::shared_ptr<engine::HttpRequest> mine = connect;
    while (!mine->isDone()) co_await engine::NextFrame{};
    serverText = mine->text();
    const ServerReply r =
        ServerReply::Check(mine->failed(), serverText, "players:", Highscores::russian, ServerTexts::Submission);
    // By now connect may hold a newer request, and clearing it unchecked would drop that one.
    if (connect == mine) connect.reset();
    if (r.kind != ServerReply::Case::Marker) {
        ShowError(r.text);
        co_return;
    }
    // The marker only shows that the submission script answered. The result counts as accepted
    // when the reply also holds "added".
    if (serverText.find("added") != std::string::npos) {
        const std::string name = playerName ? playerName->text() : "";
        if (screenHighscores) screenHighscores->Show();
        if (highscores) {
            highscores->LoadHighscores(showHighscores);
            // The score passed on is the one taken at sending, not the one the form holds now.
            highscores->ShowPlayer(showHighscores, name, sentScores);
        }
        OnResultAdded();
    } else if (errorDisplay) {
        // A reply with the marker but without "added" is the server's own message, shown without
        // the marker.
        ShowError(ServerReply::Plain(ServerReply::Without(serverText, "players:"), ServerReply::kMaxTextChars));
    }
}

void SendHighscores::OnResultAdded() {
    const std::string name = playerName ? playerName->text() : "";
    engine::PlayerPrefs::SetString("currentPlayerName", name);
    ClearLater(gameMode);
    engine::PlayerPrefs::Save();
    unsentGames.erase(std::remove(unsentGames.begin(), unsentGames.end(), game), unsentGames.end());
    // Only this form's handler goes. The button itself stays visible while other games are listed:
    // after A is sent from {A, B}, B remains and more is true.
    if (sendRepeat) sendRepeat->onClick.RemoveOwner(this);
    repeatBound_ = false;
    const bool more = !unsentGames.empty();
    if (sendRepeat) sendRepeat->gameObject()->SetActive(more);
    if (buttonSend) buttonSend->gameObject()->SetActive(more);
    if (playerName) playerName->readOnly = true;
    Hide();
}

// Switches the three screens together so that the error screen is the only one visible.
void SendHighscores::ShowError(const std::string& textError) {
    if (errorDisplay) errorDisplay->SetText(textError);
    SetActive(screenError, true);
    SetActive(screenFrom, false);
    SetActive(screenSending, false);
}

void SendHighscores::OnErrorBack() {
    SetActive(screenFrom, true);
    SetActive(screenError, false);
    SetActive(screenSending, false);
    lastErrorGameMode = gameMode;
}

// Reopens the form for a result stored earlier. It does nothing while the form is open, so a form
// in use does not change its mode or score.
void SendHighscores::OnSendRepeat() {
    if (gameObject()->activeSelf() || !HasLater(game, "scores")) return;
    // The mode and the score are set before Show, whose name check leaves the button alone in
    // another mode and disables it for a score of zero.
    gameMode = game;
    float s = 0;
    engine::ParseFloat(GetLater(game, "scores"), s);
    SetScores(s);
    Show();
}

}  // namespace game
