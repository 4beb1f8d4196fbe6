/*
 * Keeps a texture in two forms: pixels_, the straight-alpha copy that callers read and edit, and
 * device_, a premultiplied snapshot with per-row facts for drawing. Setters, Resize and ReadPixels
 * touch only pixels_; Apply builds a new snapshot from them and raises the upload version. Loading
 * a PNG replaces the pixels and calls Apply itself, while encoding reads pixels_ and so includes
 * edits not yet applied. Rows are stored bottom first throughout. Once Apply has dropped the
 * readable copy, edits and reads are refused until Resize or LoadImage brings it back.
 */
#include "engine/render/Texture2D.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

#include "engine/io/Application.h"
#include "engine/render/Graphics.h"

namespace engine {

namespace {

constexpr int kMaxSize = 16384;

// Red ends up in the lowest byte and alpha in the highest, whatever the byte order of the machine.
uint32_t Pack(Color32 c) {
    return static_cast<uint32_t>(c.r) | (static_cast<uint32_t>(c.g) << 8) | (static_cast<uint32_t>(c.b) << 16) |
           (static_cast<uint32_t>(c.a) << 24);
}

// round(x * a / 255) for x, a in 0..255.
inline uint32_t MulDiv255(uint32_t x, uint32_t a) {
    // Avoids a division: for x = 200 and a = 128, t is 25728, t >> 8 is 100, and (25728 + 100) >>
    // 8 gives 100, the rounded value of 100.39.
    uint32_t t = x * a + 128;
    return (t + (t >> 8)) >> 8;
}

// Makes one pass over the texels to premultiply them and classify the rows, then a second to
// measure the visible area. `px` must hold w * h texels, row by row.
std::shared_ptr<Texture2D::Device> MakeDevice(int w, int h, const std::vector<Color32>& px) {
    auto d = std::make_shared<Texture2D::Device>();
    d->width = w;
    d->height = h;
    d->premul.resize(px.size());
    d->rowKind.assign(static_cast<size_t>(h), 0);
    // These start values describe an empty span: a row without visible texels keeps first = w and
    // last = -1, so a loop from first to last does nothing.
    d->rowFirst.assign(static_cast<size_t>(h), w);
    d->rowLast.assign(static_cast<size_t>(h), -1);
    for (int y = 0; y < h; ++y) {
        bool allOpaque = true, allClear = true;
        for (int x = 0; x < w; ++x) {
            size_t i = static_cast<size_t>(y) * w + x;
            Color32 c = px[i];
            if (c.a != 255) allOpaque = false;
            if (c.a != 0) {
                allClear = false;
                d->rowFirst[static_cast<size_t>(y)] = std::min(d->rowFirst[static_cast<size_t>(y)], x);
                d->rowLast[static_cast<size_t>(y)] = x;
            }
            if (c.a == 0) {
                // Colour under zero alpha is dropped, so a packed value of 0 means exactly
                // "invisible"; any other alpha leaves the top byte non-zero. The second pass
                // relies on this.
                d->premul[i] = 0;
            } else if (c.a == 255) {
                d->premul[i] = Pack(c);
            } else {
                d->premul[i] = Pack({static_cast<uint8_t>(MulDiv255(c.r, c.a)), static_cast<uint8_t>(MulDiv255(c.g, c.a)),
                                     static_cast<uint8_t>(MulDiv255(c.b, c.a)), c.a});
                d->anyTranslucent = true;
            }
        }
        // Row kinds: 1 is fully opaque, 2 fully clear, 0 anything else.
        d->rowKind[y] = allOpaque ? 1 : (allClear ? 2 : 0);
    }
    bool any = false;
    for (int y = 0; y < h; ++y) {
        if (d->rowKind[y] == 2) continue;
        for (int x = 0; x < w; ++x) {
            if (d->premul[static_cast<size_t>(y) * w + x] == 0) continue;
            // The extents of x, y, x + y and x - y bound the visible texels by an octagon, tighter
            // than a box when corners are empty. Texels (2, 1) and (4, 3) give 2..4, 1..3, 3..7
            // and 1..1.
            const int v[4] = {x, y, x + y, x - y};
            for (int k = 0; k < 4; ++k) {
                // The first visible texel sets the extents outright; `any` stays false until then,
                // so earlier contents never mix in.
                d->hullMin[k] = any ? std::min(d->hullMin[k], v[k]) : v[k];
                d->hullMax[k] = any ? std::max(d->hullMax[k], v[k]) : v[k];
            }
            any = true;
        }
    }
    return d;
}

}  // namespace

// Builds, once per repeat mode, a copy of the premultiplied texels with a one-texel frame around
// it, so that neighbours of edge texels can be read without wrapping. The result has (w + 2) * (h
// + 2) entries and belongs to the device.
const uint32_t* Texture2D::Device::BuildFramed(bool repeat) const {
    static std::mutex building;
    std::lock_guard<std::mutex> lock(building);
    // Another thread may have finished the copy while this one waited for the lock. Relaxed order
    // is enough here because the mutex already orders the two.
    if (const uint32_t* f = framedReady_[repeat].load(std::memory_order_relaxed)) return f;
    const int w = width, h = height;
    std::vector<uint32_t>& out = framed_[repeat];
    out.resize(static_cast<size_t>(w + 2) * static_cast<size_t>(h + 2));
    // For n = 4, repeat maps -1 to 3 and 4 to 0; otherwise -1 maps to 0 and 4 to 3.
    auto wrap = [repeat](int v, int n) { return v < 0 ? (repeat ? n - 1 : 0) : v >= n ? (repeat ? 0 : n - 1) : v; };
    size_t i = 0;
    for (int y = -1; y <= h; ++y) {
        const uint32_t* row = premul.data() + static_cast<size_t>(wrap(y, h)) * w;
        for (int x = -1; x <= w; ++x) out[i++] = row[wrap(x, w)];
    }
    // Must come after the fill: the release store publishes the finished texels along with the
    // pointer. The vector is not touched again, so the pointer lasts as long as the device.
    framedReady_[repeat].store(out.data(), std::memory_order_release);
    return out.data();
}

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain)
    : width_(std::clamp(width, 1, kMaxSize)),
      height_(std::clamp(height, 1, kMaxSize)),
      format_(format),
      mipChain_(mipChain) {
    Color32 clear{};
    // Goes through the format, so a new RGB24 texture is opaque black and an Alpha8 one is
    // transparent white.
    StoreFormatted(clear, Color32{0, 0, 0, 0});
    pixels_.assign(static_cast<size_t>(width_) * height_, clear);
    device_ = MakeDevice(width_, height_, pixels_);
}

