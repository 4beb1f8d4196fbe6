/*
 * Turns the live particles of the ParticleSystem on the same object into draw items and bounding
 * boxes. Particles are read, not changed, so what is drawn is the state the last simulation step
 * left. Submit picks one texture rectangle for all the particles, then gives each its own matrix
 * and colour. Submit and bounds pass local-space particles through the object's transform and take
 * world-space ones as they stand; localBounds does the reverse.
 */
#include "engine/particles/ParticleSystemRenderer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"

namespace engine {

namespace {

struct QuadShape {
    const Texture2D* texture = nullptr;
    Rect source;
    float aspect = 1;  // width / height
};

// A sprite without a texture falls through to `texture`; with neither, the texture stays null and
// the aspect 1. A 64 by 32 rectangle gives aspect 2, while a zero height keeps 1 and so avoids a
// division by zero.
QuadShape ShapeOf(const SpritePtr& sprite, const TexturePtr& texture) {
    QuadShape q;
    if (sprite && sprite->texture()) {
        q.texture = sprite->texture();
        q.source = sprite->textureRect();
        if (q.source.height > 0) q.aspect = q.source.width / q.source.height;
    } else if (texture) {
        q.texture = texture.get();
        q.source = Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
        if (texture->height() > 0) q.aspect = static_cast<float>(texture->width()) / texture->height();
    }
    return q;
}

}  // namespace

const ParticleSystem* ParticleSystemRenderer::system() const {
    return gameObject() ? gameObject()->GetComponent<ParticleSystem>() : nullptr;
}

Bounds ParticleSystemRenderer::localBounds() const {
    const ParticleSystem* s = system();
    Bounds b;
    if (!s || s->particles().empty()) return b;
    bool world = s->main.simulationSpace == ParticleSystemSimulationSpace::World;
    bool first = true;
    for (const auto& q : s->particles()) {
        Vector3 p = world && transform() ? transform()->InverseTransformPoint(q.position) : q.position;
        float h = q.GetCurrentSize(*s) * 0.5f;
        Bounds one(p, Vector3(2 * h, 2 * h, 0));
        // The first box replaces the default one, which would otherwise pull the origin into the
        // result.
        if (first) b = one;
        else b.Encapsulate(one);
        first = false;
    }
    return b;
}

Bounds ParticleSystemRenderer::bounds() const {
    const ParticleSystem* s = system();
    // With no live particles the result is a zero-size box at the object's position.
    Bounds b(transform() ? transform()->position() : Vector3{}, Vector3{});
    if (!s || s->particles().empty()) return b;
    bool local = s->main.simulationSpace == ParticleSystemSimulationSpace::Local && transform();
    Vector3 scale = local ? transform()->lossyScale() : Vector3(1, 1, 1);
    // The larger axis scale is used, by absolute value so that a mirrored object still gets a
    // positive size: scale (-3, 2) gives 3.
    float k = std::max(std::fabs(scale.x), std::fabs(scale.y));
    bool first = true;
    for (const auto& q : s->particles()) {
        Vector3 p = local ? transform()->TransformPoint(q.position) : q.position;
        float h = q.GetCurrentSize(*s) * 0.5f * k;
        Bounds one(p, Vector3(2 * h, 2 * h, 0));
        if (first) b = one;
        else b.Encapsulate(one);
        first = false;
    }
    return b;
}

void ParticleSystemRenderer::Submit(DrawList& list, const Camera&) const {
    const ParticleSystem* s = system();
    if (!s || s->particles().empty()) return;
    QuadShape shape = ShapeOf(sprite_, texture_);
    bool local = s->main.simulationSpace == ParticleSystemSimulationSpace::Local && transform();
    Matrix2D base = local ? transform()->localToWorldMatrix() : Matrix2D{};
    const Matrix2D centre{1, 0, 0, 1, -0.5f, -0.5f};
    for (const auto& q : s->particles()) {
        float size = q.GetCurrentSize(*s);
        // Written as a negation so that a NaN size is skipped along with zero and negative ones.
        if (!(size > 0)) continue;
        DrawItem it;
        it.texture = shape.texture;
        it.source = shape.source;
        // Applied right to left: centre the unit quad on the origin, size, rotate and place it,
        // then apply the object's matrix. With size 2 and aspect 1.5, corner (0, 0) becomes (-0.5,
        // -0.5), then (-1.5, -1) before rotation.
        it.toWorld = base * Matrix2D::TRS(Vector2(q.position), q.rotation, Vector2(size * shape.aspect, size)) * centre;
        it.color = q.GetCurrentColor(*s);
        it.material = sharedMaterial().get();
        it.sortingLayerID = sortingLayerID();
        it.sortingOrder = sortingOrder();
        it.sprite = sprite_.get();
        it.renderer = this;
        list.Add(it);
    }
}

}  // namespace engine
