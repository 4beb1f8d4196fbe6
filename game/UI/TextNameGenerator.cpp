/*
 * Start either hides the button, when the name field already holds text, or hooks its click to
 * ShowGenerateName. Each click draws random syllables, lets ComposeName join them and writes the
 * result into the field if there is one.
 */
#include "game/UI/TextNameGenerator.h"

#include "engine/core/GameObject.h"
#include "engine/math/Random.h"

namespace game {

void TextNameGenerator::Start() {
    button = GetComponent<engine::Button>();
    engine::Button* b = button.get();
    if (!b) return;
    if (filed && !filed->text().empty()) {
        b->gameObject()->SetActive(false);
        return;
    }
    engine::ObjectRef<TextNameGenerator> self(this);
    b->onClick.Add(
        [self] {
            if (self) self->ShowGenerateName();
        },
        this);
}

std::string TextNameGenerator::ComposeName(int a, const std::string& c1, const std::string& c2) const {
    std::string name = namesBegin[static_cast<size_t>(a)] + c1;
    if (a < 6) name += c2;
    // The ending follows from the first syllable instead of being drawn: a = 14 with c1 "des"
    // gives "me" + "des" + namesEnd[1] "on", so "medeson".
    size_t e = static_cast<size_t>(a % 13);
    if (e < namesEnd.size()) name += namesEnd[e];
    return name;
}

void TextNameGenerator::ShowGenerateName() {
    if (namesBegin.empty() || namesCenter.empty()) return;
    int a = engine::Random::Range(0, static_cast<int>(namesBegin.size()));
    idBeginName = a;
    const std::string& c1 =
        namesCenter[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(namesCenter.size())))];
    std::string c2;
    if (a < 6) c2 = namesCenter[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(namesCenter.size())))];
    std::string name = ComposeName(a, c1, c2);
    if (engine::InputField* f = filed.get()) f->SetText(name);
}

}  // namespace game
