/*
 * Shows one screen of a group and hides the rest by switching their objects on and off. Show
 * remembers the previously shown screen, then walks all screens of the canvas; the resulting
 * enable and disable events are what inform the listener. The last shown screen and the screen
 * list are shared by the whole class.
 */
#include "game/UI/ScreenMenu.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace game {

IScreenMenuListener* ScreenMenu::eventListener() const {
    // The life token points to null once the listening object is destroyed. A listener that is not
    // an engine object has no token and must be unset by its owner before it goes away.
    if (listenerAlive_ && !*listenerAlive_) return nullptr;
    return listener_;
}

void ScreenMenu::SetEventListener(IScreenMenuListener* l) {
    listener_ = l;
    listenerAlive_.reset();
    if (auto* o = dynamic_cast<engine::Object*>(l)) listenerAlive_ = o->LifeToken();
}

std::vector<ScreenMenu*> ScreenMenu::ScreensOfCanvas() const {
    engine::Canvas* canvas = gameObject()->GetComponentInParent<engine::Canvas>(true);
    if (!canvas) return {const_cast<ScreenMenu*>(this)};
    return canvas->GetComponentsInChildren<ScreenMenu>(true);
}

// Also called from Show and Hide, because a screen that begins inactive gets no first frame and
// its show button would otherwise do nothing. The flag keeps a click from being registered twice.
void ScreenMenu::Wire() {
    if (started) return;
    started = true;
    engine::ObjectRef<ScreenMenu> self(this);
    auto show = [self] {
        if (self) self->Show();
    };
    for (auto& b : buttonsBack)
        if (b) b->onClick.Add(show, this);
    if (buttonShow) buttonShow->onClick.Add(show, this);
}

void ScreenMenu::Show() {
    ScreenMenu* last = screenLast.get();
    // Showing the current screen again keeps its history instead of making it its own predecessor.
    if (last && last != this) backLastScreen = last;
    auto screens = ScreensOfCanvas();
    screenList.assign(screens.begin(), screens.end());
    engine::ObjectRef<ScreenMenu> self(this);
    for (ScreenMenu* s : screens) {
        // Switching objects runs listener code that may destroy this screen, so its members are
        // read only while it still exists.
        if (!self) return;
        if (s->group != group) continue;
        s->Wire();
        if (s == this) {
            gameObject()->SetActive(true);
            screenLast = this;
        } else {
            s->Hide();
        }
    }
}

void ScreenMenu::Hide() {
    Wire();
    gameObject()->SetActive(false);
}

// Going back is itself a Show. After A then B, closing B shows A and records B as A's previous
// screen, so closing A leads to B again.
void ScreenMenu::CloseBack() {
    if (ScreenMenu* b = backLastScreen.get()) b->Show();
    else Hide();
}

void ScreenMenu::CloseAll() {
    // Forgetting the last screen keeps the next Show from recording a closed screen as its
    // predecessor.
    screenLast = nullptr;
    auto screens = ScreensOfCanvas();
    screenList.assign(screens.begin(), screens.end());
    for (auto& s : screenList)
        if (s) s->Hide();
}

bool ScreenMenu::IsActive() const { return gameObject()->activeSelf(); }

void ScreenMenu::OnEnable() {
    if (IScreenMenuListener* l = eventListener()) l->OnShowScreenMenu(this);
}

void ScreenMenu::OnDisable() {
    if (IScreenMenuListener* l = eventListener()) l->OnHideScreenMenu(this);
}

void ScreenMenu::OnCloned(const engine::CloneMap& map) {
    buttonShow = map.Remap(buttonShow);
    for (auto& b : buttonsBack) b = map.Remap(b);
    backLastScreen = map.Remap(backLastScreen);
    // The copy has to wire its own remapped buttons.
    started = false;
}

}  // namespace game
