#include "engine/render/PixelOps.h"

#include <cstring>
#include <type_traits>
#include <vector>

#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"

namespace engine::pixel {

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

namespace {

#if defined(__SSE2__)
// d * inv / 255 rounded as Over does, in 16-bit lanes: for t = d * inv + 128 < 65536,
// (t * 257) >> 16 equals (t + (t >> 8)) >> 8.
inline __m128i MulDiv255x8(__m128i d16, __m128i inv16) {
    return _mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(d16, inv16), _mm_set1_epi16(128)), _mm_set1_epi16(257));
}
#endif

}  // namespace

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
    return _mm256_setr_epi16(
        static_cast<short>(t.f[0]), static_cast<short>(t.f[1]), static_cast<short>(t.f[2]), static_cast<short>(t.f[3]),
        static_cast<short>(t.f[0]), static_cast<short>(t.f[1]), static_cast<short>(t.f[2]), static_cast<short>(t.f[3]),
        static_cast<short>(t.f[0]), static_cast<short>(t.f[1]), static_cast<short>(t.f[2]), static_cast<short>(t.f[3]),
        static_cast<short>(t.f[0]), static_cast<short>(t.f[1]), static_cast<short>(t.f[2]), static_cast<short>(t.f[3]));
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

template <bool kTint> ZS_AVX2 void BlendSpan(uint32_t* out, const uint32_t* src, int n, const Tint& t) {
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

ZS_AVX2 inline __m256i TexelIndex(__m256i U, __m256i V, __m256i xlo, __m256i xhi, __m256i ylo, __m256i yhi, __m256i tw) {
    const __m256i x = _mm256_min_epi32(_mm256_max_epi32(_mm256_srai_epi32(U, 16), xlo), xhi);
    const __m256i y = _mm256_min_epi32(_mm256_max_epi32(_mm256_srai_epi32(V, 16), ylo), yhi);
    return _mm256_add_epi32(_mm256_mullo_epi32(y, tw), x);
}

// The texel indices go eight at a time in vector lanes, the loads one by one into the scratch
// row (which has room for n + 7; faster here than a hardware gather), and the row is then
// tinted and blended as a span.
template <bool kTint> ZS_AVX2 void FetchSpan(uint32_t* out, int n, const Walk& w, const Tint& t, uint32_t* scratch) {
    const __m256i iota = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    __m256i U = _mm256_add_epi32(_mm256_set1_epi32(w.U), _mm256_mullo_epi32(_mm256_set1_epi32(w.dU), iota));
    __m256i V = _mm256_add_epi32(_mm256_set1_epi32(w.V), _mm256_mullo_epi32(_mm256_set1_epi32(w.dV), iota));
    const __m256i dU8 = _mm256_set1_epi32(w.dU * 8), dV8 = _mm256_set1_epi32(w.dV * 8);
    const __m256i xlo = _mm256_set1_epi32(w.x0), xhi = _mm256_set1_epi32(w.x1);
    const __m256i ylo = _mm256_set1_epi32(w.y0), yhi = _mm256_set1_epi32(w.y1);
    const __m256i tw = _mm256_set1_epi32(w.tw);
    // Whole groups of eight: the lanes past the span read clamped, valid texels into the
    // scratch row's spare room. The indices come out of the vector two at a time (indices are
    // never negative), which takes fewer steps than one by one.
    for (int i = 0; i < n; i += 8) {
        const __m256i ix = TexelIndex(U, V, xlo, xhi, ylo, yhi, tw);
        const __m128i lo = _mm256_castsi256_si128(ix), hi = _mm256_extracti128_si256(ix, 1);
        const uint64_t a = static_cast<uint64_t>(_mm_cvtsi128_si64(lo)),
                       b = static_cast<uint64_t>(_mm_extract_epi64(lo, 1));
        const uint64_t c = static_cast<uint64_t>(_mm_cvtsi128_si64(hi)),
                       d = static_cast<uint64_t>(_mm_extract_epi64(hi, 1));
        scratch[i] = w.tex[static_cast<uint32_t>(a)];
        scratch[i + 1] = w.tex[a >> 32];
        scratch[i + 2] = w.tex[static_cast<uint32_t>(b)];
        scratch[i + 3] = w.tex[b >> 32];
        scratch[i + 4] = w.tex[static_cast<uint32_t>(c)];
        scratch[i + 5] = w.tex[c >> 32];
        scratch[i + 6] = w.tex[static_cast<uint32_t>(d)];
        scratch[i + 7] = w.tex[d >> 32];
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

// (a * (256 - w) + b * w) >> 8 per channel, in 16-bit lanes: the sums stay under 65536.
ZS_AVX2 inline __m256i Mix16(__m256i a16, __m256i b16, __m256i w16) {
    const __m256i iw16 = _mm256_sub_epi16(_mm256_set1_epi16(256), w16);
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(a16, iw16), _mm256_mullo_epi16(b16, w16)), 8);
}

ZS_AVX2 void LerpRows(uint32_t* out, const uint32_t* a, const uint32_t* b, int n, uint32_t w) {
    const __m256i zero = _mm256_setzero_si256(), w16 = _mm256_set1_epi16(static_cast<short>(w));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i va = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + i));
        const __m256i vb = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + i));
        const __m256i lo = Mix16(_mm256_unpacklo_epi8(va, zero), _mm256_unpacklo_epi8(vb, zero), w16);
        const __m256i hi = Mix16(_mm256_unpackhi_epi8(va, zero), _mm256_unpackhi_epi8(vb, zero), w16);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_packus_epi16(lo, hi));
    }
    for (; i < n; ++i) out[i] = Lerp32(a[i], b[i], w);
}

