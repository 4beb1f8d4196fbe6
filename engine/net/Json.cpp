/*
 * Parses reply text into a Json tree and reads single fields from it. Parse measures bracket depth
 * before the library sees the text, so deep nesting fails without deep recursion. The getters
 * check for an object first, so the null left by a failed Parse just yields the defaults.
 */
#include "engine/net/Json.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {

// Depth of brackets outside strings; the parser's own recursion is then bounded too.
bool NestingWithin(const std::string& text, int limit) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        // Brackets inside a string don't count, and an escaped quote doesn't end it.
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '[' || c == '{') {
            // Only depth is judged here; mismatched brackets are left to the parser.
            if (++depth > limit) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

}  // namespace

bool JsonReader::Parse(const std::string& text, Json& out) {
    // Set first, so each failing return leaves null.
    out = nullptr;
    if (!NestingWithin(text, kMaxDepth)) return false;
    Json j = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded()) return false;
    out = std::move(j);
    return true;
}

int JsonReader::GetInt(const Json& o, const char* key, int def) {
    if (!o.is_object()) return def;
    auto it = o.find(key);
    if (it == o.end()) return def;
    if (it->is_number_integer()) {
        const auto v = it->get<long long>();
        // 3000000000 gives def, not a wrapped number.
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return def;
        return static_cast<int>(v);
    }
    if (it->is_number_unsigned()) {
        const auto v = it->get<unsigned long long>();
        return v > static_cast<unsigned long long>(std::numeric_limits<int>::max()) ? def : static_cast<int>(v);
    }
    if (it->is_number_float()) {
        const double v = it->get<double>();
        // Checked before the cast, which is undefined for a double outside int's range.
        if (!std::isfinite(v) || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return def;
        // Drops the fraction: 2.9 gives 2 and -2.9 gives -2.
        return static_cast<int>(v);
    }
    return def;
}

std::string JsonReader::GetString(const Json& o, const char* key, const std::string& def) {
    if (!o.is_object()) return def;
    auto it = o.find(key);
    if (it == o.end() || !it->is_string()) return def;
    return it->get<std::string>();
}

std::string JsonReader::GetText(const Json& o, const char* key, const std::string& def) {
    if (!o.is_object()) return def;
    auto it = o.find(key);
    if (it == o.end()) return def;
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number_integer() || it->is_number_unsigned()) return it->dump();
    // The text is the library's own form, so 1.50 reads as "1.5".
    if (it->is_number_float()) return it->dump();
    // Booleans, null, arrays and objects count as another type.
    return def;
}

}  // namespace engine
