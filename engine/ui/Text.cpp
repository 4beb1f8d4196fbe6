/*
 * Turns a string into placed glyphs, lines and caret positions, and emits one draw item per glyph.
 * Compute measures and wraps in screen pixels, then divides by the scale to return to local units,
 * with y growing upwards. GetLayout keeps one result and recomputes it when the text, a style
 * field, the scale or the rectangle differs from the stored key; drawing, caret lookups and line
 * height read that result. The preferred sizes run their own Compute and leave the cached layout
 * alone. Every Compute writes the shared mutable scratch lists, so two threads must not lay out
 * the same text at once.
 */
#include "engine/ui/Text.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float Text::PixelScale() const {
    float s = Mathf::Abs(transform()->lossyScale().y);
    // Compute divides by this value, so a scale flattened to nearly 0 becomes 1 instead.
    return s > 1e-6f ? s : 1.0f;
}

Text::Layout Text::Compute(float width, bool wrap) const {
    Layout L;
    Compute(width, wrap, L);
    return L;
}

// Into `L`, whose lists keep their storage, so that a text that changes now and then (a HUD
// counter) lays out again without allocating once its lists have grown.
void Text::Compute(float width, bool wrap, Layout& L) const {
    // Room for a short text (a counter, a label) from the first layout on, so that the text
    // changing later does not allocate.
    constexpr size_t kShort = 32;
    L.glyphs.clear();
    if (L.glyphs.capacity() < kShort) L.glyphs.reserve(kShort);
    if (L.lines.capacity() < 2) L.lines.reserve(2);
    if (scratch_.codePoints.capacity() < kShort) scratch_.codePoints.reserve(kShort);
    if (scratch_.ranges.capacity() < 2) scratch_.ranges.reserve(2);
    size_t usedLines = 0;
    L.scale = PixelScale();
    // Font size 10 at scale 1.33 gives 13.3, hence 13 pixels; the lower bound of 1 keeps a tiny
    // scale from asking for a zero-size font.
    L.pixelSize = Mathf::Max(1, Mathf::RoundToInt(static_cast<float>(fontSize) * L.scale));
    L.font = Font::Get(fontStyle);
    auto* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect{};
    const float s = L.scale;
    const int px = L.pixelSize;
    std::u32string& cps = scratch_.codePoints;
    DecodeUtf8(text_, cps);
    Font* font = L.font;
    auto adv = [&](char32_t c) { return font ? font->GetGlyph(c, px).advance : 0.0f; };
    const float maxW = width * s;

    // Lines: paragraphs at "\n", wrapped at spaces (or inside a word longer than a line).
    std::vector<Scratch::Range>& lines = scratch_.ranges;
    lines.clear();
    size_t ps = 0;
    // The end position is included, so empty text still yields one empty line for the caret, and
    // "a\n" yields the ranges {0,1} and {2,2}.
    while (ps <= cps.size()) {
        size_t pe = cps.find(U'\n', ps);
        if (pe == std::u32string::npos) pe = cps.size();
        size_t start = ps, i = ps, brk = std::u32string::npos;
        float w = 0;
        while (i < pe) {
            float a = adv(cps[i]);
            if (cps[i] == U' ') {
                // A space is remembered as the latest place to break but never triggers a wrap
                // itself, so spaces may hang past the width.
                brk = i;
                w += a;
                ++i;
                continue;
            }
            // With advances of 10 and maxW 50, "aaa bbb" overflows at the second b (60), so the
            // line becomes {0,3} and the next starts at 4, dropping the space. The i > start test
            // puts at least one character on a line however narrow the rectangle is; without it a
            // too-wide character would loop forever.
            if (wrap && w + a > maxW + 0.01f && i > start) {
                size_t end, next;
                if (brk != std::u32string::npos && brk >= start) {
                    end = brk;
                    next = brk + 1;
                } else {
                    end = i;
                    next = i;
                }
                lines.push_back({start, end});
                // Going back to the new start measures the characters after the break again, now
                // from width 0.
                start = i = next;
                w = 0;
                brk = std::u32string::npos;
                continue;
            }
            w += a;
            ++i;
        }
        lines.push_back({start, pe});
        ps = pe + 1;
    }

    float asc = font ? font->Ascender(px) : static_cast<float>(px) * 0.76f;
    float desc = font ? font->Descender(px) : -static_cast<float>(px) * 0.24f;
    float lh = (font ? font->LineHeight(px) : static_cast<float>(px) * 1.16f) * lineSpacing;
    // desc is negative, so asc - desc is the height of one line. Two lines at 24 pixels without a
    // font give 27.84 + (18.24 + 5.76) = 51.84 when lineSpacing is 1.
    float blockH = (static_cast<float>(lines.size()) - 1) * lh + (asc - desc);
    // Relies on the order of the TextAnchor values: MiddleRight is 5, which gives column 2 and row
    // 1.
    int col = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
    float top = row == 0 ? r.yMax() : row == 1 ? r.center().y + blockH / s * 0.5f : r.yMin() + blockH / s;

    float maxLineW = 0;
    for (size_t k = 0; k < lines.size(); ++k) {
        const Scratch::Range lr = lines[k];
        // Trailing spaces do not count towards the aligned width, but the range keeps them so that
        // they still get caret positions.
        size_t trimmed = lr.b;
        while (trimmed > lr.a && cps[trimmed - 1] == U' ') --trimmed;
        float lw = 0;
        for (size_t i = lr.a; i < trimmed; ++i) lw += adv(cps[i]);
        if (usedLines == L.lines.size()) {
            // A line dropped by an earlier layout comes back with its storage.
            if (!scratch_.spareLines.empty()) {
                L.lines.push_back(std::move(scratch_.spareLines.back()));
                scratch_.spareLines.pop_back();
            } else {
                L.lines.emplace_back().caretX.reserve(kShort + 1);
            }
        }
        Line& line = L.lines[usedLines];
        line.caretX.clear();
        line.start = lr.a;
        line.end = lr.b;
        line.baseline = top - asc / s - static_cast<float>(k) * lh / s;
        // Leaving before usedLines is raised sends this line to the spare list below, so L.lines
        // holds only the lines that fit. That can be none at all, which the caret methods have to
        // handle.
        if (verticalOverflow == VerticalWrapMode::Truncate && line.baseline + desc / s < r.yMin() - 0.01f) break;
        line.x = col == 0 ? r.xMin() : col == 1 ? r.center().x - lw / s * 0.5f : r.xMax() - lw / s;
        maxLineW = Mathf::Max(maxLineW, lw / s);
        float pen = 0;
        for (size_t i = lr.a; i < lr.b; ++i) {
            // Carets use the exact pen position, while the glyph quads round it to whole pixels.
            line.caretX.push_back(line.x + pen / s);
            if (font) {
                const Glyph& g = font->GetGlyph(cps[i], px);
                // A negative page means there is nothing to draw, yet the advance below still
                // moves the pen.
                if (g.page >= 0) {
                    PlacedGlyph pg;
                    pg.page = g.page;
                    pg.source = g.source;
                    pg.index = i;
                    pg.quad = {line.x + (std::round(pen) + static_cast<float>(g.left)) / s,
                               line.baseline + static_cast<float>(g.top - g.height) / s,
                               static_cast<float>(g.width) / s, static_cast<float>(g.height) / s};
                    L.glyphs.push_back(pg);
                }
                pen += g.advance;
            }
        }
        // The extra entry makes caretX one longer than the range, so a kept line has at least one
        // caret, even when empty.
        line.caretX.push_back(line.x + pen / s);
        ++usedLines;
    }
    while (L.lines.size() > usedLines) {
        scratch_.spareLines.push_back(std::move(L.lines.back()));
        L.lines.pop_back();
    }
    L.width = maxLineW;
    // Counts all the wrapped lines, including those that Truncate dropped.
    L.height = blockH / s;
}

