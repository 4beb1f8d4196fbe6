// JSON reading for server replies (nlohmann-json). A malformed text, or one nested deeper than
// a reply ever needs, reads as a load error: Parse returns false and `out` is left null.
// The getters read one field and fall back to a default when it is missing or of another type.
#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::json;

struct JsonReader {
    static constexpr int kMaxDepth = 64;
    static bool Parse(const std::string& text, Json& out);

    static int GetInt(const Json& object, const char* key, int def);
    static std::string GetString(const Json& object, const char* key, const std::string& def);
    // A field that may be sent as a text or a number; numbers give their text.
    static std::string GetText(const Json& object, const char* key, const std::string& def);
};

}  // namespace engine
