#include "game/player/WeaponSilencerUI.h"

#include <cmath>

#include "engine/io/PlayerPrefs.h"
#include "game/Weapon/WeaponSilencer.h"

namespace game {

float WeaponSilencerUI::usedShots() const {
    return static_cast<float>(engine::PlayerPrefs::GetInt(idPrefs + "Health", 0));
}

void WeaponSilencerUI::SetUsedShots(float shots) const {
    if (idWeapon.empty()) return;
    engine::PlayerPrefs::SetInt(idPrefs + "Health", static_cast<int>(std::floor(shots)));
}

bool WeaponSilencerUI::isUsable() const {
    const WeaponSilencer* s = silencer.get();
    return s && usedShots() < static_cast<float>(s->serviceLifeShot);
}

}  // namespace game
