// The record of a silencer mounted on one weapon, as the store hands it to the level: its
// group, its template and its wear, which lives in the engine preferences under the key
// idPrefs + "Health". All fields are empty when no silencer is mounted.
#pragma once
#include <string>

#include "engine/core/Object.h"

namespace game {

class TouchButtonPointer;
class WeaponSilencer;

struct WeaponSilencerUI {
    std::string group;
    engine::ObjectRef<WeaponSilencer> silencer;  // template; its object's name is the silencer's name
    engine::ObjectRef<TouchButtonPointer> selectButton;
    std::string idWeapon;  // empty in the store's own list
    std::string idPrefs;   // store id + weapon id + silencer name

    // The entry of a store silencer made for one weapon: group, template and button are
    // copied; the wear key is store id + weapon id + the template's name.
    WeaponSilencerUI ForWeapon(const std::string& storeId, const std::string& weaponId) const;
    // The silencer's name (its template object's name), empty when none.
    std::string name() const;

    // Used shots, read from and written to the preferences (written only for a weapon).
    float usedShots() const;
    void SetUsedShots(float shots) const;
    // A template exists and it is not worn out.
    bool isUsable() const;
};

}  // namespace game
