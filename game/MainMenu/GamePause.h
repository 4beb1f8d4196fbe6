// The level's pause window. While the game runs the component is enabled; the Menu or Escape key
// released, a lost focus or a paused application opens the window (not in its first
// `timeFreeze` seconds, not at a time scale of 0): time stops, all audio pauses and the
// `switchingActive` objects flip. Its buttons resume (time scale and audio as they were) or leave
// for the menu. The level directors hook their exit handlers on the class-wide onExitToMenu,
// which LoadMenuScene raises before it restores time, saves the store and loads the menu.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "game/MainMenu/BannerAds.h"

namespace game {

class GamePause : public engine::Component {
    ZS_COMPONENT(GamePause)
public:
    static constexpr int kMenuKeyCode = 319;
    static constexpr int kEscapeKeyCode = 27;

    static inline engine::Event<> onExitToMenu;
    static inline engine::ObjectRef<GamePause> cache;
    // The cached window, else the first in the scene (inactive ones included).
    static GamePause* current();

    engine::ObjectRef<engine::Button> resumeButton;
    engine::ObjectRef<engine::Button> exitInMenu;
    std::string sceneMenu = "Menu";
    std::vector<engine::ObjectRef<engine::GameObject>> switchingActive;
    float timeFreeze = 2.5f;

    float markTimeStart = 0;
    float startTimeScale = 1;
    // The audio pause state found at the first frame. Not paused until then, so a window that
    // goes before its first frame does not leave the sound held.
    bool startListenerState = false;
    float lastTimeScale = 0;

    bool isOpen() const { return !enabled(); }
    void OpenWindow();
    void CloseWindow();
    void Resume();
    void LoadMenuScene();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool focus) override;
    void OnApplicationPause(bool pause) override;
    void OnDestroy() override;
    void OnCloned(const engine::CloneMap& map) override;
    bool CallMethod(std::string_view name, const engine::MethodArg& arg) override;

private:
    void FlipSwitching();
    bool wired_ = false;
    bool destroyed_ = false;
};

}  // namespace game
