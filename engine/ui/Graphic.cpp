/*
 * Keeps the canvas colour as two independent fades, one for the colour and one for an extra alpha.
 * Both are computed from the clock whenever they are read, so no per-frame update is needed. The
 * rest finds the canvas, tests hits against the rectangle and builds quads for derived graphics.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
double Now(bool unscaled) { return unscaled ? Engine::Get().unscaledD() : Engine::Get().timeD(); }
}  // namespace

Color Graphic::Current(const Fade& f) {
    if (f.duration <= 0) return f.to;
    double t = (Now(f.unscaled) - f.start) / f.duration;
    // A clock that reads earlier than the start counts as finished, so a fade cannot hang on its
    // first colour.
    if (t >= 1 || t < 0) return f.to;
    return Color::Lerp(f.from, f.to, static_cast<float>(t));
}

Color Graphic::canvasColor() const {
    Color c = Current(color_);
    c.a *= Current(alpha_).a;
    return c;
}

void Graphic::SetCanvasColor(Color c) {
    color_ = Fade{c, c, 0, 0, true};
    alpha_ = Fade{Color::white(), Color::white(), 0, 0, true};
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha) {
    // Starting from the colour shown now keeps an interrupted fade from jumping.
    Color cur = Current(color_);
    if (!useAlpha) target.a = cur.a;
    if (cur == target && Current(color_) == color_.to) {
        color_ = Fade{target, target, 0, 0, ignoreTimeScale};
        return;
    }
    color_ = Fade{cur, target, Now(ignoreTimeScale), duration, ignoreTimeScale};
}

void Graphic::CrossFadeAlpha(float a, float duration, bool ignoreTimeScale) {
    Color cur = Current(alpha_);
    // Only the alpha of this fade is read.
    Color target{1, 1, 1, a};
    alpha_ = Fade{cur, target, Now(ignoreTimeScale), duration, ignoreTimeScale};
}

Canvas* Graphic::canvas() const { return gameObject()->GetComponentInParent<Canvas>(true); }

bool Graphic::Raycast(Vector2 screen) const {
    auto* rt = rectTransform();
    return rt && rt->ContainsScreenPoint(screen);
}

Matrix2D Graphic::LocalToScreen() const { return transform()->localToWorldMatrix(); }

DrawItem Graphic::Quad(const Matrix2D& toScreen, const Rect& r, const Texture2D* tex, const Rect& source, Color c,
                       const UIDrawContext& ctx) {
    DrawItem it;
    it.texture = tex;
    it.source = source;
    // Stretches the unit square over `r` before going to the screen.
    it.toWorld = toScreen * Matrix2D{r.width, 0, 0, r.height, r.x, r.y};
    it.color = c * ctx.tint;
    it.clip = ctx.clip;
    return it;
}

}  // namespace engine
