// The SDL2 window that shows the framebuffer, scaled to the window, and pumps events. Without a
// display (no DISPLAY / WAYLAND_DISPLAY, or SDL's video fails to start) there is no window and
// the game runs headless.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

union SDL_Event;

namespace engine {
class Framebuffer;
}

namespace engine::platform {

// True when a display seems to exist (environment only; Open may still fail).
bool HasDisplay();

// Every SDL event the window pumps is handed to this hook first (the input module installs
// it). Quit and focus events are also handled by the window itself.
void SetEventHandler(std::function<void(const SDL_Event&)> handler);

class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // False (and no window) when SDL video cannot start or the window cannot be made.
    bool Open(const std::string& title, int width, int height);
    void Close();
    bool isOpen() const { return window_ != nullptr; }

    // Pumps pending events; false once the user closed the window.
    bool PumpEvents();
    // Shows the frame scaled into the window (letterboxed to keep its aspect).
    void Present(const Framebuffer& fb);
    // Sleeps so frames are at least 1 / fps apart; returns the real seconds since the last call.
    double WaitFrame(int fps);

    // Vertical sync of the presents (SDL's renderer); false when the renderer refuses it.
    bool SetVSync(bool on);
    bool vsync() const { return vsync_; }

    int clientWidth() const;
    int clientHeight() const;

private:
    void* window_ = nullptr;    // SDL_Window*
    void* renderer_ = nullptr;  // SDL_Renderer*
    void* texture_ = nullptr;   // SDL_Texture*
    int texW_ = 0, texH_ = 0;
    bool quit_ = false;
    bool vsync_ = false;
    uint64_t lastTick_ = 0;
};

}  // namespace engine::platform