// The reference points at the cached layout, which a later call overwrites in place once something
// has changed, so read it at once rather than keep it. valid_ starts false, which forces the first
// computation even if the fields equal the key's defaults.
const Text::Layout& Text::GetLayout() const {
    auto* rt = rectTransform();
    // Compared field by field, so that the text is not copied to make a key each time.
    const float scale = PixelScale();
    const Rect rect = rt ? rt->rect() : Rect{};
    const Key& k = key_;
    const bool same = valid_ && k.text == text_ && k.fontSize == fontSize && k.style == fontStyle &&
                      k.alignment == alignment && k.h == horizontalOverflow && k.v == verticalOverflow &&
                      k.lineSpacing == lineSpacing && k.scale == scale && k.rect == rect;
    if (!same) {
        key_.text = text_;
        key_.fontSize = fontSize;
        key_.style = fontStyle;
        key_.alignment = alignment;
        key_.h = horizontalOverflow;
        key_.v = verticalOverflow;
        key_.lineSpacing = lineSpacing;
        key_.scale = scale;
        key_.rect = rect;
        Compute(rect.width, horizontalOverflow == HorizontalWrapMode::Wrap, layout_);
        valid_ = true;
    }
    return layout_;
}

float Text::preferredWidth() const { return Compute(std::numeric_limits<float>::infinity(), false).width; }

