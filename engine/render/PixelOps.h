// Pixel arithmetic of the rasteriser: single pixels inline here, rows and spans in
// PixelOps.cpp.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
// AVX2 kernels are built in beside the SSE2 ones and chosen at run time.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(ZS_RENDER_NO_AVX2)
#define ZS_RENDER_AVX2 1
#include <immintrin.h>
#else
#define ZS_RENDER_AVX2 0
#endif

#include "engine/math/Color.h"

namespace engine {
class Texture2D;
struct ShaderPlainOutside;
}  // namespace engine

namespace engine::pixel {

// ---- 8-bit pixel arithmetic on packed RGBA (r in the low byte) ----
//
// Every source pixel that reaches the blend is premultiplied with no channel above its alpha
// (textures are stored so, tints and plain colours are clamped so), which keeps the sums
// below 256: a pixel comes out the same whether it is blended alone or four or eight at a
// time, and spans may be cut into vectors however suits.

// s over d, both premultiplied; exact rounding of d * (255 - a) / 255.
inline uint32_t Over(uint32_t s, uint32_t d) {
    const uint32_t inv = 255u - (s >> 24);
    uint32_t rb = (d & 0x00FF00FFu) * inv + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    uint32_t ag = ((d >> 8) & 0x00FF00FFu) * inv + 0x00800080u;
    ag = ((ag + ((ag >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    return s + (rb | (ag << 8));
}

inline void Put(uint32_t& d, uint32_t s) {
    const uint32_t a = s >> 24;
    if (a == 255u) d = s;
    else if (a != 0) d = Over(s, d);
}

// a + (b - a) * w / 256 per channel, w in 0..256.
inline uint32_t Lerp32(uint32_t a, uint32_t b, uint32_t w) {
    const uint32_t iw = 256u - w;
    uint32_t rb = (((a & 0x00FF00FFu) * iw + (b & 0x00FF00FFu) * w) >> 8) & 0x00FF00FFu;
    uint32_t ag = ((((a >> 8) & 0x00FF00FFu) * iw + ((b >> 8) & 0x00FF00FFu) * w) >> 8) & 0x00FF00FFu;
    return rb | (ag << 8);
}

struct Tint {
    uint32_t f[4];  // 0..256 per channel, colour factors already times alpha
    bool white;
    inline uint32_t Apply(uint32_t p) const {
        uint32_t r = ((p & 255u) * f[0] + 128u) >> 8;
        uint32_t g = (((p >> 8) & 255u) * f[1] + 128u) >> 8;
        uint32_t b = (((p >> 16) & 255u) * f[2] + 128u) >> 8;
        uint32_t a = ((p >> 24) * f[3] + 128u) >> 8;
        return r | (g << 8) | (b << 16) | (a << 24);
    }
};

Tint MakeTint(Color c);

// Exactly std::llround for the sizes met here, without the library call per row.
inline int64_t RoundHalfAway(double x) {
    if (!(std::fabs(x) < 4.0e18)) return std::llround(x);
    const int64_t i = static_cast<int64_t>(x);
    const double f = x - static_cast<double>(i);                                  // exact: the fraction of x
    return i + static_cast<int64_t>(f >= 0.5) - static_cast<int64_t>(f <= -0.5);  // no branch to mispredict
}

// Blends a row of premultiplied pixels over the frame: out = src + out * (255 - src.a) / 255,
// rounded exactly as Over does, four pixels at a time where SSE2 is there.
void BlendRow(uint32_t* out, const uint32_t* src, int n);

// Multiplies a row of premultiplied pixels by a tint, channel by channel.
void TintRow(uint32_t* px, int n, const Tint& t);

// Where the processor has AVX2, spans go eight pixels at a time, tinted and blended in
// registers, with masked loads and stores for the last few. Same arithmetic as above.
#if ZS_RENDER_AVX2
#define ZS_AVX2 __attribute__((target("avx2")))
#define ZS_AVX2_LAMBDA __attribute__((target("avx2")))

bool HasAvx2();

namespace avx2 {

// Nearest texels along a span: texel (clamp(U >> 16), clamp(V >> 16)) for U, V stepped by
// dU, dV in 16.16 fixed point; all values fit 32 bits (the caller checks).
struct Walk {
    const uint32_t* tex;
    int tw;
    int32_t U, V, dU, dV;
    int x0, x1, y0, y1;  // inclusive clamp range
};

// The texel indices go eight at a time in vector lanes, the loads one by one into the scratch
// row (which has room for n + 7; faster here than a hardware gather), and the row is then
// tinted and blended as a span.
template <bool kTint> ZS_AVX2 void FetchSpan(uint32_t* out, int n, const Walk& w, const Tint& t, uint32_t* scratch);

// Bilinear texels along a span into the scratch row (room for n + 7), U and V already moved
// back by half a texel: the sums of Lerp32 (across first, then up) in 16-bit lanes, four
// pixels at a time, each pixel's two columns one 8-byte load per row. The loads go at the
// left column clamped to one texel inside the source, so they stay in the texture; the
// pixels whose columns were clamped (at the source's edges) are then done one by one with
// the clamps. Needs a source at least two texels wide.
ZS_AVX2 void BilinearSpan(uint32_t* scratch, int n, const Walk& w);

// Lerp32(a[k], b[k], w) for k in [0, n): two texture rows mixed into one.
ZS_AVX2 void LerpRows(uint32_t* out, const uint32_t* a, const uint32_t* b, int n, uint32_t w);

// Lerp32(p[U >> 16], p[(U >> 16) + 1], ((U & 0xFFFF) + 128) >> 8) for U stepped by dU along n
// pixels, into out (room for n + 7). The caller makes sure every U >> 16 and (U >> 16) + 1 lies
// in p's valid range and that |dU| is under one texel, so that eight pixels reach at most eight
// texels; p is readable eight texels past the last one read.
ZS_AVX2 void LerpAcross(uint32_t* out, int n, const uint32_t* p, int32_t U, int32_t dU);

// PremulColorFast(ShaderContext::SampleTexture(tex, {u[i], v[i]}) * tint) for i in [0, n), for
// a bilinear texture: eight pixels at a time where all four texels lie inside the texture, the
// others one by one through SampleTexture itself; the same operations in the same order, so
// the same bits. u and v are readable to n + 7.
ZS_AVX2 void SampleTintSpan(uint32_t* out, const float* u, const float* v, int n, const Texture2D* tex, Color tint);

// The stamps of `program` (see ShaderPlainOutside) on a span, as SampleTintSpan: the same
// operations as the shader's own function, eight pixels at a time, then blended over the
// frame row `out` as BlendRow does (`onto`), or else stored in `out` (room for n + 7). Every
// stamp's texture is bilinear.
ZS_AVX2 void StampSpan(uint32_t* out, const float* u, const float* v, int n, const Texture2D* tex, Color tint,
                       const ShaderPlainOutside& program, bool onto = true);

}  // namespace avx2
#endif

// A span of premultiplied pixels, tinted unless the tint is white, blended over the frame.
void BlendSpan(uint32_t* out, const uint32_t* src, int n, const Tint& t, uint32_t* scratch);

uint32_t PremulColor(Color c);

// PremulColor for the per-pixel shader path, four channels at once and without library calls:
// max(v, 0) turns NaN into 0 as Channel does, the conversion rounds halves to even as
// nearbyint does, and rounding commutes with the min against alpha.
inline uint32_t PremulColorFast(Color c) {
#if defined(__SSE2__)
    const float a = Mathf::Clamp01(c.a);
    __m128 v = _mm_set_ps(a, c.b * a, c.g * a, c.r * a);
    v = _mm_mul_ps(_mm_min_ps(_mm_max_ps(v, _mm_setzero_ps()), _mm_set1_ps(1.0f)), _mm_set1_ps(255.0f));
    v = _mm_min_ps(v, _mm_shuffle_ps(v, v, _MM_SHUFFLE(3, 3, 3, 3)));
    const __m128i i = _mm_cvtps_epi32(v);
    const __m128i w = _mm_packs_epi32(i, i);
    return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(w, w)));
#else
    return PremulColor(c);
#endif
}

}  // namespace engine::pixel
