/*
 * Computes positions, and where asked sizes, for the active children of a layout object and writes
 * them through their rect transforms. LateUpdate starts a pass at the outermost group, Rebuild
 * goes down into nested groups, and each then runs its own Layout. Preferred sizes travel the
 * other way: an outer group asks a child's layout element, which may itself be a group that adds
 * up its own children. No results are kept between passes; everything is computed again from the
 * children and the public settings.
 */
#include "engine/ui/LayoutGroup.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

// Order matters: children get their places in the order of this list. Inactive ones are left out
// and so take no slot.
std::vector<RectTransform*> LayoutGroup::Children() const {
    std::vector<RectTransform*> out;
    for (Transform* ch : transform()->children()) {
        if (!ch->gameObject()->activeSelf()) continue;
        if (auto* rt = ch->gameObject()->GetComponent<RectTransform>()) out.push_back(rt);
    }
    return out;
}

// The first enabled layout element in component order decides, even if a later one would ask for
// more.
float LayoutGroup::PreferredOf(RectTransform* c, int axis) {
    for (auto& comp : c->gameObject()->components())
        if (auto* le = dynamic_cast<ILayoutElement*>(comp.get())) {
            auto* cc = dynamic_cast<Component*>(le);
            if (cc && !cc->enabled()) continue;
            return axis == 0 ? le->preferredWidth() : le->preferredHeight();
        }
    return axis == 0 ? c->rect().width : c->rect().height;
}

// With both anchors on one point the size delta is the size itself. The size must be set before
// the position, which is worked out from the child's current rectangle.
void LayoutGroup::SetChildAlongAxis(RectTransform* c, int axis, float pos, float size) {
    Vector2 a{0, 1};
    if (c->anchorMin() != a || c->anchorMax() != a) c->SetAnchors(a, a);
    Vector2 sd = c->sizeDelta();
    sd[axis] = size;
    c->SetSizeDelta(sd);
    SetChildPositionAlongAxis(c, axis, pos);
}

void LayoutGroup::SetChildPositionAlongAxis(RectTransform* c, int axis, float pos) {
    Vector2 a{0, 1};
    if (c->anchorMin() != a || c->anchorMax() != a) c->SetAnchors(a, a);
    Vector2 ap = c->anchoredPosition();
    float size = axis == 0 ? c->rect().width : c->rect().height;
    // Turns a distance from the left or top edge into a pivot position, with y pointing up. For
    // size 40, pivot 0.5 and pos 10 this gives 30 horizontally and -30 vertically.
    ap[axis] = axis == 0 ? pos + size * c->pivot().x : -pos - size * (1 - c->pivot().y);
    c->SetAnchoredPosition(ap);
}

// Relies on the TextAnchor values running row by row from the top, three to a row. Value 4 is
// column 1, row 1, hence factor 0.5: 60 used of 100 starts at 20. When more is used than available
// the offset turns negative and the content sticks out past the start edge.
float LayoutGroup::AlignOffset(int axis, float used, float available) const {
    int col = static_cast<int>(childAlignment) % 3, row = static_cast<int>(childAlignment) / 3;
    float f = axis == 0 ? col * 0.5f : row * 0.5f;  // 0 start (left / top), 0.5 middle, 1 end
    return (available - used) * f;
}

void LayoutGroup::Rebuild() {
    if (!gameObject()->activeInHierarchy() || !enabled()) return;
    // Inner groups first, so their sizes are known.
    for (RectTransform* c : Children())
        for (auto* g : c->gameObject()->GetComponents<LayoutGroup>())
            if (g->enabled()) g->Rebuild();
    Layout();
}

// Checks the direct parent only, just as Rebuild goes down through direct children only. A plain
// object between two groups therefore makes each run its own pass.
void LayoutGroup::LateUpdate() {
    // Only the outermost group runs the pass.
    if (GameObject* p = gameObject()->ParentObject())
        for (auto* g : p->GetComponents<LayoutGroup>())
            if (g->enabled()) return;
    Rebuild();
}

