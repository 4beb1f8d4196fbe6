/*
 * Holds the shaders by name and samples textures on the CPU for their per-pixel functions. Texels
 * are stored premultiplied, with red in the low byte and alpha in the top one; sampling filters
 * them in that form and divides by alpha at the end, so callers get straight colour. Texel
 * coordinates outside the texture go through the wrap mode before memory is read.
 */
#include "engine/render/Shader.h"

#include <cmath>
#include <map>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

uint64_t g_generation = 0;

std::map<std::string, Shader>& Registry() {
    // Built on first use, so the default shader is present before any lookup or registration,
    // including one made during static initialisation.
    static std::map<std::string, Shader> r = [] {
        std::map<std::string, Shader> m;
        Shader def;
        def.name = "Sprites/Default";
        def.properties = {{"_Color", Color::white()}, {"_MainTex", TexturePtr{}}};
        m.emplace(def.name, def);
        return m;
    }();
    return r;
}

// Colour and alpha bytes share the 255 scale, so it cancels in the division: red 64 with alpha 128
// gives 0.5.
Color Unpremul(uint32_t p) {
    float a = static_cast<float>(p >> 24);
    if (a == 0) return Color::clear();
    float inv = 1.0f / a;
    return {static_cast<float>(p & 255) * inv, static_cast<float>((p >> 8) & 255) * inv,
            static_cast<float>((p >> 16) & 255) * inv, a / 255.0f};
}

// static_cast<int>(std::floor(v)) without the library call where the value fits an int.
inline int FloorInt(float v) {
    if (!(std::fabs(v) < 2147483648.0f)) return static_cast<int>(std::floor(v));
    const int i = static_cast<int>(v);  // toward zero; exact, as is the float of it
    // The cast rounds negatives up: -1.25 becomes -1, which is above v, so the result is -2, while
    // -2.0 stays -2.
    return static_cast<float>(i) > v ? i - 1 : i;
}

int Wrap(int v, int n, TextureWrapMode m) {
    if (v >= 0 && v < n) return v;
    switch (m) {
        // The remainder keeps the sign of v: with n = 4, -1 gives -1 and is moved to 3.
        case TextureWrapMode::Repeat: {
            int r = v % n;
            return r < 0 ? r + n : r;
        }
        // One period is the row forward, then backward. With n = 4, 4 maps to 3, 5 to 2 and -1 to
        // 0.
        case TextureWrapMode::Mirror: {
            int p = 2 * n, r = v % p;
            if (r < 0) r += p;
            return r < n ? r : p - 1 - r;
        }
        // Mirrors once about zero, then holds the last texel: with n = 4, -3 gives 2 and -6 gives
        // 3.
        case TextureWrapMode::MirrorOnce: {
            int r = v < 0 ? -v - 1 : v;
            return r < n ? r : n - 1;
        }
        case TextureWrapMode::Clamp:
        default: return v < 0 ? 0 : n - 1;
    }
}

}  // namespace

void ShaderRegistry::Register(Shader shader) {
    std::string n = shader.name;
    // A replaced shader is assigned into its existing map node, so a pointer from Find stays valid
    // but shows the new contents.
    Registry()[n] = std::move(shader);
    ++g_generation;
}

uint64_t ShaderRegistry::generation() { return g_generation; }

const Shader* ShaderRegistry::Find(const std::string& name) {
    auto& r = Registry();
    auto it = r.find(name);
    return it == r.end() ? nullptr : &it->second;
}

const Shader* ShaderRegistry::DefaultSprite() { return Find("Sprites/Default"); }

std::vector<std::string> ShaderRegistry::Names() {
    std::vector<std::string> out;
    for (auto& [n, s] : Registry()) out.push_back(n);
    return out;
}

