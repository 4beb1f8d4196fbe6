#include "engine/render/Graphics.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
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
    t.white = t.f[0] == 256 && t.f[1] == 256 && t.f[2] == 256 && t.f[3] == 256;
    return t;
}

// Blends a row of premultiplied pixels over the frame: out = src + out * (255 - src.a) / 255,
// rounded exactly as Over does, four pixels at a time where SSE2 is there.
void BlendRow(uint32_t* out, const uint32_t* src, int n) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), ones = _mm_set1_epi8(static_cast<char>(0xFF));
    const __m128i half = _mm_set1_epi16(128);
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
        __m128i dl = _mm_mullo_epi16(_mm_unpacklo_epi8(dv, zero), _mm_unpacklo_epi8(inv, zero));
        __m128i dh = _mm_mullo_epi16(_mm_unpackhi_epi8(dv, zero), _mm_unpackhi_epi8(inv, zero));
        dl = _mm_add_epi16(dl, half);
        dh = _mm_add_epi16(dh, half);
        dl = _mm_srli_epi16(_mm_add_epi16(dl, _mm_srli_epi16(dl, 8)), 8);
        dh = _mm_srli_epi16(_mm_add_epi16(dh, _mm_srli_epi16(dh, 8)), 8);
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

// Scratch row of fetched texels (main thread only).
uint32_t* RowBuffer(int n) {
    static std::vector<uint32_t> buf;
    if (static_cast<int>(buf.size()) < n) buf.resize(static_cast<size_t>(n));
    return buf.data();
}

