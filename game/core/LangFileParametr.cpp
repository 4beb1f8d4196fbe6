/*
 * Turns a language entry into one line of file text.
 */
#include "game/core/LangFileParametr.h"
#include "game/core/TextLines.h"

namespace game {

std::string LangFileParametr::ValueToFile() const {
    // CRLF goes first, or its carriage return would stay in the text.
    return std::to_string(id) + "=" + ReplaceAll(ReplaceAll(value, "\r\n", "<br>"), "\n", "<br>");
}

}  // namespace game
