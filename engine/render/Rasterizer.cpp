#include "engine/render/Rasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "engine/render/PixelOps.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"

namespace engine::raster {

using namespace pixel;

namespace {

// Narrows [lo, hi) to the x where k * x + c0 lies in [0, 1).
inline void ClipAxis(double k, double c0, double& lo, double& hi) {
    if (std::fabs(k) < 1e-12) {
        if (c0 < 0 || c0 >= 1) hi = lo - 1;
        return;
    }
    double x0 = -c0 / k, x1 = (1.0 - c0) / k;
    if (k > 0) {
        lo = std::max(lo, x0);
        hi = std::min(hi, x1);
    } else {
        lo = std::max(lo, x1);
        hi = std::min(hi, x0);
    }
}

// static_cast<int>(std::ceil(x)) without the library's rounding, where that is defined.
inline int CeilInt(double x) {
    if (!(std::fabs(x) < 2147483647.0)) return static_cast<int>(std::ceil(x));
    const int i = static_cast<int>(x);  // toward zero
    return static_cast<double>(i) < x ? i + 1 : i;
}

#if ZS_RENDER_AVX2
// RowSpans for whole groups of four rows; returns the first row not done. Both of inv's x
// factors are far from zero (ClipAxis's other case).
ZS_AVX2 int RowSpansAvx2(const DMat& inv, double bx0, double bx1, int py0, int py1, int W, int* spans) {
    const __m256d ka = _mm256_set1_pd(inv.a), kb = _mm256_set1_pd(inv.b);
    const __m256d ca = _mm256_set1_pd(inv.c), ta = _mm256_set1_pd(inv.tx);
    const __m256d cb = _mm256_set1_pd(inv.d), tb = _mm256_set1_pd(inv.ty);
    const __m256d one = _mm256_set1_pd(1.0), signBit = _mm256_set1_pd(-0.0);
    const __m256d offs = _mm256_setr_pd(0.5, 1.5, 2.5, 3.5);
    // lo and hi after one axis: k > 0 takes (-c0 / k, (1 - c0) / k), k < 0 the other way round.
    auto clip = [&](__m256d k, __m256d c0, bool up, __m256d& lo, __m256d& hi) ZS_AVX2_LAMBDA {
        const __m256d x0 = _mm256_div_pd(_mm256_xor_pd(c0, signBit), k);
        const __m256d x1 = _mm256_div_pd(_mm256_sub_pd(one, c0), k);
        // std::max(lo, x) is x where lo < x, else lo; std::min(hi, x) is x where x < hi.
        lo = _mm256_max_pd(up ? x0 : x1, lo);
        hi = _mm256_min_pd(up ? x1 : x0, hi);
    };
    alignas(32) double los[4], his[4];
    int py = py0;
    for (; py + 4 <= py1; py += 4) {
        const __m256d yc = _mm256_add_pd(_mm256_set1_pd(static_cast<double>(py)), offs);
        __m256d lo = _mm256_set1_pd(bx0), hi = _mm256_set1_pd(bx1);
        clip(ka, _mm256_add_pd(_mm256_mul_pd(ca, yc), ta), inv.a > 0, lo, hi);
        clip(kb, _mm256_add_pd(_mm256_mul_pd(cb, yc), tb), inv.b > 0, lo, hi);
        _mm256_store_pd(los, lo);
        _mm256_store_pd(his, hi);
        for (int k = 0; k < 4; ++k) {
            int* out = spans + 2 * (py + k - py0);
            out[0] = 0;
            out[1] = 0;
            if (!(los[k] < his[k])) continue;
            out[0] = std::max(0, CeilInt(los[k] - 0.5));
            out[1] = std::min(W, CeilInt(his[k] - 0.5));
        }
    }
    return py;
}
#endif

// The pixels of rows py0 .. py1 - 1 whose centres lie in the quad, between the box's bx0 and bx1:
// [spans[2 k], spans[2 k + 1]) for row py0 + k, empty when the first is not below the second.
void RowSpans(const DMat& inv, double bx0, double bx1, int py0, int py1, int W, int* spans) {
    int py = py0;
#if ZS_RENDER_AVX2
    // Four rows at a time in double lanes: the same operations, so the same bounds; the
    // divisions then overlap rather than wait on each other.
    if (HasAvx2() && std::fabs(inv.a) >= 1e-12 && std::fabs(inv.b) >= 1e-12)
        py = RowSpansAvx2(inv, bx0, bx1, py0, py1, W, spans);
#endif
    for (; py < py1; ++py) {
        int* out = spans + 2 * (py - py0);
        const double yc = py + 0.5;
        double lo = bx0, hi = bx1;
        ClipAxis(inv.a, inv.c * yc + inv.tx, lo, hi);
        ClipAxis(inv.b, inv.d * yc + inv.ty, lo, hi);
        out[0] = 0;
        out[1] = 0;
        if (!(lo < hi)) continue;
        out[0] = std::max(0, CeilInt(lo - 0.5));
        out[1] = std::min(W, CeilInt(hi - 0.5));
    }
}

// The pixels from floor(a) - 1 to ceil(b) + 1 of [0, n), or more; truncation in place of the
// library's floor and ceil, which cost a call per row.
inline void SpareEnds(double a, double b, int n, int& i0, int& i1) {
    i0 = std::max(0, static_cast<int>(std::max(a, -2.0)) - 2);
    i1 = std::min(n, static_cast<int>(std::clamp(b, -2.0, static_cast<double>(n))) + 3);
}

// The pixels of a row whose texel position lies in a texture's hull widened by kMargin
// texels: every texel that nearest or bilinear sampling (integer or float) reads for the
// others is clear.
struct HullSpan {
    static constexpr double kMargin = 3;
    double lo[4]{}, hi[4]{}, step[4]{}, inv[4]{};
    HullSpan() = default;
    HullSpan(const Texture2D::Device* d, double dx, double dy) {
        if (!d) return;
        const double widen[4] = {kMargin, kMargin, 2 * kMargin, 2 * kMargin};
        // Texel (x, y) covers [x, x + 1) x [y, y + 1).
        const double extra[4][2] = {{0, 1}, {0, 1}, {0, 2}, {-1, 1}};
        step[0] = dx;
        step[1] = dy;
        step[2] = dx + dy;
        step[3] = dx - dy;
        for (int k = 0; k < 4; ++k) {
            lo[k] = d->hullMin[k] + extra[k][0] - widen[k];
            hi[k] = d->hullMax[k] + extra[k][1] + widen[k];
            inv[k] = std::fabs(step[k]) < 1e-9 ? 0 : 1.0 / step[k];
        }
    }
    // [i0, i1) of the n pixels from texel position (X, Y), with a pixel to spare either side.
    void Trim(double X, double Y, int n, int& i0, int& i1) const {
        const double at[4] = {X, Y, X + Y, X - Y};
        double a = 0, b = n - 1;
        for (int k = 0; k < 4; ++k) {
            if (inv[k] == 0) {
                if (at[k] < lo[k] || at[k] > hi[k]) {
                    i0 = i1 = 0;
                    return;
                }
                continue;
            }
            double t0 = (lo[k] - at[k]) * inv[k], t1 = (hi[k] - at[k]) * inv[k];
            if (t0 > t1) std::swap(t0, t1);
            a = std::max(a, t0);
            b = std::min(b, t1);
        }
        if (!(a <= b + 2)) {
            i0 = i1 = 0;
            return;
        }
        SpareEnds(a, b, n, i0, i1);
    }
};

// The widened hull within the texture, so that no sample near it wraps round.
inline bool HullInside(const Texture2D::Device& d, double margin) {
    return d.hullMin[0] - margin >= 0 && d.hullMax[0] + 1 + margin <= d.width && d.hullMin[1] - margin >= 0 &&
           d.hullMax[1] + 1 + margin <= d.height;
}

#if ZS_RENDER_AVX2
// The float uv of n pixels from x: u = ((a * x + r) + t) * s in doubles, as the per-pixel
// loop computes it, four pixels at a time.
ZS_AVX2 void UvRow(float* fu, float* fv, int n, double x, double au, double ru, double tu, float su, double av,
                   double rv, double tv, float sv) {
    const __m256d Au = _mm256_set1_pd(au), Ru = _mm256_set1_pd(ru), Tu = _mm256_set1_pd(tu);
    const __m256d Su = _mm256_set1_pd(static_cast<double>(su));
    const __m256d Av = _mm256_set1_pd(av), Rv = _mm256_set1_pd(rv), Tv = _mm256_set1_pd(tv);
    const __m256d Sv = _mm256_set1_pd(static_cast<double>(sv));
    __m256d X = _mm256_add_pd(_mm256_set1_pd(x), _mm256_setr_pd(0, 1, 2, 3));
    const __m256d four = _mm256_set1_pd(4);
    for (int i = 0; i < n; i += 4) {
        _mm_storeu_ps(fu + i,
                      _mm256_cvtpd_ps(_mm256_mul_pd(_mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(Au, X), Ru), Tu), Su)));
        _mm_storeu_ps(fv + i,
                      _mm256_cvtpd_ps(_mm256_mul_pd(_mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(Av, X), Rv), Tv), Sv)));
        X = _mm256_add_pd(X, four);
    }
}
#endif

