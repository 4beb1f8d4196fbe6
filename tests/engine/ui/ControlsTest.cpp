// Layout maths, text layout and the input field.
#include <gtest/gtest.h>

#include "engine/core/TestWorld.h"
#include "engine/input/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "UITestUtil.h"

using namespace engine;
using uitest::At;
using uitest::Panel;

// Drives rectangles, layout groups, text and the input field through a test world and compares the
// results with positions worked out by hand. Each test creates a TestWorld first and its canvas
// and objects after it. Results that depend on layout or input are read after stepping the world,
// while rectangles and text layouts are read straight after a change. The input field tests go
// through MakeField, queue scripted input, step a frame and then look at the text, the focus and
// the reported edits.
TEST(RectTransform, AnchorsPivotAndSizeGiveTheRectangle) {
    // Parent 400x200 centred at the canvas origin.
    struct Case {
        Vector2 amin, amax, pivot, anchored, sizeDelta;
        Rect worldRect;  // canvas units, canvas centre at (640, 360)
    };
    // The parent covers x 440 to 840 and y 260 to 460. In the third case the anchors span it, so
    // sizeDelta is added to its size: 400 - 20 by 200 - 40. In the fourth the pivot is the top
    // edge, so the top is 460 - 10 = 450 and the bottom, 30 lower, is 420.
    const Case cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {590, 335, 100, 50}},
        {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {450, 280, 100, 50}},
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {450, 280, 380, 160}},
        {{0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 30}, {440, 420, 400, 30}},
        {{1, 0}, {1, 0}, {1, 0}, {0, 0}, {50, 50}, {790, 260, 50, 50}},
    };
    for (const Case& c : cases) {
        TestWorld world;
        Canvas* canvas = uitest::MakeCanvas();
        RectTransform* parent = Panel("parent", canvas->transform(), {0, 0}, {400, 200});
        RectTransform* r = CreateUIObject("r", parent);
        r->Set(c.amin, c.amax, c.pivot, c.anchored, c.sizeDelta);
        Rect w = r->WorldRect();
        EXPECT_NEAR(w.x, c.worldRect.x, 1e-3f);
        EXPECT_NEAR(w.y, c.worldRect.y, 1e-3f);
        EXPECT_NEAR(w.width, c.worldRect.width, 1e-3f);
        EXPECT_NEAR(w.height, c.worldRect.height, 1e-3f);
        // Placing the rectangle must not disturb the anchored position that was set.
        EXPECT_EQ(r->anchoredPosition(), c.anchored);
    }
}

TEST(RectTransform, ChildrenFollowTheParentAndHearSizeChanges) {
    TestWorld world;
    Canvas* canvas = uitest::MakeCanvas();
    RectTransform* parent = Panel("parent", canvas->transform(), {0, 0}, {400, 200});
    RectTransform* stretched = CreateUIObject("stretched", parent);
    // With anchors spanning the parent, the size is the parent's less 10 each way, so it changes
    // whenever the parent's does.
    stretched->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-10, -10});
    RectTransform* corner = CreateUIObject("corner", parent);
    corner->Set({1, 1}, {1, 1}, {1, 1}, {-5, -5}, {20, 20});
    int heard = 0;
    stretched->onDimensionsChanged.Add([&] { ++heard; });
    parent->SetSizeDelta({600, 300});
    // Width and height both changed, yet one resize is reported once.
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(stretched->size(), (Vector2{590, 290}));
    // The parent's right edge is now 300 from the centre, and the corner stays 5 inside it.
    EXPECT_NEAR(corner->WorldRect().xMax(), 640 + 300 - 5, 1e-3f);
    EXPECT_NEAR(corner->WorldRect().yMax(), 360 + 150 - 5, 1e-3f);
    EXPECT_EQ(corner->anchoredPosition(), (Vector2{-5, -5}));
    // Moving the Transform moves the rectangle: the anchored position follows.
    corner->transform()->SetLocalPosition({0, 0, 0});
    // Local zero is the parent's centre, while the anchor is its top right corner at (300, 150),
    // hence the negative offset.
    EXPECT_EQ(corner->anchoredPosition(), (Vector2{-300, -150}));
    parent->SetSizeDelta({600, 300});
    // Setting the size it already has is no change, so the count stays at 1.
    EXPECT_EQ(heard, 1);
}

