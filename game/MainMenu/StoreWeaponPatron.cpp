/*
 * Switches one magazine slot between loaded and empty by showing or hiding its number, picture and
 * delete button. No separate flag holds that state: isRemove reads it back from the delete button,
 * so code that shows or hides this button also changes what the slot counts as. Loading a slot
 * also starts a short flash, and a press on delete goes up to the enclosing store.
 */
#include "game/MainMenu/StoreWeaponPatron.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/MainMenu/StoreAmmoType.h"
#include "game/MainMenu/StoreWeapons.h"

namespace game {

// A view without a delete button reports false, so it counts as loaded.
bool StoreWeaponPatron::isRemove() const { return deleteButton && !deleteButton->gameObject()->activeSelf(); }

void StoreWeaponPatron::Awake() {
    if (!signalAddedImage) signalAddedImage = GetComponent<engine::Image>();
    if (signalAddedImage) startImageColor = signalAddedImage->color;
    // A repeated Awake must not add a second handler, or one press would delete twice.
    if (deleteButton && !wired_) {
        wired_ = true;
        engine::ObjectRef<StoreWeaponPatron> self(this);
        deleteButton->onClick.Add(
            [self] {
                if (self) self->OnClickDelete();
            },
            this);
    }
}

void StoreWeaponPatron::SwitchAsAdded(int magazineIndex) {
    RunColorSignal();
    index = magazineIndex;
    if (title) {
        title->SetText(std::to_string(magazineIndex + 1));
        title->gameObject()->SetActive(true);
    }
    if (deleteButton) deleteButton->gameObject()->SetActive(true);
    if (icon) icon->gameObject()->SetActive(true);
}

void StoreWeaponPatron::SwitchAsAdded(int magazineIndex, const engine::SpritePtr& spriteIcon) {
    if (icon) {
        icon->SetSprite(spriteIcon);
        if (spriteIcon) icon->SetNativeSize();
    }
    SwitchAsAdded(magazineIndex);
}

void StoreWeaponPatron::SwitchAsRemoved() {
    if (icon) icon->gameObject()->SetActive(false);
    if (title) title->gameObject()->SetActive(false);
    if (deleteButton) deleteButton->gameObject()->SetActive(false);
}

void StoreWeaponPatron::RunColorSignal() {
    if (!gameObject()->activeInHierarchy()) return;
    // A flash still running would put the start colour back in the middle of the new one.
    StopAllCoroutines();
    StartCoroutine(ColorSignal());
}

engine::Routine StoreWeaponPatron::ColorSignal() {
    if (signalAddedImage) signalAddedImage->color = successfullyAddedColor;
    co_await engine::WaitForSecondsRealtime{0.3f};
    if (signalAddedImage) signalAddedImage->color = startImageColor;
}

void StoreWeaponPatron::OnDisable() {
    // Stopping the flash skips its last step, so the colour is restored here.
    if (signalAddedImage) signalAddedImage->color = startImageColor;
    StopAllCoroutines();
}

void StoreWeaponPatron::OnClickDelete() {
    StoreWeapons* store = GetComponentInParent<StoreWeapons>(true);
    if (!store) return;
    for (StoreAmmoType* t : store->ammoTypes()) t->OnClickButtonPatronDelete(this);
}

void StoreWeaponPatron::OnCloned(const engine::CloneMap& map) {
    title = map.Remap(title);
    icon = map.Remap(icon);
    deleteButton = map.Remap(deleteButton);
    signalAddedImage = map.Remap(signalAddedImage);
    // The clone's button needs a handler bound to the clone, which its own Awake adds.
    wired_ = false;
}

}  // namespace game
