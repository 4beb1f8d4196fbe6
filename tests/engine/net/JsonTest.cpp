/*
 * Checks that JsonReader reports broken text through its return value and that its getters fall
 * back to the caller's default.
 */
#include "engine/net/Json.h"

#include <gtest/gtest.h>

namespace {

using engine::Json;
using engine::JsonReader;

TEST(JsonReader, MalformedOrTooDeepIsALoadError) {
    const std::string bad[] = {
        "", "{", "{\"a\":}", "[1,2", "nul", "{\"a\":\"\xff\"}", std::string(100, '[') + std::string(100, ']')};
    for (const auto& text : bad) {
        // Starts out non-null, so the null below proves that a failed Parse clears it.
        Json j = 5;
        EXPECT_FALSE(JsonReader::Parse(text, j)) << text;
        EXPECT_TRUE(j.is_null());
    }
    Json ok;
    // Nesting of 60 passes while 100 fails, though both are well formed.
    EXPECT_TRUE(JsonReader::Parse(std::string(60, '[') + std::string(60, ']'), ok));
}

TEST(JsonReader, FieldsFallBackToDefaults) {
    Json j;
    ASSERT_TRUE(JsonReader::Parse(R"({"id":12,"big":9999999999,"f":3.9,"name":"Ann","num":5,"scores":"1200"})", j));
    EXPECT_EQ(JsonReader::GetInt(j, "id", -1), 12);
    // Too big for an int, so the default comes back, not a wrapped number.
    EXPECT_EQ(JsonReader::GetInt(j, "big", -1), -1);
    EXPECT_EQ(JsonReader::GetInt(j, "f", -1), 3);
    EXPECT_EQ(JsonReader::GetInt(j, "name", -1), -1);
    EXPECT_EQ(JsonReader::GetInt(j, "missing", -1), -1);
    EXPECT_EQ(JsonReader::GetString(j, "name", "x"), "Ann");
    // GetString wants a real string; GetText also turns numbers into text.
    EXPECT_EQ(JsonReader::GetString(j, "num", "x"), "x");
    EXPECT_EQ(JsonReader::GetText(j, "num", "x"), "5");
    EXPECT_EQ(JsonReader::GetText(j, "scores", "x"), "1200");
    EXPECT_EQ(JsonReader::GetInt(Json::array(), "id", 4), 4);
}

}  // namespace
