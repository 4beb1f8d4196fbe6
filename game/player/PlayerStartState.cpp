/*
 * Stores the weapons, ammunition, health and profits a level starts with, and clears part of them
 * on leaving for the menu. The SetStartWeapons overloads narrow down to the first one, which does
 * the storing; the others only supply defaults or convert patterns before calling it.
 */
#include "game/player/Player.h"

namespace game {

// ---------------------------------------------------------------- start state

void Player::SetStartWeapons(const std::string& mainId, const std::string& backupId, float health,
                             const WeaponSceneState& mainState, const WeaponSceneState& backupState, float mainProfit_,
                             float backupProfit_, const WeaponSilencerUI& mainSilencer,
                             const WeaponSilencerUI& backupSilencer) {
    mainWeaponID = mainId;
    backupWeaponID = backupId;
    currentHealth = health;
    // Copies first: a caller may pass the carried states themselves.
    WeaponSceneState m = mainState, b = backupState;
    magazinMain = m;
    magazinBackup = b;
    mainProfit = mainProfit_;
    backupProfit = backupProfit_;
    mainSilencerData = mainSilencer;
    backSilencerData = backupSilencer;
    // Cleared so that an id left from an earlier pair does not outlive it.
    idLastWeapon.clear();
}

void Player::SetStartWeapons(const std::string& mainId, const std::string& backupId, float health,
                             const CartridgeList& mainPattern, const CartridgeList& backupPattern, float mainProfit_,
                             float backupProfit_, const WeaponSilencerUI& mainSilencer,
                             const WeaponSilencerUI& backupSilencer) {
    // Turns each cartridge pattern into a scene state, then stores it like a carried one.
    WeaponSceneState m, b;
    m.Update(mainPattern);
    b.Update(backupPattern);
    SetStartWeapons(mainId, backupId, health, m, b, mainProfit_, backupProfit_, mainSilencer, backupSilencer);
}

void Player::SetStartWeapons(const std::string& mainId, float mainScoreScale, float mainProfit_,
                             const std::string& backupId, float backupScoreScale, float backupProfit_) {
    // Only this overload sets the scales; starting through another leaves the previous ones in
    // place.
    mainScale = mainScoreScale;
    backupScale = backupScoreScale;
    SetStartWeapons(mainId, backupId, mainProfit_, backupProfit_);
}

void Player::SetStartWeapons(const std::string& mainId, const std::string& backupId, float mainProfit_,
                             float backupProfit_) {
    // Default states, zero health and blank silencer records replace whatever was carried before.
    WeaponSceneState m, b;
    SetStartWeapons(mainId, backupId, 0.0f, m, b, mainProfit_, backupProfit_, WeaponSilencerUI{}, WeaponSilencerUI{});
}

// Scales, profits and silencer data keep their values here.
void Player::OnExitMainMenu() {
    mainWeaponID.clear();
    backupWeaponID.clear();
    idLastWeapon.clear();
    magazinMain.Clear();
    magazinBackup.Clear();
    currentHealth = 0;
}

}  // namespace game
