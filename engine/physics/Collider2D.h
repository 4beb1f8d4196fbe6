// 2D colliders: circle, box (size, offset, edge radius) and polygon (several paths of points).
// A collider joins the nearest rigid body on its object or above it; without one it is a
// static collider that follows its transform. The transform's scale applies to the shape.
// A collider is in the world while it is enabled and its object is active in the hierarchy
// (and, on a body, while that body simulates); only then do queries see it.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/physics/PhysicsMaterial2D.h"

class b2Body;
class b2Fixture;

namespace engine {

class Rigidbody2D;

class Collider2D : public Component {
public:
    Collider2D() { engineKind_ = EngineKind::Collider2D; }
    Collider2D(const Collider2D& o);  // settings only
    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool t);
    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 o);
    const PhysicsMaterial2DPtr& sharedMaterial() const { return material_; }
    void SetSharedMaterial(PhysicsMaterial2DPtr m);
    // Effective surface values (the shared material's, or 0.4 and 0 without one).
    float friction() const;
    float bounciness() const;

    // Kept and copied with the collider; nothing in this engine reads them.
    bool usedByEffector = false;
    bool usedByComposite = false;

    // The body this collider belongs to (nullptr for a static collider or one out of the world).
    Rigidbody2D* attachedRigidbody() const { return attached_; }
    // World box around the shape; empty (all zero) while out of the world.
    Bounds bounds() const;
    // Whether the shape contains the world point; false while out of the world.
    bool OverlapPoint(Vector2 worldPoint) const;
    // True while the collider is in the world (and seen by queries).
    bool inWorld() const;

    void OnEnable() override;
    void OnDisable() override;

    // ---- used by the physics layer ----
    // The shape as convex pieces in the collider's local space (scale not applied), replacing
    // what `out` held and reusing its storage; circles answer none and report through
    // localCircle().
    struct Piece {
        std::vector<Vector2> points;
    };
    virtual void BuildLocalPieces(std::vector<Piece>& out) const = 0;
    virtual bool localCircle(Vector2& center, float& radius) const {
        (void)center;
        (void)radius;
        return false;
    }
    virtual float edgeRadiusLocal() const { return 0.0f; }
    int worldOrder() const { return order_; }

protected:
    void ShapeChanged();  // rebuilds the fixtures of a collider in the world

private:
    friend class PhysicsWorld;
    bool isTrigger_ = false;
    Vector2 offset_{};
    PhysicsMaterial2DPtr material_;

    bool registered_ = false;
    Rigidbody2D* attached_ = nullptr;  // body the fixtures are on (nullptr: own static body)
    b2Body* staticBody_ = nullptr;     // own body when static
    std::vector<b2Fixture*> fixtures_;
    Matrix2D builtRel_{};  // collider-to-body matrix the fixtures were built with
    int cachedLayer_ = 0;
    float cachedFriction_ = 0.4f, cachedBounciness_ = 0;
    std::vector<Transform*> countedChain_;
    int order_ = 0;
    int index_ = -1;  // slot in the world's collider list
    int moveStamp_ = 0;
    // A static collider switched off keeps its body and fixture aside (disabled), so switching
    // it on again where nothing changed costs no rebuild.
    b2Body* parkedBody_ = nullptr;
    b2Fixture* parkedFixture_ = nullptr;
    Matrix2D parkedRel_{};
    // Which ray cast last saw this collider, and where its hit is in that cast's list.
    int rayStamp_ = 0;
    int rayIndex_ = 0;
};

class CircleCollider2D : public Collider2D {
    ZS_COMPONENT(CircleCollider2D)
public:
    CircleCollider2D() = default;
    float radius() const { return radius_; }
    void SetRadius(float r);
    void BuildLocalPieces(std::vector<Piece>& out) const override { out.clear(); }
    bool localCircle(Vector2& center, float& radius) const override;

private:
    float radius_ = 0.5f;
};

class BoxCollider2D : public Collider2D {
    ZS_COMPONENT(BoxCollider2D)
public:
    BoxCollider2D() = default;
    Vector2 size() const { return size_; }
    void SetSize(Vector2 s);
    // Rounds the corners: the shape is the box grown by this radius on every side.
    float edgeRadius() const { return edgeRadius_; }
    void SetEdgeRadius(float r);
    void BuildLocalPieces(std::vector<Piece>& out) const override;
    float edgeRadiusLocal() const override { return edgeRadius_; }

private:
    Vector2 size_{1, 1};
    float edgeRadius_ = 0;
};

// Paths are closed outlines in the collider's local space (before offset); each may be concave.
// A new polygon collider holds one path, the unit square around its origin.
class PolygonCollider2D : public Collider2D {
    ZS_COMPONENT(PolygonCollider2D)
public:
    PolygonCollider2D();
    int pathCount() const { return static_cast<int>(paths_.size()); }
    void SetPathCount(int n);
    // An empty list for a path index out of range.
    std::vector<Vector2> GetPath(int index) const;
    // Grows the path list when index is past its end; negative indexes are ignored.
    void SetPath(int index, const std::vector<Vector2>& points);
    // Path 0.
    std::vector<Vector2> points() const { return GetPath(0); }
    void SetPoints(const std::vector<Vector2>& pts);
    int GetTotalPointCount() const;
    void BuildLocalPieces(std::vector<Piece>& out) const override;

private:
    std::vector<std::vector<Vector2>> paths_;
    mutable std::vector<Piece> pieceCache_;
    mutable bool piecesValid_ = false;
};

}  // namespace engine
