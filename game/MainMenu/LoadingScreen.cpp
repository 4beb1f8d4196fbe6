/*
 * Start totals the steps, arms the guard preference and launches the Load coroutine, which does
 * the work, moves the bar and opens the next scene. When the guard was already set, Start goes
 * straight to the completion view and no coroutine runs.
 */
#include "game/MainMenu/LoadingScreen.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/io/PlayerPrefs.h"

namespace game {

bool LoadingScreen::isEnable() { return engine::PlayerPrefs::GetInt(kGuardKey, 0) == 0; }

void LoadingScreen::SetIsEnable(bool v) {
    if (v) engine::PlayerPrefs::DeleteKey(kGuardKey);
    else engine::PlayerPrefs::SetInt(kGuardKey, 1);
    engine::PlayerPrefs::Save();
}

float LoadingScreen::BarWidth() const {
    // A total that does not cover the steps (counts asked anew may grow) shows a full bar.
    if (numStep <= 0) return std::floor(startSize);
    // With startSize 200 and 1 of 4 steps done the ratio is 0.25 and the bar is 50 wide.
    float ratio = static_cast<float>(currentStep) / static_cast<float>(numStep);
    return std::floor((ratio < 1 ? ratio : 1.0f) * startSize);
}

void LoadingScreen::SetBarWidth(float w) {
    if (engine::RectTransform* bar = progressBar.get())
        bar->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, w);
}

void LoadingScreen::ShowComplete() {
    if (engine::GameObject* c = objectComplete.get()) c->SetActive(true);
    if (engine::Text* t = textCurrentObject.get()) t->gameObject()->SetActive(false);
    if (engine::RectTransform* bar = progressBar.get()) bar->gameObject()->SetActive(false);
}

void LoadingScreen::Start() {
    // Recorded before the guard is armed below, because OnMainMenu later restores this value.
    startEnable = isEnable();
    if (!startEnable) {
        ShowComplete();
        engine::SceneManager::LoadScene(openScene);
        engine::ObjectRef<LoadingScreen> self(this);
        for (auto& o : objects) {
            if (!o) continue;
            o->OnStartLoading(*this);
            // A start call may destroy this screen, so members are not touched again until self
            // has been checked.
            if (!self) return;
            numStep += o->GetSizeData();
        }
        SetIsEnable(false);
        return;
    }
    // The full width has to be measured before the bar is set to 0, as BarWidth scales from it.
    if (engine::RectTransform* bar = progressBar.get()) startSize = bar->rect().width;
    SetBarWidth(0);
    if (engine::GameObject* c = objectComplete.get()) c->SetActive(false);
    engine::ObjectRef<LoadingScreen> self(this);
    for (auto& o : objects) {
        if (!o) continue;
        o->OnStartLoading(*this);
        if (!self) return;
        numStep += o->GetSizeData();
    }
    // Armed and saved before the first loading step, so a crash inside a step leaves it set for
    // the next start.
    SetIsEnable(false);
    StartCoroutine(Load());
}

engine::Routine LoadingScreen::Load() {
    for (size_t i = 0; i < objects.size(); ++i) {
        IScreenLoadingGame* o = objects[i];
        if (!o) continue;
        loadingObject = o;
        for (int k = 0; k < o->GetSizeData(); ++k) {
            o->OnLoad(*this);
            ++currentStep;
            SetBarWidth(BarWidth());
            // Yields after each step so the new bar width can be drawn before the next one.
            co_await engine::WaitForEndOfFrame{};
        }
    }
    loadingObject = nullptr;
    ShowComplete();
    co_await engine::WaitForSeconds{timerRunScene};
    engine::SceneManager::LoadScene(openScene);
}

void LoadingScreen::OnCloned(const engine::CloneMap& map) {
    progressBar = map.Remap(progressBar);
    objectComplete = map.Remap(objectComplete);
    textCurrentObject = map.Remap(textCurrentObject);
}

}  // namespace game