// The pixels are copied but the device snapshot is shared. That works because Apply replaces
// device_ instead of changing it, so applying one texture leaves the other's picture alone.
Texture2D::Texture2D(const Texture2D& o)
    : Object(o),
      width_(o.width_),
      height_(o.height_),
      format_(o.format_),
      mipChain_(o.mipChain_),
      filterMode_(o.filterMode_),
      wrapMode_(o.wrapMode_),
      anisoLevel_(o.anisoLevel_),
      readable_(o.readable_),
      pixels_(o.pixels_),
      device_(o.device_),
      uploadVersion_(o.uploadVersion_) {}

TexturePtr Texture2D::Create(int width, int height, TextureFormat format, bool mipChain, const std::string& name) {
    auto t = std::make_shared<Texture2D>(width, height, format, mipChain);
    t->SetName(name);
    return t;
}

// Counts halvings of the longer side down to 1: 256 x 64 gives 9 levels.
int Texture2D::mipmapCount() const {
    if (!mipChain_) return 1;
    int n = 1, s = std::max(width_, height_);
    while (s > 1) {
        s >>= 1;
        ++n;
    }
    return n;
}

// Forces the channels the format lacks to 255, so the stored texels always look the way the format
// would return them.
void Texture2D::StoreFormatted(Color32& dst, Color32 c) const {
    switch (format_) {
        case TextureFormat::RGB24: c.a = 255; break;
        case TextureFormat::Alpha8: c.r = c.g = c.b = 255; break;
        default: break;
    }
    dst = c;
}

