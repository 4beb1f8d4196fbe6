// The mines screen of a level with its own little store: the counts of mines held (per mode,
// in the save store) and a store window that opens when a mine with none left is chosen.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class StoreWeapons;

struct MineOnScreen {
    std::string id;
    engine::Button* buttonSelect = nullptr;
    engine::Text* textAmount = nullptr;
    int numAmount = 0;
};

struct MineOfStore {
    std::string id;
    engine::Button* buttonBuy = nullptr;
    engine::Text* textAmount = nullptr;
    int numAmount = 0;
    int cost = 0;
};

class MinefiledScreen : public engine::Component {
    ZS_COMPONENT(MinefiledScreen)
public:
    std::string gameMode;
    engine::GameObject* containerButtons = nullptr;
    StoreWeapons* storeWeapon = nullptr;
    engine::GameObject* windowStore = nullptr;
    engine::Text* moneyStore = nullptr;
    engine::Button* closeStore = nullptr;
    std::vector<MineOnScreen> mines;
    std::vector<MineOfStore> minesStore;

    void CloseStore();
    void ShowStore();
    void UpdateTextMine();
    void BuyMine(const std::string& id);
    void SelectMine(const std::string& id);
    int GetMineByID(int instanceID) const;

    void Start() override;
    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace game
