/*
 * Paints the level scenery pixel by pixel in code and hands it out as sprites. A public function
 * builds a key, looks in the shared cache and runs the matching painter only when the entry is
 * still empty; the Park look is passed on to parkart before the cache is touched. The painters
 * work in layers, later writes covering earlier ones, so the order of the steps inside a loop
 * decides what is seen in front. Randomness comes only from hashes of position and seed, which
 * makes a picture repeatable. Finish turns the pixel buffer into a texture and a sprite.
 */
#include "content/art/LevelArt.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "content/art/ParkArt.h"
#include "content/art/PixelNoise.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/render/Texture2D.h"

namespace content {

using namespace engine;

namespace {

// The scale ties pixel sizes to world sizes: a 360 px high panel is 11.25 units and a 48 px floor
// is 1.5. Changing it resizes the whole set.
constexpr float kPpu = 32;  // 640 px = 20 units: the view's width

float Noise(float x, float y, float cell, uint32_t seed) { return ValueNoise(x, y, cell, seed); }

// The buffer must hold exactly width times height pixels, row by row from the bottom. The pivot is
// a fraction of the picture, so {0.5f, 0} is the bottom centre.
SpritePtr Finish(const TexturePtr& t, std::vector<Color32>& px, Vector2 pivot, const std::string& name) {
    t->SetPixels32(px);
    t->SetName(name);
    t->Apply();
    auto s = Sprite::Create(t, Rect(0, 0, static_cast<float>(t->width()), static_cast<float>(t->height())), pivot, kPpu);
    s->SetName(name);
    return s;
}

// Backgrounds, floors, walls and props share this one map, so their keys need different prefixes.
// There is no lock, so calls belong on one thread.
std::map<std::string, SpritePtr>& Cache() {
    static std::map<std::string, SpritePtr> c;
    return c;
}

// Rows run bottom up: y = 0 is the floor line.
SpritePtr MakeRoom(uint32_t seed) {
    const int W = 640, H = 360;
    auto t = Texture2D::Create(W, H);
    std::vector<Color32> px(static_cast<size_t>(W) * H);
    const Color32 low{40, 42, 40, 255}, high{60, 60, 56, 255}, panel{32, 33, 31, 255};
    // The ranges keep door and window apart for any seed: the door's frame ends at 256 at the
    // latest, the window starts at 330 or later and ends by 610, inside the 640 px panel.
    const int doorX = 60 + static_cast<int>(PixelHash01(1, 1, seed) * 120), doorW = 70, doorH = 150;
    const int winX = 330 + static_cast<int>(PixelHash01(2, 1, seed) * 160), winW = 120, winY0 = 130, winY1 = 250;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            float g = static_cast<float>(y) / H;
            // Halving x and y gives the grain blocks of 2 x 2 pixels. The three weights add up to
            // 0.95, so the blend stays short of the full `high` colour.
            Color32 c = Mix(low, high, g * 0.7f + Noise(x, y, 24, seed) * 0.2f + PixelHash01(x / 2, y / 2, seed) * 0.05f);
            if (y < 80) c = Mix(panel, low, Noise(x, y, 10, seed + 1) * 0.3f);  // wainscot
            if (y >= 80 && y < 84) c = {24, 24, 22, 255};
            if (y < 80 && x % 96 < 2) c = {26, 26, 24, 255};
            if (y > H - 24) c = Mix(c, {24, 24, 22, 255}, 0.6f);  // shadow under the ceiling
            // Damp stains run down the wall.
            float stain = PixelHash01(x / 18, 0, seed + 2);
            // One hash per 18 px column decides both whether there is a stain and how far it runs.
            // A value of 0.8 reaches from the ceiling down to just above y = 160, 0.95 down to
            // just above 130, and anything up to 0.78 leaves the column dry.
            if (stain > 0.78f && y > H - 40 - static_cast<int>(stain * 200) && y > 84)
                c = Mix(c, {38, 36, 26, 255}, 0.4f * Noise(x, y, 6, seed + 3));
            // A closed door with its frame.
            if (x >= doorX - 6 && x < doorX + doorW + 6 && y < doorH + 6) {
                bool frame = x < doorX || x >= doorX + doorW || y >= doorH;
                // Multiplying y by 4 squeezes the noise vertically, so the door gets flat streaks
                // about 8 px wide and 2 px high instead of round blotches.
                c = frame ? Color32{30, 24, 18, 255}
                          : Mix({50, 38, 28, 255}, {62, 48, 34, 255}, Noise(x, y * 4, 8, seed + 4));
                if (!frame && (y == 70 || std::abs(x - (doorX + doorW - 12)) < 3) && y > 64 && y < 76)
                    c = {90, 84, 60, 255};
            }
            // A night window with a pale moon.
            if (x >= winX && x < winX + winW && y >= winY0 && y < winY1) {
                // The border is 6 px and the middle bar 5 px wide. The frame is tested before the
                // sky, so the moon's halo cannot spill over it.
                bool frame = x < winX + 6 || x >= winX + winW - 6 || y < winY0 + 6 || y >= winY1 - 6 ||
                             std::abs(x - (winX + winW / 2)) < 3;
                if (frame) c = {28, 24, 20, 255};
                else {
                    // The moon's centre lies 80 px into the window. With a radius of 11 its left
                    // edge is at 69, clear of the middle bar that ends at 62.
                    float dx = static_cast<float>(x - (winX + 80)), dy = static_cast<float>(y - 215);
                    float moon = std::sqrt(dx * dx + dy * dy);
                    c = Mix({14, 18, 32, 255}, {24, 30, 50, 255}, static_cast<float>(y - winY0) / (winY1 - winY0));
                    if (moon < 11) c = {180, 184, 168, 255};
                    else if (moon < 34) c = Mix(c, {80, 86, 100, 255}, (34 - moon) / 60.0f);
                }
            }
            px[static_cast<size_t>(y) * W + x] = c;
        }
    return Finish(t, px, {0.5f, 0}, "level-room-" + std::to_string(seed));
}

SpritePtr MakeCorridor(uint32_t seed) {
    const int W = 640, H = 360;
    auto t = Texture2D::Create(W, H);
    std::vector<Color32> px(static_cast<size_t>(W) * H);
    const Color32 tileA{46, 52, 50, 255}, tileB{38, 44, 42, 255}, upper{54, 54, 50, 255};
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            Color32 c;
            if (y < 140) {  // tiled lower wall
                // Tiles are 32 x 20 px. Hashing the tile's indices instead of the pixel gives a
                // whole tile one tone.
                int tx = x / 32, ty = y / 20;
                bool grout = x % 32 < 2 || y % 20 < 2;
                c = Mix(tileA, tileB, PixelHash01(tx, ty, seed) * 0.8f);
                if (grout) c = {30, 32, 30, 255};
                // A different seed keeps cracks independent of the tone. The test comes after the
                // grout, so a cracked tile's grout darkens too.
                if (PixelHash01(tx, ty, seed + 9) > 0.93f) c = Mix(c, {28, 30, 26, 255}, 0.6f);  // a cracked tile
            } else {
                c = Mix(upper, {44, 44, 42, 255},
                        Noise(x, y, 30, seed + 1) * 0.6f + PixelHash01(x / 2, y / 2, seed) * 0.05f);
            }
            if (y >= 140 && y < 146) c = {28, 30, 28, 255};
            // Ceiling lamps every 320 px throw a cone of dim light.
            float lx = std::fmod(static_cast<float>(x) + 160.0f, 320.0f) - 160.0f;
            // `lx` is the signed distance to the nearest lamp, and lamps sit at x = 0 and 320, so
            // the half lamps at both edges join up when panels stand side by side. The cone's half
            // width grows from about 40 px at the ceiling to 202 at the floor; there, halfway
            // between lamps (160 px away), about 0.21 of the light is left.
            float cone = Mathf::Clamp01(1.0f - std::fabs(lx) / (40.0f + (H - y) * 0.45f));
            // Light also fades downwards: the height factor is full from y = 288 up and falls to
            // 0.2 at the floor line.
            c = Mix(c, {92, 90, 74, 255}, cone * 0.22f * Mathf::Clamp01(static_cast<float>(y) / H + 0.2f));
            // The lamp and the pipes are written after the light, so the cone does not tint them.
            if (y > H - 14 && std::fabs(lx) < 26) c = {150, 146, 120, 255};
            if (y > H - 18 && y <= H - 14 && std::fabs(lx) < 30) c = {40, 40, 36, 255};
            // Pipes along the top.
            if (y > H - 40 && y < H - 30) c = Mix({44, 40, 36, 255}, {62, 58, 50, 255}, y > H - 34 ? 0.8f : 0.2f);
            px[static_cast<size_t>(y) * W + x] = c;
        }
    return Finish(t, px, {0.5f, 0}, "level-corridor-" + std::to_string(seed));
}

