// A sprite: a rectangle of a texture with a pivot, a scale (pixels per unit) and a border.
#pragma once
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/render/Texture2D.h"

namespace engine {

enum class SpriteMeshType { FullRect, Tight };

class Sprite;
using SpritePtr = std::shared_ptr<Sprite>;

class Sprite : public Object {
public:
    // `rect` in texture pixels; `pivot` as fractions of the rect (0.5, 0.5 = centre); `border`
    // (left, bottom, right, top) in pixels. Returns null without a texture or with a rect
    // that is empty or not inside the texture, or a pixels-per-unit value not above 0.
    static SpritePtr Create(TexturePtr texture, Rect rect, Vector2 pivot, float pixelsPerUnit = 100.0f,
                            unsigned extrude = 0, SpriteMeshType meshType = SpriteMeshType::Tight, Vector4 border = {});

    Texture2D* texture() const { return texture_.get(); }
    const TexturePtr& texturePtr() const { return texture_; }
    Rect rect() const { return rect_; }
    Rect textureRect() const { return rect_; }
    // Pivot in pixels from the rect's bottom-left corner.
    Vector2 pivot() const { return pivot_; }
    Vector2 pivotNormalized() const { return {pivot_.x / rect_.width, pivot_.y / rect_.height}; }
    float pixelsPerUnit() const { return ppu_; }
    Vector4 border() const { return border_; }
    unsigned extrude() const { return extrude_; }
    SpriteMeshType meshType() const { return meshType_; }
    // Local bounds in world units around the pivot (z extent 0).
    Bounds bounds() const;

    Sprite(TexturePtr texture, Rect rect, Vector2 pivotPixels, float ppu, unsigned extrude, SpriteMeshType meshType,
           Vector4 border);

private:
    TexturePtr texture_;
    Rect rect_;
    Vector2 pivot_;
    float ppu_ = 100;
    unsigned extrude_ = 0;
    SpriteMeshType meshType_ = SpriteMeshType::Tight;
    Vector4 border_;
};

}  // namespace engine
