/*
 * Paints the weapon sprites pixel by pixel at first use and keeps them. Each Draw function fills a
 * small Canvas with shapes from back to front, usually closes with a dark outline, and turns the
 * pixels into a sprite through Make. The y axis points up, as the shading shows, and pivots are
 * fractions of the canvas. Grain comes from a random generator that each Canvas seeds for itself,
 * so a picture comes out the same on every run and doesn't depend on the others. GetWeaponArt
 * gathers the results in one shared object.
 */
#include "content/art/weapons/WeaponArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Random.h"
#include "engine/render/Texture2D.h"

namespace content {

namespace {

using engine::Color32;

// A small RGBA canvas with the few drawing steps the weapon pictures need.
class Canvas {
public:
    // The seed fixes the grain. Shapes draw from the generator one after another, so adding or
    // reordering a shape changes the grain of those after it, but in this picture only.
    Canvas(int w, int h, uint32_t seed) : w_(w), h_(h), px_(static_cast<size_t>(w * h)), rng_(seed) {}

    // Both corners are included, so 2 to 66 covers 65 columns. The loop is clipped to the canvas,
    // while the shading still runs over the full y0 to y1, so a clipped rectangle keeps its
    // gradient.
    void Rect(int x0, int y0, int x1, int y1, Color32 c, float noise = 0.06f) {
        for (int y = std::max(y0, 0); y <= std::min(y1, h_ - 1); ++y)
            for (int x = std::max(x0, 0); x <= std::min(x1, w_ - 1); ++x) Put(x, y, Shade(c, y, y0, y1, noise));
    }
    // A quadrilateral given by its four corners (convex), filled.
    void Quad(float ax, float ay, float bx, float by, float cx, float cy, float dx, float dy, Color32 c,
              float noise = 0.06f) {
        const float xs[4] = {ax, bx, cx, dx}, ys[4] = {ay, by, cy, dy};
        // Whole pixels that enclose the shape; each is then tested at its centre. The same y range
        // drives the shading, so the gradient spans the quad's own height.
        const int y0 = static_cast<int>(std::floor(std::min({ay, by, cy, dy})));
        const int y1 = static_cast<int>(std::ceil(std::max({ay, by, cy, dy})));
        const int x0 = static_cast<int>(std::floor(std::min({ax, bx, cx, dx})));
        const int x1 = static_cast<int>(std::ceil(std::max({ax, bx, cx, dx})));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                if (!Inside(xs, ys, x + 0.5f, y + 0.5f)) continue;
                Put(x, y, Shade(c, y, y0, y1, noise));
            }
    }
    void Disc(float cx, float cy, float r, Color32 c, float noise = 0.05f) {
        for (int y = static_cast<int>(cy - r - 1); y <= static_cast<int>(cy + r + 1); ++y)
            for (int x = static_cast<int>(cx - r - 1); x <= static_cast<int>(cx + r + 1); ++x) {
                // Measured from the pixel's centre, hence the half. The box is one pixel wider
                // than the radius to allow for truncation, and Put drops what falls outside the
                // canvas.
                const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
                if (dx * dx + dy * dy <= r * r)
                    Put(x, y, Shade(c, y, static_cast<int>(cy - r), static_cast<int>(cy + r), noise));
            }
    }
    // A thick arc (part of a ring) between two angles in degrees.
    void Arc(float cx, float cy, float r, float thick, float a0, float a1, Color32 c) {
        // Tests the whole canvas, which lets the centre lie outside it, as the bow's does.
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
                const float d = std::sqrt(dx * dx + dy * dy);
                // The band is centred on r: with r 62 and thick 5, distances from 59.5 to 64.5 are
                // painted.
                if (std::fabs(d - r) > thick * 0.5f) continue;
                // The angle runs from -180 to 180 with 0 pointing right, so a0 must not exceed a1
                // and an arc can't cross the left side.
                const float a = std::atan2(dy, dx) * 57.29578f;
                if (a < a0 || a > a1) continue;
                // Shaded by x instead of y, so an arc gets lighter towards the right edge of the
                // canvas.
                Put(x, y, Shade(c, x, 0, w_, 0.05f));
            }
    }
    void Line(float x0, float y0, float x1, float y1, Color32 c) {
        // One more step than the longer side has pixels, so the line has no gaps, and n is at
        // least 1, which keeps the division valid for a single point. From (74, 1) to (78, 26) the
        // longer side is 25, so n is 26.
        const int n = static_cast<int>(std::max(std::fabs(x1 - x0), std::fabs(y1 - y0))) + 1;
        for (int i = 0; i <= n; ++i) {
            const float t = static_cast<float>(i) / n;
            Put(static_cast<int>(x0 + (x1 - x0) * t), static_cast<int>(y0 + (y1 - y0) * t), c);
        }
    }
    // A dark outline around everything drawn, one pixel wide.
    void Outline(Color32 c = {22, 20, 20, 255}) {
        // Written to a copy while At reads the untouched picture. Writing in place would make
        // fresh outline pixels count as neighbours, and the line would spread.
        std::vector<Color32> out = px_;
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                if (At(x, y).a != 0) continue;
                bool edge = false;
                for (int k = 0; k < 4 && !edge; ++k) {
                    // k steps through right, left, up and down; diagonal neighbours don't count.
                    const int nx = x + (k == 0) - (k == 1), ny = y + (k == 2) - (k == 3);
                    edge = nx >= 0 && ny >= 0 && nx < w_ && ny < h_ && At(nx, ny).a > 128;
                }
                if (edge) out[static_cast<size_t>(y * w_ + x)] = c;
            }
        px_ = std::move(out);
    }
    // Pivots are fractions of the canvas, and 100 pixels make one unit: the axe's 80 by 28 canvas
    // becomes 0.8 by 0.28 units with its pivot 16 pixels from the left.
    engine::SpritePtr Make(const std::string& name, float pivotX, float pivotY) const {
        auto t = engine::Texture2D::Create(w_, h_);
        t->SetPixels32(px_);
        // Point filtering keeps the pixels hard-edged, and clamping stops the opposite border from
        // showing at the sprite's edge.
        t->SetFilterMode(engine::FilterMode::Point);
        t->SetWrapMode(engine::TextureWrapMode::Clamp);
        t->Apply();
        auto s = engine::Sprite::Create(t, engine::Rect(0, 0, static_cast<float>(w_), static_cast<float>(h_)),
                                        {pivotX, pivotY}, 100.0f);
        s->SetName(name);
        return s;
    }

