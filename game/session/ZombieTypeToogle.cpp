/*
 * Keeps a tile's on/off state in its background colour alone, so a tap reads the colour back,
 * flips it and shows or hides the text to match.
 */
#include "game/session/ZombieTypeToogle.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace game {

void ZombieTypeToogle::Awake() {
    background = GetComponent<engine::Image>();
    // The colour found here becomes the unselected look, so it has to differ from selectColor.
    if (engine::Image* b = background.get()) defaultColor = b->color;
}

bool ZombieTypeToogle::isSelected() const {
    const engine::Image* b = background.get();
    if (!b) return false;
    const engine::Color c = b->color;
    const float dr = c.r - selectColor.r, dg = c.g - selectColor.g, db = c.b - selectColor.b, da = c.a - selectColor.a;
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

void ZombieTypeToogle::SetSelected(bool value) {
    if (engine::Image* b = background.get()) b->color = value ? selectColor : defaultColor;
    if (engine::GameObject* t = text.get()) t->SetActive(value);
}

void ZombieTypeToogle::OnPointerClick(engine::PointerEventData&) { SetSelected(!isSelected()); }

void ZombieTypeToogle::OnCloned(const engine::CloneMap& map) {
    text = map.Remap(text);
    sceneIcon = map.Remap(sceneIcon);
    // Dropped, not remapped: Awake looks up the copy's own image.
    background = nullptr;
}

}  // namespace game
