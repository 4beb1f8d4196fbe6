// Creates a scene object (typically a zombie trigger) when its object ended up showing a given
// sprite, a window say, unless furniture stands in front of it.
#pragma once
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Rect.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

// What the skin trigger needs of a furniture template: its renderer's sprite and its list.
struct FurnitureTemplate {
    engine::SpritePtr sprite;
    std::vector<engine::SpritePtr> sprites;
};

class TriggerBySpriteSkin : public engine::Component {
    ZS_COMPONENT(TriggerBySpriteSkin)
public:
    static inline engine::ObjectRef<engine::GameObject> sceneContainer;
    static inline std::vector<engine::ObjectRef<engine::SpriteRenderer>> sceneFurniture;
    static inline engine::ObjectRef<TriggerBySpriteSkin> lastFurnitureList;

    engine::Vector3 localPosition;
    std::vector<engine::SpritePtr> spriteSkins;
    std::vector<engine::Prefab> triggerTemplates;
    float furnitureRadius = 0;
    std::vector<const FurnitureTemplate*> furnitureTemplates;
    engine::Vector2 boundsSizeScale{1, 1};
    std::vector<engine::SpritePtr> furnitureList;
    std::vector<engine::Bounds> hitSpriteBounds;
    engine::ObjectRef<engine::SpriteRenderer> render;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace game
