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
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class StoreWeaponPatron;
class StoreWeapons;
class TouchButtonPointer;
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

    // ---- the row of the selection screen ----
    engine::GameObject* rowObject = nullptr;
    engine::Image* rowIcon = nullptr;
    engine::Text* rowCountText = nullptr;
    static inline engine::ObjectRef<engine::Transform> rowParent;  // the layout holding the rows

    // ---- the magazine editor ----
    TouchButtonPointer* selectButton = nullptr;  // first text: the name, second: the count
    StoreWeaponPatron* magazine = nullptr;       // the template slot view of this type
    std::vector<engine::ObjectRef<StoreWeaponPatron>> slotViews;
    static inline engine::Vector2 iconStartSize{0, 0};  // the preview's size as laid out
    static inline std::vector<engine::ObjectRef<engine::GameObject>> spacers;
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
    // cartridge there (and that cartridge's type shows the slot).
    void ShowSlot(WeaponOfStore* w, int magazineIndex);
    // Shows this type's view at the slot, in place of any view of that slot.
    void ShowSlot(int magazineIndex);
    void HideSlotViews();
    void PlaceSpacers();
    void ShowSpacerAt(int siblingIndex);
    // The delete button of a slot view of this type's pool empties its slot.
    bool OnClickButtonPatronDelete(StoreWeaponPatron* patron);
    // Every slot view of every type flashes (a press on a full magazine).
    void FlashAllViews();
    // Fills up to amount empty slots in order, showing and scrolling to each; returns how many
    // were loaded (0: the magazine is full, and every view flashes).
    int LoadIntoMagazine(int amount);
    // The press of the type's button: the preview and description, then repeats of one type
    // load more per press.
    int OnClickButton();
    int OnClickButton(TouchButtonPointer* /*button*/) { return OnClickButton(); }
    // Empties one slot of the shown weapon that holds this type and gives its cartridge back.
    bool DeleteSlot(int magazineIndex);

    // The first type of the list with that cartridge, else the first with the weapon's
    // standard cartridge, else none.
    static StoreAmmoType* FindAmmoType(const std::vector<StoreAmmoType*>& types, const WeaponCartridge* patron,
                                       const WeaponOfStore* w);
    // Picture sizing: scale = 1 / max(ref.w / box.w, ref.h / box.h), rounded to 0.01 (halves to
    // even). A collapsed box or reference gives the size unchanged rather than an infinite one.
    static engine::Vector2 FitSpriteToRect(engine::Vector2 reference, engine::Vector2 size, engine::Vector2 box);
    // The same with the picture of the store's first type of that caliber as the reference:
    // the image takes the size.
    void FitSpriteToRect(const std::string& caliber, engine::Vector2 size, engine::Image* image, engine::Vector2 box);
    // The sprite as its own reference, the image's present size as the box.
    static void FitSpriteToRect(engine::Vector2 size, engine::Image* image);
    StoreWeapons* store() const;

    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    // The type (of this caliber) whose cartridge a loaded slot holds.
    StoreAmmoType* TypeOf(const WeaponCartridge* c) const;
    std::vector<StoreAmmoType*> SameCaliber() const;
    void ApplyCountText();
};

}  // namespace game
