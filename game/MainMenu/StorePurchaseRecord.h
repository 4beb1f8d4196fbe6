// The purchase ledger of a run: one record per weapon bought (or given) in the run and one per
// finite ammunition stock, so that a game over can take back the most-liked weapons, the
// cartridges that came with them, or every purchase. Records are plain objects owned by the
// ledger of StoreWeapons.
#pragma once
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

namespace game {

class StoreAmmoType;
class WeaponCartridge;

class StorePurchaseRecord {
public:
    std::string localPrefsId;  // the key part behind the store id (weapon records: the weapon id)
    std::string fullPrefsId;   // the record's save-store key
    std::string idWeapon;      // "" for ammunition records
    std::string idStore;

    // A record of a weapon without a key of its own.
    explicit StorePurchaseRecord(const std::string& weaponId);
    // A record with its own key: writes 1 ("bought") under store id + localId.
    StorePurchaseRecord(const std::string& weaponId, const std::string& localId);
    virtual ~StorePurchaseRecord() = default;

    virtual void OnWeaponReverted(const std::string&) {}
    // Deletes the record's save-store entry.
    virtual void Revert();
    virtual void Finish() {}

    // The store id a new record belongs to: the current store's, else the run's.
    static std::string CurrentStoreId();
};

// A weapon that counts as bought in this run.
class WeaponPurchaseRecord : public StorePurchaseRecord {
public:
    engine::SpritePtr icon;
    int likesCache = -1;  // -1: not read yet

    WeaponPurchaseRecord(const std::string& weaponId, engine::SpritePtr icon);
    int likes();
    void SetLikes(int value);
    // Deletes this weapon's own keys: its bought mark and likes, its magazine pattern and its
    // mounted silencer. Keys of other weapons whose ids merely contain this one stay.
    void Revert() override;
};

// The finite stock of one ammunition type of the store.
class AmmoStockRecord : public StorePurchaseRecord {
public:
    bool resetStorageNum = false;
    std::vector<std::string> weapons;  // per store tile: its id when it takes this caliber, else ""
    bool isRemove = false;
    int startNum = 0, buyNum = 0;
    int lostNum = 0;  // cartridges taken back with a lost weapon
    engine::SpritePtr icon;
    WeaponCartridge* cartrige = nullptr;

    explicit AmmoStockRecord(StoreAmmoType* ammo);
    void OnWeaponReverted(const std::string& idWeapon) override;
    void Finish() override;

    // Called when an ammunition type is created: reads its stock and records a finite one.
    static void LoadStock(StoreAmmoType* ammoStore);
};

}  // namespace game
