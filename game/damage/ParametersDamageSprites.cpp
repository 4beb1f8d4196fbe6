/*
 * Places a damage on a sprite and carries that place over to skins of another size. The
 * constructor turns a body area's point into sprite pixels, GetSkinPosition maps the stored pixel
 * to a skin by the chosen anchor, and GetIgnoreDamages turns the list of permitted partners into a
 * list of forbidden ones.
 */
#include "game/damage/ParametersDamageSprites.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Area/AreaBody.h"
#include "game/damage/SpriteWithDamage.h"

namespace game {

using engine::Mathf;

ParametersDamageSprites::ParametersDamageSprites(const AreaBody& area, const engine::SpriteRenderer& renderer,
                                                 std::string id)
    : IdDamage(std::move(id)) {
    engine::Vector3 world{area.position.x, area.position.y, 0};
    // The area's point is local to its transform; without a transform it is taken as a world
    // point.
    if (const engine::Transform* t = area.transform.get()) world = t->TransformPoint(world);
    engine::Vector3 local = renderer.transform()->InverseTransformPoint(world);
    if (const engine::Sprite* s = renderer.sprite().get())
        position = SpriteWithDamage::GetPixelPoint({local.x, local.y}, *s);
}

engine::Vector2Int ParametersDamageSprites::GetSkinPosition(const engine::Sprite& source, const engine::Sprite& skin,
                                                            PositionScale modeScale) const {
    const float x = static_cast<float>(position.x), y = static_cast<float>(position.y);
    // Skin pixels per source pixel at equal world size: 200 against 100 pixels per unit gives 2.
    const float a = skin.pixelsPerUnit() / source.pixelsPerUnit();
    const float Ws = static_cast<float>(source.texture()->width()), Hs = static_cast<float>(source.texture()->height());
    const int Wk = skin.texture()->width(), Hk = skin.texture()->height();
    auto F = [](float v) { return Mathf::FloorToInt(v); };
    engine::Vector2Int r;
    switch (modeScale) {
        case PositionScale::TopLeft: r = {F(a * x), F(a * y)}; break;
        // Keeps the distance from the right edge. With a = 2, source width 100 and skin width 300,
        // x = 90 becomes 180 + 300 - 200 = 280, which is 20 skin pixels from the edge.
        case PositionScale::TopRight: r = {F(a * x) + Wk - F(a * Ws), F(a * y)}; break;
        case PositionScale::BottomLeft: r = {F(a * x), Hk + F(a * y) - F(a * Hs)}; break;
        case PositionScale::BottomRight: r = {F(a * x) + Wk - F(a * Ws), Hk + F(a * y) - F(a * Hs)}; break;
        case PositionScale::PivotPoint: {
            const engine::Vector2 sp = source.pivot(), kp = skin.pivot();
            // Pivots count from the bottom but y from the top, so y is turned over and back. With
            // a = 1, y = 20 of 100 and pivot 50 lie 30 above the pivot; a skin of 200 with pivot
            // 100 gives 200 - 130 = 70.
            r = {Mathf::RoundToInt(a * (x - sp.x) + kp.x),
                 Mathf::RoundToInt(static_cast<float>(Hk) - (a * (Hs - y - sp.y) + kp.y))};
            break;
        }
        case PositionScale::Fit:
        default: r = {F(x / Ws * static_cast<float>(Wk)), F(y / Hs * static_cast<float>(Hk))}; break;
    }
    if (slideToEdge) r = SpriteWithDamage::SlideToEdge(r, *skin.texture(), 3);
    return r;
}

std::vector<std::string> ParametersDamageSprites::GetIgnoreDamages(const std::vector<ParametersDamageSprites>& damageList) const {
    // A combine list as long as the damage list (or longer) leaves no room for ids to ignore.
    if (combineDamages.empty() || damageList.size() < 3 || combineDamages.size() >= damageList.size()) return {};
    // The subtraction cannot wrap, as the test above ensures a longer damage list. Five damages
    // with two partners leave two slots, the 1 being this damage itself.
    const size_t slots = damageList.size() - combineDamages.size() - 1;
    std::vector<std::string> out;
    for (const auto& d : damageList) {
        if (out.size() >= slots) break;
        if (d.IdDamage == IdDamage) continue;
        if (std::find(combineDamages.begin(), combineDamages.end(), d.IdDamage) != combineDamages.end()) continue;
        out.push_back(d.IdDamage);
    }
    return out;
}

}  // namespace game
