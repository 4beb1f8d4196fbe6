/*
 * Wires the menu in Awake, then in Start gathers three yes/no facts, turns them into one choice
 * and opens or closes screens by it. Later calls come from the main screen's listener callbacks,
 * the new-version window, the quit button and CallMethod. The static restartMainMenu carries over
 * from one menu scene to the next, while the stored numRestartMainMenu carries over from one
 * application run to the next.
 */
#include "game/MainMenu/GameMenu.h"

#include "engine/core/Engine.h"
#include "engine/io/Application.h"
#include "engine/io/PlayerPrefs.h"
#include "game/Highscores/SendHighscores.h"
#include "game/MainMenu/GameResult.h"
#include "game/MainMenu/LoadingScreen.h"
#include "game/core/PrefsFile.h"

namespace game {

GameMenu::FirstChoice GameMenu::ChooseFirst(bool resultHasResult, bool submissionPending, bool mainMenuActive) {
    // The order of the tests is the priority: with a result and a pending submission both true the
    // result screen wins, and the submission is left as it is.
    if (resultHasResult) return FirstChoice::ResultScreen;
    if (submissionPending) return FirstChoice::SubmissionForm;
    return mainMenuActive ? FirstChoice::MainMenu : FirstChoice::Nothing;
}

void GameMenu::Awake() {
    if (screenMainMenu) screenMainMenu->SetEventListener(this);
    if (textVersionGame)
        textVersionGame->SetText(engine::Application::productName() + " " + engine::Application::version());
    // The handler tests this reference, so a click that comes after the menu is gone does nothing.
    // The owner passed to Add is what OnDestroy removes the handler by.
    engine::ObjectRef<GameMenu> self(this);
    if (quitGameButton)
        quitGameButton->onClick.Add(
            [self] {
                if (self) self->Quit();
            },
            this);
    LoadingScreen::OnMainMenu();
}

void GameMenu::Start() {
    // The alternating layout: flipped on every second application start and on every return.
    if (!restartMainMenu) {
        // The stored number goes 0, 1, 2, 1, 2 and so on. A first run reads 0, does not flip and
        // stores 1; the second reads 1, flips and stores 2; the third reads 2, does not flip and
        // stores 1.
        const int a = PrefsFile::GetInt("numRestartMainMenu", 0);
        restartMainMenu = a % 2 != 0;
        PrefsFile::SetInt("numRestartMainMenu", a % 2 + 1);
    }
    if (restartMainMenu)
        for (auto& o : activeSwitchList)
            if (o) o->SetActive(!o->activeSelf());
    // Later starts in the same process skip the stored number and flip every time.
    restartMainMenu = true;

    // Without a hook the first entry of the result table alone decides whether there is a result.
    const bool result = resultHasResult ? resultHasResult() : !GameResult::parameters[0].IsEmpty();
    const bool pending = submissionPending ? submissionPending() : SendHighscores::HasResult();
    const bool mainActive = screenMainMenu && screenMainMenu->gameObject()->activeSelf();
    lastChoice = ChooseFirst(result, pending, mainActive);
    switch (lastChoice) {
        // Clearing the way is enough here, as GameResult opens itself from its own Start.
        case FirstChoice::ResultScreen: CloseAllScreens(); break;
        case FirstChoice::SubmissionForm:
            CloseAllScreens();
            if (showSubmissionForm) showSubmissionForm();
            break;
        case FirstChoice::MainMenu:
            // No null test is needed: this choice is made only when mainActive is true, which
            // requires the screen.
            screenMainMenu->Show();
            if (hideSubmissionForm) hideSubmissionForm();
            if (checkNewVersion) checkNewVersion(this);
            break;
        case FirstChoice::Nothing: break;
    }
}

void GameMenu::CloseAllScreens() {
    if (screenMainMenu) screenMainMenu->CloseAll();
}

void GameMenu::OnShowScreenMenu(ScreenMenu*) {
    if (music) music->SetVolume(1);
}

void GameMenu::OnHideScreenMenu(ScreenMenu*) {
    if (music) music->SetVolume(0.1f);
}

void GameMenu::OnShowNewVersion() { CloseAllScreens(); }

void GameMenu::OnCloseNewVersion() {
    if (screenMainMenu) screenMainMenu->Show();
}

void GameMenu::Quit() {
    PrefsFile::Save();
    engine::PlayerPrefs::Save();
    engine::Application::Quit();
}

void GameMenu::LoadScene(const std::string& sceneName) { engine::SceneManager::LoadScene(sceneName); }

void GameMenu::SceneReset() { engine::SceneManager::LoadScene(engine::SceneManager::activeSceneName()); }

void GameMenu::OpenURL(const std::string& url) { engine::Application::OpenURL(url); }

void GameMenu::OnDestroy() {
    if (quitGameButton) quitGameButton->onClick.RemoveOwner(this);
    PrefsFile::Save();
}

bool GameMenu::CallMethod(std::string_view name, const engine::MethodArg& arg) {
    if (name == "Quit") {
        Quit();
        return true;
    }
    if (name == "SceneReset") {
        SceneReset();
        return true;
    }
    // These two names need a string argument; with another type they fall through to the base
    // class, as unknown names do.
    if (const auto* s = std::get_if<std::string>(&arg)) {
        if (name == "LoadScene") {
            LoadScene(*s);
            return true;
        }
        if (name == "OpenURL") {
            OpenURL(*s);
            return true;
        }
    }
    return Component::CallMethod(name, arg);
}

}  // namespace game