private:
    // Counts how many edges a ray to the right crosses; an odd number means inside. The corners
    // must follow one another round the shape. A level edge fails the first test, so the division
    // by the height difference never meets zero.
    static bool Inside(const float* xs, const float* ys, float x, float y) {
        bool in = false;
        for (int i = 0, j = 3; i < 4; j = i++)
            if ((ys[i] > y) != (ys[j] > y) && x < (xs[j] - xs[i]) * (y - ys[i]) / (ys[j] - ys[i]) + xs[i]) in = !in;
        return in;
    }
    // Lighter on top, darker below, with a little grain.
    Color32 Shade(Color32 c, int y, int y0, int y1, float noise) {
        const float span = static_cast<float>(std::max(y1 - y0, 1));
        const float t = (static_cast<float>(y - y0) / span) - 0.5f;
        // The factor goes from 0.825 at y0 to 1.175 at y1, plus or minus the noise. Without noise,
        // a channel of 112 becomes 92 at the bottom and 131 at the top.
        const float g = 1.0f + 0.35f * t + noise * (rng_.value() * 2.0f - 1.0f);
        // Clamped before the cast, because bright colours pass 255 near the top and would not fit
        // a byte.
        auto ch = [g](uint8_t v) { return static_cast<uint8_t>(std::clamp(static_cast<float>(v) * g, 0.0f, 255.0f)); };
        return {ch(c.r), ch(c.g), ch(c.b), c.a};
    }
    // Replaces the pixel, alpha included, instead of blending, so the later shape wins. The bounds
    // check is what allows shapes to run over the edge.
    void Put(int x, int y, Color32 c) {
        if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
        px_[static_cast<size_t>(y * w_ + x)] = c;
    }
    // Unchecked, so the caller has to keep x and y on the canvas; Outline tests its neighbours
    // first.
    Color32 At(int x, int y) const { return px_[static_cast<size_t>(y * w_ + x)]; }

    int w_, h_;
    std::vector<Color32> px_;
    engine::RandomGenerator rng_;
};

