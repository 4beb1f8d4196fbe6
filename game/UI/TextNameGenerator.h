// Random player names from syllables, written into the name input field by its button.
#pragma once
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"

namespace game {

class TextNameGenerator : public engine::Component {
    ZS_COMPONENT(TextNameGenerator)
public:
    engine::ObjectRef<engine::InputField> filed;
    engine::ObjectRef<engine::Button> button;
    std::vector<std::string> namesBegin{"Ba",  "be", "bo",  "Da", "de", "Re",  "Fa", "fu", "go", "Ho", "hi",
                                        "unu", "ku", "lee", "me", "no", "one", "pi", "Po", "ra", "Re", "se"};
    std::vector<std::string> namesCenter{"us", "des", "Le", "me", "n", "Og", "pa",  "So",  "ru", "s", "t",
                                         "uc", "ck",  "Ve", "w",  "x", "z",  "Rev", "Hes", "ha", "Ax"};
    std::vector<std::string> namesEnd{"h", "on", "pa", "ru", "s", "t", "uc", "ve", "w", "x", "z", "n", "on"};
    int idBeginName = 0;

    // A name for first syllable `a` with the centre syllables drawn; draws in the order
    // begin, c1, c2 happen in ShowGenerateName.
    std::string ComposeName(int a, const std::string& c1, const std::string& c2) const;
    void ShowGenerateName();
    void Start() override;
    void OnCloned(const engine::CloneMap& map) override {
        filed = map.Remap(filed);
        button = map.Remap(button);
    }
};

}  // namespace game
