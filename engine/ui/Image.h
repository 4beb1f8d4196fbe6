// A UI image: a sprite (or a plain colour without one) drawn over its rectangle, simple,
// nine-sliced by the sprite's border, or filled to a fraction horizontally or vertically.
#pragma once
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic, public ILayoutElement {
    ZS_COMPONENT(Image)
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical };

    const SpritePtr& sprite() const { return sprite_; }
    void SetSprite(SpritePtr s) { sprite_ = std::move(s); }
    // Shown instead of `sprite` while set (sprite-swap transitions).
    const SpritePtr& overrideSprite() const { return override_ ? override_ : sprite_; }
    void SetOverrideSprite(SpritePtr s) { override_ = std::move(s); }

    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;  // 0: from the left / bottom, 1: from the right / top
    bool fillCenter = true;
    bool preserveAspect = false;
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float f) { fillAmount_ = Mathf::Clamp01(f); }

    // Canvas units per sprite pixel ratio: sprite pixels per unit / the canvas reference.
    float pixelsPerUnit() const;
    // The rectangle takes the sprite's size in canvas units.
    void SetNativeSize();

    float preferredWidth() const override;
    float preferredHeight() const override;
    void Populate(std::vector<DrawItem>& out, const UIDrawContext& ctx) const override;

private:
    SpritePtr sprite_;
    SpritePtr override_;
    float fillAmount_ = 1;
};

}  // namespace engine