const Color32 kMetal{62, 66, 72, 255};
const Color32 kMetalLight{104, 110, 118, 255};
const Color32 kBlack{34, 35, 38, 255};
const Color32 kWood{112, 68, 38, 255};
const Color32 kWoodDark{78, 46, 26, 255};
const Color32 kBrass{176, 141, 58, 255};
const Color32 kRed{150, 36, 30, 255};
const Color32 kSteel{150, 156, 160, 255};

engine::SpritePtr DrawAxe() {
    // The shaft comes first, so that the blade and its metal socket cover its end.
    Canvas c(80, 28, 11);
    c.Rect(2, 11, 66, 16, kWood, 0.1f);
    c.Quad(58, 4, 74, 0, 78, 27, 58, 22, kSteel);
    c.Rect(56, 6, 62, 21, kMetal);
    c.Line(74, 1, 78, 26, {210, 214, 218, 255});
    c.Outline();
    return c.Make("weapon_axe", 0.2f, 0.5f);
}

engine::SpritePtr DrawMusket() {
    Canvas c(150, 20, 12);
    c.Quad(0, 2, 38, 8, 38, 14, 0, 16, kWood, 0.1f);  // stock
    c.Rect(36, 8, 92, 13, kWood, 0.1f);               // fore-end
    c.Rect(40, 12, 148, 15, kMetal);                  // barrel
    c.Rect(44, 6, 52, 11, kMetalLight);               // lock
    c.Rect(144, 15, 146, 17, kMetal);                 // sight
    c.Outline();
    return c.Make("weapon_musket", 0.3f, 0.45f);
}

engine::SpritePtr DrawBow(bool drawn) {
    Canvas c(40, 112, drawn ? 14 : 13);
    // The arc is a piece of a big circle whose centre lies left of the canvas. At rest its right
    // edge is at -28 + 62 = 34; drawn, the circle is smaller and bends more, with its edge at -10
    // + 48 = 38.
    const float cx = drawn ? -10.0f : -28.0f;
    const float r = drawn ? 48.0f : 62.0f;
    c.Arc(cx, 56, r, 5, -64, 64, kWoodDark);
    const float tipY0 = 56 - r * std::sin(64 * 0.01745f), tipY1 = 56 + r * std::sin(64 * 0.01745f);
    const float tipX = cx + r * std::cos(64 * 0.01745f);
    // At rest the string is a straight line between the tips. Drawn, its middle moves to x 4 while
    // the tips are near x 11, which gives the bent string.
    const float pull = drawn ? 4.0f : tipX;
    c.Line(tipX, tipY0, pull, 56, {220, 214, 190, 255});
    c.Line(tipX, tipY1, pull, 56, {220, 214, 190, 255});
    c.Rect(static_cast<int>(cx + r) - 3, 50, static_cast<int>(cx + r) + 1, 62, {60, 40, 30, 255});  // grip
    c.Outline();
    // The pivot sits on the bow's right edge, where the grip is: 34 / 40 = 0.85 at rest and 38 /
    // 40 = 0.95 drawn. Swapping the two sprites therefore leaves the grip in place.
    return c.Make(drawn ? "weapon_bow_drawn" : "weapon_bow", (cx + r) / 40.0f, 0.5f);
}

