// Menu screens: the screens of one group under the same canvas replace one another, with a
// one-step history for back buttons. Buttons that show a screen (its own show button and the
// back buttons on other screens) are wired once, at its first frame or first Show / Hide.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "game/UI/IScreenMenuListener.h"

namespace game {

class ScreenMenu : public engine::Component {
    ZS_COMPONENT(ScreenMenu)
public:
    std::string group;
    engine::ObjectRef<engine::Button> buttonShow;
    std::vector<engine::ObjectRef<engine::Button>> buttonsBack;
    engine::ObjectRef<ScreenMenu> backLastScreen;
    bool started = false;

    // The listener is held weakly when it is an engine object (a component).
    IScreenMenuListener* eventListener() const;
    void SetEventListener(IScreenMenuListener* l);

    static inline std::vector<engine::ObjectRef<ScreenMenu>> screenList;
    static inline engine::ObjectRef<ScreenMenu> screenLast;

    void Show();
    void Hide();
    void CloseBack();
    void CloseAll();
    bool IsActive() const;

    void Start() override { Wire(); }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { screenList.clear(); }
    void OnCloned(const engine::CloneMap& map) override;

private:
    void Wire();
    // Every screen under the nearest canvas above this one, inactive ones included.
    std::vector<ScreenMenu*> ScreensOfCanvas() const;
    IScreenMenuListener* listener_ = nullptr;
    std::shared_ptr<engine::Object*> listenerAlive_;
};

}  // namespace game