ZS_AVX2 void LerpAcross(uint32_t* out, int n, const uint32_t* p, int32_t U, int32_t dU) {
    const __m256i iota = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i zero = _mm256_setzero_si256(), frac = _mm256_set1_epi32(0xFFFF), half = _mm256_set1_epi32(128);
    // A pixel's weight spread over the four channel lanes of its texel, as unpacked.
    const __m256i spreadLo = _mm256_setr_epi8(0, 1, 0, 1, 0, 1, 0, 1, 4, 5, 4, 5, 4, 5, 4, 5,  //
                                              0, 1, 0, 1, 0, 1, 0, 1, 4, 5, 4, 5, 4, 5, 4, 5);
    const __m256i spreadHi = _mm256_setr_epi8(8, 9, 8, 9, 8, 9, 8, 9, 12, 13, 12, 13, 12, 13, 12, 13,  //
                                              8, 9, 8, 9, 8, 9, 8, 9, 12, 13, 12, 13, 12, 13, 12, 13);
    __m256i Uv = _mm256_add_epi32(_mm256_set1_epi32(U), _mm256_mullo_epi32(_mm256_set1_epi32(dU), iota));
    const __m256i dU8 = _mm256_set1_epi32(dU * 8);
    int32_t u = U;
    for (int i = 0; i < n; i += 8, u += dU * 8) {
        // The group's texels start at its leftmost column.
        const int base = std::min(u, u + dU * 7) >> 16;
        const __m256i x0 = _mm256_srai_epi32(Uv, 16);
        const __m256i rel = _mm256_sub_epi32(x0, _mm256_set1_epi32(base));
        const __m256i A = _mm256_permutevar8x32_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + base)), rel);
        const __m256i B =
            _mm256_permutevar8x32_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + base + 1)), rel);
        const __m256i w = _mm256_srli_epi32(_mm256_add_epi32(_mm256_and_si256(Uv, frac), half), 8);
        const __m256i lo =
            Mix16(_mm256_unpacklo_epi8(A, zero), _mm256_unpacklo_epi8(B, zero), _mm256_shuffle_epi8(w, spreadLo));
        const __m256i hi =
            Mix16(_mm256_unpackhi_epi8(A, zero), _mm256_unpackhi_epi8(B, zero), _mm256_shuffle_epi8(w, spreadHi));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_packus_epi16(lo, hi));
        Uv = _mm256_add_epi32(Uv, dU8);
    }
}

