// Small builders shared by the UI tests: a canvas at one pixel per unit, panels, and a
// component that records every pointer event it hears.
#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace uitest {

inline engine::Canvas* MakeCanvas(int w = 1280, int h = 720, int order = 0) {
    engine::Screen::SetResolution(w, h);
    engine::RectTransform* rt = engine::CreateUIObject("Canvas", static_cast<engine::Transform*>(nullptr));
    auto* c = rt->gameObject()->AddComponent<engine::Canvas>();
    c->sortingOrder = order;
    auto* s = rt->gameObject()->AddComponent<engine::CanvasScaler>();
    s->uiScaleMode = engine::CanvasScaler::ScaleMode::ConstantPixelSize;
    c->FitToScreen();
    return c;
}

// A panel of `size` centred at canvas point `centre` (canvas origin = screen centre).
inline engine::RectTransform* Panel(const std::string& name, engine::Transform* parent, engine::Vector2 centre,
                                    engine::Vector2 size, engine::Color color = engine::Color::white()) {
    engine::RectTransform* rt = engine::CreateUIObject(name, parent);
    rt->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, centre, size);
    rt->gameObject()->AddComponent<engine::Image>()->color = color;
    return rt;
}

// Records "<object>:<event>" for every pointer event.
class Recorder : public engine::Component,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerClickHandler,
                 public engine::IPointerEnterHandler,
                 public engine::IPointerExitHandler,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler {
    ZS_COMPONENT(Recorder)
public:
    std::vector<std::string>* log = nullptr;
    engine::PointerEventData last;
    void Add(const char* what, engine::PointerEventData& e) {
        last = e;
        if (log) log->push_back(gameObject()->name() + ":" + what);
    }
    void OnPointerDown(engine::PointerEventData& e) override { Add("down", e); }
    void OnPointerUp(engine::PointerEventData& e) override { Add("up", e); }
    void OnPointerClick(engine::PointerEventData& e) override { Add("click", e); }
    void OnPointerEnter(engine::PointerEventData& e) override { Add("enter", e); }
    void OnPointerExit(engine::PointerEventData& e) override { Add("exit", e); }
    void OnBeginDrag(engine::PointerEventData& e) override { Add("begindrag", e); }
    void OnDrag(engine::PointerEventData& e) override { Add("drag", e); }
    void OnEndDrag(engine::PointerEventData& e) override { Add("enddrag", e); }
};

// Screen point of a canvas point (canvas centred on a 1280x720 screen at scale 1).
inline engine::Vector2 At(engine::Vector2 canvasPoint, int w = 1280, int h = 720) {
    return {canvasPoint.x + w * 0.5f, canvasPoint.y + h * 0.5f};
}

}  // namespace uitest
