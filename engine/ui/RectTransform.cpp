/*
 * Works out UI rectangles from anchors, pivot and size delta relative to the parent's rectangle,
 * and keeps children in place when that rectangle changes. Only the transform's local position is
 * stored; the anchored position is derived from it on each read. Setters therefore save the
 * anchored position, change their fields and put it back. If the rectangle differs afterwards,
 * RectChanged moves the children, goes down into those whose own rectangles changed, and then
 * notifies components and listeners.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

RectTransform* UIBehaviour::rectTransform() const {
    return gameObject() ? gameObject()->GetComponent<RectTransform>() : nullptr;
}

RectTransform* RectTransform::parentRect() const {
    Transform* p = transform()->parent();
    return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
}

// Without a parent rectangle this is empty, so anchors have no effect and the size equals the size
// delta.
Rect RectTransform::ParentRect() const {
    RectTransform* p = parentRect();
    return p ? p->rect() : Rect{};
}

// The pivot is the local origin. In a parent 200 wide, anchors 0 to 1 and a size delta of -20 give
// width 180, and pivot 0.5 puts the left edge at -90. The parent is a parameter so that
// RectChanged can also ask for the rectangle under the old size.
Rect RectTransform::RectFor(const Rect& parent) const {
    Vector2 span{(anchorMax_.x - anchorMin_.x) * parent.width, (anchorMax_.y - anchorMin_.y) * parent.height};
    Vector2 size = span + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// The point between the anchors, at the pivot's fraction, in the parent's local space. Anchored
// positions are measured from here, so it moves with the anchors, the pivot and the parent's
// rectangle.
Vector2 RectTransform::ReferencePoint(const Rect& parent) const {
    Vector2 amin{parent.x + parent.width * anchorMin_.x, parent.y + parent.height * anchorMin_.y};
    Vector2 amax{parent.x + parent.width * anchorMax_.x, parent.y + parent.height * anchorMax_.y};
    return {amin.x + (amax.x - amin.x) * pivot_.x, amin.y + (amax.y - amin.y) * pivot_.y};
}

Vector2 RectTransform::anchoredPosition() const {
    Vector3 lp = transform()->localPosition();
    return Vector2{lp.x, lp.y} - ReferencePoint(ParentRect());
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    Vector3 lp = transform()->localPosition();
    Vector2 p = ReferencePoint(ParentRect()) + v;
    if (p.x == lp.x && p.y == lp.y) return;
    transform()->SetLocalPosition({p.x, p.y, lp.z});
}

// The anchored position must be read before the change, since new anchors or a new pivot move the
// reference point it is derived from. A change that leaves the rectangle equal notifies nobody.
template <class F> void RectTransform::Change(F&& mutate) {
    Rect parent = ParentRect();
    Rect before = RectFor(parent);
    Vector2 anchored = anchoredPosition();
    mutate();
    SetAnchoredPosition(anchored);
    Rect after = RectFor(parent);
    if (!(before == after)) RectChanged(before);
}

// Needs the old rectangle, because the children's local positions still belong to it. For a parent
// with pivot 0 growing from 100 to 200, a child anchored at the right edge with local x 90 has
// anchored x -10 and moves to 190. Children finish, including their notifications, before this
// object notifies.
void RectTransform::RectChanged(const Rect& oldRect) {
    Rect now = rect();
    for (Transform* ch : transform()->children()) {
        auto* c = ch->gameObject()->GetComponent<RectTransform>();
        if (!c) continue;
        Rect childOld = c->RectFor(oldRect);
        Vector3 lp = ch->localPosition();
        Vector2 anchored = Vector2{lp.x, lp.y} - c->ReferencePoint(oldRect);
        Vector2 p = c->ReferencePoint(now) + anchored;
        if (p.x != lp.x || p.y != lp.y) ch->SetLocalPosition({p.x, p.y, lp.z});
        Rect childNew = c->RectFor(now);
        if (!(childOld == childNew)) c->RectChanged(childOld);
    }
    Notify();
}

// Handlers may destroy components or this object, so the list is gathered as references first, and
// each is checked again just before its call.
void RectTransform::Notify() {
    ObjectRef<RectTransform> self(this);
    std::vector<ObjectRef<UIBehaviour>> list;
    for (auto& c : gameObject()->components())
        if (auto* u = dynamic_cast<UIBehaviour*>(c.get())) list.emplace_back(u);
    for (auto& u : list)
        if (u && u->gameObject()->activeInHierarchy() && u->enabled()) u->OnRectTransformDimensionsChange();
    if (self) onDimensionsChanged.Invoke();
}

void RectTransform::SetAnchorMin(Vector2 v) {
    if (v == anchorMin_) return;
    Change([&] { anchorMin_ = v; });
}
void RectTransform::SetAnchorMax(Vector2 v) {
    if (v == anchorMax_) return;
    Change([&] { anchorMax_ = v; });
}
// Both anchors change in one step, so dependents never see a rectangle with only one of them
// updated.
void RectTransform::SetAnchors(Vector2 mn, Vector2 mx) {
    if (mn == anchorMin_ && mx == anchorMax_) return;
    Change([&] {
        anchorMin_ = mn;
        anchorMax_ = mx;
    });
}
void RectTransform::SetPivot(Vector2 v) {
    if (v == pivot_) return;
    Change([&] { pivot_ = v; });
}
void RectTransform::SetSizeDelta(Vector2 v) {
    if (v.x == sizeDelta_.x && v.y == sizeDelta_.y) return;
    Change([&] { sizeDelta_ = v; });
}

void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 d = v - offsetMin();
    Vector2 anchored = anchoredPosition();
    SetSizeDelta(sizeDelta_ - d);
    SetAnchoredPosition(anchored + Vector2::Scale(d, Vector2{1, 1} - pivot_));
}
// The mirror case: the pivot moves by its own fraction of the shift, which holds the lower-left
// corner still.
void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 d = v - offsetMax();
    Vector2 anchored = anchoredPosition();
    SetSizeDelta(sizeDelta_ + d);
    SetAnchoredPosition(anchored + Vector2::Scale(d, pivot_));
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Rect parent = ParentRect();
    int i = static_cast<int>(axis);
    Vector2 sd = sizeDelta_;
    float span = (anchorMax_[i] - anchorMin_[i]) * (i == 0 ? parent.width : parent.height);
    // The anchors already contribute the span, so only the rest goes into the delta: size 150 in a
    // fully stretched parent of 200 needs -50.
    sd[i] = size - span;
    SetSizeDelta(sd);
}

void RectTransform::SetSize(Vector2 s) {
    Rect parent = ParentRect();
    Vector2 span{(anchorMax_.x - anchorMin_.x) * parent.width, (anchorMax_.y - anchorMin_.y) * parent.height};
    SetSizeDelta(s - span);
}

// The fields must be assigned before the position, which is placed against the new reference
// point. Setting all values together causes at most one round of notifications.
void RectTransform::Set(Vector2 amin, Vector2 amax, Vector2 pv, Vector2 anchored, Vector2 sd) {
    Rect parent = ParentRect();
    Rect before = RectFor(parent);
    anchorMin_ = amin;
    anchorMax_ = amax;
    pivot_ = pv;
    sizeDelta_ = sd;
    SetAnchoredPosition(anchored);
    Rect after = RectFor(parent);
    if (!(before == after)) RectChanged(before);
}

void RectTransform::Stretch() { Set({0, 0}, {1, 1}, pivot_, {0, 0}, {0, 0}); }

// Order is lower left, upper left, upper right, lower right; SetParentKeepRect relies on it by
// index.
std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    Rect r = rect();
    return {Vector3{r.xMin(), r.yMin(), 0}, Vector3{r.xMin(), r.yMax(), 0}, Vector3{r.xMax(), r.yMax(), 0},
            Vector3{r.xMax(), r.yMin(), 0}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    auto c = GetLocalCorners();
    Matrix2D m = transform()->localToWorldMatrix();
    float z = transform()->position().z;
    for (auto& p : c) {
        Vector2 w = m.MultiplyPoint({p.x, p.y});
        p = {w.x, w.y, z};
    }
    return c;
}

// Bounds along the world axes, so a rotated rectangle gives a larger result than its own size.
Rect RectTransform::WorldRect() const {
    auto c = GetWorldCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& p : c) {
        x0 = Mathf::Min(x0, p.x);
        x1 = Mathf::Max(x1, p.x);
        y0 = Mathf::Min(y0, p.y);
        y1 = Mathf::Max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Uses the screen point directly as a world point, so it holds where world units are screen
// pixels.
Vector2 RectTransform::ScreenToLocal(Vector2 screen) const {
    return transform()->worldToLocalMatrix().MultiplyPoint(screen);
}

// Testing in local space makes this work for rotated and scaled rectangles; points on an edge
// count as inside.
bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    Vector2 p = ScreenToLocal(screen);
    Rect r = rect();
    return p.x >= r.xMin() && p.x <= r.xMax() && p.y >= r.yMin() && p.y <= r.yMax();
}

// The corners are read before the parent changes, as they describe the rectangle to keep. World
// lengths are divided by the new scale, so 200 at scale 2 becomes size 100. A zero scale counts as
// 1 to avoid dividing by it.
void RectTransform::SetParentKeepRect(Transform* parent) {
    auto corners = GetWorldCorners();
    transform()->SetParent(parent, true);
    Vector3 s = transform()->lossyScale();
    float sx = s.x != 0 ? s.x : 1, sy = s.y != 0 ? s.y : 1;
    Vector2 worldSize{Vector2::Distance(corners[0], corners[3]), Vector2::Distance(corners[0], corners[1])};
    SetSize({worldSize.x / Mathf::Abs(sx), worldSize.y / Mathf::Abs(sy)});
    // The pivot's world point stays: put it back from the lower-left corner.
    Vector2 ll{corners[0].x, corners[0].y};
    Vector2 right = Vector2{corners[3].x, corners[3].y} - ll;
    Vector2 up = Vector2{corners[1].x, corners[1].y} - ll;
    Vector2 pivotWorld = ll + right * pivot_.x + up * pivot_.y;
    Vector3 p = transform()->position();
    // Comes after SetSize, which restores an anchored position and would otherwise have the last
    // word on the place.
    transform()->SetPosition({pivotWorld.x, pivotWorld.y, p.z});
}

void RectTransform::OnCloned(const CloneMap& map) {
    // Listeners belong to the original; a fresh event (Clear would silence the original's).
    onDimensionsChanged = Event<>{};
    // A copy keeps the original's anchored position, also under a parent of another size.
    for (auto& [src, dst] : map.pairs)
        if (dst == this) {
            SetAnchoredPosition(static_cast<const RectTransform*>(src)->anchoredPosition());
            break;
        }
}

RectTransform* CreateUIObject(const std::string& name, Transform* parent, bool active) {
    GameObject* g = GameObject::Create(name, parent, active);
    g->layer = Physics2D::kUILayer;
    return g->AddComponent<RectTransform>();
}

// A null parent is passed on as a null transform.
RectTransform* CreateUIObject(const std::string& name, RectTransform* parent, bool active) {
    return CreateUIObject(name, parent ? parent->transform() : nullptr, active);
}

}  // namespace engine