// FloorInt of Shader.cpp on eight floats: toward zero, one less where that went up. Values out
// of int range come out as 0x80000000, which the callers' range checks turn away.
ZS_AVX2 inline __m256i FloorInt8(__m256 f) {
    const __m256i i = _mm256_cvttps_epi32(f);
    const __m256 up = _mm256_cmp_ps(_mm256_cvtepi32_ps(i), f, _CMP_GT_OQ);
    return _mm256_add_epi32(i, _mm256_castps_si256(up));  // true lanes are -1
}

// One 8-bit channel of eight packed pixels as floats: the middle bytes moved down by one
// shuffle each, rather than a shift and a mask.
template <int kCh> ZS_AVX2 inline __m256 Channel8(__m256i p) {
    if constexpr (kCh == 0) return _mm256_cvtepi32_ps(_mm256_and_si256(p, _mm256_set1_epi32(255)));
    else if constexpr (kCh == 3) return _mm256_cvtepi32_ps(_mm256_srli_epi32(p, 24));
    else {
        const __m256i pick =
            _mm256_setr_epi8(kCh, -1, -1, -1, kCh + 4, -1, -1, -1, kCh + 8, -1, -1, -1, kCh + 12, -1, -1, -1, kCh, -1,
                             -1, -1, kCh + 4, -1, -1, -1, kCh + 8, -1, -1, -1, kCh + 12, -1, -1, -1);
        return _mm256_cvtepi32_ps(_mm256_shuffle_epi8(p, pick));
    }
}

// min(max(x, 0), 1) * 255, as PremulColorFast levels a channel.
ZS_AVX2 inline __m256 Level8(__m256 x) {
    return _mm256_mul_ps(_mm256_min_ps(_mm256_max_ps(x, _mm256_setzero_ps()), _mm256_set1_ps(1.0f)),
                         _mm256_set1_ps(255.0f));
}

// Straight colour of eight bilinear samples of `tex` (SampleTexture's operations in the same
// order, so the same bits); the lanes outside `want` come out as anything.
struct Px8 {
    __m256 r, g, b, a;
};

