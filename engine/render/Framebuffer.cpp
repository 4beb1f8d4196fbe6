/*
 * Stores a frame as packed 32-bit pixels and turns it into PNG bytes or a PNG file. GetPixel and
 * SetPixel flip y, because row 0 of the storage is the top of the picture while their y counts
 * from the bottom. Saving runs from SavePNG through EncodeToPNG and EncodePixelsToPNG to WritePng,
 * and a failure travels back up that path as an empty vector, then as false.
 */
#include "engine/render/Framebuffer.h"

#include <png.h>

#include <algorithm>
#include <cstring>

#include "engine/io/Application.h"

namespace engine {

// Sizes below 1 become 1. The old picture is not kept: every pixel becomes transparent black, even
// when the size is unchanged.
void Framebuffer::Resize(int w, int h) {
    w_ = std::max(1, w);
    h_ = std::max(1, h);
    px_.assign(static_cast<size_t>(w_) * h_, 0u);
}

void Framebuffer::Clear(Color32 c) {
    // Red goes in the lowest byte, so on a little-endian machine memory reads R, G, B, A. Opaque
    // red becomes 0xFF0000FF.
    uint32_t v = static_cast<uint32_t>(c.r) | (static_cast<uint32_t>(c.g) << 8) | (static_cast<uint32_t>(c.b) << 16) |
                 (static_cast<uint32_t>(c.a) << 24);
    if (px_.size() != static_cast<size_t>(w_) * h_) {  // resized through pixels(): just fill it
        std::fill(px_.begin(), px_.end(), v);
        return;
    }
    // One row by value, then copies of it (the library's copy is vectorised).
    std::fill(px_.begin(), px_.begin() + w_, v);
    for (int y = 1; y < h_; ++y)
        std::memcpy(px_.data() + static_cast<size_t>(y) * w_, px_.data(), sizeof(uint32_t) * w_);
}

Color32 Framebuffer::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return {};
    // In a frame 720 rows high, y = 0 reads stored row 719 and y = 719 reads row 0.
    uint32_t v = px_[static_cast<size_t>(h_ - 1 - y) * w_ + x];
    return {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
            static_cast<uint8_t>(v >> 24)};
}

// Overwrites the pixel, alpha included, without blending; points outside the frame are ignored.
void Framebuffer::SetPixel(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    px_[static_cast<size_t>(h_ - 1 - y) * w_ + x] = static_cast<uint32_t>(c.r) | (static_cast<uint32_t>(c.g) << 8) |
                                                    (static_cast<uint32_t>(c.b) << 16) |
                                                    (static_cast<uint32_t>(c.a) << 24);
}

namespace {

// The pointer is the output vector that WritePng registers with png_set_write_fn.
void AppendBytes(png_structp png, png_bytep data, png_size_t n) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + n);
}
// Given no flush function, libpng may fall back on its own, which treats the pointer as a FILE.
void NoFlush(png_structp) {}
// libpng requires that an error handler does not return; this one jumps to the setjmp in WritePng.
void OnPngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnPngWarning(png_structp, png_const_charp) {}

// One pass of libpng over rows already in its byte order, with the cheapest filter and zlib
// level (a frame is mostly flat colour, which they still pack well). Only plain data lives
// here, so the jump back on an error skips no destructor.
bool WritePng(std::vector<uint8_t>* out, const uint8_t* rows, int w, int h, bool withAlpha) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // An error in the calls below lands here a second time with a nonzero value. Bytes already
    // appended stay in the output, so the caller discards it.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, AppendBytes, NoFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8,
                 withAlpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Sub stores each byte as the difference from the same channel of the pixel to its left, so a
    // flat run becomes zeros.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_compression_level(png, 1);
    png_write_info(png, info);
    const size_t stride = static_cast<size_t>(w) * (withAlpha ? 4 : 3);
    for (int y = 0; y < h; ++y) png_write_row(png, rows + stride * static_cast<size_t>(y));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

std::vector<uint8_t> Framebuffer::EncodeToPNG(bool withAlpha) const {
    return EncodePixelsToPNG(px_, w_, h_, withAlpha);
}

std::vector<uint8_t> Framebuffer::EncodePixelsToPNG(const std::vector<uint32_t>& px, int w, int h, bool withAlpha) {
    // The size check matters because WritePng reads w * h pixels through a raw pointer.
    if (px.empty() || w <= 0 || h <= 0 || px.size() != static_cast<size_t>(w) * static_cast<size_t>(h)) return {};
    std::vector<uint8_t> bytes;
    const uint8_t* rows = reinterpret_cast<const uint8_t*>(px.data());  // RGBA in memory order already
    if (!withAlpha) {
        // Packs three bytes a pixel without row padding, the stride WritePng expects: pixel 1
        // fills bytes 3 to 5.
        bytes.resize(px.size() * 3);
        for (size_t i = 0; i < px.size(); ++i) {
            bytes[i * 3] = static_cast<uint8_t>(px[i]);
            bytes[i * 3 + 1] = static_cast<uint8_t>(px[i] >> 8);
            bytes[i * 3 + 2] = static_cast<uint8_t>(px[i] >> 16);
        }
        rows = bytes.data();
    }
    std::vector<uint8_t> out;
    // Only a starting capacity: 1280 by 720 pixels reserve 460800 bytes, and the vector grows
    // beyond that if needed.
    out.reserve(px.size() / 2);
    if (!WritePng(&out, rows, w, h, withAlpha)) return {};
    return out;
}

bool Framebuffer::SavePNG(const std::string& path, bool withAlpha) const {
    auto png = EncodeToPNG(withAlpha);
    if (png.empty()) return false;
    return WriteFileAtomic(path, std::string(png.begin(), png.end()));
}

}  // namespace engine
