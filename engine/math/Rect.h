// Axis-aligned rectangle (x, y is the lower-left corner) and 3D bounds.
#pragma once
#include "engine/math/Vector.h"

namespace engine {

// Edges are worked out from corner and size, so a negative width or height puts xMax below xMin
// and Contains is then false for each point.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 position() const { return {x, y}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Half-open: with x 0 and width 10, a point at 0 is inside and one at 10 is not, so neighbours
    // sharing an edge don't both claim it.
    bool Contains(Vector2 p) const { return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax(); }
    // Strict comparisons: rectangles that only touch don't overlap.
    bool Overlaps(const Rect& o) const {
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }
    // Exact, without the tolerance the vectors have.
    bool operator==(const Rect& o) const = default;
};

struct RectInt {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const RectInt& o) const = default;
};

// Stored as centre and half size; the corners are worked out on each call.
struct Bounds {
    Vector3 center;
    Vector3 extents;
    Bounds() = default;
    // Takes the full size: 4 gives extents of 2.
    Bounds(Vector3 c, Vector3 size) : center(c), extents(size * 0.5f) {}
    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    void SetMinMax(Vector3 mn, Vector3 mx) {
        extents = (mx - mn) * 0.5f;
        center = mn + extents;
    }
    // A default Bounds is a point at the origin, which stays inside as the box grows. Start with
    // SetMinMax to leave it out.
    void Encapsulate(Vector3 p) {
        Vector3 mn = min(), mx = max();
        mn = {Mathf::Min(mn.x, p.x), Mathf::Min(mn.y, p.y), Mathf::Min(mn.z, p.z)};
        mx = {Mathf::Max(mx.x, p.x), Mathf::Max(mx.y, p.y), Mathf::Max(mx.z, p.z)};
        SetMinMax(mn, mx);
    }
    void Encapsulate(const Bounds& b) {
        Encapsulate(b.min());
        Encapsulate(b.max());
    }
    bool Contains(Vector3 p) const {
        Vector3 mn = min(), mx = max();
        return p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y && p.z >= mn.z && p.z <= mx.z;
    }
    // Closed on both ends, as in Contains: boxes that only touch do intersect.
    bool Intersects(const Bounds& o) const {
        Vector3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
        return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
    }
};

}  // namespace engine