// With kAlphaOnly only the alpha is worked out (the colours come out as anything).
template <bool kAlphaOnly = false>
ZS_AVX2 __attribute__((always_inline)) inline Px8 Sample8(const Texture2D* tex, __m256 u, __m256 v, __m256i want) {
    const Texture2D::Device& d = tex->device();
    const __m256 fw = _mm256_set1_ps(static_cast<float>(d.width)), fh = _mm256_set1_ps(static_cast<float>(d.height));
    const __m256 half = _mm256_set1_ps(0.5f), one = _mm256_set1_ps(1.0f), zero = _mm256_setzero_ps();
    const __m256i iw = _mm256_set1_epi32(d.width), ih = _mm256_set1_epi32(d.height);
    const bool repeat = tex->wrapMode() == TextureWrapMode::Repeat;
    const __m256 fx = _mm256_sub_ps(_mm256_mul_ps(u, fw), half);
    const __m256 fy = _mm256_sub_ps(_mm256_mul_ps(v, fh), half);
    const __m256i x0 = FloorInt8(fx), y0 = FloorInt8(fy);
    // Lanes whose four texels are at most one texel outside the texture, there wrapped or
    // clamped as the texture's wrap mode says (as SampleTexture's Wrap does for these); the
    // others go one by one.
    const __m256i okx = _mm256_and_si256(_mm256_cmpgt_epi32(x0, _mm256_set1_epi32(-2)), _mm256_cmpgt_epi32(iw, x0));
    const __m256i oky = _mm256_and_si256(_mm256_cmpgt_epi32(y0, _mm256_set1_epi32(-2)), _mm256_cmpgt_epi32(ih, y0));
    const __m256i ok = _mm256_and_si256(want, _mm256_and_si256(okx, oky));
    // Each lane's two texel pairs are 8-byte loads from the texture framed by its wrapped or
    // clamped edge texels; two lanes share a register, and a shuffle sorts them into corners.
    const int stride = d.width + 2;
    const __m256i oneI = _mm256_set1_epi32(1);
    const __m256i qv =
        _mm256_and_si256(_mm256_add_epi32(_mm256_mullo_epi32(_mm256_add_epi32(y0, oneI), _mm256_set1_epi32(stride)),
                                          _mm256_add_epi32(x0, oneI)),
                         ok);
    alignas(32) int qi[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(qi), qv);
    const uint32_t* framed = d.framed(repeat);
    auto pair = [&](int k, int off) ZS_AVX2_LAMBDA {
        long long t;
        std::memcpy(&t, framed + qi[k] + off, sizeof t);
        return t;
    };
    auto rows2 = [&](int k, int off) ZS_AVX2_LAMBDA {
        const __m128i lo = _mm_insert_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(framed + qi[k] + off)),
                                            pair(k + 1, off), 1);
        const __m128i hi = _mm_insert_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(framed + qi[k + 4] + off)),
                                            pair(k + 5, off), 1);
        return _mm256_castsi256_ps(_mm256_inserti128_si256(_mm256_castsi128_si256(lo), hi, 1));
    };
    const __m256 a01 = rows2(0, 0), a23 = rows2(2, 0), b01 = rows2(0, stride), b23 = rows2(2, stride);
    const __m256i p00 = _mm256_castps_si256(_mm256_shuffle_ps(a01, a23, _MM_SHUFFLE(2, 0, 2, 0)));
    const __m256i p10 = _mm256_castps_si256(_mm256_shuffle_ps(a01, a23, _MM_SHUFFLE(3, 1, 3, 1)));
    const __m256i p01 = _mm256_castps_si256(_mm256_shuffle_ps(b01, b23, _MM_SHUFFLE(2, 0, 2, 0)));
    const __m256i p11 = _mm256_castps_si256(_mm256_shuffle_ps(b01, b23, _MM_SHUFFLE(3, 1, 3, 1)));
    const __m256 tx = _mm256_sub_ps(fx, _mm256_cvtepi32_ps(x0)), ty = _mm256_sub_ps(fy, _mm256_cvtepi32_ps(y0));
    const __m256 ux = _mm256_sub_ps(one, tx), uy = _mm256_sub_ps(one, ty);
    const __m256 w0 = _mm256_mul_ps(ux, uy), w1 = _mm256_mul_ps(tx, uy), w2 = _mm256_mul_ps(ux, ty),
                 w3 = _mm256_mul_ps(tx, ty);
    // SampleTexture's sums start from zero: 0 + w0 * t is w0 * t to the bit, as w0 > 0 and t >= 0.
    __m256 c[4];
    auto sum = [&](auto ch) ZS_AVX2_LAMBDA {
        constexpr int k = decltype(ch)::value;
        __m256 acc = _mm256_mul_ps(w0, Channel8<k>(p00));
        acc = _mm256_add_ps(acc, _mm256_mul_ps(w1, Channel8<k>(p10)));
        acc = _mm256_add_ps(acc, _mm256_mul_ps(w2, Channel8<k>(p01)));
        c[k] = _mm256_add_ps(acc, _mm256_mul_ps(w3, Channel8<k>(p11)));
    };
    sum(std::integral_constant<int, 3>{});
    // Clear where nothing is covered.
    const __m256 covered = _mm256_cmp_ps(c[3], zero, _CMP_GT_OQ);
    Px8 s{zero, zero, zero, _mm256_and_ps(_mm256_div_ps(c[3], _mm256_set1_ps(255.0f)), covered)};
    if constexpr (!kAlphaOnly) {
        sum(std::integral_constant<int, 0>{});
        sum(std::integral_constant<int, 1>{});
        sum(std::integral_constant<int, 2>{});
        const __m256 inv = _mm256_div_ps(one, c[3]);
        s.r = _mm256_and_ps(_mm256_mul_ps(c[0], inv), covered);
        s.g = _mm256_and_ps(_mm256_mul_ps(c[1], inv), covered);
        s.b = _mm256_and_ps(_mm256_mul_ps(c[2], inv), covered);
    }
    int rest = _mm256_movemask_ps(_mm256_castsi256_ps(_mm256_andnot_si256(ok, want)));
    if (rest) {
        alignas(32) float lu[8], lv[8], lr[8], lg[8], lb[8], la[8];
        _mm256_store_ps(lu, u);
        _mm256_store_ps(lv, v);
        _mm256_store_ps(lr, s.r);
        _mm256_store_ps(lg, s.g);
        _mm256_store_ps(lb, s.b);
        _mm256_store_ps(la, s.a);
        while (rest) {
            const int k = __builtin_ctz(static_cast<unsigned>(rest));
            rest &= rest - 1;
            const Color e = ShaderContext::SampleTexture(tex, {lu[k], lv[k]});
            lr[k] = e.r;
            lg[k] = e.g;
            lb[k] = e.b;
            la[k] = e.a;
        }
        s = {_mm256_load_ps(lr), _mm256_load_ps(lg), _mm256_load_ps(lb), _mm256_load_ps(la)};
    }
    return s;
}