SpritePtr MakeForest(uint32_t seed) {
    const int W = 640, H = 360;
    auto t = Texture2D::Create(W, H);
    std::vector<Color32> px(static_cast<size_t>(W) * H);
    // Sky, then three rows of trunks from far (pale) to near (dark).
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // `g` runs from 0 at the floor line to nearly 1 at the top. The mist below uses 0.35 -
            // g, so it is gone above y = 126.
            float g = static_cast<float>(y) / H;
            Color32 c = Mix({22, 30, 34, 255}, {10, 14, 22, 255}, g);
            c = Mix(c, {40, 46, 48, 255}, Mathf::Clamp01(0.35f - g) * Noise(x, y, 40, seed));  // mist
            if (PixelHash01(x, y, seed + 7) > 0.9985f && y > 200) c = {120, 126, 140, 255};
            px[static_cast<size_t>(y) * W + x] = c;
        }
    const Color32 rows[3] = {{34, 42, 40, 255}, {24, 30, 28, 255}, {14, 18, 16, 255}};
    // Far rows are painted first so that nearer, darker trunks cover them. The rows have 9, 7 and
    // 5 trunks, and the half width grows from at least 6 px to at least 18.
    for (int row = 0; row < 3; ++row) {
        const int count = 9 - row * 2;
        for (int i = 0; i < count; ++i) {
            // A trunk gets its own slot of W / count pixels and a random place inside it, which
            // prevents big gaps. With 5 trunks the slots are 128 px wide.
            float cx = (i + PixelHash01(i, row, seed)) * W / static_cast<float>(count);
            float w = 6 + row * 6 + PixelHash01(i, row + 5, seed) * 8;
            for (int y = 0; y < H; ++y)
                for (int x = static_cast<int>(cx - w); x <= static_cast<int>(cx + w); ++x) {
                    // Columns past one edge come back in at the other, so a trunk cut by the
                    // border continues in the next panel. The second % handles negative x: -5
                    // becomes 635. The shading keeps using the unwrapped x, as the distance to
                    // `cx` would be wrong otherwise.
                    int xx = ((x % W) + W) % W;
                    float d = std::fabs(x - cx) / w;
                    // The loop bounds are truncated to whole pixels and can start just outside the
                    // trunk; this drops those columns.
                    if (d > 1) continue;
                    // Scaling y by 0.2 stretches the noise to streaks about 4 px wide and 20 px
                    // high, like bark.
                    Color32 c = Mix(rows[row], {0, 0, 0, 255}, d * 0.35f + Noise(x, y * 0.2f, 4, seed + row) * 0.15f);
                    px[static_cast<size_t>(y) * W + xx] = c;
                }
            // Branches of the near trees reach out near the top.
            if (row == 2)
                for (int b = 0; b < 3; ++b) {
                    // Branches start near y = 220, 260 and 300, up to 20 px higher by chance, and
                    // rise one pixel for every three sideways. The highest pixel is about 345,
                    // still inside the panel.
                    int by = 220 + b * 40 + static_cast<int>(PixelHash01(i, b, seed) * 20);
                    int dir = PixelHash01(i, b + 3, seed) > 0.5f ? 1 : -1;
                    for (int k = 0; k < 70; ++k) {
                        int x = static_cast<int>(cx) + dir * k, y = by + k / 3;
                        for (int dy = -2; dy <= 2; ++dy)
                            if (y + dy >= 0 && y + dy < H)
                                px[static_cast<size_t>(y + dy) * W + ((x % W) + W) % W] = rows[2];
                    }
                }
        }
    }
    // Undergrowth along the bottom.
    for (int x = 0; x < W; ++x) {
        // Painted last, 24 to 64 px high, so the undergrowth hides the feet of the trunks.
        int top = 24 + static_cast<int>(Noise(x, 0, 14, seed + 11) * 40);
        for (int y = 0; y < top; ++y)
            px[static_cast<size_t>(y) * W + x] = Mix({16, 22, 16, 255}, {26, 34, 24, 255}, PixelHash01(x, y, seed) * 0.5f);
    }
    return Finish(t, px, {0.5f, 0}, "level-forest-" + std::to_string(seed));
}

