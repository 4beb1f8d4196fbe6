/*
 * Paints the player's body parts and light pictures in code and turns them into sprites. Body
 * parts are stacked from shaded shapes on a Pic canvas, marked with plain dots and lines, then
 * outlined by Make; lights and shadows are written pixel by pixel through Soft and MakeSoft,
 * without an outline. Build runs every part painter for every skin and then adds the light
 * pictures. GetPlayerArt keeps the result, so callers share one set of sprites.
 */
#include "content/art/PlayerArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "content/art/PixelNoise.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/render/Texture2D.h"

namespace content {

using engine::Color;
using engine::Mathf;
using engine::Vector2;

namespace {

// ---------------------------------------------------------------- looks

struct Look {
    // jacketDark colours the collar, pocket and cuff, so those stand out from the jacket itself.
    Color skin, hair, jacket, jacketDark, trousers, boots;
};

// An index out of range gets the nearest skin: -1 gives 0 and 5 gives 2.
const Look& LookOf(int i) {
    static const Look looks[kPlayerSkins] = {
        // Olive field jacket and jeans.
        {Color::FromHex(0xd9a98a), Color::FromHex(0x3b2a1e), Color::FromHex(0x55603a), Color::FromHex(0x3c4528),
         Color::FromHex(0x34445e), Color::FromHex(0x2a2622)},
        // Red hoodie, grey trousers, fair hair.
        {Color::FromHex(0xeac9b6), Color::FromHex(0xb89a5a), Color::FromHex(0x8c2a22), Color::FromHex(0x611b16),
         Color::FromHex(0x5d5d60), Color::FromHex(0x3a3430)},
        // Brown leather jacket, black trousers.
        {Color::FromHex(0x7a5038), Color::FromHex(0x17130f), Color::FromHex(0x5a3a22), Color::FromHex(0x3e2716),
         Color::FromHex(0x25252a), Color::FromHex(0x1c1916)},
    };
    return looks[std::clamp(i, 0, kPlayerSkins - 1)];
}

// Centred on zero, -0.5..0.5, so the grain lightens as often as it darkens and leaves the average
// tone alone.
float Grain(int x, int y, uint32_t seed) {
    return static_cast<float>(PixelHash(x, y, seed) & 0xFFFF) / 65535.0f - 0.5f;
}

// ---------------------------------------------------------------- drawing

// A picture built from soft-shaded shapes with a dark outline around everything drawn.
class Pic {
public:
    // The canvas starts fully transparent; Dot and Make tell drawn pixels from empty ones by this
    // alpha.
    Pic(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w * h), Color{0, 0, 0, 0}) {}

    // Fills the points within `r` (growing from ra to rb) of the segment a-b, lit from the
    // upper left: lighter towards the light, darker at the far edge.
    void Capsule(Vector2 a, Vector2 b, float ra, float rb, Color c, uint32_t seed = 1) {
        Fill(
            [&](Vector2 p, Vector2& n) {
                const Vector2 ab = b - a;
                // The floor keeps a segment with a == b from dividing by zero; it then draws a
                // circle of radius ra.
                const float len2 = std::max(ab.sqrMagnitude(), 1e-6f);
                const float t = Mathf::Clamp01(Vector2::Dot(p - a, ab) / len2);
                const float r = ra + (rb - ra) * t;
                const Vector2 off = p - (a + ab * t);
                // The offset measured in radii serves as a surface normal: zero on the axis, about
                // length 1 at the rim. Fill shades from it.
                n = off / std::max(r, 1.0f);
                return off.magnitude() - r;
            },
            c, seed);
    }
    // The distance is approximate unless rx equals ry, because it is scaled by the smaller radius.
    // With radii 16 and 20, one pixel beyond the long end gives (21/20 - 1) * 16 = 0.8, so the
    // edge is slightly softer there.
    void Ellipse(Vector2 c0, float rx, float ry, Color c, uint32_t seed = 1) {
        Fill(
            [&](Vector2 p, Vector2& n) {
                const Vector2 q{(p.x - c0.x) / rx, (p.y - c0.y) / ry};
                n = q;
                return (q.magnitude() - 1.0f) * std::min(rx, ry);
            },
            c, seed);
    }
    void Box(float x0, float y0, float x1, float y1, Color c, uint32_t seed = 1) {
        Fill(
            [&](Vector2 p, Vector2& n) {
                const float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
                const float hx = (x1 - x0) * 0.5f, hy = (y1 - y0) * 0.5f;
                n = {(p.x - cx) / hx, (p.y - cy) / hy};
                // Taking the larger axis distance keeps the corners square; it is negative inside
                // the box.
                return std::max(std::fabs(p.x - cx) - hx, std::fabs(p.y - cy) - hy);
            },
            c, seed);
    }
    // A plain mark drawn over what is there (eyes, seams), without shading.
    void Dot(Vector2 c0, float r, Color c) {
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                const float d = Vector2::Distance({x + 0.5f, y + 0.5f}, c0) - r;
                if (d > 0.5f) continue;
                Color& dst = At(x, y);
                // Marks land on drawn pixels and keep their alpha, so they cannot widen the
                // silhouette that Make outlines. They must therefore come after the shapes they
                // sit on.
                if (dst.a <= 0) continue;
                const float a = Mathf::Clamp01(0.5f - d) * c.a;
                dst = {dst.r + (c.r - dst.r) * a, dst.g + (c.g - dst.g) * a, dst.b + (c.b - dst.b) * a, dst.a};
            }
    }
    void Line(Vector2 a, Vector2 b, float r, Color c) {
        // Dots are stamped about a pixel apart so the line has no gaps; at least two steps are
        // made, which also keeps the division below from being by zero.
        const int n = std::max(2, static_cast<int>(Vector2::Distance(a, b)));
        for (int i = 0; i <= n; ++i) Dot(a + (b - a) * (static_cast<float>(i) / n), r, c);
    }

