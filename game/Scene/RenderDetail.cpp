#include "game/Scene/RenderDetail.h"

#include "engine/core/GameObject.h"

namespace game {

void RenderDetail::Awake() {
    if (!tagDisabled.empty() && (tagDisabled == gameObject()->tag || tagDisabled == DisableEvery)) {
        // Detached at once, so set-up code that counts the parent's children no longer sees it.
        transform()->SetParent(nullptr, true);
        engine::Object::Destroy(gameObject());
        return;
    }
    engine::Object::Destroy(this);
}

}  // namespace game
