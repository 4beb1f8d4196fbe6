#include "game/Area/CreateHitObject.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace game {

void CreateHitObject::Activate(AreaBody& area) {
    if (ring.empty()) ring.assign(static_cast<size_t>(std::max(max, 0)), nullptr);
    // A ring of no slots places nothing.
    if (!ring.empty()) {
        if (current >= static_cast<int>(ring.size())) current = 0;
        auto& slot = ring[static_cast<size_t>(current)];
        if (!slot && obj) slot = engine::Instantiate(obj.get(), nullptr);
        if (engine::GameObject* g = slot.get()) {
            g->transform()->SetPosition({area.globalHitPoint.x, area.globalHitPoint.y, 0});
            g->SetActive(true);
        }
        ++current;
    }
    RaiseActivation(area);
}

void EventActivationArea::Activate(AreaBody& area) {
    // A one-area event that has fired is gone, though it leaves only at the end of the frame.
    if (IsMarkedForDestroy()) return;
    activation.Invoke(area);
    RaiseActivation(area);
    if (oneArea) engine::Object::Destroy(this);
}

}  // namespace game
