/*
 * Keeps the store's figures in three function-local tables, each built on the first call and
 * handed out by const reference for the rest of the process. The tables are tied together by value
 * rather than by pointer: a weapon row names its tab by index into the categories, and the ids of
 * weapons and cartridges are plain strings that have to equal those in the weapon catalog. A
 * renamed id or a changed rate of fire therefore has to be edited in both places.
 */
#include "content/data/weapons/StoreCatalog.h"

namespace content {

// The position in this list is the number that StoreWeaponRow::category holds, so 0 is the blades
// and bows tab and 2 the shotguns. A category put in front would move every weapon one tab along;
// a new one belongs at the end.
const std::vector<StoreCategory>& StoreCategories() {
    static const std::vector<StoreCategory> c = {
        {"Blades and bows", "Холодное и луки"},
        {"Firearms", "Огнестрельное"},
        {"Shotguns", "Дробовики"},
    };
    return c;
}

// Rows pair with the hand weapons by id, not by position: the bow is second here and third in the
// weapon table. The shotgun's 96 is 8 pellets of 12. Fields left out keep the defaults of the
// struct, which is why the bow alone is video-locked.
const std::vector<StoreWeaponRow>& StoreWeaponRows() {
    // Damage and armour damage per hit follow the cartridges (a shotgun hit is its eight
    // pellets); the rate is shots a minute; the noise is what the zombies hear.
    static const std::vector<StoreWeaponRow> rows = {
        {.id = "axe", .category = 0, .cost = 250, .nameEn = "Axe", .nameRu = "Топор", .damage = 15,
         .damageArmor = 3, .magazineSize = 0, .speedShot = 90, .timeReload = 0, .automat = false,
         .profitHit = 1.5f, .noiseVolume = 1},
        {.id = "bow", .category = 0, .cost = 600, .nameEn = "Bow", .nameRu = "Лук", .damage = 7,
         .damageArmor = 2.8f, .magazineSize = 1, .speedShot = 120, .timeReload = 0.8f, .automat = false,
         .profitHit = 1.3f, .noiseVolume = 1, .videoLock = true},
        {.id = "musket", .category = 0, .cost = 400, .nameEn = "Musket", .nameRu = "Мушкет", .damage = 9,
         .damageArmor = 5.4f, .magazineSize = 1, .speedShot = 60, .timeReload = 3.2f, .automat = false,
         .profitHit = 1.2f, .noiseVolume = 12},
        {.id = "pistol", .category = 1, .cost = 350, .nameEn = "Pistol", .nameRu = "Пистолет", .damage = 3,
         .damageArmor = 0.9f, .magazineSize = 12, .speedShot = 400, .timeReload = 1.6f, .automat = false,
         .profitHit = 1, .noiseVolume = 6},
        {.id = "rifle", .category = 1, .cost = 1800, .nameEn = "Assault rifle", .nameRu = "Автомат", .damage = 4,
         .damageArmor = 1.2f, .magazineSize = 30, .speedShot = 650, .timeReload = 2.35f, .automat = true,
         .profitHit = 1, .noiseVolume = 8},
        {.id = "machinegun", .category = 1, .cost = 3500, .nameEn = "Machine gun", .nameRu = "Пулемёт", .damage = 4,
         .damageArmor = 1.2f, .magazineSize = 100, .speedShot = 800, .timeReload = 4.5f, .automat = true,
         .profitHit = 0.8f, .noiseVolume = 9},
        {.id = "shotgun", .category = 2, .cost = 900, .nameEn = "Shotgun", .nameRu = "Дробовик", .damage = 96,
         .damageArmor = 9.6f, .magazineSize = 6, .speedShot = 70, .timeReload = 0.55f, .automat = false,
         .profitHit = 0.9f, .noiseVolume = 10},
    };
    return rows;
}

// Two rows may share a caliber: 5.45x39 and 12x70 each list an unlimited plain type first and a
// counted one after it. The armour-piercing row gives a pack of 30 and keeps a floor of 0.
const std::vector<StoreAmmoRow>& StoreAmmoRows() {
    static const std::vector<StoreAmmoRow> rows = {
        {.caliber = "9x19", .cartridge = "9x19", .buyNum = 0, .startNum = -1, .damageEn = "Damage: normal",
         .damageRu = "Урон: обычный", .armorEn = "Armour: weak", .armorRu = "Броня: слабо"},
        {.caliber = "5.45x39", .cartridge = "5.45x39", .buyNum = 0, .startNum = -1, .damageEn = "Damage: normal",
         .damageRu = "Урон: обычный", .armorEn = "Armour: weak", .armorRu = "Броня: слабо"},
        {.caliber = "5.45x39", .cartridge = "5.45x39 AP", .buyNum = 30, .startNum = 0, .damageEn = "Damage: normal",
         .damageRu = "Урон: обычный", .armorEn = "Armour: pierces", .armorRu = "Броня: пробивает"},
        {.caliber = "12x70", .cartridge = "12x70", .buyNum = 0, .startNum = -1, .damageEn = "Damage: spread",
         .damageRu = "Урон: разлёт", .armorEn = "Armour: weak", .armorRu = "Броня: слабо"},
        {.caliber = "12x70", .cartridge = "12x70 slug", .buyNum = 10, .startNum = 0, .damageEn = "Damage: heavy",
         .damageRu = "Урон: тяжёлый", .armorEn = "Armour: strong", .armorRu = "Броня: сильно"},
    };
    return rows;
}

}  // namespace content
