// JSON reading of a reply: any text parses or is a load error (null), however it is nested; the
// getters read any field of any type without failing.
#include <string>

#include "engine/net/Json.h"
#include "fuzz/FuzzTarget.h"

ZS_FUZZ_TARGET(JsonReply) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::Json j = 1;
    const bool ok = engine::JsonReader::Parse(text, j);
    ZS_FUZZ_CHECK(ok || j.is_null(), "a load error left a value");
    if (!ok) return 0;
    for (const char* key : {"names", "comment", "id", "position", "name", "scores"}) {
        (void)engine::JsonReader::GetInt(j, key, 0);
        (void)engine::JsonReader::GetString(j, key, "");
        (void)engine::JsonReader::GetText(j, key, "");
    }
    if (j.is_array())
        for (const auto& e : j) (void)engine::JsonReader::GetText(e, "scores", "");
    return 0;
}
