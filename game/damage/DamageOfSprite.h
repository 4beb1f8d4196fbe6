// Area reaction: swaps the sprites of listed renderers for the registered copy that carries
// one more damage (drawing a missing combination on the spot), then removes itself.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "game/Area/AreaBody.h"
#include "game/Area/TypedComponentArea.h"
#include "game/damage/ListDamagesSprites.h"

namespace game {

class DamageOfSprite : public TypedComponentArea<DamageOfSprite> {
    ZS_COMPONENT(DamageOfSprite)
public:
    using ComponentArea::Activate;
    using ComponentArea::ShowIconGizmos;

    std::string idDamage;
    std::vector<engine::ObjectRef<engine::SpriteRenderer>> list;
    std::vector<ListDamagesSpritesPtr> sources;
    // Sprite damage is on; the options screen sets it from its "damage" setting. It also
    // gates the other sprite and material damage and the bullet holes of bodies.
    static inline bool areaEnabled = true;

    void Activate(AreaBody& area) override;
    bool ShowIconGizmos() override { return enabled() && !idDamage.empty(); }
    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace game
