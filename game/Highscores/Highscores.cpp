/*
 * Fetches best-player tables from a server and fills a list of reusable row objects with them.
 * Several Highscores components on one object act as tabs: a load button starts a request, the
 * reply becomes either player rows or a status text, and Show draws it after ResetList has wiped
 * the marks of the other tabs. Clicking a row opens an info panel that makes its own request, and
 * closing the panel aborts it. A rotating panel reuses the same loader, moves to another game at
 * each start and removes its components once a table has arrived.
 */
#include "game/Highscores/Highscores.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/io/Application.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/math/NumberText.h"
#include "engine/math/Random.h"
#include "engine/ui/ScrollRect.h"
#include "game/core/SimpleLocalisation.h"

namespace game {

namespace {

const char* LoadingText(bool russian) { return russian ? "Загрузка..." : "Loading..."; }

}  // namespace

// ---------------------------------------------------------------- rows

void ElementHighscores::SetFields(int rowId, const std::string& position, const std::string& name,
                                  const std::string& rowScores, bool selected) {
    // The id and the unfiltered score text are kept because ShowInfo passes them to the row's own
    // request; the labels get text that has gone through Plain and its length limit.
    id = rowId;
    scoresValue = rowScores;
    // A position of "0." is shown as an empty label, while for example "3." is written as it is.
    if (positionPlayer) positionPlayer->SetText(position == "0." ? "" : position);
    if (namePlayer) namePlayer->SetText(ServerReply::Plain(name, ServerReply::kMaxNameChars));
    if (scores) scores->SetText(ServerReply::Plain(rowScores, ServerReply::kMaxNameChars));
    // Calling button() here also wires the click on first use, so a row with an info screen
    // becomes clickable once it has been filled.
    if (engine::Button* b = button()) {
        b->colors.normalColor = selected ? selectedColor : engine::Color::white();
        // The highlight follows the normal colour, otherwise hovering would hide whether the row
        // is the selected one.
        b->colors.highlightedColor = b->colors.normalColor;
    }
    if (infoScreen) infoScreen->SetActive(false);
}

void ElementHighscores::Clear() {
    if (positionPlayer) positionPlayer->SetText("");
    if (namePlayer) namePlayer->SetText("");
    if (scores) scores->SetText("");
    if (infoScreen) infoScreen->SetActive(false);
}

engine::RectTransform* ElementHighscores::GetTransform() const {
    return dynamic_cast<engine::RectTransform*>(transform());
}

// Looks the button up on first need and attaches ShowInfo to it. The lookup is marked as done even
// when no button is found, so it isn't repeated. Without an infoScreen nothing is looked up and
// the result is null, which leaves the row neither tinted nor clickable.
engine::Button* ElementHighscores::button() {
    if (!buttonLooked_ && infoScreen) {
        buttonLooked_ = true;
        buttonCache_ = GetComponent<engine::Button>();
        if (buttonCache_) {
            buttonCache_->onClick.RemoveOwner(this);
            buttonCache_->onClick.Add([this] { ShowInfo(); }, this);
        }
    }
    return buttonCache_.get();
}

void ElementHighscores::ShowInfo() {
    if (!infoScreen) return;
    // The component that closes the panel on a click is added on the first opening only; later
    // openings find it and don't add another.
    if (!infoScreen->GetComponent<ScreenInfoButton>()) infoScreen->AddComponent<ScreenInfoButton>();
    infoScreen->SetActive(true);
    if (positionInfoTitle && positionPlayer) positionInfoTitle->SetText(positionPlayer->text());
    if (nameInfoTitle && namePlayer) nameInfoTitle->SetText(namePlayer->text());
    // A placeholder that stays until SendWebRequest replaces it with the reply.
    if (info) info->SetText(LoadingText(Highscores::russian));
    StartCoroutine(SendWebRequest(id, scoresValue));
}

engine::Routine ElementHighscores::SendWebRequest(int rowId, std::string) {
    auto mine = URL.empty() || URL == "http://"
                    ? engine::HttpRequest::Failed("no server address")
                    : engine::HttpRequest::Get(URL + "?id=" + std::to_string(rowId) +
                                               "&version=" + engine::UrlEncode(engine::Application::version()));
    // The reference is shared by all rows, which lets ScreenInfoButton abort the request without
    // knowing which row started it. The local copy keeps this coroutine's own request alive if the
    // shared one is replaced.
    connect = mine;
    while (!mine->isDone()) co_await engine::NextFrame{};
    const ServerReply r =
        ServerReply::Check(mine->failed(), mine->text(), "playerInfo:", Highscores::russian, ServerTexts::Table);
    if (info) {
        // Only a reply recognised by its "playerInfo:" marker is stripped and filtered here; in
        // the other cases r.text already is the message to show.
        if (r.kind == ServerReply::Case::Marker)
            info->SetText(ServerReply::Plain(ServerReply::Without(r.text, "playerInfo:"), ServerReply::kMaxTextChars));
        else info->SetText(r.text);
    }
    // A newer request of another row keeps its reference.
    if (connect == mine) connect.reset();
}

void ElementHighscores::OnCloned(const engine::CloneMap& map) {
    positionPlayer = map.Remap(positionPlayer);
    namePlayer = map.Remap(namePlayer);
    scores = map.Remap(scores);
    infoScreen = map.Remap(infoScreen);
    positionInfoTitle = map.Remap(positionInfoTitle);
    nameInfoTitle = map.Remap(nameInfoTitle);
    info = map.Remap(info);
    // The cached button is dropped so that the clone finds its own and attaches a listener holding
    // its own this; a kept cache would still refer to the source row's button.
    buttonCache_ = engine::ObjectRef<engine::Button>();
    buttonLooked_ = false;
}

void ScreenInfoButton::OnPointerClick(engine::PointerEventData&) {
    gameObject()->SetActive(false);
    if (ElementHighscores::connect) {
        ElementHighscores::connect->Abort();
        ElementHighscores::connect.reset();
    }
}

// ---------------------------------------------------------------- tabs

Highscores::Highscores(const Highscores& o)
    : engine::Component(o),
      ID(o.ID),
      URL(o.URL),
      game(o.game),
      days(o.days),
      amount(o.amount),
      status(o.status),
      stateLoad(o.stateLoad),
      elementOfList(o.elementOfList),
      elementCurrentPlayer(o.elementCurrentPlayer),
      containerList(o.containerList),
      comment(o.comment),
      buttonOpen(o.buttonOpen),
      buttonLoad(o.buttonLoad),
      buttonShow(o.buttonShow),
      showOnLoad(o.showOnLoad) {}

std::vector<Highscores*> Highscores::tabs() const { return GetComponents<Highscores>(); }

void Highscores::Awake() {
    selectPlayerName = engine::PlayerPrefs::GetString("currentPlayerName", "");
    // The flag is only ever switched off here, so a value of false set beforehand survives on a
    // Russian system.
    if (!SimpleLocalisation::IsRussian(engine::Application::systemLanguage())) russian = false;
    // At least one row is requested, whatever was configured: 0 or -5 becomes 1.
    amount = std::max(amount, 1);
    if (status) status->SetText("");
    Wire();
}

void Highscores::Wire() {
    if (buttonOpen) {
        // Removing this tab's listeners before adding them lets Wire run again without doubling
        // the reaction to a click. Listeners of other tabs on the same button have other owners
        // and stay.
        buttonOpen->onClick.RemoveOwner(this);
        buttonOpen->onClick.Add([this] { OnClickOpen(); }, this);
    }
    if (buttonShow) {
        // Tabs may share one show button (the days choice), so each adds its own listener.
        buttonShow->pointerDown.RemoveOwner(this);
        buttonShow->pointerDown.Add([this](const engine::PointerEventData&) { ShowAsInsert(); }, this);
    }
    if (buttonLoad) {
        buttonLoad->onClick.RemoveOwner(this);
        buttonLoad->onClick.Add([this] { OnClickLoad(); }, this);
        // Both listeners have the same owner, so the single RemoveOwner above covers them.
        buttonLoad->onClick.Add([this] { ShowAsGroup(); }, this);
    }
}

void Highscores::OnDestroy() {
    // Stops a running request together with the tab that would have received its reply.
    if (connect) connect->Abort();
    connect.reset();
}

void Highscores::OnCloned(const engine::CloneMap& map) {
    status = map.Remap(status);
    stateLoad = map.Remap(stateLoad);
    elementOfList = map.Remap(elementOfList);
    elementCurrentPlayer = map.Remap(elementCurrentPlayer);
    containerList = map.Remap(containerList);
    comment = map.Remap(comment);
    buttonOpen = map.Remap(buttonOpen);
    buttonLoad = map.Remap(buttonLoad);
    buttonShow = map.Remap(buttonShow);
    // The clone starts with no subscribers, so events of the copy don't reach those who subscribed
    // to the source.
    onLoadCompleted = {};
    onLoadError = {};
    onShowTab = {};
}

void Highscores::LoadHighscores(const std::string& idListShow) {
    selectAsDefault = idListShow;
    if (buttonOpen) buttonOpen->onClick.Invoke();
    else OnClickOpen();
}

// Records the player's result and redraws the matching tabs from the data they already hold; no
// request is made. selectGameMode must be set before Show, which adds the player's own row only
// when it equals the tab's game.
void Highscores::ShowPlayer(const std::string& id, const std::string& playerName, float playerScores) {
    scores = playerScores;
    selectPlayerName = playerName;
    for (Highscores* t : tabs()) {
        if (t->ID != id) continue;
        selectGameMode = t->game;
        t->Show();
    }
}

void Highscores::OnClickOpen() {
    auto all = tabs();
    if (!all.empty() && all[0] != this) return;  // the first tab speaks for all of them
    // A requested tab is honoured only when there are more than two tabs. It becomes the one that
    // shows on load, its load button becomes the selected one, and the request is then cleared so
    // that it applies to a single opening. An unknown ID leaves the earlier choice in place.
    if (!selectAsDefault.empty() && all.size() > 2) {
        for (Highscores* t : all) {
            if (t->ID != selectAsDefault) continue;
            for (Highscores* o : all) o->showOnLoad = o == t;
            selectButtonGameMode = t->buttonLoad ? t->buttonLoad->GetInstanceID() : 0;
            break;
        }
        selectAsDefault.clear();
    } else if (selectButtonGameMode == 0) {
        for (Highscores* t : all) {
            if (!t->showOnLoad) continue;
            selectButtonGameMode = t->buttonLoad ? t->buttonLoad->GetInstanceID() : 0;
            break;
        }
    }
    for (Highscores* t : all) {
        if (t->buttonLoad && t->buttonLoad->GetInstanceID() == selectButtonGameMode) {
            t->Load(t->showOnLoad);
            return;
        }
    }
}

void Highscores::OnClickLoad() {
    selectButtonGameMode = buttonLoad ? buttonLoad->GetInstanceID() : 0;
    // The list is drawn at once only if this tab's show button is the one last selected. When tabs
    // share a load button, each starts its own request, but just the tab with the remembered show
    // button draws.
    Load(lastSelectDays && lastSelectDays.get() == buttonShow.get());
}

void Highscores::Load(bool showList) {
    ResetList();
    gameObject()->SetActive(true);
    // The loading text is set and the old players are cleared before Show, which with an empty
    // list writes this text to the status label.
    showTextServer = LoadingText(russian);
    showPlayers.clear();
    if (showList) Show();
    // This has to follow Show, because Show switches the loading indicator off.
    if (stateLoad) stateLoad->SetActive(true);
    StartCoroutine(SendWebRequest(showList));
}

engine::WWWForm Highscores::BuildForm() const {
    engine::WWWForm f;
    f.AddField("game", game);
    f.AddField("version", engine::Application::version());
    f.AddField("days", days);
    f.AddField("version_comp", 1);
    f.AddField("amount", amount);
    f.AddField("russian", russian ? "True" : "False");
    return f;
}

engine::Routine Highscores::SendWebRequest(bool show) {
    // One request per tab at a time: a new load aborts the one before it. The comparison after the
    // wait keeps an older coroutine from clearing the reference to a newer request.
    if (connect) connect->Abort();
    auto mine = URL.empty() || URL == "http://" ? engine::HttpRequest::Failed("no server address")
                                                : engine::HttpRequest::Post(URL, BuildForm());
    connect = mine;
    while (!mine->isDone()) co_await engine::NextFrame{};
    if (connect == mine) connect.reset();
    OnListReply(mine->failed(), mine->text(), show);
}

void Highscores::OnListReply(bool failed, const std::string& reply, bool show) {
    showTextServer = ServerReply::Plain(ServerReply::Without(reply, "players:"), ServerReply::kMaxTextChars);
    // A fresh object replaces the previous table before the reply is judged, so a failed load
    // can't leave an earlier comment on display.
    player = std::make_unique<PlayerHighscores>();
    const ServerReply r = ServerReply::Check(failed, reply, "players:", russian, ServerTexts::Table);
    if (r.kind != ServerReply::Case::Marker) {
        showTextServer = r.text;
        onLoadError.Invoke(this);
    } else if (reply.find("\"names\":") == std::string::npos) {
        onLoadError.Invoke(this);
    } else if (!PlayerHighscores::Read(ServerReply::Without(reply, "players:"), *player)) {
        // A malformed table is a load error; the text shown is the server's.
        onLoadError.Invoke(this);
    } else {
        // Only this branch fills showPlayers. Load emptied it, so after an error Show takes its
        // status branch.
        showPlayers = player->names;
        // Listeners run before the ID is put in front of the text and before the list is drawn, so
        // they must not expect filled rows yet.
        onLoadCompleted.Invoke(this);
    }
    showTextServer = ID + "\n" + showTextServer;
    if (show) Show();
}

void Highscores::Show() {
    // Must come first: it re-enables the buttons of all tabs, and would undo the selection marks
    // made just below.
    ResetList();
    // The two controls have different types, so they are compared through their common base. If
    // one control plays both roles, or one is absent, nothing is disabled and the last selection
    // stays as it was.
    if (buttonShow && buttonLoad &&
        static_cast<engine::Object*>(buttonShow.get()) != static_cast<engine::Object*>(buttonLoad.get())) {
        // These disabled states double as the record of what is selected: ShowAsInsert and
        // ShowAsGroup read them to decide whether this tab should draw.
        buttonLoad->SetInteractable(false);
        buttonShow->SetEnabled(false);
        if (buttonShow->image) buttonShow->image->color = buttonShow->pressedColor;
        lastSelectDays = buttonShow;
    }
    if (stateLoad) stateLoad->SetActive(false);
    if (showPlayers.empty()) {
        if (status) status->SetText(showTextServer);
    } else {
        if (status) status->SetText("");
        if (elementOfList) {
            engine::Transform* parent = elementOfList->transform()->parent();
            std::vector<ElementHighscores*> rows;
            // Inactive rows have to be included, since ResetList has just hidden them. Only direct
            // children count, and the current player's separate row is left out so that it isn't
            // filled from the table.
            if (parent)
                for (auto* e : parent->gameObject()->GetComponentsInChildren<ElementHighscores>(true))
                    if (e->transform()->parent() == parent && e != elementCurrentPlayer.get()) rows.push_back(e);
            engine::RectTransform* tr = elementOfList->GetTransform();
            const float h = tr ? tr->sizeDelta().y : 0;
            // Adds just the rows that are missing, so repeated calls reuse earlier ones. With
            // amount 10 and only the template present, k runs from 1 to 9; with a row height of
            // 30, copy 2 sits 60 below the template.
            for (int k = static_cast<int>(rows.size()); k < amount && parent; ++k) {
                auto* copy = engine::Instantiate(elementOfList->gameObject(), parent);
                copy->SetName(elementOfList->gameObject()->name() + "-" + std::to_string(k));
                if (auto* rt = dynamic_cast<engine::RectTransform*>(copy->transform()); rt && tr)
                    rt->SetAnchoredPosition(tr->anchoredPosition() - engine::Vector2{0, h * k});
                rows.push_back(copy->GetComponent<ElementHighscores>());
            }
            // The player's own result gets a separate row when there is a non-zero score for this
            // game and a known name. The loop below hides it again if that name turns up among the
            // filled rows.
            if (scores != 0 && elementCurrentPlayer && selectGameMode == game && !selectPlayerName.empty()) {
                elementCurrentPlayer->gameObject()->SetActive(true);
                elementCurrentPlayer->SetFields(selectPlayerName, engine::FloatText(scores), true);
            }
            // Rows beyond the received players stay hidden, and players beyond the available rows
            // are not drawn.
            const size_t n = std::min(rows.size(), showPlayers.size());
            for (size_t j = 0; j < n; ++j) {
                const PlayerElement& p = showPlayers[j];
                if (!rows[j]) continue;
                rows[j]->gameObject()->SetActive(true);
                const bool mine = p.name == selectPlayerName;
                rows[j]->SetFields(p.id, p.position, p.name, p.scores, mine);
                if (mine && elementCurrentPlayer) elementCurrentPlayer->gameObject()->SetActive(false);
            }
            if (containerList) {
                containerList->SetAnchoredPosition({0, 0});
                // The height follows the number of received players, rounded down: 25 players at
                // 30.5 give 762. The scroll position is set afterwards, and 1 puts the view at the
                // top.
                containerList->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical,
                                                         std::floor(static_cast<float>(showPlayers.size()) * h));
                if (auto* scroll = containerList->gameObject()->GetComponentInParent<engine::ScrollRect>(true))
                    scroll->SetVerticalNormalizedPosition(1);
            }
        }
    }
    // With more than two tabs, the tab shown last becomes the one OnClickOpen picks as its default
    // while no load button is selected.
    if (tabs().size() > 2)
        for (Highscores* t : tabs()) t->showOnLoad = t == this;
    if (player && comment) {
        comment->SetText(player->comment);
        comment->gameObject()->SetActive(!player->comment.empty());
    }
    onShowTab.Invoke(this);
}

