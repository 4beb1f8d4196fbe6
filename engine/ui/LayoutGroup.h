// Layout groups place the active child rectangles of their object: in a row, in a column, or
// on a grid. Children are placed by anchoring them to the group's upper-left corner. A group
// lays out when it is enabled, before each frame is drawn (LateUpdate) and when asked
// (Rebuild); an outer group first lays out the groups inside it.
#pragma once
#include <vector>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
};

class LayoutGroup : public UIBehaviour, public ILayoutElement {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Lays out this group (and the groups below it) now.
    void Rebuild();
    void OnEnable() override { Rebuild(); }
    void LateUpdate() override;

protected:
    std::vector<RectTransform*> Children() const;
    // Size a child asks for along an axis: its layout element's preferred size, else its
    // current size.
    static float PreferredOf(RectTransform* c, int axis);
    // Anchors a child to the upper-left corner and places it `pos` from the left / top.
    static void SetChildAlongAxis(RectTransform* c, int axis, float pos, float size);
    static void SetChildPositionAlongAxis(RectTransform* c, int axis, float pos);
    float AlignOffset(int axis, float used, float available) const;
    virtual void Layout() = 0;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false, childControlHeight = false;
    bool childForceExpandWidth = true, childForceExpandHeight = true;
    float preferredWidth() const override;
    float preferredHeight() const override;

protected:
    void LayoutAxes(bool vertical);
    float PreferredAlong(int axis, bool vertical) const;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    ZS_COMPONENT(HorizontalLayoutGroup)
protected:
    void Layout() override { LayoutAxes(false); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    ZS_COMPONENT(VerticalLayoutGroup)
protected:
    void Layout() override { LayoutAxes(true); }
};

class GridLayoutGroup : public LayoutGroup {
    ZS_COMPONENT(GridLayoutGroup)
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class StartAxis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    Vector2 cellSize{100, 100};
    Vector2 spacing;
    Corner startCorner = Corner::UpperLeft;
    StartAxis startAxis = StartAxis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    // Columns and rows for `n` children in the current width / height.
    void CellCounts(int n, int& columns, int& rows) const;
    float preferredWidth() const override;
    float preferredHeight() const override;

protected:
    void Layout() override;
};

}  // namespace engine
