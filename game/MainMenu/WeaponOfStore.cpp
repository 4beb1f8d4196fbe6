/*
 * Keeps a store weapon's state and its tile in agreement: ownership, video lock, magazine pattern
 * and mounted silencer are read from and written to preferences under keys built from store id and
 * weapon id. Awake loads the ownership flag and passes it to SetBought, where purchases also end
 * up; that method fills the silencer offers, adds the ledger record, settles the video lock and
 * repaints the tile. Selecting a tile mounts its saved silencer, which WeaponImageUI then draws on
 * the matching icons. The static part works on the purchase ledger, ranking weapon records by
 * likes and taking the top one away.
 */
#include "game/MainMenu/WeaponOfStore.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/io/Application.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/MainMenu/StoreAmmoType.h"
#include "game/MainMenu/StorePurchaseRecord.h"
#include "game/MainMenu/WeaponImageUI.h"
#include "game/Weapon/WeaponCartridge.h"
#include "game/Weapon/WeaponHandBase.h"
#include "game/core/PrefsFile.h"

namespace game {

namespace {
// Profit is held multiplied by this factor and divided on reading, so 40 is stored as 150. Setter
// and getter must share the factor.
constexpr float kProfitFactor = 3.75f;

bool SameColor(const engine::Color& a, const engine::Color& b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

// The prefix for this tile's keys: the current store's own id, or the static id while no store is
// current.
std::string StoreId() {
    StoreWeapons* s = StoreWeapons::current();
    return s ? s->idStore : StoreWeapons::id;
}
}  // namespace

float WeaponOfStore::profit() const { return profitHash_ / kProfitFactor; }
void WeaponOfStore::SetProfit(float v) { profitHash_ = v * kProfitFactor; }

std::string WeaponOfStore::caliber() {
    // "none" means not looked up yet, while an empty string means looked up and not found. The
    // first call settles the answer, so patron and the store's ammo types must be in place by
    // then.
    if (caliberCache == "none") {
        caliberCache.clear();
        if (patron)
            if (StoreWeapons* s = store())
                for (StoreAmmoType* a : s->ammoTypes())
                    if (a->cartrige == patron) {
                        caliberCache = a->caliberName;
                        break;
                    }
    }
    return caliberCache;
}

// The silencer's place measured from the icon rectangle's minimum corner, so WeaponImageUI can
// apply it to another rectangle. A position of (80, 10) with the corner at (-100, -25) gives (180,
// 35). A cached value of zero counts as not computed.
engine::Vector2 WeaponOfStore::silencerOffset() {
    if (silencerOffsetCache.x * silencerOffsetCache.x + silencerOffsetCache.y * silencerOffsetCache.y < 1e-10f &&
        silencerRender && iconImage && iconImage->rectTransform()) {
        const engine::Vector3 p = silencerRender->transform()->localPosition();
        const engine::Rect r = iconImage->rectTransform()->rect();
        silencerOffsetCache = {p.x - r.xMin(), p.y - r.yMin()};
    }
    return silencerOffsetCache;
}

// The larger of the two sizes, rounded down: 7.5 with an order of 0 gives 7 slots, and 1 with an
// order of 5 gives 5.
int WeaponOfStore::magazineSlotCount() const {
    return std::max(0, static_cast<int>(std::floor(std::max(magazineSize, static_cast<float>(patronOrderSize)))));
}

void WeaponOfStore::LoadMagazine(const std::string& saved, const std::vector<StoreAmmoType*>& types) {
    // Each slot starts with the weapon's own cartridge, so whatever the saved text fails to fill
    // keeps a valid default.
    magazineSlots.assign(static_cast<size_t>(magazineSlotCount()), patron);
    if (saved.empty() || magazineSlots.empty()) return;
    auto cartridgeOf = [&](const std::string& idString) -> WeaponCartridge* {
        // A type whose count is zero yields null, which leaves the default cartridge in the slot.
        for (StoreAmmoType* t : types)
            if (t->cartrige && t->cartrige->idString == idString) return t->count() != 0 ? t->cartrige : nullptr;
        return nullptr;
    };
    // With one slot the saved text is a bare id without a comma, which the comma test below would
    // reject.
    if (magazineSlots.size() == 1) {
        for (StoreAmmoType* t : types)
            if (t->cartrige && t->cartrige->idString == saved) {
                if (t->count() != 0) magazineSlots[0] = t->cartrige;
                break;
            }
        return;
    }
    if (saved.find(',') == std::string::npos) return;
    // Trailing commas are cut off before splitting, so the slots they stood for keep the default.
    std::string s = saved;
    while (!s.empty() && s.back() == ',') s.pop_back();
    std::vector<std::string> parts;
    size_t from = 0;
    for (;;) {
        const size_t at = s.find(',', from);
        parts.push_back(s.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) break;
        from = at + 1;
    }
    // Parts and slots are paired by position up to the shorter count. With four slots and "a,,b"
    // the result is a, the default, b, the default; parts beyond the last slot are ignored.
    for (size_t j = 0; j < parts.size() && j < magazineSlots.size(); ++j)
        if (WeaponCartridge* c = cartridgeOf(parts[j])) magazineSlots[j] = c;
}

void WeaponOfStore::SaveMagazine(const std::string& idStore) {
    if (!hasCaliber()) return;
    std::string joined;
    for (size_t i = 0; i < magazineSlots.size(); ++i) {
        // Empty slots are filled with the default cartridge in the magazine itself, not just in
        // the saved text.
        if (!magazineSlots[i]) magazineSlots[i] = patron;
        // The comma is written even when a slot has no cartridge, so later ids keep their
        // position.
        if (i) joined += ',';
        if (magazineSlots[i]) joined += magazineSlots[i]->idString;
    }
    engine::PlayerPrefs::SetString(PatternKey(idStore, id), joined);
}

bool WeaponOfStore::forSale() {
    // Looked up on first use. SetBought calls this early, so price is already resolved when
    // AdsUnlock and the repainting below use it.
    if (!price) price = GetComponentInChildren<engine::Text>(true);
    return price != nullptr;
}

void WeaponOfStore::Awake() {
    // A second Awake is ignored, so the ownership flag is loaded once; OnCloned clears created_ to
    // let a copy load its own.
    if (created_) return;
    created_ = true;
    SetProfit(profitHit);
    SetBought(PrefsFile::GetInt(StoreId() + id, 0) != 0, false);
}

void WeaponOfStore::SetBought(bool bought, bool forceAdsUnlock) {
    // The magazine pattern belongs to the magazine tab; the icons draw a mounted silencer.
    if (silencerRender) silencerRender->gameObject()->SetActive(false);
    const bool hasPrice = forSale();
    // Ownership goes one way here: passing false does not take a weapon back, and a cost of 0
    // makes it owned from the start.
    if (bought || cost == 0) isBought = true;

    // A bought weapon that takes a silencer is offered the store's silencers of its group.
    if (silencerList.empty() && isBought && silencerRender)
        if (StoreWeapons* s = store())
            for (const WeaponSilencerUI& offer : s->silencerList)
                if (offer.group == silencerGroup) silencerList.push_back(offer.ForWeapon(StoreWeapons::id, id));

    // Awake and Buy both come through here, so the store is asked before a record is added to the
    // ledger.
    if (isBought && !StoreWeapons::IsBought(id))
        StoreWeapons::purchaseLedger.push_back(std::make_unique<WeaponPurchaseRecord>(id, icon));

    if ((forceAdsUnlock && isBought) || PrefsFile::GetInt(id + "AdsUnlock", 0) != 0) AdsUnlock();
    else {
        // With these system languages the lock is lifted whatever was saved. AdsUnlock stores the
        // result, so it stays lifted if the language changes later.
        const auto lang = engine::Application::systemLanguage();
        if (lang == engine::SystemLanguage::Russian || lang == engine::SystemLanguage::Ukrainian ||
            lang == engine::SystemLanguage::Belarusian)
            AdsUnlock();
    }

    // AdsUnlock clears this pointer, so a non-null icon means the tile is still locked. A locked
    // tile looks unbought even when the weapon is owned, and its price text is disabled.
    if (videoAdsIcon) {
        ShowNotBought();
        if (price) {
            price->gameObject()->SetActive(true);
            price->SetEnabled(false);
        }
    } else if (isBought) {
        ShowBought();
        if (price) price->gameObject()->SetActive(false);
    } else {
        ShowNotBought();
        if (hasPrice) {
            price->gameObject()->SetActive(true);
            price->SetEnabled(true);
            price->SetText("$" + std::to_string(cost));
        }
    }
}

void WeaponOfStore::ShowBought() {
    if (iconImage) iconImage->color = engine::Color::white();
    // A selected tile keeps its selection colour, as this can run while the tile is selected.
    if (background && !SameColor(background->color, colorSelected)) background->color = colorBought;
}

void WeaponOfStore::ShowNotBought() {
    if (iconImage) iconImage->color = colorIconBuy;
    if (background) background->color = colorNotBought;
}

void WeaponOfStore::Buy(StoreWeapons* s) {
    // Free or owned weapons skip the payment, but still pass through SetBought, whose second
    // argument lifts the video lock.
    if (cost == 0 || isBought) {
        SetBought(true, true);
        return;
    }
    // A tile without a price is not for sale: no money changes hands.
    if (forSale() && s && s->Buy(this)) {
        SetBought(true, true);
        return;
    }
    if (background) background->color = colorBlock;
}

void WeaponOfStore::Select() {
    if (background) background->color = colorSelected;
    if (silencerRender) {
        StoreWeapons* s = store();
        // A missing key reads as an empty name, which takes the silencer off. With no current
        // store the list is empty, so a saved name finds nothing and the mount stays unchanged.
        InstallSilencer(engine::PlayerPrefs::GetString(SilencerKey(StoreId(), id), ""),
                        s ? s->silencerList : std::vector<WeaponSilencerUI>{});
    }
}

void WeaponOfStore::InstallSilencer(const WeaponSilencerUI& silencerUI, bool playAnimation) {
    InstallSilencer(silencerUI.silencer.get(), playAnimation);
}

void WeaponOfStore::InstallSilencer(const std::string& idSilencer, const std::vector<WeaponSilencerUI>& gameSilencerList) {
    if (idSilencer.empty()) {
        RemoveSilencer();
        return;
    }
    for (const WeaponSilencerUI& s : gameSilencerList)
        if (s.silencer && s.name() == idSilencer) {
            InstallSilencer(s.silencer.get(), false);
            return;
        }
}

void WeaponOfStore::InstallSilencer(WeaponSilencer* silencerTemplate, bool playAnimation) {
    // Cleared first, so a template that this weapon's own list does not contain ends up as nothing
    // mounted.
    silencer = WeaponSilencerUI{};
    if (silencerTemplate)
        for (const WeaponSilencerUI& s : silencerList)
            if (s.silencer.get() == silencerTemplate) {
                silencer = s;
                break;
            }
    if (!silencer.isUsable()) {
        silencer = WeaponSilencerUI{};
        return;
    }
    // Must follow the assignment above, because the icons read the silencer from this weapon. The
    // name is saved just for a silencer that passed the check.
    WeaponImageUI::InstallSilencer(this, playAnimation);
    engine::PlayerPrefs::SetString(SilencerKey(StoreId(), id), silencer.name());
}

void WeaponOfStore::RemoveSilencer() {
    silencer = WeaponSilencerUI{};
    // Icons are matched by the sprite the tile shows, or by the weapon's icon when the tile has no
    // image.
    WeaponImageUI::RemoveSilencer(iconImage ? iconImage->sprite() : icon);
    engine::PlayerPrefs::DeleteKey(SilencerKey(StoreId(), id));
}

void WeaponOfStore::Deselect() {
    // Sets the colour directly, since ShowBought would leave the selection colour in place.
    if (background) background->color = isBought ? colorBought : colorNotBought;
}

void WeaponOfStore::MarkFavourite() {
    const int frame = engine::Time::frameCount;
    // Tiles marked in the same frame share one search of the ledger. The cached pointers do not
    // own their records, so LoseFavouriteWeapon has to clear them.
    if (frame != favouritesFrame) {
        favourite1 = FindFavourite("");
        favourite2 = favourite1 ? FindFavourite(favourite1->idWeapon) : nullptr;
        favouritesFrame = frame;
    }
    if ((favourite1 && favourite1->idWeapon == id) || (favourite2 && favourite2->idWeapon == id)) {
        // The comparison needs the old selection colour, so it must run before the next line
        // replaces it.
        if (background) background->color = SameColor(background->color, colorSelected) ? colorLost : colorBought;
        colorSelected = colorLost;
    }
}

float WeaponOfStore::CeilToStep(float v, float step) {
    // The figure as the decimal it is written as, to four places below the step; the result is
    // a whole number of steps divided by the steps per unit, so 1.2 stays 1.2.
    const double perUnit = std::nearbyint(1.0 / step);
    // With a step of 0.01, perUnit is 100: 1.234 becomes 123.4 units, is raised to 124 and returns
    // 1.24.
    const double units = std::nearbyint(static_cast<double>(v) * perUnit * 1e4) / 1e4;
    return static_cast<float>(std::ceil(units) / perUnit);
}

float WeaponOfStore::FloorToStep(float v, float step) {
    const double perUnit = std::nearbyint(1.0 / step);
    // Without this rounding 0.7 in steps of 0.1 could come out as 0.6: the float lies just under
    // 0.7 and gives 6.9999999 units, which would floor to 6. Rounded first, it is 7.
    const double units = std::nearbyint(static_cast<double>(v) * perUnit * 1e4) / 1e4;
    return static_cast<float>(std::floor(units) / perUnit);
}

// Zero, values from 9999 up and figures that do not apply are shown as dashes.
std::string WeaponOfStore::FormatValue(float value, bool show) {
    if (value < 9999 && value != 0 && show) return engine::FloatToString(value);
    return "- -";
}

void WeaponOfStore::ShowInfo(WeaponImageUI* image, engine::Text* textName, engine::Text* properties,
                             GameModeProperty gameProperty) {
    if (image) image->SetIcon(icon);
    if (textName) textName->SetText(nameFull);
    if (!properties) return;
    std::string s = engine::FloatToString(damage) + "\n";
    s += FormatValue(magazineSize, true) + "\n";
    // The rate of fire appears for automatic weapons; others get dashes, so the number of lines
    // stays the same.
    s += FormatValue(speedShot, automat) + "\n";
    s += FormatValue(CeilToStep(timeReload, 0.01f), true) + "\n";
    switch (gameProperty) {
        case GameModeProperty::Profit: s += "$" + engine::FloatToString(profitHit) + "\n"; break;
        case GameModeProperty::Efficiency: s += engine::FloatToString(efficiency) + "\n"; break;
        case GameModeProperty::NoiseVolume: s += engine::FloatToString(noiseVolume) + "\n"; break;
    }
    s += FormatValue(FloorToStep(damageArmor, 0.1f), true);
    properties->SetText(s);
}

float WeaponOfStore::GetEfficiency() const {
    const float t = WeaponHandBase::GetTimeToKill(damage, magazineSize, speedShot, timeReload, automat) / 100.0f;
    // Rounded to four decimals: a time of 123.456 becomes 1.23456 and then 1.2346.
    return static_cast<float>(std::nearbyint(static_cast<double>(t) * 1e4) / 1e4);
}

void WeaponOfStore::AdsUnlock() {
    // Remembered before the icon is cleared, so a repeated unlock does not blink the price again.
    const bool wasLocked = videoAdsIcon != nullptr;
    if (videoAdsIcon) {
        videoAdsIcon->gameObject()->SetActive(false);
        videoAdsIcon = nullptr;
    }
    PrefsFile::SetInt(id + "AdsUnlock", 1);
    if (wasLocked && !isBought && price && gameObject()->activeInHierarchy()) {
        price->SetEnabled(true);
        StartCoroutine(BlinkPrice());
    }
}

// Steps 1, 3 and 5 hide the price and steps 2 and 4 show it, a quarter second each, 1.25 seconds
// in all. The last step leaves it hidden, hence the line after the loop.
engine::Routine WeaponOfStore::BlinkPrice() {
    for (int step = 1; step <= 5; ++step) {
        if (price) price->gameObject()->SetActive(step % 2 == 0);
        co_await engine::WaitForSeconds{0.25f};
    }
    if (price) price->gameObject()->SetActive(true);
}

void WeaponOfStore::OnPointerClick(engine::PointerEventData&) {
    if (listenerClick) listenerClick(this);
}

// ---------------------------------------------------------------- the ledger's favourites

WeaponPurchaseRecord* WeaponOfStore::FindFavourite(const std::string& ignoreID) {
    WeaponPurchaseRecord* best = nullptr;
    // Starting at -1 lets a record with zero likes win. The strict comparison below gives a tie to
    // the earlier purchase.
    int bestLikes = -1;
    for (auto& r : StoreWeapons::purchaseLedger) {
        // The ledger also holds other kinds of records, which the cast filters out.
        auto* w = dynamic_cast<WeaponPurchaseRecord*>(r.get());
        if (!w || w->idWeapon == ignoreID) continue;
        if (w->likes() > bestLikes) {
            best = w;
            bestLikes = w->likes();
        }
    }
    return best;
}

engine::SpritePtr WeaponOfStore::LoseFavouriteWeapon() {
    WeaponPurchaseRecord* fav = FindFavourite("");
    if (!fav) return nullptr;
    auto& ledger = StoreWeapons::purchaseLedger;
    // Takes ownership of the record, so fav stays valid after the erase and until the function
    // returns.
    std::unique_ptr<StorePurchaseRecord> lost;
    for (auto it = ledger.begin(); it != ledger.end(); ++it)
        if (it->get() == fav) {
            lost = std::move(*it);
            ledger.erase(it);
            break;
        }
    if (favourite1 == fav) favourite1 = nullptr;
    if (favourite2 == fav) favourite2 = nullptr;
    engine::SpritePtr icon = fav->icon;
    // The record has already left the ledger, so just the remaining ones are told of the loss,
    // before it is reverted itself.
    for (auto& r : ledger) r->OnWeaponReverted(lost->idWeapon);
    lost->Revert();
    return icon;
}

void WeaponOfStore::SaveSilencerHealth(const std::string& idStore, const std::string& idWeapon,
                                       const std::string& idSilencer, int health) {
    engine::PlayerPrefs::SetInt(idStore + idWeapon + idSilencer + "Health", health);
}

void WeaponOfStore::RemoveSilencer(const std::string& fullStoreWeaponId) {
    // The argument already joins store and weapon id, so the weapon part is empty: "s1w2" gives
    // "s1w2Silencer", the same key the tile builds from "s1" and "w2".
    engine::PlayerPrefs::DeleteKey(SilencerKey(fullStoreWeaponId, ""));
}

void WeaponOfStore::OnCloned(const engine::CloneMap& map) {
    iconImage = map.Remap(iconImage);
    background = map.Remap(background);
    videoAdsIcon = map.Remap(videoAdsIcon);
    silencerRender = map.Remap(silencerRender);
    price = map.Remap(price);
    // The copy starts without a click listener and must be given its own. Clearing created_ lets
    // its Awake load the saved state.
    listenerClick = nullptr;
    created_ = false;
}

}  // namespace game
