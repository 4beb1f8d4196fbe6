#include "game/Weapon/WeaponSceneState.h"

namespace game {

WeaponSceneState::WeaponSceneState(CartridgeList pattern, CartridgeList chamber_, CartridgeList magazine_)
    : reloadPattern(std::move(pattern)), chamber(std::move(chamber_)), magazine(std::move(magazine_)) {}

WeaponSceneState& WeaponSceneState::Clear() {
    reloadPattern.reset();
    chamber.reset();
    magazine.reset();
    currentChamber = -1;
    currentMagazine = -1;
    return *this;
}

WeaponSceneState& WeaponSceneState::Update(const CartridgeList& pattern) {
    Clear();
    reloadPattern = pattern;
    return *this;
}

WeaponSceneState& WeaponSceneState::Update(WeaponHandBase* weapon) {
    if (!weapon) return Clear();
    currentChamber = weapon->currentChamber;
    currentMagazine = weapon->currentMagazine;
    reloadPattern = weapon->cartridgesList;
    chamber = *weapon->chamber();
    if (const CartridgeList* m = weapon->magazine()) magazine = *m;
    else magazine.reset();
    return *this;
}

void WeaponSceneState::OnSelectWeapon(WeaponHandBase* weapon) const {
    if (!weapon) return;
    // A pattern handed to a weapon that has not loaded yet (the store's, at a level's start) is
    // its first load: the first magazine, and the round chambered from it, follow the pattern.
    if (reloadPattern && !magazine && !chamber && !weapon->cartridgesStarted()) weapon->cartridgesList = *reloadPattern;
    weapon->StartCartridges();
    weapon->SetCartridges(reloadPattern ? &*reloadPattern : nullptr, magazine ? &*magazine : nullptr,
                          chamber ? &*chamber : nullptr, currentMagazine, currentChamber);
}

}  // namespace game
