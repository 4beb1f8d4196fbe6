// A one-line text input: a click focuses it (caret at the click), typed text (keyboard, or
// scripted text) goes in at the caret up to `characterLimit` characters (code points; 0 = no
// limit); Backspace, Delete, Left, Right, Home and End edit and move; Return ends the edit,
// Escape ends it with the text it had when the edit began, and so does focusing another
// control. onValueChanged hears every change of the text, onEndEdit the end of an edit.
// Its text component shows the part of the text around the caret that fits.
#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

class InputField : public Selectable, public IPointerClickHandler {
    ZS_COMPONENT(InputField)
public:
    Text* textComponent() const { return textComponent_.get(); }
    void SetTextComponent(Text* t) {
        textComponent_ = t;
        UpdateLabel();
    }
    Graphic* placeholder() const { return placeholder_.get(); }
    void SetPlaceholder(Graphic* g) {
        placeholder_ = g;
        UpdateLabel();
    }

    const std::string& text() const { return text_; }
    // Cut to the character limit; raises onValueChanged when it changed.
    void SetText(const std::string& t) { SetText(t, true); }
    void SetTextWithoutNotify(const std::string& t) { SetText(t, false); }
    int characterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int n);
    bool readOnly = false;
    // Multi-line: line breaks stay in the text and Return types one; the edit ends when another
    // control takes the focus (or on Escape, which restores the text). The field shows the whole
    // lines around the caret's line; the caret mark is not drawn.
    bool multiLine = false;
    float caretBlinkRate = 0.85f;
    float caretWidth = 1;
    Color caretColor{50 / 255.0f, 50 / 255.0f, 50 / 255.0f, 1};

    bool isFocused() const { return focused_; }
    // Caret position as a code point index.
    int caretPosition() const { return caret_; }
    void SetCaretPosition(int p);
    void ActivateInputField();
    void DeactivateInputField();

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    // Whether the caret is drawn now (focused and in the visible half of its blink).
    bool caretVisible() const;
    // Caret rectangle in the text component's local units.
    Rect caretRect() const;

    void OnPointerClick(PointerEventData& e) override;
    void OnPointerDown(PointerEventData& e) override;
    void OnDeselect() override;
    void Update() override;
    void OnDisable() override;
    void Start() override;
    void OnCloned(const CloneMap& map) override;

private:
    void SetText(const std::string& t, bool notify);
    void Insert(char32_t c);
    void Backspace();
    void Delete();
    void Changed();
    void UpdateLabel();
    void ShowLinesAroundCaret(Text& t, float height);
    void EnsureCaretObject();

    std::string text_;
    std::u32string chars_;
    std::string original_;
    int characterLimit_ = 0;
    int caret_ = 0;
    int drawStart_ = 0;  // first shown character (one line) or line (multi-line)
    int shownFrom_ = 0;  // multi-line: the first shown character
    bool focused_ = false;
    int activatedFrame_ = -1;
    double blinkStart_ = 0;
    ObjectRef<Text> textComponent_;
    ObjectRef<Graphic> placeholder_;
    ObjectRef<GameObject> caretObject_;
};

}  // namespace engine
