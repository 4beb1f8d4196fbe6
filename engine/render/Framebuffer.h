// The frame the renderer draws into: 8-bit RGBA, rows top first (as windows and PNG files want).
// Coordinates in its API are screen pixels with origin bottom-left unless said otherwise.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

class Framebuffer {
public:
    Framebuffer() = default;
    Framebuffer(int w, int h) { Resize(w, h); }
    void Resize(int w, int h);
    int width() const { return w_; }
    int height() const { return h_; }
    void Clear(Color32 c);

    // Bottom-left origin; (0, 0, 0, 0) outside.
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 c);

    // Raw rows, top row first, each pixel RGBA bytes in memory order.
    uint32_t* row(int topRow) { return px_.data() + static_cast<size_t>(topRow) * w_; }
    const uint32_t* row(int topRow) const { return px_.data() + static_cast<size_t>(topRow) * w_; }
    const std::vector<uint32_t>& pixels() const { return px_; }
    std::vector<uint32_t>& pixels() { return px_; }

    // PNG of the frame; `withAlpha` false writes RGB.
    std::vector<uint8_t> EncodeToPNG(bool withAlpha = false) const;
    // The same for a copy of a frame's pixels, w * h of them; empty when they do not fit.
    static std::vector<uint8_t> EncodePixelsToPNG(const std::vector<uint32_t>& px, int w, int h, bool withAlpha);
    bool SavePNG(const std::string& path, bool withAlpha = false) const;

private:
    int w_ = 0, h_ = 0;
    std::vector<uint32_t> px_;
};

}  // namespace engine