// A row's first texel position, in texels and in 16.16.
struct RowStart {
    double u, v;
    int64_t U, V;
};

// Per-thread scratch: fetched texels, mixed texture rows, uv of a row, row spans and starts.
struct Scratch {
    std::vector<RowStart> starts;
    std::vector<uint32_t> rows;
#if ZS_RENDER_AVX2
    std::vector<float> uv;
    std::vector<uint32_t> near;
    uint32_t nearMark = 1;
    ShaderPlainOutside program;    // an item's stamps
    std::vector<float> uvAll;      // the uv of all an item's rows, one after another
    std::vector<uint32_t> shaded;  // and their colours
#endif
    std::vector<int> spans;
};

Scratch& ThreadScratch() {
    thread_local Scratch s;
    return s;
}

}  // namespace

// Everything the rows of one item read, worked out once for the item: the rows themselves
// may then be drawn in any order and by any thread, each row as it would be alone.
struct Prepared {
    const DrawItem* it = nullptr;
    int W = 0, H = 0;
    DMat inv, T, devToWorld;
    double bx0 = 0, bx1 = 0;
    int py0 = 0, py1 = 0;
    const Texture2D::Device* dev = nullptr;
    int ix0 = 0, ix1 = 1, iy0 = 0, iy1 = 1;
    Tint tint{};
    uint32_t plain = 0;
    bool bilinear = false;
    const uint32_t* tex = nullptr;
    int tw = 0;
    int64_t dU = 0, dV = 0;
    int span = 0;
    HullSpan hull;
    bool hullTrim = false;
#if ZS_RENDER_AVX2
    bool avx2 = false, stepsFit = false, walk32 = false;
    avx2::Walk walk{};
#endif
    // The shader's part: its context (which its pixel function may hold on to), the function,
    // and what it told of itself: `told` while the item is drawn at once, else its stamps kept
    // by the caller.
    ShaderContext ctx;
    PixelFunction pixelFn;
    const ShaderPlainOutside* told = nullptr;
    Color plainTint;
    Vector2 stampScale;
    const ShaderStamp* stamps = nullptr;
    size_t stampCount = 0, stampOffset = 0;
    bool plainSpans = false, stampSpans = false;
    // The shader's own function is called for some pixels: main thread only.
    bool callsShader = false;
};

