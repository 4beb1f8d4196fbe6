#include "content/art/TrainingArt.h"

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "content/art/PixelNoise.h"
#include "engine/math/Color.h"
#include "engine/render/Texture2D.h"

namespace content::trainingart {

using engine::Color32;
using engine::SpritePtr;

namespace {

constexpr float kPpu = 32;  // level pictures: 640 px = 20 units

SpritePtr Make(int w, int h, engine::Vector2 pivot, float ppu, const std::string& name,
               const std::function<Color32(int, int)>& f) {
    std::vector<Color32> px(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) px[static_cast<size_t>(y) * w + x] = f(x, y);
    auto t = engine::Texture2D::Create(w, h);
    t->SetPixels32(px);
    t->SetName(name);
    t->SetWrapMode(engine::TextureWrapMode::Clamp);
    t->Apply();
    auto s = engine::Sprite::Create(t, engine::Rect(0, 0, static_cast<float>(w), static_cast<float>(h)), pivot, ppu);
    s->SetName(name);
    return s;
}

float Noise(float x, float y, float cell, uint32_t seed) { return ValueNoise(x, y, cell, seed); }

// Concentric rings of a painted target: red, pale, red..., the bull dark.
bool Ring(float dx, float dy, float radius, Color32& c) {
    const float d = std::sqrt(dx * dx + dy * dy) / radius;
    if (d > 1) return false;
    const int band = static_cast<int>(d * 5);
    c = band == 0 ? Color32{40, 20, 18, 255} : (band % 2 == 1 ? Color32{150, 44, 36, 255} : Color32{196, 186, 160, 255});
    return true;
}

}  // namespace

SpritePtr Backdrop(uint32_t variant) {
    static std::array<SpritePtr, 3> cache;
    SpritePtr& s = cache[variant % 3];
    if (s) return s;
    const uint32_t seed = 700 + variant % 3;
    const int W = 640, H = 360, wallTop = 210;
    const int ringX = 340 + static_cast<int>(PixelHash01(1, 2, seed) * 160);
    s = Make(W, H, {0.5f, 0}, kPpu, "training_backdrop_" + std::to_string(variant % 3), [=](int x, int y) {
        // Dusk sky above the yard wall, darker towards the top.
        if (y >= wallTop) {
            const float t = static_cast<float>(y - wallTop) / (H - wallTop);
            Color32 c = Mix({74, 60, 58, 255}, {22, 26, 36, 255}, t + Noise(x, y, 40, seed) * 0.15f);
            // Wire on posts along the wall's top.
            if ((y == wallTop + 18 || y == wallTop + 30) && PixelHash01(x, y, seed) > 0.15f) c = {30, 30, 32, 255};
            if (x % 128 < 3 && y < wallTop + 40) c = {36, 34, 32, 255};
            return c;
        }
        // Concrete slabs with seams, stains and a worn band where rounds struck.
        Color32 c = Mix({70, 70, 66, 255}, {92, 90, 84, 255},
                        Noise(x, y, 22, seed + 1) * 0.6f + PixelHash01(x / 2, y / 2, seed) * 0.15f);
        if (x % 160 < 2 || y == wallTop - 1 || y == wallTop - 2) c = {48, 48, 46, 255};
        if (y > 70 && y < 150 && Noise(x, y, 5, seed + 2) > 0.82f) c = Mix(c, {38, 36, 34, 255}, 0.7f);
        const float stain = PixelHash01(x / 14, 0, seed + 3);
        if (stain > 0.8f && y > wallTop - 20 - static_cast<int>(stain * 120)) c = Mix(c, {56, 52, 44, 255}, 0.35f);
        // Numbered bays: a pale stripe with its bar of marks.
        const int bay = x / 160;
        if (y > 170 && y < 196 && x % 160 > 60 && x % 160 < 100) {
            c = {170, 160, 120, 255};
            const int digit = (bay + static_cast<int>(variant)) % 4 + 1;
            for (int k = 0; k < digit; ++k)
                if (std::abs(x % 160 - (66 + k * 8)) < 2 && y > 175 && y < 191) c = {40, 36, 30, 255};
        }
        // A painted ring target on the wall.
        Color32 ring;
        if (Ring(static_cast<float>(x - ringX), static_cast<float>(y - 120), 46, ring))
            c = Mix(ring, c, 0.25f + Noise(x, y, 6, seed + 4) * 0.2f);
        // Dark skirting where the yard's floor meets the wall.
        if (y < 10) c = Mix(c, {30, 30, 28, 255}, 0.7f);
        return c;
    });
    return s;
}

SpritePtr TargetBoard() {
    static SpritePtr s;
    if (s) return s;
    const int W = 42, H = 77;  // 1.3 x 2.4 units
    s = Make(W, H, {0.5f, 0}, kPpu, "training_target_board", [](int x, int y) {
        const Color32 none{0, 0, 0, 0};
        // Two legs, then the board of planks with rings.
        if (y < 30) return (std::abs(x - 9) < 2 || std::abs(x - 32) < 2) ? Color32{62, 46, 30, 255} : none;
        const bool edge = x < 2 || x >= W - 2 || y < 32 || y >= H - 2;
        Color32 c =
            edge ? Color32{52, 38, 24, 255} : Mix({120, 92, 60, 255}, {140, 110, 72, 255}, Noise(x, y * 3.0f, 6, 801));
        if (!edge && x % 10 == 0) c = {86, 64, 40, 255};
        Color32 ring;
        if (!edge && Ring(x - 20.5f, y - 54.0f, 16, ring)) c = Mix(ring, c, 0.1f);
        // A few bullet holes.
        if (PixelHash01(x, y, 802) > 0.985f && !edge) c = {20, 16, 12, 255};
        return c;
    });
    return s;
}

SpritePtr Sandbags() {
    static SpritePtr s;
    if (s) return s;
    const int W = 96, H = 26;
    s = Make(W, H, {0.5f, 0}, kPpu, "training_sandbags", [](int x, int y) {
        // Two rows of rounded bags, the upper one shifted by half a bag.
        const int row = y < 13 ? 0 : 1;
        const float bagW = 24;
        const float shift = row == 1 ? bagW / 2 : 0;
        const float lx = std::fmod(x + shift, bagW) - bagW / 2, ly = static_cast<float>(y % 13) - 6.5f;
        const float d = (lx * lx) / (11.5f * 11.5f) + (ly * ly) / (6.8f * 6.8f);
        if (row == 1 && (x < 6 || x > W - 6)) return Color32{0, 0, 0, 0};
        if (d > 1) return Color32{0, 0, 0, 0};
        Color32 c = Mix({112, 100, 70, 255}, {84, 74, 50, 255}, d * 0.8f + Noise(x, y, 3, 803) * 0.3f);
        if (std::abs(lx) < 0.8f) c = {70, 60, 40, 255};
        return c;
    });
    return s;
}

SpritePtr KindIcon(ZombieKind kind) {
    static std::array<SpritePtr, static_cast<size_t>(ZombieKind::Count)> cache;
    const size_t k = static_cast<size_t>(kind) % cache.size();
    if (cache[k]) return cache[k];
    // Skin, eye and accessory of each type.
    struct Look {
        Color32 skin, eye;
    };
    const Look looks[] = {
        {{112, 140, 92, 255}, {214, 196, 70, 255}},   // walker
        {{150, 150, 118, 255}, {230, 80, 50, 255}},   // runner
        {{96, 112, 84, 255}, {200, 200, 180, 255}},   // crawler
        {{120, 128, 96, 255}, {214, 196, 70, 255}},   // club carrier
        {{70, 84, 66, 255}, {150, 210, 90, 255}},     // ambusher
        {{110, 132, 100, 255}, {214, 196, 70, 255}},  // armoured
    };
    const Look look = looks[k];
    cache[k] = Make(64, 64, {0.5f, 0.5f}, 100, std::string("training_icon_") + ZombieKindName(kind), [=](int x, int y) {
        const float fx = x + 0.5f, fy = y + 0.5f;
        const Color32 none{0, 0, 0, 0};
        // The runner's head is narrower, the crawler's lower.
        const float rx = kind == ZombieKind::Runner ? 19 : 23, ry = kind == ZombieKind::Crawler ? 20 : 25;
        const float cy = kind == ZombieKind::Crawler ? 26 : 32;
        const float u = (fx - 32) / rx, v = (fy - cy) / ry;
        const float d = u * u + v * v;
        // The club crosses behind the head.
        if (kind == ZombieKind::ClubCarrier && d > 1 && std::abs((fx - 8) - (fy - 6) * 0.9f) < 4 && fy < 60)
            return Color32{96, 66, 38, 255};
        if (d > 1) return none;
        if (d > 0.84f) return Color32{26, 30, 24, 255};
        // The armoured one wears a helmet over the top of the head.
        if (kind == ZombieKind::Armoured && v > 0.25f) {
            const bool rim = v < 0.38f;
            return rim ? Color32{40, 44, 46, 255} : Mix({78, 86, 90, 255}, {104, 112, 116, 255}, (u + 1) * 0.5f);
        }
        const bool eyeL = std::hypot(fx - 24, fy - (cy + 5)) < 3.6f, eyeR = std::hypot(fx - 40, fy - (cy + 4)) < 3.0f;
        if (eyeL || eyeR) return look.eye;
        if (fy > cy - 12 && fy < cy - 7 && std::abs(fx - 32) < 10) return Color32{70, 14, 14, 255};
        // Wounds and shading.
        if (PixelHash01(x / 3, y / 3, 810 + static_cast<uint32_t>(k)) > 0.93f) return Color32{96, 30, 26, 255};
        return Mix(look.skin, {40, 46, 36, 255}, (u * 0.3f - v * 0.4f + 0.4f) * 0.6f);
    });
    return cache[k];
}

}  // namespace content::trainingart