    // Body parts use 86 pixels per unit, so the figure stands about 3.4 units tall.
    engine::SpritePtr Make(const std::string& name, Vector2 pivot, Color outline = Color::FromHex(0x120e0c)) {
        // Outline: transparent pixels next to drawn ones become dark.
        std::vector<Color> out = px_;
        // Neighbours are read from px_ while the outline goes to the copy; writing in place would
        // let the outline grow from itself.
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                if (At(x, y).a > 0.5f) continue;
                float near = 0;
                for (int dy = -2; dy <= 2; ++dy)
                    for (int dx = -2; dx <= 2; ++dx) {
                        const int sx = x + dx, sy = y + dy;
                        if (sx < 0 || sy < 0 || sx >= w_ || sy >= h_) continue;
                        // Offsets up to a squared length of 5 count, so (2,1) is in and (2,2) is
                        // out, which rounds the outline's corners. A shape needs about two free
                        // pixels to the canvas border or its outline is cut off.
                        if (dx * dx + dy * dy > 5) continue;
                        near = std::max(near, At(sx, sy).a);
                    }
                // Faint rim pixels with alpha of 0.5 or less are replaced as well, so the soft
                // edge of a shape turns into outline at 0.95 alpha.
                if (near > 0.5f) {
                    Color& o = out[static_cast<size_t>(y * w_ + x)];
                    const float a = std::max(o.a, 0.95f);
                    o = {outline.r, outline.g, outline.b, a};
                }
            }
        auto tex = engine::Texture2D::Create(w_, h_, engine::TextureFormat::RGBA32, false, name);
        tex->SetWrapMode(engine::TextureWrapMode::Clamp);
        tex->SetPixels(out);
        tex->Apply();
        return engine::Sprite::Create(tex, {0, 0, static_cast<float>(w_), static_cast<float>(h_)}, pivot, 86.0f);
    }

    // A soft picture without outline (lights, shadows).
    void Soft(const std::function<Color(float u, float v)>& f) {
        // f is sampled at pixel centres, with u and v between 0 and 1 and v growing upwards. It
        // overwrites the whole canvas, so anything drawn before is lost.
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) At(x, y) = f((x + 0.5f) / w_, (y + 0.5f) / h_);
    }
    engine::SpritePtr MakeSoft(const std::string& name, Vector2 pivot, float ppu = 100.0f) {
        auto tex = engine::Texture2D::Create(w_, h_, engine::TextureFormat::RGBA32, false, name);
        tex->SetWrapMode(engine::TextureWrapMode::Clamp);
        tex->SetPixels(px_);
        tex->Apply();
        return engine::Sprite::Create(tex, {0, 0, static_cast<float>(w_), static_cast<float>(h_)}, pivot, ppu);
    }

