// One ammunition type of a store: its caliber, cartridge, picture, the pack that comes with a
// bought weapon of its caliber and the stock that cannot be lost (-1: unlimited). Its count is
// what the store shows; 9999 stands for unlimited.
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace engine {
class Text;
}

namespace game {

class WeaponCartridge;
class WeaponOfStore;

class StoreAmmoType : public engine::Component {
    ZS_COMPONENT(StoreAmmoType)
public:
    std::string caliberName;
    WeaponCartridge* cartrige = nullptr;
    engine::SpritePtr iconSprite;
    int buyNum = 0;
    int startNum = -1;
    engine::Text* countText = nullptr;
    int countValue = 9999;

    int count() const { return startNum == -1 ? 9999 : countValue; }
    void SetCount(int value);
    // A bought weapon of this caliber brings its pack: the stock grows by buyNum and is saved
    // under the store's stock key.
    void AddPurchasePack();

    // ---- the magazine editor ----
    std::string damageText, armorDamageText;
    WeaponOfStore* weapon = nullptr;  // the weapon whose magazine the editor shows
    bool shownForWeapon = false;      // the type belongs to the edited weapon's caliber
    static inline int lastClickedCartridgeId = 0;
    static inline int repeatClicks = 0;

    bool unlimited() const { return startNum == -1 || countValue == 9999; }
    // One cartridge taken from or given back to a limited count (an unlimited one stays).
    void Take() {
        if (!unlimited()) SetCount(std::max(0, count() - 1));
    }
    void GiveBack() {
        if (!unlimited()) SetCount(count() + 1);
    }
    // Cartridges loaded by one press after `repeats` presses of the same type before it.
    static int RepeatAmount(int repeats);
    // Prepares the type for the editor of that weapon: its count starts from the stock, less
    // what the other selected hand weapon already holds of it (the stock is shared).
    void ShowForWeapon(WeaponOfStore* w, WeaponOfStore* selectedMain, WeaponOfStore* selectedBackup);
    // Charges the slots of the other hand weapon that hold this type.
    void Subtract(WeaponOfStore* other);
    // Charges one slot of the shown pattern; an exhausted limited type leaves the standard
    // cartridge there.
    void ShowSlot(WeaponOfStore* w, int magazineIndex);
    // Fills up to amount empty slots in order; returns how many were loaded (0: the magazine is full).
    int LoadIntoMagazine(int amount);
    // The press of the type's button: repeats of one type load more per press.
    int OnClickButton();
    // Empties one slot of the shown weapon that holds this type and gives its cartridge back.
    bool DeleteSlot(int magazineIndex);

    // The first type of the list with that cartridge, else the first with the weapon's
    // standard cartridge, else none.
    static StoreAmmoType* FindAmmoType(const std::vector<StoreAmmoType*>& types, const WeaponCartridge* patron,
                                       const WeaponOfStore* w);
    // Picture sizing: scale = 1 / max(ref.w / box.w, ref.h / box.h), rounded to 0.01 (halves to
    // even). A collapsed box or reference gives the size unchanged rather than an infinite one.
    static engine::Vector2 FitSpriteToRect(engine::Vector2 reference, engine::Vector2 size, engine::Vector2 box);

    void Awake() override;
    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace game
