/*
 * Holds a value within a range and keeps the fill and handle in step with it. Changes go through
 * Set, which clamps, redraws and then notifies. Pointer input reaches it by way of UpdateDrag,
 * which turns a screen point into a fraction of the click rectangle.
 */
#include "engine/ui/Slider.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace engine {

float Slider::Clamp(float v) const {
    // Sorting the bounds lets the range be given backwards, with min_ above max_.
    float lo = Mathf::Min(min_, max_), hi = Mathf::Max(min_, max_);
    float c = Mathf::Clamp(v, lo, hi);
    if (whole_) c = Mathf::Round(c);
    return c;
}

float Slider::value() const { return whole_ ? Mathf::Round(value_) : value_; }

float Slider::normalizedValue() const {
    if (Mathf::Approximately(min_, max_)) return 0;
    return Mathf::InverseLerp(min_, max_, value());
}

void Slider::SetNormalizedValue(float v) { SetValue(Mathf::Lerp(min_, max_, v)); }

void Slider::Set(float v, bool notify) {
    float nv = Clamp(v);
    // Returns before the redraw too, so callers that changed the range must call UpdateVisuals
    // themselves.
    if (value_ == nv) return;
    value_ = nv;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(nv);
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    int a = axis();
    if (RectTransform* f = fill_.get()) {
        Image* im = f->gameObject()->GetComponent<Image>();
        if (im && im->type == Image::Type::Filled) {
            im->SetFillAmount(n);
        } else {
            Vector2 mn{0, 0}, mx{1, 1};
            // At 0.3 the fill spans 0..0.3 of its parent, or 0.7..1 when reversed.
            if (reverse()) mn[a] = 1 - n;
            else mx[a] = n;
            f->SetAnchors(mn, mx);
        }
    }
    if (RectTransform* h = handle_.get()) {
        Vector2 mn{0, 0}, mx{1, 1};
        // Equal anchors pin the handle to one point along the axis, while 0..1 across it follows
        // the parent's thickness.
        mn[a] = mx[a] = reverse() ? 1 - n : n;
        h->SetAnchors(mn, mx);
    }
}

RectTransform* Slider::ClickRect() const {
    // The handle's anchors are fractions of its parent, so measuring there makes the handle follow
    // the pointer.
    if (handle_ && handle_->parentRect()) return handle_->parentRect();
    if (fill_ && fill_->parentRect()) return fill_->parentRect();
    return rectTransform();
}

void Slider::UpdateDrag(const PointerEventData& e) {
    RectTransform* r = ClickRect();
    if (!r) return;
    Rect rc = r->rect();
    int a = axis();
    float len = a == 0 ? rc.width : rc.height;
    if (len <= 0) return;
    Vector2 local = r->ScreenToLocal(e.position) - offset_;
    // In a rectangle from -100 to 100, a local 50 gives 150 / 200 = 0.75, or 0.25 when reversed.
    float t = Mathf::Clamp01((local[a] - (a == 0 ? rc.xMin() : rc.yMin())) / len);
    SetNormalizedValue(reverse() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    if (!isActiveAndEnabled() || !IsInteractable() || e.button != PointerEventData::InputButton::Left) return;
    Selectable::OnPointerDown(e);
    offset_ = {};
    // A press on the handle keeps the finger's offset from the handle's centre.
    if (RectTransform* h = handle_.get(); h && h->ContainsScreenPoint(e.position)) {
        Vector2 local = h->ScreenToLocal(e.position);
        // The value stays put on this press; later drags subtract the offset, so the handle does
        // not jump.
        offset_ = local - h->rect().center();
    } else {
        UpdateDrag(e);
    }
}

void Slider::OnDrag(PointerEventData& e) {
    if (!isActiveAndEnabled() || !IsInteractable() || e.button != PointerEventData::InputButton::Left) return;
    UpdateDrag(e);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Assigned directly, so bringing the value into range here raises no event.
    value_ = Clamp(value_);
    UpdateVisuals();
}

void Slider::OnCloned(const CloneMap& map) {
    Selectable::OnCloned(map);
    fill_ = map.Remap(fill_);
    handle_ = map.Remap(handle_);
    onValueChanged = Event<float>{};
}

}  // namespace engine
