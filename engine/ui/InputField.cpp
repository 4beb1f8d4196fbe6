/*
 * Keeps a string under edit as code points in chars_, with text_ as its UTF-8 copy, and shows the
 * part around the caret in a text component. Update reads keys and typed characters while the
 * field is focused and passes them to the small edit methods, which end in Changed. That rewrites
 * text_, restarts the blink, refreshes the label and then tells the listeners. caret_ stays
 * between 0 and the length of chars_, so whatever shortens the text must also pull it back.
 * Activation and deactivation bracket an edit: the first saves the text for Escape, the second
 * raises onEndEdit.
 */
#include "engine/ui/InputField.h"

#include <vector>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Draws the caret of an input field over its text.
class InputCaret : public Graphic {
    ZS_COMPONENT(InputCaret)
public:
    // Must be set after the component is added; with an empty reference Populate draws nothing.
    ObjectRef<InputField> field;
    void Populate(std::vector<DrawItem>& out, const UIDrawContext& ctx) const override {
        InputField* f = field.get();
        if (!f || !f->caretVisible()) return;
        Rect r = f->caretRect();
        out.push_back(Quad(LocalToScreen(), r, nullptr, {}, f->caretColor * canvasColor(), ctx));
    }
    bool Raycast(Vector2) const override { return false; }
};

// Width of one character in the text's local units. The glyph is measured at its on-screen pixel
// size and scaled back: font size 20 at scale 2 asks for a 40 pixel glyph, and an advance of 24
// pixels gives 12 units. A scale near zero counts as 1 to avoid dividing by it.
float Advance(const Text& t, char32_t c) {
    Font* f = Font::Get(t.fontStyle);
    if (!f) return 0;
    float s = Mathf::Abs(t.transform()->lossyScale().y);
    if (s < 1e-6f) s = 1;
    int px = Mathf::Max(1, Mathf::RoundToInt(static_cast<float>(t.fontSize) * s));
    return f->GetGlyph(c, px).advance / s;
}
}  // namespace

// UpdateLabel cuts a single line to the width itself, so the component must not wrap the text as
// well.
void InputField::Start() {
    if (Text* t = textComponent_.get()) t->horizontalOverflow = HorizontalWrapMode::Overflow;
    UpdateLabel();
}

// A negative limit becomes 0, which means no limit. Lowering the limit cuts existing text from the
// end and does raise onValueChanged.
void InputField::SetCharacterLimit(int n) {
    characterLimit_ = n < 0 ? 0 : n;
    if (characterLimit_ > 0 && static_cast<int>(chars_.size()) > characterLimit_) {
        chars_.resize(static_cast<size_t>(characterLimit_));
        text_ = EncodeUtf8(chars_);
        caret_ = Mathf::Min(caret_, characterLimit_);
        UpdateLabel();
        onValueChanged.Invoke(text_);
    }
}

// Without multiLine, line breaks are dropped, so "a\r\nb" becomes "ab".
void InputField::SetText(const std::string& t, bool notify) {
    std::u32string c = DecodeUtf8(t);
    std::u32string clean;
    for (size_t i = 0; i < c.size(); ++i) {
        const char32_t ch = c[i];
        if (multiLine && (ch == U'\n' || ch == U'\r')) {
            // "\r\n" and a lone "\r" both become one "\n".
            if (ch == U'\r' && i + 1 < c.size() && c[i + 1] == U'\n') ++i;
            clean.push_back(U'\n');
        } else if (ch != U'\n' && ch != U'\r') {
            clean.push_back(ch);
        }
    }
    if (characterLimit_ > 0 && static_cast<int>(clean.size()) > characterLimit_)
        clean.resize(static_cast<size_t>(characterLimit_));
    std::string s = EncodeUtf8(clean);
    // Compared after cleaning and cutting, so input that comes down to the current text moves no
    // caret and raises no event.
    if (s == text_) return;
    chars_ = std::move(clean);
    text_ = std::move(s);
    // During an edit the caret keeps its index as far as the new length allows; otherwise it goes
    // to the end.
    caret_ = Mathf::Clamp(caret_, 0, static_cast<int>(chars_.size()));
    if (!focused_) caret_ = static_cast<int>(chars_.size());
    UpdateLabel();
    if (notify) onValueChanged.Invoke(text_);
}

// Takes any index and clamps it, which lets Update pass caret_ - 1 at the start of the text.
// Restarting the blink makes the caret visible right after a move.
void InputField::SetCaretPosition(int p) {
    caret_ = Mathf::Clamp(p, 0, static_cast<int>(chars_.size()));
    blinkStart_ = Engine::Get().unscaledD();
    UpdateLabel();
}

// Shared end of each edit of chars_. The event comes last, so listeners see matching text, caret
// and label, and nothing here touches the field after they have run.
void InputField::Changed() {
    text_ = EncodeUtf8(chars_);
    blinkStart_ = Engine::Get().unscaledD();
    UpdateLabel();
    onValueChanged.Invoke(text_);
}

