#include "game/damage/HolesShader.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Shader.h"
#include "game/damage/SpriteHoles.h"

namespace game {

using engine::Color;
using engine::Vector2;

namespace {

struct Slot {
    float cx, cy;  // centre in the material's pixels
    float holeSide, bloodSide;
    float hsx, hsy, bsx, bsy;  // mirror signs of the pictures
    float reach;               // half of the larger picture: pixels farther away are untouched
};

// What the pixel function of one quad reads. The rasteriser uses a quad's function before
// it begins the next quad, so a small ring of these serves without a heap allocation per quad
// (the function itself then holds only two pointers).
struct QuadState {
    const engine::ShaderContext* ctx = nullptr;
    Slot slots[SpriteHoles::kMaxSlot + 1];
    int count = 0;
    const engine::Texture2D* hole = nullptr;
    const engine::Texture2D* blood = nullptr;
    float Wm = 1, Hm = 1;
    Color tint;
};

Color Shade(const QuadState& q, const engine::PixelInput& in) {
    Color c = q.ctx->Sample(in.uv) * q.tint;
    if (c.a <= 0 || q.count == 0) return c;
    const float x = in.uv.x * q.Wm, y = in.uv.y * q.Hm;
    float cut = 0;
    for (int k = 0; k < q.count; ++k) {
        const Slot& s = q.slots[k];
        const float dx = x - s.cx, dy = y - s.cy;
        if (std::fabs(dx) >= s.reach || std::fabs(dy) >= s.reach) continue;
        if (s.bloodSide > 0 && std::fabs(dx) < s.bloodSide * 0.5f && std::fabs(dy) < s.bloodSide * 0.5f) {
            const Color b = engine::ShaderContext::SampleTexture(
                q.blood, {0.5f + s.bsx * dx / s.bloodSide, 0.5f + s.bsy * dy / s.bloodSide});
            const float k2 = engine::Mathf::Clamp01(b.a);
            c = {c.r + (b.r - c.r) * k2, c.g + (b.g - c.g) * k2, c.b + (b.b - c.b) * k2, c.a};
        }
        if (s.holeSide > 0 && std::fabs(dx) < s.holeSide * 0.5f && std::fabs(dy) < s.holeSide * 0.5f) {
            const Color h = engine::ShaderContext::SampleTexture(
                q.hole, {0.5f + s.hsx * dx / s.holeSide, 0.5f + s.hsy * dy / s.holeSide});
            cut = std::max(cut, h.a);
        }
    }
    c.a *= 1.0f - engine::Mathf::Clamp01(cut);
    return c;
}

// The material's properties as Begin reads them, kept with the material until one changes.
struct Digest {
    const engine::Texture2D* hole = nullptr;
    const engine::Texture2D* blood = nullptr;
    float widthMain = 0, heightMain = 0, widthHole = 0;
    int count = 0;  // the slots that are set, in slot order
    engine::Vector4 slots[SpriteHoles::kMaxSlot + 1];
};

const Digest& DigestOf(const engine::Material& m) {
    static const char kKind = 0;
    engine::Material::ShaderDigest& d = m.shaderDigest();
    if (d.data && d.kind == &kKind && d.version == m.version()) return *static_cast<const Digest*>(d.data.get());
    if (!d.data || d.kind != &kKind || d.data.use_count() > 1) d.data = std::make_shared<Digest>();
    d.kind = &kKind;
    d.version = m.version();
    Digest& g = *static_cast<Digest*>(d.data.get());
    g.hole = m.GetTexture("_HoleTex");
    g.blood = m.GetTexture("_BloodTex");
    g.widthMain = m.GetFloat("_WidthMainTex");
    g.heightMain = m.GetFloat("_HeightMainTex");
    g.widthHole = m.GetFloat("_WidthHoleTex");
    g.count = 0;
    for (int k = 0; k <= SpriteHoles::kMaxSlot; ++k) {
        const engine::MaterialValue* v = m.Find(SpriteHoles::SlotName(k));
        if (!v) break;
        const engine::Vector4* s = std::get_if<engine::Vector4>(v);
        if (!s || (s->x == 0 && s->y == 0)) continue;
        g.slots[g.count++] = *s;
    }
    return g;
}

engine::PixelFunction Begin(const engine::ShaderContext& ctx) {
    static QuadState ring[8];
    static unsigned next = 0;
    QuadState& q = ring[next++ % 8];
    const engine::Material& m = *ctx.material;
    const Digest& g = DigestOf(m);
    q.ctx = &ctx;
    q.hole = g.hole;
    q.blood = g.blood;
    const int texW = ctx.texture ? ctx.texture->device().width : 1;
    const int texH = ctx.texture ? ctx.texture->device().height : 1;
    // Slot centres are texture coordinates; distances are in the material's pixel units.
    q.Wm = g.widthMain > 0 ? g.widthMain : static_cast<float>(texW);
    q.Hm = g.heightMain > 0 ? g.heightMain : static_cast<float>(texH);
    const float widthHole = g.widthHole;
    const float holeW = q.hole && q.hole->device().width > 0 ? static_cast<float>(q.hole->device().width) : 0.0f;
    const float bloodW = q.blood && q.blood->device().width > 0 ? static_cast<float>(q.blood->device().width) : 0.0f;
    // The blood picture keeps its size relative to the hole picture.
    const float bloodScale = holeW > 0 ? widthHole / holeW : 1.0f;

    q.count = 0;
    for (int k = 0; k < g.count; ++k) {
        const engine::Vector4* s = &g.slots[k];
        Slot sl;
        sl.cx = s->x * q.Wm;
        sl.cy = s->y * q.Hm;
        sl.holeSide = q.hole ? widthHole * std::fabs(s->z) : 0.0f;
        sl.bloodSide = q.blood ? bloodW * bloodScale * std::fabs(s->w) : 0.0f;
        sl.hsx = s->z < 0 ? -1.0f : 1.0f;
        sl.hsy = s->w < 0 ? -1.0f : 1.0f;
        sl.bsx = sl.hsy;
        sl.bsy = sl.hsx;
        sl.reach = std::max(sl.holeSide, sl.bloodSide) * 0.5f;
        if (sl.reach > 0) q.slots[q.count++] = sl;
    }
    q.tint = ctx.tint * m.color();
    // Away from every slot a pixel is the sprite times the tint: the rasteriser draws those.
    // Near them it is the blood pictures laid over the sprite and the hole pictures cut out of
    // it, in slot order: the rasteriser may run that itself, many pixels at a time.
    if (engine::ShaderPlainOutside* plain = ctx.plainOutside) {
        plain->active = true;
        plain->tint = q.tint;
        plain->stamped = true;
        plain->stampScale = {q.Wm, q.Hm};
        using Op = engine::ShaderStamp::Op;
        for (int k = 0; k < q.count; ++k) {
            const Slot& sl = q.slots[k];
            plain->regions.push_back(engine::Rect((sl.cx - sl.reach) / q.Wm, (sl.cy - sl.reach) / q.Hm,
                                                  2 * sl.reach / q.Wm, 2 * sl.reach / q.Hm));
            if (sl.bloodSide > 0)
                plain->stamps.push_back({q.blood, Op::Mix, sl.cx, sl.cy, sl.bloodSide, sl.bsx, sl.bsy});
            if (sl.holeSide > 0) plain->stamps.push_back({q.hole, Op::Cut, sl.cx, sl.cy, sl.holeSide, sl.hsx, sl.hsy});
        }
    }
    const QuadState* state = &q;
    return [state](const engine::PixelInput& in) { return Shade(*state, in); };
}

}  // namespace

void HolesShader::Register() {
    if (engine::ShaderRegistry::Find(kName)) return;
    engine::Shader s;
    s.name = kName;
    s.properties = {{"_Color", Color::white()},         {"_MainTex", engine::TexturePtr{}},
                    {"_HoleTex", engine::TexturePtr{}}, {"_BloodTex", engine::TexturePtr{}},
                    {"_WidthHoleTex", 32.0f},           {"_PixelPerUnit", 100.0f}};
    // Slots start empty with scales of 1 and varied signs, so holes come out mirrored in
    // different ways.
    for (int k = 0; k < kSlots; ++k)
        s.properties.emplace_back(SpriteHoles::SlotName(k),
                                  engine::Vector4(0, 0, (k % 2) ? -1.0f : 1.0f, (k % 3 == 1) ? -1.0f : 1.0f));
    s.begin = Begin;
    s.plain = [](const engine::Material& m) { return DigestOf(m).count == 0; };
    s.prepare = [](const engine::Material& m) { DigestOf(m); };
    engine::ShaderRegistry::Register(std::move(s));
}

}  // namespace game
