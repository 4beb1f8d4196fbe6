// Layers hidden under a later copy of their quad: skipped only where skipping leaves every
// pixel as drawing them would, on the nearest and the filtered paths.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/Framebuffer.h"
#include "engine/render/HiddenItems.h"
#include "engine/render/Rasterizer.h"

using namespace engine;

namespace {

constexpr int kSize = 24;

// A disc of noisy colour with a soft rim, clear outside radius 8.
TexturePtr Disc() {
    auto t = Texture2D::Create(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float d = std::hypot(x + 0.5f - 12, y + 0.5f - 12);
            const auto a = static_cast<uint8_t>(std::lround(255 * Mathf::Clamp01(8.0f - d)));
            t->SetPixel32(x, y, {static_cast<uint8_t>(40 + x * 9), static_cast<uint8_t>(200 - y * 7), 90, a});
        }
    t->Apply();
    return t;
}

// Opaque within `radius` of the centre (a hard edge), clear outside; `hole` clears the middle.
TexturePtr Cover(float radius, bool hole = false) {
    auto t = Texture2D::Create(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float d = std::hypot(x + 0.5f - 12, y + 0.5f - 12);
            const bool in = d < radius && !(hole && d < 2.0f);
            t->SetPixel32(x, y, {200, 180, 160, static_cast<uint8_t>(in ? 255 : 0)});
        }
    t->Apply();
    return t;
}

}  // namespace

TEST(HiddenItems, SkipsALayerOnlyWhereTheCopyOverItHidesEveryPixel) {
    const TexturePtr under = Disc();
    // The disc's texels reach radius 8.7: the tight cover hides them texel for texel, the wide
    // one with two texels to spare.
    const TexturePtr tight = Cover(8.8f), wide = Cover(11.5f), holed = Cover(11.5f, true);
    struct Case {
        const char* what;
        const Texture2D* over;
        float scale;  // pixels per texel: below 1 nearest, above 1 filtered
        float overAlpha;
        float shift;  // the cover moved by this many pixels
        bool hidden;
    } cases[] = {
        {"tight cover, nearest", tight.get(), 0.8f, 1, 0, true},
        {"tight cover, filtered: the rim shows", tight.get(), 2.5f, 1, 0, false},
        {"wide cover, filtered", wide.get(), 2.5f, 1, 0, true},
        {"translucent cover", wide.get(), 0.8f, 0.95f, 0, false},
        {"cover moved by a pixel", wide.get(), 0.8f, 1, 1, false},
        {"cover with a hole", holed.get(), 0.8f, 1, 0, false},
    };
    const raster::DMat toDev{1, 0, 0, -1, 0, 80};
    for (const Case& c : cases) {
        DrawList list;
        DrawItem low;
        low.texture = under.get();
        low.toWorld = Matrix2D{kSize * c.scale, 0, 0, kSize * c.scale, 10.3f, 9.7f};
        DrawItem high = low;
        high.texture = c.over;
        high.color.a = c.overAlpha;
        high.toWorld.tx += c.shift;
        list.Add(low);
        list.Add(high);
        raster::HiddenItems finder;
        std::vector<uint8_t> hidden;
        finder.Find(list, {0, 1}, toDev, hidden);
        EXPECT_EQ(hidden[0] != 0, c.hidden) << c.what;
        EXPECT_EQ(hidden[1], 0) << c.what;

        // Skipped or not, the frame is the one drawing both makes.
        Framebuffer both(80, 80), skipped(80, 80);
        both.Clear({30, 60, 90, 255});
        skipped.Clear({30, 60, 90, 255});
        raster::Raster(low, toDev, both);
        raster::Raster(high, toDev, both);
        if (!hidden[0]) raster::Raster(low, toDev, skipped);
        raster::Raster(high, toDev, skipped);
        EXPECT_EQ(both.pixels(), skipped.pixels()) << c.what;
    }
}
