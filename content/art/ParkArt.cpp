/*
 * Draws the night park's scenery and props, and the frames of the two spinning reels of weapon
 * pictures. Painters draw on a Canvas, background first and nearer things over it, and its Finish
 * makes the sprite. The scenery and props are kept in a map by name, with Cached serving the
 * painters that take no argument and Background adding its variant. RollFrames keeps a separate
 * store, because its result depends on the picture lists and the size asked for.
 */
#include "content/art/ParkArt.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <string>
#include <tuple>

#include "content/art/PixelNoise.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/render/Texture2D.h"

namespace content::parkart {

using namespace engine;

namespace {

constexpr float kPpu = 32;  // 640 px = 20 units, as the other level art
constexpr Color32 kClear{0, 0, 0, 0};

// A pixel buffer with row 0 at the bottom, clear unless a fill is given. Shapes that may stick out
// over the border must go through Put, which drops outside pixels; At does not check and is for
// loops already within the size.
struct Canvas {
    int w, h;
    std::vector<Color32> px;
    Canvas(int width, int height, Color32 fill = kClear)
        : w(width), h(height), px(static_cast<size_t>(width) * height, fill) {}
    bool In(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
    Color32& At(int x, int y) { return px[static_cast<size_t>(y) * w + x]; }
    void Put(int x, int y, Color32 c) {
        if (In(x, y)) At(x, y) = c;
    }
    void Disc(float cx, float cy, float r, Color32 c) {
        for (int y = static_cast<int>(cy - r); y <= static_cast<int>(cy + r); ++y)
            for (int x = static_cast<int>(cx - r); x <= static_cast<int>(cx + r); ++x)
                if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) Put(x, y, c);
    }
    // A line of round dabs from (x0, y0) to (x1, y1), thinning from r0 to r1.
    void Stroke(float x0, float y0, float x1, float y1, float r0, float r1, Color32 c) {
        // One dab per pixel of length leaves no holes in the line. The minimum of one step avoids
        // dividing by zero when both ends coincide.
        const float len = std::hypot(x1 - x0, y1 - y0);
        const int steps = std::max(1, static_cast<int>(len));
        for (int i = 0; i <= steps; ++i) {
            const float t = static_cast<float>(i) / steps;
            Disc(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, r0 + (r1 - r0) * t, c);
        }
    }
    // Clamping keeps the opposite edge from bleeding in at the border when the texture is
    // filtered. The scale can be overridden, as RollFrames does with 100.
    SpritePtr Finish(Vector2 pivot, const std::string& name, float ppu = kPpu) {
        auto t = Texture2D::Create(w, h);
        t->SetPixels32(px);
        t->SetName(name);
        t->SetWrapMode(TextureWrapMode::Clamp);
        t->Apply();
        auto s = Sprite::Create(t, Rect(0, 0, static_cast<float>(w), static_cast<float>(h)), pivot, ppu);
        s->SetName(name);
        return s;
    }
};

float Noise(float x, float y, float cell, uint32_t seed) { return ValueNoise(x, y, cell, seed); }

// A bare tree: the trunk splits into two or three ever thinner limbs.
void Branch(Canvas& c, float x, float y, float angle, float length, float r, int depth, uint32_t seed, Color32 ink) {
    // The angle is in radians, with half of pi pointing straight up.
    const float x1 = x + std::cos(angle) * length, y1 = y + std::sin(angle) * length;
    c.Stroke(x, y, x1, y1, r, r * 0.7f, ink);
    // Tested after the stroke, so the last twigs are still drawn. Starting from radius 5.5 and
    // depth 5, as the background does, the radius shrinks to about 0.64 at depth 0, so it is the
    // depth that ends the tree.
    if (depth == 0 || r < 0.6f) return;
    // Two limbs, or three when the hash is 0.625 or more.
    const int forks = 2 + static_cast<int>(PixelHash01(depth, static_cast<int>(x1), seed) * 1.6f);
    for (int k = 0; k < forks; ++k) {
        // Limbs turn by up to 0.75 radians, some 43 degrees, to either side.
        const float spread = (PixelHash01(k, depth, seed + static_cast<uint32_t>(x1)) - 0.5f) * 1.5f;
        // Limbs start at 0.65 of the radius, a little thinner than the 0.7 tip they grow from. The
        // seed moves on with `k`, so sister limbs fork differently.
        Branch(c, x1, y1, angle + spread, length * (0.62f + 0.2f * PixelHash01(k, depth + 9, seed)), r * 0.65f,
               depth - 1, seed + 17u * (k + 1), ink);
    }
}

SpritePtr MakeBackground(uint32_t seed) {
    const int W = 640, H = 360;
    Canvas c(W, H);
    // Night sky over the town's glow.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const float g = static_cast<float>(y) / H;
            // The square root lets the town's glow fade fast near the ground: at a quarter of the
            // height the blend is already half way to the night colour.
            Color32 k = Mix({40, 36, 44, 255}, {10, 13, 24, 255}, std::sqrt(g));
            k = Mix(k, {30, 32, 40, 255}, Noise(x, y, 60, seed) * 0.25f * (1 - g));  // haze
            if (PixelHash01(x, y, seed + 1) > 0.9988f && y > 180) k = {150, 150, 160, 255};
            c.At(x, y) = k;
        }
    // The moon with a faint halo.
    const float mx = 120 + PixelHash01(3, 3, seed) * 400, my = 300;
    for (int y = 230; y < H; ++y)
        for (int x = static_cast<int>(mx) - 70; x < static_cast<int>(mx) + 70; ++x) {
            if (!c.In(x, y)) continue;
            // Within 15 px the disc replaces the sky and any star there. Outside it the halo
            // blends over the sky, from a weight of 0.375 at the disc down to 0 at 60 px.
            const float d = std::hypot(x - mx, y - my);
            if (d < 15) c.At(x, y) = Mix({206, 210, 196, 255}, {170, 176, 168, 255}, Noise(x, y, 5, seed + 2));
            else if (d < 60) c.At(x, y) = Mix(c.At(x, y), {60, 64, 72, 255}, (60 - d) / 60 * 0.5f);
        }
    // The town behind the park: blocks with a few lit windows.
    for (int x = 0, b = 0; x < W; ++b) {
        const int bw = 28 + static_cast<int>(PixelHash01(b, 1, seed + 3) * 50);
        const int top = 90 + static_cast<int>(PixelHash01(b, 2, seed + 3) * 80);
        for (int xx = x; xx < std::min(W, x + bw); ++xx)
            for (int y = 0; y < top; ++y) {
                Color32 k{17, 19, 25, 255};
                // Windows sit on a grid of 9 x 12 px with panes 3 wide and 4 high. Those near a
                // block's sides or at y = 40 and below are left out.
                const bool window = (xx - x) % 9 > 3 && (xx - x) % 9 < 7 && y % 12 > 5 && y % 12 < 10 && y > 40 &&
                                    xx - x > 3 && x + bw - xx > 3;
                // The hash takes the window's column and storey, so a pane is lit as a whole.
                // Blocks are less than 31 columns wide, so b * 31 keeps their windows from sharing
                // a value.
                if (window && PixelHash01((xx - x) / 9 + b * 31, y / 12, seed + 4) > 0.86f) k = {138, 118, 62, 255};
                c.At(xx, y) = k;
            }
        x += bw;
    }
    // Bare trees of the park in front of the town.
    const Color32 bark{12, 14, 15, 255};
    for (int i = 0; i < 4; ++i) {
        // A tree has its own quarter of the panel and stands between 0.3 and 0.8 of it: the first
        // lies between x = 48 and 128.
        const float tx = (i + 0.3f + PixelHash01(i, 5, seed) * 0.5f) * W / 4.0f;
        const float height = 120 + PixelHash01(i, 6, seed) * 60;
        c.Stroke(tx, 0, tx + 4, height, 9, 6, bark);
        Branch(c, tx + 4, height, Mathf::PI * 0.5f + (PixelHash01(i, 7, seed) - 0.5f) * 0.4f, 55, 5.5f, 5,
               seed + 11u * i, bark);
    }
    // The iron railing along the path with spear tips, and low shrubs at its foot.
    const Color32 iron{20, 22, 25, 255};
    for (int x = 0; x < W; ++x) {
        for (int y : {34, 35, 80, 81}) c.At(x, y) = iron;
        if (x % 14 < 2)
            for (int y = 20; y < 92; ++y) c.At(x, y) = iron;
        // The tip narrows from 6 px to 4 and then 2 over five rows, centred on the two px bar. Put
        // is needed because the tip at x = 0 reaches to x = -2.
        if (x % 14 == 0)
            for (int k = 0; k < 5; ++k)
                for (int dx = -(4 - k) / 2; dx <= (4 - k) / 2 + 1; ++dx) c.Put(x + dx, 92 + k, iron);
        // Shrubs are 14 to 40 px high and are painted after the railing in the same column, so
        // they cover the feet of its bars.
        const int shrub = 14 + static_cast<int>(Noise(x, 0, 22, seed + 5) * 26);
        for (int y = 0; y < shrub; ++y)
            c.At(x, y) = Mix({12, 20, 14, 255}, {24, 34, 22, 255}, Noise(x, y, 4, seed + 6) * 0.8f);
    }
    return c.Finish({0.5f, 0}, "level-park-" + std::to_string(seed));
}

SpritePtr MakeFloor() {
    const int W = 640, H = 48;
    Canvas c(W, H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // Counted down from the walking surface, which is the top row of the picture.
            const int depth = H - 1 - y;
            Color32 k;
            if (depth < 4) {  // the grass edge of the path
                k = Mix({26, 38, 24, 255}, {38, 52, 30, 255}, PixelHash01(x, y, 41));
            } else {
                // Below the 4 rows of grass come 44 rows, which make four courses of slabs 11 px
                // high. Odd courses move by 16 px, half a slab. At depth 15 a new course begins:
                // (15 - 4) / 11 = 1, and the remainder 0 makes it a seam.
                const int row = (depth - 4) / 11;
                const int shift = (row % 2) * 16;
                const bool seam = (depth - 4) % 11 == 0 || (x + shift) % 32 == 0;
                k = Mix({54, 53, 50, 255}, {70, 67, 62, 255},
                        PixelHash01((x + shift) / 32, row, 42) * 0.6f + PixelHash01(x, y, 43) * 0.15f);
                // The sheen is blended in before the seams are set, so the gaps stay dark.
                k = Mix(k, {84, 86, 90, 255}, Noise(x, y, 14, 44) * 0.25f);  // wet sheen
                if (seam) k = {32, 31, 30, 255};
            }
            c.At(x, y) = k;
        }
    return c.Finish({0.5f, 1}, "level-floor-park");
}

SpritePtr MakeEndWall() {
    const int W = 48, H = 360;
    Canvas c(W, H);
    for (int x = 0; x < W; ++x) {
        // The hedge ends between 200 and 224 px; the canvas above it is left clear.
        const int top = 200 + static_cast<int>(Noise(x, 0, 9, 51) * 24);
        for (int y = 0; y < top; ++y) {
            Color32 k =
                Mix({10, 20, 12, 255}, {28, 44, 26, 255}, Noise(x, y, 4, 52) * 0.8f + PixelHash01(x, y, 53) * 0.2f);
            // Darkens the outer 6 columns on both sides, down to half of the leaf colour at the
            // very edge.
            const float edge = Mathf::Clamp01(std::min(x, W - 1 - x) / 6.0f);
            c.At(x, y) = Mix({6, 10, 6, 255}, k, 0.5f + 0.5f * edge);
        }
    }
    return c.Finish({0.5f, 0}, "level-endwall-park");
}

SpritePtr MakeLamp() {
    Canvas c(20, 128);
    const Color32 iron{26, 28, 30, 255};
    for (int y = 0; y < 8; ++y)
        for (int x = 5; x < 15; ++x) c.Put(x, y, iron);
    for (int y = 8; y < 108; ++y)
        for (int x = 8; x < 12; ++x) c.Put(x, y, x == 8 ? Color32{40, 42, 46, 255} : iron);
    // The lantern: a cap, four panes of warm light and a finial.
    for (int y = 108; y < 124; ++y)
        for (int x = 4; x < 16; ++x) {
            // Besides the outline, the upright at x = 10 counts as frame and splits the light into
            // panes.
            const bool frame = x == 4 || x == 15 || x == 10 || y == 108 || y == 123;
            c.Put(x, y, frame ? iron : Mix({255, 226, 150, 255}, {240, 190, 100, 255}, (y - 108) / 16.0f));
        }
    for (int x = 3; x < 17; ++x) c.Put(x, 124, iron);
    for (int y = 125; y < 128; ++y) c.Put(10, y, iron);
    return c.Finish({0.5f, 0}, "park-lamp");
}

SpritePtr MakeLampLight() {
    Canvas c(96, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 96; ++x) {
            const float u = (x - 47.5f) / 48, v = (y - 15.5f) / 16;
            // `d` is 1 at the centre and 0 on an ellipse that fills the picture. Squaring it
            // softens the rim: the alpha is near 70 in the middle and about 39 half way out.
            // Pixels with d of 0 or less stay clear.
            const float d = 1 - (u * u + v * v);
            if (d > 0) c.At(x, y) = {255, 214, 140, static_cast<uint8_t>(std::lround(d * d * 70))};
        }
    return c.Finish({0.5f, 0.5f}, "park-lamp-light");
}

SpritePtr MakeBench() {
    Canvas c(64, 29);
    const Color32 iron{24, 24, 27, 255};
    for (int y = 0; y < 12; ++y)
        for (int x : {6, 7, 56, 57}) c.Put(x, y, iron);
    auto slat = [&](int y0, int y1, uint32_t seed) {
        for (int y = y0; y < y1; ++y)
            for (int x = 2; x < 62; ++x)
                c.Put(x, y, Mix({72, 52, 34, 255}, {94, 70, 46, 255}, PixelHash01(x / 5, y, seed) * 0.7f));
    };
    // The first two slats form the seat at rows 12 to 17, the last two the back at rows 21 to 27.
    // The seeds differ so that the grain does not repeat.
    slat(12, 15, 61);
    slat(16, 18, 62);
    slat(21, 24, 63);
    slat(25, 28, 64);
    // The uprights come after the slats so that they pass in front of them.
    for (int y = 12; y < 29; ++y)
        for (int x : {5, 58}) c.Put(x, y, iron);
    return c.Finish({0.5f, 0}, "park-bench");
}

SpritePtr MakeBin() {
    Canvas c(20, 29);
    for (int y = 0; y < 27; ++y)
        for (int x = 2; x < 18; ++x) {
            Color32 k = Mix({44, 54, 50, 255}, {66, 78, 72, 255}, (x - 2) / 16.0f * 0.7f + PixelHash01(x, y, 71) * 0.1f);
            if (x % 4 == 0) k = {30, 36, 34, 255};
            c.Put(x, y, k);
        }
    // The lid is one pixel wider than the body on both sides and overwrites its top row.
    for (int x = 1; x < 19; ++x)
        for (int y = 26; y < 29; ++y) c.Put(x, y, {34, 40, 38, 255});
    return c.Finish({0.5f, 0}, "park-bin");
}

std::map<std::string, SpritePtr>& Cache() {
    static std::map<std::string, SpritePtr> c;
    return c;
}

// Takes a plain function without arguments, so a key must stand for one fixed picture. The painter
// runs on the first request only.
SpritePtr Cached(const std::string& key, SpritePtr (*make)()) {
    SpritePtr& s = Cache()[key];
    if (!s) s = make();
    return s;
}

// The colour of a weapon picture at (u, v) of its rectangle (0..1 each), clear outside it.
Color32 Sample(const SpritePtr& s, float u, float v) {
    // The upper bounds are excluded because u = 1 would read the column just past the picture.
    // Adding the rectangle's origin makes this work for a sprite that is only a part of its
    // texture.
    if (!s || !s->texture() || u < 0 || v < 0 || u >= 1 || v >= 1) return kClear;
    const Rect r = s->rect();
    return s->texture()->GetPixel32(static_cast<int>(r.x + u * r.width), static_cast<int>(r.y + v * r.height));
}

}  // namespace

