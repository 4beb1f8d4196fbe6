/*
 * Turns drags, wheel steps and leftover velocity into new anchored positions for the content.
 * Bounds measures content and view in the view's local space, and CalculateOffset derives from
 * them the shift that closes a gap at an edge. The drag and wheel handlers place the content at
 * once. LateUpdate springs or glides it while no drag is on, samples the velocity during one, and
 * last raises onValueChanged if the normalized position differs from the one last reported.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
// Shortens an overshoot so that it grows ever more slowly and stays below viewSize: 100 past the
// edge of a 200 wide view gives (1 - 1 / 1.275) * 200, about 43. The sign is kept.
float RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (Mathf::Abs(over) * 0.55f / viewSize + 1)) * viewSize * Mathf::Sign(over);
}

// One step of a critically damped spring. vel carries the speed between calls, so the caller has
// to store it.
float SmoothDamp(float current, float target, float& vel, float smoothTime, float dt) {
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTo = target;
    target = current - change;
    float temp = (vel + omega * change) * dt;
    vel = (vel - omega * temp) * e;
    float out = target + (change + temp) * e;
    // A step that would pass the target lands on it and stops. The dt test avoids 0 / 0 on a
    // zero-length frame.
    if ((originalTo - current > 0) == (out > originalTo)) {
        out = originalTo;
        vel = dt > 0 ? (out - originalTo) / dt : 0;
    }
    return out;
}
}  // namespace

RectTransform* ScrollRect::View() const { return viewport_ ? viewport_.get() : rectTransform(); }

void ScrollRect::Bounds(Rect& content, Rect& view) const {
    RectTransform* v = View();
    RectTransform* c = content_.get();
    view = v ? v->rect() : Rect{};
    content = {};
    if (!c || !v) return;
    auto corners = c->GetWorldCorners();
    Matrix2D toView = v->transform()->worldToLocalMatrix();
    Vector2 mn{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
    Vector2 mx = -mn;
    for (auto& p : corners) {
        Vector2 l = toView.MultiplyPoint({p.x, p.y});
        mn = Vector2::Min(mn, l);
        mx = Vector2::Max(mx, l);
    }
    content = {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y};
    // A content smaller than the view counts as view-sized, placed by its pivot.
    Vector2 pivot = c->pivot();
    // With pivot 0.5, a 60 wide content in a 100 wide view moves 20 to the left and counts as 100
    // wide. After this the content cannot leave gaps on both sides at once, which lets
    // CalculateOffset test one edge and then the other.
    if (content.width < view.width) {
        float excess = view.width - content.width;
        content.x -= excess * pivot.x;
        content.width = view.width;
    }
    if (content.height < view.height) {
        float excess = view.height - content.height;
        content.y -= excess * pivot.y;
        content.height = view.height;
    }
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Rect cb, vb;
    Bounds(cb, vb);
    Vector2 mn{cb.xMin(), cb.yMin()}, mx{cb.xMax(), cb.yMax()};
    if (horizontal) {
        mn.x += delta.x;
        mx.x += delta.x;
        // With the view at 0..100 and the content at 0..300, a delta of 30 opens a gap on the left
        // and gives -30.
        if (mn.x > vb.xMin()) offset.x = vb.xMin() - mn.x;
        else if (mx.x < vb.xMax()) offset.x = vb.xMax() - mx.x;
    }
    if (vertical) {
        mn.y += delta.y;
        mx.y += delta.y;
        if (mx.y < vb.yMax()) offset.y = vb.yMax() - mx.y;
        else if (mn.y > vb.yMin()) offset.y = vb.yMin() - mn.y;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 p) {
    RectTransform* c = content_.get();
    if (!c) return;
    Vector2 cur = c->anchoredPosition();
    if (!horizontal) p.x = cur.x;
    if (!vertical) p.y = cur.y;
    if (p.x != cur.x || p.y != cur.y) c->SetAnchoredPosition(p);
}

float ScrollRect::Normalized(int axis) const {
    Rect cb, vb;
    Bounds(cb, vb);
    float cmin = axis == 0 ? cb.xMin() : cb.yMin(), vmin = axis == 0 ? vb.xMin() : vb.yMin();
    float csize = axis == 0 ? cb.width : cb.height, vsize = axis == 0 ? vb.width : vb.height;
    // Nothing is hidden, so the division below would be by zero or nearly so; the answer is one of
    // the two ends.
    if (csize <= vsize + 0.01f) return vmin > cmin ? 1.0f : 0.0f;
    // A view at 0..100 over content at -50..250 gives 50 / 200 = 0.25. The result is not clamped
    // and leaves 0..1 past an edge.
    return (vmin - cmin) / (csize - vsize);
}

void ScrollRect::SetNormalized(float v, int axis) {
    RectTransform* c = content_.get();
    if (!c) return;
    Rect cb, vb;
    Bounds(cb, vb);
    float cmin = axis == 0 ? cb.xMin() : cb.yMin(), vmin = axis == 0 ? vb.xMin() : vb.yMin();
    float hidden = (axis == 0 ? cb.width - vb.width : cb.height - vb.height);
    // The inverse of Normalized: 0.25 with 200 hidden puts the content's lower edge 50 below the
    // view's.
    float contentMin = vmin - v * hidden;
    Vector3 lp = c->transform()->localPosition();
    float newPos = lp[axis] + contentMin - cmin;
    if (Mathf::Abs(lp[axis] - newPos) > 0.01f) {
        lp[axis] = newPos;
        c->transform()->SetLocalPosition(lp);
        // A real jump ends the glide on this axis, which would otherwise carry the content away
        // from the requested place.
        velocity_[axis] = 0;
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !content_) return;
    pointerStart_ = View()->ScreenToLocal(e.position);
    contentStart_ = content_->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || e.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !content_) return;
    Vector2 local = View()->ScreenToLocal(e.position);
    // Measured from the start of the drag, not from the last event, so the rubber band's
    // shortening does not pile up.
    Vector2 pos = contentStart_ + (local - pointerStart_);
    Vector2 offset = CalculateOffset(pos - content_->anchoredPosition());
    pos += offset;
    if (movementType == MovementType::Elastic) {
        Rect vb = View()->rect();
        // pos now lies at the edge. Pulled 100 past the left edge of a 200 wide view, offset.x is
        // -100, and subtracting about -43 leaves the content 43 past it.
        if (offset.x != 0) pos.x -= RubberDelta(offset.x, vb.width);
        if (offset.y != 0) pos.y -= RubberDelta(offset.y, vb.height);
    }
    SetContentAnchoredPosition(pos);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    // The velocity stays, for LateUpdate to glide on with.
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!isActiveAndEnabled() || !content_) return;
    Vector2 d = e.scrollDelta;
    d.y *= -1;
    if (vertical && !horizontal) {
        // With one axis enabled the stronger wheel direction drives it, so a sideways wheel
        // scrolls a vertical list too.
        if (Mathf::Abs(d.x) > Mathf::Abs(d.y)) d.y = d.x;
        d.x = 0;
    }
    if (horizontal && !vertical) {
        if (Mathf::Abs(d.y) > Mathf::Abs(d.x)) d.x = d.y;
        d.y = 0;
    }
    Vector2 pos = content_->anchoredPosition() + d * scrollSensitivity;
    if (movementType == MovementType::Clamped) pos += CalculateOffset(pos - content_->anchoredPosition());
    SetContentAnchoredPosition(pos);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content_.get();
    if (!c) return;
    float dt = Time::unscaledDeltaTime;
    Vector2 offset = CalculateOffset({});
    if (!dragging_ && (offset != Vector2{} || velocity_ != Vector2{})) {
        Vector2 pos = c->anchoredPosition();
        for (int a = 0; a < 2; ++a) {
            if (movementType == MovementType::Elastic && offset[a] != 0) {
                float speed = velocity_[a];
                pos[a] = SmoothDamp(pos[a], pos[a] + offset[a], speed, elasticity, dt);
                if (Mathf::Abs(speed) < 1) speed = 0;
                velocity_[a] = speed;
            } else if (inertia) {
                // The power makes the decay independent of the frame rate: at 0.135 a speed of
                // 1000 falls to 135 after one second. Below 1 it becomes zero, so the glide ends.
                velocity_[a] *= std::pow(decelerationRate, dt);
                if (Mathf::Abs(velocity_[a]) < 1) velocity_[a] = 0;
                pos[a] += velocity_[a] * dt;
            } else {
                velocity_[a] = 0;
            }
        }
        if (movementType == MovementType::Clamped) pos += CalculateOffset(pos - c->anchoredPosition());
        SetContentAnchoredPosition(pos);
    }
    // hasPrev_ keeps the first frame from measuring a speed against a position never recorded.
    if (dragging_ && inertia && dt > 0 && hasPrev_) {
        Vector2 nv = (c->anchoredPosition() - prevPosition_) / dt;
        // Blending evens out jerky pointer movement: a 0.02 s frame takes a fifth of the new
        // speed.
        velocity_ = Vector2::Lerp(velocity_, nv, dt * 10);
    }
    prevPosition_ = c->anchoredPosition();
    hasPrev_ = true;
    Vector2 n = normalizedPosition();
    // Comparing here also catches moves made by SetNormalized or by other code, and joins several
    // in one frame into one event.
    if (n != lastNormalized_) {
        lastNormalized_ = n;
        onValueChanged.Invoke(n);
    }
}

void ScrollRect::OnCloned(const CloneMap& map) {
    content_ = map.Remap(content_);
    viewport_ = map.Remap(viewport_);
    // A fresh event, so the clone does not call the original's listeners.
    onValueChanged = Event<Vector2>{};
}

}  // namespace engine