TEST(LayoutGroups, PlaceChildrenInRowsColumnsAndGrids) {
    TestWorld world;
    Canvas* canvas = uitest::MakeCanvas();
    RectTransform* row = Panel("row", canvas->transform(), {0, 0}, {400, 100});
    auto* h = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    h->padding = {10, 10, 5, 5};
    h->spacing = 20;
    // Without forced expansion the cells keep their 50x40 size and the spare width stays unused,
    // which gives the fixed step of 50 + 20 = 70.
    h->childForceExpandWidth = false;
    h->childForceExpandHeight = false;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 3; ++i) cells.push_back(Panel("c" + std::to_string(i), row->transform(), {0, 0}, {50, 40}));
    RectTransform* grid = Panel("grid", canvas->transform(), {0, -200}, {300, 300});
    auto* g = grid->gameObject()->AddComponent<GridLayoutGroup>();
    g->cellSize = {100, 50};
    g->spacing = {10, 10};
    g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    // Three tiles in two columns need two rows, which the height check at the end relies on.
    g->constraintCount = 2;
    std::vector<RectTransform*> tiles;
    // The tiles' own 1x1 size plays no part in the expected positions; those come from cellSize
    // and spacing.
    for (int i = 0; i < 3; ++i) tiles.push_back(Panel("t" + std::to_string(i), grid->transform(), {0, 0}, {1, 1}));
    // The groups place their children during the frame, so nothing is read before the world has
    // stepped.
    world.Step(2);
    // Row: left edge 10 from the group's left, 70 apart; top 5 below the group's top.
    for (int i = 0; i < 3; ++i) {
        Rect w = cells[i]->WorldRect();
        EXPECT_NEAR(w.xMin(), 640 - 200 + 10 + 70 * i, 1e-3f);
        EXPECT_NEAR(w.yMax(), 360 + 50 - 5, 1e-3f);
        EXPECT_EQ(w.size(), (Vector2{50, 40}));
    }
    // Both paddings, three cells and two gaps: 210, less than the 400 the row really has.
    EXPECT_FLOAT_EQ(h->preferredWidth(), 10 + 50 * 3 + 20 * 2 + 10);
    // Grid of two columns: the third tile starts the second row.
    Rect t2 = tiles[2]->WorldRect();
    // The grid's left edge is 640 - 150 = 490 and its top 360 - 200 + 150 = 310. The second row
    // starts 50 + 10 = 60 lower, at 250.
    EXPECT_NEAR(t2.xMin(), 640 - 150, 1e-3f);
    EXPECT_NEAR(t2.yMax(), 360 - 200 + 150 - 60, 1e-3f);
    EXPECT_NEAR(tiles[1]->WorldRect().xMin(), 640 - 150 + 110, 1e-3f);
    EXPECT_FLOAT_EQ(g->preferredHeight(), 110);
}

TEST(TextLayout, WrapsAtSpacesBreaksAtNewlinesAndDrawsCyrillic) {
    TestWorld world;
    if (!Font::Get(FontStyle::Normal)) GTEST_SKIP() << "DejaVu Sans is not installed";
    Canvas* canvas = uitest::MakeCanvas();
    RectTransform* r = CreateUIObject("text", canvas->transform());
    r->SetSizeDelta({1000, 200});
    auto* t = r->gameObject()->AddComponent<Text>();
    t->fontSize = 20;
    t->SetText("Съешь же ещё этих мягких булок\nand some tea");
    const auto& L = t->GetLayout();
    // At 1000 units nothing wraps, so the two lines come from the newline alone. The layout is
    // held by reference, so it is used before the next change to the text or its size.
    ASSERT_EQ(L.lines.size(), 2u);
    // Every letter has pixels (no missing-glyph boxes would have them too, so compare widths).
    EXPECT_EQ(L.glyphs.size(), Utf8Length("Съешьжеещёэтихмягкихбулокandsometea"));
    // The width wanted without wrapping; at 60 percent of it the longer line no longer fits and
    // must split, giving at least three lines.
    float oneLine = t->preferredWidth();
    r->SetSizeDelta({oneLine * 0.6f, 200});
    const auto& W = t->GetLayout();
    EXPECT_GE(W.lines.size(), 3u);
    for (const auto& line : W.lines) {
        // Lines start at a word, never inside one.
        EXPECT_TRUE(line.start == 0 || DecodeUtf8(t->text())[line.start - 1] == U' ' ||
                    DecodeUtf8(t->text())[line.start - 1] == U'\n');
        // caretX runs from before the first character to after the last, so the difference is the
        // line's width. The extra 20 units allow one font size of overhang.
        EXPECT_LE(line.caretX.back() - line.caretX.front(), oneLine * 0.6f + 20);
    }
    // Centred alignment puts the block's middle at the rectangle's middle.
    t->alignment = TextAnchor::MiddleCenter;
    t->SetText("Привет");
    const auto& C = t->GetLayout();
    float mid = (C.lines[0].caretX.front() + C.lines[0].caretX.back()) * 0.5f;
    // caretX is measured from the rectangle's middle here, so centred text has its midpoint at 0.
    EXPECT_NEAR(mid, 0, 0.5f);
}

