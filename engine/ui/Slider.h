// A slider: a value between minValue and maxValue set by pressing or dragging along its
// rectangle (or its handle's parent), shown by its fill rectangle and handle.
#pragma once
#include "engine/core/Event.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

// Builds on Selectable for the pressed and disabled looks and adds a ranged value. The setters
// that affect the range, rounding or parts redraw at once, while direction is a plain field read
// at the next redraw or drag.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
    ZS_COMPONENT(Slider)
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    RectTransform* fillRect() const { return fill_.get(); }
    // Null is allowed and leaves the slider without a fill.
    void SetFillRect(RectTransform* r) {
        fill_ = r;
        UpdateVisuals();
    }
    RectTransform* handleRect() const { return handle_.get(); }
    void SetHandleRect(RectTransform* r) {
        handle_ = r;
        UpdateVisuals();
    }
    Direction direction = Direction::LeftToRight;
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void SetMinValue(float v) {
        min_ = v;
        // Set may pull the value into the new range and notify. If the value stays the same it
        // draws nothing, yet its fraction has moved: 5 in 0..10 is 0.5, but 0.25 once the maximum
        // is 20. Hence the explicit redraw.
        Set(value_, true);
        UpdateVisuals();
    }
    void SetMaxValue(float v) {
        max_ = v;
        Set(value_, true);
        UpdateVisuals();
    }
    bool wholeNumbers() const { return whole_; }
    void SetWholeNumbers(bool w) {
        whole_ = w;
        Set(value_, true);
        UpdateVisuals();
    }

    float value() const;
    // Clamps (and rounds with wholeNumbers); raises onValueChanged only when the value changed.
    void SetValue(float v) { Set(v, true); }
    // Redraws like SetValue but leaves the listeners out, for code that mirrors a value and must
    // not trigger itself.
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float v);

    Event<float> onValueChanged;

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }
    void OnEnable() override;
    void OnRectTransformDimensionsChange() override { UpdateVisuals(); }
    void OnCloned(const CloneMap& map) override;

    void UpdateVisuals();

private:
    void Set(float v, bool notify);
    float Clamp(float v) const;
    // Doubles as the index into Vector2: 0 for x, 1 for y.
    int axis() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1; }
    // True when the value grows against the axis, towards the left or the bottom.
    bool reverse() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }
    void UpdateDrag(const PointerEventData& e);
    RectTransform* ClickRect() const;

    ObjectRef<RectTransform> fill_, handle_;
    float min_ = 0, max_ = 1, value_ = 0;
    bool whole_ = false;
    // From the handle's centre to the press point; zero when the press missed the handle.
    Vector2 offset_;
};

}  // namespace engine
