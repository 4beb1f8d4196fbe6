/*
 * Turns a rectangle and its sprite into quads. `Populate` first fits the rectangle to the sprite's
 * aspect if asked, then emits one cropped quad for a filled image, one whole quad for a plain one,
 * or up to nine for a sliced one. `pixelsPerUnit` converts sprite pixels to canvas units for the
 * borders as well as for the native and preferred sizes.
 */
#include "engine/ui/Image.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// A sprite of 200 pixels per unit under a reference of 100 gives 2, so 64 sprite pixels measure 32
// units. Falling back to 1 keeps callers from dividing by a missing or zero reference.
float Image::pixelsPerUnit() const {
    const SpritePtr& s = overrideSprite();
    float ref = 100;
    if (Canvas* c = canvas()) ref = c->rootCanvas()->referencePixelsPerUnit;
    if (!s || !(ref > 0)) return 1;
    return s->pixelsPerUnit() / ref;
}

void Image::SetNativeSize() {
    const SpritePtr& s = overrideSprite();
    auto* rt = rectTransform();
    if (!s || !rt) return;
    float ppu = pixelsPerUnit();
    // With both anchors equal, the size delta is the size itself and no longer depends on the
    // parent.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta({s->rect().width / ppu, s->rect().height / ppu});
}

float Image::preferredWidth() const {
    const SpritePtr& s = overrideSprite();
    return s ? s->rect().width / pixelsPerUnit() : 0;
}
float Image::preferredHeight() const {
    const SpritePtr& s = overrideSprite();
    return s ? s->rect().height / pixelsPerUnit() : 0;
}

void Image::Populate(std::vector<DrawItem>& out, const UIDrawContext& ctx) const {
    auto* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    if (r.width <= 0 || r.height <= 0) return;
    const SpritePtr& sp = overrideSprite();
    const Texture2D* tex = sp ? sp->texture() : nullptr;
    Rect src = sp ? sp->rect() : Rect{};
    Color c = color * canvasColor();
    Matrix2D m = LocalToScreen();

    if (preserveAspect && sp && type != Type::Sliced && src.width > 0 && src.height > 0) {
        float aspect = src.width / src.height;
        // A square sprite in a 200x100 rectangle gets width 100; the spare 100 is shared out by
        // the pivot, so a pivot of 0.5 moves it right by 50.
        if (r.width / r.height > aspect) {
            float w = r.height * aspect;
            r.x += (r.width - w) * rt->pivot().x;
            r.width = w;
        } else {
            float h = r.width / aspect;
            r.y += (r.height - h) * rt->pivot().y;
            r.height = h;
        }
    }

    // Rectangle and source are cut by the same fraction, so the picture is uncovered rather than
    // squeezed. At 0.25 a width of 200 becomes 50, and origin 1 moves it by 150 to keep the far
    // edge.
    if (type == Type::Filled) {
        float f = fillAmount_;
        if (f <= 0) return;
        if (fillMethod == FillMethod::Horizontal) {
            float w = r.width * f, sw = src.width * f;
            if (fillOrigin == 1) {
                r.x += r.width - w;
                src.x += src.width - sw;
            }
            r.width = w;
            src.width = sw;
        } else {
            float h = r.height * f, sh = src.height * f;
            if (fillOrigin == 1) {
                r.y += r.height - h;
                src.y += src.height - sh;
            }
            r.height = h;
            src.height = sh;
        }
        out.push_back(Quad(m, r, tex, src, c, ctx));
        return;
    }

    Vector4 b = sp ? sp->border() : Vector4{};
    bool sliced = type == Type::Sliced && sp && (b.x > 0 || b.y > 0 || b.z > 0 || b.w > 0);
    if (!sliced) {
        out.push_back(Quad(m, r, tex, src, c, ctx));
        return;
    }
    // Nine pieces: the border keeps its size (in canvas units), the middle stretches. When
    // the rectangle is smaller than both borders, they shrink in proportion.
    float ppu = pixelsPerUnit();
    // The border holds left, bottom, right and top in sprite pixels.
    float l = b.x / ppu, bo = b.y / ppu, rr = b.z / ppu, t = b.w / ppu;
    if (l + rr > r.width && l + rr > 0) {
        // Borders of 30 and 10 in a width of 20 give k = 0.5, so they become 15 and 5 and leave no
        // middle.
        float k = r.width / (l + rr);
        l *= k;
        rr *= k;
    }
    if (bo + t > r.height && bo + t > 0) {
        float k = r.height / (bo + t);
        bo *= k;
        t *= k;
    }
    float xs[4] = {r.x, r.x + l, r.xMax() - rr, r.xMax()};
    float ys[4] = {r.y, r.y + bo, r.yMax() - t, r.yMax()};
    // The source cuts use the unscaled border, so a shrunken corner still shows its whole artwork.
    float us[4] = {src.x, src.x + b.x, src.xMax() - b.z, src.xMax()};
    float vs[4] = {src.y, src.y + b.y, src.yMax() - b.w, src.yMax()};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter) continue;
            Rect q{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            Rect s{us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]};
            // Drops pieces without area, such as the column of a zero border.
            if (q.width <= 0 || q.height <= 0 || s.width <= 0 || s.height <= 0) continue;
            out.push_back(Quad(m, q, tex, s, c, ctx));
        }
}

}  // namespace engine