void Highscores::ShowHighscores() {
    // Each Show resets the buttons of all tabs first, so the selection marks left after the loop
    // are those of the last tab that sets any.
    for (Highscores* t : tabs()) t->Show();
}

void Highscores::ShowAsInsert() {
    // Tabs sharing this show button all get the press; the disabled load button singles out the
    // one whose group is currently selected.
    if (buttonShow && buttonLoad && !buttonLoad->interactable()) Show();
}

void Highscores::ShowAsGroup() {
    // The counterpart for a load button: a disabled show button means that this tab's choice is
    // the one in force.
    if (buttonShow && buttonLoad && !buttonShow->enabled()) Show();
}

// Buttons are reset for all tabs, but rows, comment and container only for this one. Rows are
// emptied and hidden, not destroyed, so Show can fill them again.
void Highscores::ResetList() {
    for (Highscores* t : tabs()) {
        if (t->buttonLoad) t->buttonLoad->SetInteractable(true);
        if (t->buttonShow) {
            t->buttonShow->SetEnabled(true);
            if (t->buttonShow->image)
                t->buttonShow->image->color = buttonShow ? buttonShow->normalColor : t->buttonShow->normalColor;
        }
    }
    if (elementCurrentPlayer) elementCurrentPlayer->gameObject()->SetActive(false);
    if (comment) comment->gameObject()->SetActive(false);
    if (elementOfList) {
        if (engine::Transform* parent = elementOfList->transform()->parent()) {
            for (auto* e : parent->gameObject()->GetComponentsInChildren<ElementHighscores>(true)) {
                // The current player's row was hidden above and keeps its text.
                if (e->transform()->parent() != parent || e == elementCurrentPlayer.get()) continue;
                e->Clear();
                e->gameObject()->SetActive(false);
            }
        }
    }
    // Collapses the list to a small fixed height until Show computes the real one.
    if (containerList) containerList->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, 10);
}

