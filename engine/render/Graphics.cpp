#include "engine/render/Graphics.h"

#include <algorithm>
#include <cmath>
#include <cstring>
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

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Shader.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/Sprite.h"

namespace engine {

namespace {

int g_screenW = 1280, g_screenH = 720;

struct Submitter {
    int id;
    Graphics::WorldSubmitter fn;
    int64_t creation;
};
struct Overlay {
    int id;
    int order;
    Graphics::OverlayFn fn;
};
std::vector<Submitter> g_submitters;
std::vector<Overlay> g_overlays;
int g_nextId = 0;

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

Tint MakeTint(Color c) {
    auto q = [](float v) { return static_cast<uint32_t>(std::lround(Mathf::Clamp01(v) * 256.0f)); };
    float a = Mathf::Clamp01(c.a);
    Tint t{{q(c.r * a), q(c.g * a), q(c.b * a), q(a)}, false};
    // A colour above 1 under a translucent alpha would lift a channel over its alpha, and the
    // blend's sums over 255; such a tint saturates at the alpha instead.
    for (int k = 0; k < 3; ++k) t.f[k] = std::min(t.f[k], t.f[3]);
    t.white = t.f[0] == 256 && t.f[1] == 256 && t.f[2] == 256 && t.f[3] == 256;
    return t;
}

// Exactly std::llround for the sizes met here, without the library call per row.
inline int64_t RoundHalfAway(double x) {
    if (!(std::fabs(x) < 4.0e18)) return std::llround(x);
    const int64_t i = static_cast<int64_t>(x);
    const double f = x - static_cast<double>(i);  // exact: the fraction of x
    return i + static_cast<int64_t>(f >= 0.5) - static_cast<int64_t>(f <= -0.5);  // no branch to mispredict
}

#if defined(__SSE2__)
// d * inv / 255 rounded as Over does, in 16-bit lanes: for t = d * inv + 128 < 65536,
// (t * 257) >> 16 equals (t + (t >> 8)) >> 8.
inline __m128i MulDiv255x8(__m128i d16, __m128i inv16) {
    return _mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(d16, inv16), _mm_set1_epi16(128)), _mm_set1_epi16(257));
}
#endif

// Blends a row of premultiplied pixels over the frame: out = src + out * (255 - src.a) / 255,
// rounded exactly as Over does, four pixels at a time where SSE2 is there.
void BlendRow(uint32_t* out, const uint32_t* src, int n) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), ones = _mm_set1_epi8(static_cast<char>(0xFF));
    for (; i + 4 <= n; i += 4) {
        __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        __m128i a = _mm_srli_epi32(sv, 24);
        const int opaque = _mm_movemask_epi8(_mm_cmpeq_epi32(a, _mm_set1_epi32(255)));
        if (opaque == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), sv);
            continue;
        }
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, zero)) == 0xFFFF) continue;
        a = _mm_or_si128(a, _mm_slli_epi32(a, 8));
        a = _mm_or_si128(a, _mm_slli_epi32(a, 16));
        const __m128i inv = _mm_xor_si128(a, ones);
        __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
        __m128i dl = MulDiv255x8(_mm_unpacklo_epi8(dv, zero), _mm_unpacklo_epi8(inv, zero));
        __m128i dh = MulDiv255x8(_mm_unpackhi_epi8(dv, zero), _mm_unpackhi_epi8(inv, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_add_epi8(sv, _mm_packus_epi16(dl, dh)));
    }
#endif
    for (; i < n; ++i) Put(out[i], src[i]);
}

// Multiplies a row of premultiplied pixels by a tint, channel by channel.
void TintRow(uint32_t* px, int n, const Tint& t) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128);
    const __m128i f = _mm_set_epi16(static_cast<short>(t.f[3]), static_cast<short>(t.f[2]), static_cast<short>(t.f[1]),
                                    static_cast<short>(t.f[0]), static_cast<short>(t.f[3]), static_cast<short>(t.f[2]),
                                    static_cast<short>(t.f[1]), static_cast<short>(t.f[0]));
    for (; i + 4 <= n; i += 4) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(px + i));
        __m128i l = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(v, zero), f), half), 8);
        __m128i h = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(v, zero), f), half), 8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(px + i), _mm_packus_epi16(l, h));
    }
#endif
    for (; i < n; ++i) px[i] = t.Apply(px[i]);
}

// Where the processor has AVX2, spans go eight pixels at a time, tinted and blended in
// registers, with masked loads and stores for the last few. Same arithmetic as above.
#if ZS_RENDER_AVX2
#define ZS_AVX2 __attribute__((target("avx2")))
#define ZS_AVX2_LAMBDA __attribute__((target("avx2")))

bool HasAvx2() {
    static const bool yes = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return yes;
}

namespace avx2 {

// The tint's factors in 16-bit lanes, r g b a per pixel.
ZS_AVX2 inline __m256i TintFactors(const Tint& t) {
    return _mm256_setr_epi16(static_cast<short>(t.f[0]), static_cast<short>(t.f[1]), static_cast<short>(t.f[2]),
                             static_cast<short>(t.f[3]), static_cast<short>(t.f[0]), static_cast<short>(t.f[1]),
                             static_cast<short>(t.f[2]), static_cast<short>(t.f[3]), static_cast<short>(t.f[0]),
                             static_cast<short>(t.f[1]), static_cast<short>(t.f[2]), static_cast<short>(t.f[3]),
                             static_cast<short>(t.f[0]), static_cast<short>(t.f[1]), static_cast<short>(t.f[2]),
                             static_cast<short>(t.f[3]));
}

// Tint::Apply on eight pixels.
ZS_AVX2 inline __m256i Tinted(__m256i s, __m256i f) {
    const __m256i zero = _mm256_setzero_si256(), half = _mm256_set1_epi16(128);
    __m256i l = _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(s, zero), f), half), 8);
    __m256i h = _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(s, zero), f), half), 8);
    return _mm256_packus_epi16(l, h);
}

