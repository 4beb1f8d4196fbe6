/*
 * Places a sprite in the world and hands it to the draw list. QuadMatrix is the shared base:
 * Submit passes it on for drawing and bounds() runs the quad's corners through it, so the box
 * follows the drawn quad.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

Matrix2D SpriteRenderer::QuadMatrix() const {
    Matrix2D local;
    if (sprite_) {
        const float ppu = sprite_->pixelsPerUnit();
        const Rect r = sprite_->rect();
        const Vector2 p = sprite_->pivot();
        const float sx = flipX_ ? -1.0f : 1.0f, sy = flipY_ ? -1.0f : 1.0f;
        // Scales the unit quad to world units and moves the pivot to the origin; the flip sign is
        // on both parts, so the pivot stays fixed. Width 100, pivot x 25 and 100 pixels per unit
        // give -0.25..0.75, or flipped 0.25..-0.75.
        local = {sx * r.width / ppu, 0, 0, sy * r.height / ppu, -sx * p.x / ppu, -sy * p.y / ppu};
    }
    Transform* t = transform();
    return t ? t->localToWorldMatrix() * local : local;
}

Bounds SpriteRenderer::localBounds() const {
    if (!sprite_) return Bounds{};
    Bounds b = sprite_->bounds();
    Vector3 mn = b.min(), mx = b.max();
    // Mirroring negates both ends and swaps them, so min stays below max: -0.25..0.75 becomes
    // -0.75..0.25.
    if (flipX_) {
        float a = -mx.x;
        mx.x = -mn.x;
        mn.x = a;
    }
    if (flipY_) {
        float a = -mx.y;
        mx.y = -mn.y;
        mn.y = a;
    }
    b.SetMinMax(mn, mx);
    return b;
}

Bounds SpriteRenderer::bounds() const {
    Transform* t = transform();
    Vector3 pos = t ? t->position() : Vector3{};
    if (!sprite_) return Bounds{pos, Vector3{}};
    Matrix2D m = QuadMatrix();
    // All four corners are needed, since under rotation any of them can be the extreme one.
    Vector2 c[4] = {m.MultiplyPoint({0, 0}), m.MultiplyPoint({1, 0}), m.MultiplyPoint({0, 1}), m.MultiplyPoint({1, 1})};
    Vector3 mn{c[0].x, c[0].y, pos.z}, mx = mn;
    for (auto& p : c) {
        mn.x = std::min(mn.x, p.x);
        mn.y = std::min(mn.y, p.y);
        mx.x = std::max(mx.x, p.x);
        mx.y = std::max(mx.y, p.y);
    }
    Bounds b;
    b.SetMinMax(mn, mx);
    return b;
}

void SpriteRenderer::Submit(DrawList& list, const Camera&) const {
    if (!sprite_ || !sprite_->texture() || color_.a <= 0.0f) return;
    DrawItem it;
    it.texture = sprite_->texture();
    it.source = sprite_->rect();
    it.toWorld = QuadMatrix();
    it.color = color_;
    it.material = sharedMaterial().get();
    it.sprite = sprite_.get();
    it.renderer = this;
    it.flipX = flipX_;
    it.flipY = flipY_;
    list.Add(it);
}

}  // namespace engine
