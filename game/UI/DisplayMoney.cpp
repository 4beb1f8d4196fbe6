/*
 * Copies the saved money into a text on the same object; a later change of the saved value appears
 * only when UpdateText is called again.
 */
#include "game/UI/DisplayMoney.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/PrefsFile.h"

namespace game {

void DisplayMoney::Awake() {
    uiText = GetComponent<engine::Text>();
    UpdateText();
}

void DisplayMoney::UpdateText() {
    currentMoney = PrefsFile::GetInt("money", 0);
    if (uiText) uiText->SetText("$" + std::to_string(currentMoney));
}

void DisplayMoney::OnCloned(const engine::CloneMap& map) { uiText = map.Remap(uiText); }

}  // namespace game
