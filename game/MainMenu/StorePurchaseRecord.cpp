/*
 * Keeps a record of what a store purchase writes to the saved preferences, so that it can be
 * undone. Constructing a weapon or ammunition record already saves its key, and Revert deletes it.
 * LoadStock makes the ammunition records, for limited stocks, and puts them in the store's
 * purchaseLedger; OnWeaponReverted takes a lost weapon's pack back out.
 */
#include "game/MainMenu/StorePurchaseRecord.h"

#include <algorithm>

#include "engine/io/PlayerPrefs.h"
#include "game/MainMenu/StoreAmmoType.h"
#include "game/MainMenu/StoreWeapons.h"
#include "game/MainMenu/WeaponOfStore.h"
#include "game/Weapon/WeaponCartridge.h"
#include "game/core/PrefsFile.h"

namespace game {

std::string StorePurchaseRecord::CurrentStoreId() {
    StoreWeapons* s = StoreWeapons::current();
    return s ? s->idStore : StoreWeapons::id;
}

StorePurchaseRecord::StorePurchaseRecord(const std::string& weaponId) : idWeapon(weaponId), idStore(CurrentStoreId()) {}

StorePurchaseRecord::StorePurchaseRecord(const std::string& weaponId, const std::string& localId)
    : StorePurchaseRecord(weaponId) {
    localPrefsId = localId;
    fullPrefsId = idStore + localPrefsId;
    PrefsFile::SetInt(fullPrefsId, 1);
}

void StorePurchaseRecord::Revert() { PrefsFile::DeleteKey(fullPrefsId); }

WeaponPurchaseRecord::WeaponPurchaseRecord(const std::string& weaponId, engine::SpritePtr icon_)
    : StorePurchaseRecord(weaponId, weaponId), icon(std::move(icon_)) {}

int WeaponPurchaseRecord::likes() {
    // A cache of -1 means not read yet. Later calls skip the file, so SetLikes has to update both.
    if (likesCache == -1) likesCache = PrefsFile::GetInt(fullPrefsId + "Likes", 0);
    return likesCache;
}

void WeaponPurchaseRecord::SetLikes(int value) {
    PrefsFile::SetInt(fullPrefsId + "Likes", value);
    likesCache = value;
}

// The PatronList and Silencer keys live in PlayerPrefs, not in PrefsFile, so both places are
// cleared.
void WeaponPurchaseRecord::Revert() {
    PrefsFile::DeleteKey(fullPrefsId);
    PrefsFile::DeleteKey(fullPrefsId + "Likes");
    engine::PlayerPrefs::DeleteKey(fullPrefsId + "PatronList");
    engine::PlayerPrefs::DeleteKey(fullPrefsId + "Silencer");
}

// Uses the base constructor that saves nothing, because the key here is built from the cartridge.
AmmoStockRecord::AmmoStockRecord(StoreAmmoType* ammo) : StorePurchaseRecord("") {
    StoreWeapons* store = StoreWeapons::current();
    resetStorageNum = store && store->gameAmmoReset;
    cartrige = ammo->cartrige;
    startNum = ammo->startNum;
    buyNum = ammo->buyNum;
    icon = ammo->iconSprite;
    fullPrefsId = idStore + (cartrige ? cartrige->idString : std::string()) + "total";
    // A weapon of another caliber leaves an empty string, which OnWeaponReverted skips.
    if (store)
        for (WeaponOfStore* w : store->weapons)
            weapons.push_back(w && w->caliber() == ammo->caliberName ? w->id : std::string());
    PrefsFile::SetInt(fullPrefsId, cartrige ? cartrige->totalStockNum : -1);
}

void AmmoStockRecord::LoadStock(StoreAmmoType* ammoStore) {
    if (!StoreWeapons::ammoRecordsEnabled || !ammoStore || !ammoStore->cartrige) return;
    StoreWeapons* store = StoreWeapons::current();
    const std::string storeId = store ? store->idStore : StoreWeapons::id;
    // With no saved value, a limited type starts with one pack where ammunition resets and as
    // unlimited (-1) elsewhere.
    const int def = store && store->gameAmmoReset && ammoStore->startNum != -1 ? ammoStore->buyNum : -1;
    const int stock =
        ammoStore->startNum == -1 ? -1 : PrefsFile::GetInt(storeId + ammoStore->cartrige->idString + "total", def);
    // Set before the record is made, since its constructor saves totalStockNum under the key.
    ammoStore->cartrige->totalStockNum = stock;
    ammoStore->SetCount(stock);
    if (stock == -1) return;
    StoreWeapons::purchaseLedger.push_back(std::make_unique<AmmoStockRecord>(ammoStore));
}

void AmmoStockRecord::OnWeaponReverted(const std::string& lost) {
    if (isRemove) return;
    if (resetStorageNum) {
        Revert();
        isRemove = true;
        return;
    }
    for (const std::string& w : weapons) {
        if (w.empty() || w != lost) continue;
        // The saved stock loses one pack but stays at startNum or above. With 30 saved and in the
        // cartridge, buyNum 30 and startNum 10, 10 remain and lostNum is 20.
        PrefsFile::SetInt(fullPrefsId, std::max({0, startNum, PrefsFile::GetInt(fullPrefsId, 0) - buyNum}));
        isRemove = true;
        const int total = cartrige ? cartrige->totalStockNum : 0;
        lostNum = std::min(buyNum, std::max(0, total - startNum));
    }
}

void AmmoStockRecord::Finish() {
    if (resetStorageNum) Revert();
}

}  // namespace game