int Texture2D::WrapCoord(int v, int n) const {
    if (v >= 0 && v < n) return v;
    switch (wrapMode_) {
        case TextureWrapMode::Repeat: {
            // The remainder takes the sign of v, so it needs a lift: with n = 4, -1 gives -1 and
            // then 3.
            int m = v % n;
            return m < 0 ? m + n : m;
        }
        case TextureWrapMode::Clamp: return v < 0 ? 0 : n - 1;
        case TextureWrapMode::Mirror: {
            // One period is the row followed by its mirror image. With n = 4, 4 maps to 3, and -1
            // becomes 7 and then 0.
            int p = 2 * n, m = v % p;
            if (m < 0) m += p;
            return m < n ? m : p - 1 - m;
        }
        case TextureWrapMode::MirrorOnce: {
            // Mirrors only across the low edge, then clamps: with n = 4, -1 gives 0, -3 gives 2
            // and 9 gives 3.
            int m = v < 0 ? -v - 1 : v;
            return std::min(m, n - 1);
        }
    }
    return 0;
}

std::vector<Color> Texture2D::GetPixels() const {
    std::vector<Color> out(pixels_.size());
    for (size_t i = 0; i < pixels_.size(); ++i) out[i] = pixels_[i].ToColor();
    return out;
}

bool Texture2D::SetPixels32(const std::vector<Color32>& px) {
    // The size must match exactly; on a mismatch nothing is written.
    if (!readable_ || px.size() != pixels_.size()) return false;
    for (size_t i = 0; i < px.size(); ++i) StoreFormatted(pixels_[i], px[i]);
    return true;
}

bool Texture2D::SetPixels(const std::vector<Color>& px) {
    if (!readable_ || px.size() != pixels_.size()) return false;
    for (size_t i = 0; i < px.size(); ++i) StoreFormatted(pixels_[i], Color32::FromColor(px[i]));
    return true;
}

// A block that is empty or reaches outside the texture yields an empty vector; unlike single pixel
// access, nothing wraps.
std::vector<Color32> Texture2D::GetPixels32(int x, int y, int w, int h) const {
    if (!readable_ || x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > width_ || y + h > height_) return {};
    std::vector<Color32> out(static_cast<size_t>(w) * h);
    for (int j = 0; j < h; ++j)
        std::memcpy(&out[static_cast<size_t>(j) * w], &pixels_[static_cast<size_t>(y + j) * width_ + x],
                    sizeof(Color32) * w);
    return out;
}

std::vector<Color> Texture2D::GetPixels(int x, int y, int w, int h) const {
    auto b = GetPixels32(x, y, w, h);
    std::vector<Color> out(b.size());
    for (size_t i = 0; i < b.size(); ++i) out[i] = b[i].ToColor();
    return out;
}

bool Texture2D::SetPixels32(int x, int y, int w, int h, const std::vector<Color32>& px) {
    if (!readable_ || x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > width_ || y + h > height_ ||
        px.size() != static_cast<size_t>(w) * h)
        return false;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            StoreFormatted(pixels_[static_cast<size_t>(y + j) * width_ + x + i], px[static_cast<size_t>(j) * w + i]);
    return true;
}

bool Texture2D::SetPixels(int x, int y, int w, int h, const std::vector<Color>& px) {
    // Checked before converting, so the loop below stays within both vectors. Negative sizes count
    // as 0 here and are then refused by SetPixels32.
    if (px.size() != static_cast<size_t>(std::max(w, 0)) * std::max(h, 0)) return false;
    std::vector<Color32> c(px.size());
    for (size_t i = 0; i < px.size(); ++i) c[i] = Color32::FromColor(px[i]);
    return SetPixels32(x, y, w, h, c);
}

