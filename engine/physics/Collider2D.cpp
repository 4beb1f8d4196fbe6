/*
 * Holds the settings of the 2D colliders and passes each change on to PhysicsWorld, which owns the
 * work of building fixtures. Shape setters store the new value first and then call ShapeChanged,
 * since a rebuild reads the shape back through BuildLocalPieces or localCircle. Surface values
 * skip that path and are written straight to the fixtures. Queries such as OverlapPoint test the
 * built fixtures, not the stored settings.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// Registration, fixtures and parked bodies keep their defaults, so two colliders never point at
// the same Box2D objects; the copy gets its own when it is enabled.
Collider2D::Collider2D(const Collider2D& o)
    : Component(o),
      usedByEffector(o.usedByEffector),
      usedByComposite(o.usedByComposite),
      isTrigger_(o.isTrigger_),
      offset_(o.offset_),
      material_(o.material_) {}

Collider2D::~Collider2D() {
    if (registered_) PhysicsWorld::Get().RemoveCollider(this);
    // Comes after the removal, because switching off a static collider can leave its body parked.
    PhysicsWorld::Get().DropParked(this);
}

void Collider2D::OnEnable() { PhysicsWorld::Get().AddCollider(this); }
void Collider2D::OnDisable() { PhysicsWorld::Get().RemoveCollider(this); }

void Collider2D::ShapeChanged() {
    // A collider out of the world has nothing to rebuild, but its parked fixture still has the old
    // shape and would come back with it on the next enable.
    if (registered_) PhysicsWorld::Get().RebuildCollider(this);
    else PhysicsWorld::Get().DropParked(this);
}

void Collider2D::SetIsTrigger(bool t) {
    if (t == isTrigger_) return;
    isTrigger_ = t;
    ShapeChanged();
}

void Collider2D::SetOffset(Vector2 o) {
    if (o.x == offset_.x && o.y == offset_.y) return;
    offset_ = o;
    ShapeChanged();
}

void Collider2D::SetSharedMaterial(PhysicsMaterial2DPtr m) {
    material_ = std::move(m);
    float fr = friction(), bo = bounciness();
    cachedFriction_ = fr;
    cachedBounciness_ = bo;
    // Friction and restitution don't affect geometry, so the fixtures are updated in place without
    // a rebuild. A null material gives 0.4 and 0.
    for (b2Fixture* f : fixtures_) {
        f->SetFriction(fr);
        f->SetRestitution(bo);
    }
}

float Collider2D::friction() const { return material_ ? material_->friction : 0.4f; }
float Collider2D::bounciness() const { return material_ ? material_->bounciness : 0.0f; }

Bounds Collider2D::bounds() const { return PhysicsWorld::Get().ColliderBounds(this); }

bool Collider2D::inWorld() const {
    if (!registered_ || fixtures_.empty()) return false;
    // One collider's fixtures share a body, so the first answers for all of them.
    return fixtures_.front()->GetBody()->IsEnabled();
}

bool Collider2D::OverlapPoint(Vector2 p) const {
    // Pending transform moves are applied first, so the test sees the collider where it is now.
    PhysicsWorld::Get().FlushMoves();
    if (!inWorld()) return false;
    for (size_t i = 0; i < fixtures_.size(); ++i)
        if (PhysicsWorld::FixtureContains(fixtures_[i], 0, ToB2(p))) return true;
    return false;
}

// ---------------------------------------------------------------- kinds

bool CircleCollider2D::localCircle(Vector2& center, float& radius) const {
    // The centre leaves out offset_, just as the box and polygon pieces do.
    center = {};
    radius = radius_;
    return true;
}

void CircleCollider2D::SetRadius(float r) {
    // NaN and infinity leave the old radius in place; negative values become 0.
    if (!std::isfinite(r)) return;
    radius_ = std::max(r, 0.0f);
    ShapeChanged();
}

void BoxCollider2D::SetSize(Vector2 s) {
    if (!std::isfinite(s.x) || !std::isfinite(s.y)) return;
    size_ = {std::max(s.x, 0.0f), std::max(s.y, 0.0f)};
    ShapeChanged();
}

void BoxCollider2D::SetEdgeRadius(float r) {
    if (!std::isfinite(r)) return;
    edgeRadius_ = std::max(r, 0.0f);
    ShapeChanged();
}

void BoxCollider2D::BuildLocalPieces(std::vector<Piece>& out) const {
    float hx = size_.x * 0.5f, hy = size_.y * 0.5f;
    out.resize(1);
    // Corners run counterclockwise from the lower left: size (2, 1) gives (-1, -0.5) to (1, 0.5).
    // The edge radius is not included and is reported by edgeRadiusLocal.
    out[0].points.assign({{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}});
}

PolygonCollider2D::PolygonCollider2D() {
    paths_.push_back({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}});
}

void PolygonCollider2D::SetPathCount(int n) {
    paths_.resize(static_cast<size_t>(std::max(n, 0)));
    // Must be cleared before ShapeChanged, or a rebuild would reuse pieces cut from the old paths.
    piecesValid_ = false;
    ShapeChanged();
}

std::vector<Vector2> PolygonCollider2D::GetPath(int index) const {
    if (index < 0 || index >= pathCount()) return {};
    return paths_[static_cast<size_t>(index)];
}

void PolygonCollider2D::SetPath(int index, const std::vector<Vector2>& points) {
    if (index < 0) return;
    // Setting index 3 when there is one path leaves paths 1 and 2 empty.
    if (index >= pathCount()) paths_.resize(static_cast<size_t>(index) + 1);
    paths_[static_cast<size_t>(index)] = points;
    piecesValid_ = false;
    ShapeChanged();
}

void PolygonCollider2D::SetPoints(const std::vector<Vector2>& pts) {
    if (paths_.empty()) paths_.resize(1);
    paths_[0] = pts;
    piecesValid_ = false;
    ShapeChanged();
}

int PolygonCollider2D::GetTotalPointCount() const {
    size_t n = 0;
    for (auto& p : paths_) n += p.size();
    return static_cast<int>(n);
}

// Cutting the paths into convex pieces is done once per change of the paths. The cache holds
// neither offset nor scale, so rebuilds for those reuse it, and `out` receives copies that the
// caller may alter.
void PolygonCollider2D::BuildLocalPieces(std::vector<Piece>& out) const {
    if (!piecesValid_) {
        pieceCache_.clear();
        for (auto& path : paths_) {
            std::vector<std::vector<Vector2>> pieces;
            DecomposePolygon(path, pieces);
            for (auto& p : pieces) pieceCache_.push_back({std::move(p)});
        }
        piecesValid_ = true;
    }
    out.assign(pieceCache_.begin(), pieceCache_.end());
}

}  // namespace engine
