// A weapon of the store and its tile in the store's grid: id, price, figures and pictures,
// whether it is owned, its cartridge type and magazine pattern, its silencers and its video
// lock. The start screen hands the selected tiles' figures to the level.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Sprite.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIBehaviour.h"
#include "game/MainMenu/StoreWeapons.h"
#include "game/player/WeaponSilencerUI.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class StoreAmmoType;
class WeaponCartridge;
class WeaponImageUI;
class WeaponPurchaseRecord;
class WeaponSilencer;

class WeaponOfStore : public engine::UIBehaviour, public engine::IPointerClickHandler {
    ZS_COMPONENT(WeaponOfStore)
public:
    std::string id;
    int cost = 0;
    std::string nameFull;
    float damage = 0, damageArmor = 0, magazineSize = 0, speedShot = 0, timeReload = 0;
    bool automat = false;
    float profitHit = 0;
    float efficiency = 0, noiseVolume = 0;
    engine::SpritePtr icon;
    engine::Image* iconImage = nullptr;
    engine::Color colorIconBuy{1, 1, 1, 1};
    engine::Color colorSelected{0, 1, 0, 1};
    engine::Color colorLost{1, 0, 0, 1};
    engine::Image* background = nullptr;
    engine::Color colorNotBought{1, 1, 1, 1};
    engine::Color colorBought{0, 1, 0, 1};
    engine::Color colorBlock{0.5f, 0.5f, 0.5f, 1};
    engine::Image* videoAdsIcon = nullptr;
    engine::Image* silencerRender = nullptr;
    std::string silencerGroup;
    std::vector<WeaponSilencerUI> silencerList;
    WeaponSilencerUI silencer;
    WeaponCartridge* patron = nullptr;
    int patronListSpaceStep = 0, patronOrderSize = 0;
    std::vector<WeaponCartridge*> magazineSlots;
    bool isBought = false;
    engine::Text* price = nullptr;
    std::string caliberCache = "none";
    engine::Vector2 silencerOffsetCache{0, 0};
    std::function<void(WeaponOfStore*)> listenerClick;

    // The two weapon records a game over would take first, found once per frame.
    static inline WeaponPurchaseRecord* favourite1 = nullptr;
    static inline WeaponPurchaseRecord* favourite2 = nullptr;
    static inline int favouritesFrame = -1;

    float profit() const;
    void SetProfit(float v);
    std::string caliber();
    bool hasCaliber() { return !caliber().empty(); }
    engine::Vector2 silencerOffset();
    const std::vector<WeaponCartridge*>& magazine() const { return magazineSlots; }
    StoreWeapons* store() const { return StoreWeapons::current(); }
    // A tile without a price text has no price: it is never sold (it may still be given).
    bool forSale();

    void SetBought(bool bought, bool forceAdsUnlock);
    void Buy(StoreWeapons* store);
    void Select();
    void Deselect();
    void MarkFavourite();
    void ShowInfo(WeaponImageUI* iconImage, engine::Text* textName, engine::Text* properties,
                  GameModeProperty gameProperty);
    static std::string FormatValue(float value, bool show);
    float GetEfficiency() const;
    void SetListener(std::function<void(WeaponOfStore*)> l) { listenerClick = std::move(l); }
    void AdsUnlock();

    // Mounting a silencer: from its entry, by name from a list (an empty name takes it off, an
    // unknown one changes nothing) or by template. Only a silencer offered for this weapon and
    // not worn out is mounted; it is drawn on every icon of the weapon and its name saved.
    void InstallSilencer(const WeaponSilencerUI& silencerUI, bool playAnimation);
    void InstallSilencer(const std::string& idSilencer, const std::vector<WeaponSilencerUI>& gameSilencerList);
    void InstallSilencer(WeaponSilencer* silencerTemplate, bool playAnimation);
    void RemoveSilencer();
    static std::string SilencerKey(const std::string& idStore, const std::string& weaponId) {
        return idStore + weaponId + "Silencer";
    }

    // The magazine as a pattern of one cartridge per slot (none: an empty slot of the editor).
    // It has floor(max(magazineSize, patronOrderSize)) slots; a saved pattern is the slots'
    // cartridge ids joined by ",", kept in the engine preferences under idStore + id + "PatronList".
    int magazineSlotCount() const;
    void LoadMagazine(const std::string& saved, const std::vector<StoreAmmoType*>& types);
    void SaveMagazine(const std::string& idStore);
    static std::string PatternKey(const std::string& idStore, const std::string& weaponId) {
        return idStore + weaponId + "PatronList";
    }
    engine::Routine BlinkPrice();

    // The ledger's favourites (the two most-liked weapon records) and what losing one does.
    static WeaponPurchaseRecord* FindFavourite(const std::string& ignoreID);
    static engine::SpritePtr LoseFavouriteWeapon();
    static void SaveSilencerHealth(const std::string& idStore, const std::string& idWeapon,
                                   const std::string& idSilencer, int health);
    static void RemoveSilencer(const std::string& fullStoreWeaponId);

    // Decimal steps of the figures, read as the decimal the figure is written as (1.2 stays
    // 1.2 rather than its binary neighbour rounding up to 1.21).
    static float CeilToStep(float v, float step);
    static float FloorToStep(float v, float step);

    void Awake() override;
    void OnPointerClick(engine::PointerEventData& e) override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    float profitHash_ = 0;
    bool created_ = false;
    void ShowBought();
    void ShowNotBought();
};

}  // namespace game
