// Textures: a CPU pixel array the game reads and writes, and the copy the renderer draws,
// which changes only when Apply uploads it. Pixel arrays are bottom row first: pixel (x, y)
// counted from the bottom-left corner is element x + width * y.
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace engine {

// Storage is always 8-bit RGBA; the format says which channels survive a write.
// RGB24 keeps alpha at 255; Alpha8 keeps only alpha and reads back white.
enum class TextureFormat { RGBA32, ARGB32, RGB24, Alpha8 };
enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp, Mirror, MirrorOnce };

class Texture2D;
using TexturePtr = std::shared_ptr<Texture2D>;

class Texture2D : public Object {
public:
    // A new texture is transparent black (0, 0, 0, 0), and that is what is drawn until Apply.
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = false);
    Texture2D(const Texture2D& o);  // a new object with the same pixels, settings and upload
    static TexturePtr Create(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = false,
                             const std::string& name = "");

    int width() const { return width_; }
    int height() const { return height_; }
    TextureFormat format() const { return format_; }
    // 1 without a mip chain, else the full chain's level count.
    int mipmapCount() const;
    bool hasMipChain() const { return mipChain_; }

    FilterMode filterMode() const { return filterMode_; }
    void SetFilterMode(FilterMode f) { filterMode_ = f; }
    TextureWrapMode wrapMode() const { return wrapMode_; }
    void SetWrapMode(TextureWrapMode w) { wrapMode_ = w; }
    int anisoLevel() const { return anisoLevel_; }
    void SetAnisoLevel(int a) { anisoLevel_ = a; }
    bool isReadable() const { return readable_; }

    // ---- whole array (bottom row first) ----
    const std::vector<Color32>& pixels32() const { return pixels_; }  // no copy
    std::vector<Color32> GetPixels32() const { return pixels_; }
    std::vector<Color> GetPixels() const;
    // False and nothing changed when the array is not width * height long.
    bool SetPixels32(const std::vector<Color32>& px);
    bool SetPixels(const std::vector<Color>& px);

    // ---- blocks (x, y from the bottom-left; w * h elements, bottom row first) ----
    // Empty / false and nothing changed when the block does not lie inside the texture.
    std::vector<Color> GetPixels(int x, int y, int w, int h) const;
    std::vector<Color32> GetPixels32(int x, int y, int w, int h) const;
    bool SetPixels(int x, int y, int w, int h, const std::vector<Color>& px);
    bool SetPixels32(int x, int y, int w, int h, const std::vector<Color32>& px);

    // ---- single pixels; coordinates outside the texture wrap or clamp as wrapMode says ----
    Color GetPixel(int x, int y) const { return GetPixel32(x, y).ToColor(); }
    Color32 GetPixel32(int x, int y) const;
    void SetPixel(int x, int y, Color c) { SetPixel32(x, y, Color32::FromColor(c)); }
    void SetPixel32(int x, int y, Color32 c);
    // Bilinear sample at texture coordinates (0..1 across the texture, wrap mode applied).
    Color GetPixelBilinear(float u, float v) const;

    // New size (and format/mip flag); the contents become transparent black. False for a
    // size below 1 or above 16384.
    bool Resize(int width, int height);
    bool Resize(int width, int height, TextureFormat format, bool mipChain);
    bool Reinitialize(int width, int height) { return Resize(width, height); }

    // Uploads the pixels: from now on the renderer draws them. `makeNoLongerReadable` drops
    // the CPU copy (later reads see an empty array and writes are ignored).
    void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);
    // Counts uploads, so caches of the drawn copy know when to refresh.
    uint32_t uploadVersion() const { return uploadVersion_; }

    // ---- PNG ----
    // The CPU pixels as PNG (RGB for RGB24, else RGBA); empty on failure.
    std::vector<uint8_t> EncodeToPNG() const;
    // Replaces size and pixels with a decoded PNG (format RGBA32) and uploads; false and
    // nothing changed when the data is no readable PNG.
    bool LoadImage(const std::vector<uint8_t>& png, bool markNonReadable = false);
    static TexturePtr LoadPNGFile(const std::string& path);
    // Written atomically; false when encoding or writing fails.
    bool SavePNG(const std::string& path) const;

    // Copies a block of the last rendered frame (screen pixels, origin bottom-left) into this
    // texture at (destX, destY); the parts outside the frame or the texture are skipped.
    void ReadPixels(const Rect& source, int destX, int destY);

    // ---- for the rasteriser: the uploaded pixels, premultiplied, bottom row first ----
    struct Device {
        int width = 0, height = 0;
        std::vector<uint32_t> premul;  // RGBA bytes in memory order, colour times alpha
        // Per row: 1 when every texel is fully opaque, 2 when every texel is fully transparent.
        std::vector<uint8_t> rowKind;
        // Per row: the first and the last texel that is not clear (the first above the last in
        // a clear row).
        std::vector<int> rowFirst, rowLast;
        bool anyTranslucent = false;
        // The texels that are not clear lie within this octagon: x, y, x + y and x - y
        // between their min and max (texel indices); empty when min > max.
        int hullMin[4] = {1, 1, 1, 1}, hullMax[4] = {0, 0, 0, 0};

        // For float bilinear sampling: the texels framed by one more on every side, those
        // wrapped round (repeat) or taken from the edge (the other modes), (width + 2) a row;
        // texel (x, y) for x in -1 .. width and y in -1 .. height is entry (y + 1) * (width + 2)
        // + x + 1. Built on first use, as most textures never need it.
        const uint32_t* framed(bool repeat) const {
            const uint32_t* f = framedReady_[repeat].load(std::memory_order_acquire);
            return f ? f : BuildFramed(repeat);
        }

    private:
        const uint32_t* BuildFramed(bool repeat) const;
        mutable std::vector<uint32_t> framed_[2];
        mutable std::atomic<const uint32_t*> framedReady_[2] = {nullptr, nullptr};
    };
    const Device& device() const { return *device_; }

private:
    void StoreFormatted(Color32& dst, Color32 c) const;
    int WrapCoord(int v, int size) const;

    int width_ = 0, height_ = 0;
    TextureFormat format_ = TextureFormat::RGBA32;
    bool mipChain_ = false;
    FilterMode filterMode_ = FilterMode::Bilinear;
    TextureWrapMode wrapMode_ = TextureWrapMode::Repeat;
    int anisoLevel_ = 1;
    bool readable_ = true;
    std::vector<Color32> pixels_;
    std::shared_ptr<Device> device_;
    uint32_t uploadVersion_ = 0;
};

}  // namespace engine
