// The level's pause window. The level directors hook their exit handlers on the class-wide
// event onExitToMenu, which LoadMenuScene raises before it restores time, saves the store and
// loads the menu. Escape (or P) opens and closes the window in a windowed game.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

class GamePause : public engine::Component {
    ZS_COMPONENT(GamePause)
public:
    static inline engine::Event<> onExitToMenu;
    static inline engine::ObjectRef<GamePause> cache;
    static GamePause* current();

    engine::GameObject* window = nullptr;  // the window's panel (may be absent)
    std::string sceneMenu = "Menu";
    bool isOpen = false;

    void OpenWindow();
    void CloseWindow();
    void Resume() { CloseWindow(); }
    void LoadMenuScene();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnCloned(const engine::CloneMap& map) override { window = map.Remap(window); }
    bool CallMethod(std::string_view name, const engine::MethodArg& arg) override;
};

// The advertisement timer; a lost life starts it again.
class BannerAds {
public:
    static inline float lastTimeShow = 0;
    static void ResetTimer() { lastTimeShow = 0; }
};

}  // namespace game
