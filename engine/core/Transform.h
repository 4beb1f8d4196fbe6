// Position, z rotation (degrees) and scale in a parent hierarchy. World points go through the
// full 2D matrix (so a negative scale mirrors children); world rotation is the sum of the
// z angles up the chain, as quaternion composition gives for rotations about one axis.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {

// Affine 2D map: (x, y) -> (a x + c y + tx, b x + d y + ty).
struct Matrix2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vector2 MultiplyPoint(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vector2 MultiplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Matrix2D operator*(const Matrix2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Matrix2D Inverse() const;
    static Matrix2D TRS(Vector2 t, float zDeg, Vector2 s);
};

class Transform : public Component {
    ZS_COMPONENT(Transform)
public:
    Transform() = default;
    Transform(const Transform& o);

    Vector3 position() const;
    void SetPosition(Vector3 p);
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p);

    // z angle in degrees, read back in [0, 360).
    Vector3 eulerAngles() const;
    void SetEulerAngles(Vector3 e);
    Vector3 localEulerAngles() const;
    void SetLocalEulerAngles(Vector3 e);
    Quaternion rotation() const { return Quaternion{WorldAngle()}; }
    void SetRotation(Quaternion q);
    Quaternion localRotation() const { return Quaternion{localAngle_}; }
    void SetLocalRotation(Quaternion q);
    float WorldAngle() const;  // unnormalised sum of angles up the chain

    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s);
    Vector3 lossyScale() const;

    Vector3 right() const;
    Vector3 up() const;
    void Translate(Vector3 d);  // in world space
    void Rotate(float zDeg);

    Vector3 TransformPoint(Vector3 p) const;
    Vector3 InverseTransformPoint(Vector3 p) const;
    Vector3 TransformDirection(Vector3 d) const;  // rotation only
    Vector3 InverseTransformDirection(Vector3 d) const;
    Vector3 TransformVector(Vector3 v) const;  // rotation and scale
    Vector3 InverseTransformVector(Vector3 v) const;
    Matrix2D localToWorldMatrix() const;
    Matrix2D worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }

    Transform* parent() const { return parent_; }
    void SetParent(Transform* p, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const { return (i >= 0 && i < childCount()) ? children_[i] : nullptr; }
    const std::vector<Transform*>& children() const { return children_; }
    // Child by name, or by a path "a/b/c" below this transform.
    Transform* Find(std::string_view path) const;
    // Any descendant by name, depth first.
    Transform* FindDeep(std::string_view name) const;
    bool IsChildOf(const Transform* p) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int i);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // Set by the physics layer: called when code moves a transform, so bodies follow at once.
    static inline void (*onMoved)(Transform*) = nullptr;
    // Physics writes poses through this without calling onMoved.
    void SetWorldPoseSilently(Vector2 pos, float zDeg);
    // The same, given the parent's localToWorldMatrix().Inverse() and WorldAngle().
    void SetWorldPoseSilently(Vector2 pos, float zDeg, const Matrix2D& parentInverse, float parentAngle);
    // Bookkeeping owned by the physics layer (e.g. how many bodies sit at or below here),
    // so that moves of plain objects cost nothing.
    int physicsUsers = 0;
    int physicsOwn = 0;            // bodies and colliders on this very object
    uint32_t physicsMoveMark = 0;  // the last gathering of moves that walked from here
    // This object's bodies and colliders in the order they were added, so that the physics
    // walks read them without going through every component of the object.
    std::vector<Component*> physicsComponents;

private:
    friend class GameObject;
    friend class Engine;
    friend class SceneManager;
    void Moved();
    Matrix2D LocalMatrix() const;
    Vector3 localPosition_{};
    float localAngle_ = 0;
    // Cosine and sine of the local angle, kept for the angle (bit for bit) they were taken of:
    // walks up a hierarchy ask for them far more often than angles change.
    mutable uint32_t trigAngleBits_ = 0;
    mutable float cos_ = 1, sin_ = 0;
    Vector3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace engine
