// One zombie type the training settings screen offers: a tile whose background colour says
// whether the type takes part; a tap flips it. The tile names the spawner's type it stands for.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace game {

class ZombieTypeToogle : public engine::Component, public engine::IPointerClickHandler {
    ZS_COMPONENT(ZombieTypeToogle)
public:
    std::string typeName;
    engine::Color selectColor{0, 1, 0, 1};
    engine::SpritePtr icon;
    engine::ObjectRef<engine::GameObject> text;  // shown while selected
    engine::ObjectRef<engine::Image> background;
    engine::Color defaultColor{1, 1, 1, 1};
    engine::ObjectRef<engine::Image> sceneIcon;  // the settings screen's image of the type

    // Selected when the background shows `selectColor` (within a squared distance of 1e-10).
    bool isSelected() const;
    void SetSelected(bool value);

    void OnPointerClick(engine::PointerEventData& e) override;
    void Awake() override;
    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace game
