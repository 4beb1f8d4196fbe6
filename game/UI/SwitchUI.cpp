/*
 * Switches panels by testing each list entry against a selection, either an index or an object
 * name. Awake connects the buttons and settles the default index, and one of Awake, Start or
 * OnEnable shows it according to showDefault. ShowScene sends a panel name to the switchers found
 * in the scene through a list shared by the class.
 */
#include "game/UI/SwitchUI.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace game {

template <class Selected> void SwitchUI::Apply(Selected selected) {
    for (size_t i = 0; i < list.size(); ++i) {
        engine::RectTransform* p = list[i].get();
        if (!p) continue;
        // For three panels and selection 1, hideNotSelected on shows only panel 1; off shows
        // panels 0 and 2.
        bool active = selected(i, p) == hideNotSelected;
        p->gameObject()->SetActive(active);
        // Each shown panel moves in front of its siblings, so with several shown the last in the
        // list ends up frontmost.
        if (slideToFront && active) p->transform()->SetAsLastSibling();
    }
}

void SwitchUI::Show(int id) {
    Apply([id](size_t i, engine::RectTransform*) { return static_cast<int>(i) == id; });
}

// A panel that is not in the list changes nothing.
void SwitchUI::Show(engine::GameObject* panel) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] && list[i]->gameObject() == panel) {
            Show(static_cast<int>(i));
            return;
        }
}

void SwitchUI::Show(engine::RectTransform* panel) {
    if (panel) Show(panel->gameObject());
}

// Unlike the search by object, this always applies: every panel with the name counts as selected,
// and with hideNotSelected on an unknown name hides them all.
void SwitchUI::Show(const std::string& name) {
    Apply([&name](size_t, engine::RectTransform* p) { return p->gameObject()->name() == name; });
}

// Only the default index changes; nothing is shown until the default is next applied. A null or
// unlisted panel leaves it as it was.
void SwitchUI::SetDefault(engine::RectTransform* continer) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == continer && continer) {
            idDefault = static_cast<int>(i);
            return;
        }
}

void SwitchUI::SetDefault(const std::string& name) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] && list[i]->gameObject()->name() == name) {
            idDefault = static_cast<int>(i);
            return;
        }
}

void SwitchUI::ShowScene(const std::string& menu) {
    if (sceneList.empty())
        for (SwitchUI* s : engine::FindObjectsOfType<SwitchUI>()) sceneList.emplace_back(s);
    // Works on a copy, because showing panels can run code that destroys a switcher, and OnDestroy
    // empties the shared list.
    auto copy = sceneList;
    for (auto& s : copy)
        if (s) s->Show(menu);
}

void SwitchUI::Awake() {
    engine::ObjectRef<SwitchUI> self(this);
    // Buttons and panels pair up by index; the shorter list sets the limit, and a pair with an
    // empty side is skipped.
    for (size_t i = 0; i < buttons.size() && i < list.size(); ++i) {
        if (!buttons[i] || !list[i]) continue;
        int index = static_cast<int>(i);
        buttons[i]->onClick.Add(
            [self, index] {
                if (self) self->Show(index);
            },
            this);
    }
    // This must precede the Show below, or the old default would appear. If several panels share
    // the name, the last one wins.
    if (!nameDefault.empty())
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i] && list[i]->gameObject()->name() == nameDefault) idDefault = static_cast<int>(i);
    if (showDefault == ShowUIDefault::OnCreate && enabled()) Show(idDefault);
}

void SwitchUI::Start() {
    if (showDefault == ShowUIDefault::OnStart) Show(idDefault);
    // Cleared here rather than in Awake, so that other switchers waking together with this one can
    // still read the name.
    nameDefault.clear();
}

void SwitchUI::OnEnable() {
    if (showDefault == ShowUIDefault::OnEnable) Show(idDefault);
}

void SwitchUI::OnCloned(const engine::CloneMap& map) {
    for (auto& p : list) p = map.Remap(p);
    for (auto& b : buttons) b = map.Remap(b);
}

}  // namespace game