namespace {

// Sets `p` up for `it`; false when nothing of it is drawn. Runs the shader's begin, which
// tells of itself in `plainOut`.
bool Prepare(const DrawItem& it, const DMat& worldToDev, const Framebuffer& fb, ShaderPlainOutside& plainOut, Prepared& p) {
    p.it = &it;
    p.pixelFn = nullptr;
    p.plainSpans = p.stampSpans = p.callsShader = false;
    const int W = fb.width(), H = fb.height();
    p.W = W;
    p.H = H;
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
    bx0 = std::max(bx0, cx0);
    bx1 = std::min(bx1, cx1);
    by0 = std::max(by0, cy0);
    by1 = std::min(by1, cy1);
    if (!(bx0 < bx1) || !(by0 < by1)) return false;
    DMat& inv = p.inv;
    if (!M.Invert(inv)) return false;
    p.bx0 = bx0;
    p.bx1 = bx1;

    // Texture space: texel coordinates of the source rectangle, clamped to the uploaded size.
    const Texture2D::Device* dev = it.texture ? &it.texture->device() : nullptr;
    p.dev = dev;
    double sx = 0, sy = 0, sw = 1, sh = 1;
    int ix0 = 0, ix1 = 1, iy0 = 0, iy1 = 1;
    if (dev) {
        if (dev->width <= 0 || dev->height <= 0) return false;
        Rect r = it.source;
        if (!(r.width > 0 && r.height > 0))
            r = Rect(0, 0, static_cast<float>(dev->width), static_cast<float>(dev->height));
        sx = r.x;
        sy = r.y;
        sw = r.width;
        sh = r.height;
        ix0 = std::clamp(static_cast<int>(std::floor(sx)), 0, dev->width - 1);
        iy0 = std::clamp(static_cast<int>(std::floor(sy)), 0, dev->height - 1);
        ix1 = std::clamp(static_cast<int>(std::ceil(sx + sw)), ix0 + 1, dev->width);
        iy1 = std::clamp(static_cast<int>(std::ceil(sy + sh)), iy0 + 1, dev->height);
    }
    p.ix0 = ix0;
    p.ix1 = ix1;
    p.iy0 = iy0;
    p.iy1 = iy1;
    const DMat T = DMat{sw, 0, 0, sh, sx, sy} * inv;  // device -> texel
    p.T = T;

    Color tintColor = it.color;
    const Material* mat = it.material;
    if (mat && mat != Material::DefaultSprite().get() && mat->hasColor()) tintColor = tintColor * mat->color();
    const Shader* shader = mat ? mat->shader() : nullptr;
    PixelFunction& pixelFn = p.pixelFn;
    ShaderContext& ctx = p.ctx;
    p.told = &plainOut;
    if (shader && shader->begin) {
        ctx.material = mat;
        ctx.texture = it.texture;
        ctx.sprite = it.sprite;
        ctx.renderer = it.renderer;
        ctx.tint = it.color;
        ctx.flipX = it.flipX;
        ctx.flipY = it.flipY;
        plainOut.active = false;
        plainOut.regions.clear();
        plainOut.stamped = false;
        plainOut.stamps.clear();
        ctx.plainOutside = &plainOut;
        pixelFn = shader->begin(ctx);
        if (!pixelFn) return false;
        if (!worldToDev.Invert(p.devToWorld)) return false;
    }
    p.callsShader = static_cast<bool>(pixelFn);
#if ZS_RENDER_AVX2 && defined(__SSE2__)
    // The shader's plain part done here: a bilinear texture sampled eight pixels at a time.
    const bool plainSpans = pixelFn && plainOut.active && dev && dev->width >= 2 && dev->height >= 2 &&
                            it.texture->filterMode() != FilterMode::Point && HasAvx2();
    // And the shader's whole function, when it is given as stamps of bilinear pictures.
    bool stampSpans = plainSpans && plainOut.stamped;
    for (const ShaderStamp& s : plainOut.stamps)
        if (!s.texture || s.texture->device().width <= 0 || s.texture->device().height <= 0 ||
            s.texture->filterMode() == FilterMode::Point)
            stampSpans = false;
    p.plainSpans = plainSpans;
    p.stampSpans = stampSpans;
    p.plainTint = plainOut.tint;
    p.stampScale = plainOut.stampScale;
    p.stamps = plainOut.stamps.data();
    p.stampCount = plainOut.stamps.size();
    if (stampSpans) p.callsShader = false;
#endif

    p.tint = MakeTint(tintColor);
    if (!pixelFn && p.tint.f[3] == 0) return false;
    p.plain = PremulColor(tintColor);
    const double texelStep = std::sqrt(T.a * T.a + T.b * T.b);
    p.bilinear = dev && !pixelFn && it.texture->filterMode() != FilterMode::Point && texelStep < 0.999;
    p.py0 = static_cast<int>(std::ceil(by0 - 0.5));
    p.py1 = static_cast<int>(std::ceil(by1 - 0.5));
    p.tex = dev ? dev->premul.data() : nullptr;
    p.tw = dev ? dev->width : 0;
    // Texel steps along a row in 16.16 fixed point, the same for every row.
    p.dU = RoundHalfAway(T.a * 65536.0);
    p.dV = RoundHalfAway(T.b * 65536.0);
    // One span of pixels, and for the axis-aligned bilinear path the two mixed texture rows.
    p.span = ix1 - ix0;
#if ZS_RENDER_AVX2
    p.avx2 = HasAvx2();
    // Nearest walks go in 32-bit lanes when every step fits. Pixel centres lie inside the quad,
    // so their texel coordinates stay within the source rectangle (give or take rounding and
    // the drift of the rounded step, under a texel): a source within 8192 texels of the origin
    // keeps all of them far below 2^30 in 16.16. Other quads are checked row by row.
    const int64_t dU = p.dU, dV = p.dV;
    p.stepsFit = dU > -(1 << 24) && dU < (1 << 24) && dV > -(1 << 24) && dV < (1 << 24);
    const double reach = std::max({std::fabs(sx), std::fabs(sx + sw), std::fabs(sy), std::fabs(sy + sh)});
    p.walk32 = p.avx2 && p.stepsFit && reach < 8192.0;
    p.walk = {p.tex, p.tw, 0, 0, static_cast<int32_t>(dU), static_cast<int32_t>(dV), ix0, ix1 - 1, iy0, iy1 - 1};
#endif

    // Rows are cut to the texture's hull where what is drawn outside it is surely clear: on
    // the built-in paths, and for stamps (a clear sprite texel stays clear under them) where
    // the float samples cannot wrap round to the far edge.
    bool trim = dev && !pixelFn;
#if ZS_RENDER_AVX2
    if (dev && p.stampSpans)
        trim = it.texture->wrapMode() != TextureWrapMode::Repeat || HullInside(*dev, HullSpan::kMargin);
#endif
    if (dev && dev->hullMin[0] > dev->hullMax[0] && (!pixelFn || trim)) return false;  // nothing but clear texels
    p.hull = HullSpan(dev, T.a, T.b);
    // Only where the art is magnified do the ends cut off outweigh the cutting, but for
    // stamps, whose pixels cost far more.
    p.hullTrim = trim && (texelStep < 0.75 || p.stampSpans);
    return p.py0 < p.py1;
}

// Draws the item's rows in [r0, r1).
void DrawRows(Prepared& p, Framebuffer& fb, int r0, int r1) {
    const int py0 = std::max(p.py0, r0), py1 = std::min(p.py1, r1);
    if (py0 >= py1) return;
    const DrawItem& it = *p.it;
    const int W = p.W, H = p.H;
    const DMat &T = p.T, &devToWorld = p.devToWorld;
    const Texture2D::Device* dev = p.dev;
    const int ix0 = p.ix0, ix1 = p.ix1, iy0 = p.iy0, iy1 = p.iy1;
    const Tint& tint = p.tint;
    const uint32_t plain = p.plain;
    const bool bilinear = p.bilinear;
    const uint32_t* tex = p.tex;
    const int tw = p.tw;
    const int64_t dU = p.dU, dV = p.dV;
    const int span = p.span;
    const PixelFunction& pixelFn = p.pixelFn;
    const ShaderPlainOutside* told = p.told;  // null for items drawn band by band
    const HullSpan& hull = p.hull;
    const bool hullTrim = p.hullTrim;

    Scratch& s = ThreadScratch();
    // The mixed row has a spare texel before it and sixteen after it.
    const size_t bufSize = static_cast<size_t>(W) + static_cast<size_t>(span) + 32;
    if (s.rows.size() < bufSize) s.rows.resize(bufSize);
    uint32_t* buf = s.rows.data();
    uint32_t* mixed = buf + W + 8;
#if ZS_RENDER_AVX2
    // The shader's plain part: uv of the row's pixels, and which of them the shader drew.
    const bool plainSpans = p.plainSpans, stampSpans = p.stampSpans;
    if (stampSpans) {
        s.program.active = s.program.stamped = true;
        s.program.stampScale = p.stampScale;
        s.program.stamps.assign(p.stamps, p.stamps + p.stampCount);
    }
    if (s.uv.size() < 2 * (static_cast<size_t>(W) + 8)) s.uv.resize(2 * (static_cast<size_t>(W) + 8));
    if (s.near.size() < static_cast<size_t>(W)) s.near.assign(static_cast<size_t>(W), 0u);
    float* uvRow = s.uv.data();
    uint32_t* near = s.near.data();
    uint32_t& nearMark = s.nearMark;
    const bool avx2 = p.avx2, stepsFit = p.stepsFit, walk32 = p.walk32;
    constexpr int64_t kLim = int64_t{1} << 30;
    auto fits = [&](int64_t a) { return a > -kLim && a < kLim; };
    avx2::Walk walk = p.walk;
#endif
    auto inside = [](int64_t a, int lo, int hi) { return (a >> 16) >= lo && (a >> 16) < hi; };

    if (s.spans.size() < 2 * static_cast<size_t>(py1 - py0)) s.spans.resize(2 * static_cast<size_t>(py1 - py0));
    int* spans = s.spans.data();
    RowSpans(p.inv, p.bx0, p.bx1, py0, py1, W, spans);
    // Where each row's texel walk starts, for all rows first: rows do not wait on each other
    // here, as they would one by one behind each row's span.
    const bool walks = dev && !pixelFn;
    if (walks) {
        if (s.starts.size() < static_cast<size_t>(py1 - py0)) s.starts.resize(static_cast<size_t>(py1 - py0));
        for (int py = py0; py < py1; ++py) {
            RowStart& r = s.starts[static_cast<size_t>(py - py0)];
            const double yc = py + 0.5, xc = spans[2 * (py - py0)] + 0.5;
            r.u = T.a * xc + T.c * yc + T.tx;
            r.v = T.b * xc + T.d * yc + T.ty;
            r.U = RoundHalfAway(r.u * 65536.0);
            r.V = RoundHalfAway(r.v * 65536.0);
        }
    }

#if ZS_RENDER_AVX2 && defined(__SSE2__)
    if (stampSpans) {
        // The pixels of all the rows as one run, so that the stamps go over them in long
        // loops rather than row by row (each lane is worked out on its own, whichever row it
        // comes from); then each row is blended onto the frame.
        const float invW = 1.0f / static_cast<float>(dev->width), invH = 1.0f / static_cast<float>(dev->height);
        size_t total = 0;
        for (int py = py0; py < py1; ++py) {
            int& px0 = spans[2 * (py - py0)];
            int& px1 = spans[2 * (py - py0) + 1];
            if (px0 >= px1) continue;
            if (hullTrim) {
                const double yc = py + 0.5, xc = px0 + 0.5;
                int i0, i1;
                hull.Trim(T.a * xc + T.c * yc + T.tx, T.b * xc + T.d * yc + T.ty, px1 - px0, i0, i1);
                if (i0 >= i1) {
                    px1 = px0;
                    continue;
                }
                px1 = px0 + i1;
                px0 += i0;
            }
            total += static_cast<size_t>(px1 - px0);
        }
        if (!total) return;
        if (s.uvAll.size() < 2 * (total + 8)) s.uvAll.resize(2 * (total + 8));
        if (s.shaded.size() < total + 8) s.shaded.resize(total + 8);
        float* fu = s.uvAll.data();
        float* fv = fu + total + 8;
        size_t at = 0;
        for (int py = py0; py < py1; ++py) {
            const int px0 = spans[2 * (py - py0)], n = spans[2 * (py - py0) + 1] - px0;
            if (n <= 0) continue;
            const double yc = py + 0.5;
            UvRow(fu + at, fv + at, n, px0 + 0.5, T.a, T.c * yc, T.tx, invW, T.b, T.d * yc, T.ty, invH);
            at += static_cast<size_t>(n);
        }
        avx2::StampSpan(s.shaded.data(), fu, fv, static_cast<int>(total), it.texture, p.plainTint, s.program, false);
        static const Tint kWhite = MakeTint(Color::white());
        at = 0;
        for (int py = py0; py < py1; ++py) {
            const int px0 = spans[2 * (py - py0)], n = spans[2 * (py - py0) + 1] - px0;
            if (n <= 0) continue;
            BlendSpan(fb.row(py) + px0, s.shaded.data() + at, n, kWhite, buf);
            at += static_cast<size_t>(n);
        }
        return;
    }
#endif
    for (int py = py0; py < py1; ++py) {
        const double yc = py + 0.5;
        int px0 = spans[2 * (py - py0)], px1 = spans[2 * (py - py0) + 1];
        if (px0 >= px1) continue;
        uint32_t* row = fb.row(py);
        const double xc = px0 + 0.5;
        double u, v;
        if (walks) {
            u = s.starts[static_cast<size_t>(py - py0)].u;
            v = s.starts[static_cast<size_t>(py - py0)].v;
        } else {
            u = T.a * xc + T.c * yc + T.tx;
            v = T.b * xc + T.d * yc + T.ty;
        }
        // Leave out the ends of the row that read only clear texels; the texel walks below
        // still step from the row's first pixel, so every pixel reads what it read before.
        int skip = 0;
        if (hullTrim) {
            int i0, i1;
            hull.Trim(u, v, px1 - px0, i0, i1);
            if (i0 >= i1) continue;
            skip = i0;
            px1 = px0 + i1;
            px0 += i0;
        }

        if (!dev && !pixelFn) {
            if ((plain >> 24) == 255u) std::fill(row + px0, row + px1, plain);
            else if (plain >> 24)
                for (int px = px0; px < px1; ++px) row[px] = Over(plain, row[px]);
            continue;
        }
        int n = px1 - px0;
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
#if ZS_RENDER_AVX2
            if (plainSpans) {
                float* fu = uvRow;
                float* fv = uvRow + W + 8;
                UvRow(fu, fv, n, px0 + 0.5, T.a, ru, T.tx, invW, T.b, rv, T.ty, invH);
                avx2::SampleTintSpan(buf, fu, fv, n, it.texture, p.plainTint);
                // The pixels near a region (the margin is far above the rounding of uv) go
                // through the shader's own function.
                constexpr float kMargin = 1e-4f;
                for (const Rect& r : told->regions) {
                    const float x0 = r.x - kMargin, x1 = r.x + r.width + kMargin;
                    const float y0 = r.y - kMargin, y1 = r.y + r.height + kMargin;
                    for (int i = 0; i < n; ++i) {
                        if (!(fu[i] > x0 && fu[i] < x1 && fv[i] > y0 && fv[i] < y1) || near[i] == nearMark) continue;
                        near[i] = nearMark;
                        const __m128d X = _mm_set1_pd(px0 + 0.5 + i);
                        const __m128 wp = _mm_cvtpd_ps(_mm_add_pd(_mm_add_pd(_mm_mul_pd(wA, X), wR), wT));
                        in.uv = {fu[i], fv[i]};
                        in.world = {_mm_cvtss_f32(wp), _mm_cvtss_f32(_mm_shuffle_ps(wp, wp, 1))};
                        in.screenX = px0 + i;
                        buf[i] = PremulColorFast(pixelFn(in));
                    }
                }
                if (++nearMark == 0) {
                    std::fill(near, near + W, 0u);
                    nearMark = 1;
                }
                BlendRow(out, buf, n);
                continue;
            }
#endif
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
                in.uv = {static_cast<float>((T.a * x + ru + T.tx) * invW),
                         static_cast<float>((T.b * x + rv + T.ty) * invH)};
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
        int64_t U = s.starts[static_cast<size_t>(py - py0)].U + skip * dU,
                V = s.starts[static_cast<size_t>(py - py0)].V + skip * dV;

        if (bilinear && dV == 0) {
            // Axis-aligned: blend the two texture rows once, then only across per pixel.
            U -= 32768;
            V -= 32768;
            const int y0 = static_cast<int>(V >> 16);
            const uint32_t wy = static_cast<uint32_t>(((V & 0xFFFF) + 128) >> 8);
            const int ya = std::clamp(y0, iy0, iy1 - 1), yb = std::clamp(y0 + 1, iy0, iy1 - 1);
            const bool opaque = dev->rowKind[ya] == 1 && dev->rowKind[yb] == 1 && tint.f[3] == 256;
            if (dev->rowKind[ya] == 2 && dev->rowKind[yb] == 2) continue;
            const uint32_t* ra = tex + static_cast<size_t>(ya) * tw;
            const uint32_t* rb = tex + static_cast<size_t>(yb) * tw;
            // Only the texels this span reads (U only grows or only shrinks along it).
            const int64_t Uend = U + dU * (n - 1);
#if ZS_RENDER_AVX2
            // Columns relative to the source's first, with a copy of the edge texel on either
            // side standing in for the clamps: every read column then lies in [-1, span].
            const int64_t Urel = U - (int64_t{ix0} << 16);
            const int jlo = static_cast<int>(std::min(U, Uend) >> 16) - ix0,
                      jhi = static_cast<int>(std::max(U, Uend) >> 16) + 1 - ix0;
            bool mixedInVectors = false;
            if (avx2 && jlo >= -1 && jhi <= span && fits(Urel) && fits(Urel + dU * (n + 7))) {
                const int m0 = std::max(jlo, 0), m1 = std::min(jhi, span - 1);
                avx2::LerpRows(mixed + m0, ra + ix0 + m0, rb + ix0 + m0, m1 - m0 + 1, wy);
                mixed[-1] = mixed[0];
                mixed[span] = mixed[span - 1];
                avx2::LerpAcross(buf, n, mixed, static_cast<int32_t>(Urel), static_cast<int32_t>(dU));
                mixedInVectors = true;
            }
            if (!mixedInVectors) {
#endif
                const int k0 = std::clamp(static_cast<int>(std::min(U, Uend) >> 16), ix0, ix1 - 1) - ix0;
                const int k1 = std::clamp(static_cast<int>((std::max(U, Uend) >> 16) + 1), ix0, ix1 - 1) - ix0;
                for (int k = k0; k <= k1; ++k) mixed[k] = Lerp32(ra[ix0 + k], rb[ix0 + k], wy);
                for (int i = 0; i < n; ++i, U += dU) {
                    const int x0 = static_cast<int>(U >> 16);
                    const uint32_t wx = static_cast<uint32_t>(((U & 0xFFFF) + 128) >> 8);
                    const int xa = std::clamp(x0, ix0, ix1 - 1) - ix0, xb = std::clamp(x0 + 1, ix0, ix1 - 1) - ix0;
                    buf[i] = Lerp32(mixed[xa], mixed[xb], wx);
                }
#if ZS_RENDER_AVX2
            }
#endif
            if (opaque && tint.white) std::memcpy(out, buf, sizeof(uint32_t) * static_cast<size_t>(n));
            else if (opaque) {
                TintRow(buf, n, tint);
                std::memcpy(out, buf, sizeof(uint32_t) * static_cast<size_t>(n));
            } else BlendSpan(out, buf, n, tint, buf);
            continue;
        }
        if (bilinear) {
            U -= 32768;
            V -= 32768;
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
                // One texel per pixel, read in place; the clear texels at either end are left
                // out, as blending them changes nothing.
                const int u0 = static_cast<int>(U >> 16);
                const int i0 = std::max(0, dev->rowFirst[static_cast<size_t>(iy)] - u0);
                const int i1 = std::min(n, dev->rowLast[static_cast<size_t>(iy)] + 1 - u0);
                if (i0 >= i1) continue;
                const uint32_t* src = trow + u0 + i0;
                out += i0;
                n = i1 - i0;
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

// Below this many pixels a batch is not worth waking the other threads for.
constexpr int64_t kThreadedMinPixels = 64 * 1024;

}  // namespace

void Raster(const DrawItem& it, const DMat& worldToDev, Framebuffer& fb) {
    // Main thread only; the lists kept from quad to quad.
    static Prepared p;
    static ShaderPlainOutside told;
    if (Prepare(it, worldToDev, fb, told, p)) DrawRows(p, fb, p.py0, p.py1);
    p.pixelFn = nullptr;
}

// ---------------------------------------------------------------- BandRaster

BandRaster::BandRaster() = default;

BandRaster::~BandRaster() { StopWorkers(); }

int BandRaster::DefaultThreads() {
    const unsigned hw = std::thread::hardware_concurrency();
    return static_cast<int>(std::clamp(hw, 1u, 4u));
}

void BandRaster::SetThreads(int n) {
    n = n <= 0 ? DefaultThreads() : std::min(n, kMaxThreads);
    if (n == threads_) return;
    StopWorkers();
    threads_ = n;
}

void BandRaster::StartWorkers() {
    for (int i = 1; i < threads_; ++i) workers_.emplace_back([this] { WorkerLoop(); });
}

void BandRaster::StopWorkers() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
    workers_.clear();
    stop_ = false;
}

void BandRaster::Draw(const std::vector<const DrawItem*>& items, const DMat& worldToDev, Framebuffer& fb) {
    size_t used = 0;
    pending_.clear();
    stamps_.clear();
    // Room for a busy frame from the first batch on, so that a frame with more items than
    // any before does not allocate in play.
    if (slots_.empty()) {
        slots_.reserve(16);
        for (int k = 0; k < 4; ++k) slots_.push_back(std::make_unique<Prepared[]>(kSlotChunk));
        pending_.reserve(4 * kSlotChunk);
        stamps_.reserve(1024);
    }
    for (const DrawItem* it : items) {
        if (!it) continue;
        if (used == slots_.size() * kSlotChunk) slots_.push_back(std::make_unique<Prepared[]>(kSlotChunk));
        Prepared& p = slots_[used / kSlotChunk][used % kSlotChunk];
        if (!Prepare(*it, worldToDev, fb, told_, p)) continue;
        if (p.callsShader) {
            // The shader's function is game code, called on this thread with every earlier
            // item already in the frame.
            Flush(fb);
            DrawRows(p, fb, p.py0, p.py1);
            p.pixelFn = nullptr;  // with whatever it holds
            continue;
        }
        if (p.stampSpans) {
            // Kept until the bands are drawn; the next item's begin reuses the lists.
            p.told = nullptr;
            p.stampOffset = stamps_.size();
            stamps_.insert(stamps_.end(), p.stamps, p.stamps + p.stampCount);
        }
        pending_.push_back(&p);
        ++used;
    }
    Flush(fb);
}

void BandRaster::DrawBand(int band) {
    const int r0 = band * bandRows_, r1 = r0 + bandRows_;
    for (Prepared* p : pending_)
        if (p->py0 < r1 && p->py1 > r0) DrawRows(*p, *fb_, r0, r1);
}

void BandRaster::RunBands() {
    for (int b; (b = nextBand_.fetch_add(1, std::memory_order_relaxed)) < bands_;) DrawBand(b);
}

void BandRaster::WorkerLoop() {
    uint64_t seen = 0;
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [&] { return stop_ || job_ != seen; });
            if (stop_) return;
            seen = job_;
        }
        RunBands();
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (--busy_ == 0) done_.notify_one();
        }
    }
}