SpritePtr MakeFloor(LevelLook look) {
    const int W = 640, H = 48;
    auto t = Texture2D::Create(W, H);
    std::vector<Color32> px(static_cast<size_t>(W) * H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            Color32 c;
            // Rows are stored bottom up, but the floor is laid out from its walking surface down,
            // so `depth` is 0 at the top row and 47 at the bottom one.
            const int depth = H - 1 - y;
            if (look == LevelLook::Forest) {
                c = Mix({30, 26, 20, 255}, {44, 38, 28, 255}, Noise(x, y, 6, 5) * 0.8f + PixelHash01(x, y, 6) * 0.2f);
                if (depth < 3) c = Mix(c, {36, 44, 28, 255}, 0.7f);
            } else if (look == LevelLook::Corridor) {
                bool seam = x % 64 < 2 || depth % 16 == 0;
                c = Mix({50, 50, 48, 255}, {60, 60, 56, 255},
                        PixelHash01(x / 64, depth / 16, 3) * 0.6f + PixelHash01(x, y, 4) * 0.1f);
                if (seam) c = {32, 32, 30, 255};
            } else {
                int row = depth / 12;
                // The hash per board row moves its joints sideways so that they do not line up. A
                // shift of 45 puts joints at x = 65, 175 and so on, since (65 + 45) % 110 is 0.
                int shift = static_cast<int>(PixelHash01(row, 7, 1) * 90);
                bool seam = depth % 12 == 0 || (x + shift) % 110 == 0;
                c = Mix({52, 38, 28, 255}, {74, 54, 38, 255},
                        PixelHash01(x / 9, y, 2 + row) * 0.3f + PixelHash01(x, y / 2, 2) * 0.1f);
                if (seam) c = {28, 20, 14, 255};
            }
            // Comes after the seams, because depth 0 is a seam row for tiles and boards and would
            // otherwise leave a dark line on top.
            if (depth < 2 && look != LevelLook::Forest) c = Mix(c, {96, 90, 80, 255}, 0.5f);  // worn edge
            px[static_cast<size_t>(y) * W + x] = c;
        }
    // Unlike the other pictures here the pivot is at the top, so placing the strip at the floor
    // line puts its surface there.
    return Finish(t, px, {0.5f, 1},
                  look == LevelLook::Forest     ? "level-floor-forest"
                  : look == LevelLook::Corridor ? "level-floor-corridor"
                                                : "level-floor-room");
}

