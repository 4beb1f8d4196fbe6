#include "game/core/LangFileParametr.h"

namespace game {

namespace {
std::string ReplaceAll(std::string s, const std::string& from, const std::string& to) {
    for (size_t p = 0; (p = s.find(from, p)) != std::string::npos; p += to.size()) s.replace(p, from.size(), to);
    return s;
}
}  // namespace

std::string LangFileParametr::ValueToFile() const {
    return std::to_string(id) + "=" + ReplaceAll(ReplaceAll(value, "\r\n", "<br>"), "\n", "<br>");
}

}  // namespace game
