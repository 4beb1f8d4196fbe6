// The store's modification screen: the silencer tab of the edited weapon.
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/MainMenu/StoreWeapons.h"
#include "game/MainMenu/WeaponImageUI.h"
#include "game/MainMenu/WeaponOfStore.h"
#include "game/UI/TouchButtonPointer.h"

namespace game {

void StoreWeapons::OpenSilencerTab(WeaponOfStore* weapon) {
    settingWeapon = weapon;
    if (patronScreen) patronScreen->SetActive(false);
    if (silencerScreen) silencerScreen->SetActive(true);
    if (messageScreen) messageScreen->SetActive(false);
    if (silencerTabButton && silencerTabButton->image)
        silencerTabButton->image->color = silencerTabButton->pressedColor;
    if (patronTabButton && patronTabButton->image) patronTabButton->image->color = patronTabButton->normalColor;
    if (!weapon || weapon->silencerList.empty()) {
        // The notice: this weapon takes no silencer of the store.
        if (silencerScreen) silencerScreen->SetActive(false);
        if (messageScreen) messageScreen->SetActive(true);
        if (messageWeaponIcon) messageWeaponIcon->SetIcon(weapon ? weapon->icon : nullptr);
        if (silencerEmptyText) silencerEmptyText->SetActive(true);
        if (patronTypeEmpty) patronTypeEmpty->SetActive(false);
    }
}

}  // namespace game
