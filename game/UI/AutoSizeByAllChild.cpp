/*
 * Fits a panel to the rectangles below it. Both panel kinds gather a list of rectangles, pass it
 * to the shared measurement with their own result fields to fill, and apply the returned size. One
 * does this at once and guards against re-entry; the other runs it as a coroutine that can be
 * stopped and restarted.
 */
#include "game/UI/AutoSizeByAllChild.h"

#include "engine/core/GameObject.h"
#include "game/UI/AutoSizeByChild.h"

namespace game {

using engine::Bounds;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

// The combined box is kept in the panel's local space, while childBounds receives one world-space
// box per counted child; the two must not be mixed. Null and inactive entries are skipped, so
// childBounds can be shorter than the list.
Vector2 AutoSizeMeasure::Measure(RectTransform* self, const std::vector<RectTransform*>& list, size_t first,
                                 Vector2 padding, bool width, bool height, Bounds& bound,
                                 std::vector<Bounds>& childBounds, std::array<Vector3, 4>& corners) {
    // The box starts as a point at the local origin and only grows. Children spanning local x 20
    // to 120 therefore give a width of 120, not 100, before padding.
    bound = Bounds(Vector3{}, Vector3{});
    childBounds.clear();
    engine::Transform* t = self->transform();
    for (size_t i = first; i < list.size(); ++i) {
        RectTransform* c = list[i];
        if (!c || !c->gameObject()->activeSelf()) continue;
        corners = c->GetWorldCorners();
        Vector3 ll = t->InverseTransformPoint(corners[0]);
        Vector3 ur = t->InverseTransformPoint(corners[2]);
        bound.Encapsulate(ll);
        bound.Encapsulate(ur);
        Bounds w;
        w.SetMinMax(
            Vector3{engine::Mathf::Min(corners[0].x, corners[2].x), engine::Mathf::Min(corners[0].y, corners[2].y),
                    engine::Mathf::Min(corners[0].z, corners[2].z)},
            Vector3{engine::Mathf::Max(corners[0].x, corners[2].x), engine::Mathf::Max(corners[0].y, corners[2].y),
                    engine::Mathf::Max(corners[0].z, corners[2].z)});
        childBounds.push_back(w);
    }
    engine::Rect r = self->rect();
    Vector2 size{width ? bound.extents.x * 2 : r.width, height ? bound.extents.y * 2 : r.height};
    return size + padding;
}

void AutoSizeByAllChild::Resize() {
    RectTransform* rt = rectTransform();
    if (!rt || measuring_) return;
    // Setting the size below calls back through the size-change hook: measure once.
    measuring_ = true;
    children = GetComponentsInChildren<RectTransform>();
    // Starting at index 1 leaves out the panel's own rectangle, which heads the list; counting it
    // would keep the panel from ever shrinking.
    Vector2 size = AutoSizeMeasure::Measure(rt, children, 1, padding, width, height, bound, childBounds, corners);
    rt->SetSize(size);
    measuring_ = false;
}

void AutoSizeByChild::OnEnable() { StartCoroutine(Measure()); }

void AutoSizeByChild::StartResize() {
    StopAllCoroutines();
    StartCoroutine(Measure());
}

engine::Routine AutoSizeByChild::Measure() {
    if (!enabled()) co_await engine::NextFrame{};
    // With framePauseUpdate at 2 this waits for two frame ends; zero or less goes straight to
    // measuring.
    for (int i = 0; i < framePauseUpdate; ++i) co_await engine::WaitForEndOfFrame{};
    MeasureNow();
}

void AutoSizeByChild::MeasureNow() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    children.clear();
    for (engine::Transform* ch : transform()->children())
        if (auto* c = ch->gameObject()->GetComponent<RectTransform>()) children.push_back(c);
    // Only direct children are in this list, so measuring starts at index 0.
    Vector2 size = AutoSizeMeasure::Measure(rt, children, 0, padding, width, height, bound, childBounds, corners);
    rt->SetSize(size);
}

}  // namespace game
