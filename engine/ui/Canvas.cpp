/*
 * Keeps a list of enabled canvases, fits root canvases to the screen, and works out scale, group
 * state and mask clip for objects in the hierarchy. A canvas joins the list in OnEnable and leaves
 * it in OnDisable; RootCanvasesInOrder filters and sorts that list afresh on each call.
 * FitToScreen takes its scale from scaleFactor, which asks the CanvasScaler on the root's object.
 * Group state and clip are not stored: each query walks from the object up through its parents.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Graphics.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
std::vector<Canvas*>& Enabled() {
    static std::vector<Canvas*> v;
    return v;
}
}  // namespace

bool Canvas::isRootCanvas() const {
    for (Transform* p = transform()->parent(); p; p = p->parent())
        if (p->gameObject()->GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() const {
    const Canvas* root = this;
    // The walk goes on past the first canvas found, so the outermost one wins.
    for (Transform* p = transform()->parent(); p; p = p->parent())
        if (auto* c = p->gameObject()->GetComponent<Canvas>()) root = c;
    return const_cast<Canvas*>(root);
}

float Canvas::scaleFactor() const {
    // A nested canvas takes the root's scale, so a scaler on its own object has no effect here.
    if (!isRootCanvas()) return rootCanvas()->scaleFactor();
    auto* s = gameObject()->GetComponent<CanvasScaler>();
    if (!s || !s->enabled()) return 1.0f;
    return s->ComputeScale(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

void Canvas::FitToScreen() {
    if (!isRootCanvas()) return;
    auto* rt = gameObject()->GetComponent<RectTransform>();
    if (!rt) rt = gameObject()->AddComponent<RectTransform>();
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    float s = scaleFactor();
    // Also catches NaN; s divides the screen size below.
    if (!(s > 0)) s = 1;
    Transform* t = transform();
    if (t->localScale().x != s || t->localScale().y != s) t->SetLocalScale({s, s, 1});
    Vector3 lp = t->localPosition();
    if (lp.x != w * 0.5f || lp.y != h * 0.5f) t->SetLocalPosition({w * 0.5f, h * 0.5f, lp.z});
    if (rt->anchorMin() != Vector2{} || rt->anchorMax() != Vector2{}) rt->SetAnchors({}, {});
    // With both anchors at one point the size delta is the full size: a 1920 x 1080 screen at
    // scale 1.5 gives 1280 x 720 units.
    rt->SetSizeDelta({w / s, h / s});
    if (auto* cs = gameObject()->GetComponent<CanvasScaler>()) referencePixelsPerUnit = cs->referencePixelsPerUnit;
}

void Canvas::Awake() {
    creationIndex_ = nextIndex_++;
    if (!gameObject()->GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
    // Layer 0 counts as not chosen; another layer set beforehand is kept.
    if (gameObject()->layer == 0) gameObject()->layer = Physics2D::kUILayer;
    FitToScreen();
}

void Canvas::OnEnable() {
    auto& v = Enabled();
    if (std::find(v.begin(), v.end(), this) == v.end()) v.push_back(this);
    FitToScreen();
}

void Canvas::OnDisable() {
    auto& v = Enabled();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

std::vector<Canvas*> Canvas::RootCanvasesInOrder() {
    std::vector<Canvas*> out;
    RootCanvasesInOrder(out);
    return out;
}

void Canvas::RootCanvasesInOrder(std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* c : Enabled())
        if (c->gameObject()->activeInHierarchy() && c->enabled() && c->isRootCanvas()) out.push_back(c);
    // By sorting order, then creation: an insertion sort, stable and without a scratch buffer.
    auto before = [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->creationIndex() < b->creationIndex();
    };
    // Each canvas moves down past those it sorts before; equal orders fall back to the creation
    // index, so the result does not depend on the order of enabling.
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && before(out[j], out[j - 1]); --j) std::swap(out[j], out[j - 1]);
}

// Blends the two ratios as powers of two. With a 1280 x 720 reference, a 2560 x 720 screen gives
// lw = 1 and lh = 0; a match of 0.5 yields 2^0.5, about 1.41.
float CanvasScaler::ComputeScale(float w, float h) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
    // Written as !(x > 0) so that NaN is refused along with zero and negative sizes, before the
    // divisions and logarithms.
    if (!(referenceResolution.x > 0) || !(referenceResolution.y > 0) || !(w > 0) || !(h > 0)) return 1.0f;
    float lw = std::log2(w / referenceResolution.x);
    float lh = std::log2(h / referenceResolution.y);
    float m = Mathf::Clamp01(matchWidthOrHeight);
    return std::pow(2.0f, lw + (lh - lw) * m);
}

CanvasGroup::State CanvasGroup::Evaluate(const GameObject* g) {
    State s;
    for (const GameObject* o = g; o; o = o->ParentObject()) {
        bool stop = false;
        for (auto* cg : o->GetComponents<CanvasGroup>()) {
            if (!cg->enabled()) continue;
            s.alpha *= cg->alpha;
            s.interactable = s.interactable && cg->interactable;
            s.blocksRaycasts = s.blocksRaycasts && cg->blocksRaycasts;
            // Stops the walk only after this object's other groups have been counted too. Alphas
            // multiply, so 0.5 under 0.5 gives 0.25.
            if (cg->ignoreParentGroups) stop = true;
        }
        if (stop) break;
    }
    return s;
}

Rect RectMask2D::ClipFor(const GameObject* g, bool& clipped) {
    clipped = false;
    Rect r;
    for (const GameObject* o = g; o; o = o->ParentObject()) {
        auto* m = o->GetComponent<RectMask2D>();
        if (!m || !m->enabled()) continue;
        auto* rt = o->GetComponent<RectTransform>();
        if (!rt) continue;
        Rect w = rt->WorldRect();
        if (!clipped) {
            r = w;
            clipped = true;
        } else {
            float x0 = Mathf::Max(r.xMin(), w.xMin()), y0 = Mathf::Max(r.yMin(), w.yMin());
            float x1 = Mathf::Min(r.xMax(), w.xMax()), y1 = Mathf::Min(r.yMax(), w.yMax());
            // Masks that do not overlap give a zero size, not a negative one: x spans 0..100 and
            // 150..200 give a width of max(0, 100 - 150) = 0. `clipped` stays true, so this
            // differs from having no mask.
            r = {x0, y0, Mathf::Max(0.0f, x1 - x0), Mathf::Max(0.0f, y1 - y0)};
        }
    }
    return r;
}

}  // namespace engine
