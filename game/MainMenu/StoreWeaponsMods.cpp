// The store's modification screen: which of the two hand weapons it edits, its two tabs, and
// the magazine tab of the edited weapon (its pattern loaded slot by slot from the ammunition
// types of its caliber, cleared and restored).
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/MainMenu/StoreAmmoType.h"
#include "game/MainMenu/StoreWeapons.h"
#include "game/MainMenu/WeaponImageUI.h"
#include "game/MainMenu/WeaponOfStore.h"
#include "game/UI/TouchButtonPointer.h"
#include "game/Weapon/WeaponCartridge.h"
#include "game/Weapon/WeaponHandBase.h"
#include "game/player/Player.h"

namespace game {

namespace {
// Edits the magazine of one of the two hand weapons, held in settingWeapon, which the tabs and the
// magazine buttons work on. OpenMods sets it and opens a tab; switching or closing first saves the
// magazine of the weapon being left. The magazine is a list of cartridge pointers, one per slot,
// null when empty, and clearing or restoring it pairs each change with GiveBack or Take on the
// matching ammunition type. The last functions compute the layout of the slot view.
void SetActive(engine::GameObject* g, bool a) {
    if (g) g->SetActive(a);
}
void ShowButton(engine::Button* b, bool a) {
    if (b) b->gameObject()->SetActive(a);
}
// The id of the weapon the player on stage holds ("" when there is none).
std::string WeaponInHand() {
    Player* p = Player::onStage.get();
    WeaponHandBase* w = p ? p->currentWeapon.get() : nullptr;
    return w && w->gameObject() ? w->gameObject()->name() : std::string();
}
}  // namespace

// The colour itself records which tab is open, so it is compared with a tolerance: the squared
// distance must stay below 1e-10. A single channel off by 1/255 already gives about 1.5e-5 and
// counts as not pressed.
bool StoreWeapons::TabShowsPressed(const TouchButtonPointer* tab) {
    if (!tab || !tab->image) return false;
    const engine::Color a = tab->image->color, b = tab->pressedColor;
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

void StoreWeapons::OpenMods(WeaponOfStore* weapon) {
    // Tested before the object is activated, so listeners hear onOpen only when the store was
    // hidden, not on a switch between weapons.
    if (!gameObject()->activeInHierarchy()) onOpen.Invoke();
    gameObject()->SetActive(true);
    SetActive(mainScreen, false);
    SetActive(adsScreen, false);
    SetActive(messageScreen, false);
    if (modsScreen) {
        modsScreen->SetActive(true);
        modsScreen->transform()->SetAsLastSibling();
    }
    settingWeapon = weapon;
    if (TabShowsPressed(patronTabButton)) OpenPatronTab(weapon);
    else OpenSilencerTab(weapon);
}

void StoreWeapons::OpenModsMain() {
    const std::string inHand = WeaponInHand();
    // The held object's name is matched against the store id. With main A and backup B, holding B
    // opens B from either button and holding A opens A; with empty hands each button opens its own
    // weapon.
    if (!inHand.empty() && selectedBackup && inHand == selectedBackup->id) OpenMods(selectedBackup);
    else OpenMods(selectedMain);
}

void StoreWeapons::OpenModsBackup() {
    const std::string inHand = WeaponInHand();
    const bool holdsMain = !inHand.empty() && selectedMain && inHand == selectedMain->id;
    if (holdsMain || !selectedBackup || selectedBackup == selectedMain ||
        (selectedMain && selectedBackup->id == selectedMain->id))
        OpenMods(selectedMain);
    else OpenMods(selectedBackup);
}

void StoreWeapons::OpenModsFromList() {
    // The list's close button runs its listeners, so the store closes as a player closes it.
    if (buttonClose) buttonClose->onClick.Invoke();
    else Close();
    returnToRifleScreenList = true;
    if (showBackupModScreen) OpenModsBackup();
    else OpenModsMain();
}

void StoreWeapons::SwitchModsWeapon() {
    // Must come before OpenMods, which replaces settingWeapon.
    if (settingWeapon) settingWeapon->SaveMagazine(idStore);
    // Whatever is being edited, if it is not the main weapon the switch leads to the main one. The
    // flag remembers the side for the next opening from the list.
    if (settingWeapon != selectedMain) {
        showBackupModScreen = false;
        OpenMods(selectedMain);
    } else {
        showBackupModScreen = true;
        OpenMods(selectedBackup);
    }
}

void StoreWeapons::CloseMods() {
    if (settingWeapon) settingWeapon->SaveMagazine(idStore);
    Close();
    if (returnToRifleScreenList) {
        // Cleared before Show, so one opening from the list leads back to it only once.
        returnToRifleScreenList = false;
        Show();
    }
}

StoreAmmoType* StoreWeapons::FindAmmoType(const WeaponCartridge* patron) {
    return StoreAmmoType::FindAmmoType(ammoTypes(), patron, settingWeapon);
}

// Matches the exact cartridge, without FindAmmoType's fallback to the standard one, so a cartridge
// that no type carries yields null.
engine::SpritePtr StoreWeapons::GetAmmoIcon(const WeaponCartridge* patron) {
    for (StoreAmmoType* t : ammoTypes())
        if (t->cartrige == patron) return t->iconSprite;
    return nullptr;
}

void StoreWeapons::ScrollToSlot(int k) {
    if (!patronScrollRect || !patronResizeRect || !patronFirstElement) return;
    const engine::RectTransform* view = patronScrollRect->GetComponent<engine::RectTransform>();
    const float v = view ? view->size().y : 0;
    const float c = patronResizeRect->sizeDelta().y;
    // Content that fits the view needs no scrolling; the test also keeps zero out of the divisions
    // below.
    if (c <= v || c <= 0 || v <= 0) return;
    const float h = std::floor(patronFirstElement->sizeDelta().y);
    // Position 1 is the top. With a view of 300, content of 800 and slots of 80, slot 0 gives t =
    // 0 and position 1, slot 3 gives t = 0.3 and 1 - 320 x 0.3 / 800 = 0.88, and slot 9 gives t =
    // 1 and position 0.
    const float t = std::clamp(h * static_cast<float>(k) / v - 0.5f, 0.0f, 1.0f);
    const float pos = 1 - h * static_cast<float>(k + 1) * t / c;
    // Rounds up to whole hundredths; the small subtraction keeps float noise from lifting 0.88 to
    // 0.89.
    patronScrollRect->SetVerticalNormalizedPosition(std::ceil(pos * 100.0f - 1e-4f) / 100.0f);
}

bool StoreWeapons::OpenPatronTab(WeaponOfStore* weapon) {
    settingWeapon = weapon;
    ShowModsTab(true);
    ShowButton(patronClearMagazine, true);
    ShowButton(patronCancelClear, false);
    if (patronWeaponIcon) patronWeaponIcon->SetIcon(weapon ? weapon->icon : nullptr);
    if (!weapon) return false;
    const std::vector<StoreAmmoType*> types = ammoTypes();
    const std::string caliber = weapon->caliber();
    if (caliber.empty() ||
        std::none_of(types.begin(), types.end(), [&](StoreAmmoType* t) { return t->caliberName == caliber; })) {
        ShowModsNotice(weapon, true);
        return false;
    }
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

    // The magazine view: its content fits the slots, the view no taller than it was laid out.
    const int n = static_cast<int>(weapon->magazineSlots.size());
    const float h = patronFirstElement ? patronFirstElement->sizeDelta().y : 0;
    const float g = patronSpaceStep ? patronSpaceStep->sizeDelta().y : 0;
    const float content = MagazineContentHeight(n, h, weapon->patronListSpaceStep, g);
    if (patronResizeRect) {
        patronResizeRect->SetAnchoredPosition({0, 0});
        patronResizeRect->SetSizeDelta({patronResizeRect->sizeDelta().x, content});
    }
    if (patronScrollRect) {
        auto* view = patronScrollRect->GetComponent<engine::RectTransform>();
        // Remembered once, because the view is shrunk below. Laid out at 400, it becomes 240 for
        // content of 240, and can still grow back to 400 for a longer magazine.
        if (view && patronViewHeight <= 0) patronViewHeight = view->sizeDelta().y;
        patronScrollRect->gameObject()->SetActive(true);
        patronScrollRect->SetVerticalNormalizedPosition(1);
        if (view) view->SetSizeDelta({view->sizeDelta().x, std::min(patronViewHeight, content)});
    }
    return true;
}

bool StoreWeapons::PressAmmoType(StoreAmmoType* type) {
    // A type set up for another weapon is refused, so a press cannot act on a magazine that is not
    // being edited.
    if (!type || !settingWeapon || type->weapon != settingWeapon) return false;
    return type->OnClickButton() > 0;
}

void StoreWeapons::ClearMagazine() {
    ShowButton(patronClearMagazine, false);
    ShowButton(patronCancelClear, true);
    WeaponOfStore* w = settingWeapon;
    if (!w) return;
    const std::vector<StoreAmmoType*> types = ammoTypes();
    // Copied before the slots are emptied, null slots included, so that CancelClearMagazine can
    // restore the same pattern.
    lastClearWeaponMagazine = w->magazineSlots;
    // Each cartridge goes back to its type once: an empty slot holds nothing to give back.
    for (WeaponCartridge*& slot : w->magazineSlots) {
        if (!slot) continue;
        if (StoreAmmoType* t = StoreAmmoType::FindAmmoType(types, slot, w)) t->GiveBack();
        slot = nullptr;
    }
    const std::string caliber = w->caliber();
    for (StoreAmmoType* t : types)
        if (t->caliberName == caliber) t->HideSlotViews();
}

void StoreWeapons::CancelClearMagazine() {
    ShowButton(patronClearMagazine, true);
    ShowButton(patronCancelClear, false);
    WeaponOfStore* w = settingWeapon;
    // The copy is applied index by index, so its size must match; with no clear so far it is empty
    // and nothing is restored.
    if (!w || w->magazineSlots.size() != lastClearWeaponMagazine.size()) return;
    const std::vector<StoreAmmoType*> types = ammoTypes();
    // What was loaded since the clear goes back first, once, so the copy is charged afresh.
    for (WeaponCartridge*& slot : w->magazineSlots) {
        if (!slot) continue;
        if (StoreAmmoType* t = StoreAmmoType::FindAmmoType(types, slot, w)) t->GiveBack();
        slot = nullptr;
    }
    const std::string caliber = w->caliber();
    for (StoreAmmoType* t : types)
        if (t->caliberName == caliber) t->HideSlotViews();
    for (size_t i = 0; i < lastClearWeaponMagazine.size(); ++i) {
        WeaponCartridge* was = lastClearWeaponMagazine[i];
        if (!was) continue;
        StoreAmmoType* t = StoreAmmoType::FindAmmoType(types, was, w);
        // Checked anew for each slot, after the Take calls of earlier ones: if two slots use up a
        // limited type, a third one of that type gets the standard cartridge.
        if (t && !t->unlimited() && t->count() <= 0)
            t = StoreAmmoType::FindAmmoType(types, w->patron, w);  // exhausted: the standard cartridge
        // Without a type the slot still gets the standard cartridge, but nothing is charged and no
        // slot view is shown.
        w->magazineSlots[i] = t ? t->cartrige : w->patron;
        if (t) {
            t->Take();
            t->ShowSlot(static_cast<int>(i));
        }
        cartridgeInfo = t;
    }
}

float StoreWeapons::MagazineContentHeight(int slots, float slotHeight, int step, float spacerHeight) {
    const int n = std::max(0, slots);
    // One spacer fewer than the groups, the last group possibly partial: 12 slots in steps of 5
    // make 16 / 5 = 3 groups and 2 spacers, 10 slots make 2 groups and 1 spacer. Zero slots give
    // 0, and a step of 0 skips the division.
    const int spacers = step > 0 ? std::max(0, (n + step - 1) / step - 1) : 0;
    return static_cast<float>(n) * std::floor(slotHeight) + std::floor(spacerHeight) * static_cast<float>(spacers);
}

std::vector<int> StoreWeapons::SpacerPositions(int slots, int step) {
    std::vector<int> at;
    if (step <= 0) return at;
    // The k - 1 counts the spacers already placed, so insert them in this order. 12 slots in steps
    // of 5 give 5 and 11; 10 slots give only 5, as no spacer follows the last slot.
    for (int k = 1; slots > k * step; ++k) at.push_back(k * step + (k - 1));
    return at;
}

}  // namespace game
