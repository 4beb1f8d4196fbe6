/*
 * Turns the scene into a finished frame. For each camera in depth order, RenderFrame collects draw
 * items from visible renderers and world submitters into one list, sorts them by key, drops the
 * hidden ones and rasterises the rest in bands. Overlays follow in screen space, each with a list
 * of its own, and then the frame listeners run. Registered functions, screen size and thread count
 * are file-level state without locks, and the pass reuses static storage, so it must not be
 * entered from within itself.
 */
#include "engine/render/Graphics.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/HiddenItems.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/ScreenshotWriter.h"
#include "engine/render/SortKey.h"

namespace engine {

using raster::BandRaster;
using raster::DMat;
using raster::Raster;
using raster::ScreenToDevice;

namespace {

// Kept at 1 or more by SetResolution, so divisions by the screen size stay defined.
int g_screenW = 1280, g_screenH = 720;

// Functions are held by shared pointer, so that the pass runs a snapshot of them (they may add
// or remove others, or themselves) without copying a function.
struct Submitter {
    int id;
    std::shared_ptr<const Graphics::WorldSubmitter> fn;
    // Used as the sort key of the items the function adds; it comes from the renderers' creation
    // counter.
    int64_t creation;
};
struct Overlay {
    int id;
    int order;
    std::shared_ptr<const Graphics::OverlayFn> fn;
};
std::vector<Submitter> g_submitters;
std::vector<Overlay> g_overlays;
// Shared by submitters and overlays, so an id belongs to one registration only. The first is 1,
// and 0 is never handed out.
int g_nextId = 0;

int g_renderThreads = 0;  // 0: the default

// The frame's drawing (main thread only).
BandRaster& Bands() {
    static BandRaster b;
    const int want = g_renderThreads > 0 ? g_renderThreads : BandRaster::DefaultThreads();
    // A new thread count is applied here, at the next use, not in SetRenderThreads.
    if (b.threads() != want) b.SetThreads(want);
    return b;
}

}  // namespace

// ---------------------------------------------------------------- Screen

int Screen::width() { return g_screenW; }
int Screen::height() { return g_screenH; }
void Screen::SetResolution(int w, int h) {
    g_screenW = std::max(1, w);
    g_screenH = std::max(1, h);
    Graphics::framebuffer().Resize(g_screenW, g_screenH);
}

// ---------------------------------------------------------------- Graphics

Framebuffer& Graphics::framebuffer() {
    // Sized from the globals at the first call only; later changes come through Resize.
    static Framebuffer fb(g_screenW, g_screenH);
    return fb;
}

int Graphics::AddWorldSubmitter(WorldSubmitter fn) {
    int id = ++g_nextId;
    g_submitters.push_back({id, std::make_shared<const WorldSubmitter>(std::move(fn)),
                            static_cast<int64_t>(Renderer::NextCreationIndex())});
    return id;
}
// An unknown id changes nothing. Removed during a pass, a function still runs if the current
// camera's snapshot holds it, but the next camera takes a new snapshot.
void Graphics::RemoveWorldSubmitter(int id) {
    g_submitters.erase(std::remove_if(g_submitters.begin(), g_submitters.end(), [id](auto& s) { return s.id == id; }),
                       g_submitters.end());
}
int Graphics::AddOverlay(OverlayFn fn, int order) {
    int id = ++g_nextId;
    g_overlays.push_back({id, order, std::make_shared<const OverlayFn>(std::move(fn))});
    // Being stable, the sort keeps overlays of equal order in the sequence they were added.
    std::stable_sort(g_overlays.begin(), g_overlays.end(), [](auto& a, auto& b) { return a.order < b.order; });
    return id;
}
void Graphics::RemoveOverlay(int id) {
    g_overlays.erase(std::remove_if(g_overlays.begin(), g_overlays.end(), [id](auto& s) { return s.id == id; }),
                     g_overlays.end());
}

Matrix2D Graphics::WorldToScreenMatrix(const Camera& cam, int w, int h) {
    Transform* t = cam.transform();
    Vector3 p = t ? t->position() : Vector3{};
    float ang = t ? t->WorldAngle() * Mathf::Deg2Rad : 0.0f;
    float c = std::cos(ang), s = std::sin(ang);
    float halfH = cam.orthographicSize(), halfW = halfH * cam.aspect();
    // At 1280 by 720 with size 5 and no aspect set, both scales are 72 pixels a unit. A point at
    // (1, 1) from an unrotated camera lands at x = 712, y = 288 counted from the top. An aspect
    // that differs from w / h makes the scales unequal and stretches the picture.
    float kx = w / (2 * halfW), ky = h / (2 * halfH);
    // view = R(-angle) * (world - p); device x = view.x * kx + w/2, device y = h/2 - view.y * ky.
    Matrix2D view{c, -s, s, c, -(c * p.x + s * p.y), -(-s * p.x + c * p.y)};
    Matrix2D scr{kx, 0, 0, -ky, w * 0.5f, h * 0.5f};
    return scr * view;
}

void Graphics::SetRenderThreads(int n) { g_renderThreads = std::clamp(n, 0, BandRaster::kMaxThreads); }
int Graphics::renderThreads() { return Bands().threads(); }

void Graphics::DrawItem(const engine::DrawItem& item, const Matrix2D& worldToScreen, Framebuffer& fb) {
    Raster(item, DMat::From(worldToScreen), fb);
}

void Graphics::DrawItems(const std::vector<const engine::DrawItem*>& items, const Matrix2D& worldToScreen, Framebuffer& fb) {
    Bands().Draw(items, DMat::From(worldToScreen), fb);
}

void Graphics::RenderFrame() {
    Framebuffer& fb = framebuffer();
    if (fb.width() != g_screenW || fb.height() != g_screenH) fb.Resize(g_screenW, g_screenH);
    const int W = fb.width(), H = fb.height();
    int drawn = 0;

    // Storage kept from frame to frame (the pass runs on the main thread only), so that a
    // steady frame allocates nothing.
    static DrawList list;
    static std::vector<Camera*> cams;
    static std::vector<Renderer*> rs;
    static std::vector<uint32_t> order;
    static std::vector<Submitter> subs;
    static std::vector<Overlay> overlays;
    static SortingGroupIndex groups;
    static raster::HiddenItems hiddenItems;
    static std::vector<uint8_t> hidden;
    static std::vector<const engine::DrawItem*> drawing;

    // Cleared once before the camera loop, not per camera, so a renderer seen by one camera stays
    // marked when a later one misses it.
    for (Renderer* r : Renderer::all()) r->MarkVisible(false);
    Camera::AllCameras(cams);
    // Without cameras nothing else would clear the frame, and the last picture would remain under
    // the overlays.
    if (cams.empty()) fb.Clear({0, 0, 0, 255});

    for (Camera* cam : cams) {
        // The clear fills the whole frame, so a later SolidColor camera wipes what earlier ones
        // drew. With the other flags a camera draws over the pixels already there.
        if (cam->clearFlags() == CameraClearFlags::SolidColor) fb.Clear(Color32::FromColor(cam->backgroundColor()));
        const Matrix2D w2s = WorldToScreenMatrix(*cam, W, H);
        // The camera's view box, for visibility.
        Vector3 c0 = cam->ViewportToWorldPoint({0, 0, 0}), c1 = cam->ViewportToWorldPoint({1, 1, 0});
        Vector3 c2 = cam->ViewportToWorldPoint({0, 1, 0}), c3 = cam->ViewportToWorldPoint({1, 0, 0});
        // All four corners are needed because the camera may be turned. At 90 degrees, a view 20
        // wide and 10 high covers a box 10 wide and 20 high. At other angles the box is larger
        // than the view, so it may let through items that are off screen, but loses none that are
        // on it.
        float vx0 = std::min({c0.x, c1.x, c2.x, c3.x}), vx1 = std::max({c0.x, c1.x, c2.x, c3.x});
        float vy0 = std::min({c0.y, c1.y, c2.y, c3.y}), vy1 = std::max({c0.y, c1.y, c2.y, c3.y});

        list.Clear();
        list.applyRendererSorting = true;
        const int mask = cam->cullingMask();
        // Copy: a Submit may create or destroy renderers.
        rs.assign(Renderer::all().begin(), Renderer::all().end());
        for (Renderer* r : rs) {
            if (!r->isActiveAndEnabled() || r->IsMarkedForDestroy()) continue;
            int layer = r->gameObject()->layer;
            // A mask of 5 (binary 101) passes layers 0 and 2. Layers outside 0 to 31 have no bit;
            // they are let through, and the range test also keeps the shift defined.
            if (layer >= 0 && layer < 32 && !((mask >> layer) & 1)) continue;
            Bounds b = r->bounds();
            Vector3 mn = b.min(), mx = b.max();
            // Strict comparisons: bounds that just touch the edge of the view still count as
            // visible.
            if (mx.x < vx0 || mn.x > vx1 || mx.y < vy0 || mn.y > vy1) continue;
            r->MarkVisible(true);
            // Key, layer and order must be in the list before Submit, which adds the items they
            // apply to.
            RendererKey(r, list.baseKey, groups);
            list.currentLayerID = r->sortingLayerID();
            list.currentOrder = r->sortingOrder();
            r->Submit(list, *cam);
        }
        // Submitted functions set layer and order on their own items, so the values left by the
        // last renderer must not be applied to them.
        list.applyRendererSorting = false;
        subs.assign(g_submitters.begin(), g_submitters.end());
        for (auto& s : subs) {
            list.baseKey.assign(1, s.creation);
            // Calling an empty std::function would throw, so one registered empty is skipped.
            if (*s.fn) (*s.fn)(list, *cam);
        }
        // Sorted by index, so that the items themselves stay where they are.
        order.resize(list.entries.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<uint32_t>(i);
        std::sort(order.begin(), order.end(),
                  [&](uint32_t a, uint32_t b) { return KeyLess(list, list.entries[a], list.entries[b]); });
        const DMat m = DMat::From(w2s);
        // Layers that a later copy of their quad hides completely are not drawn.
        hiddenItems.Find(list, order, DMat::From(w2s), hidden);
        // Holds pointers into list.entries, so the list must not change between here and the end
        // of Draw.
        drawing.clear();
        // Doubling, so that a list that grows by a few items now and then does not allocate.
        if (drawing.capacity() < order.size()) drawing.reserve(2 * order.size());
        for (uint32_t i : order)
            if (!hidden[i]) drawing.push_back(&list.entries[i].item);
        Bands().Draw(drawing, m, fb);
        // Counts the items submitted, including those left out as hidden.
        drawn += static_cast<int>(list.entries.size());
        // Runs once per camera, before the next camera draws and before the overlays.
        Camera::onPostRender.Invoke(cam);
    }
    // Lets go of the shared pointers, so a function removed during the pass is not kept alive
    // until the next frame.
    subs.clear();

    overlays.assign(g_overlays.begin(), g_overlays.end());
    // Overlay items count y from the bottom while the rows are stored top first; this matrix
    // converts between them.
    const DMat s2d = ScreenToDevice(H);
    for (auto& o : overlays) {
        list.Clear();
        list.applyRendererSorting = false;
        list.baseKey.clear();
        // Pixels the function writes straight into the framebuffer end up beneath its own list
        // items, which are drawn after it returns.
        if (*o.fn) (*o.fn)(list, fb);
        drawing.clear();
        for (auto& e : list.entries) drawing.push_back(&e.item);  // in the order added
        Bands().Draw(drawing, s2d, fb);
        drawn += static_cast<int>(list.entries.size());
    }
    overlays.clear();
    lastDrawCount = drawn;
    // Comes last, so listeners get the frame with its overlays and find lastDrawCount already
    // updated.
    onFrameRendered.Invoke(fb);
}

// Takes whatever the framebuffer holds at the call: the complete frame from an onFrameRendered
// listener, a partly drawn one from inside the pass.
bool Graphics::SaveScreenshot(const std::string& path) {
    const Framebuffer& fb = framebuffer();
    return ScreenshotWriter::Queue(path, fb.pixels(), fb.width(), fb.height());
}

bool Graphics::FinishScreenshots() { return ScreenshotWriter::Finish(); }

void Graphics::Install(Engine& e) {
    e.AddHook(Phase::Render, [] { RenderFrame(); });
}

}  // namespace engine
