// The weapon store of a scene and the wallet it pays from.
//
// The class-wide side outlives scene changes: the wallet (held disguised) and the store id it
// belongs to, the selected main and backup weapons, free mode, and the purchase ledger of the
// current run, with the calls the run state makes at a level's end (money in, weapon use
// credited as likes, favourites taken back at a game over).
//
// The component is the store screen: category grids of WeaponOfStore tiles with their tabs, the
// selection screen of one weapon with its two buttons (buy if needed, then make it the main or
// the backup weapon), the paying operations with the blinking money text, and the events the
// start screen listens to. Further tabs (ammunition, magazine, silencers) hang off `categories`
// and the screen list that Show hides.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "game/MainMenu/StorePurchaseRecord.h"
#include "game/player/WeaponSilencerUI.h"

namespace engine {
class Button;
class GridLayoutGroup;
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine

namespace game {

class StoreAmmoType;
class TouchButtonPointer;
class WeaponCartridge;
class WeaponHandBase;
class WeaponImageUI;
class WeaponOfStore;
class WeaponSilencer;

// What the rewarded video reported last; the names are shown to the player.
enum class AdsVideoState {
    None = 0,
    Loaded = 1,
    FailedToLoad = 2,
    ShowFailed = 3,
    VideoShown = 4,
    VideoClicked = 5,
    VideoClosed = 6,
    VideoFinished = 7,
    VideoExpired = 8
};
const char* AdsVideoStateName(AdsVideoState s);

class StoreAdsListener;

// The extra line of a weapon's figures.
enum class GameModeProperty { Profit = 0, Efficiency = 1, NoiseVolume = 2 };

// One tab of the store and the grid of tiles it shows.
struct WeaponCategory {
    TouchButtonPointer* tab = nullptr;
    engine::GridLayoutGroup* grid = nullptr;
    std::vector<WeaponOfStore*> list;  // the grid's tiles, inactive ones included
    engine::RectTransform* gridRect() const;
};

class StoreWeapons : public engine::Component {
    ZS_COMPONENT(StoreWeapons)
public:
    // ---- class-wide (process lifetime) ----
    static inline bool ammoRecordsEnabled = true;
    static inline std::string id;  // store id whose wallet is loaded ("" when none)
    static inline std::string mainWeapon, backupWeapon;
    static inline bool freeMode = false;
    static inline std::vector<std::unique_ptr<StorePurchaseRecord>> purchaseLedger;

    static int money();
    static void SetMoney(int value);
    static StoreWeapons* current();
    static void StopAmmoRecords() { ammoRecordsEnabled = false; }

    static void AddRunResult(int addNewMoney, WeaponHandBase* main, WeaponHandBase* backup);
    static void AddRunResult(const std::string& idMain, int mainShots, const std::string& idBackup, int backupShots);
    static int TakeAllMoney();
    static void RevertPurchases();
    static void Finish();
    static void ExitGameMode();
    static void DeleteSilencerKeyOf(const std::string& idWeapon);
    // The process's start state again (tests, and a fresh start in one process).
    static void ResetAll();

    // ---- identity and money ----
    std::string idStore;
    int startMoney = 0;
    bool gameAmmoReset = false;
    engine::Text* moneyDisplay = nullptr;

    // ---- selection ----
    WeaponOfStore* selectedMain = nullptr;
    WeaponOfStore* selectedBackup = nullptr;
    WeaponOfStore* selectedWeapon = nullptr;
    std::vector<WeaponOfStore*> startUnlockWeapons;
    std::vector<WeaponOfStore*> disabledWeapons;

    // ---- main screen ----
    engine::GameObject* mainScreen = nullptr;
    engine::RectTransform* container = nullptr;
    std::vector<WeaponCategory> weaponCategory;
    bool listByedAsDefault = false;
    int lastOpenTab = 0;
    std::vector<WeaponOfStore*> weapons;
    engine::ScrollRect* weaponScrollRect = nullptr;
    engine::Button* buttonShow = nullptr;
    engine::Button* buttonClose = nullptr;
    // Screens of further tabs; Show hides them all before it shows the main screen.
    std::vector<engine::GameObject*> otherScreens;

    // ---- selection screen ----
    engine::GameObject* screenSelect = nullptr;
    WeaponImageUI* iconNewWpn = nullptr;
    WeaponImageUI* iconMainWeapon = nullptr;
    WeaponImageUI* iconBackupWeapon = nullptr;
    engine::Text* textNameWpn = nullptr;
    engine::Text* textPropertiesWpn = nullptr;
    GameModeProperty gamePropertyWpn = GameModeProperty::Profit;
    engine::GameObject* buyAmmoScreen = nullptr;
    engine::Button* buttonMainWpn = nullptr;
    engine::Button* buttonBackupWpn = nullptr;
    engine::Button* buttonCloseSelect = nullptr;
    engine::GameObject* buyAmmoElement = nullptr;  // the template row of the ammunition panel
    engine::Button* buttonMainPatrons = nullptr;
    engine::Button* buttonBackPatrons = nullptr;

