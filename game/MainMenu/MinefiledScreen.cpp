/*
 * Keeps the mine counts shown in two lists, the selection and the store, in step with the save
 * store. Start closes the store, fills in the counts and wires the buttons; choosing a mine that
 * has run out opens the store, and a purchase writes the new count and refreshes both lists. The
 * saved value is the common source, so a change must be written before UpdateTextMine runs.
 */
#include "game/MainMenu/MinefiledScreen.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/MainMenu/StoreWeapons.h"
#include "game/core/PrefsFile.h"

namespace game {

void MinefiledScreen::Start() {
    CloseStore();
    UpdateTextMine();
    engine::ObjectRef<MinefiledScreen> self(this);
    if (closeStore)
        closeStore->onClick.Add(
            [self] {
                if (self) self->CloseStore();
            },
            this);
    // Only the indices that both lists have are wired.
    const size_t n = std::min(mines.size(), minesStore.size());
    for (size_t i = 0; i < n; ++i) {
        if (mines[i].buttonSelect) {
            // The handler keeps its own copy of the id and looks the entry up on each click, so it
            // holds no pointer into the vector.
            std::string id = mines[i].id;
            mines[i].buttonSelect->onClick.Add(
                [self, id] {
                    if (self) self->SelectMine(id);
                },
                this);
        }
        if (minesStore[i].buttonBuy) {
            std::string id = minesStore[i].id;
            minesStore[i].buttonBuy->onClick.Add(
                [self, id] {
                    if (self) self->BuyMine(id);
                },
                this);
        }
    }
}

void MinefiledScreen::UpdateTextMine() {
    for (auto& m : mines) {
        // The key joins mode and mine: mode "home" and id "small" give "home.mine.small". A count
        // never saved reads as 0.
        m.numAmount = PrefsFile::GetInt(gameMode + ".mine." + m.id, 0);
        if (m.textAmount) m.textAmount->SetText(std::to_string(m.numAmount));
    }
    for (auto& m : minesStore) {
        m.numAmount = PrefsFile::GetInt(gameMode + ".mine." + m.id, 0);
        if (m.textAmount) m.textAmount->SetText(std::to_string(m.numAmount));
    }
}

void MinefiledScreen::SelectMine(const std::string& id) {
    for (auto& m : mines) {
        if (m.id != id) continue;
        // Relies on the count cached by the last UpdateTextMine. With mines left, nothing happens
        // here.
        if (m.numAmount == 0) ShowStore();
        return;
    }
}

void MinefiledScreen::ShowStore() {
    if (windowStore) windowStore->SetActive(true);
    // The amount is fetched at each opening, so it reflects money spent or earned since the last
    // one.
    if (moneyStore && storeWeapon) moneyStore->SetText(storeWeapon->GetMoneyText());
}

void MinefiledScreen::CloseStore() {
    if (windowStore) windowStore->SetActive(false);
}

void MinefiledScreen::BuyMine(const std::string& id) {
    if (minesStore.empty()) return;
    MineOfStore* mine = &minesStore.front();
    for (auto& m : minesStore)
        if (m.id == id) {
            mine = &m;
            break;
        }
    // The count goes up only after the purchase succeeds; a refused one leaves count and save
    // store as they were.
    if (!storeWeapon || !storeWeapon->Buy(mine->cost, moneyStore)) return;
    ++mine->numAmount;
    PrefsFile::SetInt(gameMode + ".mine." + id, mine->numAmount);
    UpdateTextMine();
}

int MinefiledScreen::GetMineByID(int instanceID) const {
    for (size_t i = 0; i < mines.size(); ++i)
        if (mines[i].buttonSelect && mines[i].buttonSelect->GetInstanceID() == instanceID) return static_cast<int>(i);
    return 0;
}

// Points the copy's references at its own cloned objects, including those inside both lists; a new
// reference field needs a line here too.
void MinefiledScreen::OnCloned(const engine::CloneMap& map) {
    containerButtons = map.Remap(containerButtons);
    storeWeapon = map.Remap(storeWeapon);
    windowStore = map.Remap(windowStore);
    moneyStore = map.Remap(moneyStore);
    closeStore = map.Remap(closeStore);
    for (auto& m : mines) {
        m.buttonSelect = map.Remap(m.buttonSelect);
        m.textAmount = map.Remap(m.textAmount);
    }
    for (auto& m : minesStore) {
        m.buttonBuy = map.Remap(m.buttonBuy);
        m.textAmount = map.Remap(m.textAmount);
    }
}

}  // namespace game
