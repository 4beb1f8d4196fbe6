// One slot view of the magazine editor: the slot's number, the cartridge's picture and a delete
// button. A view whose slot was deleted stays in place as an empty slot. A view flashes its
// colour when its slot is loaded, and all of them flash at a press on a full magazine.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class StoreWeaponPatron : public engine::Component {
    ZS_COMPONENT(StoreWeaponPatron)
public:
    int index = 0;  // the magazine slot it shows
    engine::Text* title = nullptr;
    engine::Image* icon = nullptr;
    engine::Button* deleteButton = nullptr;
    engine::Color successfullyAddedColor = engine::Color::white();
    engine::Image* signalAddedImage = nullptr;
    engine::Color startImageColor = engine::Color::white();

    bool isRemove() const;
    void SwitchAsAdded(int magazineIndex);
    void SwitchAsAdded(int magazineIndex, const engine::SpritePtr& spriteIcon);
    void SwitchAsRemoved();
    void RunColorSignal();
    engine::Routine ColorSignal();
    // Offers the view to every ammunition type of the store; its own type empties the slot.
    void OnClickDelete();

    void Awake() override;
    void OnDisable() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    bool wired_ = false;
};

}  // namespace game
