/*
 * Fades an image by changing its alpha on each fixed step. PlayExit and PlayEnter store the
 * callback, wake the overlay, bring it in front of its siblings and set the action; Step then
 * moves the alpha until it reaches its limit and reports the caller's name. The name is shared by
 * the whole class and serves as the lock between callers.
 */
#include "game/UI/ScreenApperance.h"

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

namespace game {

void ScreenApperance::PlayExit(const std::string& gameObjName, Listener listener) {
    if (Refused(gameObjName)) return;
    listenerOnScreenExit = std::move(listener);
    gameObject()->SetActive(true);
    transform()->SetAsLastSibling();
    action = Action::Exit;
    nameObject = gameObjName;
}

void ScreenApperance::PlayEnter(const std::string& gameObjName, Listener listener) {
    if (Refused(gameObjName)) return;
    listenerOnScreenEnter = std::move(listener);
    gameObject()->SetActive(true);
    transform()->SetAsLastSibling();
    action = Action::Enter;
    nameObject = gameObjName;
}

void ScreenApperance::Start() {
    image = GetComponent<engine::Image>();
    engine::Image* im = image.get();
    if (im) {
        // It receives touches, so the overlay blocks the controls under it.
        im->raycastTarget = true;
        im->SetEnabled(true);
    }
    main = this;
    nameObject.clear();
    // With no action set, the overlay starts transparent and one Enter step takes the alpha to
    // zero or below, which switches the object off at once.
    if (action == Action::None) {
        if (im) im->color.a = 0;
        action = Action::Enter;
        Step(engine::Time::fixedDeltaTime);
    }
}

void ScreenApperance::FixedUpdate() { Step(engine::Time::fixedDeltaTime); }

void ScreenApperance::Step(float dt) {
    engine::Image* im = image.get();
    if (!im) return;
    if (action == Action::Exit) {
        // A full fade takes `time` seconds: with time 1 and steps of 0.02, about 50 steps.
        im->color.a += dt / time;
        if (im->color.a >= 1) {
            // The action is cleared before the callback runs, so a fade started from inside the
            // callback is not cancelled here.
            action = Action::None;
            std::string n = nameObject;
            if (listenerOnScreenExit) {
                // The callback is called through a copy, because it may call PlayExit and replace
                // the stored one while it is running.
                Listener l = listenerOnScreenExit;
                l(n);
            }
            nameObject.clear();
        }
    } else if (action == Action::Enter) {
        im->color.a -= dt / time;
        if (im->color.a <= 0) {
            action = Action::None;
            // Switched off before the callback, so that a callback which starts another fade can
            // switch the overlay on again.
            gameObject()->SetActive(false);
            std::string n = nameObject;
            if (listenerOnScreenEnter) {
                Listener l = listenerOnScreenEnter;
                l(n);
            }
            nameObject.clear();
        }
    }
}

}  // namespace game
