// The UI module: fits root canvases to the screen, runs pointer events after input each
// frame, and draws the canvases in the screen-space overlay pass after the world.
#pragma once
#include <vector>

#include "engine/math/Rect.h"
#include "engine/ui/Canvas.h"

namespace engine {

class Engine;
class Graphic;
class Framebuffer;

namespace ui {

// Installs the frame hooks and the overlay (from InstallEngineModules).
void Install(Engine& e);

// A graphic of a canvas in draw order, with what the tree above it does to it.
struct GraphicEntry {
    Graphic* graphic = nullptr;
    CanvasGroup::State group;
    Rect clip;
    bool clipped = false;
};
// The enabled graphics on active objects below a canvas, in draw order.
std::vector<GraphicEntry> CollectGraphics(Canvas* canvas);
// The same into `out`, reusing its storage.
void CollectGraphics(Canvas* canvas, std::vector<GraphicEntry>& out);

// Fits every root canvas to the current screen size.
void FitCanvases();
// Draws every root canvas into the framebuffer (the overlay does this each rendered frame).
void DrawCanvases(Framebuffer& fb);

}  // namespace ui
}  // namespace engine
