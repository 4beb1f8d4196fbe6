// The frame is drawn in bands of rows, shared out over threads: a busy frame with every kind of
// item (nearest and bilinear, turned, magnified, tinted, plain quads, clips, a shader with its
// own per-pixel function, one given as stamps, one with a plain outside) must come out the
// same bits with one thread as with several, and the same drawn one item at a time.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/Graphics.h"
#include "engine/render/Shader.h"
#include "support/QuadScene.h"

using namespace engine;
using testsupport::Lcg;
using testsupport::Place;

namespace {

// The generator is seeded, so the same arguments give the same texels on each run. The first
// quarter of the rows is opaque (rows 0 to 9 of 40) and draws no number for alpha; further down,
// alpha is either forced to 0 or drawn from the generator.
TexturePtr Noise(int w, int h, FilterMode f, uint32_t seed) {
    auto t = Texture2D::Create(w, h);
    Lcg g{seed};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t a = y < h / 4 ? 255 : static_cast<uint8_t>(g.Int(5) == 0 ? 0 : g.Int(256));
            t->SetPixel32(
                x, y, {static_cast<uint8_t>(g.Int(256)), static_cast<uint8_t>(x * 3), static_cast<uint8_t>(y * 5), a});
        }
    t->SetFilterMode(f);
    t->Apply();
    return t;
}

class RenderThreads : public ::testing::Test {
protected:
    // Runs after a failed assertion too, so a thread count set by the test does not stay behind
    // for the next one.
    void TearDown() override { Graphics::SetRenderThreads(0); }
};

}  // namespace

