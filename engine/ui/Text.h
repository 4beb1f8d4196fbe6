// UI text: the string a label shows and how it is drawn (FreeType, DejaVu Sans or its bold
// face): size, colour, alignment in its rectangle, word wrapping and "\n" line breaks. Latin,
// Cyrillic and whatever else the font covers.
//
// Layout works in screen pixels (font size times the canvas scale, rounded), so text stays
// crisp at any screen size; positions are then mapped back to the rectangle's units.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Where a block sits in its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text : public Graphic, public ILayoutElement {
    ZS_COMPONENT(Text)
public:
    const std::string& text() const { return text_; }
    void SetText(const std::string& t) {
        if (t == text_) return;
        text_ = t;
        onTextChanged.Invoke();
    }
    int fontSize = 24;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Overflow;
    float lineSpacing = 1;
    Event<> onTextChanged;

    // One laid-out glyph: its quad in the rectangle's local units and its atlas source.
    struct PlacedGlyph {
        int page = -1;
        Rect quad;         // local units
        Rect source;       // atlas pixels
        size_t index = 0;  // code point index in the text
    };
    struct Line {
        size_t start = 0, end = 0;  // code point range (end exclusive, without the break)
        float x = 0;                // left edge, local units
        float baseline = 0;         // local units
        std::vector<float> caretX;  // caret x before each code point of the line, and after the last
    };
    struct Layout {
        std::vector<PlacedGlyph> glyphs;
        std::vector<Line> lines;
        float width = 0, height = 0;  // of the block, local units
        int pixelSize = 0;
        float scale = 1;
        Font* font = nullptr;
    };
    // Layout for the current rectangle and screen scale (cached until something changes).
    const Layout& GetLayout() const;

    // Width of the text on one line without wrapping, and the height of the wrapped block.
    float preferredWidth() const override;
    float preferredHeight() const override;

    // Caret x in local units before code point `index` (on the line that holds it).
    float CaretX(size_t index) const;
    // Nearest caret index to a local point.
    size_t CaretIndexAt(Vector2 local) const;
    float lineHeight() const;  // local units

    bool Raycast(Vector2 screen) const override;
    void Populate(std::vector<DrawItem>& out, const UIDrawContext& ctx) const override;
    void OnCloned(const CloneMap&) override { onTextChanged = Event<>{}; }

private:
    Layout Compute(float width, bool wrap) const;
    void Compute(float width, bool wrap, Layout& L) const;
    float PixelScale() const;

    std::string text_;
    struct Key {
        std::string text;
        int fontSize = 0;
        FontStyle style = FontStyle::Normal;
        TextAnchor alignment = TextAnchor::UpperLeft;
        HorizontalWrapMode h = HorizontalWrapMode::Wrap;
        VerticalWrapMode v = VerticalWrapMode::Overflow;
        float lineSpacing = 1, scale = 0;
        Rect rect;
        bool operator==(const Key&) const = default;
    };
    mutable Key key_;
    mutable Layout layout_;
    // Working lists of a layout, kept so that laying out again reuses their storage.
    struct Scratch {
        struct Range {
            size_t a, b;
        };
        std::u32string codePoints;
        std::vector<Range> ranges;
        std::vector<Line> spareLines;
    };
    mutable Scratch scratch_;
    mutable bool valid_ = false;
};

}  // namespace engine