// Over on eight pixels.
ZS_AVX2 inline __m256i Over8(__m256i s, __m256i d) {
    const __m256i zero = _mm256_setzero_si256();
    // Each pixel's alpha spread over its four 16-bit channel lanes, then 255 - alpha.
    const __m256i lo = _mm256_setr_epi8(3, -1, 3, -1, 3, -1, 3, -1, 7, -1, 7, -1, 7, -1, 7, -1,  //
                                        3, -1, 3, -1, 3, -1, 3, -1, 7, -1, 7, -1, 7, -1, 7, -1);
    const __m256i hi = _mm256_setr_epi8(11, -1, 11, -1, 11, -1, 11, -1, 15, -1, 15, -1, 15, -1, 15, -1,  //
                                        11, -1, 11, -1, 11, -1, 11, -1, 15, -1, 15, -1, 15, -1, 15, -1);
    const __m256i ff = _mm256_set1_epi16(255), half = _mm256_set1_epi16(128), k257 = _mm256_set1_epi16(257);
    const __m256i il = _mm256_xor_si256(_mm256_shuffle_epi8(s, lo), ff);
    const __m256i ih = _mm256_xor_si256(_mm256_shuffle_epi8(s, hi), ff);
    __m256i dl = _mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), il);
    __m256i dh = _mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), ih);
    dl = _mm256_mulhi_epu16(_mm256_add_epi16(dl, half), k257);
    dh = _mm256_mulhi_epu16(_mm256_add_epi16(dh, half), k257);
    return _mm256_add_epi8(s, _mm256_packus_epi16(dl, dh));
}

// Eight pixels onto the frame. Always blended: clear and opaque pixels come out right by the
// arithmetic itself, and tests for them cost more in mispredicted branches at sprite edges
// than they save.
ZS_AVX2 inline void Put8(uint32_t* o, __m256i s) {
    __m256i* p = reinterpret_cast<__m256i*>(o);
    _mm256_storeu_si256(p, Over8(s, _mm256_loadu_si256(p)));
}

// The first m (1..7) of eight pixels onto the frame; the others are neither read nor written.
ZS_AVX2 inline __m256i TailMask(int m) {
    return _mm256_cmpgt_epi32(_mm256_set1_epi32(m), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
}
ZS_AVX2 inline void PutMasked(uint32_t* o, __m256i s, __m256i mask) {
    int* p = reinterpret_cast<int*>(o);
    _mm256_maskstore_epi32(p, mask, Over8(s, _mm256_maskload_epi32(p, mask)));
}

template <bool kTint>
ZS_AVX2 void BlendSpan(uint32_t* out, const uint32_t* src, int n, const Tint& t) {
    const __m256i f = TintFactors(t);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        if (kTint) s = Tinted(s, f);
        Put8(out + i, s);
    }
    if (i < n) {
        const __m256i mask = TailMask(n - i);
        __m256i s = _mm256_maskload_epi32(reinterpret_cast<const int*>(src + i), mask);
        if (kTint) s = Tinted(s, f);
        PutMasked(out + i, s, mask);
    }
}

// Nearest texels along a span: texel (clamp(U >> 16), clamp(V >> 16)) for U, V stepped by
// dU, dV in 16.16 fixed point; all values fit 32 bits (the caller checks).
struct Walk {
    const uint32_t* tex;
    int tw;
    int32_t U, V, dU, dV;
    int x0, x1, y0, y1;  // inclusive clamp range
};

ZS_AVX2 inline __m256i TexelIndex(__m256i U, __m256i V, __m256i xlo, __m256i xhi, __m256i ylo, __m256i yhi,
                                  __m256i tw) {
    const __m256i x = _mm256_min_epi32(_mm256_max_epi32(_mm256_srai_epi32(U, 16), xlo), xhi);
    const __m256i y = _mm256_min_epi32(_mm256_max_epi32(_mm256_srai_epi32(V, 16), ylo), yhi);
    return _mm256_add_epi32(_mm256_mullo_epi32(y, tw), x);
}

// The texel indices go eight at a time in vector lanes, the loads one by one into the scratch
// row (which has room for n + 7; faster here than a hardware gather), and the row is then
// tinted and blended as a span.
template <bool kTint>
ZS_AVX2 void FetchSpan(uint32_t* out, int n, const Walk& w, const Tint& t, uint32_t* scratch) {
    const __m256i iota = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    __m256i U = _mm256_add_epi32(_mm256_set1_epi32(w.U), _mm256_mullo_epi32(_mm256_set1_epi32(w.dU), iota));
    __m256i V = _mm256_add_epi32(_mm256_set1_epi32(w.V), _mm256_mullo_epi32(_mm256_set1_epi32(w.dV), iota));
    const __m256i dU8 = _mm256_set1_epi32(w.dU * 8), dV8 = _mm256_set1_epi32(w.dV * 8);
    const __m256i xlo = _mm256_set1_epi32(w.x0), xhi = _mm256_set1_epi32(w.x1);
    const __m256i ylo = _mm256_set1_epi32(w.y0), yhi = _mm256_set1_epi32(w.y1);
    const __m256i tw = _mm256_set1_epi32(w.tw);
    alignas(32) int idx[8];
    // Whole groups of eight: the lanes past the span read clamped, valid texels into the
    // scratch row's spare room.
    for (int i = 0; i < n; i += 8) {
        _mm256_store_si256(reinterpret_cast<__m256i*>(idx), TexelIndex(U, V, xlo, xhi, ylo, yhi, tw));
#pragma GCC unroll 8
        for (int k = 0; k < 8; ++k) scratch[i + k] = w.tex[idx[k]];
        U = _mm256_add_epi32(U, dU8);
        V = _mm256_add_epi32(V, dV8);
    }
    BlendSpan<kTint>(out, scratch, n, t);
}

