/*
 * Decodes and encodes UTF-8, and turns code points into glyph bitmaps packed into atlas pages.
 * `Get` loads one font per style on demand. Within a font, `MetricsFor` and `GetGlyph` share a
 * single FreeType face, so both set its pixel size before reading from it. A glyph missing from
 * the cache is rasterised, placed by `Pack`, written into the page's texture and the page marked
 * dirty; `Upload` has to run after that and before the page is drawn. Cached glyphs and metrics
 * stay until the font is destroyed.
 */
#include "engine/ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {
// `Pack` keeps a margin pixel on either side, so the largest bitmap a page takes is 510 by 510.
constexpr int kPageSize = 512;

std::string& FontDir() {
    static std::string d = "/usr/share/fonts/truetype/dejavu";
    return d;
}

// `tried` with a null `font` means the load failed, which keeps `Get` from opening the file again
// for each text.
struct Slot {
    std::unique_ptr<Font> font;
    bool tried = false;
};
Slot& SlotFor(FontStyle s) {
    static Slot slots[2];
    return slots[s == FontStyle::Bold ? 1 : 0];
}
}  // namespace

std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    DecodeUtf8(s, out);
    return out;
}

// A malformed sequence costs one byte, not its whole announced length, so the valid text after it
// survives: E2 82 41 gives U+FFFD, U+FFFD, 'A'. Each code point uses at least one byte, so the
// byte count is enough to reserve.
void DecodeUtf8(std::string_view s, std::u32string& out) {
    out.clear();
    out.reserve(s.size());
    size_t i = 0, n = s.size();
    while (i < n) {
        auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        }
        size_t len;
        char32_t cp;
        // The lead byte gives the length and the top bits, and each following byte adds six more:
        // E2 82 AC goes 0x2, 0x82, 0x20AC.
        if ((b & 0xE0) == 0xC0) {
            len = 2;
            cp = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            len = 3;
            cp = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            len = 4;
            cp = b & 0x07;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // Checked before the loop so that a sequence cut off by the end of the string is not read
        // past it.
        bool ok = i + len <= n;
        for (size_t k = 1; ok && k < len; ++k) {
            auto c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80) ok = false;
            else cp = (cp << 6) | (c & 0x3F);
        }
        // Smallest code point that needs each length, indexed by `len`. It rejects overlong forms:
        // C0 AF would decode to 0x2F, which is below 0x80. Surrogates and values above U+10FFFF
        // are rejected with them.
        static const char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (!ok || cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += len;
    }
}