private:
    // There is no bounds check: callers keep x in 0..w_-1 and y in 0..h_-1.
    Color& At(int x, int y) { return px_[static_cast<size_t>(y * w_ + x)]; }

    // Shared painter of the shapes. sdf returns the distance to the shape's edge in pixels,
    // negative inside, and must also set n, the normal in units of the shape's size.
    void Fill(const std::function<float(Vector2, Vector2&)>& sdf, Color c, uint32_t seed) {
        const Vector2 light = Vector2{-0.55f, 0.83f};
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                Vector2 n;
                const float d = sdf({x + 0.5f, y + 0.5f}, n);
                if (d > 0.5f) continue;
                // The edge is smoothed over one pixel: d = -0.5 covers fully, d = 0 covers half
                // and d = 0.5 nothing.
                const float cover = Mathf::Clamp01(0.5f - d);
                // A box corner has a normal of length 1.41, so the dot product is clamped to keep
                // corners from being over-lit.
                const float lit = Mathf::Clamp(Vector2::Dot(n, light), -1.0f, 1.0f);
                // This is 1 at the middle of the shape and 0 at the rim, so the light's effect is
                // strongest at the rim.
                const float edge = Mathf::Clamp01(1.0f - n.magnitude());
                // The middle gets about 0.86 of the colour, the rim facing the light about 1.06
                // and the far rim about 0.66, each give or take 0.025 of grain. Values above 1 are
                // why the channels are clamped below.
                const float k = 0.86f + 0.2f * lit * (1.0f - edge * 0.5f) + 0.05f * Grain(x, y, seed);
                Color& dst = At(x, y);
                const Color shaded{Mathf::Clamp01(c.r * k), Mathf::Clamp01(c.g * k), Mathf::Clamp01(c.b * k), 1};
                const float a = cover;
                // Later shapes cover earlier ones. Alpha takes the larger value, so the soft edge
                // of a new shape cannot make a hole in what lies under it.
                dst = {dst.r + (shaded.r - dst.r) * a, dst.g + (shaded.g - dst.g) * a, dst.b + (shaded.b - dst.b) * a,
                       std::max(dst.a, a)};
            }
    }

    int w_, h_;
    std::vector<Color> px_;
};