TEST(TextLayout, MissingFontDrawsNothingButKeepsTheText) {
    TestWorld world;
    // The font directory is static and outlives this world, so it is put back at the end for the
    // tests that run later.
    Font::SetFontDirectory("/nonexistent-font-folder");
    Canvas* canvas = uitest::MakeCanvas();
    auto* t = CreateUIObject("text", canvas->transform())->gameObject()->AddComponent<Text>();
    t->SetText("Hello");
    std::vector<DrawItem> items;
    t->Populate(items, {});
    EXPECT_TRUE(items.empty());
    EXPECT_EQ(t->text(), "Hello");
    Font::SetFontDirectory("/usr/share/fonts/truetype/dejavu");
}

namespace {
// Holds the field with the texts its events reported. The listeners capture this object by
// reference, so tests add them after MakeField has returned it and keep it alive while the field
// can fire.
struct Field {
    InputField* field;
    std::vector<std::string> changes, ends;
};
// A limit of 0 means no limit, as the tests passing 0 type freely.
Field MakeField(int limit) {
    Canvas* canvas = uitest::MakeCanvas();
    RectTransform* r = Panel("field", canvas->transform(), {0, 0}, {300, 40});
    RectTransform* tr = CreateUIObject("text", r);
    tr->Stretch();
    auto* text = tr->gameObject()->AddComponent<Text>();
    // The text fills the whole field, so it is kept out of hit testing and presses land on the
    // field's panel.
    text->raycastTarget = false;
    Field f;
    f.field = r->gameObject()->AddComponent<InputField>();
    f.field->SetTextComponent(text);
    f.field->SetCharacterLimit(limit);
    return f;
}
}  // namespace

TEST(InputField, TakesTypedCyrillicTextUpToItsLimit) {
    TestWorld world;
    Field f = MakeField(10);
    f.field->onValueChanged.Add([&](const std::string& s) { f.changes.push_back(s); });
    f.field->onEndEdit.Add([&](const std::string& s) { f.ends.push_back(s); });
    world.Step();
    // Focus comes from a full tap, with the press and the release in separate frames.
    ScriptedInput::Press(1, At({0, 0}));
    world.Step();
    ScriptedInput::Release(1);
    world.Step();
    ASSERT_TRUE(f.field->isFocused());
    ScriptedInput::Type("Привет, мир!");
    world.Step();
    // Twelve characters were typed; the two that do not fit are dropped and the rest is kept.
    EXPECT_EQ(f.field->text(), "Привет, ми");  // 10 characters, not 10 bytes
    EXPECT_EQ(f.field->textComponent()->text(), "Привет, ми");
    // Makes room again: nine characters remain, so the letter typed next is accepted despite the
    // limit.
    ScriptedInput::KeyDown(KeyCode::Backspace);
    world.Step();
    ScriptedInput::KeyUp(KeyCode::Backspace);
    ScriptedInput::KeyDown(KeyCode::Home);
    world.Step();
    ScriptedInput::KeyUp(KeyCode::Home);
    ScriptedInput::Type("Ё");
    world.Step();
    EXPECT_EQ(f.field->text(), "ЁПривет, м");
    // Home put the caret at 0, and inserting one character moved it to 1, although that character
    // takes two bytes.
    EXPECT_EQ(f.field->caretPosition(), 1);
    // Typing and deleting report changes but must not report the end of the edit.
    EXPECT_TRUE(f.ends.empty());
    ScriptedInput::KeyDown(KeyCode::Return);
    world.Step();
    EXPECT_FALSE(f.field->isFocused());
    EXPECT_EQ(f.ends, std::vector<std::string>{"ЁПривет, м"});
    EXPECT_EQ(f.changes.back(), "ЁПривет, м");
}

