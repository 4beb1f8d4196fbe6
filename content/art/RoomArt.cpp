#include "content/art/RoomArt.h"

#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "content/art/PixelNoise.h"
#include "engine/render/Texture2D.h"

namespace content::roomart {

using namespace engine;

namespace {

constexpr float kPpu = 100;
constexpr Color32 kClear{0, 0, 0, 0};

// A picture drawn pixel by pixel (rows bottom up), named and kept.
SpritePtr Make(const std::string& name, int w, int h, Vector2 pivot, float ppu,
               const std::function<Color32(int, int)>& pixel) {
    static std::map<std::string, SpritePtr> cache;
    SpritePtr& slot = cache[name];
    if (slot) return slot;
    auto t = Texture2D::Create(w, h);
    std::vector<Color32> px(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) px[static_cast<size_t>(y) * w + x] = pixel(x, y);
    t->SetPixels32(px);
    t->SetName(name);
    t->Apply();
    slot = Sprite::Create(t, Rect(0, 0, static_cast<float>(w), static_cast<float>(h)), pivot, ppu);
    slot->SetName(name);
    return slot;
}

bool Edge(int x, int y, int w, int h, int b) { return x < b || y < b || x >= w - b || y >= h - b; }

Color32 Shade(Color32 c, float k) {
    auto m = [k](uint8_t v) { return static_cast<uint8_t>(std::min(255.0f, v * k)); };
    return {m(c.r), m(c.g), m(c.b), c.a};
}

}  // namespace

SpritePtr Door(uint32_t variant) {
    const Color32 woods[3] = {{74, 54, 40, 255}, {58, 60, 62, 255}, {70, 46, 44, 255}};
    const Color32 wood = woods[variant % 3];
    return Make("door" + std::to_string(variant % 3), 140, 260, {0.5f, 0}, kPpu, [=](int x, int y) -> Color32 {
        if (Edge(x, y, 140, 260, 8)) return {30, 26, 22, 255};  // frame
        Color32 c = Mix(wood, Shade(wood, 0.7f), PixelHash01(x / 3, y / 40, variant) * 0.5f);
        const bool panel = (x > 24 && x < 116) && ((y > 30 && y < 110) || (y > 140 && y < 230));
        if (panel && (x == 25 || x == 115 || y == 31 || y == 109 || y == 141 || y == 229)) c = Shade(wood, 0.55f);
        if (std::hypot(x - 112.0f, y - 125.0f) < 6) c = {150, 136, 90, 255};  // handle
        return c;
    });
}

SpritePtr DoorCleared() {
    return Make("door-cleared", 140, 260, {0.5f, 0}, kPpu, [](int x, int y) -> Color32 {
        if (Edge(x, y, 140, 260, 8)) return {30, 26, 22, 255};
        Color32 c = Mix({40, 34, 28, 255}, {28, 24, 20, 255}, PixelHash01(x / 4, y / 4, 5));
        // Boards across, then a chalk cross.
        if ((y / 36) % 2 == 0 && y % 36 > 4)
            c = Mix({92, 70, 48, 255}, {70, 52, 36, 255}, PixelHash01(x / 6, y / 36, 6));
        const float d1 = std::fabs((x - 20) * 220.0f / 100.0f - (y - 20)),
                    d2 = std::fabs((120 - x) * 220.0f / 100.0f - (y - 20));
        if ((d1 < 7 || d2 < 7) && y > 20 && y < 240 && x > 20 && x < 120)
            c = Mix({206, 204, 190, 255}, c, PixelHash01(x, y, 7) * 0.4f);
        return c;
    });
}

SpritePtr UseIcon() {
    return Make("icon-use", 96, 96, {0.5f, 0.5f}, kPpu, [](int x, int y) -> Color32 {
        const float dx = x - 48.0f, dy = y - 48.0f, r = std::hypot(dx, dy);
        if (r > 44) return kClear;
        if (r > 38) return {216, 210, 196, 255};
        // A door with an arrow going in.
        if (x > 30 && x < 58 && y > 22 && y < 74)
            return (x < 33 || x > 55 || y > 71) ? Color32{216, 210, 196, 255} : Color32{40, 44, 46, 230};
        if (y > 44 && y < 52 && x > 14 && x < 44) return {230, 196, 96, 255};
        if (x >= 40 && x < 48 && std::fabs(dy) < (48 - x) * 1.0f + 8) return {230, 196, 96, 255};
        return {20, 22, 24, 170};
    });
}

SpritePtr Furniture(int kind) {
    switch (kind % kFurnitureKinds) {
        case 0:  // table: top and two legs
            return Make("furniture-table", 200, 90, {0.5f, 0}, kPpu, [](int x, int y) -> Color32 {
                if (y > 74) return Mix({96, 70, 48, 255}, {74, 52, 36, 255}, PixelHash01(x / 8, y, 1));
                if ((x > 14 && x < 26) || (x > 174 && x < 186)) return {62, 44, 30, 255};
                return kClear;
            });
        case 1:  // cabinet
            return Make("furniture-cabinet", 110, 190, {0.5f, 0}, kPpu, [](int x, int y) -> Color32 {
                if (Edge(x, y, 110, 190, 5)) return {34, 28, 22, 255};
                Color32 c = Mix({84, 64, 46, 255}, {66, 50, 36, 255}, PixelHash01(x / 5, y / 30, 2));
                if (x == 54 || x == 55 || y % 62 < 2) c = {44, 34, 26, 255};
                return c;
            });
        case 2:  // sofa
            return Make("furniture-sofa", 240, 100, {0.5f, 0}, kPpu, [](int x, int y) -> Color32 {
                const bool arm = (x < 26 || x > 214) && y < 78;
                const bool seat = y < 46 && x >= 26 && x <= 214;
                const bool back = y >= 46 && y < 96 && x > 18 && x < 222;
                if (!(arm || seat || back)) return y < 8 && (x % 200 < 12) ? Color32{30, 26, 22, 255} : kClear;
                Color32 c = Mix({74, 40, 44, 255}, {54, 30, 34, 255}, PixelHash01(x / 3, y / 3, 3) * 0.6f);
                if (seat && y > 40) c = Shade(c, 0.7f);
                return c;
            });
        default:  // shelf with books
            return Make("furniture-shelf", 120, 170, {0.5f, 0}, kPpu, [](int x, int y) -> Color32 {
                if (x < 6 || x > 113 || y % 56 < 5) return {58, 42, 30, 255};
                const int book = x / 9;
                if (y % 56 < 44 - static_cast<int>(PixelHash01(book, y / 56, 4) * 14)) {
                    const Color32 covers[4] = {{90, 40, 36, 255}, {40, 60, 80, 255}, {60, 76, 44, 255}, {110, 96, 60, 255}};
                    return x % 9 == 0 ? Color32{20, 18, 16, 255} : covers[PixelHash(book, y / 56, 5) % 4];
                }
                return {24, 20, 16, 255};
            });
    }
}

SpritePtr WallPicture(int v) {
    const int w = 90 + (v % 2) * 40, h = 110 - (v % 2) * 30;
    return Make("picture" + std::to_string(v), w, h, {0.5f, 0.5f}, kPpu, [=](int x, int y) -> Color32 {
        if (Edge(x, y, w, h, 7)) return Mix({96, 74, 40, 255}, {60, 46, 26, 255}, PixelHash01(x, y, 9));
        // A dim landscape: sky, a hill line, a spot of sun.
        const float hill = h * (0.35f + 0.12f * std::sin(x * 0.07f + v));
        Color32 c = y < hill ? Mix({40, 54, 40, 255}, {30, 38, 30, 255}, PixelHash01(x / 3, y / 3, v))
                             : Mix({70, 80, 90, 255}, {44, 52, 66, 255}, static_cast<float>(y) / h);
        if (std::hypot(x - w * 0.7f, y - h * 0.72f) < 8) c = {170, 150, 100, 255};
        return c;
    });
}

SpritePtr Poster(int v) {
    const int w = 80, h = 110;
    const Color32 paper[5] = {
        {150, 140, 110, 255}, {120, 60, 50, 255}, {70, 90, 110, 255}, {160, 150, 90, 255}, {90, 110, 80, 255}};
    return Make("poster" + std::to_string(v), w, h, {0.5f, 0.5f}, kPpu, [=](int x, int y) -> Color32 {
        // Torn at one corner.
        if (x + (h - y) < 18 + (v % 3) * 6) return kClear;
        Color32 c = Mix(paper[v % 5], Shade(paper[v % 5], 0.75f), PixelHash01(x / 2, y / 2, v + 20) * 0.5f);
        if (y > 70 && y < 96 && x > 12 && x < 68) c = Shade(c, 0.45f);  // a headline block
        if (y > 14 && y < 62 && std::hypot(x - 40.0f, y - 38.0f) < 18 + v) c = Shade(c, 0.6f);
        return c;
    });
}

SpritePtr Window(bool broken) {
    return Make(broken ? "window-broken" : "window", 160, 160, {0.5f, 0.5f}, kPpu, [=](int x, int y) -> Color32 {
        if (Edge(x, y, 160, 160, 10) || x == 79 || x == 80 || y == 79 || y == 80) return {46, 40, 32, 255};
        Color32 c = Mix({16, 20, 34, 255}, {28, 34, 52, 255}, y / 160.0f);
        if (broken) {
            const float d = std::hypot(x - 100.0f, y - 60.0f);
            if (d < 34 + 10 * std::sin(std::atan2(y - 60.0f, x - 100.0f) * 5)) return {6, 6, 8, 255};
            if (std::fabs(std::fmod(std::atan2(y - 60.0f, x - 100.0f) * 57.3f + 360, 45.0f)) < 1.5f)
                c = {120, 130, 140, 255};
        }
        return c;
    });
}

SpritePtr WallHole() {
    return Make("wall-hole", 160, 120, {0.5f, 0.5f}, kPpu, [](int x, int y) -> Color32 {
        const float a = std::atan2(y - 60.0f, x - 80.0f);
        const float r = std::hypot((x - 80.0f) / 1.3f, y - 60.0f);
        const float edge = 42 + 9 * std::sin(a * 7) + 5 * std::sin(a * 13);
        if (r < edge - 6) return {8, 8, 10, 255};
        if (r < edge) return Mix({70, 62, 54, 255}, {44, 40, 36, 255}, PixelHash01(x, y, 11));
        return kClear;
    });
}

SpritePtr Lamp() {
    return Make("lamp", 60, 120, {0.5f, 1}, kPpu, [](int x, int y) -> Color32 {
        if (y > 40 && x >= 29 && x <= 30) return {30, 30, 30, 255};  // cord
        if (y <= 40 && y > 20) {
            const float half = 6 + (40 - y) * 1.1f;
            if (std::fabs(x - 29.5f) < half) return Mix({120, 110, 70, 255}, {80, 74, 50, 255}, (y - 20) / 20.0f);
        }
        if (y <= 20 && std::hypot(x - 29.5f, y - 16.0f) < 7) return {240, 226, 170, 255};
        return kClear;
    });
}

SpritePtr Stain(int v) {
    return Make("stain" + std::to_string(v), 120, 140, {0.5f, 0.5f}, kPpu, [=](int x, int y) -> Color32 {
        const float r = std::hypot((x - 60.0f) / (1.0f + v * 0.2f), (y - 90.0f) / 1.4f);
        float a = Mathf::Clamp01(1.0f - r / 40.0f) * 0.5f;
        if (x > 52 && x < 60 + v * 3 && y < 90) a = std::max(a, 0.35f * y / 90.0f);  // a run down the wall
        if (a <= 0.01f) return kClear;
        Color32 c = v == 2 ? Color32{60, 8, 6, 255} : Color32{34, 30, 20, 255};
        c.a = static_cast<uint8_t>(a * 255 * (0.7f + 0.3f * PixelHash01(x / 2, y / 2, v)));
        return c;
    });
}

SpritePtr RoomWall(int skin) {
    const Color32 tones[kRoomWallSkins] = {{58, 56, 50, 255}, {44, 52, 56, 255}, {60, 48, 44, 255}};
    const Color32 base = tones[skin % kRoomWallSkins];
    return Make("room-wall" + std::to_string(skin), 640, 360, {0.5f, 0}, 32, [=](int x, int y) -> Color32 {
        Color32 c = Mix(base, Shade(base, 0.7f),
                        PixelHash01(x / 40, y / 360, skin) * 0.3f + PixelHash01(x / 2, y / 2, skin) * 0.08f);
        if (skin == 1 && x % 40 < 2) c = Shade(c, 0.85f);                                     // striped paper
        if (y < 60) c = Mix({34, 30, 26, 255}, {28, 24, 22, 255}, PixelHash01(x / 6, y, 3));  // skirting
        if (y > 330) c = Shade(c, 0.7f);
        return c;
    });
}

SpritePtr GalleryWall(uint32_t variant) {
    return Make("gallery-wall" + std::to_string(variant % 3), 640, 208, {0.5f, 0}, 32, [=](int x, int y) -> Color32 {
        Color32 c = Mix({54, 50, 46, 255}, {42, 40, 38, 255}, PixelHash01(x / 24, y / 12, variant) * 0.5f);
        if (y % 12 == 0 || (x + (y / 12 % 2) * 12) % 24 == 0) c = {34, 32, 30, 255};  // brick joints
        if (y > 196) c = {70, 66, 60, 255};                                           // the coping
        return c;
    });
}

SpritePtr Sky(int v) {
    return Make("sky" + std::to_string(v), 1024, 192, {0, 0}, 32, [=](int x, int y) -> Color32 {
        Color32 c = Mix({22, 26, 40, 255}, {8, 10, 20, 255}, y / 192.0f);
        if (PixelHash01(x, y, 40 + v) > 0.997f) c = {150, 156, 170, 255};
        const float moon = std::hypot(x - (300.0f + v * 400), y - 140.0f);
        if (moon < 14) c = {196, 198, 184, 255};
        else if (moon < 40) c = Mix(c, {60, 66, 84, 255}, (40 - moon) / 50.0f);
        // Clouds drift across.
        const float cloud = std::sin(x * 0.011f + v) * 0.5f + std::sin(x * 0.027f) * 0.3f;
        if (y > 90 && y < 90 + 30 * (cloud + 0.6f)) c = Mix(c, {36, 40, 52, 255}, 0.5f);
        return c;
    });
}

SpritePtr Rooftop(int width) {
    const int w = 96 + 32 * (width % 3), h = 96;
    return Make("rooftop" + std::to_string(width % 3), w, h, {0.5f, 0}, 32, [=](int x, int y) -> Color32 {
        const int roof = 60 + (x < w / 2 ? x : w - x) / 3;
        if (y > roof) return kClear;
        Color32 c = {18, 20, 26, 255};
        if (y < 56 && x % 24 > 8 && x % 24 < 16 && y % 20 > 6 && y % 20 < 14 && PixelHash01(x / 24, y / 20, w) > 0.7f)
            c = {150, 130, 70, 255};  // a lit window
        return c;
    });
}

SpritePtr Snowflake(int v) {
    const int s = 5 + v * 2;
    return Make("snowflake" + std::to_string(v), s, s, {0.5f, 0.5f}, 100, [=](int x, int y) -> Color32 {
        const float r = std::hypot(x - (s - 1) / 2.0f, y - (s - 1) / 2.0f);
        if (r > s / 2.0f) return kClear;
        return {226, 230, 236, static_cast<uint8_t>(255 * (1 - r / (s / 2.0f + 0.5f)))};
    });
}

const std::vector<SpritePtr>& GlassFrames() {
    static const std::vector<SpritePtr> frames = [] {
        std::vector<SpritePtr> out;
        for (int f = 0; f < 6; ++f)
            out.push_back(Make("glass" + std::to_string(f), 160, 200, {0.5f, 0.5f}, kPpu, [=](int x, int y) -> Color32 {
                // Shards fall and spread frame by frame.
                const uint32_t shard = PixelHash(x / 10, y / 10, 50);
                const int drop = f * 28;
                const int sy = y + drop;
                if (sy >= 200 || (shard % 7) > static_cast<uint32_t>(6 - f)) return kClear;
                if (PixelHash01(x / 10, sy / 10, 51) < 0.55f) return kClear;
                return {150, 170, 190, static_cast<uint8_t>(200 - f * 25)};
            }));
        return out;
    }();
    return frames;
}

SpritePtr BodyPart(int part) {
    const int sizes[4][2] = {{70, 110}, {50, 56}, {26, 90}, {32, 110}};
    const int w = sizes[part % 4][0], h = sizes[part % 4][1];
    return Make("body-prop" + std::to_string(part % 4), w, h, {0.5f, 0.5f}, kPpu, [=](int x, int y) -> Color32 {
        const float rx = (x - w / 2.0f) / (w / 2.0f), ry = (y - h / 2.0f) / (h / 2.0f);
        if (rx * rx + ry * ry * (part == 1 ? 1.0f : 0.6f) > 1) return kClear;
        Color32 skin = Mix({88, 96, 78, 255}, {66, 74, 60, 255}, PixelHash01(x / 3, y / 3, 60 + part));
        if (part == 0 && y < h * 0.6f) skin = Mix({56, 50, 60, 255}, {44, 40, 48, 255}, PixelHash01(x / 4, y / 4, 61));
        if (PixelHash01(x / 5, y / 5, 62 + part) > 0.86f) skin = {70, 12, 10, 255};  // wounds
        if (rx * rx + ry * ry > 0.8f) skin = Shade(skin, 0.6f);
        return skin;
    });
}

SpritePtr Trunk(int v) {
    return Make("trunk" + std::to_string(v % 3), 120, 900, {0.5f, 0}, kPpu, [=](int x, int y) -> Color32 {
        const float width = 16 + 10 * (1 - y / 900.0f) + 3 * std::sin(y * 0.02f + v);
        const float bend = 6 * std::sin(y * 0.004f + v * 2);
        const float dx = std::fabs(x - 60 - bend);
        // Two bare branches off the trunk.
        const float b1 = std::fabs((x - 60) - (y - 560 - v * 40) * 0.6f),
                    b2 = std::fabs((60 - x) - (y - 690 + v * 30) * 0.5f);
        const bool branch =
            (y > 560 + v * 40 && y < 760 && b1 < 4 && x > 60) || (y > 690 - v * 30 && y < 860 && b2 < 3 && x < 60);
        if (dx > width / 2 && !branch) return kClear;
        return Mix({20, 24, 22, 255}, {12, 14, 14, 255}, PixelHash01(x / 3, y / 9, 70 + v));
    });
}

}  // namespace content::roomart