// A factor above 1 lightens instead, as the belt's 1.1 does. Nothing is clamped here; Fill clamps
// what it paints.
Color Darker(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// ---------------------------------------------------------------- parts (pixels, y up)

engine::SpritePtr Head(const Look& l, int skin) {
    // The head looks towards +x. Order matters: the hair goes over the skull, the ear over the
    // hair, and the marks last. The pivot at pixel (24, 8) is low in the picture, so the head
    // turns about its neck.
    Pic p(50, 60);
    p.Ellipse({25, 30}, 16, 20, l.skin, 11);                    // skull and face
    p.Ellipse({39, 30}, 4, 5, l.skin, 12);                      // nose
    p.Ellipse({31, 14}, 9, 6, l.skin, 13);                      // jaw
    p.Ellipse({22, 41}, 17, 12, l.hair, 14);                    // hair cap
    p.Ellipse({13, 32}, 7, 12, l.hair, 15);                     // back of the head
    p.Ellipse({21, 28}, 3.5f, 4.5f, Darker(l.skin, 0.9f), 16);  // ear
    p.Dot({34, 32}, 1.8f, Color::FromHex(0x17110d));            // eye
    p.Line({30, 37}, {37, 36}, 0.8f, Darker(l.hair, 0.8f));     // brow
    p.Line({33, 19}, {37, 20}, 0.7f, Darker(l.skin, 0.55f));    // mouth
    return p.Make("player_head_" + std::to_string(skin), {24.0f / 50, 8.0f / 60});
}

// Hips and belt are painted over the lower end of the jacket's capsule, so the belt covers the
// seam between jacket and trousers. The pivot is low, at pixel (32, 10), so the torso leans from
// the hips.
engine::SpritePtr Torso(const Look& l, int skin) {
    Pic p(64, 112);
    p.Capsule({32, 18}, {32, 88}, 20, 23, l.jacket, 21);
    p.Box(11, 6, 53, 20, l.trousers, 22);                      // hips
    p.Ellipse({34, 96}, 15, 9, l.jacketDark, 23);              // collar
    p.Box(12, 18, 52, 23, Darker(l.boots, 1.1f), 24);          // belt
    p.Line({40, 30}, {44, 80}, 0.8f, Darker(l.jacket, 0.6f));  // zip
    p.Box(36, 46, 50, 56, l.jacketDark, 25);                   // pocket
    return p.Make("player_torso_" + std::to_string(skin), {32.0f / 64, 10.0f / 112});
}

// Hangs straight down from a pivot near its upper end, so a rotation swings it about the shoulder.
// The thigh and shin are laid out the same way.
engine::SpritePtr UpperArm(const Look& l, int skin) {
    Pic p(28, 64);
    p.Capsule({14, 52}, {14, 12}, 10, 8.5f, l.jacket, 31);
    p.Line({10, 20}, {18, 20}, 0.8f, Darker(l.jacket, 0.6f));
    return p.Make("player_upperarm_" + std::to_string(skin), {14.0f / 28, 54.0f / 64});
}

// The forearm points along +x with the hand at its end: it hangs from the weapon's grip
// (pivot at the fist) and reaches back to the elbow.
engine::SpritePtr Forearm(const Look& l, int skin) {
    Pic p(52, 26);
    p.Capsule({6, 13}, {38, 13}, 8.5f, 7.5f, l.jacket, 41);
    p.Box(36, 6, 41, 20, l.jacketDark, 42);  // cuff
    p.Ellipse({45, 13}, 6.5f, 7, l.skin, 43);
    // Pixel (45, 13) is the centre of the skin-coloured ellipse, so the forearm turns about the
    // fist and the elbow end moves.
    return p.Make("player_forearm_" + std::to_string(skin), {45.0f / 52, 13.0f / 26});
}

// The fist closed around a grip, drawn over the weapon.
engine::SpritePtr Hand(const Look& l, int skin) {
    Pic p(22, 22);
    p.Ellipse({11, 11}, 7, 7.5f, l.skin, 51);
    p.Line({7, 9}, {15, 9}, 0.6f, Darker(l.skin, 0.7f));
    p.Line({7, 13}, {15, 13}, 0.6f, Darker(l.skin, 0.7f));
    return p.Make("player_hand_" + std::to_string(skin), {0.5f, 0.5f});
}

engine::SpritePtr Thigh(const Look& l, int skin) {
    Pic p(32, 88);
    p.Capsule({16, 76}, {16, 10}, 13, 10.5f, l.trousers, 61);
    p.Line({19, 70}, {18, 16}, 0.7f, Darker(l.trousers, 0.7f));
    return p.Make("player_thigh_" + std::to_string(skin), {16.0f / 32, 78.0f / 88});
}

// The boot shaft covers the end of the trouser leg and shares its colour with Foot, so the two
// pictures read as one boot.
engine::SpritePtr Shin(const Look& l, int skin) {
    Pic p(28, 84);
    p.Capsule({14, 74}, {14, 14}, 10.5f, 8.5f, l.trousers, 71);
    p.Box(5, 4, 23, 20, l.boots, 72);  // boot shaft
    return p.Make("player_shin_" + std::to_string(skin), {14.0f / 28, 76.0f / 84});
}

// The toe points to +x and the pivot is above the heel, at pixel (13, 16), where the shin joins.
engine::SpritePtr Foot(const Look& l, int skin) {
    Pic p(48, 24);
    p.Capsule({12, 12}, {38, 9}, 8, 7, l.boots, 81);
    p.Box(6, 2, 44, 6, Darker(l.boots, 0.6f), 82);  // sole
    return p.Make("player_foot_" + std::to_string(skin), {13.0f / 48, 16.0f / 24});
}

// ---------------------------------------------------------------- light

engine::SpritePtr LightCone() {
    Pic p(320, 180);
    p.Soft([](float u, float v) {
        // A wedge from the left middle opening to the right, fading with distance.
        const float y = (v - 0.5f) * 2.0f;
        // Half the wedge's height at u, as a share of half the picture: 0.08 at the lamp, 0.54
        // halfway and 1 at the far end.
        const float spread = 0.08f + 0.92f * u;
        const float across = Mathf::Clamp01(1.0f - std::fabs(y) / spread);
        // Bright near the lamp, gone at the far end.
        const float along = std::sqrt(Mathf::Clamp01(1.0f - u)) * Mathf::Clamp01(u * 12.0f);
        // Squaring `across` softens the sides of the beam. With the ramp over the first twelfth,
        // the alpha peaks near 0.53 on the axis at u = 1/12.
        const float a = across * across * along * 0.55f;
        return Color{1.0f, 0.95f, 0.78f, a};
    });
    // The pivot at the left middle is the lamp, so rotating the sprite sweeps the beam around it.
    return p.MakeSoft("player_light_cone", {0.0f, 0.5f});
}

engine::SpritePtr RadialLight(const std::string& name, int size, Color c, float falloff) {
    Pic p(size, size);
    p.Soft([c, falloff](float u, float v) {
        const float d = Vector2::Distance({u, v}, {0.5f, 0.5f}) * 2.0f;
        // Reaches zero at the picture's border, so no square edge shows; a larger falloff gathers
        // the light at the centre. The glow, with falloff 1.6 and alpha 0.35, has about 0.12 left
        // halfway out.
        const float a = std::pow(Mathf::Clamp01(1.0f - d), falloff) * c.a;
        return Color{c.r, c.g, c.b, a};
    });
    return p.MakeSoft(name, {0.5f, 0.5f});
}

engine::SpritePtr Shadow() {
    Pic p(240, 70);
    p.Soft([](float u, float v) {
        // Long along x from its pivot (the lit head) away from the light.
        const float x = u, y = (v - 0.5f) * 2.0f;
        // Half the shadow's height grows from 0.35 at the pivot to the full 1 at the far end, as a
        // shadow widens away from its light.
        const float body = Mathf::Clamp01(1.0f - std::fabs(y) / (0.35f + 0.65f * x));
        // Rises over the first eighth and then fades evenly to nothing, so neither end shows a
        // hard edge.
        const float fade = Mathf::Clamp01(1.0f - x) * Mathf::Clamp01(x * 8.0f);
        return Color{0.02f, 0.02f, 0.03f, body * fade * 0.55f};
    });
    return p.MakeSoft("player_shadow", {0.0f, 0.5f});
}

engine::SpritePtr BlackPanel() {
    // 22 x 12 units at 3 pixels per unit, dark with a soft right edge.
    Pic p(66, 36);
    // Alpha holds at 0.82 up to u = 5/6 and falls to zero over the last sixth, about 3.7 of the 22
    // units. The pivot is on that soft right edge, so the panel reaches left from where it is
    // placed.
    p.Soft([](float u, float) { return Color{0, 0, 0, 0.82f * Mathf::Clamp01((1.0f - u) * 6.0f)}; });
    return p.MakeSoft("player_black_panel", {1.0f, 0.5f}, 3.0f);
}

PlayerArt Build() {
    PlayerArt a;
    a.parts.resize(kPlayerPartCount);
    using Fn = engine::SpritePtr (*)(const Look&, int);
    // The order must match PlayerPart, because the index here becomes the first index of `parts`.
    // A new part needs its painter at the same place; a shorter list would leave a null pointer
    // that the loop calls.
    const Fn make[kPlayerPartCount] = {Head, Torso, UpperArm, Forearm, Hand, Thigh, Shin, Foot};
    // Skins are appended in rising order, which makes parts[part][skin] valid for every skin below
    // kPlayerSkins.
    for (int part = 0; part < kPlayerPartCount; ++part)
        for (int s = 0; s < kPlayerSkins; ++s) a.parts[static_cast<size_t>(part)].push_back(make[part](LookOf(s), s));
    a.lightCone = LightCone();
    a.lightGlow = RadialLight("player_light_glow", 160, Color{1, 0.93f, 0.75f, 0.35f}, 1.6f);
    a.lightShot = RadialLight("player_light_shot", 220, Color{1, 0.85f, 0.55f, 0.6f}, 2.2f);
    a.shadow = Shadow();
    a.blackPanel = BlackPanel();
    return a;
}

}  // namespace

// Painted on the first call, which therefore takes the whole cost; the reference stays valid until
// the program exits.
const PlayerArt& GetPlayerArt() {
    static const PlayerArt art = Build();
    return art;
}

}  // namespace content