engine::SpritePtr DrawPistol() {
    Canvas c(48, 30, 15);
    c.Rect(4, 19, 46, 27, kBlack);  // slide
    c.Rect(6, 26, 44, 27, kMetalLight, 0.02f);
    c.Quad(6, 0, 16, 0, 20, 19, 8, 19, kMetal);  // grip
    c.Rect(18, 13, 26, 15, kBlack);              // trigger guard
    c.Rect(24, 13, 26, 19, kBlack);
    c.Outline();
    return c.Make("weapon_pistol", 0.25f, 0.55f);
}

engine::SpritePtr DrawRifle() {
    Canvas c(120, 36, 16);
    c.Quad(0, 10, 30, 16, 30, 26, 0, 24, kWood, 0.1f);  // stock
    c.Rect(28, 16, 70, 27, kMetal);                     // receiver
    c.Rect(30, 26, 66, 28, kMetalLight, 0.02f);
    c.Rect(68, 18, 92, 25, kWood, 0.1f);              // hand guard
    c.Rect(90, 21, 118, 24, kBlack);                  // barrel
    c.Rect(112, 24, 114, 28, kBlack);                 // front sight
    c.Quad(36, 0, 42, 0, 40, 16, 34, 16, kWoodDark);  // grip
    c.Outline();
    return c.Make("weapon_rifle", 0.32f, 0.55f);
}

engine::SpritePtr DrawShotgun() {
    Canvas c(136, 24, 17);
    c.Quad(0, 3, 36, 9, 36, 17, 0, 19, kWood, 0.1f);
    c.Rect(34, 9, 60, 17, kBlack);
    c.Rect(58, 13, 134, 17, kMetal);   // barrel
    c.Rect(58, 8, 120, 12, kMetal);    // tube
    c.Rect(72, 6, 98, 13, kWoodDark);  // pump
    c.Outline();
    return c.Make("weapon_shotgun", 0.3f, 0.5f);
}

engine::SpritePtr DrawMagazine(bool pistol) {
    Canvas c(pistol ? 10 : 16, pistol ? 18 : 26, pistol ? 18 : 19);
    if (pistol) {
        c.Rect(1, 0, 8, 17, kBlack);
    } else {
        c.Quad(2, 25, 13, 25, 15, 2, 6, 0, kMetal);
    }
    c.Outline();
    // The pivot is the middle of the top edge, so a magazine hangs down from the point where it is
    // placed.
    return c.Make(pistol ? "weapon_pistol_magazine" : "weapon_rifle_magazine", 0.5f, 1.0f);
}

// A tube of the given length in pixels; a longer one is a little thicker.
engine::SpritePtr DrawSilencer(int length, int height, uint32_t seed, const char* name) {
    // Two extra columns leave a free one at both ends for the outline; rows 0 and height - 1 stay
    // free as well. Length 32 and height 10 fill columns 1 to 32 and rows 1 to 8.
    Canvas c(length + 2, height, seed);
    c.Rect(1, 1, length, height - 2, kBlack, 0.04f);
    c.Rect(2, height - 4, length - 1, height - 3, kMetalLight, 0.02f);
    c.Outline();
    // The pivot is the middle of the left end, so any length extends to the right from the same
    // point.
    return c.Make(name, 0.0f, 0.5f);
}

engine::SpritePtr DrawArrow() {
    Canvas c(66, 8, 21);
    c.Rect(6, 3, 58, 4, kWood, 0.05f);
    c.Quad(58, 0, 65, 3.5f, 65, 4.5f, 58, 7, kSteel);
    c.Quad(0, 0, 8, 3, 8, 5, 0, 7, {190, 40, 40, 255});
    c.Outline();
    // The pivot lies about 59 pixels along, just inside the head, which starts at 58.
    return c.Make("weapon_arrow", 0.9f, 0.5f);
}