void BandRaster::Flush(Framebuffer& fb) {
    if (pending_.empty()) return;
    fb_ = &fb;
    // Threads share the work out better over more, smaller bands.
    bandRows_ = threads_ > 1 ? kBandRows / 2 : kBandRows;
    bands_ = (fb.height() + bandRows_ - 1) / bandRows_;
    for (Prepared* p : pending_)
        if (p->stampSpans) p->stamps = stamps_.data() + p->stampOffset;
    int64_t pixels = 0;
    for (const Prepared* p : pending_)
        pixels += static_cast<int64_t>(p->py1 - p->py0) * static_cast<int64_t>(p->bx1 - p->bx0);
    if (threads_ <= 1 || bands_ < 2 || pixels < kThreadedMinPixels) {
        for (int b = 0; b < bands_; ++b) DrawBand(b);
    } else {
        if (workers_.empty()) StartWorkers();
        nextBand_.store(0, std::memory_order_relaxed);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            busy_ = static_cast<int>(workers_.size());
            ++job_;
        }
        wake_.notify_all();
        RunBands();
        std::unique_lock<std::mutex> lock(mutex_);
        done_.wait(lock, [&] { return busy_ == 0; });
    }
    for (Prepared* p : pending_) p->pixelFn = nullptr;
    pending_.clear();
    stamps_.clear();
}

DMat ScreenToDevice(int h) { return {1, 0, 0, -1, 0, static_cast<double>(h)}; }

}  // namespace engine::raster