SpritePtr MakeEndWall(LevelLook look) {
    const int W = 48, H = 360;
    auto t = Texture2D::Create(W, H);
    std::vector<Color32> px(static_cast<size_t>(W) * H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            Color32 c;
            if (look == LevelLook::Forest) {  // a thicket
                c = Mix({8, 12, 8, 255}, {22, 30, 20, 255}, Noise(x, y, 5, 21) * 0.9f);
            } else {  // bricks
                int row = y / 12;
                // Bricks are 24 x 12 px, and odd rows are moved by half a brick so that upright
                // joints do not run through.
                bool mortar = y % 12 < 2 || (x + (row % 2) * 12) % 24 < 2;
                c = mortar ? Color32{30, 28, 26, 255}
                           : Mix({58, 40, 34, 255}, {70, 50, 40, 255}, PixelHash01(x / 24, row, 22));
            }
            // Both sides darken over 6 px: column 0 keeps half of its colour, column 3 three
            // quarters, and from column 6 inwards the colour is unchanged.
            float edge = Mathf::Clamp01(std::min(x, W - 1 - x) / 6.0f);
            c = Mix({10, 10, 10, 255}, c, 0.5f + 0.5f * edge);
            px[static_cast<size_t>(y) * W + x] = c;
        }
    return Finish(t, px, {0.5f, 0}, look == LevelLook::Forest ? "level-endwall-forest" : "level-endwall");
}

SpritePtr MakeWaveWall() {
    const int W = 32, H = 52;
    auto t = Texture2D::Create(W, H);
    std::vector<Color32> px(static_cast<size_t>(W) * H, Color32{0, 0, 0, 0});
    // Stacked planks nailed to two posts.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            bool post = x < 5 || x >= W - 5;
            // A plank takes 10 of 13 rows, and 52 rows make four planks. The 3 rows between them
            // are skipped and stay transparent, as the buffer starts out clear.
            bool plank = (y % 13) < 10 && !post;
            if (!post && !plank) continue;
            Color32 c = post ? Color32{40, 30, 22, 255}
                             : Mix({70, 52, 36, 255}, {86, 64, 44, 255}, PixelHash01(x / 4, y / 13, 31));
            if (plank && ((y % 13) == 0 || (y % 13) == 9)) c = {36, 26, 18, 255};
            px[static_cast<size_t>(y) * W + x] = c;
        }
    return Finish(t, px, {0.5f, 0}, "level-wavewall");
}

