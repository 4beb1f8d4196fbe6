// Area reaction: puts a damage texture into the material of listed renderers, and stamps
// decals into that texture.
#pragma once
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Area/AreaBody.h"
#include "game/Area/TypedComponentArea.h"

namespace game {

// Needs texture, decal, material and propShader set by the time Awake runs, or it disables itself.
class DamageTextureMaterial : public TypedComponentArea<DamageTextureMaterial> {
    ZS_COMPONENT(DamageTextureMaterial)
public:
    using ComponentArea::Activate;
    using ComponentArea::OnStartArea;
    using ComponentArea::ShowIconGizmos;
    // A value other than these two makes AddDecal stamp nothing.
    enum class Action : int { Default = 0, Multiply = 1 };

    std::string nameDamage;
    engine::TexturePtr decal;
    Action overlay = Action::Default;
    // Not fixed after set-up: each Activate overwrites it, once for each renderer, and AddDecal
    // writes into its pixels.
    engine::TexturePtr texture;
    // Given at the start of the area to renderers whose shader differs from this one's.
    engine::MaterialPtr material;
    // The material property through which the shown texture is both read and replaced.
    std::string propShader = "_MainTex";
    std::vector<engine::ObjectRef<engine::SpriteRenderer>> renders;

    void Awake() override;
    void OnStartArea(AreaBody& area) override;
    void Activate(AreaBody& area) override;
    bool ShowIconGizmos() override { return !renders.empty(); }

    // nameDamage, ":", the area's position x, ";", its y.
    std::string IdDamage(const AreaBody& area) const;
    void AddDecal(const engine::SpritePtr& sprite, engine::Vector2Int position);

    static engine::Color OverlayDecal(const engine::Color& t, const engine::Color& d);
    static engine::Color MultiplyColor(const engine::Color& t, const engine::Color& d);

    void OnCloned(const engine::CloneMap& map) override {
        TypedComponentArea::OnCloned(map);
        // Remapped so that a clone acts on its own renderers and not on those of the object it was
        // copied from.
        for (auto& r : renders) r = map.Remap(r);
    }
};

}  // namespace game
