#include "game/MainMenu/StoreAmmoType.h"

#include <algorithm>

#include "engine/ui/Text.h"
#include "game/MainMenu/StorePurchaseRecord.h"
#include "game/MainMenu/StoreWeapons.h"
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
    cartrige->totalStockNum += buyNum;
    StoreWeapons* store = StoreWeapons::current();
    const std::string storeId = store ? store->idStore : StoreWeapons::id;
    PrefsFile::SetInt(storeId + cartrige->idString + "total", cartrige->totalStockNum);
    SetCount(cartrige->totalStockNum);
}

void StoreAmmoType::OnCloned(const engine::CloneMap& map) { countText = map.Remap(countText); }

void StoreAmmoType::Awake() { AmmoStockRecord::LoadStock(this); }

}  // namespace game