// Mathf::Clamp01 on eight lanes: v < 0 ? 0 : (v > 1 ? 1 : v), NaN kept.
ZS_AVX2 inline __m256 Clamp01x8(__m256 v) {
    const __m256 zero = _mm256_setzero_ps(), one = _mm256_set1_ps(1.0f);
    return _mm256_blendv_ps(_mm256_blendv_ps(v, one, _mm256_cmp_ps(v, one, _CMP_GT_OQ)), zero,
                            _mm256_cmp_ps(v, zero, _CMP_LT_OQ));
}

// PremulColorFast on eight straight colours.
ZS_AVX2 inline __m256i Premul8(const Px8& c) {
    const __m256 ac = Clamp01x8(c.a);
    const __m256 la = Level8(ac);
    const __m256i qr = _mm256_cvtps_epi32(_mm256_min_ps(Level8(_mm256_mul_ps(c.r, ac)), la));
    const __m256i qg = _mm256_cvtps_epi32(_mm256_min_ps(Level8(_mm256_mul_ps(c.g, ac)), la));
    const __m256i qb = _mm256_cvtps_epi32(_mm256_min_ps(Level8(_mm256_mul_ps(c.b, ac)), la));
    const __m256i qa = _mm256_cvtps_epi32(la);
    return _mm256_or_si256(_mm256_or_si256(qr, _mm256_slli_epi32(qg, 8)),
                           _mm256_or_si256(_mm256_slli_epi32(qb, 16), _mm256_slli_epi32(qa, 24)));
}

ZS_AVX2 inline Px8 Tinted8(const Px8& s, Color tint) {
    return {_mm256_mul_ps(s.r, _mm256_set1_ps(tint.r)), _mm256_mul_ps(s.g, _mm256_set1_ps(tint.g)),
            _mm256_mul_ps(s.b, _mm256_set1_ps(tint.b)), _mm256_mul_ps(s.a, _mm256_set1_ps(tint.a))};
}

ZS_AVX2 inline __m256i LiveLanes(int left) {
    return _mm256_cmpgt_epi32(_mm256_set1_epi32(left), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
}

ZS_AVX2 void SampleTintSpan(uint32_t* out, const float* u, const float* v, int n, const Texture2D* tex, Color tint) {
    for (int i = 0; i < n; i += 8) {
        const Px8 c = Tinted8(Sample8(tex, _mm256_loadu_ps(u + i), _mm256_loadu_ps(v + i), LiveLanes(n - i)), tint);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), Premul8(c));
    }
}

