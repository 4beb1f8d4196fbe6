#include "content/art/StoreArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

#include "content/art/PixelNoise.h"
#include "content/art/weapons/WeaponArt.h"
#include "engine/render/Texture2D.h"

namespace content::storeart {

using engine::Color32;
using engine::SpritePtr;

namespace {

SpritePtr FromPixels(int w, int h, const std::vector<Color32>& px, const char* name) {
    auto t = engine::Texture2D::Create(w, h);
    t->SetPixels32(px);
    t->SetFilterMode(engine::FilterMode::Point);
    t->SetWrapMode(engine::TextureWrapMode::Clamp);
    t->Apply();
    auto s =
        engine::Sprite::Create(t, engine::Rect(0, 0, static_cast<float>(w), static_cast<float>(h)), {0.5f, 0.5f}, 100.0f);
    s->SetName(name);
    return s;
}

// A picture from a per-pixel function (pixel centre in, colour out).
SpritePtr Paint(int w, int h, const char* name, const std::function<Color32(float, float)>& f) {
    std::vector<Color32> px(static_cast<size_t>(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) px[static_cast<size_t>(y * w + x)] = f(x + 0.5f, y + 0.5f);
    return FromPixels(w, h, px, name);
}

// The machine gun: the rifle's body with a long belt box and a bipod, so the two differ.
SpritePtr MachineGun() {
    const SpritePtr& rifle = GetWeaponArt().rifle;
    const engine::Texture2D* src = rifle ? rifle->texture() : nullptr;
    const int sw = src ? src->width() : 120, sh = src ? src->height() : 36;
    const int w = sw + 16, h = sh + 22;
    std::vector<Color32> px(static_cast<size_t>(w * h), Color32{0, 0, 0, 0});
    auto put = [&](int x, int y, Color32 c) {
        if (x >= 0 && y >= 0 && x < w && y < h) px[static_cast<size_t>(y * w + x)] = c;
    };
    // Bipod legs below the barrel, then the rifle's pixels lifted by the legs' height.
    for (int i = 0; i < 22; ++i) {
        put(sw - 30 - i / 2, 21 - i, {34, 35, 38, 255});
        put(sw - 22 + i / 2, 21 - i, {34, 35, 38, 255});
    }
    if (src)
        for (int y = 0; y < sh; ++y)
            for (int x = 0; x < sw; ++x) {
                const Color32 c = src->GetPixel32(x, y);
                if (c.a) put(x, y + 22, c);
            }
    // A longer barrel and the belt box under the action.
    for (int x = sw; x < w; ++x)
        for (int y = 22 + sh / 2; y < 22 + sh / 2 + 3; ++y) put(x, y, {62, 66, 72, 255});
    for (int y = 10; y < 26; ++y)
        for (int x = 40; x < 62; ++x)
            put(x, y, (x == 40 || x == 61 || y == 10) ? Color32{22, 20, 20, 255} : Color32{74, 84, 60, 255});
    return FromPixels(w, h, px, "store_machinegun");
}

}  // namespace

SpritePtr WeaponPicture(const std::string& id) {
    static std::map<std::string, SpritePtr> cache;
    auto it = cache.find(id);
    if (it != cache.end()) return it->second;
    const WeaponArt& a = GetWeaponArt();
    SpritePtr s;
    if (id == "axe") s = a.axe;
    else if (id == "musket") s = a.musket;
    else if (id == "bow") s = a.bow;
    else if (id == "pistol") s = a.pistol;
    else if (id == "rifle") s = a.rifle;
    else if (id == "machinegun") s = MachineGun();
    else if (id == "shotgun") s = a.shotgun;
    return cache[id] = s;
}

SpritePtr CartridgePicture(const std::string& id) {
    static std::map<std::string, SpritePtr> cache;
    auto it = cache.find(id);
    if (it != cache.end()) return it->second;
    // Case length, bullet length, height; shells have a plastic hull on a brass head.
    struct Shape {
        int caseLen, tipLen, h;
        bool shell;
        Color32 tip;
    };
    Shape sh;
    if (id == "9x19") sh = {16, 9, 10, false, {178, 120, 70, 255}};
    else if (id == "5.45x39") sh = {30, 14, 9, false, {168, 112, 64, 255}};
    else if (id == "5.45x39 AP") sh = {30, 14, 9, false, {34, 34, 38, 255}};
    else if (id == "12x70") sh = {36, 0, 16, true, {0, 0, 0, 0}};
    else if (id == "12x70 slug") sh = {36, 6, 16, true, {120, 124, 130, 255}};
    else return cache[id] = nullptr;
    // Drawn at twice the size the shape is given in, so the slot views show it large enough.
    const int w = sh.caseLen + sh.tipLen + 2, h = sh.h + 2;
    const std::string name = "store_cartridge_" + id;
    auto pixel = [sh, h](float x, float y) {
        const float v = (y - h / 2.0f) / (sh.h / 2.0f);  // -1..1 across
        const float light = 1.0f - 0.35f * std::fabs(v + 0.3f);
        auto shade = [light](Color32 c) {
            return Color32{static_cast<uint8_t>(c.r * light), static_cast<uint8_t>(c.g * light),
                           static_cast<uint8_t>(c.b * light), 255};
        };
        if (std::fabs(v) > 1.0f || x < 1) return Color32{0, 0, 0, 0};
        const float cx = x - 1;
        if (sh.shell) {
            if (cx < 8) return shade({196, 160, 74, 255});
            if (cx < sh.caseLen)
                return shade(PixelHash01(static_cast<int>(x), static_cast<int>(y), 23) < 0.1f ? Color32{150, 30, 26, 255}
                                                                                              : Color32{176, 38, 32, 255});
            const float t = (cx - sh.caseLen) / std::max(1, sh.tipLen);
            return std::fabs(v) < 0.8f - t * 0.4f ? shade(sh.tip) : Color32{0, 0, 0, 0};
        }
        if (cx < 3) return shade({150, 120, 52, 255});  // the rim
        if (cx < sh.caseLen) return std::fabs(v) < 0.86f ? shade({206, 168, 80, 255}) : Color32{0, 0, 0, 0};
        const float t = (cx - sh.caseLen) / sh.tipLen;  // the bullet narrows to its point
        return std::fabs(v) < 0.8f * std::sqrt(std::max(0.0f, 1 - t * t)) ? shade(sh.tip) : Color32{0, 0, 0, 0};
    };
    SpritePtr s = Paint(w * 2, h * 2, name.c_str(),
                        [&pixel](float x, float y) { return pixel(std::floor(x / 2) + 0.5f, std::floor(y / 2) + 0.5f); });
    return cache[id] = s;
}

SpritePtr Heart() {
    static SpritePtr s = Paint(40, 36, "store_heart", [](float x, float y) {
        // Two discs over a downward triangle.
        const float u = (x - 20) / 10, v = (y - 14) / 10;
        const bool lobes = std::hypot(u + 0.95f, v - 0.7f) < 1.0f || std::hypot(u - 0.95f, v - 0.7f) < 1.0f;
        const bool point = v <= 0.9f && v >= -1.3f && std::fabs(u) < (v + 1.3f) * 0.95f;
        if (!lobes && !point) return Color32{0, 0, 0, 0};
        const uint8_t shade = static_cast<uint8_t>(std::clamp(150 + v * 40, 90.0f, 230.0f));
        return Color32{shade, static_cast<uint8_t>(shade / 6), static_cast<uint8_t>(shade / 6), 255};
    });
    return s;
}

SpritePtr ZombieHead() {
    static SpritePtr s = Paint(36, 44, "store_zombie_head", [](float x, float y) {
        const float u = (x - 18) / 14, v = (y - 24) / 18;
        const float d = u * u + v * v;
        if (d > 1) return Color32{0, 0, 0, 0};
        if (d > 0.82f) return Color32{26, 30, 24, 255};
        const bool eye = (std::hypot(x - 12, y - 28) < 3.2f) || (std::hypot(x - 24, y - 27) < 2.6f);
        if (eye) return Color32{210, 190, 60, 255};
        const bool mouth = y > 12 && y < 16 && x > 10 && x < 26;
        if (mouth) return Color32{60, 12, 12, 255};
        const uint8_t g = static_cast<uint8_t>(110 + 30 * v);
        return Color32{static_cast<uint8_t>(g - 25), g, static_cast<uint8_t>(g - 40), 255};
    });
    return s;
}

}  // namespace content::storeart
