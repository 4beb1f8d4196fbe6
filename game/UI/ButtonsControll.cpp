/*
 * Applies a stored layout to the listed controls, using each object's name as the key for its
 * position and the name plus ".scale" for its size.
 */
#include "game/UI/ButtonsControll.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "game/core/PrefsFile.h"

namespace game {

void ButtonsControll::PositionButton(engine::RectTransform* button, int version) {
    // A missing version key reads as 0, so it matches a canvas whose version is 0.
    if (!button || version != PrefsFile::GetInt(kVersionKey, 0)) return;
    const std::string& name = button->gameObject()->name();
    const engine::Vector2 at = button->anchoredPosition();
    // The current position is the fallback, so a control without a stored entry stays where it is.
    const engine::Vector3 saved = PrefsFile::GetVector3(name, {at.x, at.y, 0});
    button->SetAnchoredPosition({saved.x, saved.y});
    const float s = engine::Mathf::Clamp(PrefsFile::GetFloat(name + ".scale", 1), 0.7f, 1.3f);
    button->transform()->SetLocalScale({s, s, 1});
}

void ButtonsControll::Start() {
    for (auto& b : buttons) PositionButton(b.get(), version);
}

void ButtonsControll::OnCloned(const engine::CloneMap& map) {
    for (auto& b : buttons) b = map.Remap(b.get());
}

}  // namespace game
