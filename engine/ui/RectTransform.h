// The layout rectangle of a UI object. It is a component beside the object's Transform and
// drives it: the Transform's local position is the pivot's place in the parent, so code that
// moves the Transform moves the rectangle too, and the anchored position is derived from it.
//
// With a parent rectangle P (the parent object's RectTransform, or an empty rectangle at the
// origin when the parent has none):
//   anchor box   = P.min + P.size * anchorMin  ..  P.min + P.size * anchorMax
//   size         = anchor box size + sizeDelta
//   local pos    = lerp(anchor box, pivot) + anchoredPosition   (the Transform keeps its z)
//   rect         = (-pivot * size, size) in the object's local space
// When a rectangle changes, the children keep their anchored positions (so stretched children
// follow) and every UIBehaviour of each changed object hears OnRectTransformDimensionsChange.
//
// UI world space is screen pixels (origin bottom-left): a root Canvas sits at the screen's
// centre scaled by its scale factor.
#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace engine {

class GameObject;

class RectTransform : public Component {
    ZS_COMPONENT(RectTransform)
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    Vector2 anchoredPosition() const;
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetSizeDelta(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    // Lower-left and upper-right corners relative to the anchors.
    Vector2 offsetMin() const { return anchoredPosition() - Vector2::Scale(sizeDelta_, pivot_); }
    Vector2 offsetMax() const { return anchoredPosition() + Vector2::Scale(sizeDelta_, Vector2{1, 1} - pivot_); }
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);

    // The rectangle in local space (x, y = lower-left corner relative to the pivot).
    Rect rect() const { return RectFor(ParentRect()); }
    Vector2 size() const { return rect().size(); }
    // Sets the size along one axis (or both) keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    void SetSize(Vector2 size);
    // Anchors, pivot, size and anchored position in one go (builders).
    void Set(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPosition, Vector2 sizeDelta);
    // Fills the parent (anchors 0..1, no offsets).
    void Stretch();

    // Corners in world space (screen pixels for UI under a root canvas): lower-left,
    // upper-left, upper-right, lower-right.
    std::array<Vector3, 4> GetWorldCorners() const;
    std::array<Vector3, 4> GetLocalCorners() const;
    // Axis-aligned box around the world corners.
    Rect WorldRect() const;
    // A screen (world) point in this rectangle's local space.
    Vector2 ScreenToLocal(Vector2 screen) const;
    bool ContainsScreenPoint(Vector2 screen) const;

    // Reparents and keeps the rectangle where it is on screen (anchors kept, size and place
    // recomputed for the new parent).
    void SetParentKeepRect(Transform* parent);

    // Raised after the rectangle changed size or place relative to its pivot.
    Event<> onDimensionsChanged;

    // The parent's rectangle, or an empty one at the origin.
    Rect ParentRect() const;
    // The rectangle this one would have under a parent rectangle `parent`.
    Rect RectFor(const Rect& parent) const;
    // The pivot's local position under a parent rectangle.
    Vector2 ReferencePoint(const Rect& parent) const;
    RectTransform* parentRect() const;

    void OnCloned(const CloneMap& map) override;

private:
    template <class F> void Change(F&& mutate);
    // Re-places the children after this rectangle changed from `oldRect`, then notifies.
    void RectChanged(const Rect& oldRect);
    void Notify();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
};

// A new UI object (GameObject with a RectTransform) under `parent`; returns its rectangle.
RectTransform* CreateUIObject(const std::string& name, Transform* parent, bool active = true);
RectTransform* CreateUIObject(const std::string& name, RectTransform* parent, bool active = true);

}  // namespace engine
