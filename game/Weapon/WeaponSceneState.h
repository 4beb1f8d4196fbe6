// A weapon's ammunition state (magazine pattern, chamber and magazine with their counts),
// carried from one scene's player to the next.
#pragma once
#include <cstdint>
#include <optional>

#include "game/Weapon/WeaponHandBase.h"

namespace game {

class WeaponSceneState {
public:
    int32_t currentChamber = -1;   // -1: not set
    int32_t currentMagazine = -1;  // -1: not set
    // Lists that are not set are none (nullopt).
    std::optional<CartridgeList> reloadPattern;
    std::optional<CartridgeList> chamber;
    std::optional<CartridgeList> magazine;

    WeaponSceneState() = default;
    WeaponSceneState(CartridgeList pattern, CartridgeList chamber, CartridgeList magazine);

    WeaponSceneState& Clear();
    WeaponSceneState& Update(const CartridgeList& pattern);
    // Copies the weapon's counts, pattern, chamber and magazine.
    WeaponSceneState& Update(WeaponHandBase* weapon);
    // Hands the state to the weapon (SetCartridges).
    void OnSelectWeapon(WeaponHandBase* weapon) const;
};

}  // namespace game