void InputField::Insert(char32_t c) {
    if (readOnly) return;
    if (characterLimit_ > 0 && static_cast<int>(chars_.size()) >= characterLimit_) return;
    chars_.insert(chars_.begin() + caret_, c);
    ++caret_;
    Changed();
}

void InputField::Backspace() {
    if (readOnly || caret_ <= 0) return;
    chars_.erase(chars_.begin() + (caret_ - 1));
    --caret_;
    Changed();
}

// The caret index stays, since the following character moves into the erased place.
void InputField::Delete() {
    if (readOnly || caret_ >= static_cast<int>(chars_.size())) return;
    chars_.erase(chars_.begin() + caret_);
    Changed();
}

// Creates the caret object once, as a child of the text. Full stretch, equal pivot and zero
// offsets give it the same local origin as the text, so caretRect, which is in the text's units,
// can be drawn there unchanged. Without a text component nothing is made, and the next activation
// tries again.
void InputField::EnsureCaretObject() {
    Text* t = textComponent_.get();
    if (caretObject_ || !t) return;
    RectTransform* trt = t->rectTransform();
    if (!trt) return;
    RectTransform* rt = CreateUIObject(gameObject()->name() + " Caret", trt);
    rt->Set({0, 0}, {1, 1}, trt->pivot(), {0, 0}, {0, 0});
    auto* c = rt->gameObject()->AddComponent<InputCaret>();
    c->field = this;
    c->raycastTarget = false;
    caretObject_ = rt->gameObject();
}

void InputField::UpdateLabel() {
    Text* t = textComponent_.get();
    if (Graphic* p = placeholder_.get()) p->SetEnabled(chars_.empty());
    if (!t) return;
    RectTransform* rt = t->rectTransform();
    if (multiLine) {
        ShowLinesAroundCaret(*t, rt ? rt->rect().height : 0);
        return;
    }
    float w = rt ? rt->rect().width : 0;
    int n = static_cast<int>(chars_.size());
    auto width = [&](int a, int b) {
        float s = 0;
        for (int i = a; i < b; ++i) s += Advance(*t, chars_[static_cast<size_t>(i)]);
        return s;
    };
    drawStart_ = Mathf::Clamp(drawStart_, 0, n);
    // Scrolls just enough to keep the caret in view, then back while the whole tail still fits.
    // With width 30 and characters 10 wide, five characters and the caret at 5 give a start of 2;
    // after one Backspace the start goes back to 1, so no room is wasted on the right.
    if (caret_ < drawStart_) drawStart_ = caret_;
    while (drawStart_ < caret_ && width(drawStart_, caret_) > w) ++drawStart_;
    while (drawStart_ > 0 && width(drawStart_ - 1, n) <= w) --drawStart_;
    int drawEnd = drawStart_;
    float acc = 0;
    while (drawEnd < n) {
        float a = Advance(*t, chars_[static_cast<size_t>(drawEnd)]);
        // Characters before the caret are never cut, because caretRect looks up index caret_ -
        // drawStart_ in the shown text.
        if (acc + a > w && drawEnd >= caret_) break;
        acc += a;
        ++drawEnd;
    }
    t->SetText(EncodeUtf8(std::u32string_view(chars_).substr(static_cast<size_t>(drawStart_),
                                                             static_cast<size_t>(drawEnd - drawStart_))));
}

void InputField::ShowLinesAroundCaret(Text& t, float height) {
    const float lh = t.lineHeight() > 0 ? t.lineHeight() : 1;
    const int visible = Mathf::Max(1, static_cast<int>(height / lh));
    std::vector<int> starts{0};
    int caretLine = 0;
    for (int i = 0; i < static_cast<int>(chars_.size()); ++i)
        if (chars_[static_cast<size_t>(i)] == U'\n') {
            // A break counts only when it lies before the caret, so a caret right in front of a
            // break is still on the line that the break ends.
            if (i < caret_) ++caretLine;
            starts.push_back(i + 1);
        }
    const int lines = static_cast<int>(starts.size());
    int first = Mathf::Clamp(drawStart_, 0, lines - 1);
    if (caretLine < first) first = caretLine;
    if (caretLine >= first + visible) first = caretLine - visible + 1;
    drawStart_ = first;
    const int last = Mathf::Min(lines, first + visible);
    const size_t a = static_cast<size_t>(starts[static_cast<size_t>(first)]);
    // Stops before the break that ends the last shown line, so the label gets no empty line at its
    // end.
    const size_t b = last < lines ? static_cast<size_t>(starts[static_cast<size_t>(last)] - 1) : chars_.size();
    // Pointer hits give an index into the shown text and need this character offset, as drawStart_
    // holds a line.
    shownFrom_ = static_cast<int>(a);
    t.SetText(EncodeUtf8(std::u32string_view(chars_).substr(a, b - a)));
}

// The caret shows in the first half of each period: a rate of 0.85 gives about 1.18 seconds, of
// which 0.59 are visible. A rate of zero or less keeps it steady.
bool InputField::caretVisible() const {
    if (!focused_ || !textComponent_ || multiLine) return false;
    if (caretBlinkRate <= 0) return true;
    double period = 1.0 / caretBlinkRate;
    double t = Engine::Get().unscaledD() - blinkStart_;
    return std::fmod(t, period) < period * 0.5;
}