// A wooden crate of boards with a cross brace.
SpritePtr MakeCrate() {
    const int W = 32, H = 30;
    auto t = Texture2D::Create(W, H);
    std::vector<Color32> px(static_cast<size_t>(W) * H, Color32{0, 0, 0, 0});
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const bool rim = x < 3 || x >= W - 3 || y < 3 || y >= H - 3;
            // Tests the distance to the diagonal of the inner 26 x 24 px area in whole numbers,
            // without dividing. At (16, 15) it gives 13 * 24 - 12 * 26 = 0, on the brace; at (22,
            // 15) it gives 144, past the limit of 96.
            const bool brace = std::abs((x - 3) * (H - 6) - (y - 3) * (W - 6)) < 3 * W;
            Color32 c = Mix({74, 54, 34, 255}, {92, 68, 44, 255}, PixelHash01(x / 3, y / 6, 57));
            if ((y % 6) == 0) c = {44, 32, 20, 255};
            if (rim || brace) c = Mix({56, 40, 26, 255}, {66, 48, 30, 255}, PixelHash01(x, y, 58));
            px[static_cast<size_t>(y) * W + x] = c;
        }
    return Finish(t, px, {0.5f, 0}, "level-crate");
}

// A dented metal locker with vents and a handle.
SpritePtr MakeLocker() {
    const int W = 28, H = 64;
    auto t = Texture2D::Create(W, H);
    std::vector<Color32> px(static_cast<size_t>(W) * H, Color32{0, 0, 0, 0});
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            Color32 c = Mix({62, 70, 72, 255}, {84, 92, 94, 255},
                            static_cast<float>(x) / W * 0.6f + PixelHash01(x / 5, y / 9, 77) * 0.2f);
            // The line at x = 14 parts the front into two doors. Vents and handles below are
            // placed on both sides of it: three slits at y = 51, 54 and 57, and handles at x = 11
            // and 17.
            if (x < 1 || x >= W - 1 || y < 1 || y >= H - 1 || x == W / 2) c = {30, 34, 36, 255};
            if (y > H - 14 && y < H - 4 && (y % 3) == 0 && x > 3 && x < W - 3 && x != W / 2) c = {24, 26, 28, 255};
            if (y > 30 && y < 36 && (x == W / 2 - 3 || x == W / 2 + 3)) c = {150, 150, 140, 255};
            px[static_cast<size_t>(y) * W + x] = c;
        }
    return Finish(t, px, {0.5f, 0}, "level-locker");
}

}  // namespace

SpritePtr LevelBackground(LevelLook look, uint32_t variant) {
    if (look == LevelLook::Park) return parkart::Background(variant);
    const std::string key = "bg" + std::to_string(static_cast<int>(look)) + "-" + std::to_string(variant);
    // operator[] creates an empty entry for a new key, so the null test means "not made yet". The
    // reference lets the new sprite be stored without a second lookup.
    auto& c = Cache()[key];
    if (!c) {
        // Look and variant both enter the seed: variant 0 gives 7919 for the room and 8050 for the
        // corridor. The arithmetic is unsigned, so a large variant wraps around harmlessly.
        const uint32_t seed = 7919u * (variant + 1) + static_cast<uint32_t>(look) * 131u;
        c = look == LevelLook::Forest     ? MakeForest(seed)
            : look == LevelLook::Corridor ? MakeCorridor(seed)
                                          : MakeRoom(seed);
    }
    return c;
}

SpritePtr LevelFloor(LevelLook look) {
    if (look == LevelLook::Park) return parkart::Floor();
    auto& c = Cache()["floor" + std::to_string(static_cast<int>(look))];
    if (!c) c = MakeFloor(look);
    return c;
}

SpritePtr LevelEndWall(LevelLook look) {
    if (look == LevelLook::Park) return parkart::EndWall();
    // Only the forest has its own wall; room and corridor share the brick one under "end0",
    // because MakeEndWall makes no difference between them.
    auto& c = Cache()["end" + std::to_string(look == LevelLook::Forest ? 1 : 0)];
    if (!c) c = MakeEndWall(look);
    return c;
}

// Callers get the cached sprite itself, not a copy, so changing it would change it for the others
// too.
SpritePtr LevelWaveWall() {
    auto& c = Cache()["wavewall"];
    if (!c) c = MakeWaveWall();
    return c;
}

SpritePtr LevelCrate() {
    auto& c = Cache()["crate"];
    if (!c) c = MakeCrate();
    return c;
}

SpritePtr LevelLocker() {
    auto& c = Cache()["locker"];
    if (!c) c = MakeLocker();
    return c;
}

}  // namespace content
