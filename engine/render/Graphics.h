// The render pass and the screen. Installed on engine::Phase::Render: every frame each camera
// clears (by its clear flags) and draws its sorted world items, then the overlay passes draw
// in screen space (UI canvases), then Camera::onPostRender listeners and frame listeners run.
//
// Ways for other modules to draw:
//  - derive from Renderer (components with sorting layer/order, sorted with sprites);
//  - AddWorldSubmitter: a function that adds DrawItems for a camera into the sorted world pass
//    (set sortingLayerID / sortingOrder on each item);
//  - AddOverlay: a function called after the world with an overlay list whose items are in
//    screen pixels (origin bottom-left) and drawn in the order added, lower `order` first; it
//    may also draw into the framebuffer directly.
#pragma once
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/Renderer.h"

namespace engine {

class Camera;
class Engine;

struct Screen {
    static int width();
    static int height();
    // Resizes the framebuffer (the window's client size or --size).
    static void SetResolution(int w, int h);
};

class Graphics {
public:
    static Framebuffer& framebuffer();

    using WorldSubmitter = std::function<void(DrawList&, const Camera&)>;
    using OverlayFn = std::function<void(DrawList&, Framebuffer&)>;
    // Return ids for removal.
    static int AddWorldSubmitter(WorldSubmitter fn);
    static void RemoveWorldSubmitter(int id);
    static int AddOverlay(OverlayFn fn, int order = 0);
    static void RemoveOverlay(int id);

    // Draws a frame now (the Render hook calls this).
    static void RenderFrame();
    // Rasterises items in list order into the framebuffer with the given world-to-screen
    // matrix (identity for screen-space items). Used by the pass, tests and overlays.
    static void DrawItems(const std::vector<const DrawItem*>& items, const Matrix2D& worldToScreen, Framebuffer& fb);
    static void DrawItem(const engine::DrawItem& item, const Matrix2D& worldToScreen, Framebuffer& fb);
    // Threads that draw the frame's bands of rows, this one included (the frame is the same
    // for any number); 0 sets the default, up to four of the machine's cores.
    static void SetRenderThreads(int n);
    static int renderThreads();

    // World to screen-pixel matrix of a camera for the current frame size.
    static Matrix2D WorldToScreenMatrix(const Camera& cam, int w, int h);

    // The last rendered frame as PNG (RGB), written by a worker thread: the frame loop only
    // copies the frame. False when the folder is not there; FinishScreenshots waits for the
    // files and tells whether every one was written.
    static bool SaveScreenshot(const std::string& path);
    static bool FinishScreenshots();
    // After each rendered frame (window presentation, screenshots).
    static inline Event<const Framebuffer&> onFrameRendered;

    // Counters of the last frame.
    static inline int lastDrawCount = 0;

    // Installs the Render hook (from InstallEngineModules).
    static void Install(Engine& e);
};

}  // namespace engine
