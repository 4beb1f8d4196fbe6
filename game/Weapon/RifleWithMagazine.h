// A firearm with a magazine behind its chamber that is swapped whole: a separate clip for an
// empty weapon, dropped magazine objects and an optional belt feed.
#pragma once
#include "game/Weapon/Musket.h"

namespace game {

class RifleWithMagazine : public Musket {
    ZS_COMPONENT(RifleWithMagazine)
public:
    bool beltFeeder = false;
    int32_t magazineMax = 30;
    int32_t magazineStep = 0;
    SourceWeaponShell magazineObject;
    SourceWeaponShell magazineEmpty;
    CartridgeList magazineCartridgeList;
    bool runMagazin = false;

    CartridgeList* magazine() override { return &magazineCartridgeList; }
    void SetMagazine(const CartridgeList& m) override { magazineCartridgeList = m; }
    bool isReloading() const override;
    bool canReload() const override { return currentMagazine != magazineMax; }
    bool isFiredWithoutReload() const override {
        return !reloadAnimationWillPlayed && shotsCount > 2 * (magazineMax + bulletsChamber);
    }
    int32_t magazineSize() const override { return magazineMax; }

    void Awake() override;
    using WeaponHandBase::SetCartridges;
    void SetCartridges(const CartridgeList* pattern, const CartridgeList* lastMagazine,
                       const CartridgeList* lastChamber, int32_t lastNumMagazine, int32_t lastNumChamber) override;
    void UpdateReload() override;
    void OnShot() override;
    void PlayReload() override;
    void LoadChamber() override;

    // Moves cartridge types from the magazine into the chamber; the number moved.
    int32_t AddChamberPatron();
};

// A firearm whose tube is loaded shell by shell in a loop of clip labels that a trigger press
// can cut short.
class Shotgun : public Musket {
    ZS_COMPONENT(Shotgun)
public:
    int32_t magazineMax = 30;
    int32_t addBulletsReload = 1;
    int32_t magazinePlayStep = 0;
    CartridgeList magazineCartridgeList;
    bool abortAddBullets = false;

    CartridgeList* magazine() override { return &magazineCartridgeList; }
    void SetMagazine(const CartridgeList& m) override { magazineCartridgeList = m; }
    bool isReloading() const override;
    bool canReload() const override { return currentMagazine != magazineMax; }
    int32_t magazineSize() const override { return magazineMax; }
    bool isReadyToLaser() const override;

    void Awake() override;
    void OnWeaponShow() override;
    void UpdateReload() override;
    void OnShotTriggerPress() override;
    void OnShot() override;
    void PlayReload() override;
    void CompleteReload() override;
    void LoadChamber() override;

    int32_t AddChamberPatron(int32_t currentMagazine);
    void AddMagazinePatron(int32_t addedPatronNum);

private:
    void PlayLabel(const char* label);
};

}  // namespace game
