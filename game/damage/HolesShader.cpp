#include "game/damage/HolesShader.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Shader.h"
#include "game/damage/SpriteHoles.h"

namespace game {

using engine::Color;
using engine::Vector2;

namespace {

struct Slot {
    float cx, cy;           // centre in the material's pixels
    float holeSide, bloodSide;
    float hsx, hsy, bsx, bsy;  // mirror signs of the pictures
    float reach;            // half of the larger picture: pixels farther away are untouched
};

engine::PixelFunction Begin(const engine::ShaderContext& ctx) {
    const engine::Material& m = *ctx.material;
    const engine::Texture2D* hole = m.GetTexture("_HoleTex");
    const engine::Texture2D* blood = m.GetTexture("_BloodTex");
    const int texW = ctx.texture ? ctx.texture->device().width : 1;
    const int texH = ctx.texture ? ctx.texture->device().height : 1;
    // Slot centres are texture coordinates; distances are in the material's pixel units.
    const float Wm = m.GetFloat("_WidthMainTex") > 0 ? m.GetFloat("_WidthMainTex") : static_cast<float>(texW);
    const float Hm = m.GetFloat("_HeightMainTex") > 0 ? m.GetFloat("_HeightMainTex") : static_cast<float>(texH);
    const float widthHole = m.GetFloat("_WidthHoleTex");
    const float holeW = hole && hole->device().width > 0 ? static_cast<float>(hole->device().width) : 0.0f;
    const float bloodW = blood && blood->device().width > 0 ? static_cast<float>(blood->device().width) : 0.0f;
    // The blood picture keeps its size relative to the hole picture.
    const float bloodScale = holeW > 0 ? widthHole / holeW : 1.0f;

    std::vector<Slot> slots;
    for (int k = 0; k <= SpriteHoles::kMaxSlot; ++k) {
        const engine::MaterialValue* v = m.Find(SpriteHoles::SlotName(k));
        if (!v) break;
        const engine::Vector4* s = std::get_if<engine::Vector4>(v);
        if (!s || (s->x == 0 && s->y == 0)) continue;
        Slot sl;
        sl.cx = s->x * Wm;
        sl.cy = s->y * Hm;
        sl.holeSide = hole ? widthHole * std::fabs(s->z) : 0.0f;
        sl.bloodSide = blood ? bloodW * bloodScale * std::fabs(s->w) : 0.0f;
        sl.hsx = s->z < 0 ? -1.0f : 1.0f;
        sl.hsy = s->w < 0 ? -1.0f : 1.0f;
        sl.bsx = sl.hsy;
        sl.bsy = sl.hsx;
        sl.reach = std::max(sl.holeSide, sl.bloodSide) * 0.5f;
        if (sl.reach > 0) slots.push_back(sl);
    }
    const Color tint = ctx.tint * m.color();
    // Away from every slot a pixel is the sprite times the tint: the rasteriser draws those.
    if (engine::ShaderPlainOutside* plain = ctx.plainOutside) {
        plain->active = true;
        plain->tint = tint;
        for (const Slot& sl : slots)
            plain->regions.push_back(
                engine::Rect((sl.cx - sl.reach) / Wm, (sl.cy - sl.reach) / Hm, 2 * sl.reach / Wm, 2 * sl.reach / Hm));
    }
    return [&ctx, slots = std::move(slots), hole, blood, Wm, Hm, tint](const engine::PixelInput& in) -> Color {
        Color c = ctx.Sample(in.uv) * tint;
        if (c.a <= 0 || slots.empty()) return c;
        const float x = in.uv.x * Wm, y = in.uv.y * Hm;
        float cut = 0;
        for (const Slot& s : slots) {
            const float dx = x - s.cx, dy = y - s.cy;
            if (std::fabs(dx) >= s.reach || std::fabs(dy) >= s.reach) continue;
            if (s.bloodSide > 0 && std::fabs(dx) < s.bloodSide * 0.5f && std::fabs(dy) < s.bloodSide * 0.5f) {
                const Color b = engine::ShaderContext::SampleTexture(
                    blood, {0.5f + s.bsx * dx / s.bloodSide, 0.5f + s.bsy * dy / s.bloodSide});
                const float k = engine::Mathf::Clamp01(b.a);
                c = {c.r + (b.r - c.r) * k, c.g + (b.g - c.g) * k, c.b + (b.b - c.b) * k, c.a};
            }
            if (s.holeSide > 0 && std::fabs(dx) < s.holeSide * 0.5f && std::fabs(dy) < s.holeSide * 0.5f) {
                const Color h = engine::ShaderContext::SampleTexture(
                    hole, {0.5f + s.hsx * dx / s.holeSide, 0.5f + s.hsy * dy / s.holeSide});
                cut = std::max(cut, h.a);
            }
        }
        c.a *= 1.0f - engine::Mathf::Clamp01(cut);
        return c;
    };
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
    engine::ShaderRegistry::Register(std::move(s));
}

}  // namespace game
