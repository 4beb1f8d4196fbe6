// The rasteriser: draws one item (a plain, textured or shaded quad) into the framebuffer. The
// quad-to-pixel mapping is kept in doubles.
#pragma once
#include <cmath>

#include "engine/render/Framebuffer.h"
#include "engine/render/Renderer.h"

namespace engine::raster {

struct DMat {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    static DMat From(const Matrix2D& m) { return {m.a, m.b, m.c, m.d, m.tx, m.ty}; }
    DMat operator*(const DMat& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    bool Invert(DMat& out) const {
        double det = a * d - b * c;
        if (std::fabs(det) < 1e-14) return false;
        double id = 1.0 / det;
        out = {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
        return true;
    }
};

// Draws `it` with `worldToDev` mapping its world (or screen) units to device pixels, y down.
void Raster(const DrawItem& it, const DMat& worldToDev, Framebuffer& fb);

// Screen pixels (origin bottom-left) to device pixels of a frame `h` high.
DMat ScreenToDevice(int h);

}  // namespace engine::raster
