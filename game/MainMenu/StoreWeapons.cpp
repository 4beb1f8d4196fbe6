#include "game/MainMenu/StoreWeapons.h"

#include "engine/ui/Text.h"
#include "game/core/PrefsFile.h"

namespace game {

namespace {
constexpr int kMoneyOffset = 0x5A17;
}

int StoreWeapons::money() { return moneyHash_ - kMoneyOffset; }
void StoreWeapons::SetMoney(int value) { moneyHash_ = value + kMoneyOffset; }
void StoreWeapons::LoadMoney() { SetMoney(PrefsFile::GetInt(id + "money", 0)); }

void StoreWeapons::AddRunResult(int addNewMoney, WeaponHandBase*, WeaponHandBase*) {
    SetMoney(money() + addNewMoney);
    PrefsFile::SetInt(id + "money", money());
}

void StoreWeapons::AddRunResult(const std::string&, int, const std::string&, int) {}

int StoreWeapons::TakeAllMoney() {
    mainWeapon.clear();
    backupWeapon.clear();
    int m = money();
    SetMoney(0);
    PrefsFile::DeleteKey(id + "money");
    return m;
}

void StoreWeapons::Finish() { id.clear(); }

void StoreWeapons::OnCloned(const engine::CloneMap& map) { moneyDisplay = map.Remap(moneyDisplay); }

bool StoreWeapons::TrySpend(int cost) {
    if (money() < cost) return false;
    SetMoney(money() - cost);
    PrefsFile::SetInt(idStore + "money", money());
    if (moneyDisplay) moneyDisplay->SetText(GetMoneyText());
    return true;
}

bool StoreWeapons::Buy(int cost, engine::Text* moneyText) {
    if (TrySpend(cost)) {
        SignalMoney(moneyText, std::to_string(-cost));
        return true;
    }
    SignalMoney(moneyText);
    return false;
}

void StoreWeapons::SignalMoney(engine::Text* moneyText, const std::string& textSignal) {
    if (!moneyText) return;
    moneyText->SetText(textSignal.empty() ? GetMoneyText() : GetMoneyText() + " " + textSignal);
}

void StoreWeapons::SignalMoney(engine::Text* moneyText) { SignalMoney(moneyText, ""); }

}  // namespace game
