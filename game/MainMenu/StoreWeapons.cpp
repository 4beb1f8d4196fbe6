/*
 * Runs the weapon store: money, the ledger of the run's purchases, the weapon tabs, the choice of
 * a main and a backup weapon, and a small panel that sells lives. Balance, chosen ids and ledger
 * are class-wide and outlast a store object, while tiles and widgets belong to one store. Awake
 * loads and wires, Start restores magazines and selection and hides the store, then Show and Close
 * take turns. A press on a tile opens the select screen, and choosing a weapon ends in
 * ApplySelection, which marks the tiles, tells the listeners and saves.
 */
#include "game/MainMenu/StoreWeapons.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/MainMenu/StoreAmmoType.h"
#include "game/MainMenu/StorePurchaseRecord.h"
#include "game/MainMenu/WeaponImageUI.h"
#include "game/MainMenu/WeaponOfStore.h"
#include "game/UI/TouchButtonPointer.h"
#include "game/Weapon/WeaponCartridge.h"
#include "game/Weapon/WeaponHandBase.h"
#include "game/Weapon/WeaponSilencer.h"
#include "game/core/PrefsFile.h"

namespace game {

namespace {
// The balance is held shifted by this amount: 100 is stored as 23163 and 0 as 23063. Code that
// reads or writes moneyHash_ directly would be off by 23063, so go through money() and SetMoney().
constexpr int kMoneyOffset = 0x5A17;

// Two stores are in use: money and selection go to PrefsFile, while Start reads the magazine
// patterns from PlayerPrefs. Saving one of them would leave the other behind.
void SaveBoth() {
    PrefsFile::Save();
    engine::PlayerPrefs::Save();
}

void SetActive(engine::GameObject* g, bool a) {
    if (g) g->SetActive(a);
}
}  // namespace

engine::RectTransform* WeaponCategory::gridRect() const { return grid ? grid->rectTransform() : nullptr; }

// ================================================================ class-wide

int StoreWeapons::money() { return moneyHash_ - kMoneyOffset; }
void StoreWeapons::SetMoney(int value) { moneyHash_ = value + kMoneyOffset; }

// Awake puts the store into the cache, so the search runs only while the cache is empty, as after
// Finish or ExitGameMode.
StoreWeapons* StoreWeapons::current() {
    if (!currentCache_) currentCache_ = engine::FindObjectOfType<StoreWeapons>(false);
    return currentCache_.get();
}

// The keys are built from the run's id, so this has to come before Finish or ExitGameMode, which
// empty it. The name of the weapon's object serves as the weapon id in the silencer keys and must
// match the id used by the store.
void StoreWeapons::AddRunResult(int addNewMoney, WeaponHandBase* main, WeaponHandBase* backup) {
    SetMoney(money() + addNewMoney);
    PrefsFile::SetInt(id + "money", money());
    for (WeaponHandBase* w : {main, backup}) {
        if (!w || !w->gameObject()) continue;
        WeaponSilencerMod* mod = w->GetComponent<WeaponSilencerMod>();
        WeaponSilencer* s = mod ? mod->sceneSilencer.get() : nullptr;
        if (!s || !s->gameObject()) continue;
        WeaponOfStore::SaveSilencerHealth(id, w->gameObject()->name(), s->gameObject()->name(),
                                          engine::Mathf::RoundToInt(s->usedShots));
        if (s->isDead) WeaponOfStore::RemoveSilencer(id + w->gameObject()->name());
    }
}

// Shares out up to 100 likes by shots fired: 30 main and 10 backup shots give 75 and 25. Without a
// shot both shares are 0, which also avoids dividing by zero. Weapons without a
// WeaponPurchaseRecord in the ledger get nothing.
void StoreWeapons::AddRunResult(const std::string& idMain, int mainShots, const std::string& idBackup, int backupShots) {
    const float total = static_cast<float>(mainShots + backupShots);
    const int mainShare = total == 0 ? 0 : engine::Mathf::RoundToInt(mainShots / total * 100.0f);
    const int backupShare = total == 0 ? 0 : engine::Mathf::RoundToInt(backupShots / total * 100.0f);
    int credited = 0;
    for (auto& r : purchaseLedger) {
        auto* w = dynamic_cast<WeaponPurchaseRecord*>(r.get());
        if (!w) continue;
        if (w->idWeapon == idMain) w->SetLikes(w->likes() + mainShare);
        else if (w->idWeapon == idBackup) w->SetLikes(w->likes() + backupShare);
        else continue;
        // Two credits cover the main and the backup weapon, so the rest of the ledger need not be
        // walked.
        if (++credited == 2) break;
    }
}

// Hands the balance to the caller and forgets it here and in the save store. With the key gone, a
// store that loads its money afresh begins with startMoney again. The saved weapon selection keeps
// its keys; only the copies in memory are cleared.
int StoreWeapons::TakeAllMoney() {
    mainWeapon.clear();
    backupWeapon.clear();
    const int m = money();
    SetMoney(0);
    PrefsFile::DeleteKey(id + "money");
    return m;
}

void StoreWeapons::RevertPurchases() {
    // Records may be reverted while others still hear of it, so the ledger is walked by index.
    for (size_t p = 0; p < purchaseLedger.size(); ++p) {
        const std::string lost = purchaseLedger[p]->idWeapon;
        // The whole ledger, the lost record included, hears of the loss before that record deletes
        // its key, so an ammunition stock can still take back the weapon's cartridges. Ammunition
        // records have an empty idWeapon, so listeners must cope with an empty id.
        for (auto& r : purchaseLedger) r->OnWeaponReverted(lost);
        purchaseLedger[p]->Revert();
    }
    purchaseLedger.clear();
}

// Ends a run and lets the records finish their own business before they are dropped. ExitGameMode
// drops them without that step, and neither of the two reverts a purchase. Emptying id makes the
// next store with an id of its own load money and selection from the save store in Awake.
void StoreWeapons::Finish() {
    id.clear();
    ammoRecordsEnabled = true;
    currentCache_ = nullptr;
    for (auto& r : purchaseLedger) r->Finish();
    purchaseLedger.clear();
}

void StoreWeapons::ExitGameMode() {
    id.clear();
    ammoRecordsEnabled = true;
    currentCache_ = nullptr;
    purchaseLedger.clear();
}

void StoreWeapons::DeleteSilencerKeyOf(const std::string& idWeapon) { WeaponOfStore::RemoveSilencer(id + idWeapon); }

// Goes further than ExitGameMode: money, selection and the class-wide values of WeaponOfStore and
// StoreAmmoType are reset too. Some of those are pointers to scene objects, which must not be
// carried over to a new scene.
void StoreWeapons::ResetAll() {
    ExitGameMode();
    SetMoney(0);
    mainWeapon.clear();
    backupWeapon.clear();
    freeMode = false;
    WeaponOfStore::favourite1 = WeaponOfStore::favourite2 = nullptr;
    WeaponOfStore::favouritesFrame = -1;
    StoreAmmoType::lastClickedCartridgeId = 0;
    StoreAmmoType::repeatClicks = 0;
    StoreAmmoType::iconStartSize = {0, 0};
    StoreAmmoType::rowParent = nullptr;
    StoreAmmoType::spacers.clear();
}

// ================================================================ paying

bool StoreWeapons::TrySpend(int cost) {
    // A cost equal to the balance is accepted: 300 out of 300 leaves 0. On refusal nothing is
    // changed or written.
    if (money() < cost) return false;
    SetMoney(money() - cost);
    // The new balance is set at once but no Save is called here; ApplySelection and Close do that
    // through SaveBoth.
    PrefsFile::SetInt(idStore + "money", money());
    if (moneyDisplay) moneyDisplay->SetText(GetMoneyText());
    return true;
}

// A successful payment blinks as the amount taken, for example "-250", and then turns back into
// the balance. A refused one blinks the wording the text already has.
bool StoreWeapons::Buy(int cost, engine::Text* moneyText) {
    if (TrySpend(cost)) {
        SignalMoney(moneyText, std::to_string(-cost));
        return true;
    }
    SignalMoney(moneyText);
    return false;
}

// Takes the money but adds no record. IsBought looks in the ledger, so the caller has to record
// the weapon, or a second call would charge for it again.
bool StoreWeapons::Buy(const std::string& weaponId, int cost) {
    if (IsBought(weaponId)) return false;
    if (!TrySpend(cost)) {
        SignalMoney(moneyDisplay);
        return false;
    }
    SignalMoney(moneyDisplay, std::to_string(-cost));
    return true;
}

bool StoreWeapons::Buy(WeaponOfStore* weapon) {
    // A repeated or refused purchase stops here, before the ammunition pack is added.
    if (!weapon || !Buy(weapon->id, weapon->cost)) return false;
    const std::string caliber = weapon->caliber();
    for (StoreAmmoType* a : ammoTypes())
        if (a->caliberName == caliber) a->AddPurchasePack();
    return true;
}

// Duplicates are sought by idWeapon, so a weapon recorded in another way also blocks a new record.
bool StoreWeapons::BuyRecord(const std::string& weaponId) {
    for (auto& r : purchaseLedger)
        if (r->idWeapon == weaponId) return false;
    // Giving the id twice picks the constructor that writes the bought mark to the save store; the
    // one with a single argument makes a record without a key.
    purchaseLedger.push_back(std::make_unique<StorePurchaseRecord>(weaponId, weaponId));
    return true;
}

// Answers from the ledger of the run, not from a tile's isBought or the save store. It compares
// localPrefsId, which for weapon records is the weapon id.
bool StoreWeapons::IsBought(const std::string& localPrefsId) {
    return std::any_of(purchaseLedger.begin(), purchaseLedger.end(),
                       [&](const auto& r) { return r->localPrefsId == localPrefsId; });
}

void StoreWeapons::SignalMoney(engine::Text* moneyText, const std::string& textSignal) {
    // The text that stops signalling shows the money again, and is not left hidden mid-blink.
    if (moneySignal) {
        moneySignal->SetText(GetMoneyText());
        moneySignal->SetEnabled(true);
    }
    moneySignal = moneyText;
    if (moneySignal) moneySignal->SetText(textSignal);
    // The old timer has to go first, since two timers on the same text would toggle it against
    // each other. A null text is allowed: the first tick finds nothing to blink and cancels the
    // timer.
    CancelInvoke("BlinkMoney");
    InvokeRepeating("BlinkMoney", 0.5f, 0.2f);
}

void StoreWeapons::SignalMoney(engine::Text* moneyText) {
    SignalMoney(moneyText, moneyText ? moneyText->text() : std::string());
}

void StoreWeapons::BlinkMoney() {
    if (!moneySignal) {
        CancelInvoke("BlinkMoney");
        return;
    }
    moneySignal->SetEnabled(!moneySignal->enabled());
    ++timerSignal;
    // Stops on a visible tick so that the text does not end up hidden. From a count of 0 and a
    // visible text, tick 5 hides it and tick 6 shows it and ends the signal, about 1.5 seconds
    // after the start (0.5 plus five times 0.2).
    if (timerSignal > 5 && moneySignal->enabled()) {
        timerSignal = 0;
        moneySignal->SetText(GetMoneyText());
        CancelInvoke("BlinkMoney");
    }
}

// Links the name given to InvokeRepeating with the method. Renaming it means changing the string
// here, in SignalMoney and in BlinkMoney together.
bool StoreWeapons::CallMethod(std::string_view name, const engine::MethodArg& arg) {
    if (name == "BlinkMoney") {
        BlinkMoney();
        return true;
    }
    return Component::CallMethod(name, arg);
}

// ================================================================ the screen

std::vector<StoreAmmoType*> StoreWeapons::ammoTypes() {
    // An empty cache stands for "not searched yet", so a store without ammunition types searches
    // again at each call. Once filled, it does not notice types added later; OnCloned clears it.
    if (ammoTypesCache_.empty()) ammoTypesCache_ = GetComponentsInChildren<StoreAmmoType>(true);
    return ammoTypesCache_;
}

// The height that a number of tiles needs. With 7 tiles in 3 columns there are 3 rows; a cell of
// 100.5 plus spacing of 10 is cut to 110, and a top padding of 8 gives 338. No tiles leave just
// the padding, and a column count below 1 is taken as 1 to avoid dividing by zero.
float StoreWeapons::GridHeight(const engine::GridLayoutGroup* grid, int tiles) {
    if (!grid) return 0;
    const int columns = std::max(1, grid->constraintCount);
    const int rows = static_cast<int>(std::ceil(static_cast<float>(tiles) / columns));
    return rows * std::floor(grid->cellSize.y + grid->spacing.y) + grid->padding.top;
}

void StoreWeapons::Awake() {
    // If one of the two is set in the scene, it fills in for the other; both may still be null,
    // which the code below allows for.
    if (!selectedMain) selectedMain = selectedBackup;
    if (!selectedBackup) selectedBackup = selectedMain;
    currentCache_ = this;

    // A store that wakes with the id of the current run keeps the money and selection in memory.
    // With a different id, or after id was emptied, they are read from the save store.
    if (id != idStore) {
        mainWeapon = PrefsFile::GetString(idStore + "LastSelectMainWeapon", selectedMain ? selectedMain->id : "");
        backupWeapon = PrefsFile::GetString(idStore + "LastSelectBackupWeapon", selectedBackup ? selectedBackup->id : "");
        SetMoney(PrefsFile::GetInt(idStore + "money", startMoney));
        id = idStore;
    }

    for (WeaponOfStore* w : disabledWeapons) {
        if (!w) continue;
        // Switched off before being destroyed, so that the search below, which passes false,
        // leaves these tiles out of the weapons list.
        w->gameObject()->SetActive(false);
        w->SetEnabled(false);
        engine::Object::Destroy(w->gameObject());
    }
    disabledWeapons.clear();

    // Tiles set themselves up from the save store before the store reads them.
    weapons = container ? container->gameObject()->GetComponentsInChildren<WeaponOfStore>(false)
                        : GetComponentsInChildren<WeaponOfStore>(false);
    for (WeaponOfStore* w : weapons) w->Awake();
    if (container)
        if (auto* mask = container->gameObject()->GetComponentInParent<engine::RectMask2D>(true))
            mask->SetEnabled(true);

    engine::ObjectRef<StoreWeapons> self(this);
    for (WeaponCategory& c : weaponCategory) {
        if (c.tab)
            c.tab->SetListenerPointerUp([self](TouchButtonPointer* b) {
                if (self) self->SelectTab(b);
            });
        if (c.grid) c.list = c.grid->gameObject()->GetComponentsInChildren<WeaponOfStore>(true);
    }

    // The backup weapon is marked as bought at every Awake, unlike the gifts below, so it stays
    // owned after its firstPlay key has been set.
    if (selectedBackup) selectedBackup->SetBought(true, true);
    std::vector<WeaponOfStore*> gifts = startUnlockWeapons;
    gifts.push_back(selectedMain);
    gifts.push_back(selectedBackup);
    for (WeaponOfStore* w : gifts) {
        if (!w) continue;
        const std::string key = idStore + "firstPlay." + w->id;
        // The key limits a gift to once per save store, so a weapon taken back later is not given
        // again by this loop. It also handles duplicates: if main and backup are the same weapon,
        // the second pass finds the key already set.
        if (PrefsFile::GetInt(key, 0) != 0) continue;
        PrefsFile::SetInt(key, 1);
        w->SetBought(true, true);
    }

    for (WeaponOfStore* w : weapons) {
        w->SetListener([self](WeaponOfStore* t) {
            if (self) self->OnClickWeapon(t);
        });
        w->MarkFavourite();
    }
    // Waking ends free mode, so EnableFreeMode has to be called after Awake to last.
    freeMode = false;

    if (!weaponScrollRect) weaponScrollRect = GetComponentInChildren<engine::ScrollRect>(true);
    // The magazine view around the first slot, and the notice's picture and button.
    if (patronFirstElement && !patronResizeRect)
        if (engine::Transform* up = patronFirstElement->transform()->parent())
            patronResizeRect = up->GetComponent<engine::RectTransform>();
    if (patronResizeRect && !patronScrollRect)
        patronScrollRect = patronResizeRect->GetComponentInParent<engine::ScrollRect>(true);
    if (messageScreen) {
        if (!messageWeaponIcon) messageWeaponIcon = messageScreen->GetComponentInChildren<WeaponImageUI>(true);
        if (!messageWeaponClose) messageWeaponClose = messageScreen->GetComponentInChildren<engine::Button>(true);
    }
    if (moneyDisplay) moneyDisplay->SetText(GetMoneyText());

    if (buttonShow)
        buttonShow->onClick.Add(
            [self] {
                if (self) self->Show();
            },
            this);
    if (buttonClose)
        buttonClose->onClick.Add(
            [self] {
                if (self) self->Close();
            },
            this);
    if (buttonCloseSelect)
        buttonCloseSelect->onClick.Add(
            [self] {
                if (self) self->ApplySelection();
            },
            this);
    if (buttonMainWpn)
        buttonMainWpn->onClick.Add(
            [self] {
                if (self) self->SelectAsMain();
            },
            this);
    if (buttonBackupWpn)
        buttonBackupWpn->onClick.Add(
            [self] {
                if (self) self->SelectAsBackup();
            },
            this);
    if (adsPlay)
        adsPlay->onClick.Add(
            [self] {
                if (self) self->PlayAdForUnlock();
            },
            this);
    if (adsClose)
        adsClose->onClick.Add(
            [self] {
                if (self) self->CloseAdsScreen();
            },
            this);
    // Start and Show hide whatever is in otherScreens, so a new secondary screen belongs in this
    // list. The select screen is not added here because ApplySelection hides it.
    if (adsScreen) otherScreens.push_back(adsScreen);
    for (engine::GameObject* g : {modsScreen, patronScreen, silencerScreen, messageScreen})
        if (g) otherScreens.push_back(g);

    // The modification screen's controls.
    auto wire = [&](engine::Button* b, void (StoreWeapons::*op)()) {
        // The inner handler copies self and op, so it stays valid after Awake has returned and the
        // wire helper is gone. Buttons missing from the scene are skipped.
        if (b)
            b->onClick.Add(
                [self, op] {
                    if (self) (self.get()->*op)();
                },
                this);
    };
    wire(modsTabButton, &StoreWeapons::SwitchModsWeapon);
    wire(modsOpenButton, &StoreWeapons::OpenModsFromList);
    wire(modsCloseButton, &StoreWeapons::CloseMods);
    wire(messageWeaponClose, &StoreWeapons::CloseMods);
    wire(patronCancelClear, &StoreWeapons::CancelClearMagazine);
    wire(patronClearMagazine, &StoreWeapons::ClearMagazine);
    wire(buttonMainPatrons, &StoreWeapons::OpenModsMain);
    wire(buttonBackPatrons, &StoreWeapons::OpenModsBackup);
    // The tabs work whether or not the scene has the start screen's buttons: a store reached
    // only through its weapon list still switches tabs.
    if (patronTabButton)
        patronTabButton->SetListenerPointerUp([self](TouchButtonPointer* b) {
            if (self) self->OnPatronTab(b);
        });
    if (silencerTabButton)
        silencerTabButton->SetListenerPointerUp([self](TouchButtonPointer* b) {
            if (self) self->OnSilencerTab(b);
        });
    UpdatePatronButtons();
    BuildSilencerButtons();
}

void StoreWeapons::Start() {
    // Every weapon with a caliber takes its saved magazine pattern, as far as the stocks allow.
    for (WeaponOfStore* w : weapons)
        if (w && w->hasCaliber())
            w->LoadMagazine(engine::PlayerPrefs::GetString(WeaponOfStore::PatternKey(idStore, w->id), ""), ammoTypes());
    const std::string savedMain =
        PrefsFile::GetString(idStore + "LastSelectMainWeapon", selectedMain ? selectedMain->id : "");
    const std::string savedBackup =
        PrefsFile::GetString(idStore + "LastSelectBackupWeapon", selectedBackup ? selectedBackup->id : "");
    // A saved weapon counts only while a tile with its id is bought, so one that was lost since
    // the last visit is not selected again.
    auto firstBought = [this](const std::string& wid) -> WeaponOfStore* {
        for (WeaponOfStore* w : weapons)
            if (w->isBought && w->id == wid) return w;
        return nullptr;
    };
    if (WeaponOfStore* b = firstBought(savedBackup)) selectedBackup = b;
    WeaponOfStore* m = firstBought(savedMain);
    // Without a valid saved main weapon the backup takes both places. A missing saved backup
    // leaves selectedBackup as the scene or Awake set it.
    selectedMain = m ? m : selectedBackup;
    mainWeapon = selectedMain ? selectedMain->id : "";
    backupWeapon = selectedBackup ? selectedBackup->id : "";
    if (selectedMain) selectedMain->Select();
    if (selectedBackup) selectedBackup->Select();
    onMainSelected.Invoke(selectedMain);
    onBackupSelected.Invoke(selectedBackup);
    // The screens were laid out active so that what is under them woke with the store.
    for (engine::GameObject* g : otherScreens) SetActive(g, false);
    // Comes last: the store has to be active up to here for its parts to wake, and it stays hidden
    // until Show.
    gameObject()->SetActive(false);
}

void StoreWeapons::OnDestroy() {
    ReleaseAdsListener();
    // Another store may have woken already and taken the cache, and its entry must survive the end
    // of this one.
    if (currentCache_.get() == this) currentCache_ = nullptr;
}

void StoreWeapons::Show() {
    // Tested before the store is switched on, so that listeners hear of a real opening and not of
    // a second Show on an open store.
    if (!gameObject()->activeInHierarchy()) onOpen.Invoke();
    gameObject()->SetActive(true);
    SetActive(mainScreen, true);
    for (engine::GameObject* g : otherScreens) SetActive(g, false);
    if (listByedAsDefault) ShowOwnedList();
    else SelectTab(lastOpenTab);
}

void StoreWeapons::Close() {
    // Leaving the modification screen keeps the pattern being edited.
    if (settingWeapon) settingWeapon->SaveMagazine(idStore);
    UpdatePatronButtons();
    gameObject()->SetActive(false);
    SaveBoth();
    onClose.Invoke();
}

// Changes the height and keeps the width. A negative y moves the grid down, which ShowOwnedList
// uses to stack the categories.
void StoreWeapons::PlaceGrid(WeaponCategory& c, int tiles, float y) {
    engine::RectTransform* r = c.gridRect();
    if (!r) return;
    const float h = GridHeight(c.grid, tiles);
    r->SetSizeDelta({r->sizeDelta().x, h});
    r->SetAnchoredPosition({0, y});
}

void StoreWeapons::SelectTab(int selected) {
    ApplySelection();
    for (WeaponCategory& c : weaponCategory) {
        if (c.tab && c.tab->image) c.tab->image->color = c.tab->normalColor;
        if (c.grid) c.grid->gameObject()->SetActive(false);
    }
    // An index out of range leaves the category grids hidden and lastOpenTab as it was.
    if (selected < 0 || selected >= static_cast<int>(weaponCategory.size())) return;
    WeaponCategory& c = weaponCategory[selected];
    if (c.tab && c.tab->image) c.tab->image->color = c.tab->pressedColor;
    if (c.grid) c.grid->gameObject()->SetActive(true);
    // ShowOwnedList hides tiles that are not bought, so they are switched on again before a full
    // tab is shown.
    for (WeaponOfStore* w : weapons) w->gameObject()->SetActive(true);
    if (c.grid) {
        PlaceGrid(c, c.grid->transform()->childCount(), 0);
        if (container) {
            container->SetSizeDelta({container->sizeDelta().x, GridHeight(c.grid, c.grid->transform()->childCount())});
            container->SetAnchoredPosition({0, 0});
        }
    }
    if (weaponScrollRect) {
        weaponScrollRect->gameObject()->SetActive(true);
        weaponScrollRect->SetVerticalNormalizedPosition(1);
    }
    lastOpenTab = selected;
}

// Finds the tab by its game object; a button that belongs to no category changes nothing.
void StoreWeapons::SelectTab(TouchButtonPointer* button) {
    if (!button) return;
    for (size_t i = 0; i < weaponCategory.size(); ++i)
        if (weaponCategory[i].tab && weaponCategory[i].tab->gameObject() == button->gameObject()) {
            SelectTab(static_cast<int>(i));
            return;
        }
}

// Shows the bought weapons of the categories in one column. With heights of 338 and 120, the first
// grid sits at 0, the second at -338, and the container becomes 458 high. A category without a
// bought weapon still takes up its top padding. lastOpenTab is left alone, so the last tab is
// remembered.
void StoreWeapons::ShowOwnedList() {
    ApplySelection();
    SetActive(mainScreen, true);
    float total = 0;
    for (WeaponCategory& c : weaponCategory) {
        if (c.tab && c.tab->image) c.tab->image->color = c.tab->normalColor;
        if (c.grid) c.grid->gameObject()->SetActive(true);
        int bought = 0;
        for (WeaponOfStore* w : c.list) {
            w->gameObject()->SetActive(w->isBought);
            if (w->isBought) ++bought;
        }
        PlaceGrid(c, bought, -total);
        total += GridHeight(c.grid, bought);
    }
    if (container) {
        container->SetSizeDelta({container->sizeDelta().x, total});
        container->SetAnchoredPosition({0, 0});
    }
    if (weaponScrollRect) {
        weaponScrollRect->gameObject()->SetActive(true);
        weaponScrollRect->SetVerticalNormalizedPosition(1);
    }
}

void StoreWeapons::OnClickWeapon(WeaponOfStore* weapon) {
    if (!weapon) return;
    // A tile with the video icon leads to the ad screen and does not become selectedWeapon, so the
    // main and backup buttons keep acting on the earlier choice.
    if (weapon->videoAdsIcon) {
        OpenAdsScreen(weapon);
        return;
    }
    selectedWeapon = weapon;
    if (screenSelect) {
        screenSelect->SetActive(true);
        screenSelect->transform()->SetAsLastSibling();
    }
    // Several tiles can carry the same id. The details come from the first of them in the weapons
    // list, while selectedWeapon stays the tile that was pressed.
    WeaponOfStore* shown = weapon;
    for (WeaponOfStore* w : weapons)
        if (w->id == weapon->id) {
            shown = w;
            break;
        }
    shown->ShowInfo(iconNewWpn, textNameWpn, textPropertiesWpn, gamePropertyWpn);
    if (iconMainWeapon) iconMainWeapon->SetIcon(selectedMain ? selectedMain->icon : nullptr);
    if (iconBackupWeapon) iconBackupWeapon->SetIcon(selectedBackup ? selectedBackup->icon : nullptr);

    if (buyAmmoScreen) {
        const bool has = weapon->hasCaliber();
        buyAmmoScreen->SetActive(has);
        if (has) buyAmmoScreen->transform()->SetAsLastSibling();
    }
    // The ammunition of the weapon's caliber: what it holds, or what buying it brings.
    const std::string caliber = weapon->caliber();
    for (StoreAmmoType* t : ammoTypes()) {
        if (!t->rowObject) continue;
        const bool shown = !caliber.empty() && t->caliberName == caliber;
        t->rowObject->SetActive(shown);
        if (t->rowCountText) {
            // A total stock of -1 means unlimited and is shown as the infinity sign. Otherwise a
            // bought weapon shows the cartridges held, for example "45", and one not yet bought
            // shows what the purchase adds, for example "+30".
            const bool unlimited = !t->cartrige || t->cartrige->totalStockNum == -1;
            t->rowCountText->SetText(unlimited          ? "\xE2\x88\x9E"
                                     : weapon->isBought ? std::to_string(t->count())
                                                        : "+" + std::to_string(t->buyNum));
        }
        // Gives the row the position of its ammunition type, so the rows follow the order of the
        // types.
        t->rowObject->transform()->SetSiblingIndex(t->transform()->GetSiblingIndex());
    }
}

void StoreWeapons::SelectAsMain() {
    WeaponOfStore* w = selectedWeapon;
    if (w) {
        // Buy may be refused, so isBought is read afterwards. If the weapon is still not owned,
        // the selection stays as it was and the select screen closes all the same.
        w->Buy(this);
        if (w->isBought) {
            // Choosing the current backup swaps the two: main A and backup B become main B and
            // backup A. Ids are compared as well because another tile may stand for the same
            // weapon.
            if (w == selectedBackup || (selectedBackup && w->id == selectedBackup->id)) {
                selectedBackup = selectedMain;
                backupWeapon = selectedBackup ? selectedBackup->id : "";
            }
            selectedMain = w;
            mainWeapon = w->id;
        }
    }
    ApplySelection();
}

void StoreWeapons::SelectAsBackup() {
    WeaponOfStore* w = selectedWeapon;
    if (w) {
        w->Buy(this);
        if (w->isBought) {
            // The mirror of SelectAsMain: with main A and backup B, choosing A as backup makes B
            // the main weapon, so the same weapon does not fill both places.
            if (w == selectedMain || (selectedMain && w->id == selectedMain->id)) {
                selectedMain = selectedBackup;
                mainWeapon = selectedMain ? selectedMain->id : "";
            }
            selectedBackup = w;
            backupWeapon = w->id;
        }
    }
    ApplySelection();
}

// The common end of choosing a weapon, switching tabs and closing the select screen. It saves and
// calls the listeners even if nothing changed, so listeners must bear repeated calls with the same
// weapon. Tiles are marked by id, which also covers several tiles of one weapon.
void StoreWeapons::ApplySelection() {
    const std::string mainId = selectedMain ? selectedMain->id : "";
    const std::string backupId = selectedBackup ? selectedBackup->id : "";
    for (WeaponOfStore* w : weapons) {
        if (w->id == mainId || w->id == backupId) w->Select();
        else w->Deselect();
    }
    onMainSelected.Invoke(selectedMain);
    onBackupSelected.Invoke(selectedBackup);
    PrefsFile::SetString(idStore + "LastSelectMainWeapon", mainId);
    PrefsFile::SetString(idStore + "LastSelectBackupWeapon", backupId);
    SaveBoth();
    SetActive(screenSelect, false);
    StopAllCoroutines();
}

void StoreWeapons::UpdatePatronButtons() {
    // A weapon has something to modify if it has a caliber or a silencerRender. An empty selection
    // gives false and hides its button.
    auto mods = [](WeaponOfStore* w) { return w && (w->hasCaliber() || w->silencerRender); };
    if (buttonMainPatrons) buttonMainPatrons->gameObject()->SetActive(mods(selectedMain));
    if (buttonBackPatrons) buttonBackPatrons->gameObject()->SetActive(mods(selectedBackup));
}

void StoreWeapons::EnableFreeMode() {
    freeMode = true;
    // This removes the saved balance as well as the shown one, and empties mainWeapon and
    // backupWeapon, which matters for the fallback values further down.
    TakeAllMoney();
    if (moneyDisplay) moneyDisplay->gameObject()->SetActive(false);
    for (StoreAmmoType* a : ammoTypes()) {
        // -1 marks a stock as unlimited, the value OnClickWeapon tests for.
        a->startNum = -1;
        if (a->cartrige) a->cartrige->totalStockNum = -1;
    }
    // Searched again with true, because hidden tiles have to be unlocked too and the list made in
    // Awake leaves them out.
    weapons = container ? container->gameObject()->GetComponentsInChildren<WeaponOfStore>(true)
                        : GetComponentsInChildren<WeaponOfStore>(true);
    for (WeaponOfStore* w : weapons) w->SetBought(true, false);
    mainWeapon = PrefsFile::GetString(idStore + "LastSelectMainWeapon", mainWeapon);
    backupWeapon = PrefsFile::GetString(idStore + "LastSelectBackupWeapon", backupWeapon);
    for (WeaponOfStore* w : weapons) {
        // Equal ids cannot tell main from backup, so the present selection stays. That includes
        // the case with nothing saved, where both ids are empty.
        if (mainWeapon == backupWeapon) break;
        if (w->id == mainWeapon) selectedMain = w;
        else if (w->id == backupWeapon) selectedBackup = w;
    }
    if (selectedMain) selectedMain->Select();
    if (selectedBackup) selectedBackup->Select();
    UpdatePatronButtons();
}

// Points the clone at its own widgets and tiles. A new pointer field needs a line here, or the
// clone would go on driving the original's object.
void StoreWeapons::OnCloned(const engine::CloneMap& map) {
    moneyDisplay = map.Remap(moneyDisplay);
    selectedMain = map.Remap(selectedMain);
    selectedBackup = map.Remap(selectedBackup);
    selectedWeapon = map.Remap(selectedWeapon);
    for (auto& w : startUnlockWeapons) w = map.Remap(w);
    for (auto& w : disabledWeapons) w = map.Remap(w);
    mainScreen = map.Remap(mainScreen);
    container = map.Remap(container);
    for (auto& c : weaponCategory) {
        c.tab = map.Remap(c.tab);
        c.grid = map.Remap(c.grid);
        for (auto& w : c.list) w = map.Remap(w);
    }
    for (auto& w : weapons) w = map.Remap(w);
    weaponScrollRect = map.Remap(weaponScrollRect);
    buttonShow = map.Remap(buttonShow);
    buttonClose = map.Remap(buttonClose);
    for (auto& g : otherScreens) g = map.Remap(g);
    screenSelect = map.Remap(screenSelect);
    iconNewWpn = map.Remap(iconNewWpn);
    iconMainWeapon = map.Remap(iconMainWeapon);
    iconBackupWeapon = map.Remap(iconBackupWeapon);
    textNameWpn = map.Remap(textNameWpn);
    textPropertiesWpn = map.Remap(textPropertiesWpn);
    buyAmmoScreen = map.Remap(buyAmmoScreen);
    buttonMainWpn = map.Remap(buttonMainWpn);
    buttonBackupWpn = map.Remap(buttonBackupWpn);
    buttonCloseSelect = map.Remap(buttonCloseSelect);
    adsScreen = map.Remap(adsScreen);
    asdIconWeapon = map.Remap(asdIconWeapon);
    asdNameWeapon = map.Remap(asdNameWeapon);
    adsPlay = map.Remap(adsPlay);
    adsLoadAnimation = map.Remap(adsLoadAnimation);
    adsErrorLoading = map.Remap(adsErrorLoading);
    adsErrorText = map.Remap(adsErrorText);
    adsTextWarning = map.Remap(adsTextWarning);
    adsClose = map.Remap(adsClose);
    buttonMainPatrons = map.Remap(buttonMainPatrons);
    buttonBackPatrons = map.Remap(buttonBackPatrons);
    buyAmmoElement = map.Remap(buyAmmoElement);
    modsScreen = map.Remap(modsScreen);
    modsTabButton = map.Remap(modsTabButton);
    modsOpenButton = map.Remap(modsOpenButton);
    modsCloseButton = map.Remap(modsCloseButton);
    patronScreen = map.Remap(patronScreen);
    silencerScreen = map.Remap(silencerScreen);
    patronTabButton = map.Remap(patronTabButton);
    silencerTabButton = map.Remap(silencerTabButton);
    messageScreen = map.Remap(messageScreen);
    messageWeaponIcon = map.Remap(messageWeaponIcon);
    messageWeaponClose = map.Remap(messageWeaponClose);
    silencerEmptyText = map.Remap(silencerEmptyText);
    patronTypeEmpty = map.Remap(patronTypeEmpty);
    settingWeapon = map.Remap(settingWeapon);
    patronWeaponIcon = map.Remap(patronWeaponIcon);
    patronClearMagazine = map.Remap(patronClearMagazine);
    patronCancelClear = map.Remap(patronCancelClear);
    patronScrollRect = map.Remap(patronScrollRect);
    patronResizeRect = map.Remap(patronResizeRect);
    patronFirstElement = map.Remap(patronFirstElement);
    patronSpaceStep = map.Remap(patronSpaceStep);
    patronIconLast = map.Remap(patronIconLast);
    patronSpecs = map.Remap(patronSpecs);
    cartridgeInfo = map.Remap(cartridgeInfo);
    moneySignal = map.Remap(moneySignal);
    silencerWeaponIcon = map.Remap(silencerWeaponIcon);
    silencerSpecs = map.Remap(silencerSpecs);
    silencerDisable = map.Remap(silencerDisable);
    silencerButtonTemplate = map.Remap(silencerButtonTemplate);
    // Listeners were registered with the original; whoever wants to hear from the clone has to
    // subscribe to it.
    onOpen = {};
    onClose = {};
    onMainSelected = {};
    onBackupSelected = {};
    ammoTypesCache_.clear();
}

// ================================================================ lives panel

void StoreLives::Awake() {
    engine::ObjectRef<StoreLives> self(this);
    if (buttonClose)
        buttonClose->onClick.Add(
            [self] {
                if (self) self->Hide();
            },
            this);
    if (buttonShow)
        buttonShow->onClick.Add(
            [self] {
                if (self) self->Show();
            },
            this);
}

void StoreLives::Start() {
    engine::ObjectRef<StoreLives> self(this);
    for (size_t k = 0; k < buttons.size(); ++k) {
        engine::Button* b = buttons[k];
        if (!b) continue;
        const int lives = currentLives ? currentLives() : 0;
        // Button k stays usable while the lives are below k + 2: with 2 lives, button 0 is off (2
        // < 2 fails) and button 1 is on (2 < 3). Without a currentLives callback the count is 0,
        // which leaves them usable.
        b->SetInteractable(lives < static_cast<int>(k) + 2);
        b->onClick.Add(
            [self, b] {
                if (self) self->Buy(b);
            },
            this);
    }
    Hide();
}

void StoreLives::Show() {
    gameObject()->SetActive(true);
    // Read again at each opening, since purchases in the store may have changed the balance
    // meanwhile.
    if (textMoney && storeWeapons) textMoney->SetText(storeWeapons->GetMoneyText());
}

void StoreLives::Hide() { gameObject()->SetActive(false); }

// Sells one life through the button pressed. The life is added only after the payment went
// through, and the button is then switched off and coloured, so it sells once.
void StoreLives::Buy(engine::Button* button) {
    if (!button || !storeWeapons) return;
    textCost = button->GetComponentInChildren<engine::Text>(true);
    if (storeWeapons->Buy(cost, storeWeapons->moneyDisplay)) {
        if (addLive) addLive();
        button->SetInteractable(false);
        if (button->targetGraphic()) button->targetGraphic()->color = colorBuyingMark;
        if (textCost) textCost->gameObject()->SetActive(false);
        if (textMoney) textMoney->SetText(storeWeapons->GetMoneyText());
        return;
    }
    // The buttons share one cost, so if the money does not reach for this one, it does not reach
    // for the others.
    for (engine::Button* b : buttons)
        if (b) b->SetInteractable(false);
}

void StoreLives::OnCloned(const engine::CloneMap& map) {
    buttonShow = map.Remap(buttonShow);
    buttonClose = map.Remap(buttonClose);
    storeWeapons = map.Remap(storeWeapons);
    textMoney = map.Remap(textMoney);
    for (auto& b : buttons) b = map.Remap(b);
    textCost = map.Remap(textCost);
}

}  // namespace game
