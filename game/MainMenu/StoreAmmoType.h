// One ammunition type of a store: its caliber, cartridge, picture, the pack that comes with a
// bought weapon of its caliber and the stock that cannot be lost (-1: unlimited). Its count is
// what the store shows; 9999 stands for unlimited.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace engine {
class Text;
}

namespace game {

class WeaponCartridge;

class StoreAmmoType : public engine::Component {
    ZS_COMPONENT(StoreAmmoType)
public:
    std::string caliberName;
    WeaponCartridge* cartrige = nullptr;
    engine::SpritePtr iconSprite;
    int buyNum = 0;
    int startNum = -1;
    engine::Text* countText = nullptr;
    int countValue = 9999;

    int count() const { return startNum == -1 ? 9999 : countValue; }
    void SetCount(int value);
    // A bought weapon of this caliber brings its pack: the stock grows by buyNum and is saved
    // under the store's stock key.
    void AddPurchasePack();

    void Awake() override;
    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace game