Color32 Texture2D::GetPixel32(int x, int y) const {
    if (!readable_ || pixels_.empty()) return {};
    return pixels_[static_cast<size_t>(WrapCoord(y, height_)) * width_ + WrapCoord(x, width_)];
}

void Texture2D::SetPixel32(int x, int y, Color32 c) {
    if (!readable_ || pixels_.empty()) return;
    StoreFormatted(pixels_[static_cast<size_t>(WrapCoord(y, height_)) * width_ + WrapCoord(x, width_)], c);
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
    if (!readable_ || pixels_.empty()) return {};
    // Texel centres lie at half positions, hence the 0.5. With width 4, u = 0.5 gives fx = 1.5, an
    // even mix of texels 1 and 2.
    float fx = u * width_ - 0.5f, fy = v * height_ - 0.5f;
    // Floor, not a plain cast, because u = 0 gives -0.5, which must become texel -1 with weight
    // 0.5 and not texel 0.
    int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    float tx = fx - x0, ty = fy - y0;
    Color a = GetPixel(x0, y0), b = GetPixel(x0 + 1, y0), c = GetPixel(x0, y0 + 1), d = GetPixel(x0 + 1, y0 + 1);
    auto lerp = [](const Color& p, const Color& q, float t) {
        return Color{p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
    };
    return lerp(lerp(a, b, tx), lerp(c, d, tx), ty);
}

bool Texture2D::Resize(int width, int height) { return Resize(width, height, format_, mipChain_); }

// Old contents are discarded, not scaled, and sizes out of range are refused where the constructor
// would clamp them. The device snapshot keeps the old size and picture until Apply.
bool Texture2D::Resize(int width, int height, TextureFormat format, bool mipChain) {
    if (width < 1 || height < 1 || width > kMaxSize || height > kMaxSize) return false;
    width_ = width;
    height_ = height;
    format_ = format;
    mipChain_ = mipChain;
    readable_ = true;
    Color32 clear{};
    StoreFormatted(clear, Color32{0, 0, 0, 0});
    pixels_.assign(static_cast<size_t>(width_) * height_, clear);
    return true;
}

void Texture2D::Apply(bool /*updateMipmaps*/, bool makeNoLongerReadable) {
    if (!readable_) return;
    // Has to run before the pixels are released below, as it reads them.
    device_ = MakeDevice(width_, height_, pixels_);
    ++uploadVersion_;
    if (makeNoLongerReadable) {
        readable_ = false;
        pixels_.clear();
        pixels_.shrink_to_fit();
    }
}

// ---------------------------------------------------------------- PNG

std::vector<uint8_t> Texture2D::EncodeToPNG() const {
    if (!readable_ || pixels_.empty()) return {};
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    img.width = static_cast<png_uint_32>(width_);
    img.height = static_cast<png_uint_32>(height_);
    const bool rgb = format_ == TextureFormat::RGB24;
    img.format = rgb ? PNG_FORMAT_RGB : PNG_FORMAT_RGBA;
    std::vector<uint8_t> src;
    const uint8_t* data = reinterpret_cast<const uint8_t*>(pixels_.data());
    // Texels are stored with four bytes each, so for RGB the alpha byte has to be squeezed out
    // first.
    if (rgb) {
        src.resize(pixels_.size() * 3);
        for (size_t i = 0; i < pixels_.size(); ++i) {
            src[i * 3] = pixels_[i].r;
            src[i * 3 + 1] = pixels_[i].g;
            src[i * 3 + 2] = pixels_[i].b;
        }
        data = src.data();
    }
    // Negative stride: our rows are bottom first, PNG rows top first.
    const png_int_32 stride = -static_cast<png_int_32>(width_ * (rgb ? 3 : 4));
    png_alloc_size_t size = 0;
    // With a null buffer libpng only reports the size needed; the second call does the writing and
    // may change the size to the bytes really used.
    if (!png_image_write_to_memory(&img, nullptr, &size, 0, data, stride, nullptr)) return {};
    std::vector<uint8_t> out(size);
    if (!png_image_write_to_memory(&img, out.data(), &size, 0, data, stride, nullptr)) return {};
    out.resize(size);
    return out;
}

// Decodes into a local buffer and assigns the members only after success, so a failed load leaves
// the texture as it was.
bool Texture2D::LoadImage(const std::vector<uint8_t>& png, bool markNonReadable) {
    if (png.empty()) return false;
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&img, png.data(), png.size())) return false;
    // The header alone gives the size, so an oversized image is turned away before its pixels are
    // allocated.
    if (img.width < 1 || img.height < 1 || img.width > kMaxSize || img.height > kMaxSize) {
        png_image_free(&img);
        return false;
    }
    img.format = PNG_FORMAT_RGBA;
    std::vector<Color32> px(static_cast<size_t>(img.width) * img.height);
    // Negative for the same reason as in EncodeToPNG: the top PNG row lands last in the buffer.
    const png_int_32 stride = -static_cast<png_int_32>(img.width * 4);
    if (!png_image_finish_read(&img, nullptr, px.data(), stride, nullptr)) {
        png_image_free(&img);
        return false;
    }
    width_ = static_cast<int>(img.width);
    height_ = static_cast<int>(img.height);
    // The buffer is moved in as decoded, without StoreFormatted, which suits a format that keeps
    // all four channels.
    format_ = TextureFormat::RGBA32;
    // Must be set before Apply, which does nothing on an unreadable texture.
    readable_ = true;
    pixels_ = std::move(px);
    Apply(true, markNonReadable);
    return true;
}

