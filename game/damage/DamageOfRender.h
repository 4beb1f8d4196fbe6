// Area reaction: damages the sprite of one renderer (or a given sprite in its place) with a
// damage of a list and shows the result, then removes itself.
#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Area/AreaBody.h"
#include "game/Area/TypedComponentArea.h"
#include "game/damage/ListDamagesSprites.h"

namespace game {

class DamageOfRender : public TypedComponentArea<DamageOfRender> {
    ZS_COMPONENT(DamageOfRender)
public:
    using ComponentArea::Activate;
    using ComponentArea::ShowIconGizmos;

    engine::ObjectRef<engine::SpriteRenderer> render;
    ListDamagesSpritesPtr listDamages;
    ParametersDamageSprites::PositionScale damageTransformPointMode = ParametersDamageSprites::PositionScale::Fit;
    std::string idDamage;
    // Damaged instead of the renderer's sprite; after acting, the sprite that was damaged.
    engine::SpritePtr replaceSprite;

    void Activate(AreaBody& area) override;
    bool ShowIconGizmos() override { return enabled() && !idDamage.empty(); }
    void OnCloned(const engine::CloneMap& map) override {
        TypedComponentArea::OnCloned(map);
        render = map.Remap(render);
    }
};

}  // namespace game