uint32_t PremulColor(Color c) {
    float a = Mathf::Clamp01(c.a);
    uint32_t r = Color32::Channel(c.r * a), g = Color32::Channel(c.g * a), b = Color32::Channel(c.b * a),
             al = Color32::Channel(a);
    r = std::min(r, al); g = std::min(g, al); b = std::min(b, al);
    return r | (g << 8) | (b << 16) | (al << 24);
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

    for (int py = py0; py < py1; ++py) {
        const double yc = py + 0.5;
        double lo = bx0, hi = bx1;
        ClipAxis(inv.a, inv.c * yc + inv.tx, lo, hi);
        ClipAxis(inv.b, inv.d * yc + inv.ty, lo, hi);
        if (!(lo < hi)) continue;
        int px0 = std::max(0, static_cast<int>(std::ceil(lo - 0.5)));
        int px1 = std::min(W, static_cast<int>(std::ceil(hi - 0.5)));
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
        if (pixelFn) {
            const float invW = dev ? 1.0f / static_cast<float>(dev->width) : 1.0f;
            const float invH = dev ? 1.0f / static_cast<float>(dev->height) : 1.0f;
            for (int px = px0; px < px1; ++px) {
                const double x = px + 0.5;
                PixelInput in;
                in.uv = {static_cast<float>((T.a * x + T.c * yc + T.tx) * invW),
                         static_cast<float>((T.b * x + T.d * yc + T.ty) * invH)};
                in.world = {static_cast<float>(devToWorld.a * x + devToWorld.c * yc + devToWorld.tx),
                            static_cast<float>(devToWorld.b * x + devToWorld.d * yc + devToWorld.ty)};
                in.screenX = px;
                in.screenY = H - 1 - py;
                Put(row[px], PremulColor(pixelFn(in)));
            }
            continue;
        }

        // Texel coordinates in 16.16 fixed point, stepped along the row.
        int64_t U = std::llround(u * 65536.0), V = std::llround(v * 65536.0);
        const int64_t dU = std::llround(T.a * 65536.0), dV = std::llround(T.b * 65536.0);
        const int n = px1 - px0;
        uint32_t* out = row + px0;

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
            const int span = ix1 - ix0;
            uint32_t* mixed = RowBuffer(span + n);
            for (int k = 0; k < span; ++k) mixed[k] = Lerp32(ra[ix0 + k], rb[ix0 + k], wy);
            uint32_t* row2 = mixed + span;
            for (int i = 0; i < n; ++i, U += dU) {
                const int x0 = static_cast<int>(U >> 16);
                const uint32_t wx = static_cast<uint32_t>(((U & 0xFFFF) + 128) >> 8);
                const int xa = std::clamp(x0, ix0, ix1 - 1) - ix0, xb = std::clamp(x0 + 1, ix0, ix1 - 1) - ix0;
                row2[i] = Lerp32(mixed[xa], mixed[xb], wx);
            }
            if (!tint.white) TintRow(row2, n, tint);
            if (opaque) std::memcpy(out, row2, sizeof(uint32_t) * static_cast<size_t>(n));
            else BlendRow(out, row2, n);
            continue;
        }
        if (bilinear) {
            U -= 32768; V -= 32768;
            for (int i = 0; i < n; ++i, U += dU, V += dV) {
                int x0 = static_cast<int>(U >> 16), y0 = static_cast<int>(V >> 16);
                uint32_t wx = static_cast<uint32_t>(((U & 0xFFFF) + 128) >> 8);
                uint32_t wy = static_cast<uint32_t>(((V & 0xFFFF) + 128) >> 8);
                int xa = std::clamp(x0, ix0, ix1 - 1), xb = std::clamp(x0 + 1, ix0, ix1 - 1);
                int ya = std::clamp(y0, iy0, iy1 - 1), yb = std::clamp(y0 + 1, iy0, iy1 - 1);
                const uint32_t* ra = tex + static_cast<size_t>(ya) * tw;
                const uint32_t* rb = tex + static_cast<size_t>(yb) * tw;
                uint32_t p = Lerp32(Lerp32(ra[xa], ra[xb], wx), Lerp32(rb[xa], rb[xb], wx), wy);
                if (!tint.white) p = tint.Apply(p);
                Put(out[i], p);
            }
            continue;
        }

        // Fetch the row's texels (nearest), then tint and blend them as a run.
        const uint32_t* src = nullptr;
        if (dV == 0) {
            // Axis-aligned rows read one texture row: skip empty rows, copy opaque ones.
            const int iy = std::clamp(static_cast<int>(V >> 16), iy0, iy1 - 1);
            const uint8_t kind = dev->rowKind[iy];
            if (kind == 2) continue;
            const uint32_t* trow = tex + static_cast<size_t>(iy) * tw;
            const int64_t Uend = U + dU * (n - 1);
            if (dU == 65536 && (U >> 16) >= ix0 && (Uend >> 16) < ix1) {
                src = trow + (U >> 16);  // one texel per pixel: read in place
                if (kind == 1 && tint.white) {
                    std::memcpy(out, src, sizeof(uint32_t) * static_cast<size_t>(n));
                    continue;
                }
            } else {
                uint32_t* buf = (kind == 1 && tint.white) ? out : RowBuffer(n);
                for (int i = 0; i < n; ++i, U += dU) buf[i] = trow[std::clamp(static_cast<int>(U >> 16), ix0, ix1 - 1)];
                if (buf == out) continue;
                src = buf;
            }
        } else {
            uint32_t* buf = RowBuffer(n);
            const int64_t Uend = U + dU * (n - 1), Vend = V + dV * (n - 1);
            auto inside = [](int64_t a, int lo, int hi) { return (a >> 16) >= lo && (a >> 16) < hi; };
            if (inside(U, ix0, ix1) && inside(Uend, ix0, ix1) && inside(V, iy0, iy1) && inside(Vend, iy0, iy1)) {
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
            src = buf;
        }
        if (!tint.white) {
            uint32_t* buf = RowBuffer(n);
            if (src != buf) std::memcpy(buf, src, sizeof(uint32_t) * static_cast<size_t>(n));
            TintRow(buf, n, tint);
            src = buf;
        }
        BlendRow(out, src, n);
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
