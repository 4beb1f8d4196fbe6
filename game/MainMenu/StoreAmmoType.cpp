#include "game/MainMenu/StoreAmmoType.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Text.h"
#include "game/MainMenu/StorePurchaseRecord.h"
#include "game/MainMenu/StoreWeapons.h"
#include "game/MainMenu/WeaponOfStore.h"
#include "game/Weapon/WeaponCartridge.h"
#include "game/core/PrefsFile.h"

namespace game {

void StoreAmmoType::SetCount(int value) {
    // A stock of -1 is unlimited too (a limited type whose store keeps no stock for it).
    countValue = startNum == -1 || value == -1 ? 9999 : std::max(0, value);
    if (countText) countText->SetText(countValue == 9999 ? "\xE2\x88\x9E" : std::to_string(countValue));
}

void StoreAmmoType::AddPurchasePack() {
    if (startNum == -1 || !cartrige) return;
    // A stock of -1 is unlimited: a pack adds nothing to it (rather than leaving buyNum - 1).
    if (cartrige->totalStockNum == -1) return;
    cartrige->totalStockNum += buyNum;
    StoreWeapons* store = StoreWeapons::current();
    const std::string storeId = store ? store->idStore : StoreWeapons::id;
    PrefsFile::SetInt(storeId + cartrige->idString + "total", cartrige->totalStockNum);
    SetCount(cartrige->totalStockNum);
}

int StoreAmmoType::RepeatAmount(int repeats) {
    if (repeats < 5) return 1;
    if (repeats < 10) return 2;
    if (repeats < 20) return 5;
    return 10;
}

void StoreAmmoType::ShowForWeapon(WeaponOfStore* w, WeaponOfStore* selectedMain, WeaponOfStore* selectedBackup) {
    shownForWeapon = w && w->caliber() == caliberName;
    if (!shownForWeapon) return;
    weapon = w;
    SetCount(cartrige ? cartrige->totalStockNum : -1);
    if (w != selectedMain) Subtract(selectedMain);
    else if (w != selectedBackup) Subtract(selectedBackup);
}

void StoreAmmoType::Subtract(WeaponOfStore* other) {
    if (!other || !cartrige) return;
    for (WeaponCartridge*& slot : other->magazineSlots) {
        if (slot != cartrige) continue;
        if (!unlimited() && count() == 0) slot = other->patron;
        Take();
    }
}

void StoreAmmoType::ShowSlot(WeaponOfStore* w, int magazineIndex) {
    if (!shownForWeapon || !w || magazineIndex < 0 || magazineIndex >= static_cast<int>(w->magazineSlots.size()))
        return;
    WeaponCartridge*& slot = w->magazineSlots[static_cast<size_t>(magazineIndex)];
    if (slot != cartrige) return;
    if (unlimited()) return;
    if (count() > 0) Take();
    else slot = w->patron;
}

int StoreAmmoType::LoadIntoMagazine(int amount) {
    if (!weapon || !cartrige) return 0;
    int loaded = 0;
    for (WeaponCartridge*& slot : weapon->magazineSlots) {
        if (amount <= 0) break;
        if (slot) continue;
        slot = !unlimited() && count() <= 0 ? weapon->patron : cartrige;
        Take();
        --amount;
        ++loaded;
    }
    return loaded;
}

int StoreAmmoType::OnClickButton() {
    const int id = cartrige ? cartrige->GetInstanceID() : 0;
    repeatClicks = id == lastClickedCartridgeId ? repeatClicks + 1 : 0;
    lastClickedCartridgeId = id;
    return LoadIntoMagazine(RepeatAmount(repeatClicks));
}

bool StoreAmmoType::DeleteSlot(int magazineIndex) {
    if (!shownForWeapon || !weapon || magazineIndex < 0 || magazineIndex >= static_cast<int>(weapon->magazineSlots.size()))
        return false;
    WeaponCartridge*& slot = weapon->magazineSlots[static_cast<size_t>(magazineIndex)];
    if (!slot || slot != cartrige) return false;
    slot = nullptr;
    GiveBack();
    return true;
}

StoreAmmoType* StoreAmmoType::FindAmmoType(const std::vector<StoreAmmoType*>& types, const WeaponCartridge* patron,
                                           const WeaponOfStore* w) {
    for (StoreAmmoType* t : types)
        if (t->cartrige == patron) return t;
    if (w)
        for (StoreAmmoType* t : types)
            if (t->cartrige == w->patron) return t;
    return nullptr;
}

engine::Vector2 StoreAmmoType::FitSpriteToRect(engine::Vector2 reference, engine::Vector2 size, engine::Vector2 box) {
    const float k = std::max(reference.x / box.x, reference.y / box.y);
    // A collapsed box (or picture) has no scale: keep the size rather than make it infinite.
    if (!std::isfinite(k) || k <= 0) return size;
    const float scale = 1.0f / k;
    auto round2 = [](float v) { return std::nearbyint(v * 100.0f) / 100.0f; };
    return {round2(size.x * scale), round2(size.y * scale)};
}

void StoreAmmoType::OnCloned(const engine::CloneMap& map) { countText = map.Remap(countText); }

void StoreAmmoType::Awake() { AmmoStockRecord::LoadStock(this); }

}  // namespace game
