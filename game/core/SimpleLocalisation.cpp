// The component that localises a UI text once; the language table and files are in
// SimpleLocalisationTexts.cpp.
#include "game/core/SimpleLocalisation.h"
#include "game/core/TextLines.h"

#include <cstdint>
#include <cstdlib>

#include "engine/core/GameObject.h"
#include "game/core/Utf16.h"

namespace game {

namespace {

bool Contains(const std::string& text, const std::string& part) {
    return !part.empty() && text.find(part) != std::string::npos;
}

}  // namespace

int SimpleLocalisation::GetIntHashCode() const {
    const std::u16string s = ToUtf16(eng + russian);
    uint32_t h1 = 5381;
    uint32_t h2 = 5381;
    for (size_t i = 0; i < s.size(); i += 2) {
        h2 = (h2 * 33u) ^ s[i];
        if (i + 1 < s.size()) h1 = (h1 * 33u) ^ s[i + 1];
    }
    const auto sum = static_cast<int32_t>(h2 + 100000u + h1 * 1566083941u);
    return std::abs(sum % 1000000);
}

void SimpleLocalisation::Awake() {
    Localise();
    Destroy(this);
}

void SimpleLocalisation::Localise() {
    uiText = GetComponent<engine::Text>();
    japan = GetString(id, "");
    if (!uiText) return;
    const bool ru = IsRussian(engine::Application::systemLanguage());
    const std::string shown = uiText->text();

    if (shown == russian || shown == eng || japan == russian || japan == eng) {
        if (!japan.empty()) {
            uiText->SetText(japan);
            russian = japan;
            eng = japan;
        } else {
            uiText->SetText(ru ? russian : eng);
        }
        return;
    }

    // The editor text is part of a longer text (a number or a colon around the word); when
    // neither editor text is found, the whole text is replaced.
    if (!japan.empty()) {
        if (Contains(shown, eng)) uiText->SetText(ReplaceAll(shown, eng, japan));
        else if (Contains(shown, russian)) uiText->SetText(ReplaceAll(shown, russian, japan));
        else uiText->SetText(japan);
    } else if (ru && Contains(shown, eng)) {
        uiText->SetText(ReplaceAll(shown, eng, russian));
    } else {
        const std::string& to = ru ? russian : eng;
        uiText->SetText(Contains(shown, russian) ? ReplaceAll(shown, russian, to) : to);
    }
}

}  // namespace game