// The inverse of the decoder's bit layout: U+20AC becomes E2 82 AC.
std::string EncodeUtf8(std::u32string_view s) {
    std::string out;
    for (char32_t c : s) {
        if (c < 0x80) out += static_cast<char>(c);
        else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Counts what `DecodeUtf8` yields, so a malformed byte counts as one.
size_t Utf8Length(std::string_view s) { return DecodeUtf8(s).size(); }

std::string Font::FileName(FontStyle style) {
    return style == FontStyle::Bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
}

// Destroys the loaded fonts, so pointers from `Get` and glyph references taken earlier must not be
// used afterwards. Clearing `tried` makes the next `Get` load from the new folder.
void Font::SetFontDirectory(const std::string& dir) {
    FontDir() = dir;
    for (FontStyle s : {FontStyle::Normal, FontStyle::Bold}) {
        SlotFor(s).font.reset();
        SlotFor(s).tried = false;
    }
}

Font* Font::Get(FontStyle style) {
    Slot& s = SlotFor(style);
    if (!s.tried) {
        s.tried = true;
        // The constructor is private, which rules out `std::make_unique` here.
        std::unique_ptr<Font> f(new Font());
        std::string path = FontDir() + "/" + FileName(style);
        if (f->Load(path)) s.font = std::move(f);
        else std::fprintf(stderr, "ui: cannot load font %s; texts in this style are not drawn\n", path.c_str());
    }
    return s.font.get();
}

// The members are set only on success; on failure the library handle is released here and the
// destructor finds nulls.
bool Font::Load(const std::string& path) {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) return false;
    FT_Face face = nullptr;
    if (FT_New_Face(lib, path.c_str(), 0, &face) != 0) {
        FT_Done_FreeType(lib);
        return false;
    }
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    library_ = lib;
    face_ = face;
    return true;
}

Font::~Font() {
    // The face goes first, because closing the library also destroys the faces that belong to it.
    if (face_) FT_Done_Face(static_cast<FT_Face>(face_));
    if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

// The face holds one size at a time, and `currentSize_` spares setting it again. Width 0 tells
// FreeType to use the height for both.
void Font::SetSize(int px) {
    if (px == currentSize_) return;
    FT_Set_Pixel_Sizes(static_cast<FT_Face>(face_), 0, static_cast<FT_UInt>(px));
    currentSize_ = px;
}

const Font::Metrics& Font::MetricsFor(int px) {
    auto it = metrics_.find(px);
    if (it != metrics_.end()) return it->second;
    SetSize(px);
    auto* face = static_cast<FT_Face>(face_);
    // FreeType gives these in 1/64 pixel: 928 is 14.5 pixels.
    Metrics m{face->size->metrics.ascender / 64.0f, face->size->metrics.descender / 64.0f,
              face->size->metrics.height / 64.0f};
    // Stored before the loop below; map entries do not move on insertion, so the reference stays
    // good.
    const Metrics& kept = metrics_.emplace(px, m).first->second;
    // The printable ASCII of a size comes with its first text: counters and labels (score,
    // money, frame rate) then change in play without rasterising or uploading anything.
    for (char32_t c = U' '; c <= U'~'; ++c) GetGlyph(c, px);
    return kept;
}

float Font::Ascender(int px) { return MetricsFor(px).ascender; }
float Font::Descender(int px) { return MetricsFor(px).descender; }
float Font::LineHeight(int px) { return MetricsFor(px).height; }

// Fills shelves from the top of the last page. On a new page a 10x12 glyph lands at (1, 1) and
// moves `shelfX` to 11, so the next one starts at x = 12; with `shelfH` at 13, the following shelf
// begins at 14.
bool Font::Pack(int w, int h, int& x, int& y, int& page) {
    // Without this a bitmap too tall could make the loop add pages forever, and one too wide could
    // run over the page's edge.
    if (w + 2 > kPageSize || h + 2 > kPageSize) return false;
    for (;;) {
        if (pages_.empty()) {
            AtlasPage p;
            p.texture = Texture2D::Create(kPageSize, kPageSize, TextureFormat::RGBA32, false, "FontAtlas");
            p.texture->SetFilterMode(FilterMode::Point);
            p.texture->SetWrapMode(TextureWrapMode::Clamp);
            pages_.push_back(std::move(p));
        }
        AtlasPage& p = pages_.back();
        if (p.shelfX + w + 1 > kPageSize) {  // next shelf
            p.shelfY += p.shelfH + 1;
            p.shelfX = 0;
            p.shelfH = 0;
        }
        if (p.shelfY + h + 1 <= kPageSize) {
            x = p.shelfX + 1;
            y = p.shelfY + 1;
            p.shelfX += w + 1;
            p.shelfH = std::max(p.shelfH, h + 1);
            page = static_cast<int>(pages_.size()) - 1;
            return true;
        }
        AtlasPage n;
        n.texture = Texture2D::Create(kPageSize, kPageSize, TextureFormat::RGBA32, false, "FontAtlas");
        n.texture->SetFilterMode(FilterMode::Point);
        n.texture->SetWrapMode(TextureWrapMode::Clamp);
        // Adding a page may move the others in memory, so `p` is fetched anew on the next pass.
        pages_.push_back(std::move(n));
    }
}

// Failures are cached too, as a glyph with page -1. A space also has page -1 but keeps its
// advance, so callers must check the page before drawing.
const Glyph& Font::GetGlyph(char32_t cp, int px) {
    auto key = std::make_pair(cp, px);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;
    Glyph g;
    SetSize(px);
    auto* face = static_cast<FT_Face>(face_);
    if (FT_Load_Char(face, cp, FT_LOAD_RENDER) == 0) {
        FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bm = slot->bitmap;
        g.advance = slot->advance.x / 64.0f;
        g.left = slot->bitmap_left;
        g.top = slot->bitmap_top;
        g.width = static_cast<int>(bm.width);
        g.height = static_cast<int>(bm.rows);
        int x = 0, y = 0, page = -1;
        // `Pack` comes last in the test so that it reserves room only for bitmaps that will be
        // copied.
        if (g.width > 0 && g.height > 0 && bm.pixel_mode == FT_PIXEL_MODE_GRAY && Pack(g.width, g.height, x, y, page)) {
            // y counts from the top of the page while packing; textures count from the bottom.
            Texture2D& tex = *pages_[static_cast<size_t>(page)].texture;
            // For y = 1 and height 12 this is 499, the glyph's lowest row counted from the bottom.
            int baseY = kPageSize - y - g.height;
            std::vector<Color32> px32(static_cast<size_t>(g.width * g.height));
            for (int r = 0; r < g.height; ++r) {
                // Rows are `pitch` bytes apart, which can be more than the width. The top row goes
                // last in `px32`, which runs bottom-up.
                const unsigned char* row = bm.buffer + r * bm.pitch;
                for (int c = 0; c < g.width; ++c)
                    px32[static_cast<size_t>((g.height - 1 - r) * g.width + c)] = Color32{255, 255, 255, row[c]};
            }
            tex.SetPixels32(x, baseY, g.width, g.height, px32);
            pages_[static_cast<size_t>(page)].dirty = true;
            g.page = page;
            g.source = Rect{static_cast<float>(x), static_cast<float>(baseY), static_cast<float>(g.width),
                            static_cast<float>(g.height)};
        }
    }
    return glyphs_.emplace(key, g).first->second;
}

void Font::Upload() {
    for (auto& p : pages_)
        if (p.dirty) {
            p.texture->Apply(false);
            p.dirty = false;
        }
}

}  // namespace engine
