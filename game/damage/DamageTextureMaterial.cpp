/*
 * Swaps damage textures on renderer materials and blends decals into a texture pixel by pixel.
 * OnStartArea puts the first texture in place, and each Activate replaces it with the one found
 * for the area's id. The texture field links the two halves: Activate leaves the last renderer's
 * result there, and AddDecal draws into it.
 */
#include "game/damage/DamageTextureMaterial.h"

#include "engine/math/NumberText.h"
#include "engine/math/Random.h"
#include "game/damage/DamageOfSprite.h"
#include "game/damage/SpriteWithDamage.h"

namespace game {

void DamageTextureMaterial::Awake() {
    // One missing piece switches the component off, and both area handlers return early when it is
    // off.
    const bool ok = enabled() && DamageOfSprite::areaEnabled && texture && decal && material && !propShader.empty();
    if (!ok) SetEnabled(false);
}

void DamageTextureMaterial::OnStartArea(AreaBody& area) {
    (void)area;
    if (!enabled() || !material) return;
    for (auto& ref : renders) {
        engine::SpriteRenderer* r = ref.get();
        if (!r) continue;
        // Only shader names are compared, so a renderer already on that shader keeps its own
        // material.
        if (!r->sharedMaterial() || r->sharedMaterial()->shaderName() != material->shaderName())
            r->SetSharedMaterial(material);
        const engine::MaterialPtr& m = r->material();
        m->SetColor("_Color", r->color());
        m->SetTexture(propShader, texture);
    }
}

void DamageTextureMaterial::Activate(AreaBody& area) {
    if (!enabled()) return;
    const std::string id = IdDamage(area);
    for (auto& ref : renders) {
        engine::SpriteRenderer* r = ref.get();
        if (!r) continue;
        const engine::MaterialPtr& m = r->material();
        // Read back from the material rather than from the field, so each renderer builds on its
        // own earlier hits.
        ObjectPtr shown = m->GetTexturePtr(propShader);
        texture = std::dynamic_pointer_cast<engine::Texture2D>(SpriteWithDamage::GetDamageSprite(shown, id));
        m->SetTexture(propShader, texture);
    }
    RaiseActivation(area);
}

std::string DamageTextureMaterial::IdDamage(const AreaBody& area) const {
    return nameDamage + ":" + engine::FloatText(area.position.x) + ";" + engine::FloatText(area.position.y);
}

engine::Color DamageTextureMaterial::OverlayDecal(const engine::Color& t, const engine::Color& d) {
    // The decal's alpha sets the mix: t.r 0.2, d.r 0.8 and d.a 0.5 give 0.5. The texture's alpha
    // is kept.
    const float k = engine::Mathf::Clamp01(d.a);
    return {t.r + (d.r - t.r) * k, t.g + (d.g - t.g) * k, t.b + (d.b - t.b) * k, t.a};
}

engine::Color DamageTextureMaterial::MultiplyColor(const engine::Color& t, const engine::Color& d) {
    // The decal's alpha has no part here; a white decal pixel leaves the colour as it was.
    return {t.r * d.r, t.g * d.g, t.b * d.b, t.a};
}

void DamageTextureMaterial::AddDecal(const engine::SpritePtr& sprite, engine::Vector2Int position) {
    (void)sprite;
    // A multiple of 15, so that repeated stamps of one decal differ.
    const int rotation = engine::Random::Range(0, 10) * 15;
    switch (overlay) {
        case Action::Default:
            SpriteWithDamage::AddDecal(texture.get(), decal.get(), OverlayDecal, position.x, position.y, rotation, 1, 1);
            break;
        case Action::Multiply:
            SpriteWithDamage::AddDecal(texture.get(), decal.get(), MultiplyColor, position.x, position.y, rotation, 1, 1);
            break;
        default: break;
    }
    if (texture) texture->Apply();
}

}  // namespace game
