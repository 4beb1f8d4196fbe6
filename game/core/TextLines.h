// Reading text files the way a text reader does: one shared rule for the save file and the
// language files.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Breaks are "\r\n", "\n" or "\r"; a break at the very end opens no further line.
inline std::vector<std::string> SplitLines(std::string_view s) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\r' && s[i] != '\n') continue;
        lines.emplace_back(s.substr(start, i - start));
        if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < s.size()) lines.emplace_back(s.substr(start));
    return lines;
}

// Hand-edited files often start with a UTF-8 byte-order mark, which would spoil the first line.
inline void StripBom(std::string& s) {
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    if (std::string_view(s).substr(0, kBom.size()) == kBom) s.erase(0, kBom.size());
}

}  // namespace game
