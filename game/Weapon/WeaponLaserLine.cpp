/*
 * Draws a segment, stored in the object's own space, as one quad of constant width. The
 * world-space methods transform both end points first and flatten z to 0, so the culling box and
 * the quad rest on the same two points.
 */
#include "game/Weapon/WeaponLaserLine.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace game {

using engine::Vector2;
using engine::Vector3;

engine::Bounds WeaponLaserLine::localBounds() const {
    Vector3 lo{std::min(start.x, end.x), std::min(start.y, end.y), 0};
    Vector3 hi{std::max(start.x, end.x), std::max(start.y, end.y), 0};
    return engine::Bounds((lo + hi) * 0.5f, hi - lo);
}

engine::Bounds WeaponLaserLine::bounds() const {
    const Vector3 a = transform()->TransformPoint(start), b = transform()->TransformPoint(end);
    Vector3 lo{std::min(a.x, b.x), std::min(a.y, b.y), 0};
    Vector3 hi{std::max(a.x, b.x), std::max(a.y, b.y), 0};
    return engine::Bounds((lo + hi) * 0.5f, hi - lo);
}

void WeaponLaserLine::Submit(engine::DrawList& list, const engine::Camera&) const {
    const Vector3 a3 = transform()->TransformPoint(start), b3 = transform()->TransformPoint(end);
    const Vector2 a{a3.x, a3.y}, b{b3.x, b3.y};
    const Vector2 d = b - a;
    // The limit is on the squared length, so lines under about 1e-6 units are dropped; they give
    // no usable direction for the normal.
    if (d.sqrMagnitude() < 1e-12f) return;
    // Quad x runs along the line, y across it, centred on the line.
    const Vector2 n = Vector2(-d.y, d.x).normalized() * width;
    engine::DrawItem item;
    item.color = color;
    // From (0,0) to (2,0) with width 0.02, n is (0,0.02) and the origin (0,-0.01): the quad covers
    // y from -0.01 to 0.01.
    item.toWorld = engine::Matrix2D{d.x, d.y, n.x, n.y, a.x - n.x * 0.5f, a.y - n.y * 0.5f};
    item.renderer = this;
    list.Add(item);
}

}  // namespace game
