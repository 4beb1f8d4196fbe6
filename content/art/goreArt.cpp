/*
 * Paints blood, smoke, sparks, meat and decal masks from soft ellipses and seeded random numbers.
 * Build runs once, on the first GetGoreArt call, and passes one random generator by reference
 * through the helpers. A helper fills a Canvas of float colours, which is then turned into a
 * texture or a sprite and stored in GoreArt. Since the generator is shared, adding, removing or
 * reordering a random draw changes the pictures made after it.
 */
#include "content/art/goreArt.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"

namespace content {

namespace {

using engine::Color;
using engine::Color32;

constexpr float kPpu = 100.0f;
const Color kBright = Color::FromHex(0x8a0707);
const Color kDark = Color::FromHex(0x3d0000);

struct Canvas {
    int w, h;
    std::vector<Color> px;
    Canvas(int w_, int h_) : w(w_), h(h_), px(static_cast<size_t>(w_ * h_), Color(0, 0, 0, 0)) {}
    // Lays `c` over the pixel with colours not premultiplied by alpha, hence the division by the
    // combined alpha. Half-transparent red over half-transparent black gives alpha 0.75 and a
    // colour two thirds red. Pixels outside the canvas are dropped, so shapes may overhang its
    // edges.
    void Blend(int x, int y, Color c) {
        if (x < 0 || y < 0 || x >= w || y >= h || c.a <= 0) return;
        Color& d = px[static_cast<size_t>(y * w + x)];
        const float a = c.a + d.a * (1 - c.a);
        if (a <= 0) return;
        d = {(c.r * c.a + d.r * d.a * (1 - c.a)) / a, (c.g * c.a + d.g * d.a * (1 - c.a)) / a,
             (c.b * c.a + d.b * d.a * (1 - c.a)) / a, a};
    }
    // A soft ellipse: full inside, fading over the last `soft` of its radius.
    void Blob(float cx, float cy, float rx, float ry, Color c, float soft = 0.25f) {
        for (int y = static_cast<int>(cy - ry - 1); y <= static_cast<int>(cy + ry + 1); ++y)
            for (int x = static_cast<int>(cx - rx - 1); x <= static_cast<int>(cx + rx + 1); ++x) {
                // Distance is measured from the pixel's centre in units of the radii, so 1 is the
                // rim; both radii must be non-zero.
                const float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
                const float d = std::sqrt(dx * dx + dy * dy);
                if (d > 1) continue;
                // With `soft` 0.25, a pixel at distance 0.9 gets 0.1 / 0.25 = 0.4 of the alpha. A
                // `soft` of 0 gives a hard rim and never reaches the division.
                const float edge = d > 1 - soft ? (1 - d) / soft : 1.0f;
                Blend(x, y, Color(c.r, c.g, c.b, c.a * edge));
            }
    }
    engine::TexturePtr Texture(const std::string& name, engine::FilterMode f = engine::FilterMode::Bilinear) const {
        auto t = engine::Texture2D::Create(w, h);
        std::vector<Color32> out(px.size());
        // Rounding to 8 bits waits until here, so overlapping blobs blend at full float precision.
        for (size_t i = 0; i < px.size(); ++i) out[i] = Color32::FromColor(px[i]);
        t->SetPixels32(out);
        t->SetFilterMode(f);
        // Clamping keeps bilinear filtering from mixing in pixels of the opposite edge.
        t->SetWrapMode(engine::TextureWrapMode::Clamp);
        t->SetName(name);
        t->Apply();
        return t;
    }
    engine::SpritePtr Sprite(const std::string& name, engine::Vector2 pivot = {0.5f, 0.5f}) const {
        auto s = engine::Sprite::Create(Texture(name), engine::Rect(0, 0, static_cast<float>(w), static_cast<float>(h)),
                                        pivot, kPpu, 0, engine::SpriteMeshType::FullRect);
        s->SetName(name);
        return s;
    }
};

// Stops at 0.7 of the way to the dark tone, so no drop is fully kDark.
Color Blood(engine::RandomGenerator& r) { return Color::Lerp(kBright, kDark, r.Range(0.0f, 0.7f)); }

// An irregular flat stain: overlapping blobs squashed flat.
engine::SpritePtr Stain(engine::RandomGenerator& r, int w, int h, const std::string& name, int blobs) {
    Canvas c(w, h);
    for (int i = 0; i < blobs; ++i) {
        const float rx = r.Range(w * 0.12f, w * 0.3f);
        // The centre stays at least one radius from the left and right edges, but vertically a
        // blob can reach from -0.1 to 1.1 of the height, where the canvas cuts it flat.
        c.Blob(r.Range(rx, w - rx), r.Range(h * 0.35f, h * 0.65f), rx, r.Range(h * 0.2f, h * 0.45f), Blood(r), 0.35f);
    }
    return c.Sprite(name);
}

game::AnimationSprite DropAnim(engine::RandomGenerator& r, int k) {
    game::AnimationSprite a{"drop" + std::to_string(k), {}};
    for (int f = 0; f < 6; ++f) {
        Canvas c(10, 16);
        const float stretch = 1.0f + 0.25f * static_cast<float>(f);
        const Color col = Blood(r);
        // The half-height grows from 2.2 in frame 0 to 4.95 in frame 5, below the cap that keeps
        // the drop inside the 16-pixel canvas.
        c.Blob(5, 8, 2.2f + 0.3f * static_cast<float>(k), std::min(2.2f * stretch, 7.5f), col);
        // The highlight climbs 0.75 pixels a frame, from row 8 to 11.75, where its rim meets the
        // tip of the stretched drop.
        c.Blob(5, 8 + 1.5f * static_cast<float>(f) * 0.5f, 1.2f, 1.2f, Color::Lerp(col, Color(1, 0.6f, 0.6f), 0.3f));
        a.frames.push_back(c.Sprite(a.name + "." + std::to_string(f)));
    }
    return a;
}

game::AnimationSprite Puff(engine::RandomGenerator& r, const std::string& name, int frames, int size, Color inner,
                           Color outer, float grow) {
    game::AnimationSprite a{name, {}};
    for (int f = 0; f < frames; ++f) {
        // Runs from 0 to exactly 1, so `frames` must be at least 2 or this divides by zero.
        const float t = static_cast<float>(f) / static_cast<float>(frames - 1);
        Canvas c(size, size);
        const float fade = 1.0f - t * 0.85f;
        for (int i = 0; i < 6; ++i) {
            const float rad = size * (0.12f + grow * t) * r.Range(0.7f, 1.1f);
            const float cx = size / 2.0f + r.Range(-size * 0.15f, size * 0.15f) * (0.4f + t);
            const float cy = size / 2.0f + r.Range(-size * 0.15f, size * 0.15f) * (0.4f + t);
            Color col = Color::Lerp(inner, outer, t);
            // Two fades multiply: the alpha moves from inner to outer and is also scaled by
            // `fade`. For the mist a blob starts at 0.9 * 0.8 = 0.72 and ends at 0.5 * 0.15 * 0.8
            // = 0.06.
            col.a *= fade * 0.8f;
            c.Blob(cx, cy, rad, rad, col, 0.6f);
        }
        a.frames.push_back(c.Sprite(name + "." + std::to_string(f)));
    }
    return a;
}

// A jet of droplets leaving the origin along +x (pivot at the left edge).
game::AnimationSprite Jet(engine::RandomGenerator& r, const std::string& name, int frames, int w, int h, bool sparks) {
    game::AnimationSprite a{name, {}};
    for (int f = 0; f < frames; ++f) {
        // Counting from f + 1 gives the first frame some reach. In a 40-pixel spray, droplet
        // centres get to at most x = 6.5 in the first of 8 frames and x = 38 in the last.
        const float t = static_cast<float>(f + 1) / static_cast<float>(frames);
        Canvas c(w, h);
        const int n = sparks ? 7 : 10;
        for (int i = 0; i < n; ++i) {
            const float d = r.Range(0.2f, 1.0f) * t * (w - 4);
            // The sideways spread is proportional to the distance, up to 0.21 of it, which shapes
            // the jet as a cone.
            const float y = h / 2.0f + r.Range(-0.35f, 0.35f) * d * 0.6f;
            const float rad = sparks ? 1.0f : r.Range(1.0f, 2.6f) * (1.1f - t * 0.4f);
            Color col = sparks ? Color::Lerp(Color(1, 0.95f, 0.6f), Color(1, 0.5f, 0.1f), r.value()) : Blood(r);
            col.a = sparks ? 1.0f - t * 0.7f : 1.0f;
            c.Blob(2 + d, y, sparks ? rad * 2.2f : rad, rad, col, 0.3f);
        }
        auto s = engine::Sprite::Create(c.Texture(name + "." + std::to_string(f)),
                                        engine::Rect(0, 0, static_cast<float>(w), static_cast<float>(h)), {0.02f, 0.5f},
                                        kPpu, 0, engine::SpriteMeshType::FullRect);
        s->SetName(name + "." + std::to_string(f));
        a.frames.push_back(s);
    }
    return a;
}

engine::SpritePtr Chunk(engine::RandomGenerator& r, int k) {
    Canvas c(18, 16);
    const Color meat = Color::FromHex(0x6e1414), fat = Color::FromHex(0xc9a07a), dark = Color::FromHex(0x3a0606);
    c.Blob(9, 8, r.Range(5.5f, 7.5f), r.Range(4.5f, 6.5f), dark, 0.2f);
    // Painted over the dark blob so that it shows as a rim; the radii are drawn separately, so the
    // rim varies and may vanish in places.
    c.Blob(9, 8.5f, r.Range(4.5f, 6.5f), r.Range(3.5f, 5.5f), meat, 0.3f);
    for (int i = 0; i < 3; ++i) c.Blob(r.Range(5, 13), r.Range(5, 11), 1.4f, 1.0f, fat, 0.5f);
    return c.Sprite("meatChunk" + std::to_string(k));
}

GoreArt Build() {
    engine::RandomGenerator r(0x90e);
    GoreArt g;
    for (int k = 0; k < 3; ++k) {
        g.dropAnims.push_back(DropAnim(r, k));
        // Takes the name of its flight animation and the same index and frame count, so a drop's
        // current frame picks its stain.
        game::AnimationSprite floor{g.dropAnims.back().name, {}};
        for (int f = 0; f < 6; ++f)
            floor.frames.push_back(Stain(r, 12 + 3 * f, 4 + f / 2, floor.name + ".stain" + std::to_string(f), 2 + f / 2));
        g.dropFloor.push_back(floor);
    }
    for (int k = 0; k < 2; ++k) {
        game::AnimationSprite s{"stream" + std::to_string(k), {}};
        for (int f = 0; f < 6; ++f) {
            Canvas c(8, 26);
            // The half-height reaches 13 in the last frame, exactly filling the 26-pixel canvas.
            c.Blob(4, 13, 2.0f, 8.0f + f, Blood(r), 0.3f);
            s.frames.push_back(c.Sprite(s.name + "." + std::to_string(f)));
        }
        g.streamAnims.push_back(s);
    }
    for (int i = 0; i < 4; ++i) g.stains.push_back(Stain(r, 40, 8, "stain" + std::to_string(i), 5));
    for (int k = 0; k < 2; ++k) g.sprayAnims.push_back(Jet(r, "spray" + std::to_string(k), 8, 40, 24, false));
    // One set serves both sprays, so its count must stay equal to their 8 frames.
    for (int f = 0; f < 8; ++f) g.sprayFloor.push_back(Stain(r, 20 + 3 * f, 6, "sprayStain" + std::to_string(f), 3));
    for (int k = 0; k < 2; ++k)
        g.mistAnims.push_back(Puff(r, "mist" + std::to_string(k), 8, 48, Color(0.62f, 0.03f, 0.03f, 0.9f),
                                   Color(0.35f, 0.02f, 0.02f, 0.5f), 0.32f));
    g.smokeAnims.push_back(Puff(r, "smoke", 10, 40, Color(0.75f, 0.75f, 0.72f, 0.7f), Color(0.5f, 0.5f, 0.5f, 0.3f), 0.35f));
    g.dustAnims.push_back(Puff(r, "dust", 10, 40, Color(0.6f, 0.5f, 0.38f, 0.8f), Color(0.45f, 0.4f, 0.33f, 0.3f), 0.35f));
    for (int k = 0; k < 2; ++k) g.fountainAnims.push_back(Jet(r, "fountain" + std::to_string(k), 8, 36, 20, false));
    g.sparkAnims.push_back(Jet(r, "sparks", 6, 30, 20, true));
    for (int k = 0; k < 2; ++k) {
        game::AnimationSprite a = Jet(r, "wound" + std::to_string(k), 10, 30, 14, false);
        g.woundFountainAnims.push_back(a);
    }
    for (int i = 0; i < 3; ++i) g.fountainGround.push_back(Stain(r, 30, 6, "fountainGround" + std::to_string(i), 4));
    for (int i = 0; i < 4; ++i) g.meatChunks.push_back(Chunk(r, i));
    for (int i = 0; i < 3; ++i) g.meatStains.push_back(Stain(r, 24, 6, "meatStain" + std::to_string(i), 3));
    {
        Canvas c(6, 6);
        c.Blob(3, 3, 2.8f, 2.8f, kBright, 0.4f);
        g.particle = c.Sprite("bloodParticle");
    }
    {
        Canvas c(30, 14);
        for (int i = 0; i < 7; ++i)
            c.Blob(r.Range(4, 26), r.Range(4, 10), r.Range(3, 6), r.Range(2, 4), Blood(r), 0.4f);
        g.cutBlood = c.Texture("cutBlood");
        Canvas b(26, 26);
        b.Blob(13, 13, 11, 11, Blood(r), 0.5f);
        b.Blob(13, 13, 6, 6, kDark, 0.4f);
        g.breakBlood = b.Texture("breakBlood");
    }
    // Masks: white keeps, black cuts (the red channel is the kept share).
    auto mask = [&](int w, int h, const std::string& name, int bites) {
        Canvas c(w, h);
        for (auto& p : c.px) p = Color(1, 1, 1, 1);
        for (int i = 0; i < bites; ++i) {
            const float rx = r.Range(w * 0.12f, w * 0.25f);
            const float cx = r.Range(rx, w - rx), cy = r.Range(h * 0.3f, h * 0.7f);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / (h * 0.32f);
                    // Written directly instead of blended: the bite has a hard edge, overlapping
                    // bites stay black and alpha remains 1 throughout.
                    if (dx * dx + dy * dy <= 1) c.px[static_cast<size_t>(y * w + x)] = Color(0, 0, 0, 1);
                }
        }
        return c.Texture(name);
    };
    g.cutHole = mask(30, 12, "cutHole", 4);
    g.breakHole = mask(14, 14, "breakHole", 2);
    {
        Canvas c(30, 12);
        // Order matters here: the dark rim, the lighter flesh and the bone are painted one over
        // another.
        c.Blob(15, 6, 13, 5, Color::FromHex(0x5a0c0c), 0.2f);
        c.Blob(15, 6.5f, 10, 3.5f, Color::FromHex(0x8c2020), 0.3f);
        c.Blob(15, 6, 3, 2.2f, Color::FromHex(0xe8dcc8), 0.3f);  // the bone
        g.meatOutgrowth = c.Sprite("meatOutgrowth");
    }
    return g;
}

}  // namespace

const GoreArt& GetGoreArt() {
    // The first caller pays for drawing the whole set; later calls return the same object, so the
    // reference can be kept.
    static const GoreArt art = Build();
    return art;
}

}  // namespace content
