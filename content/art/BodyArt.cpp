/*
 * Paints the body-part sprites of the zombies and living persons pixel by pixel, along with the
 * wound masks, blood and holes materials that damage uses. PartDefs describes each part as
 * distance shapes for skin and bone plus callbacks for cloth and details. PaintSkin, PaintMeat and
 * PaintBone turn a point of such a part into a colour, MakeTexture runs them over a pixel grid,
 * and MakeSprite sets the pivot. Generate drives all of this and fills one BodyArt, which
 * GetBodyArt builds on its first call and then hands out by reference. Randomness comes from
 * hashed pixel positions and fixed seeds, so the pictures depend only on the constants here.
 */
#include "content/art/BodyArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>

#include "content/art/PixelNoise.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/render/Texture2D.h"
#include "game/damage/HolesShader.h"

namespace content {

using engine::Color;
using engine::Color32;
using engine::Mathf;
using engine::Vector2;

namespace {

// Shared by the sprites and the holes materials, so the two must change together. Pixel offsets
// convert through it: the torso's neck at y 118 is 100 pixels above its pivot at y 18, which makes
// 1 unit.
constexpr float kPpu = 100.0f;

// ---------------------------------------------------------------- noise

float Rand01(int x, int y, uint32_t seed) { return static_cast<float>(PixelHash(x, y, seed) & 0xFFFFFF) / 16777215.0f; }

// Smooth value noise with a cell of `cell` pixels, 0..1.
float ValueNoise(float x, float y, float cell, uint32_t seed) {
    const float fx = x / cell, fy = y / cell;
    // floor rather than a plain cast, because a cast rounds towards zero and would merge the cells
    // on both sides of 0 for negative coordinates.
    const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
    float tx = fx - static_cast<float>(ix), ty = fy - static_cast<float>(iy);
    // Smoothstep flattens the slope at the cell borders, so no grid lines show. With x = 10 and
    // cell = 7, the position 1.43 lies in cell 1 with tx 0.43, which is eased to 0.39.
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    const float a = Rand01(ix, iy, seed), b = Rand01(ix + 1, iy, seed);
    const float c = Rand01(ix, iy + 1, seed), d = Rand01(ix + 1, iy + 1, seed);
    // Blends the two lower corners, then moves towards the blend of the two upper ones by ty. A
    // weighted mean of values in 0..1 cannot leave that range, and the thresholds in the painters
    // rely on this.
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

// ---------------------------------------------------------------- shapes

struct Capsule {
    // A limb from a to b, in pixels, whose radius runs linearly from ra at a to rb at b.
    Vector2 a, b;
    float ra, rb;
};
struct Ellipse {
    Vector2 c;
    float rx, ry;
};

// A union of capsules and ellipses. A shape without any of them reports a distance of 1e9, so the
// painters leave it fully transparent.
struct Shape {
    std::vector<Capsule> caps;
    std::vector<Ellipse> ells;
    // Signed distance in pixels, negative inside.
    float Sdf(Vector2 p) const {
        float d = 1e9f;
        for (const Capsule& c : caps) {
            const Vector2 ab = c.b - c.a;
            // The lower bound keeps the division below finite when both ends of a capsule
            // coincide; it then acts as a circle of radius ra.
            const float len2 = std::max(ab.sqrMagnitude(), 1e-6f);
            const float t = Mathf::Clamp01(Vector2::Dot(p - c.a, ab) / len2);
            const float r = c.ra + (c.rb - c.ra) * t;
            d = std::min(d, Vector2::Distance(p, c.a + ab * t) - r);
        }
        for (const Ellipse& e : ells) {
            const Vector2 q{(p.x - e.c.x) / e.rx, (p.y - e.c.y) / e.ry};
            // Exact only for circles. For other ellipses the normalised distance is scaled by the
            // smaller radius: the centre of the 24 by 26 head ellipse gives (0 - 1) * 24 = -24.
            // Both radii must be above zero.
            d = std::min(d, (q.magnitude() - 1.0f) * std::min(e.rx, e.ry));
        }
        // The minimum joins overlapping shapes into one body, so outlines follow the outer contour
        // and not the seams between capsules.
        return d;
    }
};

Color Mix(const Color& a, const Color& b, float t) { return Color::Lerp(a, b, t); }
Color Hex(uint32_t rgb) { return Color::FromHex(rgb); }

// ---------------------------------------------------------------- looks

struct Look {
    // The look tables fill these fields by position, so a new field belongs at the end with a
    // default, as living and coat have, or each row has to be adapted.
    Color skin, shirt, trousers, shoes;
    int sleeves;  // 0 none, 1 short, 2 long
    bool tank;    // a sleeveless top that leaves the shoulders bare
    bool barefoot;
    Color hair;
    // Start of this look's noise patterns. The painters add small offsets such as 3, 5, 9 and 17
    // so that hair, blotches, bruises and dirt do not share one pattern.
    uint32_t seed;
    bool living = false;  // a person: clean, healthy skin and an unharmed face
    bool coat = false;    // a long coat over the shirt that reaches down the thighs
};

// The row number is the look index used for PartArt::skins. Row 0 also gets the plain part name in
// Generate, so reordering the rows changes which outfit is the damage lists' source sprite.
const Look kLooks[kBodyLooks] = {
    {Hex(0x7d8f69), Hex(0x3b5a7a), Hex(0x5a4632), Hex(0x2b2420), 2, false, false, Hex(0x2a2118), 11},
    {Hex(0xbdb79a), Hex(0x8a2e2a), Hex(0x5b5e63), Hex(0x1c1c1c), 1, false, false, Hex(0x6b6250), 23},
    {Hex(0x5e4d3c), Hex(0xc2bdae), Hex(0x2c3a55), Hex(0x000000), 0, true, true, Hex(0x141010), 37},
};

const Look kPeople[kPersonLooks] = {
    {Hex(0xe2b99c), Hex(0xecece6), Hex(0x3d4f66), Hex(0x222222), 2, false, false, Hex(0x4a3222), 51, true, true},
    {Hex(0x8d5b3e), Hex(0x4e9c8f), Hex(0x4e9c8f), Hex(0xe4e4e0), 1, false, false, Hex(0x151010), 63, true, false},
    {Hex(0xd9a582), Hex(0xd8b23a), Hex(0x35507a), Hex(0x5a3a22), 1, false, false, Hex(0xc9a25a), 77, true, false},
};

const Color kOutline = Hex(0x161111);

// What covers a pixel of a part: nothing (bare skin), or cloth of a colour.
using ClothFn = std::function<std::optional<Color>(const Look&, float x, float y)>;
// Extra drawing on the skin (face, hair, fingers).
using DetailFn = std::function<void(const Look&, float x, float y, float d, Color& c)>;

// Coordinates are pixels from the bottom-left corner with y upwards, and x decreases towards the
// front of the body. The skin, meat and bone pictures share w, h and pivot, so the layers line up
// without extra offsets. An empty cloth or detail callback means that step is skipped.
struct PartDef {
    const char* name;
    int w, h;
    Vector2 pivot, joint, joint2;
    Shape skin, bone;
    ClothFn cloth;
    DetailFn detail;
};

// ---------------------------------------------------------------- painting

// Soft shading of a rounded shape lit from the upper left.
float Shade(const Shape& s, Vector2 p, float d, float depthPx) {
    const float e = 0.75f;
    // Central differences of the distance give the outward direction of the nearest edge, because
    // the distance grows from the inside to the outside.
    Vector2 g{s.Sdf({p.x + e, p.y}) - s.Sdf({p.x - e, p.y}), s.Sdf({p.x, p.y + e}) - s.Sdf({p.x, p.y - e})};
    g = g.normalized();
    // 0 at the edge and 1 from depthPx inwards. The sideways tilt fades with it, so a part looks
    // round at its rim and flat in the middle.
    const float depth = Mathf::Clamp01(-d / depthPx);
    const float nx = g.x * (1 - depth), ny = g.y * (1 - depth), nz = 0.35f + depth;
    const float inv = 1.0f / std::sqrt(nx * nx + ny * ny + nz * nz);
    const float lx = -0.55f, ly = 0.6f, lz = 0.58f;
    const float lambert = std::max(0.0f, (nx * lx + ny * ly + nz * lz) * inv);
    // Ranges from 0.5 in shadow to about 1.1 facing the light. A pixel at full depth faces the
    // viewer, so lambert is 0.58 and the factor about 0.85.
    return 0.5f + 0.6f * lambert;
}

// The callback is run for all pixels before this returns and is not kept, so callers may capture
// their locals by reference. Pixels are stored row by row, with index y * w + x.
engine::TexturePtr MakeTexture(int w, int h, const std::string& name, const std::function<Color(int x, int y)>& pixel) {
    auto tex = engine::Texture2D::Create(w, h, engine::TextureFormat::RGBA32, false, name);
    std::vector<Color32> px(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) px[static_cast<size_t>(y) * w + x] = Color32::FromColor(pixel(x, y));
    tex->SetPixels32(px);
    tex->SetWrapMode(engine::TextureWrapMode::Clamp);
    tex->SetName(name);
    // Has to follow SetPixels32, since Apply is what uploads the written pixels for drawing.
    tex->Apply();
    return tex;
}

// Takes the pivot in pixels and converts it to the 0..1 fraction the sprite expects: the head's
// {34, 6} in 64 by 78 becomes about {0.53, 0.08}. FullRect keeps the quad at the whole picture,
// transparent margin included.
engine::SpritePtr MakeSprite(const engine::TexturePtr& tex, Vector2 pivotPx, const std::string& name) {
    auto s = engine::Sprite::Create(
        tex, engine::Rect(0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())),
        {pivotPx.x / static_cast<float>(tex->width()), pivotPx.y / static_cast<float>(tex->height())}, kPpu, 0,
        engine::SpriteMeshType::FullRect);
    s->SetName(name);
    return s;
}

Color PaintSkin(const PartDef& def, const Look& look, float x, float y) {
    const Vector2 p{x, y};
    const float d = def.skin.Sdf(p);
    if (d > 0.5f) return Color::clear();
    // One pixel of soft edge: a distance of 0.5 gives alpha 0, 0 gives one half, and -0.5 or
    // deeper is opaque.
    const float alpha = Mathf::Clamp01(0.5f - d);
    // The outline returns early, so cloth, shading and details never paint over the dark rim.
    if (d > -1.6f) {
        Color o = kOutline;
        o.a = alpha;
        return o;
    }
    Color base = look.skin;
    bool clothed = false;
    // Cloth is asked first, because the answer selects both the surface treatment and the shading
    // depth below. An empty optional leaves the skin colour in place.
    if (def.cloth)
        if (auto cl = def.cloth(look, x, y)) {
            base = *cl;
            clothed = true;
        }
    if (look.living) {
        // Healthy skin with a faint warm variation; clean cloth with its weave.
        const float tone = ValueNoise(x, y, 9, look.seed + 5);
        if (!clothed) base = Mix(base, base * 1.08f, tone);
        else base = base * (((static_cast<int>(x) + static_cast<int>(y)) & 1) ? 0.98f : 1.02f);
    } else if (!clothed) {
        // Mottled, sickly skin: greenish and bruised blotches.
        const float blot = ValueNoise(x, y, 7, look.seed + 5);
        // Blotches start at noise 0.55 and are strongest from 0.95. A value of 0.75 gives half
        // strength, which mixes in 30 percent of the green.
        base = Mix(base, Mix(base, Hex(0x4f5a3a), 0.6f), Mathf::Clamp01((blot - 0.55f) * 2.5f));
        const float bruise = ValueNoise(x + 40, y, 11, look.seed + 9);
        base = Mix(base, Hex(0x4a3848), Mathf::Clamp01((bruise - 0.7f) * 2.0f) * 0.5f);
    } else {
        // Cloth: weave and dirt.
        const float weave = ((static_cast<int>(x) + static_cast<int>(y)) & 1) ? 0.97f : 1.03f;
        base = base * weave;
        const float dirt = ValueNoise(x, y, 9, look.seed + 17);
        // Only noise above 0.6 leaves dirt: 0.8 gives 0.3 * 0.6 = 18 percent of the dirt colour,
        // and the most possible is 36 percent.
        base = Mix(base, Hex(0x3a2e22), Mathf::Clamp01((dirt - 0.6f) * 1.5f) * 0.6f);
    }
    Color c = base * Shade(def.skin, p, d, clothed ? 10.0f : 8.0f);
    const float grain = (Rand01(static_cast<int>(x), static_cast<int>(y), look.seed) - 0.5f) * 0.06f;
    c = {c.r + grain, c.g + grain, c.b + grain, 1};
    // Runs after the shading, so a flat colour set by a detail shows exactly as written, while
    // details that multiply c keep the shading underneath.
    if (def.detail) def.detail(look, x, y, d, c);
    // Details may replace or scale the whole colour; resetting alpha keeps the inside of the part
    // opaque.
    c.a = 1;
    return c;
}

Color PaintMeat(const PartDef& def, float x, float y) {
    // Shrinks the skin shape by 1.5 pixels. Meat therefore begins 1 pixel inside the skin's edge
    // and stays hidden behind the skin until a hole opens.
    const float d = def.skin.Sdf({x, y}) + 1.5f;
    if (d > 0.5f) return Color::clear();
    const float alpha = Mathf::Clamp01(0.5f - d);
    if (d > -1.2f) return {0.23f, 0.02f, 0.02f, alpha};
    // Fibres along the part's length, wavering.
    const float wave = ValueNoise(x, y, 6, 71) * 3.0f;
    // The sine runs across x, which makes vertical strands about 4.5 pixels apart; the noise
    // shifts their phase by up to 3 radians.
    const float fibre = 0.5f + 0.5f * std::sin(x * 1.4f + wave);
    Color c = Mix(Hex(0x5e0c0c), Hex(0x8e1e1a), fibre);
    const float fat = ValueNoise(x, y, 5, 73);
    c = Mix(c, Hex(0xb8876a), Mathf::Clamp01((fat - 0.78f) * 3.0f));
    c = c * Shade(def.skin, {x, y}, d, 10.0f);
    c.a = 1;
    return c;
}

Color PaintBone(const PartDef& def, float x, float y) {
    const float d = def.bone.Sdf({x, y});
    if (d > 0.5f) return Color::clear();
    const float alpha = Mathf::Clamp01(0.5f - d);
    if (d > -1.0f) return {0.29f, 0.25f, 0.2f, alpha};
    // Bones are thin, so the shading depth is only 4 pixels. The upper arm's shaft with radius 3.5
    // reaches at most 0.875 of it and stays visibly round along most of its length.
    Color c = Hex(0xe6dcc4) * Shade(def.bone, {x, y}, d, 4.0f);
    const float stain = ValueNoise(x, y, 4, 91);
    c = Mix(c, Hex(0xa89a78), Mathf::Clamp01((stain - 0.6f) * 2.0f) * 0.5f);
    c.a = 1;
    return c;
}

// ---------------------------------------------------------------- parts

// A living face looking left: tidy hair, an open eye with its iris, a brow, closed lips.
void LivingFace(const Look& look, float x, float y, float d, Color& c) {
    const float hairEdge = 57.0f + (ValueNoise(x, 0, 6, look.seed + 3) - 0.5f) * 3.0f;
    // The first half is the crown, the second the back of the head down to y 36. The early return
    // keeps the eye, brow and ear from being drawn over hair.
    if ((y > hairEdge && x > 12) || (x > 44 && y > 36)) {
        const float strand = ((static_cast<int>(x) * 2 + static_cast<int>(y)) % 7 == 0) ? 0.85f : 1.0f;
        // Replaces the shaded colour, so the hair brings its own brightness: 0.85 at the edge,
        // rising to 1.1 at 10 pixels depth.
        c = look.hair * strand * (0.85f + 0.25f * Mathf::Clamp01(-d / 10.0f));
        return;
    }
    // Scaling y by 1.6 squashes the circle into an eye 4.2 pixels to each side and about 2.6 up
    // and down. White, iris and glint are painted in this order, each over the last.
    const float eye = Vector2::Distance({x, y * 1.6f}, {18, 46 * 1.6f});
    if (eye < 4.2f) c = eye > 3.4f ? c * 0.6f : Hex(0xf2efe8);
    if (Vector2::Distance({x, y}, {16.0f, 46}) < 1.7f) c = Hex(0x3a2a1c);
    if (Vector2::Distance({x, y}, {15.6f, 46.4f}) < 0.6f) c = Hex(0xf6f6f0);
    if (y > 50.5f && y < 52.5f && x > 12 && x < 24) c = look.hair * 0.9f;
    if (x > 10 && x < 21 && std::fabs(y - (26.5f + (x - 10) * 0.08f)) < 1.1f) c = Mix(look.skin, Hex(0x8a3a34), 0.6f);
    const float ear = Vector2::Distance({x, y * 0.7f}, {41, 42 * 0.7f});
    if (ear < 4.2f) c = c * (ear > 3.0f ? 0.7f : 0.92f);
    if (Vector2::Distance({x, y}, {10, 38}) < 2.5f) c = c * 0.88f;
}

std::vector<PartDef> PartDefs() {
    // Sized once and never resized, so the PartDef references below stay valid. A new BodyPart
    // value needs its own block here; a blank entry would reach Generate with a null name and no
    // size.
    std::vector<PartDef> defs(kBodyPartCount);

    // Head, facing left.
    PartDef& head = defs[static_cast<int>(BodyPart::Head)];
    head.name = "head";
    head.w = 64;
    head.h = 78;
    head.pivot = {34, 6};
    // Equal to the pivot, as nothing hangs from the head.
    head.joint = {34, 6};
    head.skin.ells = {{{34, 47}, 24, 26}, {{25, 31}, 17, 15}};
    head.skin.caps = {{{35, 18}, {35, 4}, 9, 9}};
    head.bone.ells = {{{34, 48}, 20, 22}};
    head.bone.caps = {{{22, 28}, {35, 24}, 6, 5}, {{35, 20}, {35, 5}, 4, 4}};
    head.detail = [](const Look& look, float x, float y, float d, Color& c) {
        if (look.living) {
            LivingFace(look, x, y, d, c);
            return;
        }
        // Hair on the crown, ragged at its edge.
        const float hairEdge = 58.0f + (ValueNoise(x, 0, 3, look.seed + 3) - 0.5f) * 8.0f;
        // Seed 23 singles out look 1, which loses hair in patches where the noise exceeds 0.6.
        // Changing that look's seed removes its bald spots.
        if (y > hairEdge && x > 14 && !(look.seed == 23 && ValueNoise(x, y, 5, 4) > 0.6f)) {
            const float strand = ((static_cast<int>(x) * 3 + static_cast<int>(y)) % 5 == 0) ? 0.7f : 1.0f;
            c = look.hair * strand * (0.8f + 0.3f * Mathf::Clamp01(-d / 10.0f));
        }
        // Sunken eye with a pale glint.
        const float eye = Vector2::Distance({x * 1.0f, y * 1.2f}, {18, 46 * 1.2f});
        // Fully dark up to 4.5 pixels from the centre, then fading into the skin until 6.
        if (eye < 6.0f) c = Mix(Hex(0x1a0e0e), c, Mathf::Clamp01((eye - 4.5f) / 1.5f));
        if (Vector2::Distance({x, y}, {16.5f, 46}) < 1.6f) c = Hex(0xd8d49a);
        // Brow ridge shadow.
        if (y > 50 && y < 53 && x > 10 && x < 26) c = c * 0.75f;
        // Mouth: a dark gash with teeth.
        if (x > 9 && x < 24 && std::fabs(y - (26.0f + (x - 9) * 0.12f)) < 2.2f) {
            c = Hex(0x240808);
            // The row of teeth lies one pixel above the middle of the mouth and follows the same
            // slope; leaving out each third column makes the gaps.
            if (std::fabs(y - (27.0f + (x - 9) * 0.12f)) < 0.9f && static_cast<int>(x) % 3 != 0) c = Hex(0xcfc39c);
        }
        // Ear.
        const float ear = Vector2::Distance({x, y * 0.7f}, {41, 42 * 0.7f});
        if (ear < 4.2f) c = c * (ear > 3.0f ? 0.55f : 0.85f);
        // Nose.
        if (Vector2::Distance({x, y}, {10, 38}) < 2.5f) c = c * 0.8f;
    };

    // Torso, the chest to the left.
    PartDef& torso = defs[static_cast<int>(BodyPart::Torso)];
    torso.name = "torso";
    torso.w = 88;
    torso.h = 130;
    torso.pivot = {44, 18};
    torso.joint = {44, 118};   // neck
    torso.joint2 = {46, 104};  // shoulders
    torso.skin.caps = {{{44, 28}, {45, 94}, 25, 29}, {{45, 100}, {45, 124}, 10, 10}};
    torso.skin.ells = {{{38, 84}, 29, 22}, {{44, 22}, 27, 15}};
    torso.bone.caps = {{{56, 20}, {50, 120}, 4, 4}};
    // Five ribs, at y 64, 73, 82, 91 and 100. Each starts on the spine near x 53 and drops 7
    // pixels towards the chest at x 22.
    for (int y = 64; y <= 100; y += 9)
        torso.bone.caps.push_back({{53, static_cast<float>(y)}, {22, static_cast<float>(y - 7)}, 2.6f, 2.0f});
    torso.bone.ells = {{{44, 26}, 18, 9}};
    torso.cloth = [](const Look& look, float x, float y) -> std::optional<Color> {
        // The coat is handled before the belt and trousers, so it covers the torso down to its
        // lower edge.
        if (look.coat) {
            // The coat's opening runs down the front, a darker line with two buttons.
            if (y < 106 && std::fabs(x - 30) < 1.0f) return look.shirt * 0.8f;
            // Pixel rows repeat every 24, and the lowest three of each group take the button
            // colour.
            if (y < 106 && std::fabs(x - 27) < 1.6f && (static_cast<int>(y) % 24) < 3) return Hex(0x9a9a94);
            if (y < 106) return look.shirt;
            return std::nullopt;
        }
        // Samples sit at pixel centres, so the belt is the three rows at 27.5, 28.5 and 29.5.
        if (y <= 30) return y > 27 ? Hex(0x1e1a16) : look.trousers;  // belt, then trousers
        // Above this height the skin stays bare: only the neck for a shirt, the shoulders too for
        // a tank top.
        const float top = look.tank ? 96.0f : 106.0f;
        if (y < top) {
            // A torn hem on the tank top.
            if (look.tank && y < 40 && ValueNoise(x, 0, 4, 5) > 0.55f) return std::nullopt;
            return look.shirt;
        }
        return std::nullopt;
    };

    PartDef& upper = defs[static_cast<int>(BodyPart::UpperArm)];
    upper.name = "upperArm";
    upper.w = 30;
    upper.h = 76;
    upper.pivot = {15, 66};
    upper.joint = {15, 10};
    upper.skin.caps = {{{15, 64}, {15, 12}, 12, 9}};
    upper.bone.caps = {{{15, 64}, {15, 12}, 3.5f, 3.5f}};
    upper.bone.ells = {{{15, 63}, 6, 5}, {{15, 13}, 5, 4}};
    upper.cloth = [](const Look& look, float x, float y) -> std::optional<Color> {
        (void)x;
        if (look.sleeves == 2) return look.shirt;
        // The shoulder end is at the top of the picture, so a short sleeve covers the part above y
        // 44 and leaves the elbow bare.
        if (look.sleeves == 1 && y > 44) return look.shirt;
        return std::nullopt;
    };

    PartDef& fore = defs[static_cast<int>(BodyPart::Forearm)];
    fore.name = "forearm";
    fore.w = 26;
    fore.h = 70;
    fore.pivot = {13, 60};
    fore.joint = {13, 8};
    fore.skin.caps = {{{13, 58}, {13, 10}, 10, 7}};
    fore.bone.caps = {{{11, 58}, {11, 10}, 2.2f, 2.0f}, {{15, 58}, {15, 10}, 2.2f, 2.0f}};
    fore.cloth = [](const Look& look, float x, float y) -> std::optional<Color> {
        (void)x;
        // Long sleeves stop at y 22 to show the wrist, with a darker cuff four rows high at their
        // end.
        if (look.sleeves == 2 && y > 22) return y < 26 ? look.shirt * 0.8f : look.shirt;
        return std::nullopt;
    };

    PartDef& hand = defs[static_cast<int>(BodyPart::Hand)];
    hand.name = "hand";
    hand.w = 26;
    hand.h = 32;
    hand.pivot = {13, 28};
    hand.joint = {13, 4};
    hand.skin.ells = {{{13, 18}, 9, 11}};
    hand.skin.caps = {
        {{9, 10}, {8, 3}, 3, 2.5f}, {{13, 9}, {13, 2}, 3, 2.5f}, {{17, 10}, {17, 4}, 3, 2.5f}, {{6, 19}, {3, 12}, 3, 2.5f}};
    hand.bone.caps = {{{11, 24}, {8, 4}, 1.5f, 1.2f}, {{13, 24}, {13, 3}, 1.5f, 1.2f}, {{15, 24}, {17, 5}, 1.5f, 1.2f}};
    // The x positions 8, 13 and 17 are the tips of the three finger capsules above; moving a
    // finger means moving its nail as well.
    hand.detail = [](const Look&, float x, float y, float, Color& c) {
        // Dark nails at the finger tips.
        if (y < 4.5f && (std::fabs(x - 8) < 1.5f || std::fabs(x - 13) < 1.5f || std::fabs(x - 17) < 1.5f))
            c = Hex(0x3a3020);
    };

    PartDef& thigh = defs[static_cast<int>(BodyPart::Thigh)];
    thigh.name = "thigh";
    thigh.w = 40;
    thigh.h = 100;
    thigh.pivot = {20, 88};
    thigh.joint = {20, 10};
    thigh.skin.caps = {{{20, 86}, {20, 12}, 16, 12}};
    thigh.bone.caps = {{{21, 86}, {20, 12}, 4.5f, 4.0f}};
    thigh.bone.ells = {{{21, 85}, 7, 6}, {{20, 12}, 6, 5}};
    thigh.cloth = [](const Look& look, float x, float y) -> std::optional<Color> {
        // Tested before the trousers, so the coat continues from the torso onto the thigh down to
        // y 52.
        if (look.coat && y > 52) return look.shirt;  // the coat's hem
        // Trousers, with a rip over the knee on the jeans.
        if (look.tank && y < 26 && ValueNoise(x, y, 4, 7) > 0.6f) return std::nullopt;
        return look.trousers;
    };

    PartDef& shin = defs[static_cast<int>(BodyPart::Shin)];
    shin.name = "shin";
    shin.w = 34;
    shin.h = 96;
    shin.pivot = {17, 86};
    shin.joint = {17, 8};
    shin.skin.caps = {{{17, 86}, {17, 10}, 13, 9}};
    shin.skin.ells = {{{21, 62}, 12, 20}};
    shin.bone.caps = {{{15, 86}, {15, 10}, 3.8f, 3.2f}};
    shin.cloth = [](const Look& look, float x, float y) -> std::optional<Color> {
        if (look.tank) {
            // Noise over x alone gives each column its own hem height, between y 17 and 27.
            const float hem = 22.0f + (ValueNoise(x, 0, 3, 9) - 0.5f) * 10.0f;
            return y > hem ? std::optional<Color>(look.trousers) : std::nullopt;
        }
        // Short-sleeved outfits also get shorter trousers: the sleeves value decides here whether
        // the ankle shows.
        if (look.sleeves == 1 && y < 14) return std::nullopt;
        return look.trousers;
    };

    PartDef& foot = defs[static_cast<int>(BodyPart::Foot)];
    foot.name = "foot";
    foot.w = 50;
    foot.h = 26;
    foot.pivot = {36, 18};
    foot.joint = {10, 8};
    foot.skin.caps = {{{38, 11}, {10, 8}, 8, 6}, {{36, 22}, {37, 10}, 8, 8}};
    foot.skin.ells = {{{38, 10}, 9, 8}};
    foot.bone.caps = {{{38, 12}, {12, 8}, 2.5f, 2.0f}, {{36, 22}, {37, 12}, 3, 3}};
    foot.cloth = [](const Look& look, float x, float y) -> std::optional<Color> {
        (void)x;
        // Has to come first: for bare feet the ankle above y 18 is skin too, not trouser cloth.
        if (look.barefoot) return std::nullopt;
        if (y < 18) return y < 4 ? look.shoes * 0.6f : look.shoes;
        return look.trousers;
    };
    foot.detail = [](const Look& look, float x, float y, float, Color& c) {
        if (look.barefoot && x < 12 && y < 12 && static_cast<int>(x) % 3 == 0) c = c * 0.7f;  // toes
    };
    return defs;
}

// ---------------------------------------------------------------- damage pictures

// A mask: white keeps, black cuts (in the red channel), a ragged round hole in the middle.
engine::TexturePtr MakeHoleMask(int size, float radius, float ragged, uint32_t seed, const std::string& name) {
    const float c = static_cast<float>(size) * 0.5f;
    return MakeTexture(size, size, name, [&](int x, int y) {
        const float dx = static_cast<float>(x) + 0.5f - c, dy = static_cast<float>(y) + 0.5f - c;
        const float ang = std::atan2(dy, dx);
        // The radius varies with the angle by at most ragged either way. The small hole with 6.5
        // and 1.5 stays between 5 and 8 pixels, inside its half size of 12.
        const float r = radius + (ValueNoise(ang * 6.0f + 20.0f, 0, 1, seed) - 0.5f) * 2.0f * ragged;
        const float keep = Mathf::Clamp01(std::sqrt(dx * dx + dy * dy) - r + 0.5f);
        return Color{keep, keep, keep, 1};
    });
}

// A flat, irregular stain from bright to dark blood, with droplets around it.
engine::TexturePtr MakeBloodSplat(int size, float radius, uint32_t seed, bool dark, const std::string& name) {
    const float c = static_cast<float>(size) * 0.5f;
    const Color bright = dark ? Hex(0x5a0404) : Hex(0x8a0707), deep = Hex(0x3d0000);
    return MakeTexture(size, size, name, [&](int x, int y) {
        const float dx = static_cast<float>(x) + 0.5f - c, dy = static_cast<float>(y) + 0.5f - c;
        const float dist = std::sqrt(dx * dx + dy * dy);
        const float ang = std::atan2(dy, dx);
        // Between 0.75 and 1.25 times radius. The largest decal, with radius 13, reaches 16.25
        // pixels and still fits the half size of 20.
        const float r = radius * (0.75f + 0.5f * ValueNoise(ang * 5.0f + 10.0f, 0, 1, seed));
        float a = Mathf::Clamp01(r - dist + 0.5f);
        // Droplets scattered around the stain.
        const float drop = ValueNoise(static_cast<float>(x), static_cast<float>(y), 2.5f, seed + 1);
        // The noise needed for a droplet rises from 0.55 at the centre to 0.8 at the border, so
        // droplets thin out with distance. The limit c - 1 keeps stray droplets off the picture's
        // border.
        if (dist < c - 1 && drop > 0.8f - 0.25f * (1 - dist / c)) a = std::max(a, 0.9f);
        const float tone = ValueNoise(static_cast<float>(x), static_cast<float>(y), 4, seed + 2);
        Color col = Mix(bright, deep, Mathf::Clamp01(tone * 0.8f + dist / (2 * r)));
        col.a = a * 0.95f;
        return col;
    });
}

// The hole picture of a holes material: its alpha is the cut.
engine::TexturePtr MakeHolePicture(int size, float radius, uint32_t seed, const std::string& name) {
    const float c = static_cast<float>(size) * 0.5f;
    return MakeTexture(size, size, name, [&](int x, int y) {
        const float dx = static_cast<float>(x) + 0.5f - c, dy = static_cast<float>(y) + 0.5f - c;
        const float ang = std::atan2(dy, dx);
        const float r = radius + (ValueNoise(ang * 4.0f + 30.0f, 0, 1, seed) - 0.5f) * 1.6f;
        // The reverse of MakeHoleMask: alpha is 1 inside the hole and 0 outside, and the colour
        // itself stays black.
        return Color{0, 0, 0, Mathf::Clamp01(r - std::sqrt(dx * dx + dy * dy) + 0.5f)};
    });
}

// The blood picture of a holes material: a dark wound rim with spatter thrown around it.
engine::TexturePtr MakeWoundBlood(int size, float rim, uint32_t seed, bool meat, const std::string& name) {
    const float c = static_cast<float>(size) * 0.5f;
    return MakeTexture(size, size, name, [&](int x, int y) {
        const float dx = static_cast<float>(x) + 0.5f - c, dy = static_cast<float>(y) + 0.5f - c;
        const float dist = std::sqrt(dx * dx + dy * dy);
        const float ang = std::atan2(dy, dx);
        const float rr = rim * (0.85f + 0.35f * ValueNoise(ang * 7.0f + 5.0f, 0, 1, seed));
        float a = Mathf::Clamp01(rr - dist + 0.5f);
        // Rays of spatter fading outwards.
        const float ray = ValueNoise(ang * 9.0f + 50.0f, dist * 0.15f, 1, seed + 3);
        // Spatter is strongest at the rim and reaches zero at distance c. Halfway out, a ray value
        // of 0.9 gives 0.5 * 0.28 * 2.6 = 0.36. The small addend guards the division when the rim
        // touches c.
        if (ray > 0.62f) a = std::max(a, Mathf::Clamp01((c - dist) / (c - rr + 1e-3f)) * (ray - 0.62f) * 2.6f);
        const float drop = ValueNoise(static_cast<float>(x), static_cast<float>(y), 2, seed + 4);
        if (dist > rr && dist < c - 1 && drop > 0.86f) a = std::max(a, 0.85f);
        const Color inner = meat ? Hex(0x2a0000) : Hex(0x3d0000), outer = meat ? Hex(0x4a0202) : Hex(0x8a0707);
        // With rr 7.5 and c 20, the inner colour holds to 3.75 pixels and the outer one is reached
        // at 15.75; a distance of 9.75 is an even mix.
        Color col = Mix(inner, outer, Mathf::Clamp01((dist - rr * 0.5f) / (c * 0.6f)));
        col.a = Mathf::Clamp01(a);
        return col;
    });
}

BodyArt Generate() {
    BodyArt art;
    const std::vector<PartDef> defs = PartDefs();
    for (int i = 0; i < kBodyPartCount; ++i) {
        const PartDef& def = defs[static_cast<size_t>(i)];
        PartArt& part = art.parts[static_cast<size_t>(i)];
        part.name = def.name;
        part.joint = def.joint;
        part.joint2 = def.joint2;
        for (int look = 0; look < kBodyLooks; ++look) {
            // Look 0 keeps the bare part name; looks 1 and 2 get the suffixes _b and _c.
            const std::string name = look == 0 ? std::string(def.name) : std::string(def.name) + "_" + char('a' + look);
            auto tex = MakeTexture(def.w, def.h, name, [&](int x, int y) {
                // Adding 0.5 samples each pixel at its centre, the convention the row and edge
                // limits in PartDefs are measured with.
                return PaintSkin(def, kLooks[look], static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            });
            part.skins.push_back(MakeSprite(tex, def.pivot, name));
        }
        // Meat and bone are painted once per part, as they depend on the shape and not on the
        // look.
        auto meat = MakeTexture(def.w, def.h, std::string(def.name) + "_meat", [&](int x, int y) {
            return PaintMeat(def, static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
        });
        part.meat = MakeSprite(meat, def.pivot, std::string(def.name) + "_meat");
        for (int look = 0; look < kPersonLooks; ++look) {
            const std::string name = std::string(def.name) + "_person" + std::to_string(look);
            auto tex = MakeTexture(def.w, def.h, name, [&](int x, int y) {
                return PaintSkin(def, kPeople[look], static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            });
            part.people.push_back(MakeSprite(tex, def.pivot, name));
        }
        auto bone = MakeTexture(def.w, def.h, std::string(def.name) + "_bone", [&](int x, int y) {
            return PaintBone(def, static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
        });
        part.bone = MakeSprite(bone, def.pivot, std::string(def.name) + "_bone");
    }

    art.holeSmall = MakeSprite(MakeHoleMask(24, 6.5f, 1.5f, 301, "holeSmall"), {12, 12}, "holeSmall");
    art.holeLarge = MakeSprite(MakeHoleMask(34, 10.5f, 2.5f, 302, "holeLarge"), {17, 17}, "holeLarge");
    // A wide mask: a whole-sprite tear, drawn at the sprite's centre without rotation.
    art.holeCut = MakeSprite(
        MakeTexture(40, 20, "holeCut",
                    [](int x, int y) {
                        const float edge = 8.0f + (ValueNoise(static_cast<float>(x), 0, 3, 303) - 0.5f) * 8.0f;
                        // Cuts a band across the full width, with a half height of edge - 4, so 0
                        // to 8 pixels per column. With edge 8, rows up to 4 pixels from the middle
                        // are cut and those from 5 on are kept.
                        const float keep = Mathf::Clamp01(std::fabs(static_cast<float>(y) + 0.5f - 10.0f) - edge + 4.0f);
                        return Color{keep, keep, keep, 1};
                    }),
        {20, 10}, "holeCut");
    for (int i = 0; i < 3; ++i)
        art.bloodDecals.push_back(MakeSprite(
            MakeBloodSplat(40, 9.0f + 2.0f * static_cast<float>(i), 401 + i, i == 2, "bloodDecal" + std::to_string(i)),
            {20, 20}, "bloodDecal" + std::to_string(i)));

    art.skinHole = MakeHolePicture(16, 5.5f, 501, "skinHole");
    art.meatHole = MakeHolePicture(16, 4.5f, 502, "meatHole");
    for (int i = 0; i < 3; ++i)
        art.skinBlood.push_back(MakeWoundBlood(40, 7.5f, 601 + i, false, "skinBlood" + std::to_string(i)));
    for (int i = 0; i < 2; ++i)
        art.meatBlood.push_back(MakeWoundBlood(32, 6.0f, 701 + i, true, "meatBlood" + std::to_string(i)));

    // Must precede the two Material::Create calls, which ask for the shader by its name.
    game::HolesShader::Register();
    art.skinHolesMaterial = engine::Material::Create(game::HolesShader::kName);
    art.skinHolesMaterial->SetName("SkinHoles");
    art.skinHolesMaterial->SetTexture("_HoleTex", art.skinHole);
    // The material starts with the first blood picture; the other variants remain available in
    // art.skinBlood.
    art.skinHolesMaterial->SetTexture("_BloodTex", art.skinBlood[0]);
    // Matches the 16 pixel size of the skinHole picture, so a change of that size has to be
    // repeated here.
    art.skinHolesMaterial->SetFloat("_WidthHoleTex", 16);
    art.skinHolesMaterial->SetFloat("_PixelPerUnit", kPpu);
    art.meatHolesMaterial = engine::Material::Create(game::HolesShader::kName);
    art.meatHolesMaterial->SetName("MeatHoles");
    art.meatHolesMaterial->SetTexture("_HoleTex", art.meatHole);
    art.meatHolesMaterial->SetTexture("_BloodTex", art.meatBlood[0]);
    art.meatHolesMaterial->SetFloat("_WidthHoleTex", 14);
    art.meatHolesMaterial->SetFloat("_PixelPerUnit", kPpu);
    return art;
}

}  // namespace

const BodyArt& GetBodyArt() {
    // The first caller waits while all pictures are painted; the language guarantees a single
    // initialisation even if threads arrive together. Later calls return the same object, so
    // references to it can be kept until static destruction at exit.
    static const BodyArt art = Generate();
    return art;
}

}  // namespace content