SpritePtr Background(uint32_t variant) {
    SpritePtr& s = Cache()["bg" + std::to_string(variant)];
    // The seeds of neighbouring variants lie 6007 apart: variant 0 gives 6024 and variant 1 gives
    // 12031.
    if (!s) s = MakeBackground(6007u * (variant + 1) + 17u);
    return s;
}

SpritePtr Floor() { return Cached("floor", MakeFloor); }
SpritePtr EndWall() { return Cached("end", MakeEndWall); }
SpritePtr Lamp() { return Cached("lamp", MakeLamp); }
SpritePtr LampLight() { return Cached("light", MakeLampLight); }
SpritePtr Bench() { return Cached("bench", MakeBench); }
SpritePtr Bin() { return Cached("bin", MakeBin); }

// Returns the frames of two reels side by side, main pictures on the left and backups on the
// right, with a clear gap between them. An empty list still yields a turning drum, just without
// pictures.
std::vector<SpritePtr> RollFrames(const std::vector<SpritePtr>& mains, const std::vector<SpritePtr>& backups, int width,
                                  int height) {
    // The start screen is built on every visit: the same reels are made once.
    using Reel = std::vector<const Sprite*>;
    auto reel = [](const std::vector<SpritePtr>& list) {
        Reel r;
        for (const SpritePtr& s : list) r.push_back(s.get());
        return r;
    };
    // The key holds the size and the sprites' addresses in order, so the same pictures in another
    // order are a new set. Pictures are compared by identity, not by content.
    static std::map<std::tuple<int, int, Reel, Reel>, std::vector<SpritePtr>> made;
    const auto key = std::make_tuple(width, height, reel(mains), reel(backups));
    std::vector<SpritePtr>& out = made[key];
    if (!out.empty()) return out;
    // Each reel steps down by half a picture per frame; both loop together after the least
    // common multiple of their lengths.
    const int nMain = std::max<int>(1, static_cast<int>(mains.size()));
    const int nBackup = std::max<int>(1, static_cast<int>(backups.size()));
    // Half a picture per frame needs two frames per picture: lists of 3 and 4 give 2 * 12 = 24
    // frames. The cap limits how many textures one call can make.
    const int frames = std::min(2 * std::lcm(nMain, nBackup), 60);
    // A reel takes 45 percent of the width: a width of 200 gives two reels of 90 and a gap of 20.
    const int reelW = width * 9 / 20, gap = width - 2 * reelW;
    const float cellH = static_cast<float>(height);
    for (int f = 0; f < frames; ++f) {
        Canvas c(width, height);
        for (int reel = 0; reel < 2; ++reel) {
            const std::vector<SpritePtr>& list = reel == 0 ? mains : backups;
            const int n = reel == 0 ? nMain : nBackup;
            const int x0 = reel == 0 ? 0 : reelW + gap;
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < reelW; ++x) {
                    // The blur: a few taps along the reel's way.
                    int r = 0, g = 0, b = 0, a = 0;
                    for (int tap = 0; tap < 5; ++tap) {
                        // A cell is as high as the whole picture. Adding f / 2 cells moves the
                        // reel, and the five taps spread over about a quarter of a cell to smear
                        // it.
                        const float pos = y + f * cellH * 0.5f + tap * cellH * 0.06f;
                        const int cell = static_cast<int>(std::floor(pos / cellH));
                        const float v = pos / cellH - cell;
                        const SpritePtr pic = list.empty() ? nullptr : list[static_cast<size_t>(((cell % n) + n) % n)];
                        // The picture fits in its cell with a margin, keeping its shape.
                        float k = 1;
                        // The smaller of the two scales wins, so the picture fits both ways. On a
                        // 90 x 100 reel a 200 x 50 picture gets 0.387, which makes `pw` 0.86 and
                        // `ph` about 0.19.
                        if (pic) k = std::min(reelW * 0.86f / pic->rect().width, cellH * 0.7f / pic->rect().height);
                        const float pw = pic ? pic->rect().width * k / reelW : 1;
                        const float ph = pic ? pic->rect().height * k / cellH : 1;
                        // Recentres the pixel on the scaled picture: with `pw` at 0.86 the picture
                        // spans 0.07 to 0.93 of the reel, and Sample returns clear for the
                        // margins.
                        const Color32 s = Sample(pic, (x / static_cast<float>(reelW) - (1 - pw) * 0.5f) / pw,
                                                 (v - (1 - ph) * 0.5f) / ph);
                        // Colours are weighted by alpha, so clear taps do not pull the average
                        // towards black. Dividing by the summed alpha below undoes the weight,
                        // which is why it happens only when that sum is above 0.
                        r += s.r * s.a;
                        g += s.g * s.a;
                        b += s.b * s.a;
                        a += s.a;
                    }
                    // The reel's drum: dark at its top and bottom edges.
                    const float shade = 0.35f + 0.65f * std::sin(Mathf::PI * (y + 0.5f) / height);
                    Color32 back = Mix({14, 16, 18, 235}, {40, 44, 48, 235}, shade);
                    if (a > 0) {
                        const Color32 pic{static_cast<uint8_t>(r / a), static_cast<uint8_t>(g / a),
                                          static_cast<uint8_t>(b / a), 255};
                        // The share of opaque taps sets how strongly the picture covers the drum:
                        // three of five give 0.6.
                        back = Mix(back, Mix({0, 0, 0, 255}, pic, shade), a / (5 * 255.0f));
                        // Blending with an opaque colour can raise the alpha, so it is put back to
                        // the drum's 235.
                        back.a = 235;
                    }
                    if (x < 2 || x >= reelW - 2) back = {70, 60, 36, 255};
                    c.At(x0 + x, y) = back;
                }
        }
        out.push_back(c.Finish({0.5f, 0.5f}, "park-roll-" + std::to_string(f), 100));
    }
    return out;
}

}  // namespace content::parkart
