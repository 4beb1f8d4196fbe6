/*
 * Validates and builds sprites, and turns their pixel rectangle and pivot into local bounds in
 * world units.
 */
#include "engine/render/Sprite.h"

namespace engine {

Sprite::Sprite(TexturePtr texture, Rect rect, Vector2 pivotPixels, float ppu, unsigned extrude, SpriteMeshType meshType,
               Vector4 border)
    : texture_(std::move(texture)),
      rect_(rect),
      pivot_(pivotPixels),
      ppu_(ppu),
      extrude_(extrude),
      meshType_(meshType),
      border_(border) {}

SpritePtr Sprite::Create(TexturePtr texture, Rect rect, Vector2 pivot, float pixelsPerUnit, unsigned extrude,
                         SpriteMeshType meshType, Vector4 border) {
    // Written as "not above 0" so that NaN is refused too; bounds() divides by this value.
    if (!texture || !(pixelsPerUnit > 0)) return nullptr;
    // The small tolerance lets a rect computed in floats touch the far edge despite rounding.
    if (!(rect.width > 0) || !(rect.height > 0) || rect.x < 0 || rect.y < 0 ||
        rect.x + rect.width > texture->width() + 1e-3f || rect.y + rect.height > texture->height() + 1e-3f)
        return nullptr;
    auto s = std::make_shared<Sprite>(std::move(texture), rect, Vector2{pivot.x * rect.width, pivot.y * rect.height},
                                      pixelsPerUnit, extrude, meshType, border);
    return s;
}

Bounds Sprite::bounds() const {
    // A 64 x 32 rect with pivot (32, 16) at 100 pixels per unit spans -0.32..0.32 by -0.16..0.16.
    Vector3 mn{-pivot_.x / ppu_, -pivot_.y / ppu_, 0};
    Vector3 mx{(rect_.width - pivot_.x) / ppu_, (rect_.height - pivot_.y) / ppu_, 0};
    Bounds b;
    b.SetMinMax(mn, mx);
    return b;
}

}  // namespace engine
