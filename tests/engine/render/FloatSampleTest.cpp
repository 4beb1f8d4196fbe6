// The float sampling done eight pixels at a time (the shader path's plain part and its stamps)
// against SampleTexture and the stamp function done one pixel at a time, bit for bit, at and
// beyond the textures' edges for every wrap mode.
#include <gtest/gtest.h>

#include <vector>

#include "engine/math/Mathf.h"
#include "engine/render/PixelOps.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"

using namespace engine;

namespace {

// Translucent texels with a few clear ones, so both the colour division and the clear case
// are met.
TexturePtr Speckled(int w, int h, TextureWrapMode wrap, uint32_t seed) {
    TexturePtr t = Texture2D::Create(w, h);
    uint32_t s = seed;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            s = s * 1664525u + 1013904223u;
            const uint8_t a = (s >> 29) == 0 ? 0 : static_cast<uint8_t>(s >> 24);
            t->SetPixel32(x, y, {static_cast<uint8_t>(s >> 8), static_cast<uint8_t>(s >> 16), static_cast<uint8_t>(s), a});
        }
    t->Apply();
    t->SetWrapMode(wrap);
    return t;
}

// Shader.h's stamp function, one pixel at a time.
uint32_t StampOne(const Texture2D* tex, Vector2 uv, Color tint, const ShaderPlainOutside& p) {
    Color c = ShaderContext::SampleTexture(tex, uv) * tint;
    const float x = uv.x * p.stampScale.x, y = uv.y * p.stampScale.y;
    float cut = 0;
    for (const ShaderStamp& s : p.stamps) {
        const float dx = x - s.cx, dy = y - s.cy;
        if (!(std::fabs(dx) < s.side * 0.5f && std::fabs(dy) < s.side * 0.5f)) continue;
        const Color b = ShaderContext::SampleTexture(s.texture, {0.5f + s.sx * dx / s.side, 0.5f + s.sy * dy / s.side});
        if (s.op == ShaderStamp::Op::Cut) {
            cut = std::max(cut, b.a);
        } else {
            const float w = Mathf::Clamp01(b.a);
            c = {c.r + (b.r - c.r) * w, c.g + (b.g - c.g) * w, c.b + (b.b - c.b) * w, c.a};
        }
    }
    c.a *= 1.0f - Mathf::Clamp01(cut);
    return pixel::PremulColorFast(c);
}

}  // namespace

TEST(FloatSampling, EightAtATimeMatchesOneByOneAtEveryEdge) {
#if ZS_RENDER_AVX2
    if (!pixel::HasAvx2()) GTEST_SKIP() << "no AVX2 here";
    struct Case {
        int w, h;
        TextureWrapMode wrap;
    };
    const Case cases[] = {{1, 1, TextureWrapMode::Repeat},     {2, 3, TextureWrapMode::Clamp},
                          {5, 4, TextureWrapMode::Repeat},     {7, 6, TextureWrapMode::Mirror},
                          {6, 5, TextureWrapMode::MirrorOnce}, {3, 9, TextureWrapMode::Clamp}};
    const Color tint(0.9f, 0.7f, 1.0f, 0.8f);
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.w << "x" << k.h << " wrap " << static_cast<int>(k.wrap));
        const TexturePtr tex = Speckled(k.w, k.h, k.wrap, static_cast<uint32_t>(k.w * 31 + k.h));
        const TexturePtr blood = Speckled(k.h + 2, k.w + 3, k.wrap, 77), hole = Speckled(4, 4, TextureWrapMode::Clamp, 5);
        ShaderPlainOutside program;
        program.active = program.stamped = true;
        program.stampScale = {10, 8};
        program.stamps = {{blood.get(), ShaderStamp::Op::Mix, 4.5f, 4, 6, 1, -1},
                          {hole.get(), ShaderStamp::Op::Cut, 5, 3.5f, 3, -1, 1},
                          {hole.get(), ShaderStamp::Op::Cut, 0.5f, 7, 4, 1, 1},
                          {blood.get(), ShaderStamp::Op::Mix, 9, 1, 5, -1, -1}};
        // Rows that run from beyond one edge to beyond the other, straight and slanted; 37
        // pixels, so the last group is partly filled.
        constexpr int n = 37;
        for (int row = 0; row < 12; ++row) {
            std::vector<float> u(n + 8), v(n + 8);
            for (int i = 0; i < n; ++i) {
                u[i] = -0.3f + 1.6f * static_cast<float>(i) / (n - 1);
                v[i] = -0.25f + 0.125f * static_cast<float>(row) + (row % 2 ? 0.02f * static_cast<float>(i) : 0.0f);
            }
            // The stamps are blended over the frame's row.
            const uint32_t below = 0xC0306090u;
            std::vector<uint32_t> plain(n + 8), stamped(n + 8, below);
            pixel::avx2::SampleTintSpan(plain.data(), u.data(), v.data(), n, tex.get(), tint);
            pixel::avx2::StampSpan(stamped.data(), u.data(), v.data(), n, tex.get(), tint, program);
            for (int i = 0; i < n; ++i) {
                const Vector2 uv{u[i], v[i]};
                ASSERT_EQ(plain[i], pixel::PremulColorFast(ShaderContext::SampleTexture(tex.get(), uv) * tint))
                    << "row " << row << " pixel " << i;
                ASSERT_EQ(stamped[i], pixel::Over(StampOne(tex.get(), uv, tint, program), below))
                    << "row " << row << " pixel " << i;
            }
        }
    }
#else
    GTEST_SKIP() << "built without the AVX2 kernels";
#endif
}