// Bilinear texels along a span into the scratch row (room for n + 7), U and V already moved
// back by half a texel: the sums of Lerp32 (across first, then up) in 16-bit lanes, four
// pixels at a time, each pixel's two columns one 8-byte load per row. The loads go at the
// left column clamped to one texel inside the source, so they stay in the texture; the
// pixels whose columns were clamped (at the source's edges) are then done one by one with
// the clamps. Needs a source at least two texels wide.
ZS_AVX2 void BilinearSpan(uint32_t* scratch, int n, const Walk& w) {
    const __m128i iota = _mm_setr_epi32(0, 1, 2, 3);
    __m128i U = _mm_add_epi32(_mm_set1_epi32(w.U), _mm_mullo_epi32(_mm_set1_epi32(w.dU), iota));
    __m128i V = _mm_add_epi32(_mm_set1_epi32(w.V), _mm_mullo_epi32(_mm_set1_epi32(w.dV), iota));
    const __m128i dU4 = _mm_set1_epi32(w.dU * 4), dV4 = _mm_set1_epi32(w.dV * 4);
    const __m128i xlo = _mm_set1_epi32(w.x0), xhi = _mm_set1_epi32(w.x1 - 1);
    const __m128i ylo = _mm_set1_epi32(w.y0), yhi = _mm_set1_epi32(w.y1), tw = _mm_set1_epi32(w.tw);
    const __m128i frac = _mm_set1_epi32(0xFFFF), half = _mm_set1_epi32(128), full = _mm_set1_epi32(256);
    const __m128i one = _mm_set1_epi32(1);
    const __m256i zero = _mm256_setzero_si256();
    // A pixel's (256 - w, w) pair spread over the four channel lanes of each of its two texels.
    const __m256i spreadLo = _mm256_setr_epi8(0, 1, 0, 1, 0, 1, 0, 1, 4, 5, 4, 5, 4, 5, 4, 5,  //
                                              0, 1, 0, 1, 0, 1, 0, 1, 4, 5, 4, 5, 4, 5, 4, 5);
    const __m256i spreadHi = _mm256_setr_epi8(8, 9, 8, 9, 8, 9, 8, 9, 12, 13, 12, 13, 12, 13, 12, 13,  //
                                              8, 9, 8, 9, 8, 9, 8, 9, 12, 13, 12, 13, 12, 13, 12, 13);
    // Weights of pixels 0 and 2 (lo) and 1 and 3 (hi), matching the unpacked texel pairs.
    auto weights = [&](__m128i wt, __m256i& lo, __m256i& hi) ZS_AVX2_LAMBDA {
        const __m128i iw = _mm_sub_epi32(full, wt);
        const __m256i pairs = _mm256_set_m128i(_mm_unpackhi_epi32(iw, wt), _mm_unpacklo_epi32(iw, wt));
        lo = _mm256_shuffle_epi8(pairs, spreadLo);
        hi = _mm256_shuffle_epi8(pairs, spreadHi);
    };
    // (first * (256 - w) + second * w) >> 8 per channel, the first texel in lanes 0-3 and the
    // second in lanes 4-7 of each 128-bit half; the result in lanes 0-3.
    auto mix = [&](__m256i px16, __m256i wt) ZS_AVX2_LAMBDA {
        const __m256i m = _mm256_mullo_epi16(px16, wt);
        return _mm256_srli_epi16(_mm256_add_epi16(m, _mm256_bsrli_epi128(m, 8)), 8);
    };
    auto pair = [](const uint32_t* p) {
        long long v;
        std::memcpy(&v, p, sizeof v);
        return v;
    };
    int32_t u = w.U, v = w.V;
    for (int i = 0; i < n; i += 4, u += w.dU * 4, v += w.dV * 4) {
        const __m128i x0 = _mm_srai_epi32(U, 16), y0 = _mm_srai_epi32(V, 16);
        const __m128i xc = _mm_min_epi32(_mm_max_epi32(x0, xlo), xhi);
        const __m128i ya = _mm_min_epi32(_mm_max_epi32(y0, ylo), yhi);
        const __m128i yb = _mm_min_epi32(_mm_max_epi32(_mm_add_epi32(y0, one), ylo), yhi);
        const __m128i oa = _mm_add_epi32(_mm_mullo_epi32(ya, tw), xc);
        const __m128i ob = _mm_add_epi32(_mm_mullo_epi32(yb, tw), xc);
        const uint32_t* t = w.tex;
        const __m256i A = _mm256_setr_epi64x(pair(t + _mm_extract_epi32(oa, 0)), pair(t + _mm_extract_epi32(oa, 1)),
                                             pair(t + _mm_extract_epi32(oa, 2)), pair(t + _mm_extract_epi32(oa, 3)));
        const __m256i B = _mm256_setr_epi64x(pair(t + _mm_extract_epi32(ob, 0)), pair(t + _mm_extract_epi32(ob, 1)),
                                             pair(t + _mm_extract_epi32(ob, 2)), pair(t + _mm_extract_epi32(ob, 3)));
        __m256i wxLo, wxHi, wyLo, wyHi;
        weights(_mm_srli_epi32(_mm_add_epi32(_mm_and_si128(U, frac), half), 8), wxLo, wxHi);
        weights(_mm_srli_epi32(_mm_add_epi32(_mm_and_si128(V, frac), half), 8), wyLo, wyHi);
        const __m256i aLo = mix(_mm256_unpacklo_epi8(A, zero), wxLo), aHi = mix(_mm256_unpackhi_epi8(A, zero), wxHi);
        const __m256i bLo = mix(_mm256_unpacklo_epi8(B, zero), wxLo), bHi = mix(_mm256_unpackhi_epi8(B, zero), wxHi);
        const __m256i pLo = mix(_mm256_unpacklo_epi64(aLo, bLo), wyLo);  // pixels 0 and 2
        const __m256i pHi = mix(_mm256_unpacklo_epi64(aHi, bHi), wyHi);  // pixels 1 and 3
        const __m256i r = _mm256_unpacklo_epi64(pLo, pHi);
        const __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi16(r, r), _MM_SHUFFLE(3, 1, 2, 0));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(scratch + i), _mm256_castsi256_si128(packed));
        // The pixels of the span whose left column was moved.
        int moved = _mm_movemask_ps(_mm_castsi128_ps(_mm_xor_si128(_mm_cmpeq_epi32(xc, x0), _mm_set1_epi32(-1))));
        moved &= (1 << std::min(4, n - i)) - 1;
        while (moved) {
            const int k = __builtin_ctz(static_cast<unsigned>(moved));
            moved &= moved - 1;
            const int32_t uk = u + w.dU * k, vk = v + w.dV * k;
            const int x = uk >> 16, y = vk >> 16;
            const uint32_t wx = static_cast<uint32_t>(((uk & 0xFFFF) + 128) >> 8);
            const uint32_t wy = static_cast<uint32_t>(((vk & 0xFFFF) + 128) >> 8);
            const int xa = std::clamp(x, w.x0, w.x1), xb = std::clamp(x + 1, w.x0, w.x1);
            const int yA = std::clamp(y, w.y0, w.y1), yB = std::clamp(y + 1, w.y0, w.y1);
            const uint32_t* ra = w.tex + static_cast<size_t>(yA) * w.tw;
            const uint32_t* rb = w.tex + static_cast<size_t>(yB) * w.tw;
            scratch[i + k] = Lerp32(Lerp32(ra[xa], ra[xb], wx), Lerp32(rb[xa], rb[xb], wx), wy);
        }
        U = _mm_add_epi32(U, dU4);
        V = _mm_add_epi32(V, dV4);
    }
}

}  // namespace avx2
#endif

