// Draws the live particles of the ParticleSystem on its object: one quad per particle, oldest
// first, in the renderer's sorting layer and order. The quad shows `sprite` (its texture
// rectangle, keeping the sprite's aspect; the particle's size is the quad's height), else the
// whole `texture`, else a plain square; it is tinted by the particle's current colour.
#pragma once
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class ParticleSystem;

class ParticleSystemRenderer : public Renderer {
    ZS_COMPONENT(ParticleSystemRenderer)
public:
    const SpritePtr& sprite() const { return sprite_; }
    void SetSprite(SpritePtr s) { sprite_ = std::move(s); }
    const TexturePtr& texture() const { return texture_; }
    void SetTexture(TexturePtr t) { texture_ = std::move(t); }

    Bounds bounds() const override;
    Bounds localBounds() const override;
    void Submit(DrawList& list, const Camera& camera) const override;

private:
    const ParticleSystem* system() const;
    SpritePtr sprite_;
    TexturePtr texture_;
};

}  // namespace engine