    // ---- events ----
    engine::Event<> onOpen, onClose;
    engine::Event<WeaponOfStore*> onMainSelected, onBackupSelected;

    // ---- money signal ----
    engine::Text* moneySignal = nullptr;
    int timerSignal = 0;

    // ---- paying ----
    std::string GetMoneyText() const { return "$" + std::to_string(money()); }
    bool TrySpend(int cost);
    bool Buy(int cost, engine::Text* moneyText);
    bool Buy(int cost) { return Buy(cost, moneyDisplay); }
    bool Buy(const std::string& weaponId, int cost);
    bool Buy(WeaponOfStore* weapon);
    bool BuyRecord(const std::string& weaponId);
    static bool IsBought(const std::string& localPrefsId);
    void SignalMoney(engine::Text* moneyText, const std::string& textSignal);
    void SignalMoney(engine::Text* moneyText);
    void BlinkMoney();

    // ---- the screen ----
    void Show();
    void Close();
    void SelectTab(int selected);
    void SelectTab(TouchButtonPointer* button);
    void ShowOwnedList();
    void ShowLastTab() { SelectTab(lastOpenTab); }
    void OnClickWeapon(WeaponOfStore* weapon);
    void SelectAsMain();
    void SelectAsBackup();
    void ApplySelection();
    void UpdatePatronButtons();
    void EnableFreeMode();
    std::vector<StoreAmmoType*> ammoTypes();

    // ---- the video screen of a locked weapon ----
    engine::GameObject* adsScreen = nullptr;
    WeaponImageUI* asdIconWeapon = nullptr;
    engine::Text* asdNameWeapon = nullptr;
    engine::Button* adsPlay = nullptr;
    engine::GameObject* adsLoadAnimation = nullptr;
    engine::GameObject* adsErrorLoading = nullptr;
    engine::Text* adsErrorText = nullptr;
    engine::Text* adsTextWarning = nullptr;
    std::string adsTextWarningStart;
    engine::Button* adsClose = nullptr;
    AdsVideoState videoState = AdsVideoState::None;
    int numClickToUnlock = 0;
    void OpenAdsScreen(WeaponOfStore* weapon);
    void CloseAdsScreen();
    void PlayAdForUnlock();
    engine::Routine WaitAdLoaded(float duration);
    engine::Routine WaitAdResult(float duration);
    // Waits, a frame at a time, while nothing is reported and the duration has not passed.
    engine::Routine WaitAdState(float duration);
    // Whether a wait that ended in this state unlocks the weapon.
    static bool UnlocksWeapon(AdsVideoState s) { return s != AdsVideoState::None && s != AdsVideoState::FailedToLoad; }
    // Takes over what the advertising callbacks reported (they may come from another thread).
    void ApplyReportedAdState();

    // ---- the modification screen ----
    engine::GameObject* modsScreen = nullptr;
    engine::Button* modsTabButton = nullptr;   // switches between the two hand weapons
    engine::Button* modsOpenButton = nullptr;  // on the weapon list
    engine::Button* modsCloseButton = nullptr;
    engine::GameObject* patronScreen = nullptr;
    engine::GameObject* silencerScreen = nullptr;
    TouchButtonPointer* patronTabButton = nullptr;
    TouchButtonPointer* silencerTabButton = nullptr;
    engine::GameObject* messageScreen = nullptr;
    WeaponImageUI* messageWeaponIcon = nullptr;
    engine::Button* messageWeaponClose = nullptr;
    engine::GameObject* silencerEmptyText = nullptr;
    engine::GameObject* patronTypeEmpty = nullptr;
    WeaponOfStore* settingWeapon = nullptr;
    bool showBackupModScreen = false;      // the list's button opens the backup weapon
    bool returnToRifleScreenList = false;  // closing the screen goes back to the weapon list

    // Opens the modification screen on a weapon, on the tab used last.
    void OpenMods(WeaponOfStore* weapon);
    // The start screen's two buttons; in a level both open the weapon in hand.
    void OpenModsMain();
    void OpenModsBackup();
    // The weapon list's button: the store closes and the screen opens, returning to the list.
    void OpenModsFromList();
    void SwitchModsWeapon();
    void CloseMods();
    // Whether a tab's image shows its pressed colour (the open tab).
    static bool TabShowsPressed(const TouchButtonPointer* tab);
    // Shows the magazine or the silencer tab, and colours the two tab buttons to match.
    void ShowModsTab(bool magazineTab);
    // In place of the open tab: the notice with the weapon's picture, saying that it takes no
    // ammunition of the store (or no silencer).
    void ShowModsNotice(WeaponOfStore* weapon, bool noAmmunition);

