// Splits a closed outline into convex pieces that Box2D accepts: clean the outline, clip ears
// into triangles, then merge neighbouring triangles while the result stays convex and within
// the vertex limit.
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

// Twice the signed area of triangle o, a, b: positive when the turn is counter-clockwise, zero
// when the points are in line. (0,0), (1,0), (0,1) gives 1.
float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

float SignedArea(const std::vector<Vector2>& p) {
    // Shoelace sum, positive for a counter-clockwise outline. It is kept in double because the
    // products of large coordinates nearly cancel and a float would lose a small area.
    double a = 0;
    for (size_t i = 0, n = p.size(); i < n; ++i) {
        const Vector2& u = p[i];
        const Vector2& v = p[(i + 1) % n];
        a += static_cast<double>(u.x) * v.y - static_cast<double>(v.x) * u.y;
    }
    return static_cast<float>(a * 0.5);
}

// Drops repeated points and points on a straight line between their neighbours.
std::vector<Vector2> Clean(const std::vector<Vector2>& in) {
    std::vector<Vector2> p;
    for (const Vector2& v : in) {
        // A NaN or infinite coordinate would spoil every later cross product, so the point is left
        // out.
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) continue;
        if (!p.empty() && (p.back() - v).sqrMagnitude() < 1e-12f) continue;
        p.push_back(v);
    }
    while (p.size() > 1 && (p.front() - p.back()).sqrMagnitude() < 1e-12f) p.pop_back();
    // Dropping a point gives its neighbours a new corner that may itself be flat, so passes repeat
    // until one drops nothing.
    bool changed = true;
    while (changed && p.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
            size_t n = p.size();
            Vector2 a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
            // The cross product grows with the square of the edge length, so the limit does too:
            // edges 10 long give scale 100 and a limit of 1e-5.
            float scale = std::max((b - a).sqrMagnitude(), (c - b).sqrMagnitude());
            if (std::fabs(Cross(a, b, c)) <= 1e-7f * scale) {
                p.erase(p.begin() + static_cast<long>(i));
                changed = true;
                // At i = 0 this wraps round and the loop's ++i brings it back to 0, so the point
                // that moved into the gap is tested too.
                --i;
            }
        }
    }
    return p;
}

bool PointInTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    // Holds for a counter-clockwise triangle only. Points on the border count as inside, so an ear
    // that touches another vertex is refused.
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// `poly` holds indices into `pts` in counter-clockwise order. The small negative tolerance lets
// flat corners pass.
bool IsConvex(const std::vector<Vector2>& pts, const std::vector<int>& poly) {
    size_t n = poly.size();
    for (size_t i = 0; i < n; ++i)
        if (Cross(pts[poly[(i + n - 1) % n]], pts[poly[i]], pts[poly[(i + 1) % n]]) < -1e-9f) return false;
    return true;
}

}  // namespace

// Appends to `out` without clearing it.
void DecomposePolygon(const std::vector<Vector2>& path, std::vector<std::vector<Vector2>>& out) {
    std::vector<Vector2> pts = Clean(path);
    if (pts.size() < 3) return;
    float area = SignedArea(pts);
    if (std::fabs(area) < 1e-9f) return;
    // The ear, containment and convexity tests below all take counter-clockwise order for granted.
    if (area < 0) std::reverse(pts.begin(), pts.end());
    const int n = static_cast<int>(pts.size());

    std::vector<int> all(n);
    for (int i = 0; i < n; ++i) all[i] = i;
    if (n <= b2_maxPolygonVertices && IsConvex(pts, all)) {
        out.push_back(pts);
        return;
    }

    // Ear clipping.
    std::vector<std::vector<int>> polys;
    // Indices of the outline still to be cut; each clipped ear removes its tip.
    std::vector<int> ring = all;
    int guard = 0;
    // Each pass removes one point or empties the ring, so the guard is only a backstop.
    while (ring.size() > 3 && guard++ < 4 * n * n) {
        int m = static_cast<int>(ring.size());
        bool clipped = false;
        for (int i = 0; i < m; ++i) {
            int ia = ring[(i + m - 1) % m], ib = ring[i], ic = ring[(i + 1) % m];
            Vector2 a = pts[ia], b = pts[ib], c = pts[ic];
            if (Cross(a, b, c) <= 0) continue;  // reflex or flat corner
            bool empty = true;
            for (int k = 0; k < m && empty; ++k) {
                int ik = ring[k];
                if (ik == ia || ik == ib || ik == ic) continue;
                if (PointInTriangle(pts[ik], a, b, c)) empty = false;
            }
            if (!empty) continue;
            polys.push_back({ia, ib, ic});
            ring.erase(ring.begin() + i);
            clipped = true;
            break;
        }
        if (!clipped) {
            // A self-crossing outline has no ear left: fan out what remains.
            for (size_t k = 1; k + 1 < ring.size(); ++k) polys.push_back({ring[0], ring[k], ring[k + 1]});
            // An empty ring ends the loop and keeps the last-triangle line below from adding
            // anything.
            ring.clear();
        }
    }
    if (ring.size() == 3) polys.push_back(ring);

    // Merge neighbours across shared edges while convex and small enough.
    bool merged = true;
    while (merged) {
        merged = false;
        for (size_t p = 0; p < polys.size() && !merged; ++p) {
            for (size_t q = p + 1; q < polys.size() && !merged; ++q) {
                auto& A = polys[p];
                auto& B = polys[q];
                // The two ends of the shared edge are counted in both pieces: 5 + 5 points merge
                // into 8, while 5 + 6 would make 9.
                if (A.size() + B.size() - 2 > static_cast<size_t>(b2_maxPolygonVertices)) continue;
                // Edge A[i]->A[i+1] equals B[j+1]->B[j].
                for (size_t i = 0; i < A.size() && !merged; ++i) {
                    int a0 = A[i], a1 = A[(i + 1) % A.size()];
                    for (size_t j = 0; j < B.size(); ++j) {
                        if (B[j] != a1 || B[(j + 1) % B.size()] != a0) continue;
                        // Triangles {0,1,2} and {0,2,3} share edge 2-0: A from a1 gives 0, 1, 2,
                        // then B adds 3, making {0,1,2,3}.
                        std::vector<int> C;
                        for (size_t k = 0; k < A.size(); ++k) {
                            C.push_back(A[(i + 1 + k) % A.size()]);  // starts at a1, ends at a0
                        }
                        // Then B from after a0 round to before a1.
                        for (size_t k = 2; k < B.size(); ++k) C.push_back(B[(j + k) % B.size()]);
                        if (IsConvex(pts, C)) {
                            // Since q > p, erasing B leaves the reference to A valid. Setting
                            // `merged` then ends all the scans, and the search starts over on the
                            // changed list.
                            A = C;
                            polys.erase(polys.begin() + static_cast<long>(q));
                            merged = true;
                        }
                        break;
                    }
                }
            }
        }
    }
    for (auto& poly : polys) {
        std::vector<Vector2> piece;
        for (int idx : poly) piece.push_back(pts[idx]);
        // Slivers with almost no area, which a fan can produce, are dropped here.
        if (std::fabs(SignedArea(piece)) > 1e-9f) out.push_back(std::move(piece));
    }
}

}  // namespace engine
