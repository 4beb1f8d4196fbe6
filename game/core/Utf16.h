// UTF-8 text as UTF-16 code units and back: the save file scrambles, and the language texts
// hash, unit by unit.
#pragma once
#include <string>

namespace game {

// Bytes that are not valid UTF-8 become U+FFFD, one per byte.
std::u16string ToUtf16(const std::string& utf8);
// A surrogate without its partner becomes U+FFFD.
std::string FromUtf16(const std::u16string& units);

}  // namespace game
