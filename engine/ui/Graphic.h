// Base of everything a canvas draws (images, texts, the input caret). A graphic has its
// colour, a flag for whether it receives touches (raycastTarget), and a second colour that
// controls tint on top of it (the canvas colour, faded over time by Selectable transitions and
// toggles) so that `color` itself stays what the game set.
#pragma once
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Canvas;

// What a canvas hands each graphic it draws.
struct UIDrawContext {
    Color tint = Color::white();  // canvas-group alpha (and canvas colour) to multiply in
    Rect clip;                    // screen-space clip; empty = none
    float pixelScale = 1;         // screen pixels per local unit (for crisp text)
};

class Graphic : public UIBehaviour {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    // Canvas colour: multiplied with `color` when drawn; fades over unscaled (or scaled) time.
    Color canvasColor() const;
    void SetCanvasColor(Color c);
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);

    Canvas* canvas() const;
    // True when a pointer at `screen` falls on this graphic's rectangle.
    virtual bool Raycast(Vector2 screen) const;
    // Appends this graphic's quads (screen pixels). Only called for enabled graphics on
    // active objects.
    virtual void Populate(std::vector<DrawItem>& out, const UIDrawContext& ctx) const = 0;

protected:
    // The rectangle's local-to-screen matrix.
    Matrix2D LocalToScreen() const;
    // A quad over local rectangle `r` (optionally textured from `source`).
    static DrawItem Quad(const Matrix2D& toScreen, const Rect& r, const Texture2D* tex, const Rect& source, Color c,
                         const UIDrawContext& ctx);

private:
    struct Fade {
        Color from = Color::white(), to = Color::white();
        double start = 0;
        float duration = 0;
        bool unscaled = true;
    };
    static Color Current(const Fade& f);
    Fade color_;
    Fade alpha_;
};

}  // namespace engine
