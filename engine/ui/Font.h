// Fonts drawn with FreeType: DejaVu Sans and DejaVu Sans Bold from the system's fonts. Glyphs
// are rasterised on first use at the pixel size asked for and packed into atlas textures (white
// with the glyph's coverage as alpha), which are uploaded before they are drawn. A missing font
// file is reported once on stderr and texts in that style then draw nothing.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/render/Texture2D.h"

namespace engine {

enum class FontStyle { Normal, Bold };

// UTF-8 to code points; a malformed byte becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view s);
// The same into `out` (replacing what it held), keeping its storage.
void DecodeUtf8(std::string_view s, std::u32string& out);
std::string EncodeUtf8(std::u32string_view s);
// Number of code points.
size_t Utf8Length(std::string_view s);

struct Glyph {
    int page = -1;  // atlas page, -1 for a glyph without pixels (space)
    Rect source;    // in the page, texture pixels from the bottom-left
    int left = 0;   // bitmap offset from the pen, pixels
    int top = 0;    // bitmap top above the baseline, pixels
    int width = 0, height = 0;
    float advance = 0;  // pixels
};

class Font {
public:
    // The font of a style; null when its file cannot be loaded.
    static Font* Get(FontStyle style);
    // Folder the font files are looked up in (default: Debian's DejaVu folder). Changing it
    // drops loaded fonts (tests of the missing-font outcome).
    static void SetFontDirectory(const std::string& dir);
    static std::string FileName(FontStyle style);

    ~Font();
    const Glyph& GetGlyph(char32_t cp, int pixelSize);
    float Ascender(int pixelSize);
    float Descender(int pixelSize);  // negative
    float LineHeight(int pixelSize);
    const TexturePtr& Page(int i) const { return pages_[static_cast<size_t>(i)].texture; }
    int pageCount() const { return static_cast<int>(pages_.size()); }
    // Uploads pages that received glyphs since the last upload.
    void Upload();

private:
    Font() = default;
    bool Load(const std::string& path);
    void SetSize(int px);
    struct Metrics {
        float ascender, descender, height;
    };
    const Metrics& MetricsFor(int px);
    bool Pack(int w, int h, int& x, int& y, int& page);

    struct AtlasPage {
        TexturePtr texture;
        int shelfX = 0, shelfY = 0, shelfH = 0;
        bool dirty = false;
    };
    void* library_ = nullptr;  // FT_Library
    void* face_ = nullptr;     // FT_Face
    int currentSize_ = 0;
    std::map<std::pair<char32_t, int>, Glyph> glyphs_;
    std::map<int, Metrics> metrics_;
    std::vector<AtlasPage> pages_;
};

}  // namespace engine
