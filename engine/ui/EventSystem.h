// Pointer events for UI: each frame every touch (the held left mouse button is the pointer with
// id -1, fingers keep their finger ids) is hit-tested against the canvases, and the element
// under it hears down, up, click, begin drag, drag, end drag, enter and exit, with the pointer
// record. The hit is the topmost graphic that receives touches (raycastTarget, not under a
// canvas group that lets touches through, inside every rectangle mask above it); the event goes
// to the first object from the hit upwards that has a handler for it.
//
// Press: the object with a down handler becomes `pointerPress` (else the one with a click
// handler), the one with a drag handler `pointerDrag`. Moving past the drag threshold starts a
// drag on `pointerDrag`; if that is another object than `pointerPress`, the press ends there (up,
// no click). Release: up to `pointerPress`, click when the release is over the same object, end
// drag. Fingers enter on press and exit on release; the mouse also hovers without a button.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"

namespace engine {

struct RaycastResult {
    ObjectRef<GameObject> gameObject;
    Vector2 screenPosition;
    bool isValid() const { return static_cast<bool>(gameObject); }
};

// The pointer record handed to every handler.
// Records live as long as their pointer (shared), so a handler that keeps one sees it follow
// the pointer, as the touch buttons rely on.
struct PointerEventData : std::enable_shared_from_this<PointerEventData> {
    enum class InputButton { Left, Right, Middle };
    int pointerId = 0;
    Vector2 position;  // screen pixels, origin bottom-left
    Vector2 delta;     // since the last frame
    Vector2 pressPosition;
    Vector2 scrollDelta;
    InputButton button = InputButton::Left;
    ObjectRef<GameObject> pointerEnter;
    ObjectRef<GameObject> pointerPress;
    ObjectRef<GameObject> lastPress;
    ObjectRef<GameObject> rawPointerPress;
    ObjectRef<GameObject> pointerDrag;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    std::vector<ObjectRef<GameObject>> hovered;
    bool eligibleForClick = false;
    int clickCount = 0;
    float clickTime = 0;  // unscaled time of the last press
    bool dragging = false;
    bool useDragThreshold = true;
    // The event system's selected object at the time of reading.
    GameObject* selectedObject() const;
    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }
};

struct IPointerEnterHandler {
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
struct IPointerExitHandler {
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
struct IInitializePotentialDragHandler {
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
struct IScrollHandler {
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& e) = 0;
};
struct ISelectHandler {
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};
struct IDeselectHandler {
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

// Calls handler interface I on the enabled components of active objects.
namespace ExecuteEvents {
// Every handler of I on `g`; true when there was one.
template <class I, class F> bool Execute(GameObject* g, F&& call) {
    if (!g || !g->activeInHierarchy()) return false;
    std::vector<ObjectRef<Component>> list;
    for (auto& c : g->components())
        if (dynamic_cast<I*>(c.get())) list.emplace_back(c.get());
    bool any = false;
    for (auto& r : list) {
        Component* c = r.get();
        if (!c || !c->enabled() || !c->gameObject()->activeInHierarchy()) continue;
        any = true;
        call(*dynamic_cast<I*>(c));
    }
    return any;
}
template <class I> bool HasHandler(const GameObject* g) {
    if (!g || !g->activeInHierarchy()) return false;
    for (auto& c : g->components())
        if (dynamic_cast<I*>(c.get()) && c->enabled()) return true;
    return false;
}
// The first object from `g` upwards with a handler of I.
template <class I> GameObject* GetEventHandler(GameObject* g) {
    for (GameObject* o = g; o; o = o->ParentObject())
        if (HasHandler<I>(o)) return o;
    return nullptr;
}
// Runs the handlers of the first object from `g` upwards that has one; returns that object.
template <class I, class F> GameObject* ExecuteHierarchy(GameObject* g, F&& call) {
    GameObject* h = GetEventHandler<I>(g);
    if (h) Execute<I>(h, call);
    return h;
}
}  // namespace ExecuteEvents

class EventSystem {
public:
    static EventSystem& current();

    // Screen distance a pointer moves before a drag begins.
    float pixelDragThreshold = 10;

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    // Deselects the old object (IDeselectHandler) and selects the new one (ISelectHandler).
    void SetSelectedGameObject(GameObject* g);

    // Every graphic under a screen point, topmost first.
    std::vector<RaycastResult> RaycastAll(Vector2 screen) const;
    // The topmost object under a screen point that receives touches; null for none.
    GameObject* Raycast(Vector2 screen) const;
    // Whether a pointer (-1: the mouse) is over an element that receives touches.
    bool IsPointerOverGameObject(int pointerId = -1) const;
    // The record of a live pointer; null when it is not down or hovering.
    const PointerEventData* GetPointer(int pointerId) const;

    // Runs one frame of pointer processing (the UI module calls it after input).
    void Process();
    // Drops every pointer and the selection (scene change, fresh world).
    void Clear();

private:
    EventSystem() = default;
    PointerEventData& Pointer(int id, bool& created);
    void ProcessPress(PointerEventData& p, GameObject* over);
    void ProcessRelease(PointerEventData& p, GameObject* over, bool exit);
    void ProcessDrag(PointerEventData& p);
    void HandleEnterExit(PointerEventData& p, GameObject* over);
    std::map<int, std::shared_ptr<PointerEventData>> pointers_;
    ObjectRef<GameObject> selected_;
    Vector2 lastMouse_;
    bool mouseSeen_ = false;
    int lastFrame_ = 0;
};

}  // namespace engine
