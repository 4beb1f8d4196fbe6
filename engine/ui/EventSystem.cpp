/*
 * Turns touches and the mouse into pointer events on UI objects. Each frame Process fits the
 * canvases, finds the topmost graphic under each pointer with Raycast, and passes it by touch
 * phase to ProcessPress, ProcessDrag or ProcessRelease, with HandleEnterExit keeping the hover
 * state. What must last between frames, such as the pressed, dragged and hovered objects, lives in
 * one PointerEventData per pointer id in pointers_. The mouse has id -1, whether its button is
 * down or not. Handlers run in the middle of these steps and may change that state, so several
 * steps read it again.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIModule.h"

namespace engine {

GameObject* PointerEventData::selectedObject() const { return EventSystem::current().currentSelectedGameObject(); }

EventSystem& EventSystem::current() {
    static EventSystem es;
    return es;
}

void EventSystem::SetSelectedGameObject(GameObject* g) {
    GameObject* old = selected_.get();
    if (old == g) return;
    // Stored before the handlers run, so they see the new selection. If OnDeselect selects
    // something else, the check below keeps g from hearing OnSelect.
    selected_ = g;
    if (old) ExecuteEvents::Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    if (g && selected_.get() == g) ExecuteEvents::Execute<ISelectHandler>(g, [](ISelectHandler& h) { h.OnSelect(); });
}

// Lists the hits topmost first by walking canvases and graphics against their draw order. The
// filters match those in Raycast, so the first result is the object Raycast returns.
std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screen) const {
    std::vector<RaycastResult> out;
    auto canvases = Canvas::RootCanvasesInOrder();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        auto entries = ui::CollectGraphics(*it);
        for (auto e = entries.rbegin(); e != entries.rend(); ++e) {
            if (!e->graphic->raycastTarget || !e->group.blocksRaycasts) continue;
            if (e->clipped && !e->clip.Contains(screen)) continue;
            if (!e->graphic->Raycast(screen)) continue;
            out.push_back({ObjectRef<GameObject>(e->graphic->gameObject()), screen});
        }
    }
    return out;
}

GameObject* EventSystem::Raycast(Vector2 screen) const {
    auto canvases = Canvas::RootCanvasesInOrder();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        auto entries = ui::CollectGraphics(*it);
        for (auto e = entries.rbegin(); e != entries.rend(); ++e) {
            if (!e->graphic->raycastTarget || !e->group.blocksRaycasts) continue;
            if (e->clipped && !e->clip.Contains(screen)) continue;
            if (e->graphic->Raycast(screen)) return e->graphic->gameObject();
        }
    }
    return nullptr;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second->pointerEnter;
}

const PointerEventData* EventSystem::GetPointer(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : it->second.get();
}

// `created` lets the caller report a zero delta for a pointer that has no earlier position.
PointerEventData& EventSystem::Pointer(int id, bool& created) {
    auto it = pointers_.find(id);
    created = it == pointers_.end();
    if (created) {
        it = pointers_.emplace(id, std::make_shared<PointerEventData>()).first;
        it->second->pointerId = id;
    }
    return *it->second;
}

void EventSystem::Clear() {
    pointers_.clear();
    selected_ = nullptr;
    mouseSeen_ = false;
    lastMouse_ = {};
}

// Moves the hover from one object to another, telling only the parts of the two parent chains that
// differ. Going from C to D, both children of B, C hears exit and D hears enter, while B and its
// parents hear nothing. A null target, or no previous one, first sends exit to whatever is still
// in the hovered list.
void EventSystem::HandleEnterExit(PointerEventData& p, GameObject* newEnter) {
    auto exitAll = [&] {
        // Walks a copy, because the handlers receive p and may change its list.
        auto hovered = p.hovered;
        for (auto& h : hovered)
            ExecuteEvents::Execute<IPointerExitHandler>(h.get(), [&](IPointerExitHandler& x) { x.OnPointerExit(p); });
        p.hovered.clear();
    };
    if (!newEnter || !p.pointerEnter) {
        exitAll();
        if (!newEnter) {
            p.pointerEnter = nullptr;
            return;
        }
    }
    if (p.pointerEnter.get() == newEnter) return;
    // The lowest object both chains share hears neither exit nor enter.
    GameObject* common = nullptr;
    for (GameObject* a = p.pointerEnter.get(); a && !common; a = a->ParentObject())
        for (GameObject* b = newEnter; b; b = b->ParentObject())
            if (a == b) {
                common = a;
                break;
            }
    for (GameObject* t = p.pointerEnter.get(); t && t != common; t = t->ParentObject()) {
        ExecuteEvents::Execute<IPointerExitHandler>(t, [&](IPointerExitHandler& x) { x.OnPointerExit(p); });
        // Also drops references that have become empty.
        p.hovered.erase(std::remove_if(p.hovered.begin(), p.hovered.end(), [t](auto& r) { return r.get() == t || !r; }),
                        p.hovered.end());
    }
    p.pointerEnter = newEnter;
    // The chain is gathered before the first handler runs, so a handler that reparents an object
    // does not alter the walk.
    std::vector<GameObject*> chain;
    for (GameObject* t = newEnter; t && t != common; t = t->ParentObject()) chain.push_back(t);
    for (GameObject* t : chain) {
        p.hovered.emplace_back(t);
        ExecuteEvents::Execute<IPointerEnterHandler>(t, [&](IPointerEnterHandler& x) { x.OnPointerEnter(p); });
    }
}

void EventSystem::ProcessPress(PointerEventData& p, GameObject* over) {
    p.eligibleForClick = true;
    p.delta = {};
    p.dragging = false;
    p.useDragThreshold = true;
    p.pressPosition = p.position;
    p.pointerPressRaycast = p.pointerCurrentRaycast;
    GameObject* selectable = ExecuteEvents::GetEventHandler<ISelectHandler>(over);
    // A press outside the selected object clears the selection; selecting the new object is not
    // done here.
    if (selectable != selected_.get()) SetSelectedGameObject(nullptr);
    if (p.pointerEnter.get() != over) HandleEnterExit(p, over);
    GameObject* pressed =
        ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(over, [&](IPointerDownHandler& h) { h.OnPointerDown(p); });
    // An object that handles clicks but not presses is still remembered, so that the release can
    // click it.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    float now = Time::unscaledTime;
    // Presses of one object at 1.0, 1.2 and 1.6 seconds count 1, 2 and then 1 again, as the last
    // gap is 0.4. Unscaled time keeps this independent of slow motion.
    if (pressed && pressed == p.lastPress.get() && now - p.clickTime < 0.3f) ++p.clickCount;
    else p.clickCount = 1;
    p.clickTime = now;
    p.pointerPress = pressed;
    p.rawPointerPress = over;
    // Looked up apart from the pressed object, so a press on one object can drag another, such as
    // a parent.
    p.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    if (p.pointerDrag)
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            p.pointerDrag.get(), [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(p); });
}

void EventSystem::ProcessRelease(PointerEventData& p, GameObject* over, bool exit) {
    GameObject* pressed = p.pointerPress.get();
    if (pressed) ExecuteEvents::Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    // Read again because OnPointerUp may have changed it. A click needs the release to resolve to
    // the pressed object and the press to be still eligible.
    pressed = p.pointerPress.get();
    if (pressed && pressed == clickHandler && p.eligibleForClick)
        ExecuteEvents::Execute<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(p); });
    p.eligibleForClick = false;
    // Kept for the click count of the next press, so it must be copied before pointerPress is
    // cleared.
    p.lastPress = p.pointerPress;
    p.pointerPress = nullptr;
    p.rawPointerPress = nullptr;
    if (p.pointerDrag && p.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(p.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(p); });
    p.dragging = false;
    p.pointerDrag = nullptr;
    if (exit) {
        HandleEnterExit(p, nullptr);
    } else if (p.pointerEnter.get() != over) {
        // Going through null empties the hovered list, so parents shared by the old and new
        // objects hear exit and enter too.
        HandleEnterExit(p, nullptr);
        HandleEnterExit(p, over);
    }
}

void EventSystem::ProcessDrag(PointerEventData& p) {
    if (!p.IsPointerMoving() || !p.pointerDrag) return;
    if (!p.dragging) {
        Vector2 d = p.position - p.pressPosition;
        // Compares squares to avoid a root: with a threshold of 10, a move of (6, 8) gives 36 + 64
        // = 100 and starts the drag.
        if (!p.useDragThreshold || d.sqrMagnitude() >= pixelDragThreshold * pixelDragThreshold) {
            ExecuteEvents::Execute<IBeginDragHandler>(p.pointerDrag.get(),
                                                      [&](IBeginDragHandler& h) { h.OnBeginDrag(p); });
            p.dragging = true;
        }
    }
    if (!p.dragging || !p.pointerDrag) return;
    // Once another object than the pressed one is dragged, the press ends with an up event and can
    // no longer click. If both are the same object, the press stands.
    if (p.pointerPress.get() != p.pointerDrag.get()) {
        if (p.pointerPress)
            ExecuteEvents::Execute<IPointerUpHandler>(p.pointerPress.get(),
                                                      [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
        p.eligibleForClick = false;
        p.pointerPress = nullptr;
        p.rawPointerPress = nullptr;
    }
    if (p.pointerDrag) ExecuteEvents::Execute<IDragHandler>(p.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(p); });
}

void EventSystem::Process() {
    // The frame count falls when Time::Reset sets it to 0; pointers and selection from before are
    // then dropped.
    if (Time::frameCount < lastFrame_) Clear();  // a fresh world
    lastFrame_ = Time::frameCount;
    ui::FitCanvases();
    const int mouseFinger = Input::mouseFingerId();
    const std::vector<Touch> touches = Input::touches();
    for (const Touch& t : touches) {
        // The finger that stands for the mouse button shares id -1 with the hovering mouse, so
        // hover state carries over into a press and back.
        const int id = (mouseFinger >= 0 && t.fingerId == mouseFinger) ? -1 : t.fingerId;
        bool created = false;
        // Keeps the data alive through the handlers even if its entry leaves pointers_ meanwhile.
        std::shared_ptr<PointerEventData> hold = Pointer(id, created).shared_from_this();
        PointerEventData& p = *hold;
        p.delta = created ? Vector2{} : t.position - p.position;
        p.position = t.position;
        p.button = PointerEventData::InputButton::Left;
        p.scrollDelta = {};
        GameObject* over = Raycast(t.position);
        p.pointerCurrentRaycast = {ObjectRef<GameObject>(over), t.position};
        switch (t.phase) {
            case TouchPhase::Began: ProcessPress(p, over); break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                HandleEnterExit(p, over);
                ProcessDrag(p);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                // A cancelled touch still gets its up and end-drag events, but no click.
                if (t.phase == TouchPhase::Canceled) p.eligibleForClick = false;
                ProcessRelease(p, over, id != -1);
                // A lifted finger leaves nothing hovering, so its entry goes; the mouse entry
                // stays for later hovering.
                if (id != -1) pointers_.erase(id);
                break;
        }
    }
    if (mouseFinger < 0) {
        // The mouse without its button: hover and scroll wheel.
        Vector2 m = Input::mousePosition();
        // Until the mouse first moves or scrolls it hovers over nothing, so a resting position
        // raises no enter events.
        if (m != lastMouse_) mouseSeen_ = true;
        lastMouse_ = m;
        Vector2 scroll = Input::mouseScrollDelta();
        if (mouseSeen_ || scroll.sqrMagnitude() > 0) {
            bool created = false;
            PointerEventData& p = Pointer(-1, created);
            p.delta = created ? Vector2{} : m - p.position;
            p.position = m;
            GameObject* over = Raycast(m);
            p.pointerCurrentRaycast = {ObjectRef<GameObject>(over), m};
            HandleEnterExit(p, over);
            if (scroll.sqrMagnitude() > 0) {
                p.scrollDelta = scroll;
                ExecuteEvents::ExecuteHierarchy<IScrollHandler>(over, [&](IScrollHandler& h) { h.OnScroll(p); });
                // Reset so that later events of this pointer do not carry the old scroll.
                p.scrollDelta = {};
            }
        }
    }
}

}  // namespace engine
