/*
 * Keeps one SDL window with its renderer and a streaming texture, and carries framebuffers through
 * that texture to the screen. Open has to succeed first: Present, SetVSync and PumpEvents return
 * early while their handles are null. WaitFrame paces the loop from lastTick_, which Open starts.
 * Close puts the handles back to null, so the same object can be opened again.
 */
#include "engine/platform/Window.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "engine/render/Framebuffer.h"

namespace engine::platform {

namespace {
// Built on first use, so a handler can be installed before a window exists. It is shared by the
// whole process, and installing another replaces it.
std::function<void(const SDL_Event&)>& Handler() {
    static std::function<void(const SDL_Event&)> h;
    return h;
}
bool NonEmptyEnv(const char* n) {
    const char* v = std::getenv(n);
    // A variable that is set but empty counts as absent.
    return v && *v;
}
}  // namespace

bool HasDisplay() { return NonEmptyEnv("DISPLAY") || NonEmptyEnv("WAYLAND_DISPLAY"); }

void SetEventHandler(std::function<void(const SDL_Event&)> handler) { Handler() = std::move(handler); }

Window::~Window() { Close(); }

// The members are assigned only after both window and renderer exist, so a failed call leaves the
// object closed. On an open window it returns true and ignores the new title and size.
bool Window::Open(const std::string& title, int width, int height) {
    if (window_) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
    SDL_Window* w = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w) {
        // SDL counts the starts of a subsystem, so each failing path gives back the one taken
        // above.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED);
    if (!r) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
    if (!r) {
        SDL_DestroyWindow(w);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    // SDL reads this hint when a texture is created, so it must be set before Present makes one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    window_ = w;
    renderer_ = r;
    quit_ = false;
    lastTick_ = SDL_GetPerformanceCounter();
    return true;
}

// Destroys in reverse order of creation, because a renderer takes its textures with it. Null
// checks make a second call harmless, as when the destructor follows an explicit Close.
void Window::Close() {
    if (texture_) SDL_DestroyTexture(static_cast<SDL_Texture*>(texture_));
    if (renderer_) SDL_DestroyRenderer(static_cast<SDL_Renderer*>(renderer_));
    if (window_) {
        SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    texture_ = renderer_ = window_ = nullptr;
    texW_ = texH_ = 0;
}

bool Window::PumpEvents() {
    if (!window_) return false;
    SDL_Event e;
    // The queue is drained even after a quit event; quit_ then stays set until the next successful
    // Open.
    while (SDL_PollEvent(&e)) {
        if (Handler()) Handler()(e);
        if (e.type == SDL_QUIT) quit_ = true;
    }
    return !quit_;
}

void Window::Present(const Framebuffer& fb) {
    if (!renderer_) return;
    auto* r = static_cast<SDL_Renderer*>(renderer_);
    if (!texture_ || texW_ != fb.width() || texH_ != fb.height()) {
        if (texture_) SDL_DestroyTexture(static_cast<SDL_Texture*>(texture_));
        // RGBA32 is the byte order R, G, B, A in memory, as the framebuffer stores it.
        texture_ = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, fb.width(), fb.height());
        // With texture_ left null, the next call tries again.
        if (!texture_) return;
        texW_ = fb.width();
        texH_ = fb.height();
        // Letterboxed scaling; SDL also maps mouse positions into framebuffer pixels.
        SDL_RenderSetLogicalSize(r, texW_, texH_);
    }
    auto* t = static_cast<SDL_Texture*>(texture_);
    SDL_UpdateTexture(t, nullptr, fb.pixels().data(), fb.width() * 4);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_RenderCopy(r, t, nullptr, nullptr);
    SDL_RenderPresent(r);
}

double Window::WaitFrame(int fps) {
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    if (fps > 0) {
        const double target = 1.0 / fps;
        for (;;) {
            double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - lastTick_) / freq;
            double left = target - elapsed;
            if (left <= 0) break;
            // Sleeps to about 1 ms short of the target, as a sleep may overrun, and spins through
            // the rest. With 11.6 ms left it sleeps 10 ms; at 2 ms or less it only spins.
            if (left > 0.002) SDL_Delay(static_cast<Uint32>((left - 0.001) * 1000.0));
        }
    }
    uint64_t now = SDL_GetPerformanceCounter();
    double dt = static_cast<double>(now - lastTick_) / freq;
    lastTick_ = now;
    return dt;
}

bool Window::SetVSync(bool on) {
    if (!renderer_) return false;
    if (SDL_RenderSetVSync(static_cast<SDL_Renderer*>(renderer_), on ? 1 : 0) != 0) return false;
    vsync_ = on;
    return true;
}

int Window::clientWidth() const {
    int w = 0, h = 0;
    if (window_) SDL_GetWindowSize(static_cast<SDL_Window*>(window_), &w, &h);
    return w;
}

int Window::clientHeight() const {
    int w = 0, h = 0;
    if (window_) SDL_GetWindowSize(static_cast<SDL_Window*>(window_), &w, &h);
    return h;
}

}  // namespace engine::platform