    // ---- the silencer tab ----
    WeaponImageUI* silencerWeaponIcon = nullptr;
    engine::Text* silencerSpecs = nullptr;                 // noise, shots left and cooling of the choice
    TouchButtonPointer* silencerDisable = nullptr;         // the button for no silencer
    TouchButtonPointer* silencerButtonTemplate = nullptr;  // copied once per silencer on offer
    std::vector<WeaponSilencerUI> silencerList;            // the store's silencers, in order
    // Opens the silencer tab on a weapon: the silencers of its group that are not worn out, or
    // the notice when it takes none.
    void OpenSilencerTab(WeaponOfStore* weapon);
    void OnSilencerTab(TouchButtonPointer* /*tabButton*/) { OpenSilencerTab(settingWeapon); }
    // A silencer's button mounts it on the edited weapon; any other button takes it off.
    void SelectSilencer(TouchButtonPointer* button);
    // The specs text of a weapon with that silencer mounted (none: the weapon's plain noise).
    static std::string SilencerSpecsText(float noiseVolume, const WeaponSilencer* silencer, float usedShots);

    // ---- the magazine tab ----
    WeaponImageUI* patronWeaponIcon = nullptr;
    engine::Button* patronClearMagazine = nullptr;
    engine::Button* patronCancelClear = nullptr;
    engine::ScrollRect* patronScrollRect = nullptr;       // the magazine view
    engine::RectTransform* patronResizeRect = nullptr;    // its content
    engine::RectTransform* patronFirstElement = nullptr;  // one slot's rectangle
    engine::RectTransform* patronSpaceStep = nullptr;     // the spacer's rectangle
    engine::Image* patronIconLast = nullptr;              // preview of the type pressed last
    engine::Text* patronSpecs = nullptr;
    float patronViewHeight = 0;
    StoreAmmoType* cartridgeInfo = nullptr;
    std::vector<WeaponCartridge*> lastClearWeaponMagazine;
    // Opens the magazine tab on a weapon: false (the notice) when no type has its caliber.
    bool OpenPatronTab(WeaponOfStore* weapon);
    void OnPatronTab(TouchButtonPointer* /*tabButton*/) { OpenPatronTab(settingWeapon); }
    // The press of an ammunition type's button for the edited weapon; false when the magazine
    // was already full (every slot view then flashes).
    bool PressAmmoType(StoreAmmoType* type);
    void ClearMagazine();
    void CancelClearMagazine();
    // The first type with that cartridge, else the one of the edited weapon's standard cartridge.
    StoreAmmoType* FindAmmoType(const WeaponCartridge* patron);
    engine::SpritePtr GetAmmoIcon(const WeaponCartridge* patron);
    // Content height of the magazine view: n slots of floor(h) and a spacer of floor(g) between
    // groups of `step` slots (as many spacers as are shown).
    static float MagazineContentHeight(int slots, float slotHeight, int step, float spacerHeight);
    // Sibling positions of the spacers among the slot views: step, 2 x step + 1, ...
    static std::vector<int> SpacerPositions(int slots, int step);
    // Scrolls the magazine view so that slot k shows, as a slot is loaded.
    void ScrollToSlot(int k);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    bool CallMethod(std::string_view name, const engine::MethodArg& arg) override;
    void OnCloned(const engine::CloneMap& map) override;

    // Grid height for n tiles: whole rows of (cell height + spacing, floored) and the top margin.
    static float GridHeight(const engine::GridLayoutGroup* grid, int tiles);

private:
    static inline int moneyHash_ = 0;  // the wallet, held disguised
    static inline engine::ObjectRef<StoreWeapons> currentCache_;
    std::vector<StoreAmmoType*> ammoTypesCache_;
    std::shared_ptr<StoreAdsListener> adsListener_;
    void UnlockSelectedByVideo();
    void BuildSilencerButtons();
    void ReleaseAdsListener();
    void PlaceGrid(WeaponCategory& c, int tiles, float y);
};

// The lives panel of a start screen: buys extra lives of the run through the store's wallet.
class StoreLives : public engine::Component {
    ZS_COMPONENT(StoreLives)
public:
    int cost = 0;
    engine::Button* buttonShow = nullptr;
    engine::Button* buttonClose = nullptr;
    StoreWeapons* storeWeapons = nullptr;
    engine::Text* textMoney = nullptr;
    engine::Color colorBuyingMark{0, 1, 0, 1};
    std::vector<engine::Button*> buttons;  // one per extra life
    engine::Text* textCost = nullptr;

    // The run's lives, reached through the run state, which sets these when it starts: the
    // store does not know the session.
    static inline std::function<int()> currentLives;
    static inline std::function<void()> addLive;

    void Show();
    void Hide();
    void Buy(engine::Button* button);

    void Awake() override;
    void Start() override;
    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace game
