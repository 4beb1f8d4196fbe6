// The store's side of every weapon of the catalog: its price, display names, the figures the
// selection screen shows, the money per point of damage it earns in a level, and its category
// (the store tab it sits under). Plain data that the start screens' stores are built from.
#pragma once
#include <string>
#include <vector>

namespace content {

struct StoreCategory {
    std::string nameEn, nameRu;
};

struct StoreWeaponRow {
    std::string id;  // the hand weapon's id
    int category = 0;
    int cost = 0;
    std::string nameEn, nameRu;
    float damage = 0, damageArmor = 0, magazineSize = 0, speedShot = 0, timeReload = 0;
    bool automat = false;
    float profitHit = 1;
    float noiseVolume = 0;
    bool videoLock = false;  // sold only once a rewarded video has run
};

// An ammunition type sold for a caliber: its cartridge, the pack that comes with a bought weapon
// of the caliber, the stock that cannot be lost (-1: unlimited) and its two description lines.
struct StoreAmmoRow {
    std::string caliber;
    std::string cartridge;  // the cartridge's id
    int buyNum = 0;
    int startNum = -1;
    std::string damageEn, damageRu, armorEn, armorRu;
};

const std::vector<StoreCategory>& StoreCategories();
const std::vector<StoreAmmoRow>& StoreAmmoRows();
// Every weapon of the catalog, in the order of the store's grids.
const std::vector<StoreWeaponRow>& StoreWeaponRows();

}  // namespace content