TEST(InputField, EscapeAndFocusElsewhereEndTheEdit) {
    TestWorld world;
    Field f = MakeField(0);
    f.field->SetText("abc");
    f.field->onEndEdit.Add([&](const std::string& s) { f.ends.push_back(s); });
    world.Step();
    // Escape puts back the text the edit began with.
    f.field->ActivateInputField();
    world.Step();
    ScriptedInput::Type("дом");
    world.Step();
    // The letters were added after "abc", so activating the field leaves the caret at the end of
    // its text.
    EXPECT_EQ(f.field->text(), "abcдом");
    ScriptedInput::KeyDown(KeyCode::Escape);
    world.Step();
    EXPECT_EQ(f.field->text(), "abc");
    ScriptedInput::KeyUp(KeyCode::Escape);
    // A press somewhere else ends the edit with the text typed.
    f.field->ActivateInputField();
    world.Step();
    ScriptedInput::Type("x");
    world.Step();
    // The field reaches 150 units to each side and 20 up and down, so (400, 300) is well outside
    // it and hits nothing else.
    ScriptedInput::Press(1, At({400, 300}));
    world.Step();
    ScriptedInput::Release(1);
    world.Step();
    EXPECT_FALSE(f.field->isFocused());
    // The first entry is "abc" and not "abcдом": the old text is back before the end of the edit
    // is reported.
    EXPECT_EQ(f.ends, (std::vector<std::string>{"abc", "abcx"}));
}

TEST(InputField, AMultiLineFieldKeepsLineBreaksAndShowsTheLinesAroundTheCaret) {
    TestWorld world;
    Field f = MakeField(0);
    f.field->multiLine = true;
    // Mixes three kinds of line break; "\r\n" must become one newline, not two.
    f.field->SetText("1=a\r\n2=b\r3=c\n4=d\n5=e");
    EXPECT_EQ(f.field->text(), "1=a\n2=b\n3=c\n4=d\n5=e");
    // 40 units hold one line of the default font size: the caret's (the last) line shows.
    EXPECT_EQ(f.field->textComponent()->text(), "5=e");
    f.field->onEndEdit.Add([&](const std::string& s) { f.ends.push_back(s); });
    world.Step();
    f.field->ActivateInputField();
    world.Step();
    ScriptedInput::KeyDown(KeyCode::Return);
    world.Step();
    // The key is let go before typing, so the text goes in after the break made in the previous
    // frame.
    ScriptedInput::KeyUp(KeyCode::Return);
    ScriptedInput::Type("6=f");
    world.Step();
    EXPECT_TRUE(f.field->isFocused()) << "Return types a line break";
    EXPECT_EQ(f.field->text(), "1=a\n2=b\n3=c\n4=d\n5=e\n6=f");
    // The field's text has all six lines, while the text component holds just the part on show,
    // which followed the caret.
    EXPECT_EQ(f.field->textComponent()->text(), "6=f");
    ScriptedInput::KeyDown(KeyCode::Home);
    world.Step();
    ScriptedInput::KeyUp(KeyCode::Home);
    // Home goes to the start of the whole text, not of the caret's line, so the first line comes
    // into view.
    EXPECT_EQ(f.field->textComponent()->text(), "1=a");
    f.field->DeactivateInputField();
    // Deactivating reports the end of the edit at once, with no frame in between, and gives the
    // full text instead of the visible line.
    EXPECT_EQ(f.ends, std::vector<std::string>{"1=a\n2=b\n3=c\n4=d\n5=e\n6=f"});
}
