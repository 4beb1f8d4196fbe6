/*
 * Carries a finished game's figures to the menu and shows them there. Values are put by name into
 * the shared table `parameters`; GameResult fills its text slots from it, and GameResultVariable
 * puts one value into one text. GameResult raises `show` when its screen opens, and
 * GameResultWeapon waits for that event before it hooks its buttons. The loss panel takes its data
 * from Finish, not from the table, so Finish has to run before the panel's Show.
 */
#include "game/MainMenu/GameResult.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/io/Application.h"
#include "engine/math/NumberText.h"
#include "game/Highscores/SendHighscores.h"
#include "game/core/SimpleLocalisation.h"

namespace game {

// ---------------------------------------------------------------- the table

void GameResult::SetParametr(const std::string& name, const std::string& value, const std::string& unit) {
    for (auto& e : parameters) {
        // The first entry that is empty or already has this name takes the value. When no entry
        // fits, the value is dropped without notice.
        if (e.IsEmpty() || e.name == name) {
            e.name = name;
            e.value = value;
            e.unit = unit;
            return;
        }
    }
}

void GameResult::SetParametr(const std::string& id, int value) { SetParametr(id, std::to_string(value), ""); }
void GameResult::SetParametr(const std::string& id, float value) { SetParametr(id, engine::FloatText(value), ""); }
void GameResult::SetParametr(const std::string& id, int value, const std::string& unit) {
    SetParametr(id, std::to_string(value), unit);
}
void GameResult::SetParametr(const std::string& id, float value, const std::string& unit) {
    SetParametr(id, engine::FloatText(value), unit);
}

void GameResult::ResetParametr(const std::string& name) {
    for (auto& e : parameters) {
        if (e.name == name) {
            e.name.clear();
            e.value.clear();
            e.unit.clear();
            return;
        }
    }
}

const ParameterOfResult* GameResult::Find(const std::string& name) {
    // The result points into the shared table, so it shows later changes to that entry.
    for (auto& e : parameters)
        if (!e.IsEmpty() && e.name == name) return &e;
    return nullptr;
}

std::string GameResult::FullTime(int seconds, bool russian) {
    // Zero parts are left out, and seconds appear only below one hour: 65 gives "1 min. 5 sec.",
    // while 3725 splits into 1, 2 and 5 but gives "1 h. 2 min. ". Zero seconds give an empty
    // string.
    const int h = seconds / 3600, m = (seconds % 3600) / 60, s = (seconds % 3600) % 60;
    std::string out;
    if (h != 0) out += std::to_string(h) + (russian ? " ч. " : " h. ");
    if (m != 0) out += std::to_string(m) + (russian ? " мин. " : " min. ");
    // The first letter of the Russian unit is a Latin c, as the texts have it.
    if (s != 0 && h == 0) out += std::to_string(s) + (russian ? " cек." : " sec.");
    return out;
}

std::string GameResult::FullTime(int seconds) {
    return FullTime(seconds, SimpleLocalisation::IsRussian(engine::Application::systemLanguage()));
}

// ---------------------------------------------------------------- the screen

bool GameResult::HasResult() {
    // Only a yes is remembered. After a no the table is looked at again on the next call.
    if (dataFullHit) return true;
    bool result = false;
    if (!parameters[0].IsEmpty()) {
        result = true;
        // With showFullHit one slot without a value in the table is enough to refuse the whole
        // result.
        if (showFullHit)
            for (const auto& slot : displayParameters)
                if (!Find(slot.name)) result = false;
    } else {
        // With the first entry empty, a screen still counts as having a result if it has no slots
        // to fill.
        result = displayParameters.empty();
    }
    if (result) dataFullHit = true;
    return result;
}

void GameResult::Start() {
    if (HasResult()) Show();
    else if (container) Destroy(container.get());
}

void GameResult::Show() {
    // The handlers below are added once; a second pass would make each click run them twice.
    if (isShowed) return;
    isShowed = true;
    if (container) {
        container->SetActive(true);
        container->transform()->SetAsLastSibling();
    }
    if (textVersionGame)
        textVersionGame->SetText(engine::Application::productName() + " " + engine::Application::version());
    if (buttonClose) buttonClose->onClick.Add([this] { Hide(); }, this);
    if (buttonSend) buttonSend->onClick.Add([this] { gameObject()->SetActive(false); }, this);
    if (buttonFormResult) {
        // The form and highscore screens have separate buttons for going back to the result and to
        // the menu. While the result is up its own buttons stand in for the menu's, and OnDestroy
        // undoes the swap.
        if (formSend) formSend->Hide();
        buttonFormResult->onClick.Add(
            [this] {
                if (formSend) formSend->Hide();
            },
            this);
        buttonFormResult->onClick.Add([this] { gameObject()->SetActive(true); }, this);
        if (buttonFormMenu) buttonFormMenu->gameObject()->SetActive(false);
    }
    if (buttonHighscoresResult) {
        buttonHighscoresResult->gameObject()->SetActive(true);
        buttonHighscoresResult->onClick.Add([this] { CloseHighscores(); }, this);
        if (buttonHighscoresMenu) buttonHighscoresMenu->gameObject()->SetActive(false);
    }
    // All slots are hidden before any is filled, so a slot with no value in the table stays
    // hidden.
    for (auto& slot : displayParameters)
        if (slot.text) slot.text->gameObject()->SetActive(false);
    for (auto& slot : displayParameters) {
        if (!slot.text) continue;
        for (const auto& e : parameters) {
            if (e.IsEmpty() || e.name != slot.name) continue;
            std::string prefix;
            if (slot.title) {
                // The text already in the slot serves as the title. "Score: " gains a space, the
                // double space is reduced to one, and a value of 120 gives "Score: 120"; a title
                // without a space at its end, such as "Kills", gets one.
                prefix = slot.text->text() + " ";
                for (size_t p = 0; (p = prefix.find("  ", p)) != std::string::npos;) prefix.replace(p, 2, " "), ++p;
            }
            slot.text->gameObject()->SetActive(true);
            slot.text->SetText(prefix + e.value + e.unit);
        }
    }
    // Raised last, when the slots are filled and the buttons hooked, so listeners find a finished
    // screen.
    show.Invoke();
}

void GameResult::Hide() {
    ClearParameters();
    if (container) Destroy(container.get());
}

void GameResult::CloseHighscores() {
    // Listeners hear the event again on each return from the highscores, so they must cope with
    // repeated calls.
    show.Invoke();
    if (highscores) highscores->SetActive(false);
    gameObject()->SetActive(true);
    if (buttonSend) {
        // After a return from the highscores the send button opens them again and hides the
        // result. Removing this owner's handlers first keeps repeated returns from piling them up;
        // handlers of other owners stay.
        buttonSend->onClick.RemoveOwner(this);
        buttonSend->onClick.Add(
            [this] {
                if (highscores) highscores->SetActive(true);
            },
            this);
        buttonSend->onClick.Add([this] { gameObject()->SetActive(false); }, this);
    }
}

void GameResult::OnDestroy() {
    ClearParameters();
    if (buttonSend) buttonSend->onClick.RemoveOwner(this);
    if (buttonClose) buttonClose->onClick.RemoveOwner(this);
    if (buttonHighscoresResult) Destroy(buttonHighscoresResult->gameObject());
    if (buttonFormResult) Destroy(buttonFormResult->gameObject());
    if (buttonHighscoresMenu) buttonHighscoresMenu->gameObject()->SetActive(true);
    if (buttonFormMenu) buttonFormMenu->gameObject()->SetActive(true);
}

void GameResult::OnCloned(const engine::CloneMap& map) {
    container = map.Remap(container);
    textVersionGame = map.Remap(textVersionGame);
    buttonClose = map.Remap(buttonClose);
    formSend = map.Remap(formSend);
    buttonSend = map.Remap(buttonSend);
    buttonFormResult = map.Remap(buttonFormResult);
    buttonFormMenu = map.Remap(buttonFormMenu);
    highscores = map.Remap(highscores);
    buttonHighscoresResult = map.Remap(buttonHighscoresResult);
    buttonHighscoresMenu = map.Remap(buttonHighscoresMenu);
    for (auto& s : displayParameters) s.text = map.Remap(s.text);
    // A copy starts with no listeners, since those on the source were hooked to the source.
    show = {};
}

// ---------------------------------------------------------------- the loss panel

void GameResultWeapon::Finish(engine::SpritePtr main, engine::SpritePtr backup, int m) {
    // The losses are kept here until Show draws them. Ammunition with a count of 0 is left out, so
    // it gets no row in the list.
    mainSprite = std::move(main);
    backupSprite = std::move(backup);
    lostMoney = m;
    lostAmmo.clear();
    if (lostAmmoSource)
        for (auto& r : lostAmmoSource())
            if (r.lostNum != 0) lostAmmo.push_back(std::move(r));
}

void GameResultWeapon::Awake() {
    // The search includes inactive objects, as the result screen may still be switched off at this
    // point.
    if (!screenResult) screenResult = engine::FindObjectOfType<GameResult>(true);
    if (screenResult && !listening_) {
        listening_ = true;
        // GameResult can raise the event as early as its own Start, so the listener has to be in
        // place by then.
        screenResult->show.Add(
            [this] {
                if (shown_) return;
                if (buttonShow) {
                    // The event can come more than once before the panel is opened; removing the
                    // old handler first keeps one per button.
                    buttonShow->onClick.RemoveOwner(this);
                    buttonShow->onClick.Add([this] { Show(); }, this);
                }
                if (buttonClose) {
                    buttonClose->onClick.RemoveOwner(this);
                    buttonClose->onClick.Add([this] { Hide(); }, this);
                }
            },
            this);
    }
}

// The panel waits switched off; the handler on buttonShow switches it on.
void GameResultWeapon::Start() { gameObject()->SetActive(false); }

void GameResultWeapon::Show() {
    shown_ = true;
    // Once the panel has been opened, later events no longer need to hook its buttons.
    if (screenResult) screenResult->show.RemoveOwner(this);
    gameObject()->SetActive(true);
    transform()->SetAsLastSibling();
    if (mainWeapon) {
        mainWeapon->SetSprite(mainSprite);
        // A weapon that was not lost has no sprite, and its image is turned off instead of drawn
        // empty.
        mainWeapon->SetEnabled(mainSprite != nullptr);
    }
    if (backupWeapon) {
        backupWeapon->SetSprite(backupSprite);
        backupWeapon->SetEnabled(backupSprite != nullptr);
    }
    if (money) money->SetText("$" + std::to_string(lostMoney));
    if (elementTemplate && cartrigeParentList) {
        for (const auto& r : lostAmmo) {
            engine::GameObject* e = engine::Instantiate(elementTemplate.get(), cartrigeParentList.get());
            e->SetName(r.idString);
            // The row is switched on explicitly, so the template itself can stay inactive in the
            // scene. A loss of 12 reads "-12".
            e->SetActive(true);
            if (auto* img = e->GetComponentInChildren<engine::Image>(true)) img->SetSprite(r.icon);
            if (auto* t = e->GetComponentInChildren<engine::Text>(true)) t->SetText("-" + std::to_string(r.lostNum));
        }
    }
}

void GameResultWeapon::Hide() { Destroy(gameObject()); }

void GameResultWeapon::OnDestroy() {
    if (screenResult) screenResult->show.RemoveOwner(this);
    if (buttonShow) buttonShow->onClick.RemoveOwner(this);
    if (buttonClose) buttonClose->onClick.RemoveOwner(this);
    mainSprite = nullptr;
    backupSprite = nullptr;
    lostMoney = 0;
}

void GameResultWeapon::OnCloned(const engine::CloneMap& map) {
    mainWeapon = map.Remap(mainWeapon);
    backupWeapon = map.Remap(backupWeapon);
    money = map.Remap(money);
    elementTemplate = map.Remap(elementTemplate);
    cartrigeParentList = map.Remap(cartrigeParentList);
    buttonShow = map.Remap(buttonShow);
    buttonClose = map.Remap(buttonClose);
    screenResult = map.Remap(screenResult);
    // With both flags cleared the copy can hook itself to the result screen in its own Awake.
    listening_ = shown_ = false;
}

// ---------------------------------------------------------------- single values

void GameResultVariable::Start() {
    ParameterOfResult* e = nullptr;
    for (auto& p : GameResult::parameters)
        if (!p.IsEmpty() && p.name == nameVariable) {
            e = &p;
            break;
        }
    if (!e) return;
    if (text) {
        // The text in place serves as the head and no space is added, so a title has to bring its
        // own.
        const std::string head = title ? text->text() : "";
        text->SetText(head + e->value + e->unit);
    }
    show.Invoke();
    // The entry is cleared in the shared table, so later readers no longer find it. This comes
    // after the text is set and the event raised, so listeners can still read the value.
    if (reset) {
        e->name.clear();
        e->value.clear();
        e->unit.clear();
    }
}

}  // namespace game