TexturePtr Texture2D::LoadPNGFile(const std::string& path) {
    std::string data;
    if (!ReadFile(path, data)) return nullptr;
    auto t = std::make_shared<Texture2D>(1, 1);
    if (!t->LoadImage(std::vector<uint8_t>(data.begin(), data.end()))) return nullptr;
    // The name is the file name without folder and last extension: "art/icon.big.png" gives
    // "icon.big".
    std::string name = path;
    size_t slash = name.find_last_of('/');
    if (slash != std::string::npos) name = name.substr(slash + 1);
    size_t dot = name.find_last_of('.');
    if (dot != std::string::npos) name = name.substr(0, dot);
    t->SetName(name);
    return t;
}

bool Texture2D::SavePNG(const std::string& path) const {
    auto png = EncodeToPNG();
    if (png.empty()) return false;
    return WriteFileAtomic(path, std::string(png.begin(), png.end()));
}

// Copies screen pixels one to one and skips those outside the framebuffer or the texture. With
// source x = -2 and destX = 0, columns 0 and 1 keep their contents and column 2 receives
// framebuffer column 0.
void Texture2D::ReadPixels(const Rect& source, int destX, int destY) {
    if (!readable_) return;
    const Framebuffer& fb = Graphics::framebuffer();
    int sx = static_cast<int>(std::floor(source.x)), sy = static_cast<int>(std::floor(source.y));
    int w = static_cast<int>(source.width), h = static_cast<int>(source.height);
    for (int j = 0; j < h; ++j) {
        int fy = sy + j, ty = destY + j;
        if (fy < 0 || fy >= fb.height() || ty < 0 || ty >= height_) continue;
        for (int i = 0; i < w; ++i) {
            int fx = sx + i, tx = destX + i;
            if (fx < 0 || fx >= fb.width() || tx < 0 || tx >= width_) continue;
            StoreFormatted(pixels_[static_cast<size_t>(ty) * width_ + tx], fb.GetPixel(fx, fy));
        }
    }
}

}  // namespace engine
