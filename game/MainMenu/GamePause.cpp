/*
 * Stops and restarts the level's time and sound around the pause window. The component's enabled
 * flag is the window's state: enabled means the game runs, disabled means the window is open.
 * OpenWindow and CloseWindow test that flag first, so their flips of the switched objects stay
 * paired. Resume restores time and sound alone, which lets LoadMenuScene and OnDestroy use it
 * without closing the window.
 */
#include "game/MainMenu/GamePause.h"

#include "game/player/PlayerServices.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "game/core/PrefsFile.h"

namespace game {

GamePause* GamePause::current() {
    if (cache) return cache.get();
    cache = engine::FindObjectOfType<GamePause>(true);
    return cache.get();
}

void GamePause::Awake() { PlayerServices::pauseWindow = gameObject(); }

void GamePause::Start() {
    // Guards against adding the button handlers twice; OnCloned clears the flag so that a copy
    // hooks its own buttons.
    if (!wired_) {
        wired_ = true;
        engine::ObjectRef<GamePause> self(this);
        if (resumeButton)
            resumeButton->onClick.Add(
                [self] {
                    if (self) self->CloseWindow();
                },
                this);
        if (exitInMenu)
            exitInMenu->onClick.Add(
                [self] {
                    if (self) self->LoadMenuScene();
                },
                this);
    }
    // These values are the baseline: the freeze is counted from this time, and Resume falls back
    // on this scale and audio state.
    markTimeStart = engine::Time::time;
    startTimeScale = engine::Time::timeScale;
    startListenerState = engine::AudioListener::pause;
}

void GamePause::Update() {
    if (engine::Input::GetKeyUp(engine::KeyCode::Menu) || engine::Input::GetKeyUp(engine::KeyCode::Escape))
        OpenWindow();
}

void GamePause::OnApplicationFocus(bool focus) {
    if (!focus && enabled()) OpenWindow();
}

void GamePause::OnApplicationPause(bool pause) {
    if (pause && enabled()) OpenWindow();
}

void GamePause::OpenWindow() {
    if (destroyed_ || !enabled() || engine::Time::timeScale == 0) return;
    // With a start at 10 and a freeze of 2.5 the window stays shut up to and including 12.5.
    if (engine::Time::time - markTimeStart <= timeFreeze) return;
    // The scale must be read before it is set to 0, or Resume would have nothing to go back to.
    lastTimeScale = engine::Time::timeScale;
    engine::Time::timeScale = 0;
    engine::AudioListener::pause = true;
    transform()->SetAsLastSibling();
    SetEnabled(false);
    FlipSwitching();
}

void GamePause::CloseWindow() {
    if (destroyed_ || enabled()) return;
    Resume();
    SetEnabled(true);
    FlipSwitching();
}

void GamePause::Resume() {
    engine::AudioListener::pause = startListenerState;
    // A pause taken at scale 0.5 gives 0.5 back. The kept value is then cleared, so a further
    // Resume, such as the one in OnDestroy after LoadMenuScene, sets the start scale instead.
    engine::Time::timeScale = lastTimeScale != 0 ? lastTimeScale : startTimeScale;
    lastTimeScale = 0;
}

void GamePause::LoadMenuScene() {
    // The handlers run before the save, so what they write to the store is saved with it.
    onExitToMenu.Invoke();
    Resume();
    PrefsFile::Save();
    engine::SceneManager::LoadScene(sceneMenu);
}

void GamePause::FlipSwitching() {
    for (auto& o : switchingActive)
        if (o) o->SetActive(!o->activeSelf());
}

void GamePause::OnDestroy() {
    // Set first, so that a late call can no longer open the window and stop time again.
    destroyed_ = true;
    if (cache == this) cache = nullptr;
    // The event is shared by the class, so this drops the handlers of all subscribers, not just
    // this window's.
    onExitToMenu.Clear();
    if (resumeButton) resumeButton->onClick.RemoveOwner(this);
    if (exitInMenu) exitInMenu->onClick.RemoveOwner(this);
    Resume();
}

void GamePause::OnCloned(const engine::CloneMap& map) {
    resumeButton = map.Remap(resumeButton.get());
    exitInMenu = map.Remap(exitInMenu.get());
    for (auto& o : switchingActive) o = map.Remap(o.get());
    wired_ = false;
}

bool GamePause::CallMethod(std::string_view name, const engine::MethodArg& arg) {
    if (name == "OpenWindow") {
        OpenWindow();
        return true;
    }
    if (name == "CloseWindow") {
        CloseWindow();
        return true;
    }
    if (name == "Resume") {
        Resume();
        return true;
    }
    if (name == "LoadMenuScene") {
        LoadMenuScene();
        return true;
    }
    return Component::CallMethod(name, arg);
}

}  // namespace game
