#include "engine/ui/UIModule.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/Graphics.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ui {

namespace {

void Walk(GameObject* g, CanvasGroup::State st, Rect clip, bool clipped, std::vector<GraphicEntry>& out) {
    if (!g->activeInHierarchy()) return;
    for (auto& c : g->components()) {
        auto* cg = dynamic_cast<CanvasGroup*>(c.get());
        if (!cg || !cg->enabled()) continue;
        if (cg->ignoreParentGroups) st = CanvasGroup::State{};
        st.alpha *= cg->alpha;
        st.interactable = st.interactable && cg->interactable;
        st.blocksRaycasts = st.blocksRaycasts && cg->blocksRaycasts;
    }
    if (auto* m = g->GetComponent<RectMask2D>(); m && m->enabled()) {
        if (auto* rt = g->GetComponent<RectTransform>()) {
            Rect w = rt->WorldRect();
            if (!clipped) {
                clip = w;
                clipped = true;
            } else {
                float x0 = Mathf::Max(clip.xMin(), w.xMin()), y0 = Mathf::Max(clip.yMin(), w.yMin());
                float x1 = Mathf::Min(clip.xMax(), w.xMax()), y1 = Mathf::Min(clip.yMax(), w.yMax());
                clip = {x0, y0, Mathf::Max(0.0f, x1 - x0), Mathf::Max(0.0f, y1 - y0)};
            }
        }
    }
    for (auto& c : g->components())
        if (auto* gr = dynamic_cast<Graphic*>(c.get()); gr && gr->enabled()) out.push_back({gr, st, clip, clipped});
    for (Transform* ch : g->transform()->children()) Walk(ch->gameObject(), st, clip, clipped, out);
}

}  // namespace

std::vector<GraphicEntry> CollectGraphics(Canvas* canvas) {
    std::vector<GraphicEntry> out;
    CollectGraphics(canvas, out);
    return out;
}

void CollectGraphics(Canvas* canvas, std::vector<GraphicEntry>& out) {
    out.clear();
    if (canvas && canvas->gameObject()->activeInHierarchy()) Walk(canvas->gameObject(), {}, {}, false, out);
}

void FitCanvases() {
    static std::vector<Canvas*> canvases;  // kept from frame to frame (main thread only)
    Canvas::RootCanvasesInOrder(canvases);
    for (Canvas* c : canvases) c->FitToScreen();
}

void DrawCanvases(Framebuffer& fb) {
    FitCanvases();
    // Kept from frame to frame (main thread only), so that a steady frame allocates nothing.
    static std::vector<Canvas*> canvases;
    static std::vector<GraphicEntry> entries;
    static std::vector<DrawItem> items;
    static std::vector<const DrawItem*> ptrs;
    static std::vector<Text*> texts;
    if (items.capacity() < 1024) {
        items.reserve(1024);
        ptrs.reserve(1024);
    }
    Canvas::RootCanvasesInOrder(canvases);
    for (Canvas* c : canvases) {
        // The first drawing of a canvas lays out its hidden texts as well (their glyphs and
        // lists are made then), so that showing one later in play does not allocate.
        if (!c->textsPrepared) {
            c->textsPrepared = true;
            c->gameObject()->GetComponentsInChildren(texts, true);
            for (Text* t : texts) t->GetLayout();
        }
        items.clear();
        CollectGraphics(c, entries);
        for (const GraphicEntry& e : entries) {
            if (e.clipped && (e.clip.width <= 0 || e.clip.height <= 0)) continue;
            if (e.group.alpha <= 0) continue;
            UIDrawContext ctx;
            ctx.tint = Color{1, 1, 1, e.group.alpha};
            ctx.clip = e.clipped ? e.clip : Rect{};
            e.graphic->Populate(items, ctx);
        }
        ptrs.clear();
        for (auto& it : items) ptrs.push_back(&it);
        // UI space is screen pixels from the bottom-left; the rasteriser's rows run top down.
        Graphics::DrawItems(ptrs, Matrix2D{1, 0, 0, -1, 0, static_cast<float>(fb.height())}, fb);
    }
}

void Install(Engine& e) {
    // Runs after the input module's hook when that was installed first (EngineModules.cpp
    // keeps that order); either way every touch phase is seen exactly once.
    e.AddHook(Phase::Input, [] { EventSystem::current().Process(); });
    e.AddHook(Phase::SceneUnload, [] { EventSystem::current().Clear(); });
    Graphics::AddOverlay([](DrawList&, Framebuffer& fb) { DrawCanvases(fb); }, 100);
}

}  // namespace engine::ui
