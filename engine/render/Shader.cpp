#include "engine/render/Shader.h"

#include <cmath>
#include <map>

namespace engine {

namespace {

std::map<std::string, Shader>& Registry() {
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

Color Unpremul(uint32_t p) {
    float a = static_cast<float>(p >> 24);
    if (a == 0) return Color::clear();
    float inv = 1.0f / a;
    return {static_cast<float>(p & 255) * inv, static_cast<float>((p >> 8) & 255) * inv,
            static_cast<float>((p >> 16) & 255) * inv, a / 255.0f};
}

int Wrap(int v, int n, TextureWrapMode m) {
    if (v >= 0 && v < n) return v;
    switch (m) {
        case TextureWrapMode::Repeat: { int r = v % n; return r < 0 ? r + n : r; }
        case TextureWrapMode::Mirror: {
            int p = 2 * n, r = v % p;
            if (r < 0) r += p;
            return r < n ? r : p - 1 - r;
        }
        case TextureWrapMode::MirrorOnce: { int r = v < 0 ? -v - 1 : v; return r < n ? r : n - 1; }
        case TextureWrapMode::Clamp: default: return v < 0 ? 0 : n - 1;
    }
}

}  // namespace

void ShaderRegistry::Register(Shader shader) {
    std::string n = shader.name;
    Registry()[n] = std::move(shader);
}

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
        int x = Wrap(static_cast<int>(std::floor(uv.x * d.width)), d.width, wm);
        int y = Wrap(static_cast<int>(std::floor(uv.y * d.height)), d.height, wm);
        return Unpremul(d.premul[static_cast<size_t>(y) * d.width + x]);
    }
    // Bilinear on premultiplied texels, so transparent neighbours do not darken edges.
    float fx = uv.x * d.width - 0.5f, fy = uv.y * d.height - 0.5f;
    int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    float tx = fx - x0, ty = fy - y0;
    int xa = Wrap(x0, d.width, wm), xb = Wrap(x0 + 1, d.width, wm);
    int ya = Wrap(y0, d.height, wm), yb = Wrap(y0 + 1, d.height, wm);
    auto px = [&](int x, int y) { return d.premul[static_cast<size_t>(y) * d.width + x]; };
    uint32_t p[4] = {px(xa, ya), px(xb, ya), px(xa, yb), px(xb, yb)};
    float w[4] = {(1 - tx) * (1 - ty), tx * (1 - ty), (1 - tx) * ty, tx * ty};
    float c[4] = {0, 0, 0, 0};
    for (int k = 0; k < 4; ++k)
        for (int ch = 0; ch < 4; ++ch) c[ch] += w[k] * static_cast<float>((p[k] >> (8 * ch)) & 255);
    if (c[3] <= 0) return Color::clear();
    float inv = 1.0f / c[3];
    return {c[0] * inv, c[1] * inv, c[2] * inv, c[3] / 255.0f};
}

Color ShaderContext::Sample(Vector2 uv) const {
    if (!texture) return Color::white();
    return SampleTexture(texture, uv);
}

}  // namespace engine
