/*
 * Builds the per-weapon silencer record and keeps its wear in PlayerPrefs, so copies with the same
 * idPrefs share one count.
 */
#include "game/player/WeaponSilencerUI.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/io/PlayerPrefs.h"
#include "game/Weapon/WeaponSilencer.h"

namespace game {

WeaponSilencerUI WeaponSilencerUI::ForWeapon(const std::string& storeId, const std::string& weaponId) const {
    WeaponSilencerUI w = *this;
    w.idWeapon = weaponId;
    // The three parts are joined without a separator, and changing any of them starts a separate
    // wear count.
    w.idPrefs = storeId + weaponId + name();
    return w;
}

std::string WeaponSilencerUI::name() const {
    const WeaponSilencer* s = silencer.get();
    return s && s->gameObject() ? s->gameObject()->name() : std::string();
}

float WeaponSilencerUI::usedShots() const {
    // A negative count (a damaged preferences file) would give the silencer more than its life.
    return static_cast<float>(std::max(0, engine::PlayerPrefs::GetInt(idPrefs + "Health", 0)));
}

void WeaponSilencerUI::SetUsedShots(float shots) const {
    if (idWeapon.empty()) return;
    // Fractions are dropped: 3.9 is stored as 3.
    engine::PlayerPrefs::SetInt(idPrefs + "Health", static_cast<int>(std::floor(shots)));
}

bool WeaponSilencerUI::isUsable() const {
    const WeaponSilencer* s = silencer.get();
    // With a life of 100, 99 used shots still pass and 100 do not.
    return s && usedShots() < static_cast<float>(s->serviceLifeShot);
}

}  // namespace game