// The stamps go one after another over the whole span rather than all of them per group of
// eight: each pass is then a loop without data-dependent turns but for its stamp's edges,
// and the samples of neighbouring groups overlap. Every pixel still meets its stamps in
// order, with the same operations.
ZS_AVX2 void StampSpan(uint32_t* out, const float* u, const float* v, int n, const Texture2D* tex, Color tint,
                       const ShaderPlainOutside& program, bool onto) {
    const __m256 zero = _mm256_setzero_ps(), one = _mm256_set1_ps(1.0f), half = _mm256_set1_ps(0.5f);
    const __m256 absMask = _mm256_castsi256_ps(_mm256_set1_epi32(0x7FFFFFFF));
    const __m256 scaleX = _mm256_set1_ps(program.stampScale.x), scaleY = _mm256_set1_ps(program.stampScale.y);
    const ShaderStamp* stamps = program.stamps.data();
    const size_t count = program.stamps.size();
    // The span's colours, its stamp coordinates and its cuts, eight floats per group.
    struct alignas(32) Lanes {
        float f[8];
    };
    static thread_local std::vector<Lanes> rows;
    const size_t groups = static_cast<size_t>(n + 7) / 8;
    if (rows.size() < 8 * groups) rows.resize(8 * groups);
    __m256 *R = reinterpret_cast<__m256*>(rows.data()), *G = R + groups, *B = G + groups, *A = B + groups;
    __m256 *X = A + groups, *Y = X + groups, *C = Y + groups, *todo = C + groups;
    // x * 1 is x to the bit.
    const bool white = tint.r == 1.0f && tint.g == 1.0f && tint.b == 1.0f && tint.a == 1.0f;
    int any = 0;
    for (size_t g = 0; g < groups; ++g) {
        const int i = static_cast<int>(8 * g);
        const __m256 U = _mm256_loadu_ps(u + i), V = _mm256_loadu_ps(v + i);
        const __m256i live = LiveLanes(n - i);
        const Px8 c = white ? Sample8(tex, U, V, live) : Tinted8(Sample8(tex, U, V, live), tint);
        R[g] = c.r;
        G[g] = c.g;
        B[g] = c.b;
        A[g] = c.a;
        X[g] = _mm256_mul_ps(U, scaleX);
        Y[g] = _mm256_mul_ps(V, scaleY);
        C[g] = zero;
        // A pixel that starts clear stays clear whatever the stamps do.
        todo[g] = _mm256_and_ps(_mm256_castsi256_ps(live), _mm256_cmp_ps(c.a, zero, _CMP_GT_OQ));
        any |= _mm256_movemask_ps(todo[g]);
    }
    if (any && count) {
        // The stamp's lanes of group g, and where in its picture they fall.
        auto in = [&](const ShaderStamp& s, size_t g) ZS_AVX2_LAMBDA {
            const __m256 dx = _mm256_sub_ps(X[g], _mm256_set1_ps(s.cx)), dy = _mm256_sub_ps(Y[g], _mm256_set1_ps(s.cy));
            const __m256 h = _mm256_set1_ps(s.side * 0.5f);
            // |dx| < h and |dy| < h (neither is NaN here).
            const __m256 far = _mm256_max_ps(_mm256_and_ps(dx, absMask), _mm256_and_ps(dy, absMask));
            return _mm256_and_ps(todo[g], _mm256_cmp_ps(far, h, _CMP_LT_OQ));
        };
        auto place = [&](const ShaderStamp& s, size_t g, __m256& su, __m256& sv) ZS_AVX2_LAMBDA {
            const __m256 dx = _mm256_sub_ps(X[g], _mm256_set1_ps(s.cx)), dy = _mm256_sub_ps(Y[g], _mm256_set1_ps(s.cy));
            const __m256 side = _mm256_set1_ps(s.side);
            su = _mm256_add_ps(half, _mm256_div_ps(_mm256_mul_ps(_mm256_set1_ps(s.sx), dx), side));
            sv = _mm256_add_ps(half, _mm256_div_ps(_mm256_mul_ps(_mm256_set1_ps(s.sy), dy), side));
        };
        // The groups a stamp meets, found for 64 groups at a time without a turn per group.
        auto hits = [&](const ShaderStamp& s, auto&& fn) ZS_AVX2_LAMBDA {
            for (size_t g0 = 0; g0 < groups; g0 += 64) {
                const size_t g1 = std::min(groups, g0 + 64);
                uint64_t bits = 0;
                for (size_t g = g0; g < g1; ++g)
                    bits |= static_cast<uint64_t>(_mm256_movemask_ps(in(s, g)) != 0) << (g - g0);
                for (; bits; bits &= bits - 1) fn(g0 + static_cast<size_t>(__builtin_ctzll(bits)));
            }
        };
        // Cuts first (they only touch alpha): where a pixel ends up clear, its colour does not
        // matter, so the pictures laid over it need not be sampled.
        bool cuts = false;
        for (size_t k = 0; k < count; ++k) {
            const ShaderStamp& s = stamps[k];
            if (s.op != ShaderStamp::Op::Cut) continue;
            hits(s, [&](size_t g) ZS_AVX2_LAMBDA {
                const __m256 lanes = in(s, g);
                __m256 su, sv;
                place(s, g, su, sv);
                const __m256 ha = Sample8<true>(s.texture, su, sv, _mm256_castps_si256(lanes)).a;
                const __m256 raised = _mm256_blendv_ps(C[g], ha, _mm256_cmp_ps(C[g], ha, _CMP_LT_OQ));
                C[g] = _mm256_blendv_ps(C[g], raised, lanes);
                cuts = true;
            });
        }
        // Without a cut, c.a * (1 - 0) is c.a to the bit.
        if (cuts)
            for (size_t g = 0; g < groups; ++g) {
                A[g] = _mm256_mul_ps(A[g], _mm256_sub_ps(one, Clamp01x8(C[g])));
                todo[g] = _mm256_and_ps(todo[g], _mm256_cmp_ps(A[g], zero, _CMP_GT_OQ));
            }
        for (size_t k = 0; k < count; ++k) {
            const ShaderStamp& s = stamps[k];
            if (s.op != ShaderStamp::Op::Mix) continue;
            hits(s, [&](size_t g) ZS_AVX2_LAMBDA {
                const __m256 lanes = in(s, g);
                __m256 su, sv;
                place(s, g, su, sv);
                const Px8 b = Sample8(s.texture, su, sv, _mm256_castps_si256(lanes));
                const __m256 w = Clamp01x8(b.a);
                R[g] = _mm256_blendv_ps(R[g], _mm256_add_ps(R[g], _mm256_mul_ps(_mm256_sub_ps(b.r, R[g]), w)), lanes);
                G[g] = _mm256_blendv_ps(G[g], _mm256_add_ps(G[g], _mm256_mul_ps(_mm256_sub_ps(b.g, G[g]), w)), lanes);
                B[g] = _mm256_blendv_ps(B[g], _mm256_add_ps(B[g], _mm256_mul_ps(_mm256_sub_ps(b.b, B[g]), w)), lanes);
            });
        }
    }
    if (!onto) {
        for (size_t g = 0; g < groups; ++g)
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 8 * g), Premul8({R[g], G[g], B[g], A[g]}));
        return;
    }
    // Onto the frame, as BlendRow would put them.
    size_t g = 0;
    for (; 8 * g + 8 <= static_cast<size_t>(n); ++g) Put8(out + 8 * g, Premul8({R[g], G[g], B[g], A[g]}));
    if (g < groups) PutMasked(out + 8 * g, Premul8({R[g], G[g], B[g], A[g]}), TailMask(n - static_cast<int>(8 * g)));
}

template void FetchSpan<false>(uint32_t*, int, const Walk&, const Tint&, uint32_t*);
template void FetchSpan<true>(uint32_t*, int, const Walk&, const Tint&, uint32_t*);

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
    r = std::min(r, al);
    g = std::min(g, al);
    b = std::min(b, al);
    return r | (g << 8) | (b << 16) | (al << 24);
}

}  // namespace engine::pixel
