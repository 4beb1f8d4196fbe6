// The rasteriser's inner loops, each compared pixel for pixel (all four channels) with a golden
// picture: nearest and bilinear sampling, axis-aligned and turned quads, magnified and
// shrunk, mirrored, source rectangles inside a larger texture, rows that are opaque, clear or
// mixed, tints with and without alpha, plain quads, clip rectangles, spans of every length
// (so the vector loops' tails are drawn too), quads partly off the frame and a per-pixel
// shader. The picture was made before the loops were vectorised, so any change of a single
// rounding shows up here.
//
// Regenerate the golden picture with:  ZS_UPDATE_GOLDEN=1 build/<dir>/test_engine_render
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/Graphics.h"
#include "engine/render/Shader.h"
#include "support/QuadScene.h"

using namespace engine;
using testsupport::Lcg;
using testsupport::Place;

namespace {

std::string DataDir() {
    if (const char* d = std::getenv("ZS_TEST_DATA"); d && *d) return d;
    return std::string(ZS_SOURCE_DIR) + "/tests/data";
}

// 40 x 30: opaque rows, clear rows, an alpha ramp and noisy alpha, so every row kind occurs.
TexturePtr Patchwork(FilterMode f) {
    auto t = Texture2D::Create(40, 30);
    Lcg g{17};
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            uint8_t a;
            if (y < 6) a = 255;
            else if (y < 9) a = 0;
            else if (y < 18) a = static_cast<uint8_t>(x * 255 / 39);
            else a = static_cast<uint8_t>(g.Int(4) == 0 ? 0 : g.Int(256));
            t->SetPixel32(
                x, y, {static_cast<uint8_t>(x * 6), static_cast<uint8_t>(y * 8), static_cast<uint8_t>(g.Int(256)), a});
        }
    t->SetFilterMode(f);
    t->Apply();
    return t;
}

}  // namespace

TEST(RasterPaths, EveryInnerLoopMatchesTheGoldenPicture) {
    constexpr int W = 200, H = 150;
    Framebuffer fb(W, H);
    fb.Clear({24, 32, 48, 255});
    const TexturePtr point = Patchwork(FilterMode::Point), smooth = Patchwork(FilterMode::Bilinear);

    Shader sh;
    sh.name = "Test/RasterPathsShader";
    sh.begin = [](const ShaderContext& ctx) -> PixelFunction {
        return [&ctx](const PixelInput& in) {
            Color c = ctx.Sample(in.uv) * ctx.tint;
            c.b = 0.5f + 0.5f * std::sin(in.world.x * 0.3f) * std::cos(in.world.y * 0.2f);
            if ((in.screenX + in.screenY) % 7 == 0) c.a *= 0.5f;
            if (in.screenX % 5 == 0) c.r = 1.7f;  // over 1: the premultiplied channel stops at alpha
            return c;
        };
    };
    ShaderRegistry::Register(sh);
    auto shaded = Material::Create("Test/RasterPathsShader");

    const Color tints[] = {Color::white(), Color(1, 0.6f, 0.3f, 1), Color(0.8f, 1, 1, 0.55f), Color(1, 1, 1, 0)};
    const float angles[] = {0, 90, 180, 270, 33, -71.5f, 145};
    Lcg g{12345};
    std::vector<DrawItem> items;
    for (int i = 0; i < 90; ++i) {
        DrawItem it;
        const int kind = i % 9;
        it.texture = (kind == 0) ? nullptr : ((i / 9) % 2 ? smooth.get() : point.get());
        if (i % 5 == 1) it.source = Rect(3, 2, 27, 23);              // part of the texture
        if (i % 5 == 3) it.source = Rect(6.5f, 4.25f, 11.5f, 9.0f);  // fractional part
        // Shrunk, about one to one, and magnified; a few mirrored.
        const float scale = (i % 3 == 0)   ? g.Range(0.35f, 0.9f)
                            : (i % 3 == 1) ? g.Range(0.98f, 1.02f)
                                           : g.Range(1.3f, 3.2f);
        float w = 40 * scale, h = 30 * scale;
        if (i % 11 == 4) w = -w;
        if (i % 13 == 6) h = -h;
        const float deg = angles[g.Int(7)];
        it.toWorld = Place(g.Range(-20, W + 20), g.Range(-15, H + 15), w, h, deg);
        it.color = tints[g.Int(4)];
        if (kind == 0 && it.color.a == 0) it.color.a = 0.7f;
        if (i % 8 == 5) it.material = shaded.get();
        if (i % 10 == 7) it.clip = Rect(g.Range(0, 80), g.Range(0, 60), g.Range(30, 120), g.Range(20, 90));
        items.push_back(it);
    }
    // One texel per pixel, upright: the rows are read in place; some hang over the frame's edges.
    for (int i = 0; i < 8; ++i) {
        DrawItem it;
        it.texture = point.get();
        it.toWorld = Matrix2D{40, 0, 0, 30, i * 29.0f - 13.7f, (i % 3) * 60.0f - 11.6f};
        it.color = tints[i % 3];
        if (i % 4 == 3) it.source = Rect(3, 2, 27, 23), it.toWorld.a = 27, it.toWorld.d = 23;
        items.push_back(it);
    }
    // Thin strips of every width 1..17, axis-aligned and turned, for the loops' tails.
    for (int n = 1; n <= 17; ++n) {
        DrawItem it;
        it.texture = point.get();
        it.toWorld = Place(6 + n * 11.0f, 140, static_cast<float>(n), 12, 0);
        items.push_back(it);
        it.texture = smooth.get();
        it.toWorld = Place(6 + n * 11.0f, 124, n * 1.0f, 12, 90);
        it.color = Color(0.9f, 0.9f, 1, 0.8f);
        items.push_back(it);
    }
    // Screen space (y flipped, as overlays are drawn).
    std::vector<const DrawItem*> ptrs;
    for (const DrawItem& it : items) ptrs.push_back(&it);
    Graphics::DrawItems(ptrs, Matrix2D{1, 0, 0, -1, 0, static_cast<float>(H)}, fb);

    const std::string golden = DataDir() + "/golden/raster_paths.png";
    if (const char* u = std::getenv("ZS_UPDATE_GOLDEN"); u && std::string(u) == "1") {
        ASSERT_TRUE(fb.SavePNG(golden, true)) << golden;
        GTEST_SKIP() << "golden picture written: " << golden;
    }
    auto expected = Texture2D::LoadPNGFile(golden);
    ASSERT_TRUE(expected) << "missing golden picture " << golden << " (run with ZS_UPDATE_GOLDEN=1)";
    ASSERT_EQ(expected->width(), W);
    ASSERT_EQ(expected->height(), H);
    int diff = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if (fb.GetPixel(x, y) != expected->GetPixel32(x, y)) ++diff;
    if (diff) {
        const std::string actual = (std::filesystem::temp_directory_path() / "raster_paths.actual.png").string();
        fb.SavePNG(actual, true);
        ADD_FAILURE() << diff << " pixels differ from " << golden << "; the actual picture is " << actual;
    }
}