// ---------------------------------------------------------------- rotating panel

void ListLastBestPlayers::Start() {
    // With no games to rotate through there is nothing to show.
    if (games.empty() || !highscores) return;
    const int n = static_cast<int>(games.size());
    // A value of -1 means that no game was preset; the stored index is used then, or a random one
    // if nothing is stored.
    if (currentGame == -1)
        currentGame = engine::PlayerPrefs::GetInt("ListLastBestPlayersGame", engine::Random::Range(0, n));
    // Negative values are wrapped too: with 3 games, 7 becomes 1 and -2 becomes 1.
    currentGame = ((currentGame % n) + n) % n;  // a stored index from a longer list still fits
    // Subscribing and setting the game come before Load, because the request form reads game and
    // the reply is reported through these events.
    highscores->onLoadCompleted.Add([this](Highscores* h) { OnLoadHighscores(h); }, this);
    highscores->onLoadError.Add([this](Highscores* h) { OnErrorHighscores(h); }, this);
    highscores->game = games[currentGame].game;
    highscores->Load(true);
    if (imageIcon) imageIcon->SetSprite(games[currentGame].icon);
    // The next index is stored right away without waiting for the reply, so a game that fails to
    // load doesn't hold up the rotation. With 3 games, index 2 is followed by 0.
    currentGame = (currentGame + 1) % n;
    engine::PlayerPrefs::SetInt("ListLastBestPlayersGame", currentGame);
}

// Called from within OnListReply, which still goes on to Show after this returns, so h has to
// remain usable until that call has ended.
void ListLastBestPlayers::OnLoadHighscores(Highscores* h) {
    // The rows stay as shown; only the loaders go.
    if (h) engine::Object::Destroy(h);
    engine::Object::Destroy(this);
}

// Without a table the whole panel object goes, not just the loader components.
void ListLastBestPlayers::OnErrorHighscores(Highscores*) { engine::Object::Destroy(gameObject()); }

void ListLastBestPlayers::OnCloned(const engine::CloneMap& map) {
    imageIcon = map.Remap(imageIcon);
    highscores = map.Remap(highscores);
}

}  // namespace game
