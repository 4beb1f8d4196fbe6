// UI text: the string a label shows plus how it is drawn. Drawing lives with the UI layer.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Color.h"

namespace engine {

class Text : public Component {
    ZS_COMPONENT(Text)
public:
    const std::string& text() const { return text_; }
    void SetText(const std::string& t) {
        if (t == text_) return;
        text_ = t;
        onTextChanged.Invoke();
    }
    Color color = Color::white();
    int fontSize = 24;
    Event<> onTextChanged;

private:
    std::string text_;
};

}  // namespace engine
