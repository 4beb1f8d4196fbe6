// Reading text files the way a text reader does: one shared rule for the save file and the
// language files.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Calls f with each line, in order. Breaks are "\r\n", "\n" or "\r"; a break at the very end
// opens no further line. f may answer false to stop.
template <class F> void ForEachLine(std::string_view s, F&& f) {
    size_t start = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\r' && s[i] != '\n') continue;
        if (!f(s.substr(start, i - start))) return;
        if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < s.size()) f(s.substr(start));
}

// The first maxLines lines, as views into s (whatever the file's size, no more are made).
inline std::vector<std::string_view> SplitLines(std::string_view s, size_t maxLines = SIZE_MAX) {
    std::vector<std::string_view> lines;
    if (maxLines == 0) return lines;
    ForEachLine(s, [&](std::string_view l) {
        lines.push_back(l);
        return lines.size() < maxLines;
    });
    return lines;
}

// Every occurrence of from, left to right, not rescanning what was put in; linear in the size
// of s. An empty pattern occurs nowhere.
inline std::string ReplaceAll(std::string_view s, std::string_view from, std::string_view to) {
    if (from.empty()) return std::string(s);
    std::string out;
    out.reserve(s.size());
    size_t p = 0;
    for (size_t q; (q = s.find(from, p)) != std::string_view::npos; p = q + from.size()) {
        out.append(s.substr(p, q - p));
        out.append(to);
    }
    out.append(s.substr(p));
    return out;
}

// Hand-edited files often start with a UTF-8 byte-order mark, which would spoil the first line.
inline void StripBom(std::string& s) {
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    if (std::string_view(s).substr(0, kBom.size()) == kBom) s.erase(0, kBom.size());
}

}  // namespace game
