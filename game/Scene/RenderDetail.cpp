/*
 * Decides in Awake and is then done: a switched-off object is detached and destroyed, any other
 * merely loses this component.
 */
#include "game/Scene/RenderDetail.h"

#include "engine/core/GameObject.h"

namespace game {

void RenderDetail::Awake() {
    const bool off = tagDisabled == DisableEvery || (!tagDisabled.empty() && tagDisabled == gameObject()->tag);
    if (off) {
        transform()->SetParent(nullptr);
        engine::Object::Destroy(gameObject());
    } else {
        engine::Object::Destroy(this);
    }
}

}  // namespace game
