#include "game/MainMenu/GamePause.h"

#include "engine/audio/AudioSource.h"
#include "engine/io/Application.h"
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

void GamePause::Awake() {
    if (window) window->SetActive(false);
}

void GamePause::OpenWindow() {
    isOpen = true;
    if (window) window->SetActive(true);
    engine::Time::timeScale = 0;
    engine::AudioListener::pause = true;
}

void GamePause::CloseWindow() {
    isOpen = false;
    if (window) window->SetActive(false);
    engine::Time::timeScale = 1;
    engine::AudioListener::pause = false;
}

void GamePause::LoadMenuScene() {
    onExitToMenu.Invoke();
    engine::Time::timeScale = 1;
    engine::AudioListener::pause = false;
    PrefsFile::Save();
    if (engine::SceneManager::Has(sceneMenu)) engine::SceneManager::LoadScene(sceneMenu);
    else engine::Application::Quit();
}

void GamePause::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape) || engine::Input::GetKeyDown(engine::KeyCode::P)) {
        if (isOpen) CloseWindow();
        else OpenWindow();
    }
    if (isOpen && engine::Input::GetKeyDown(engine::KeyCode::M)) LoadMenuScene();
}

void GamePause::OnDestroy() {
    if (cache == this) cache = nullptr;
    // A window that goes while open must not leave the game stopped.
    if (isOpen) {
        engine::Time::timeScale = 1;
        engine::AudioListener::pause = false;
    }
}

bool GamePause::CallMethod(std::string_view name, const engine::MethodArg& arg) {
    if (name == "OpenWindow") { OpenWindow(); return true; }
    if (name == "CloseWindow" || name == "Resume") { CloseWindow(); return true; }
    if (name == "LoadMenuScene") { LoadMenuScene(); return true; }
    return Component::CallMethod(name, arg);
}

}  // namespace game
