// The store's modification screen: the magazine tab of the edited weapon (its pattern loaded
// slot by slot from the ammunition types of its caliber, cleared and restored).
#include <algorithm>
#include <cmath>

#include "game/MainMenu/StoreAmmoType.h"
#include "game/MainMenu/StoreWeapons.h"
#include "game/MainMenu/WeaponOfStore.h"
#include "game/Weapon/WeaponCartridge.h"

namespace game {

bool StoreWeapons::OpenPatronTab(WeaponOfStore* weapon) {
    settingWeapon = weapon;
    if (!weapon) return false;
    const std::vector<StoreAmmoType*> types = ammoTypes();
    const std::string caliber = weapon->caliber();
    if (caliber.empty() ||
        std::none_of(types.begin(), types.end(), [&](StoreAmmoType* t) { return t->caliberName == caliber; }))
        return false;
    for (StoreAmmoType* t : types) t->ShowForWeapon(weapon, selectedMain, selectedBackup);
    for (size_t i = 0; i < weapon->magazineSlots.size(); ++i)
        for (StoreAmmoType* t : types)
            if (t->cartrige == weapon->magazineSlots[i]) {
                t->ShowSlot(weapon, static_cast<int>(i));
                break;
            }
    if (!weapon->magazineSlots.empty())
        if (StoreAmmoType* first = StoreAmmoType::FindAmmoType(types, weapon->magazineSlots[0], weapon))
            first->OnClickButton();
    return true;
}

bool StoreWeapons::PressAmmoType(StoreAmmoType* type) {
    if (!type || !settingWeapon || type->weapon != settingWeapon) return false;
    return type->OnClickButton() > 0;
}

void StoreWeapons::ClearMagazine() {
    WeaponOfStore* w = settingWeapon;
    if (!w) return;
    const std::vector<StoreAmmoType*> types = ammoTypes();
    lastClearWeaponMagazine = w->magazineSlots;
    // Each cartridge goes back to its type once: an empty slot holds nothing to give back.
    for (WeaponCartridge*& slot : w->magazineSlots) {
        if (!slot) continue;
        if (StoreAmmoType* t = StoreAmmoType::FindAmmoType(types, slot, w)) t->GiveBack();
        slot = nullptr;
    }
}

void StoreWeapons::CancelClearMagazine() {
    WeaponOfStore* w = settingWeapon;
    if (!w || w->magazineSlots.size() != lastClearWeaponMagazine.size()) return;
    const std::vector<StoreAmmoType*> types = ammoTypes();
    // What was loaded since the clear goes back first, once, so the copy is charged afresh.
    for (WeaponCartridge*& slot : w->magazineSlots) {
        if (!slot) continue;
        if (StoreAmmoType* t = StoreAmmoType::FindAmmoType(types, slot, w)) t->GiveBack();
        slot = nullptr;
    }
    for (size_t i = 0; i < lastClearWeaponMagazine.size(); ++i) {
        WeaponCartridge* was = lastClearWeaponMagazine[i];
        if (!was) continue;
        StoreAmmoType* t = StoreAmmoType::FindAmmoType(types, was, w);
        if (t && !t->unlimited() && t->count() <= 0)
            t = StoreAmmoType::FindAmmoType(types, w->patron, w);  // exhausted: the standard cartridge
        w->magazineSlots[i] = t ? t->cartrige : w->patron;
        if (t) t->Take();
    }
}

float StoreWeapons::MagazineContentHeight(int slots, float slotHeight, int step, float spacerHeight) {
    const int n = std::max(0, slots);
    const int spacers = step > 0 ? std::max(0, (n + step - 1) / step - 1) : 0;
    return static_cast<float>(n) * std::floor(slotHeight) + std::floor(spacerHeight) * static_cast<float>(spacers);
}

std::vector<int> StoreWeapons::SpacerPositions(int slots, int step) {
    std::vector<int> at;
    if (step <= 0) return at;
    for (int k = 1; slots > k * step; ++k) at.push_back(k * step + (k - 1));
    return at;
}

}  // namespace game