engine::SpritePtr DrawShell(Color32 body, Color32 cap, int w, int h, const char* name) {
    Canvas c(w + 2, h + 2, 22);
    c.Rect(1, 1, w, h, body, 0.05f);
    // The cap covers the first two columns of the body. No outline follows, as a dark rim would
    // swallow a shell only two or three pixels high.
    c.Rect(1, 1, 2, h, cap, 0.02f);
    return c.Make(name, 0.5f, 0.5f);
}

std::vector<engine::SpritePtr> DrawFlash() {
    std::vector<engine::SpritePtr> out;
    for (int f = 0; f < 3; ++f) {
        Canvas c(32, 20, 30 + static_cast<uint32_t>(f));
        // The frames shrink: lengths of 30, 24 and 18 pixels, with half-heights of 6, 5 and 4 at
        // the far end. The left-edge pivot keeps them all starting at one point.
        const float len = 30.0f - f * 6.0f;
        c.Quad(0, 7, len, 10 - 6.0f + f, len, 10 + 6.0f - f, 0, 13, {255, 200, 60, 230}, 0.1f);
        c.Disc(6, 10, 6.0f - f, {255, 244, 190, 255}, 0.02f);
        out.push_back(c.Make("weapon_flash_" + std::to_string(f), 0.0f, 0.5f));
    }
    return out;
}

std::vector<engine::SpritePtr> DrawSmoke() {
    std::vector<engine::SpritePtr> out;
    for (int f = 0; f < 4; ++f) {
        Canvas c(24, 24, 40 + static_cast<uint32_t>(f));
        // The puff grows as it fades: alpha 150, 120, 90, 60 with radii 5, 7, 9, 11. The last one
        // is 22 pixels across and still fits the canvas of 24.
        const uint8_t a = static_cast<uint8_t>(150 - f * 30);
        c.Disc(12, 12, 5.0f + f * 2.0f, {170, 170, 165, a}, 0.1f);
        out.push_back(c.Make("weapon_smoke_" + std::to_string(f), 0.5f, 0.5f));
    }
    return out;
}

}  // namespace

const WeaponArt& GetWeaponArt() {
    // A local static is initialised once, even with several threads calling, and the reference
    // stays valid for the rest of the run.
    static const WeaponArt art = [] {
        WeaponArt a;
        a.axe = DrawAxe();
        a.musket = DrawMusket();
        a.bow = DrawBow(false);
        a.bowDrawn = DrawBow(true);
        a.pistol = DrawPistol();
        a.rifle = DrawRifle();
        a.shotgun = DrawShotgun();
        a.rifleMagazine = DrawMagazine(false);
        a.pistolMagazine = DrawMagazine(true);
        a.silencer = DrawSilencer(32, 10, 20, "weapon_silencer");
        a.silencerShort = DrawSilencer(20, 9, 23, "weapon_silencer_short");
        a.silencerHeavy = DrawSilencer(44, 12, 24, "weapon_silencer_heavy");
        a.arrow = DrawArrow();
        a.shellBrass = DrawShell(kBrass, {200, 170, 90, 255}, 5, 2, "weapon_shell_brass");
        a.shellShotgun = DrawShell(kRed, kBrass, 8, 3, "weapon_shell_shotgun");
        a.shellPaper = DrawShell({200, 190, 160, 255}, {120, 110, 90, 255}, 5, 3, "weapon_shell_paper");
        a.flash = DrawFlash();
        a.smoke = DrawSmoke();
        Canvas t(1, 1, 1);
        t.Rect(0, 0, 0, 0, {255, 255, 255, 255}, 0);
        a.tracer = t.Make("weapon_tracer", 0, 0.5f);
        return a;
    }();
    return art;
}

}  // namespace content