float Text::preferredHeight() const {
    auto* rt = rectTransform();
    float w = rt ? rt->rect().width : 0;
    return Compute(w, horizontalOverflow == HorizontalWrapMode::Wrap).height;
}

float Text::lineHeight() const {
    const Layout& L = GetLayout();
    // fontSize is already in local units, so this branch needs no division by the scale, unlike
    // the pixel height below.
    if (!L.font) return static_cast<float>(fontSize) * 1.16f * lineSpacing;
    return L.font->LineHeight(L.pixelSize) * lineSpacing / L.scale;
}

// The first line that contains the index wins. When a long word is split into {0,5} and {5,9},
// index 5 gives the end of the first line, not the start of the second. An index beyond the kept
// lines falls back to the last caret.
float Text::CaretX(size_t index) const {
    const Layout& L = GetLayout();
    for (const Line& line : L.lines)
        if (index >= line.start && index <= line.end && index - line.start < line.caretX.size())
            return line.caretX[index - line.start];
    if (!L.lines.empty()) return L.lines.back().caretX.back();
    auto* rt = rectTransform();
    return rt ? rt->rect().xMin() : 0;
}

size_t Text::CaretIndexAt(Vector2 local) const {
    const Layout& L = GetLayout();
    if (L.lines.empty()) return 0;
    const Line* best = &L.lines.front();
    float bestD = std::numeric_limits<float>::infinity();
    // Baselines lie near the bottom of their lines, so distances are measured from a point 0.3
    // line heights above, closer to the middle of the letters.
    float half = lineHeight() * 0.3f;
    for (const Line& line : L.lines) {
        float d = Mathf::Abs(local.y - (line.baseline + half));
        if (d < bestD) {
            bestD = d;
            best = &line;
        }
    }
    size_t idx = 0;
    float bd = std::numeric_limits<float>::infinity();
    // The strict comparison keeps the earlier caret on a tie. As caretX has one more entry than
    // the range, the result can reach the line's end but not go past it.
    for (size_t i = 0; i < best->caretX.size(); ++i) {
        float d = Mathf::Abs(local.x - best->caretX[i]);
        if (d < bd) {
            bd = d;
            idx = i;
        }
    }
    return best->start + idx;
}

bool Text::Raycast(Vector2 screen) const { return Graphic::Raycast(screen); }

void Text::Populate(std::vector<DrawItem>& out, const UIDrawContext& ctx) const {
    const Layout& L = GetLayout();
    if (!L.font || L.glyphs.empty()) return;
    L.font->Upload();
    Color c = color * canvasColor();
    Matrix2D m = LocalToScreen();
    // Holds for a transform without rotation, skew or mirroring; anything else takes the general
    // matrix product, since rounding offsets would make rotated glyphs jitter.
    bool axisAligned = m.b == 0 && m.c == 0 && m.a > 0 && m.d > 0;
    for (const PlacedGlyph& g : L.glyphs) {
        DrawItem it;
        it.texture = L.font->Page(g.page).get();
        it.source = g.source;
        it.color = c * ctx.tint;
        it.clip = ctx.clip;
        if (axisAligned) {
            // Whole screen pixels, so glyphs are copied texel for pixel.
            float x = std::round(m.a * g.quad.x + m.tx), y = std::round(m.d * g.quad.y + m.ty);
            it.toWorld = Matrix2D{g.quad.width * m.a, 0, 0, g.quad.height * m.d, x, y};
        } else {
            it.toWorld = m * Matrix2D{g.quad.width, 0, 0, g.quad.height, g.quad.x, g.quad.y};
        }
        out.push_back(it);
    }
}

}  // namespace engine