Rect InputField::caretRect() const {
    Text* t = textComponent_.get();
    if (!t) return {};
    float x = t->CaretX(static_cast<size_t>(caret_ - drawStart_));
    const Text::Layout& L = t->GetLayout();
    float lh = t->lineHeight();
    float y = 0;
    // Font metrics are in pixels and are divided by the layout scale. The caret reaches from the
    // descender to the ascender of the first line; without a laid-out line it is centred in the
    // text's rectangle.
    if (!L.lines.empty() && L.font) {
        float desc = L.font->Descender(L.pixelSize) / L.scale;
        y = L.lines.front().baseline + desc;
        lh = (L.font->Ascender(L.pixelSize) - L.font->Descender(L.pixelSize)) / L.scale;
    } else if (RectTransform* rt = t->rectTransform()) {
        Rect r = rt->rect();
        y = r.center().y - lh * 0.5f;
    }
    return {x, y, caretWidth, lh};
}

// focused_ is set before the selection changes, so a nested call made during selection returns at
// the first check.
void InputField::ActivateInputField() {
    if (focused_ || !IsInteractable() || !isActiveAndEnabled()) return;
    focused_ = true;
    original_ = text_;
    // Update skips this frame, so the key press that caused the activation is not typed into the
    // field.
    activatedFrame_ = Time::frameCount;
    caret_ = static_cast<int>(chars_.size());
    blinkStart_ = Engine::Get().unscaledD();
    EnsureCaretObject();
    if (EventSystem::current().currentSelectedGameObject() != gameObject())
        EventSystem::current().SetSelectedGameObject(gameObject());
    UpdateLabel();
}

// Clearing focused_ first makes repeated calls harmless: Return followed by a deselect raises
// onEndEdit once.
void InputField::DeactivateInputField() {
    if (!focused_) return;
    focused_ = false;
    UpdateLabel();
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    // An unfocused field leaves the caret to OnPointerClick, which activates it first.
    if (!focused_) return;
    if (Text* t = textComponent_.get(); t && t->rectTransform()) {
        Vector2 local = t->rectTransform()->ScreenToLocal(e.position);
        SetCaretPosition((multiLine ? shownFrom_ : drawStart_) + static_cast<int>(t->CaretIndexAt(local)));
    }
}

void InputField::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    bool was = focused_;
    ActivateInputField();
    // Activation puts the caret at the end and may scroll the label, so the hit is looked up
    // afterwards, against the text now shown.
    if (!was && focused_)
        if (Text* t = textComponent_.get(); t && t->rectTransform()) {
            Vector2 local = t->rectTransform()->ScreenToLocal(e.position);
            SetCaretPosition((multiLine ? shownFrom_ : drawStart_) + static_cast<int>(t->CaretIndexAt(local)));
        }
}

void InputField::OnDeselect() {
    DeactivateInputField();
    Selectable::OnDeselect();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::Update() {
    Selectable::Update();
    if (!focused_ || Time::frameCount == activatedFrame_) return;
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    if (Input::GetKeyDown(KeyCode::Escape)) {
        // The old text goes back before the edit ends, so onEndEdit receives the restored text.
        SetText(original_, true);
        DeactivateInputField();
        return;
    }
    if (Input::GetKeyDown(KeyCode::LeftArrow)) SetCaretPosition(caret_ - 1);
    if (Input::GetKeyDown(KeyCode::RightArrow)) SetCaretPosition(caret_ + 1);
    if (Input::GetKeyDown(KeyCode::Home)) SetCaretPosition(0);
    if (Input::GetKeyDown(KeyCode::End)) SetCaretPosition(static_cast<int>(chars_.size()));
    if (Input::GetKeyDown(KeyCode::Delete)) Delete();
    ObjectRef<InputField> self(this);
    for (char32_t c : DecodeUtf8(Input::inputString())) {
        // A listener of onValueChanged may destroy the field or end the edit between two
        // characters; the rest of the input is then dropped.
        if (!self || !focused_) return;
        if (c == U'\b') Backspace();
        else if ((c == U'\n' || c == U'\r') && multiLine) Insert(U'\n');
        else if (c == U'\n' || c == U'\r') {
            // Return in a single line also discards whatever follows it in this frame's input.
            DeactivateInputField();
            return;
        } else if (c >= 0x20 && c != 0x7F) Insert(c);
    }
}

// References are mapped to the copied objects, and the copied caret must follow this field. The
// copy starts unfocused with fresh events, so listeners of the source do not hear its edits.
void InputField::OnCloned(const CloneMap& map) {
    Selectable::OnCloned(map);
    textComponent_ = map.Remap(textComponent_);
    placeholder_ = map.Remap(placeholder_);
    caretObject_ = map.Remap(caretObject_);
    if (GameObject* c = caretObject_.get())
        if (auto* ic = c->GetComponent<InputCaret>()) ic->field = this;
    focused_ = false;
    onValueChanged = Event<const std::string&>{};
    onEndEdit = Event<const std::string&>{};
}

}  // namespace engine