// Sizes add up along the layout direction, with spacing between them; across it the largest child
// counts. Children 30 and 50 wide with spacing 10 and total padding 10 need 100 in a row but 60 in
// a column.
float HorizontalOrVerticalLayoutGroup::PreferredAlong(int axis, bool vertical) const {
    auto kids = Children();
    bool along = (axis == 1) == vertical;
    float pad = axis == 0 ? static_cast<float>(padding.horizontal()) : static_cast<float>(padding.vertical());
    float total = 0;
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    for (RectTransform* c : kids) {
        // A child whose size the group does not control asks for the size it has.
        float s = control ? PreferredOf(c, axis) : (axis == 0 ? c->rect().width : c->rect().height);
        total = along ? total + s : Mathf::Max(total, s);
    }
    if (along && kids.size() > 1) total += spacing * static_cast<float>(kids.size() - 1);
    return total + pad;
}

// The direction is not stored in this class, so it is taken from the concrete type.
float HorizontalOrVerticalLayoutGroup::preferredWidth() const {
    return PreferredAlong(0, dynamic_cast<const VerticalLayoutGroup*>(this) != nullptr);
}
float HorizontalOrVerticalLayoutGroup::preferredHeight() const {
    return PreferredAlong(1, dynamic_cast<const VerticalLayoutGroup*>(this) != nullptr);
}

void HorizontalOrVerticalLayoutGroup::LayoutAxes(bool vertical) {
    auto kids = Children();
    if (kids.empty()) return;
    Rect r = rectTransform()->rect();
    for (int axis = 0; axis < 2; ++axis) {
        bool along = (axis == 1) == vertical;
        bool control = axis == 0 ? childControlWidth : childControlHeight;
        bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
        float size = axis == 0 ? r.width : r.height;
        float padStart = axis == 0 ? static_cast<float>(padding.left) : static_cast<float>(padding.top);
        float inner = size - (axis == 0 ? padding.horizontal() : padding.vertical());
        // Across the layout direction each child is placed on its own. A controlled child fills
        // the inner size when expanding, else takes its preferred size up to that limit; an
        // uncontrolled one is only aligned.
        if (!along) {
            for (RectTransform* c : kids) {
                float s = control ? (expand ? inner : Mathf::Min(PreferredOf(c, axis), inner))
                                  : (axis == 0 ? c->rect().width : c->rect().height);
                if (!control && expand) s = axis == 0 ? c->rect().width : c->rect().height;
                float pos = padStart + AlignOffset(axis, s, inner);
                if (control) SetChildAlongAxis(c, axis, pos, s);
                else SetChildPositionAlongAxis(c, axis, pos);
            }
            continue;
        }
        std::vector<float> sizes;
        float used = 0;
        for (RectTransform* c : kids) {
            float s = control ? PreferredOf(c, axis) : (axis == 0 ? c->rect().width : c->rect().height);
            sizes.push_back(s);
            used += s;
        }
        used += spacing * static_cast<float>(kids.size() - 1);
        // Spare room is never negative: children that need too much keep their sizes and run past
        // the end. With inner size 200, children of 40 and 60 and spacing 10, 90 is spare, so the
        // slots become 85 and 105 and the second starts 95 after the first.
        float extra = Mathf::Max(0.0f, inner - used);
        float perChild = expand ? extra / static_cast<float>(kids.size()) : 0;
        // Expanded slots already use up the spare room, so alignment shifts the whole run only
        // without expansion.
        float pos = padStart + (expand ? 0 : AlignOffset(axis, used, inner));
        for (size_t i = 0; i < kids.size(); ++i) {
            float slot = sizes[i] + perChild;
            if (control) {
                SetChildAlongAxis(kids[i], axis, pos, slot);
            } else {
                // The child keeps its size and sits in its slot by the alignment.
                float off = expand ? AlignOffset(axis, sizes[i], slot) : 0;
                SetChildPositionAlongAxis(kids[i], axis, pos + off);
            }
            pos += slot + spacing;
        }
    }
}

