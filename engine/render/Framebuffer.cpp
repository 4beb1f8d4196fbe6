#include "engine/render/Framebuffer.h"

#include <png.h>

#include <algorithm>
#include <cstring>

#include "engine/io/Application.h"

namespace engine {

void Framebuffer::Resize(int w, int h) {
    w_ = std::max(1, w);
    h_ = std::max(1, h);
    px_.assign(static_cast<size_t>(w_) * h_, 0u);
}

void Framebuffer::Clear(Color32 c) {
    uint32_t v = static_cast<uint32_t>(c.r) | (static_cast<uint32_t>(c.g) << 8) | (static_cast<uint32_t>(c.b) << 16) |
                 (static_cast<uint32_t>(c.a) << 24);
    if (px_.size() != static_cast<size_t>(w_) * h_) {  // resized through pixels(): just fill it
        std::fill(px_.begin(), px_.end(), v);
        return;
    }
    // One row by value, then copies of it (the library's copy is vectorised).
    std::fill(px_.begin(), px_.begin() + w_, v);
    for (int y = 1; y < h_; ++y) std::memcpy(px_.data() + static_cast<size_t>(y) * w_, px_.data(), sizeof(uint32_t) * w_);
}

Color32 Framebuffer::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return {};
    uint32_t v = px_[static_cast<size_t>(h_ - 1 - y) * w_ + x];
    return {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
            static_cast<uint8_t>(v >> 24)};
}

void Framebuffer::SetPixel(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    px_[static_cast<size_t>(h_ - 1 - y) * w_ + x] = static_cast<uint32_t>(c.r) | (static_cast<uint32_t>(c.g) << 8) |
                                                    (static_cast<uint32_t>(c.b) << 16) |
                                                    (static_cast<uint32_t>(c.a) << 24);
}

std::vector<uint8_t> Framebuffer::EncodeToPNG(bool withAlpha) const {
    if (px_.empty()) return {};
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    img.width = static_cast<png_uint_32>(w_);
    img.height = static_cast<png_uint_32>(h_);
    img.format = withAlpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb;
    const void* data = px_.data();
    if (!withAlpha) {
        rgb.resize(px_.size() * 3);
        for (size_t i = 0; i < px_.size(); ++i) {
            rgb[i * 3] = static_cast<uint8_t>(px_[i]);
            rgb[i * 3 + 1] = static_cast<uint8_t>(px_[i] >> 8);
            rgb[i * 3 + 2] = static_cast<uint8_t>(px_[i] >> 16);
        }
        data = rgb.data();
    }
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&img, nullptr, &size, 0, data, 0, nullptr)) return {};
    std::vector<uint8_t> out(size);
    if (!png_image_write_to_memory(&img, out.data(), &size, 0, data, 0, nullptr)) return {};
    out.resize(size);
    return out;
}

bool Framebuffer::SavePNG(const std::string& path, bool withAlpha) const {
    auto png = EncodeToPNG(withAlpha);
    if (png.empty()) return false;
    return WriteFileAtomic(path, std::string(png.begin(), png.end()));
}

}  // namespace engine
