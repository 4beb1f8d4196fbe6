/*
 * Runs one ammunition type on the store's screens: its stock, its row and the views of the
 * magazine slots it fills. Awake loads the stock and builds the row. ShowForWeapon then copies the
 * stock into a working count and resets the views; it must run before the slot methods, which need
 * the weapon it sets. Clicks and deletions change the weapon's magazineSlots and the working
 * count, while a purchase changes the cartridge's totalStockNum. The spacers, row parent, preview
 * size and click streak are static, so the types share them.
 */
#include "game/MainMenu/StoreAmmoType.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/MainMenu/StorePurchaseRecord.h"
#include "game/MainMenu/StoreWeaponPatron.h"
#include "game/MainMenu/StoreWeapons.h"
#include "game/MainMenu/WeaponOfStore.h"
#include "game/UI/TouchButtonPointer.h"
#include "game/Weapon/WeaponCartridge.h"
#include "game/core/PrefsFile.h"

namespace game {

namespace {
engine::Vector2 SpriteSize(const engine::SpritePtr& s) {
    if (!s) return {0, 0};
    const engine::Rect r = s->rect();
    return {r.width, r.height};
}
engine::Vector2 ImageSize(const engine::Image* image) {
    const auto* rt = image ? image->GetComponent<engine::RectTransform>() : nullptr;
    return rt ? rt->sizeDelta() : engine::Vector2{0, 0};
}
void SetImageSize(engine::Image* image, engine::Vector2 size) {
    if (auto* rt = image ? image->GetComponent<engine::RectTransform>() : nullptr) rt->SetSizeDelta(size);
}
}  // namespace

// The store this type sits under is preferred; the current store is the fallback for a type placed
// outside one.
StoreWeapons* StoreAmmoType::store() const {
    if (StoreWeapons* s = GetComponentInParent<StoreWeapons>(true)) return s;
    return StoreWeapons::current();
}

std::vector<StoreAmmoType*> StoreAmmoType::SameCaliber() const {
    std::vector<StoreAmmoType*> out;
    if (StoreWeapons* s = store())
        for (StoreAmmoType* t : s->ammoTypes())
            if (t->caliberName == caliberName) out.push_back(t);
    return out;
}

// Without a store, this type can answer just for its own cartridge. With one, a cartridge that has
// no type resolves to the type of the edited weapon's standard cartridge, so the result may hold a
// different cartridge from the one asked for.
StoreAmmoType* StoreAmmoType::TypeOf(const WeaponCartridge* c) const {
    StoreWeapons* s = store();
    if (!s) return c == cartrige ? const_cast<StoreAmmoType*>(this) : nullptr;
    return FindAmmoType(s->ammoTypes(), c, weapon);
}

void StoreAmmoType::ApplyCountText() {
    // Looked up on first need, because SetCount can run before anything has assigned the text.
    if (!countText && selectButton) {
        const auto texts = selectButton->GetComponentsInChildren<engine::Text>(true);
        if (texts.size() > 1) countText = texts[1];
    }
    if (countText) countText->SetText(countValue == 9999 ? "\xE2\x88\x9E" : std::to_string(countValue));
}

void StoreAmmoType::SetCount(int value) {
    // A stock of -1 is unlimited too (a limited type whose store keeps no stock for it).
    countValue = startNum == -1 || value == -1 ? 9999 : std::max(0, value);
    ApplyCountText();
}

void StoreAmmoType::AddPurchasePack() {
    if (startNum == -1 || !cartrige) return;
    // A stock of -1 is unlimited: a pack adds nothing to it (rather than leaving buyNum - 1).
    if (cartrige->totalStockNum == -1) return;
    // With buyNum 20, a stock of 30 becomes 50. Cartridge, saved key and shown count change
    // together, and the key must be built as in AmmoStockRecord::LoadStock, or the next load
    // misses the pack.
    cartrige->totalStockNum += buyNum;
    StoreWeapons* store = StoreWeapons::current();
    const std::string storeId = store ? store->idStore : StoreWeapons::id;
    PrefsFile::SetInt(storeId + cartrige->idString + "total", cartrige->totalStockNum);
    SetCount(cartrige->totalStockNum);
}

// Repeats count from 0, so the first five presses load 1 each, presses 6 to 10 load 2, presses 11
// to 20 load 5 and later ones 10.
int StoreAmmoType::RepeatAmount(int repeats) {
    if (repeats < 5) return 1;
    if (repeats < 10) return 2;
    if (repeats < 20) return 5;
    return 10;
}

void StoreAmmoType::ShowForWeapon(WeaponOfStore* w, WeaponOfStore* selectedMain, WeaponOfStore* selectedBackup) {
    // Runs before the caliber test, so that a type that drops out of the editor leaves no views
    // behind.
    HideSlotViews();
    shownForWeapon = w && w->caliber() == caliberName;
    gameObject()->SetActive(shownForWeapon);
    if (!shownForWeapon) return;
    weapon = w;
    SetCount(cartrige ? cartrige->totalStockNum : -1);
    // Just the other weapon is charged here; the slots of w are charged by ShowSlot. With a stock
    // of 5 and 3 of them in the other weapon, the count starts at 2.
    if (w != selectedMain) Subtract(selectedMain);
    else if (w != selectedBackup) Subtract(selectedBackup);
}

void StoreAmmoType::Subtract(WeaponOfStore* other) {
    if (!other || !cartrige) return;
    // Taken by reference, since a slot the stock cannot cover is rewritten to that weapon's
    // standard cartridge. With 2 left and three slots of this type, the third slot changes and the
    // count stays at 0.
    for (WeaponCartridge*& slot : other->magazineSlots) {
        if (slot != cartrige) continue;
        if (!unlimited() && count() == 0) slot = other->patron;
        Take();
    }
}

void StoreAmmoType::ShowSlot(WeaponOfStore* w, int magazineIndex) {
    if (!shownForWeapon || !w || magazineIndex < 0 || magazineIndex >= static_cast<int>(w->magazineSlots.size()))
        return;
    // A reference again, so that a replacement lands in the weapon itself. A slot holding another
    // cartridge is skipped without a charge.
    WeaponCartridge*& slot = w->magazineSlots[static_cast<size_t>(magazineIndex)];
    if (slot != cartrige) return;
    StoreAmmoType* shows = this;
    if (!unlimited()) {
        if (count() > 0) Take();
        else {
            slot = w->patron;
            shows = TypeOf(slot);
        }
    }
    if (shows) shows->ShowSlot(magazineIndex);
}

void StoreAmmoType::ShowSlot(int magazineIndex) {
    if (!shownForWeapon || !magazine) return;
    // Hides the view of this caliber that stands at the index, then sends hidden views behind the
    // shown ones. That lets sibling positions line up with magazine indexes, which SetSiblingIndex
    // below relies on. The spacers leave the row for the same reason and come back through
    // PlaceSpacers.
    for (StoreAmmoType* t : SameCaliber())
        for (auto& v : t->slotViews) {
            if (!v) continue;
            if (v->index == magazineIndex) v->gameObject()->SetActive(false);
            if (!v->gameObject()->activeSelf()) v->transform()->SetAsLastSibling();
        }
    for (auto& sp : spacers)
        if (sp) {
            sp->transform()->SetAsLastSibling();
            sp->SetActive(false);
        }
    StoreWeaponPatron* view = nullptr;
    // A hidden view of the pool is reused first; the template is copied when none is free.
    for (auto& v : slotViews)
        if (v && !v->gameObject()->activeSelf()) {
            view = v.get();
            break;
        }
    if (!view) {
        view = engine::Instantiate(magazine, magazine->transform()->parent());
        slotViews.emplace_back(view);
    }
    view->gameObject()->SetActive(true);
    view->transform()->SetSiblingIndex(magazineIndex);
    view->SwitchAsAdded(magazineIndex, iconSprite);
    PlaceSpacers();
}

void StoreAmmoType::HideSlotViews() {
    // The first call makes the pool's first copy and turns the template off. Later copies come
    // from ShowSlot.
    if (magazine) {
        if (slotViews.empty()) {
            slotViews.emplace_back(engine::Instantiate(magazine, magazine->transform()->parent()));
            magazine->gameObject()->SetActive(false);
        }
    }
    for (auto& v : slotViews)
        if (v) v->gameObject()->SetActive(false);
    StoreWeapons* s = store();
    engine::RectTransform* spacer = s ? s->patronSpaceStep : nullptr;
    // The first type to get here makes the shared spacer copy and hides the store's original. This
    // also refills the list after OnDestroy has cleared it.
    if (spacers.empty() && spacer) {
        spacers.emplace_back(engine::Instantiate(spacer->gameObject(), spacer->transform()->parent()));
        spacer->gameObject()->SetActive(false);
    }
    for (auto& sp : spacers)
        if (sp) {
            sp->SetActive(false);
            sp->transform()->SetAsLastSibling();
        }
}

void StoreAmmoType::PlaceSpacers() {
    if (!weapon) return;
    // Inserting a spacer moves the siblings behind it on by one, so the order of the positions
    // matters.
    for (int at :
         StoreWeapons::SpacerPositions(static_cast<int>(weapon->magazineSlots.size()), weapon->patronListSpaceStep))
        ShowSpacerAt(at);
}

void StoreAmmoType::ShowSpacerAt(int siblingIndex) {
    engine::GameObject* sp = nullptr;
    for (auto& s : spacers)
        if (s && !s->activeSelf()) {
            sp = s.get();
            break;
        }
    if (!sp) {
        StoreWeapons* s = store();
        engine::RectTransform* spacer = s ? s->patronSpaceStep : nullptr;
        if (!spacer) return;
        sp = engine::Instantiate(spacer->gameObject(), spacer->transform()->parent());
        spacers.emplace_back(sp);
    }
    sp->SetActive(true);
    sp->transform()->SetSiblingIndex(siblingIndex);
}

// Accepts a view that comes from this type's own pool and whose slot still holds this cartridge.
// The view is switched after the slot has really been emptied, so the two stay in step.
bool StoreAmmoType::OnClickButtonPatronDelete(StoreWeaponPatron* patron) {
    if (!patron || !shownForWeapon) return false;
    const bool mine = std::any_of(slotViews.begin(), slotViews.end(), [&](const auto& v) { return v.get() == patron; });
    if (!mine || !DeleteSlot(patron->index)) return false;
    patron->SwitchAsRemoved();
    return true;
}

void StoreAmmoType::FlashAllViews() {
    StoreWeapons* s = store();
    if (!s) return;
    for (StoreAmmoType* t : s->ammoTypes())
        for (auto& v : t->slotViews)
            if (v) v->RunColorSignal();
}

int StoreAmmoType::LoadIntoMagazine(int amount) {
    if (!weapon || !cartrige) return 0;
    int loaded = 0;
    StoreWeapons* s = store();
    for (size_t i = 0; i < weapon->magazineSlots.size() && amount > 0; ++i) {
        WeaponCartridge*& slot = weapon->magazineSlots[i];
        // Filled slots are passed over and use up none of the amount.
        if (slot) continue;
        // Once the count is spent, further slots get the standard cartridge, so a press still
        // fills as many slots as it should. With a count of 1 and an amount of 2, the first empty
        // slot gets this type and the second the standard one; Take leaves a count of 0 alone.
        slot = !unlimited() && count() <= 0 ? weapon->patron : cartrige;
        if (StoreAmmoType* shows = TypeOf(slot)) shows->ShowSlot(static_cast<int>(i));
        Take();
        --amount;
        ++loaded;
        if (s) s->ScrollToSlot(static_cast<int>(i));
    }
    if (loaded == 0) FlashAllViews();
    return loaded;
}

int StoreAmmoType::OnClickButton() {
    if (StoreWeapons* s = store()) {
        if (s->patronIconLast) {
            // Recorded once, while the preview still has its laid-out size. The fitting below
            // resizes that image, so measuring it again on a later press would take the last
            // fitted size as the box.
            if (iconStartSize.x == 0 && iconStartSize.y == 0) iconStartSize = ImageSize(s->patronIconLast);
            s->patronIconLast->SetSprite(iconSprite);
            FitSpriteToRect(caliberName, SpriteSize(iconSprite), s->patronIconLast, iconStartSize);
        }
        if (s->patronSpecs) s->patronSpecs->SetText(damageText + "\n" + armorDamageText);
    }
    const int id = cartrige ? cartrige->GetInstanceID() : 0;
    // A press on a type with another cartridge resets the streak to 0, so its first press loads
    // one cartridge.
    repeatClicks = id == lastClickedCartridgeId ? repeatClicks + 1 : 0;
    lastClickedCartridgeId = id;
    return LoadIntoMagazine(RepeatAmount(repeatClicks));
}

bool StoreAmmoType::DeleteSlot(int magazineIndex) {
    if (!shownForWeapon || !weapon || magazineIndex < 0 || magazineIndex >= static_cast<int>(weapon->magazineSlots.size()))
        return false;
    WeaponCartridge*& slot = weapon->magazineSlots[static_cast<size_t>(magazineIndex)];
    // The cartridge goes back to this type's count, so the slot must hold it. A slot that was
    // switched to the standard cartridge is refused here.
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
    // The larger ratio decides, so the reference fits the box in both directions. A reference of
    // 200 by 100 in a box of 100 by 100 gives k = 2, and a picture of 120 by 60 becomes 60 by 30.
    const float k = std::max(reference.x / box.x, reference.y / box.y);
    // A collapsed box (or picture) has no scale: keep the size rather than make it infinite.
    if (!std::isfinite(k) || k <= 0) return size;
    const float scale = 1.0f / k;
    auto round2 = [](float v) { return std::nearbyint(v * 100.0f) / 100.0f; };
    return {round2(size.x * scale), round2(size.y * scale)};
}

void StoreAmmoType::FitSpriteToRect(const std::string& caliber, engine::Vector2 size, engine::Image* image,
                                    engine::Vector2 box) {
    // One reference per caliber keeps its pictures in proportion to each other. When no type
    // matches, the picture is its own reference.
    engine::Vector2 reference = size;
    if (StoreWeapons* s = store())
        for (StoreAmmoType* t : s->ammoTypes())
            if (t->caliberName == caliber) {
                reference = SpriteSize(t->iconSprite);
                break;
            }
    SetImageSize(image, FitSpriteToRect(reference, size, box));
}

void StoreAmmoType::FitSpriteToRect(engine::Vector2 size, engine::Image* image) {
    SetImageSize(image, FitSpriteToRect(size, size, ImageSize(image)));
}

// The pointers are moved over to the clone's own objects. The pool is dropped instead, so that the
// clone does not drive the original's views; HideSlotViews fills it again.
void StoreAmmoType::OnCloned(const engine::CloneMap& map) {
    countText = map.Remap(countText);
    selectButton = map.Remap(selectButton);
    magazine = map.Remap(magazine);
    rowObject = map.Remap(rowObject);
    rowIcon = map.Remap(rowIcon);
    rowCountText = map.Remap(rowCountText);
    slotViews.clear();
}

void StoreAmmoType::Awake() {
    // Must come first: the row, the texts and the save below use the stock it loads.
    AmmoStockRecord::LoadStock(this);
    StoreWeapons* s = store();
    // The type's row on the selection screen, a copy of the store's template row.
    if (s && s->buyAmmoElement && cartrige) {
        // The layout is searched for while rowParent is unset; later types reuse it until an
        // OnDestroy resets it.
        if (!rowParent && s->buyAmmoScreen)
            if (auto* group = s->buyAmmoScreen->GetComponentInChildren<engine::LayoutGroup>(true))
                rowParent = engine::ObjectRef<engine::Transform>(group->transform());
        engine::Transform* parent = rowParent ? rowParent.get() : s->buyAmmoElement->transform()->parent();
        rowObject = engine::Instantiate(s->buyAmmoElement, parent);
        rowObject->SetName(cartrige->idString);
        rowObject->SetActive(true);
        rowIcon = rowObject->GetComponentInChildren<engine::Image>(true);
        rowCountText = rowObject->GetComponentInChildren<engine::Text>(true);
        if (rowIcon) {
            rowIcon->SetSprite(iconSprite);
            FitSpriteToRect(caliberName, SpriteSize(iconSprite), rowIcon, ImageSize(rowIcon));
        }
        // LoadStock returns early when ammunition records are off, so the count is taken from the
        // cartridge here too.
        SetCount(cartrige->totalStockNum);
    }
    if (selectButton) {
        const auto texts = selectButton->GetComponentsInChildren<engine::Text>(true);
        if (!texts.empty() && cartrige)
            texts[0]->SetText(cartrige->uiName.empty() ? cartrige->idString : cartrige->uiName);
        // The listener holds a reference it can test, because the button may outlive this type.
        engine::ObjectRef<StoreAmmoType> self(this);
        selectButton->SetListenerPointerUp([self](TouchButtonPointer* b) {
            if (self) self->OnClickButton(b);
        });
        ApplyCountText();
    }
    // A limited stock is written even when it came from the default, so its key exists from here
    // on. An unlimited one writes nothing.
    if (cartrige && cartrige->totalStockNum != -1)
        PrefsFile::SetInt((s ? s->idStore : StoreWeapons::id) + cartrige->idString + "total", cartrige->totalStockNum);
}

// Both are shared, so the first type destroyed resets them for the others as well.
void StoreAmmoType::OnDestroy() {
    rowParent = nullptr;
    spacers.clear();
}

}  // namespace game
