// The main menu scene's director. At each start it decides what comes first: the result screen
// when the last game left a result, else the pending highscore submission, else the main menu
// screen with the new-version check. It flips the alternating layout (`activeSwitchList`) on
// every second application start and on every return to the menu, puts the loading guard back,
// keeps the music quiet while another screen covers the main one, and quits cleanly.
//
// The result screen, the submission form and the version check live in their own classes; the
// scene builder hands them to the menu through the hooks below, so the menu needs none of them.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Highscores/IScreenNewVersionListener.h"
#include "game/UI/ScreenMenu.h"

namespace game {

class GameMenu : public engine::Component, public IScreenMenuListener, public IScreenNewVersionListener {
    ZS_COMPONENT(GameMenu)
public:
    enum class FirstChoice { ResultScreen, SubmissionForm, MainMenu, Nothing };
    // The first-choice rule at a menu start.
    static FirstChoice ChooseFirst(bool resultHasResult, bool submissionPending, bool mainMenuActive);

    engine::ObjectRef<engine::AudioSource> music;
    engine::ObjectRef<ScreenMenu> screenMainMenu;
    engine::ObjectRef<engine::Text> textVersionGame;
    std::vector<engine::ObjectRef<engine::GameObject>> activeSwitchList;
    engine::ObjectRef<engine::Button> quitGameButton;

    // Whether the result screen has a result to show (default: the result table holds one).
    std::function<bool()> resultHasResult;
    // Whether a finished game waits to be sent (default: SendHighscores.HasResult).
    std::function<bool()> submissionPending;
    std::function<void()> showSubmissionForm;
    std::function<void()> hideSubmissionForm;
    // Starts the new-version check with this menu as its listener.
    std::function<void(GameMenu*)> checkNewVersion;

    static inline bool restartMainMenu = false;
    FirstChoice lastChoice = FirstChoice::Nothing;

    void OnShowScreenMenu(ScreenMenu* screen) override;
    void OnHideScreenMenu(ScreenMenu* screen) override;
    void OnShowNewVersion() override;
    void OnCloseNewVersion() override;
    void Quit();
    void LoadScene(const std::string& sceneName);
    void SceneReset();
    void OpenURL(const std::string& url);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    bool CallMethod(std::string_view name, const engine::MethodArg& arg) override;

private:
    void CloseAllScreens();
};

}  // namespace game
