// The wallet of the weapon store and the calls the run makes on it at a level's end: the
// level's money goes into the wallet under the store id's key, weapon use is credited, and a
// game over may take the money away. The store screen itself builds on this.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace engine {
class Text;
}

namespace game {

class WeaponHandBase;

class StoreWeapons : public engine::Component {
    ZS_COMPONENT(StoreWeapons)
public:
    // ---- class-wide ----
    static inline std::string id;           // store id of the run ("" outside a run)
    static inline bool freeMode = false;    // money is not counted
    static inline std::string mainWeapon, backupWeapon;  // the selection
    static int money();
    static void SetMoney(int value);
    // Reads the wallet of the store id from the save store (0 when absent).
    static void LoadMoney();

    static void AddRunResult(int addNewMoney, WeaponHandBase* main, WeaponHandBase* backup);
    static void AddRunResult(const std::string& idMain, int mainShots, const std::string& idBackup, int backupShots);
    static int TakeAllMoney();
    static void RevertPurchases() {}
    static void Finish();
    static void ExitGameMode() { id.clear(); }

    // ---- a store on a screen ----
    std::string idStore;
    engine::Text* moneyDisplay = nullptr;

    std::string GetMoneyText() const { return "$" + std::to_string(money()); }
    bool TrySpend(int cost);
    bool Buy(int cost, engine::Text* moneyText);
    bool Buy(int cost) { return Buy(cost, moneyDisplay); }
    // Shows the wallet on the text (and the change beside it when given).
    void SignalMoney(engine::Text* moneyText, const std::string& textSignal);
    void SignalMoney(engine::Text* moneyText);

    void OnCloned(const engine::CloneMap& map) override;

private:
    static inline int moneyHash_ = 0;  // the wallet, held disguised
};

class WeaponOfStore {
public:
    // The most-liked bought weapon of the run leaves the store; its icon, none without a ledger.
    static engine::SpritePtr LoseFavouriteWeapon() { return nullptr; }
};

}  // namespace game