// A span of premultiplied pixels, tinted unless the tint is white, blended over the frame.
void BlendSpan(uint32_t* out, const uint32_t* src, int n, const Tint& t, uint32_t* scratch) {
#if ZS_RENDER_AVX2
    if (HasAvx2()) {
        if (t.white) avx2::BlendSpan<false>(out, src, n, t);
        else avx2::BlendSpan<true>(out, src, n, t);
        return;
    }
#endif
    if (!t.white) {
        if (src != scratch) std::memcpy(scratch, src, sizeof(uint32_t) * static_cast<size_t>(n));
        TintRow(scratch, n, t);
        src = scratch;
    }
    BlendRow(out, src, n);
}

uint32_t PremulColor(Color c) {
    float a = Mathf::Clamp01(c.a);
    uint32_t r = Color32::Channel(c.r * a), g = Color32::Channel(c.g * a), b = Color32::Channel(c.b * a),
             al = Color32::Channel(a);
    r = std::min(r, al); g = std::min(g, al); b = std::min(b, al);
    return r | (g << 8) | (b << 16) | (al << 24);
}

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

struct DMat {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    static DMat From(const Matrix2D& m) { return {m.a, m.b, m.c, m.d, m.tx, m.ty}; }
    DMat operator*(const DMat& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    bool Invert(DMat& out) const {
        double det = a * d - b * c;
        if (std::fabs(det) < 1e-14) return false;
        double id = 1.0 / det;
        out = {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
        return true;
    }
};

// Narrows [lo, hi) to the x where k * x + c0 lies in [0, 1).
inline void ClipAxis(double k, double c0, double& lo, double& hi) {
    if (std::fabs(k) < 1e-12) {
        if (c0 < 0 || c0 >= 1) hi = lo - 1;
        return;
    }
    double x0 = -c0 / k, x1 = (1.0 - c0) / k;
    if (k > 0) { lo = std::max(lo, x0); hi = std::min(hi, x1); }
    else { lo = std::max(lo, x1); hi = std::min(hi, x0); }
}

// static_cast<int>(std::ceil(x)) without the library's rounding, where that is defined.
inline int CeilInt(double x) {
    if (!(std::fabs(x) < 2147483647.0)) return static_cast<int>(std::ceil(x));
    const int i = static_cast<int>(x);  // toward zero
    return static_cast<double>(i) < x ? i + 1 : i;
}

// Scratch rows (main thread only): fetched texels, mixed texture rows.
uint32_t* RowBuffer(size_t n) {
    static std::vector<uint32_t> buf;
    if (buf.size() < n) buf.resize(n);
    return buf.data();
}

void Raster(const DrawItem& it, const DMat& worldToDev, Framebuffer& fb) {
    const int W = fb.width(), H = fb.height();
    const DMat M = worldToDev * DMat::From(it.toWorld);  // quad-local -> device pixels (y down)
    double xs[4] = {M.tx, M.a + M.tx, M.c + M.tx, M.a + M.c + M.tx};
    double ys[4] = {M.ty, M.b + M.ty, M.d + M.ty, M.b + M.d + M.ty};
    double bx0 = *std::min_element(xs, xs + 4), bx1 = *std::max_element(xs, xs + 4);
    double by0 = *std::min_element(ys, ys + 4), by1 = *std::max_element(ys, ys + 4);
    double cx0 = 0, cx1 = W, cy0 = 0, cy1 = H;
    if (it.clip.width > 0 && it.clip.height > 0) {
        cx0 = std::max(cx0, static_cast<double>(it.clip.x));
        cx1 = std::min(cx1, static_cast<double>(it.clip.x + it.clip.width));
        cy0 = std::max(cy0, static_cast<double>(H - (it.clip.y + it.clip.height)));
        cy1 = std::min(cy1, static_cast<double>(H - it.clip.y));
    }
    bx0 = std::max(bx0, cx0); bx1 = std::min(bx1, cx1);
    by0 = std::max(by0, cy0); by1 = std::min(by1, cy1);
    if (!(bx0 < bx1) || !(by0 < by1)) return;
    DMat inv;
    if (!M.Invert(inv)) return;

    // Texture space: texel coordinates of the source rectangle, clamped to the uploaded size.
    const Texture2D::Device* dev = it.texture ? &it.texture->device() : nullptr;
    double sx = 0, sy = 0, sw = 1, sh = 1;
    int ix0 = 0, ix1 = 1, iy0 = 0, iy1 = 1;
    if (dev) {
        if (dev->width <= 0 || dev->height <= 0) return;
        Rect r = it.source;
        if (!(r.width > 0 && r.height > 0)) r = Rect(0, 0, static_cast<float>(dev->width), static_cast<float>(dev->height));
        sx = r.x; sy = r.y; sw = r.width; sh = r.height;
        ix0 = std::clamp(static_cast<int>(std::floor(sx)), 0, dev->width - 1);
        iy0 = std::clamp(static_cast<int>(std::floor(sy)), 0, dev->height - 1);
        ix1 = std::clamp(static_cast<int>(std::ceil(sx + sw)), ix0 + 1, dev->width);
        iy1 = std::clamp(static_cast<int>(std::ceil(sy + sh)), iy0 + 1, dev->height);
    }
    const DMat T = DMat{sw, 0, 0, sh, sx, sy} * inv;  // device -> texel

    Color tintColor = it.color;
    const Material* mat = it.material;
    if (mat && mat != Material::DefaultSprite().get() && mat->HasProperty("_Color")) tintColor = tintColor * mat->color();
    const Shader* shader = mat ? mat->shader() : nullptr;
    PixelFunction pixelFn;
    ShaderContext ctx;
    DMat devToWorld;
    if (shader && shader->begin) {
        ctx.material = mat;
        ctx.texture = it.texture;
        ctx.sprite = it.sprite;
        ctx.renderer = it.renderer;
        ctx.tint = it.color;
        ctx.flipX = it.flipX;
        ctx.flipY = it.flipY;
        pixelFn = shader->begin(ctx);
        if (!pixelFn) return;
        if (!worldToDev.Invert(devToWorld)) return;
    }

    const Tint tint = MakeTint(tintColor);
    if (!pixelFn && tint.f[3] == 0) return;
    const uint32_t plain = PremulColor(tintColor);
    const double texelStep = std::sqrt(T.a * T.a + T.b * T.b);
    const bool bilinear = dev && !pixelFn && it.texture->filterMode() != FilterMode::Point && texelStep < 0.999;
    const int py0 = static_cast<int>(std::ceil(by0 - 0.5)), py1 = static_cast<int>(std::ceil(by1 - 0.5));
    const uint32_t* tex = dev ? dev->premul.data() : nullptr;
    const int tw = dev ? dev->width : 0;
    // Texel steps along a row in 16.16 fixed point, the same for every row.
    const int64_t dU = RoundHalfAway(T.a * 65536.0), dV = RoundHalfAway(T.b * 65536.0);
    // One span of pixels, and for the axis-aligned bilinear path the two mixed texture rows.
    const int span = ix1 - ix0;
    uint32_t* buf = RowBuffer(static_cast<size_t>(W) + static_cast<size_t>(span) + 8);
    uint32_t* mixed = buf + W;
#if ZS_RENDER_AVX2
    const bool avx2 = HasAvx2();
    // Nearest walks go in 32-bit lanes when every step fits. Pixel centres lie inside the quad,
    // so their texel coordinates stay within the source rectangle (give or take rounding and
    // the drift of the rounded step, under a texel): a source within 8192 texels of the origin
    // keeps all of them far below 2^30 in 16.16. Other quads are checked row by row.
    constexpr int64_t kLim = int64_t{1} << 30;
    auto fits = [&](int64_t a) { return a > -kLim && a < kLim; };
    const bool stepsFit = dU > -(1 << 24) && dU < (1 << 24) && dV > -(1 << 24) && dV < (1 << 24);
    const double reach = std::max({std::fabs(sx), std::fabs(sx + sw), std::fabs(sy), std::fabs(sy + sh)});
    const bool walk32 = avx2 && stepsFit && reach < 8192.0;
    avx2::Walk walk{tex, tw, 0, 0, static_cast<int32_t>(dU), static_cast<int32_t>(dV), ix0, ix1 - 1, iy0, iy1 - 1};
#endif
    auto inside = [](int64_t a, int lo, int hi) { return (a >> 16) >= lo && (a >> 16) < hi; };

    for (int py = py0; py < py1; ++py) {
        const double yc = py + 0.5;

        double lo = bx0, hi = bx1;
        ClipAxis(inv.a, inv.c * yc + inv.tx, lo, hi);
        ClipAxis(inv.b, inv.d * yc + inv.ty, lo, hi);
        if (!(lo < hi)) continue;
        int px0 = std::max(0, CeilInt(lo - 0.5));
        int px1 = std::min(W, CeilInt(hi - 0.5));
        if (px0 >= px1) continue;
        uint32_t* row = fb.row(py);
        const double xc = px0 + 0.5;
        const double u = T.a * xc + T.c * yc + T.tx, v = T.b * xc + T.d * yc + T.ty;

        if (!dev && !pixelFn) {
            if ((plain >> 24) == 255u) std::fill(row + px0, row + px1, plain);
            else if (plain >> 24)
                for (int px = px0; px < px1; ++px) row[px] = Over(plain, row[px]);
            continue;
        }
        const int n = px1 - px0;
        uint32_t* out = row + px0;
        if (pixelFn) {
            const float invW = dev ? 1.0f / static_cast<float>(dev->width) : 1.0f;
            const float invH = dev ? 1.0f / static_cast<float>(dev->height) : 1.0f;
            // The row's terms once; each sum keeps the order (a * x + c * y) + t.
            const double ru = T.c * yc, rv = T.d * yc, rx = devToWorld.c * yc, ry = devToWorld.d * yc;
            PixelInput in;
            in.screenY = H - 1 - py;
#if defined(__SSE2__)
            // u and v (and world x and y) side by side in double lanes, the same operations.
            const __m128d tA = _mm_set_pd(T.b, T.a), tR = _mm_set_pd(rv, ru), tT = _mm_set_pd(T.ty, T.tx);
            const __m128d tS = _mm_set_pd(invH, invW);
            const __m128d wA = _mm_set_pd(devToWorld.b, devToWorld.a), wR = _mm_set_pd(ry, rx);
            const __m128d wT = _mm_set_pd(devToWorld.ty, devToWorld.tx);
            double x = px0 + 0.5;  // whole numbers and a half: exact as it steps
            for (int i = 0; i < n; ++i, x += 1.0) {
                const __m128d X = _mm_set1_pd(x);
                const __m128 uv = _mm_cvtpd_ps(_mm_mul_pd(_mm_add_pd(_mm_add_pd(_mm_mul_pd(tA, X), tR), tT), tS));
                const __m128 wp = _mm_cvtpd_ps(_mm_add_pd(_mm_add_pd(_mm_mul_pd(wA, X), wR), wT));
                in.uv = {_mm_cvtss_f32(uv), _mm_cvtss_f32(_mm_shuffle_ps(uv, uv, 1))};
                in.world = {_mm_cvtss_f32(wp), _mm_cvtss_f32(_mm_shuffle_ps(wp, wp, 1))};
                in.screenX = px0 + i;
                buf[i] = PremulColorFast(pixelFn(in));
            }
#else
            for (int i = 0; i < n; ++i) {
                const double x = px0 + i + 0.5;
                in.uv = {static_cast<float>((T.a * x + ru + T.tx) * invW), static_cast<float>((T.b * x + rv + T.ty) * invH)};
                in.world = {static_cast<float>(devToWorld.a * x + rx + devToWorld.tx),
                            static_cast<float>(devToWorld.b * x + ry + devToWorld.ty)};
                in.screenX = px0 + i;
                buf[i] = PremulColorFast(pixelFn(in));
            }
#endif
            BlendRow(out, buf, n);
            continue;
        }

        // Texel coordinates in 16.16 fixed point, stepped along the row.
        int64_t U = RoundHalfAway(u * 65536.0), V = RoundHalfAway(v * 65536.0);

        if (bilinear && dV == 0) {
            // Axis-aligned: blend the two texture rows once, then only across per pixel.
            U -= 32768; V -= 32768;
            const int y0 = static_cast<int>(V >> 16);
            const uint32_t wy = static_cast<uint32_t>(((V & 0xFFFF) + 128) >> 8);
            const int ya = std::clamp(y0, iy0, iy1 - 1), yb = std::clamp(y0 + 1, iy0, iy1 - 1);
            const bool opaque = dev->rowKind[ya] == 1 && dev->rowKind[yb] == 1 && tint.f[3] == 256;
            if (dev->rowKind[ya] == 2 && dev->rowKind[yb] == 2) continue;
            const uint32_t* ra = tex + static_cast<size_t>(ya) * tw;
            const uint32_t* rb = tex + static_cast<size_t>(yb) * tw;
            // Only the texels this span reads (U only grows or only shrinks along it).
            const int64_t Uend = U + dU * (n - 1);
            const int k0 = std::clamp(static_cast<int>(std::min(U, Uend) >> 16), ix0, ix1 - 1) - ix0;
            const int k1 = std::clamp(static_cast<int>((std::max(U, Uend) >> 16) + 1), ix0, ix1 - 1) - ix0;
            for (int k = k0; k <= k1; ++k) mixed[k] = Lerp32(ra[ix0 + k], rb[ix0 + k], wy);
            for (int i = 0; i < n; ++i, U += dU) {
                const int x0 = static_cast<int>(U >> 16);
                const uint32_t wx = static_cast<uint32_t>(((U & 0xFFFF) + 128) >> 8);
                const int xa = std::clamp(x0, ix0, ix1 - 1) - ix0, xb = std::clamp(x0 + 1, ix0, ix1 - 1) - ix0;
                buf[i] = Lerp32(mixed[xa], mixed[xb], wx);
            }
            if (opaque && tint.white) std::memcpy(out, buf, sizeof(uint32_t) * static_cast<size_t>(n));
            else if (opaque) {
                TintRow(buf, n, tint);
                std::memcpy(out, buf, sizeof(uint32_t) * static_cast<size_t>(n));
            } else BlendSpan(out, buf, n, tint, buf);
            continue;
        }
        if (bilinear) {
            U -= 32768; V -= 32768;
#if ZS_RENDER_AVX2
            if (ix1 - ix0 >= 2 &&
                (walk32 || (avx2 && fits(U) && fits(U + dU * (n - 1)) && fits(V) && fits(V + dV * (n - 1)) && stepsFit))) {
                walk.U = static_cast<int32_t>(U);
                walk.V = static_cast<int32_t>(V);
                avx2::BilinearSpan(buf, n, walk);
                BlendSpan(out, buf, n, tint, buf);
                continue;
            }
#endif
            for (int i = 0; i < n; ++i, U += dU, V += dV) {
                int x0 = static_cast<int>(U >> 16), y0 = static_cast<int>(V >> 16);
                uint32_t wx = static_cast<uint32_t>(((U & 0xFFFF) + 128) >> 8);
                uint32_t wy = static_cast<uint32_t>(((V & 0xFFFF) + 128) >> 8);
                int xa = std::clamp(x0, ix0, ix1 - 1), xb = std::clamp(x0 + 1, ix0, ix1 - 1);
                int ya = std::clamp(y0, iy0, iy1 - 1), yb = std::clamp(y0 + 1, iy0, iy1 - 1);
                const uint32_t* ra = tex + static_cast<size_t>(ya) * tw;
                const uint32_t* rb = tex + static_cast<size_t>(yb) * tw;
                buf[i] = Lerp32(Lerp32(ra[xa], ra[xb], wx), Lerp32(rb[xa], rb[xb], wx), wy);
            }
            BlendSpan(out, buf, n, tint, buf);
            continue;
        }

        // Nearest texels.
        const int64_t Uend = U + dU * (n - 1), Vend = V + dV * (n - 1);
        if (dV == 0) {
            // Axis-aligned rows read one texture row: skip empty rows, copy opaque ones.
            const int iy = std::clamp(static_cast<int>(V >> 16), iy0, iy1 - 1);
            const uint8_t kind = dev->rowKind[iy];
            if (kind == 2) continue;
            const uint32_t* trow = tex + static_cast<size_t>(iy) * tw;
            if (dU == 65536 && (U >> 16) >= ix0 && (Uend >> 16) < ix1) {
                const uint32_t* src = trow + (U >> 16);  // one texel per pixel: read in place
                if (kind == 1 && tint.white) std::memcpy(out, src, sizeof(uint32_t) * static_cast<size_t>(n));
                else BlendSpan(out, src, n, tint, buf);
                continue;
            }
        }
#if ZS_RENDER_AVX2
        if (walk32 || (avx2 && fits(U) && fits(Uend) && fits(V) && fits(Vend) && stepsFit)) {
            walk.U = static_cast<int32_t>(U);
            walk.V = static_cast<int32_t>(V);
            if (tint.white) avx2::FetchSpan<false>(out, n, walk, tint, buf);
            else avx2::FetchSpan<true>(out, n, walk, tint, buf);
            continue;
        }
#endif
        // Fetch the row's texels, then tint and blend them as a run.
        if (dV == 0) {
            const int iy = std::clamp(static_cast<int>(V >> 16), iy0, iy1 - 1);
            const uint32_t* trow = tex + static_cast<size_t>(iy) * tw;
            uint32_t* dst = (dev->rowKind[iy] == 1 && tint.white) ? out : buf;
            for (int i = 0; i < n; ++i, U += dU) dst[i] = trow[std::clamp(static_cast<int>(U >> 16), ix0, ix1 - 1)];
            if (dst == out) continue;
        } else if (inside(U, ix0, ix1) && inside(Uend, ix0, ix1) && inside(V, iy0, iy1) && inside(Vend, iy0, iy1)) {
            // Both ends inside the source, so every texel between them is too.
            for (int i = 0; i < n; ++i, U += dU, V += dV)
                buf[i] = tex[static_cast<size_t>(V >> 16) * tw + static_cast<size_t>(U >> 16)];
        } else {
            for (int i = 0; i < n; ++i, U += dU, V += dV) {
                const int ix = std::clamp(static_cast<int>(U >> 16), ix0, ix1 - 1);
                const int iy = std::clamp(static_cast<int>(V >> 16), iy0, iy1 - 1);
                buf[i] = tex[static_cast<size_t>(iy) * tw + ix];
            }
        }
        BlendSpan(out, buf, n, tint, buf);
    }
}

bool KeyLess(const DrawList::Entry& x, const DrawList::Entry& y) {
    const size_t n = std::min(x.key.size(), y.key.size());
    for (size_t i = 0; i < n; ++i)
        if (x.key[i] != y.key[i]) return x.key[i] < y.key[i];
    if (x.key.size() != y.key.size()) return x.key.size() < y.key.size();
    return x.sequence < y.sequence;
}

// Sort path of a renderer: each enclosing sorting group (outermost first), then itself.
void RendererKey(const Renderer* r, std::vector<int64_t>& key) {
    key.clear();
    if (SortingGroup::liveCount() > 0) {
        std::vector<const SortingGroup*> groups;
        for (Transform* t = r->transform(); t; t = t->parent()) {
            auto* g = t->gameObject()->GetComponent<SortingGroup>();
            if (g && g->enabled()) groups.push_back(g);
        }
        for (auto it = groups.rbegin(); it != groups.rend(); ++it) {
            key.push_back(SortingLayer::GetLayerValueFromID((*it)->sortingLayerID()));
            key.push_back((*it)->sortingOrder());
            key.push_back(static_cast<int64_t>((*it)->creationIndex()));
        }
    }
    key.push_back(SortingLayer::GetLayerValueFromID(r->sortingLayerID()));
    key.push_back(r->sortingOrder());
    key.push_back(static_cast<int64_t>(r->creationIndex()));
}

DMat ScreenToDevice(int h) { return {1, 0, 0, -1, 0, static_cast<double>(h)}; }

}  // namespace

// ---------------------------------------------------------------- Screen

int Screen::width() { return g_screenW; }
int Screen::height() { return g_screenH; }
void Screen::SetResolution(int w, int h) {
    g_screenW = std::max(1, w);
    g_screenH = std::max(1, h);
    Graphics::framebuffer().Resize(g_screenW, g_screenH);
}

// ---------------------------------------------------------------- Graphics

Framebuffer& Graphics::framebuffer() {
    static Framebuffer fb(g_screenW, g_screenH);
    return fb;
}

int Graphics::AddWorldSubmitter(WorldSubmitter fn) {
    int id = ++g_nextId;
    g_submitters.push_back({id, std::move(fn), static_cast<int64_t>(Renderer::NextCreationIndex())});
    return id;
}
void Graphics::RemoveWorldSubmitter(int id) {
    g_submitters.erase(std::remove_if(g_submitters.begin(), g_submitters.end(), [id](auto& s) { return s.id == id; }),
                       g_submitters.end());
}
int Graphics::AddOverlay(OverlayFn fn, int order) {
    int id = ++g_nextId;
    g_overlays.push_back({id, order, std::move(fn)});
    std::stable_sort(g_overlays.begin(), g_overlays.end(), [](auto& a, auto& b) { return a.order < b.order; });
    return id;
}
void Graphics::RemoveOverlay(int id) {
    g_overlays.erase(std::remove_if(g_overlays.begin(), g_overlays.end(), [id](auto& s) { return s.id == id; }),
                     g_overlays.end());
}

Matrix2D Graphics::WorldToScreenMatrix(const Camera& cam, int w, int h) {
    Transform* t = cam.transform();
    Vector3 p = t ? t->position() : Vector3{};
    float ang = t ? t->WorldAngle() * Mathf::Deg2Rad : 0.0f;
    float c = std::cos(ang), s = std::sin(ang);
    float halfH = cam.orthographicSize(), halfW = halfH * cam.aspect();
    float kx = w / (2 * halfW), ky = h / (2 * halfH);
    // view = R(-angle) * (world - p); device x = view.x * kx + w/2, device y = h/2 - view.y * ky.
    Matrix2D view{c, -s, s, c, -(c * p.x + s * p.y), -(-s * p.x + c * p.y)};
    Matrix2D scr{kx, 0, 0, -ky, w * 0.5f, h * 0.5f};
    return scr * view;
}

void Graphics::DrawItem(const engine::DrawItem& item, const Matrix2D& worldToScreen, Framebuffer& fb) {
    Raster(item, DMat::From(worldToScreen), fb);
}

void Graphics::DrawItems(const std::vector<const engine::DrawItem*>& items, const Matrix2D& worldToScreen,
                         Framebuffer& fb) {
    DMat m = DMat::From(worldToScreen);
    for (auto* it : items)
        if (it) Raster(*it, m, fb);
}

void Graphics::RenderFrame() {
    Framebuffer& fb = framebuffer();
    if (fb.width() != g_screenW || fb.height() != g_screenH) fb.Resize(g_screenW, g_screenH);
    const int W = fb.width(), H = fb.height();
    int drawn = 0;

    for (Renderer* r : Renderer::all()) r->MarkVisible(false);
    std::vector<Camera*> cams = Camera::allCameras();
    if (cams.empty()) fb.Clear({0, 0, 0, 255});

    DrawList list;
    for (Camera* cam : cams) {
        if (cam->clearFlags() == CameraClearFlags::SolidColor) fb.Clear(Color32::FromColor(cam->backgroundColor()));
        const Matrix2D w2s = WorldToScreenMatrix(*cam, W, H);
        // The camera's view box, for visibility.
        Vector3 c0 = cam->ViewportToWorldPoint({0, 0, 0}), c1 = cam->ViewportToWorldPoint({1, 1, 0});
        Vector3 c2 = cam->ViewportToWorldPoint({0, 1, 0}), c3 = cam->ViewportToWorldPoint({1, 0, 0});
        float vx0 = std::min({c0.x, c1.x, c2.x, c3.x}), vx1 = std::max({c0.x, c1.x, c2.x, c3.x});
        float vy0 = std::min({c0.y, c1.y, c2.y, c3.y}), vy1 = std::max({c0.y, c1.y, c2.y, c3.y});

        list.Clear();
        list.applyRendererSorting = true;
        const int mask = cam->cullingMask();
        // Copy: a Submit may create or destroy renderers.
        std::vector<Renderer*> rs = Renderer::all();
        for (Renderer* r : rs) {
            if (!r->isActiveAndEnabled() || r->IsMarkedForDestroy()) continue;
            int layer = r->gameObject()->layer;
            if (layer >= 0 && layer < 32 && !((mask >> layer) & 1)) continue;
            Bounds b = r->bounds();
            Vector3 mn = b.min(), mx = b.max();
            if (mx.x < vx0 || mn.x > vx1 || mx.y < vy0 || mn.y > vy1) continue;
            r->MarkVisible(true);
            RendererKey(r, list.baseKey);
            list.currentLayerID = r->sortingLayerID();
            list.currentOrder = r->sortingOrder();
            r->Submit(list, *cam);
        }
        list.applyRendererSorting = false;
        auto subs = g_submitters;
        for (auto& s : subs) {
            list.baseKey = {s.creation};
            if (s.fn) s.fn(list, *cam);
        }
        std::sort(list.entries.begin(), list.entries.end(), KeyLess);
        const DMat m = DMat::From(w2s);
        for (auto& e : list.entries) Raster(e.item, m, fb);
        drawn += static_cast<int>(list.entries.size());
        Camera::onPostRender.Invoke(cam);
    }

    auto overlays = g_overlays;
    const DMat s2d = ScreenToDevice(H);
    for (auto& o : overlays) {
        list.Clear();
        list.applyRendererSorting = false;
        list.baseKey.clear();
        if (o.fn) o.fn(list, fb);
        for (auto& e : list.entries) Raster(e.item, s2d, fb);  // in the order added
        drawn += static_cast<int>(list.entries.size());
    }
    lastDrawCount = drawn;
    onFrameRendered.Invoke(fb);
}

bool Graphics::SaveScreenshot(const std::string& path) { return framebuffer().SavePNG(path, false); }

void Graphics::Install(Engine& e) {
    e.AddHook(Phase::Render, [] { RenderFrame(); });
}

}  // namespace engine