// No stored picture is involved: the item-by-item frame must equal the one-thread frame, which in
// turn is the reference for 2, 3 and 8 threads. The scene can therefore be changed freely, as long
// as every frame draws the same list.
TEST_F(RenderThreads, ABusyFrameIsTheSameBitsWithOneThreadOrMany) {
    constexpr int W = 640, H = 480;
    const TexturePtr point = Noise(48, 40, FilterMode::Point, 3), smooth = Noise(48, 40, FilterMode::Bilinear, 5);
    const TexturePtr blot = Noise(16, 16, FilterMode::Bilinear, 9);

    // Its own function per pixel (it reads the pixel's place, so it runs on the drawing thread).
    Shader own;
    own.name = "Test/ThreadsOwnFunction";
    own.begin = [](const ShaderContext& ctx) -> PixelFunction {
        return [&ctx](const PixelInput& in) {
            Color c = ctx.Sample(in.uv) * ctx.tint;
            // The pattern hangs on the absolute screen position, so a band that passed rows
            // counted from its own top would show up as a difference.
            if ((in.screenX * 3 + in.screenY) % 5 == 0) c.a *= 0.5f;
            return c;
        };
    };
    ShaderRegistry::Register(own);
    // Given as stamps: one picture mixed in, one cut out.
    Shader stamped;
    stamped.name = "Test/ThreadsStamps";
    // The stamps hold raw pointers; the captured TexturePtr keeps their texture alive as long as
    // the shader's begin function exists.
    stamped.begin = [blot](const ShaderContext& ctx) -> PixelFunction {
        ShaderPlainOutside& po = *ctx.plainOutside;
        po.active = true;
        po.tint = ctx.tint;
        po.stamped = true;
        po.stampScale = {1, 1};
        // Centre (0.3, 0.4) and side 0.35 cover u from 0.125 to 0.475 and v from 0.225 to 0.575.
        po.stamps.push_back({blot.get(), ShaderStamp::Op::Mix, 0.3f, 0.4f, 0.35f, 1, 1});
        po.stamps.push_back({blot.get(), ShaderStamp::Op::Cut, 0.7f, 0.6f, 0.3f, -1, 1});
        // The stamp list is copied after both entries are in, so the function owns its copy,
        // whereas ctx is held by reference and must outlive the function.
        return [&ctx, s = po.stamps](const PixelInput& in) {
            Color c = ctx.Sample(in.uv) * ctx.tint;
            float cut = 0;
            for (const ShaderStamp& st : s) {
                if (!(std::fabs(in.uv.x - st.cx) < st.side * 0.5f && std::fabs(in.uv.y - st.cy) < st.side * 0.5f))
                    continue;
                // Maps the stamp's square onto 0..1 of its picture, a sign of -1 mirroring it. For
                // the cut stamp (centre 0.7, side 0.3, sx -1), u = 0.775 reads the picture at 0.5
                // - 0.075 / 0.3 = 0.25.
                const Color p = ShaderContext::SampleTexture(
                    st.texture, {0.5f + st.sx * (in.uv.x - st.cx) / st.side, 0.5f + st.sy * (in.uv.y - st.cy) / st.side});
                if (st.op == ShaderStamp::Op::Cut) cut = std::max(cut, p.a);
                else {
                    const float k = Mathf::Clamp01(p.a);
                    c.r += (p.r - c.r) * k;
                    c.g += (p.g - c.g) * k;
                    c.b += (p.b - c.b) * k;
                }
            }
            // Cuts are gathered by their maximum and applied once after the loop, so overlapping
            // cuts do not multiply; mixing changes the colour and leaves alpha alone.
            c.a *= 1 - Mathf::Clamp01(cut);
            return c;
        };
    };
    ShaderRegistry::Register(stamped);
    // Plain outside a region, where its own function darkens.
    Shader region;
    region.name = "Test/ThreadsRegion";
    region.begin = [](const ShaderContext& ctx) -> PixelFunction {
        ctx.plainOutside->active = true;
        ctx.plainOutside->tint = ctx.tint;
        // Spans 0.25 to 0.75 on both axes, the same square the function below darkens; the two
        // must agree, since outside it the item is declared to be plain tinted texture.
        ctx.plainOutside->regions.push_back(Rect(0.25f, 0.25f, 0.5f, 0.5f));
        return [&ctx](const PixelInput& in) {
            Color c = ctx.Sample(in.uv) * ctx.tint;
            if (in.uv.x > 0.25f && in.uv.x < 0.75f && in.uv.y > 0.25f && in.uv.y < 0.75f) c.r *= 0.25f;
            return c;
        };
    };
    ShaderRegistry::Register(region);
    const MaterialPtr materials[] = {Material::Create("Test/ThreadsOwnFunction"),
                                     Material::Create("Test/ThreadsStamps"), Material::Create("Test/ThreadsRegion")};

    const Color tints[] = {Color::white(), Color(1, 0.7f, 0.4f, 1), Color(0.8f, 1, 1, 0.6f)};
    Lcg g{2024};
    std::vector<DrawItem> items;
    for (int i = 0; i < 400; ++i) {
        DrawItem it;
        const int kind = i % 10;
        // kind has the same parity as i, so the materials of kinds 3 and 9 meet the bilinear
        // texture and that of kind 6 the nearest one.
        it.texture = kind == 0 ? nullptr : (i % 2 ? smooth.get() : point.get());
        if (i % 7 == 2) it.source = Rect(5, 3, 30, 28);
        const float scale = (i % 3 == 0) ? g.Range(0.4f, 0.9f) : (i % 3 == 1) ? 1.0f : g.Range(1.5f, 4.0f);
        const float deg = (i % 4 == 0) ? 0.0f : g.Range(0, 360);
        it.toWorld = Place(g.Range(-30, W + 30), g.Range(-30, H + 30), 48 * scale, 40 * scale, deg);
        it.color = tints[g.Int(3)];
        if (kind == 0) it.color.a = 0.75f;
        // Kinds 3, 6 and 9 pick materials 0, 1 and 2, so the array's order decides which shader
        // each kind gets.
        if (kind == 3 || kind == 6 || kind == 9) it.material = materials[kind / 3 - 1].get();
        if (i % 17 == 5) it.clip = Rect(g.Range(0, 300), g.Range(0, 200), g.Range(60, 300), g.Range(60, 250));
        items.push_back(it);
    }
    // Pointers are taken only once the list is complete, because a growing vector would move its
    // items.
    std::vector<const DrawItem*> ptrs;
    for (const DrawItem& it : items) ptrs.push_back(&it);
    const Matrix2D toScreen{1, 0, 0, -1, 0, static_cast<float>(H)};

    auto draw = [&](int threads) {
        Graphics::SetRenderThreads(threads);
        Framebuffer fb(W, H);
        fb.Clear({30, 40, 50, 255});
        Graphics::DrawItems(ptrs, toScreen, fb);
        Graphics::DrawItems(ptrs, toScreen, fb);  // once more over itself, the workers already up
        return fb.pixels();
    };
    // Two whole passes in list order, matching the two DrawItems calls in draw; blending depends
    // on order, so drawing each item twice in a row would give another picture.
    Framebuffer alone(W, H);
    alone.Clear({30, 40, 50, 255});
    for (int k = 0; k < 2; ++k)
        for (const DrawItem* it : ptrs) Graphics::DrawItem(*it, toScreen, alone);

    const std::vector<uint32_t> one = draw(1);
    EXPECT_EQ(Graphics::renderThreads(), 1);
    EXPECT_TRUE(one == alone.pixels()) << "banded frame differs from the frame drawn item by item";
    for (int threads : {2, 3, 8}) {
        const std::vector<uint32_t> many = draw(threads);
        // Without this check a lowered thread count could go unnoticed and the comparison would
        // prove less than it claims.
        EXPECT_EQ(Graphics::renderThreads(), threads);
        size_t diff = 0;
        for (size_t i = 0; i < one.size(); ++i) diff += one[i] != many[i];
        EXPECT_EQ(diff, 0u) << threads << " threads";
    }
}