// The dependent count is rounded up, so 7 children in 3 columns take 3 rows. Counts are at least 1
// for any children, which keeps the divisions here and in Layout valid; no children gives 0 and 0.
void GridLayoutGroup::CellCounts(int n, int& columns, int& rows) const {
    if (n <= 0) {
        columns = rows = 0;
        return;
    }
    if (constraint == Constraint::FixedColumnCount) {
        columns = Mathf::Max(1, constraintCount);
        rows = (n + columns - 1) / columns;
    } else if (constraint == Constraint::FixedRowCount) {
        rows = Mathf::Max(1, constraintCount);
        columns = (n + rows - 1) / rows;
    } else {
        Rect r = const_cast<GridLayoutGroup*>(this)->rectTransform()->rect();
        // One spacing is added because the last cell has none after it: width 320 with cells of
        // 100 and spacing 10 gives 330 / 110, so 3 columns. The small extra keeps an exact fit
        // from rounding down to 2.
        float w = r.width - static_cast<float>(padding.horizontal()) + spacing.x + 0.001f;
        float h = r.height - static_cast<float>(padding.vertical()) + spacing.y + 0.001f;
        if (startAxis == StartAxis::Horizontal) {
            columns = Mathf::Max(1, Mathf::FloorToInt(w / (cellSize.x + spacing.x)));
            rows = (n + columns - 1) / columns;
        } else {
            rows = Mathf::Max(1, Mathf::FloorToInt(h / (cellSize.y + spacing.y)));
            columns = (n + rows - 1) / rows;
        }
    }
}

float GridLayoutGroup::preferredWidth() const {
    int c, r;
    CellCounts(static_cast<int>(Children().size()), c, r);
    // For a flexible grid the column count comes from the current size, and an empty one still
    // asks for the width of one cell.
    if (constraint == Constraint::Flexible) c = Mathf::Max(c, 1);
    return static_cast<float>(padding.horizontal()) + c * (cellSize.x + spacing.x) - (c > 0 ? spacing.x : 0);
}

float GridLayoutGroup::preferredHeight() const {
    int c, r;
    CellCounts(static_cast<int>(Children().size()), c, r);
    return static_cast<float>(padding.vertical()) + r * (cellSize.y + spacing.y) - (r > 0 ? spacing.y : 0);
}

void GridLayoutGroup::Layout() {
    auto kids = Children();
    int n = static_cast<int>(kids.size());
    if (n == 0) return;
    int cols, rows;
    CellCounts(n, cols, rows);
    Rect r = rectTransform()->rect();
    // Measures the full block of columns and rows, including empty cells, so a partly filled last
    // row does not shift the alignment.
    float usedW = cols * cellSize.x + (cols - 1) * spacing.x;
    float usedH = rows * cellSize.y + (rows - 1) * spacing.y;
    float startX = static_cast<float>(padding.left) + AlignOffset(0, usedW, r.width - padding.horizontal());
    float startY = static_cast<float>(padding.top) + AlignOffset(1, usedH, r.height - padding.vertical());
    bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
    for (int i = 0; i < n; ++i) {
        int x, y;
        // Child 4 lands in column 1, row 1 when filling rows of 3 columns, and in column 2, row 0
        // when filling columns of 2 rows.
        if (startAxis == StartAxis::Horizontal) {
            x = i % cols;
            y = i / cols;
        } else {
            x = i / rows;
            y = i % rows;
        }
        // Mirroring the index makes filling begin at the chosen corner; the gaps of an incomplete
        // row or column end up on the opposite side.
        if (fromRight) x = cols - 1 - x;
        if (fromBottom) y = rows - 1 - y;
        SetChildAlongAxis(kids[static_cast<size_t>(i)], 0, startX + (cellSize.x + spacing.x) * x, cellSize.x);
        SetChildAlongAxis(kids[static_cast<size_t>(i)], 1, startY + (cellSize.y + spacing.y) * y, cellSize.y);
    }
}

}  // namespace engine
