// The loading screen of the first scene: start calls of every loading object, then their steps
// one per frame while the progress bar grows, then the completion mark and, a moment later,
// the next scene.
//
// The engine preference "disableStartLoadingObject" guards against a start that never reached
// the menu: it is set while loading runs and put back by the main menu (OnMainMenu). A start
// that finds it set runs the start calls (so the saved language still applies), keeps it set,
// shows completion and asks for the next scene without running any loading step, since a step
// may be what failed before.
#pragma once
#include <string>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/IScreenLoadingGame.h"

namespace game {

class LoadingScreen : public engine::Component, public ILoadingScreen {
    ZS_COMPONENT(LoadingScreen)
public:
    engine::Text* CurrentObjectText() const override { return textCurrentObject.get(); }
    static constexpr const char* kGuardKey = "disableStartLoadingObject";

    engine::ObjectRef<engine::RectTransform> progressBar;
    float startSize = 0;
    engine::ObjectRef<engine::GameObject> objectComplete;
    engine::ObjectRef<engine::Text> textCurrentObject;
    std::string openScene = "scene";
    // Process-lifetime assets (content keeps them); the loader does not own them.
    std::vector<IScreenLoadingGame*> objects;
    IScreenLoadingGame* loadingObject = nullptr;
    int numStep = 0;
    int currentStep = 0;
    float timerRunScene = 0.1f;

    static inline bool startEnable = true;
    // True while the guard preference is clear (0 or missing).
    static bool isEnable();
    // True deletes the preference, false sets it to 1; both save the preferences at once.
    static void SetIsEnable(bool v);
    // Puts the guard back to what the loading screen found at its start.
    static void OnMainMenu() { SetIsEnable(startEnable); }

    // The bar's width for the steps done so far.
    float BarWidth() const;

    void Start() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    engine::Routine Load();
    void ShowComplete();
    void SetBarWidth(float w);
};

}  // namespace game
