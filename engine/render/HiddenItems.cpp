#include "engine/render/HiddenItems.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/Shader.h"

namespace engine::raster {

namespace {

// How an item is drawn: 0 not as texture times tint (or nothing to draw), 1 by the built-in
// path, 2 by a shader that says its function is that for this material (sampled in floats).
int PlainPath(const DrawItem& it) {
    if (!it.texture || it.texture->device().width <= 0 || it.texture->device().height <= 0) return 0;
    const Material* m = it.material;
    if (!m) return 1;
    const Shader* s = m->shader();
    if (!s || !s->begin) return 1;
    return s->plain && s->plain(*m) ? 2 : 0;
}

// How far apart the texels may be that two items of one placement read for a pixel: 0 where
// they read the same ones, 1 where the same two by two (one texel around), 2 otherwise.
int Ring(const DrawItem& under, int underPath, const DrawItem& over, int overPath, const DMat& worldToDev) {
    const bool pointU = under.texture->filterMode() == FilterMode::Point;
    const bool pointO = over.texture->filterMode() == FilterMode::Point;
    if (underPath == 2 && overPath == 2) {
        if (pointU != pointO || under.texture->wrapMode() != over.texture->wrapMode()) return 2;
        return pointU ? 0 : 1;
    }
    if (underPath != 1 || overPath != 1) return 2;
    // The built-in path filters only magnified art; both items have the same texel step.
    const DMat M = worldToDev * DMat::From(under.toWorld);
    DMat inv;
    if (!M.Invert(inv)) return 0;  // drawn by neither
    Rect r = under.source;
    const Texture2D::Device& dev = under.texture->device();
    if (!(r.width > 0 && r.height > 0)) r = Rect(0, 0, static_cast<float>(dev.width), static_cast<float>(dev.height));
    const DMat T = DMat{r.width, 0, 0, r.height, r.x, r.y} * inv;
    const bool magnified = std::sqrt(T.a * T.a + T.b * T.b) < 0.999;
    const bool bilinearU = magnified && !pointU, bilinearO = magnified && !pointO;
    if (bilinearU != bilinearO) return 2;
    return bilinearU ? 1 : 0;
}

// The tint's alpha as the rasteriser puts it together.
float TintAlpha(const DrawItem& it) {
    Color c = it.color;
    const Material* m = it.material;
    if (m && m != Material::DefaultSprite().get() && m->hasColor()) c = c * m->color();
    return c.a;
}

bool SameRect(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

bool SamePlace(const DrawItem& a, const DrawItem& b) {
    const Matrix2D &p = a.toWorld, &q = b.toWorld;
    return p.a == q.a && p.b == q.b && p.c == q.c && p.d == q.d && p.tx == q.tx && p.ty == q.ty &&
           SameRect(a.source, b.source) && SameRect(a.clip, b.clip) &&
           a.texture->device().width == b.texture->device().width &&
           a.texture->device().height == b.texture->device().height;
}

uint32_t PlaceHash(const DrawItem& it) {
    float v[16] = {it.toWorld.a,
                   it.toWorld.b,
                   it.toWorld.c,
                   it.toWorld.d,
                   it.toWorld.tx,
                   it.toWorld.ty,
                   it.source.x,
                   it.source.y,
                   it.source.width,
                   it.source.height,
                   it.clip.x,
                   it.clip.y,
                   it.clip.width,
                   it.clip.height,
                   0,
                   0};
    uint32_t bits[16];
    std::memcpy(bits, v, sizeof bits);
    bits[14] = static_cast<uint32_t>(it.texture->device().width);
    bits[15] = static_cast<uint32_t>(it.texture->device().height);
    uint32_t h = 2166136261u;
    for (uint32_t b : bits) h = (h ^ b) * 16777619u;
    return h ^ (h >> 15);
}

}  // namespace

size_t HiddenItems::PairHash::operator()(const PairKey& k) const {
    uint64_t h = static_cast<uint32_t>(k.under) * 0x9E3779B97F4A7C15ull;
    h ^= (static_cast<uint64_t>(static_cast<uint32_t>(k.over)) << 1) * 0xC2B2AE3D27D4EB4Full;
    h ^= (static_cast<uint64_t>(k.underVersion) << 32 | k.overVersion) * 0x165667B19E3779F9ull;
    h += static_cast<uint64_t>(k.ring);
    return static_cast<size_t>(h ^ (h >> 29));
}

bool HiddenItems::Covers(const Texture2D& under, const Texture2D& over, int ring) {
    const PairKey key{under.GetInstanceID(), over.GetInstanceID(), under.uploadVersion(), over.uploadVersion(), ring};
    constexpr size_t kSlots = 8192, kProbes = 8;
    if (verdicts_.empty()) verdicts_.resize(kSlots);
    const size_t home = PairHash{}(key) & (kSlots - 1);
    Verdict* place = nullptr;
    for (size_t p = 0; p < kProbes; ++p) {
        Verdict& v = verdicts_[(home + p) & (kSlots - 1)];
        if (!v.used) {
            place = &v;
            break;
        }
        if (v.key == key) return v.covers;
    }
    // Two pictures come and go together with their uploads: an old pair gives way.
    if (!place) place = &verdicts_[home];
    const Texture2D::Device &a = under.device(), &b = over.device();
    bool covers = a.width == b.width && a.height == b.height;
    const int w = a.width, h = a.height;
    for (int y = 0; covers && y < h; ++y)
        for (int x = 0; covers && x < w; ++x) {
            if ((a.premul[static_cast<size_t>(y) * w + x] >> 24) == 0) continue;
            // Around the edges the filters may wrap or clamp: both are within the ring taken
            // round the texture.
            for (int dy = -ring; covers && dy <= ring; ++dy)
                for (int dx = -ring; dx <= ring; ++dx) {
                    const int xx = ((x + dx) % w + w) % w, yy = ((y + dy) % h + h) % h;
                    if ((b.premul[static_cast<size_t>(yy) * w + xx] >> 24) != 255u) {
                        covers = false;
                        break;
                    }
                }
        }
    place->key = key;
    place->used = true;
    place->covers = covers;
    return covers;
}

void HiddenItems::Find(const DrawList& list, const std::vector<uint32_t>& order, const DMat& worldToDev,
                       std::vector<uint8_t>& hidden) {
    const size_t n = list.entries.size();
    // assign() past the capacity allocates exactly n: grow by doubling instead, so that a list
    // that grows by a few items now and then does not allocate each time.
    if (hidden.capacity() < n) hidden.reserve(std::max(n, 2 * hidden.capacity()));
    hidden.assign(n, 0);
    size_t buckets = 64;
    while (buckets < 2 * n) buckets *= 2;
    heads_.assign(buckets, -1);
    if (next_.size() < n) {
        next_.resize(n);
        opaqueTint_.resize(n);
        path_.resize(n);
    }
    // From the last drawn back: the chain of a placement holds the entries drawn after.
    for (size_t k = order.size(); k-- > 0;) {
        const uint32_t idx = order[k];
        const DrawItem& it = list.entries[idx].item;
        const int path = PlainPath(it);
        if (!path) continue;
        int32_t& head = heads_[PlaceHash(it) & (buckets - 1)];
        for (int32_t j = head; j >= 0; j = next_[static_cast<size_t>(j)]) {
            const size_t o = static_cast<size_t>(j);
            const DrawItem& over = list.entries[o].item;
            if (opaqueTint_[o] && SamePlace(it, over) &&
                Covers(*it.texture, *over.texture, Ring(it, path, over, path_[o], worldToDev))) {
                hidden[idx] = 1;
                break;
            }
        }
        next_[idx] = head;
        opaqueTint_[idx] = TintAlpha(it) >= 1.0f;
        path_[idx] = static_cast<uint8_t>(path);
        head = static_cast<int32_t>(idx);
    }
}

}  // namespace engine::raster
