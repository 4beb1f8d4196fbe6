/*
 * Update decides, from a distance measured at most every quarter second, whether this area holds
 * the shared use button, and tells the object's other components and the player when that changes.
 * While it does, ResizeButton shows the button, binds its click to Activate and lays it over the
 * area. The static activeArea is the claim: other areas count as out of reach until it is
 * released.
 */
#include "game/Scene/InteractionArea.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/time/Time.h"
#include "game/Scene/IInteractionArea.h"
#include "game/player/Player.h"

namespace game {

using engine::Time;

namespace {

engine::Button* UseButton() {
    Player* p = InteractionArea::player.get();
    return p ? p->buttonUse.get() : nullptr;
}

engine::Image* BackgroundImage(engine::Button* b) { return b ? b->GetComponent<engine::Image>() : nullptr; }

}  // namespace

void InteractionArea::ResetStatics() {
    activeArea = nullptr;
    player = nullptr;
    mainCamera = nullptr;
}

template <class F> void InteractionArea::Dispatch(F&& call) {
    engine::ExecuteEvents::Execute<IInteractionArea>(gameObject(), std::forward<F>(call));
}

void InteractionArea::Awake() {
    if (!player) {
        player = engine::FindObjectOfType<Player>(true);
        if (engine::Button* b = UseButton()) b->gameObject()->SetActive(false);
    }
    if (!mainCamera) {
        mainCamera = engine::Camera::main();
        if (!mainCamera) mainCamera = engine::FindObjectOfType<engine::Camera>(true);
    }
    // Read before this area can make the image transparent, so ResizeButton can bring the colour
    // back.
    if (engine::Image* img = BackgroundImage(UseButton())) startColor = img->color;
}

void InteractionArea::HideButton() const {
    if (engine::Button* b = UseButton()) b->gameObject()->SetActive(false);
}

void InteractionArea::Update() {
    Player* p = player.get();
    timer += Time::deltaTime;
    // Until the first measurement the distance is 1000 on both axes, far beyond the default
    // radius. Rounding goes down: -1.401 becomes -1.41, which is outside a radius of 1.4.
    if (timer > 0.25f && p) {
        timer = 0;
        const engine::Vector3 d = p->transform()->position() - transform()->position();
        distToPlayer = {std::floor(d.x * 100) / 100, std::floor(d.y * 100) / 100};
    }
    const bool dead = !p || p->isDead;
    // Radius 0 rules the area out even at distance 0; Door relies on that when it is locked.
    const bool inReach =
        activation && distToPlayer.magnitude() <= radius && !dead && radius != 0 && (!activeArea || activeArea == this);
    if (inReach) {
        ResizeButton(UseButton());
        if (!activeArea) {
            // These notices go out once per visit, because activeArea is set right after them.
            Dispatch([](IInteractionArea& h) { h.OnActiveArea(); });
            p->OnActiveArea(this);
        }
        activeArea = this;
        return;
    }
    if (activeArea == this) {
        HideButton();
        Dispatch([](IInteractionArea& h) { h.OnInactiveArea(); });
        if (p) p->OnInactiveArea(this);
        activeArea = nullptr;
    } else if (dead && p) {
        // On death the area holding the button first lets go above; it is switched off by a later
        // Update.
        gameObject()->SetActive(false);
    }
}

void InteractionArea::ResizeButton(engine::Button* buttonUse) {
    if (!buttonUse) return;
    if (!buttonUse->gameObject()->activeSelf()) {
        lastPositionCamera = {0, 0, 0};
        if (auto* target = dynamic_cast<engine::Image*>(buttonUse->targetGraphic())) target->SetSprite(icon);
        buttonUse->gameObject()->SetActive(true);
        // The button is shared, so a fresh event drops the handler of the area that used it
        // before.
        buttonUse->onClick = engine::Event<>{};
        engine::ObjectRef<InteractionArea> self(this);
        buttonUse->onClick.Add([self] {
            if (InteractionArea* a = self.get()) a->Activate();
        });
        if (engine::Image* img = BackgroundImage(buttonUse))
            img->color = background ? startColor : engine::Color{0, 0, 0, 0};
    }
    engine::Camera* cam = mainCamera.get();
    if (!cam) return;
    const engine::Vector3 camPos = cam->transform()->position();
    // The layout is skipped while the camera stays within 0.00001 units (the square root of 1e-10)
    // of where it was last done.
    if ((camPos - lastPositionCamera).sqrMagnitude() < 1e-10f) return;

    engine::Graphic* g = buttonUse->targetGraphic();
    engine::Canvas* canvas = g ? g->GetComponentInParent<engine::Canvas>(true) : nullptr;
    engine::Vector3 s = canvas ? canvas->transform()->lossyScale() : engine::Vector3{1, 1, 1};
    if (s.x == 0) s.x = 1;
    if (s.y == 0) s.y = 1;
    const engine::Rect& r = rectButton;
    // These two corners serve for the size only; the place comes from the third point. A rectangle
    // 1.2 units wide at 100 pixels per unit is 120 pixels, or 60 canvas units at scale 2.
    engine::Vector3 lo = cam->WorldToScreenPoint({r.x, r.y, 0});
    engine::Vector3 hi = cam->WorldToScreenPoint({r.x + r.width, r.y + r.height, 0});
    engine::Vector3 at = cam->WorldToScreenPoint(transform()->TransformPoint({r.x, r.y, 0}));
    auto* rt = buttonUse->GetComponent<engine::RectTransform>();
    if (!rt) return;
    rt->SetPivot({0, 0});
    rt->SetOffsetMin({lo.x / s.x, lo.y / s.y});
    rt->SetOffsetMax({hi.x / s.x, hi.y / s.y});
    rt->SetAnchoredPosition({at.x / s.x, at.y / s.y});
    lastPositionCamera = camPos;
}

void InteractionArea::Activate() {
    if (!activation) return;
    // Set before the calls, so that with onceActivate a handler calling Activate again is turned
    // away.
    activation = !onceActivate;
    engine::ObjectRef<InteractionArea> self(this);
    Dispatch([](IInteractionArea& h) { h.OnActivationArea(); });
    // A handler may destroy the area, after which no member may be touched.
    if (!self) return;
    // Listeners appended during the calls are called too, but only those added while the
    // listeners present at the start ran: a listener that keeps adding listeners cannot loop.
    size_t limit = listeners.size();
    bool extended = false;
    for (size_t i = 0; i < limit && i < listeners.size(); ++i) {
        // Copied, because a listener that adds another can reallocate the vector under the
        // function being run.
        Method m = listeners[i];
        if (m) m(this);
        if (!self) return;
        // With two listeners, one added by the second is still called (the limit becomes 3), but
        // one added by that third is not.
        if (i + 1 == limit && !extended) {
            extended = true;
            limit = listeners.size();
        }
    }
}

void InteractionArea::OnEnable() {
    Dispatch([](IInteractionArea& h) { h.OnAreaEnable(true); });
}

void InteractionArea::OnDisable() {
    Dispatch([](IInteractionArea& h) { h.OnAreaEnable(false); });
    // If another area holds the button, its next Update in reach shows it again.
    HideButton();
}

void InteractionArea::OnDestroy() { HideButton(); }

}  // namespace game
