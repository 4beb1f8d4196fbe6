/*
 * Works out world poses on demand by walking the parent links, since only local values are stored.
 * World setters convert into the parent's space, write the local fields and then report through
 * Moved, which the silent setters leave out. Points go through the whole matrix chain, while
 * angles and z add up and scales multiply per axis. Reparenting changes the parent pointer and the
 * child lists together, then refreshes the active state.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

namespace {

// The cosine and sine of recent angles (bit for bit), since the same world angles are asked for
// again and again (a body's frame while its colliders follow it, a trigger switched on).
struct TrigSlot {
    // Zero bits are the float +0, so an unused slot already holds a correct entry: cosine 1, sine
    // 0.
    uint32_t key = 0;  // +0 degrees
    float co = 1, si = 0;
};
thread_local TrigSlot t_trig[256];

}  // namespace

Matrix2D Matrix2D::TRS(Vector2 t, float zDeg, Vector2 s) {
    const uint32_t bits = std::bit_cast<uint32_t>(zDeg);
    // The multiplication mixes the angle's bits and the shift keeps the top 8, so the index stays
    // within 0 to 255. Angles that share a slot simply overwrite each other.
    TrigSlot& slot = t_trig[(bits * 2654435761u) >> 24];
    if (slot.key != bits) {
        const float r = zDeg * Mathf::Deg2Rad;
        slot = {bits, std::cos(r), std::sin(r)};
    }
    const float co = slot.co, si = slot.si;
    return {co * s.x, si * s.x, -si * s.y, co * s.y, t.x, t.y};
}

Matrix2D Matrix2D::Inverse() const {
    float det = a * d - b * c;
    // A zero scale on either axis has no inverse; the identity comes back instead of a division by
    // zero.
    if (std::fabs(det) < 1e-20f) return {};
    float id = 1.0f / det;
    Matrix2D m{d * id, -b * id, -c * id, a * id, 0, 0};
    // The offset is the old one run through the inverted linear part and negated: scale 2 with tx
    // 6 gives a = 0.5 and tx = -3.
    m.tx = -(m.a * tx + m.c * ty);
    m.ty = -(m.b * tx + m.d * ty);
    return m;
}

// A copied transform joins no hierarchy; GameObject cloning rebuilds it.
Transform::Transform(const Transform& o)
    : Component(o), localPosition_(o.localPosition_), localAngle_(o.localAngle_), localScale_(o.localScale_) {}

void Transform::Moved() {
    if (onMoved) onMoved(this);
}

// Matrix2D::TRS of the local pose, with the angle's cosine and sine reused while it stays.
Matrix2D Transform::LocalMatrix() const {
    const uint32_t bits = std::bit_cast<uint32_t>(localAngle_);
    // Comparing bits instead of floats lets a NaN angle match itself; the initial key 0 fits the
    // default cosine 1 and sine 0.
    if (bits != trigAngleBits_) {
        const float r = localAngle_ * Mathf::Deg2Rad;
        cos_ = std::cos(r);
        sin_ = std::sin(r);
        trigAngleBits_ = bits;
    }
    const Vector3& t = localPosition_;
    const Vector3& s = localScale_;
    return {cos_ * s.x, sin_ * s.x, -sin_ * s.y, cos_ * s.y, t.x, t.y};
}

Matrix2D Transform::localToWorldMatrix() const {
    Matrix2D m = LocalMatrix();
    // The parent goes on the left so that the local pose is applied first.
    return parent_ ? parent_->localToWorldMatrix() * m : m;
}

float Transform::WorldAngle() const {
    float a = localAngle_;
    for (Transform* p = parent_; p; p = p->parent_) a += p->localAngle_;
    return a;
}

float WorldZ(const Transform* t) {
    float z = 0;
    for (; t; t = t->parent()) z += t->localPosition().z;
    return z;
}

Vector3 Transform::position() const {
    Vector2 p = parent_ ? parent_->localToWorldMatrix().MultiplyPoint(localPosition_) : Vector2(localPosition_);
    return {p.x, p.y, WorldZ(this)};
}

void Transform::SetPosition(Vector3 p) {
    if (parent_) {
        Vector2 l = parent_->localToWorldMatrix().Inverse().MultiplyPoint(p);
        // Depth is outside the matrix and ignores scale: world z 5 under a parent at z 2 stores 3.
        localPosition_ = {l.x, l.y, p.z - WorldZ(parent_)};
    } else {
        localPosition_ = p;
    }
    Moved();
}

void Transform::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    Moved();
}

Vector3 Transform::eulerAngles() const { return {0, 0, Mathf::NormalizeAngle360(WorldAngle())}; }

void Transform::SetEulerAngles(Vector3 e) {
    // The difference is stored unwrapped: world 10 under a parent at 350 stores -340, and the sum
    // is 10 again.
    localAngle_ = e.z - (parent_ ? parent_->WorldAngle() : 0.0f);
    Moved();
}

Vector3 Transform::localEulerAngles() const { return {0, 0, Mathf::NormalizeAngle360(localAngle_)}; }

void Transform::SetLocalEulerAngles(Vector3 e) {
    localAngle_ = e.z;
    Moved();
}

void Transform::SetRotation(Quaternion q) { SetEulerAngles({0, 0, q.z}); }
void Transform::SetLocalRotation(Quaternion q) { SetLocalEulerAngles({0, 0, q.z}); }

void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    Moved();
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    // Rotation is ignored, so under a rotated parent with unequal scales this differs from what
    // the matrix does.
    for (Transform* p = parent_; p; p = p->parent_) s = Vector3::Scale(s, p->localScale_);
    return s;
}

Vector3 Transform::right() const { return rotation() * Vector3{1, 0, 0}; }
Vector3 Transform::up() const { return rotation() * Vector3{0, 1, 0}; }

void Transform::Translate(Vector3 d) { SetPosition(position() + d); }
void Transform::Rotate(float zDeg) {
    localAngle_ += zDeg;
    Moved();
}

Vector3 Transform::TransformPoint(Vector3 p) const {
    Vector2 w = localToWorldMatrix().MultiplyPoint(p);
    return {w.x, w.y, p.z + WorldZ(this)};
}
Vector3 Transform::InverseTransformPoint(Vector3 p) const {
    Vector2 l = localToWorldMatrix().Inverse().MultiplyPoint(p);
    return {l.x, l.y, p.z - WorldZ(this)};
}
Vector3 Transform::TransformDirection(Vector3 d) const { return rotation() * d; }
Vector3 Transform::InverseTransformDirection(Vector3 d) const { return rotation().Inverse() * d; }
Vector3 Transform::TransformVector(Vector3 v) const {
    Vector2 w = localToWorldMatrix().MultiplyVector(v);
    return {w.x, w.y, v.z};
}
Vector3 Transform::InverseTransformVector(Vector3 v) const {
    Vector2 l = localToWorldMatrix().Inverse().MultiplyVector(v);
    return {l.x, l.y, v.z};
}

void Transform::SetWorldPoseSilently(Vector2 pos, float zDeg) {
    if (parent_) {
        Vector2 l = parent_->localToWorldMatrix().Inverse().MultiplyPoint(pos);
        localPosition_.x = l.x;
        localPosition_.y = l.y;
        localAngle_ = zDeg - parent_->WorldAngle();
    } else {
        localPosition_.x = pos.x;
        localPosition_.y = pos.y;
        localAngle_ = zDeg;
    }
}

// Lets a caller placing several children of one parent work out the inverse and angle once; z and
// scale stay untouched.
void Transform::SetWorldPoseSilently(Vector2 pos, float zDeg, const Matrix2D& parentInverse, float parentAngle) {
    Vector2 l = parentInverse.MultiplyPoint(pos);
    localPosition_.x = l.x;
    localPosition_.y = l.y;
    localAngle_ = zDeg - parentAngle;
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
    // A parent at or below this transform would close a loop and the upward walks would never end.
    // Passing the current parent changes nothing, sibling order included.
    if (p == parent_ || p == this || (p && p->IsChildOf(this))) return;
    // Read before the links change, because these are computed through the old parent.
    Vector3 wp = position();
    float wa = WorldAngle();
    Vector3 ws = lossyScale();
    if (parent_) {
        auto& v = parent_->children_;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    }
    parent_ = p;
    if (p) p->children_.push_back(this);
    if (worldPositionStays) {
        Vector3 ps = p ? p->lossyScale() : Vector3{1, 1, 1};
        // World scale 6 under a parent scale of 2 stores 3; a zero parent axis cannot be divided
        // out, so the world value is stored as it is.
        localScale_ = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z};
        localAngle_ = wa - (p ? p->WorldAngle() : 0.0f);
        if (p) {
            Vector2 l = p->localToWorldMatrix().Inverse().MultiplyPoint(wp);
            localPosition_ = {l.x, l.y, wp.z - WorldZ(p)};
        } else {
            localPosition_ = wp;
        }
    }
    // Runs whether or not the world pose is kept; a root counts as having an active parent.
    if (gameObject()) gameObject()->RefreshActiveInHierarchy(p ? p->gameObject()->activeInHierarchy() : true);
    Moved();
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        // The first child with a matching name is taken, with no return to a later namesake if the
        // rest of the path fails.
        for (Transform* c : cur->children_)
            if (c->gameObject() && c->gameObject()->name() == part) {
                next = c;
                break;
            }
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    // An empty path never leaves this transform, which counts as not found.
    return cur == this ? nullptr : const_cast<Transform*>(cur);
}

Transform* Transform::FindDeep(std::string_view name) const {
    for (Transform* c : children_) {
        // Each child's whole subtree is searched before the next sibling, so a deep match under
        // the first child beats the second child itself.
        if (c->gameObject() && c->gameObject()->name() == name) return c;
        if (Transform* t = c->FindDeep(name)) return t;
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform* p) const {
    // The walk starts at this transform, so it counts as its own child; SetParent relies on that.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == p) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& v = parent_->children_;
    return static_cast<int>(std::find(v.begin(), v.end(), this) - v.begin());
}

void Transform::SetSiblingIndex(int i) {
    if (!parent_) return;
    auto& v = parent_->children_;
    // Removed first, so the index refers to the list without it: moving A to 1 in A, B, C gives B,
    // A, C.
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    i = Mathf::Clamp(i, 0, static_cast<int>(v.size()));
    v.insert(v.begin() + i, this);
}

void Transform::SetAsLastSibling() {
    // This is one past the end once the transform is taken out, and the clamp there brings it
    // back.
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

}  // namespace engine
