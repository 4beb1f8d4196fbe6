/*
 * Lets the player drag and resize the on-screen controls and stores the layout. Awake records the
 * default positions, and Start puts a touch area under each control and moves the control into it,
 * so from then on the areas carry position and scale. Pressing an area selects it and switches the
 * drag component on; the end of the drag switches it off. Saving and resetting find both defaults
 * and stored keys by the area's name, which is that of its control.
 */
#include "game/MainMenu/EditorControlls.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "game/core/PrefsFile.h"

namespace game {

namespace {
// The pointer leads into the default list and holds only until Awake refills it. Of several
// entries with one name the first is used.
const AnchoredPositionButton* DefaultOf(const std::string& name) {
    for (const auto& d : EditorControlls::startDefaultPosition)
        if (!d.name.empty() && d.name == name) return &d;
    return nullptr;
}
}  // namespace

// Rounds to the nearest multiple of grid, which must not be zero. In the default rounding mode
// halves go to the even multiple: with grid 10, 25 becomes 20 and 35 becomes 40.
float EditorControlls::Snap(float v, float grid) { return std::nearbyint(v / grid) * grid; }

bool EditorControlls::IsChangeToSave(engine::RectTransform* rect) {
    if (!rect) return false;
    const AnchoredPositionButton* d = DefaultOf(rect->gameObject()->name());
    if (!d) return false;
    const engine::Vector2 delta = rect->anchoredPosition() - d->anchoredPosition;
    // Compares the squared distance, so a shift of about 0.00001 units already counts as a move. A
    // scale other than 1 counts even at the default position.
    return delta.x * delta.x + delta.y * delta.y >= 9.9999994e-11f || rect->transform()->localScale().x != 1;
}

void EditorControlls::Awake() {
    engine::ObjectRef<EditorControlls> self(this);
    if (showScreen)
        showScreen->onClick.Add(
            [self] {
                if (self) self->Show();
            },
            this);
    // The list is shared by all instances, so it is emptied before being filled. It has to be read
    // here, before Start applies the saved layout to the same controls.
    startDefaultPosition.clear();
    if (controll)
        for (auto& b : controll->buttons)
            if (b) startDefaultPosition.push_back({b->gameObject()->name(), b->anchoredPosition()});
    gameObject()->SetActive(false);
}

void EditorControlls::Start() {
    engine::ObjectRef<EditorControlls> self(this);
    if (reset)
        reset->onClick.Add(
            [self] {
                if (self) self->ResetPositions();
            },
            this);
    if (resize)
        resize->onClick.Add(
            [self] {
                if (self) self->ResizeButtons();
            },
            this);
    if (save)
        save->onClick.Add(
            [self] {
                if (self) self->SavePositions();
            },
            this);
    if (auto* c = GetComponentInParent<engine::Canvas>(true)) canvasRect = c->GetComponent<engine::RectTransform>();

    buttonDrag = gameObject()->AddComponent<TouchButtonDrag>();
    // Dragging stays off until an area is pressed, when StartMoveButton turns it on.
    buttonDrag->SetEnabled(false);
    buttonDrag->drag.Add(
        [self](const engine::PointerEventData& e) {
            if (self) self->DragButton(e);
        },
        this);
    buttonDrag->endDrag.baseEvent.Add(
        [self] {
            if (self) self->StopMoveButton();
        },
        this);

    if (!areaButton || !controll) return;
    // The copy shows the saved layout; its own first frame must not move the controls again
    // once they sit in their areas.
    std::vector<engine::ObjectRef<engine::RectTransform>> controls = controll->buttons;
    controll->buttons.clear();
    for (auto& ref : controls) ButtonsControll::PositionButton(ref.get(), controll->version);
    auto* own = GetComponent<engine::RectTransform>();
    for (auto& ref : controls) {
        engine::RectTransform* control = ref.get();
        if (!control) continue;
        // The control's own graphics let touches through, so the press reaches the area.
        for (auto* g : control->gameObject()->GetComponentsInChildren<engine::Graphic>(true)) g->raycastTarget = false;
        TouchButtonPointer* area = areaButton(own ? own->transform() : transform());
        if (!area) continue;
        area->gameObject()->SetName(control->gameObject()->name());
        area->SetListenerPointerDown([self](TouchButtonPointer* b) {
            if (self && b && b->eventDataDown) self->StartMoveButton(b, *b->eventDataDown);
        });
        auto* rt = area->GetComponent<engine::RectTransform>();
        // Anchors, pivot and size come before the position, because an anchored position is
        // measured from the anchors to the pivot.
        rt->SetAnchors(control->anchorMin(), control->anchorMax());
        rt->SetPivot(control->pivot());
        rt->SetSizeDelta(control->sizeDelta());
        rt->SetAnchoredPosition(control->anchoredPosition());
        rt->transform()->SetPosition(control->transform()->position());
        rt->transform()->SetLocalScale(control->transform()->localScale());
        // The control sits in its area, pivot on pivot.
        control->transform()->SetParent(rt->transform(), false);
        // Both anchors are drawn together at the pivot point, so an anchored position of zero puts
        // pivot on pivot whatever the area's size.
        control->SetAnchors(control->pivot(), control->pivot());
        control->SetAnchoredPosition({0, 0});
        // The area already carries the scale. Keeping it on the control too would multiply it: 1.2
        // would show as 1.44.
        control->transform()->SetLocalScale({1, 1, 1});
        areasButtons.emplace_back(area);
        // The scale of the last control is kept, and ResizeButtons goes on from it.
        currentScale = rt->transform()->localScale().x;
    }
}

void EditorControlls::Show() {
    gameObject()->SetActive(true);
    if (settingsScreen) settingsScreen->SetActive(false);
}

float EditorControlls::CanvasScale() const {
    if (!canvasRect) return 1;
    const float s = canvasRect->transform()->lossyScale().x;
    // Callers divide by this value, so a scale of zero or less is replaced by 1.
    return s > 0 ? s : 1;
}

void EditorControlls::StartMoveButton(TouchButtonPointer* area, const engine::PointerEventData& e) {
    for (size_t i = 0; i < areasButtons.size(); ++i) {
        if (areasButtons[i].get() != area) continue;
        auto* rt = area->GetComponent<engine::RectTransform>();
        const float k = CanvasScale();
        positionCanvas = {e.position.x / k, e.position.y / k};
        // Remembers the offset between finger and area, so the area does not jump at the first
        // move. With scale 2, a press at (400, 200) is (200, 100) on the canvas; an area at (210,
        // 90) gives the offset (10, -10).
        slidePositionDrag = rt->anchoredPosition() - positionCanvas;
        // Drawn last, the area lies above the others while it moves. Its index in areasButtons is
        // not affected.
        area->transform()->SetAsLastSibling();
        idSelected = static_cast<int>(i);
    }
    if (buttonDrag) buttonDrag->SetEnabled(true);
}

void EditorControlls::DragButton(const engine::PointerEventData& e) {
    if (idSelected < 0 || idSelected >= static_cast<int>(areasButtons.size())) return;
    TouchButtonPointer* area = areasButtons[static_cast<size_t>(idSelected)].get();
    if (!area) return;
    const float k = CanvasScale();
    positionCanvas = engine::Vector2{e.position.x / k, e.position.y / k} + slidePositionDrag;
    // Snapping follows the offset, so it is the area's position that lands on the grid, not the
    // finger's.
    positionCanvas = {Snap(positionCanvas.x, sizeGrid), Snap(positionCanvas.y, sizeGrid)};
    area->GetComponent<engine::RectTransform>()->SetAnchoredPosition(positionCanvas);
}

void EditorControlls::StopMoveButton() {
    idSelected = -1;
    if (buttonDrag) buttonDrag->SetEnabled(false);
}

void EditorControlls::ResizeButtons() {
    // Each press adds 0.1. From 1.3 the sum reaches 1.4, wraps to 0 and is raised to 0.7, so the
    // sizes run in a circle. All areas get the same size, even if they differed before.
    currentScale = engine::Mathf::Clamp(engine::Mathf::Repeat(currentScale + 0.1f, 1.4f), 0.7f, 1.3f);
    for (auto& a : areasButtons)
        if (a) a->transform()->SetLocalScale({currentScale, currentScale, 1});
}

void EditorControlls::ResetPositions() {
    currentScale = 1;
    PrefsFile::DeleteKey(ButtonsControll::kVersionKey);
    for (auto& a : areasButtons) {
        if (!a) continue;
        const std::string& name = a->gameObject()->name();
        // Position and scale are stored under two keys, so both must go.
        PrefsFile::DeleteKey(name);
        PrefsFile::DeleteKey(name + ".scale");
        if (const AnchoredPositionButton* d = DefaultOf(name))
            a->GetComponent<engine::RectTransform>()->SetAnchoredPosition(d->anchoredPosition);
        a->transform()->SetLocalScale({1, 1, 1});
    }
}

void EditorControlls::SavePositions() {
    PrefsFile::SetInt(ButtonsControll::kVersionKey, version);
    for (auto& a : areasButtons) {
        if (!a) continue;
        auto* rt = a->GetComponent<engine::RectTransform>();
        const std::string& name = a->gameObject()->name();
        if (IsChangeToSave(rt)) {
            const engine::Vector2 p = rt->anchoredPosition();
            // Positions are stored in whole units, rounded down also below zero: -12.5 becomes
            // -13.
            PrefsFile::SetVector3(name, {std::floor(p.x), std::floor(p.y), 0});
            PrefsFile::SetFloat(name + ".scale", a->transform()->localScale().x);
        } else {
            // Back at its default: keys stored for it earlier would put it back where it was.
            PrefsFile::DeleteKey(name);
            PrefsFile::DeleteKey(name + ".scale");
        }
    }
    PrefsFile::Save();
    gameObject()->SetActive(false);
    if (settingsScreen) settingsScreen->SetActive(true);
}

void EditorControlls::OnDestroy() {
    // The buttons may outlive this screen, so its handlers are taken off them here.
    for (auto* b : {showScreen.get(), reset.get(), resize.get(), save.get()})
        if (b) b->onClick.RemoveOwner(this);
}

}  // namespace game