// A colour above 1 under a translucent alpha used to lift a channel over its alpha, and the
// blend's sum over 255 spilled into the next channel (or wrapped, depending on where in the
// row the pixel fell). Such a tint now draws as the full colour, on every path.
TEST(RasterPaths, OverbrightTintUnderTranslucencyDrawsAsTheFullColour) {
    constexpr int W = 64, H = 40;
    auto white = Texture2D::Create(13, 6);
    white->SetPixels32(std::vector<Color32>(13 * 6, Color32{255, 255, 255, 255}));
    white->SetFilterMode(FilterMode::Bilinear);
    white->Apply();
    auto draw = [&](Color tint) {
        Framebuffer fb(W, H);
        fb.Clear({100, 50, 20, 255});
        std::vector<DrawItem> items(4);
        for (DrawItem& it : items) it.texture = white.get(), it.color = tint;
        items[0].toWorld = Matrix2D{13, 0, 0, 6, 2, 2};  // one texel per pixel, read in place
        items[1].toWorld = Place(30, 8, 9, 4, 0);        // shrunk: nearest texels fetched
        items[2].toWorld = Place(12, 26, 26, 12, 30);    // magnified and turned: bilinear
        items[3].toWorld = Place(44, 28, 12, 6, -55);    // turned: nearest texels fetched
        std::vector<const DrawItem*> ptrs;
        for (const DrawItem& it : items) ptrs.push_back(&it);
        Graphics::DrawItems(ptrs, Matrix2D{1, 0, 0, -1, 0, static_cast<float>(H)}, fb);
        return fb;
    };
    const Framebuffer full = draw(Color(1, 0.5f, 0, 0.5f)), over = draw(Color(2, 0.5f, 0, 0.5f));
    // Half of (255, 128, 0) over (100, 50, 20): each channel rounded on its own.
    EXPECT_EQ(full.GetPixel(5, 4), (Color32{178, 89, 10, 255}));
    EXPECT_EQ(over.GetPixel(14, 7), (Color32{178, 89, 10, 255}));
    int diff = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if (over.GetPixel(x, y) != full.GetPixel(x, y)) ++diff;
    EXPECT_EQ(diff, 0);
}