Color ShaderContext::SampleTexture(const Texture2D* tex, Vector2 uv) {
    if (!tex) return Color::clear();
    const Texture2D::Device& d = tex->device();
    if (d.width <= 0 || d.height <= 0) return Color::clear();
    const TextureWrapMode wm = tex->wrapMode();
    if (tex->filterMode() == FilterMode::Point) {
        int x = Wrap(FloorInt(uv.x * d.width), d.width, wm);
        int y = Wrap(FloorInt(uv.y * d.height), d.height, wm);
        return Unpremul(d.premul[static_cast<size_t>(y) * d.width + x]);
    }
    // Bilinear on premultiplied texels, so transparent neighbours do not darken edges.
    float fx = uv.x * d.width - 0.5f, fy = uv.y * d.height - 0.5f;
    // Texel centres lie at half coordinates. With width 4, u = 0.5 gives fx = 1.5, an even mix of
    // texels 1 and 2; u = 0 gives -0.5, so texel -1 has to be wrapped.
    int x0 = FloorInt(fx), y0 = FloorInt(fy);
    float tx = fx - x0, ty = fy - y0;
    const float w[4] = {(1 - tx) * (1 - ty), tx * (1 - ty), (1 - tx) * ty, tx * ty};
    float c[4] = {0, 0, 0, 0};
#if defined(__SSE2__)
    // The four channels side by side; each still sums its four products in the same order.
    __m128i quad;  // texels (x0, y0), (x0 + 1, y0), (x0, y0 + 1), (x0 + 1, y0 + 1)
    // Each load below reads two adjacent texels, so x0 + 1 and y0 + 1 must also be inside: x0 is
    // at most 2 for width 4.
    if (x0 >= 0 && x0 < d.width - 1 && y0 >= 0 && y0 < d.height - 1) {
        const uint32_t* ra = d.premul.data() + static_cast<size_t>(y0) * d.width + x0;
        quad = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(ra)),
                                  _mm_loadl_epi64(reinterpret_cast<const __m128i*>(ra + d.width)));
    } else {
        // Each neighbour wraps separately: under Repeat with width 4, x0 = 3 pairs texel 3 with
        // texel 0.
        const int xa = Wrap(x0, d.width, wm), xb = Wrap(x0 + 1, d.width, wm);
        const int ya = Wrap(y0, d.height, wm), yb = Wrap(y0 + 1, d.height, wm);
        auto px = [&](int x, int y) { return static_cast<int>(d.premul[static_cast<size_t>(y) * d.width + x]); };
        quad = _mm_setr_epi32(px(xa, ya), px(xb, ya), px(xa, yb), px(xb, yb));
    }
    const __m128i zero = _mm_setzero_si128();
    const __m128i lo = _mm_unpacklo_epi8(quad, zero), hi = _mm_unpackhi_epi8(quad, zero);
    __m128 acc = _mm_setzero_ps();
    acc = _mm_add_ps(acc, _mm_mul_ps(_mm_set1_ps(w[0]), _mm_cvtepi32_ps(_mm_unpacklo_epi16(lo, zero))));
    acc = _mm_add_ps(acc, _mm_mul_ps(_mm_set1_ps(w[1]), _mm_cvtepi32_ps(_mm_unpackhi_epi16(lo, zero))));
    acc = _mm_add_ps(acc, _mm_mul_ps(_mm_set1_ps(w[2]), _mm_cvtepi32_ps(_mm_unpacklo_epi16(hi, zero))));
    acc = _mm_add_ps(acc, _mm_mul_ps(_mm_set1_ps(w[3]), _mm_cvtepi32_ps(_mm_unpackhi_epi16(hi, zero))));
    _mm_storeu_ps(c, acc);
#else
    int xa = Wrap(x0, d.width, wm), xb = Wrap(x0 + 1, d.width, wm);
    int ya = Wrap(y0, d.height, wm), yb = Wrap(y0 + 1, d.height, wm);
    auto px = [&](int x, int y) { return d.premul[static_cast<size_t>(y) * d.width + x]; };
    uint32_t p[4] = {px(xa, ya), px(xb, ya), px(xa, yb), px(xb, yb)};
    for (int k = 0; k < 4; ++k)
        for (int ch = 0; ch < 4; ++ch) c[ch] += w[k] * static_cast<float>((p[k] >> (8 * ch)) & 255);
#endif
    // Leaves before the division when no weighted texel has any alpha.
    if (c[3] <= 0) return Color::clear();
    float inv = 1.0f / c[3];
    // An even mix of opaque red and a clear texel sums to 127.5 in both red and alpha, giving red
    // 1 at alpha 0.5.
    return {c[0] * inv, c[1] * inv, c[2] * inv, c[3] / 255.0f};
}

Color ShaderContext::Sample(Vector2 uv) const {
    // White lets the tint alone colour an untextured quad, where SampleTexture would return clear.
    if (!texture) return Color::white();
    return SampleTexture(texture, uv);
}

}  // namespace engine
