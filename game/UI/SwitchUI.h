// A tab switcher over a list of panels: a tab button per panel shows that panel (or, with
// hideNotSelected off, hides it and shows the others). When the default panel shows by itself
// is editor data (showDefault). A panel name set class-wide (SetDefaultScene) is the default
// for the switchers created with the next scene.
#pragma once
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace game {

enum class ShowUIDefault { OnCreate = 0, OnStart = 1, OnEnable = 2, Never = 3 };

class SwitchUI : public engine::Component {
    ZS_COMPONENT(SwitchUI)
public:
    std::vector<engine::ObjectRef<engine::RectTransform>> list;
    std::vector<engine::ObjectRef<engine::Button>> buttons;
    int idDefault = 0;
    ShowUIDefault showDefault = ShowUIDefault::OnCreate;
    bool hideNotSelected = true;
    bool slideToFront = false;

    static inline std::string nameDefault;
    static inline std::vector<engine::ObjectRef<SwitchUI>> sceneList;

    void Show(int id);
    void Show(engine::GameObject* panel);
    void Show(engine::RectTransform* panel);
    void Show(const std::string& name);
    void ShowDefault() { Show(idDefault); }
    void HideAll() { Show(-1); }
    void SetDefault(engine::RectTransform* continer);
    void SetDefault(const std::string& name);
    static void SetDefaultScene(const std::string& name) { nameDefault = name; }
    static void ShowScene(const std::string& menu);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override { sceneList.clear(); }
    void OnCloned(const engine::CloneMap& map) override;

private:
    // Panel i shows exactly when its selection equals hideNotSelected.
    template <class Selected> void Apply(Selected selected);
};

}  // namespace game
