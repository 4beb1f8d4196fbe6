// One entry of a language file: the text's number and the text.
#pragma once
#include <string>

namespace game {

struct LangFileParametr {
    int id = 0;
    std::string value;  // empty: no text

    LangFileParametr() = default;
    LangFileParametr(int idText, std::string valueText) : id(idText), value(std::move(valueText)) {}

    bool IsEmpty() const { return value.empty(); }
    // The entry as a file line: number, "=", the text with each line break as "<br>".
    std::string ValueToFile() const;
    std::string ToString() const { return ValueToFile(); }
};

}  // namespace game
