// A reply of the highscore server, as any request reads it: any bytes give one of the four
// outcomes with a plain, capped text; a version reply splits at its first ";".
#include <string>

#include "fuzz/FuzzTarget.h"
#include "game/Highscores/ServerReply.h"

namespace {

// Reading each byte as unsigned lets the bytes of multi-byte UTF-8 letters (0x80 and up) pass; as
// a signed char they would be negative and count as controls.
bool PlainText(const std::string& s) {
    for (unsigned char c : s)
        if ((c < 0x20 && c != '\n') || c == 0x7f) return false;
    return true;
}

// Counts every byte that is not a UTF-8 continuation byte (10xxxxxx). The two bytes 0xD0 0x96
// count as one: 0xD0 & 0xC0 is 0xC0, 0x96 & 0xC0 is 0x80.
size_t CodePoints(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

}  // namespace

ZS_FUZZ_TARGET(ServerReply) {
    const std::string reply(reinterpret_cast<const char*>(data), size);
    for (const char* marker : {"players:", "playerInfo:", "version:"}) {
        for (bool russian : {false, true}) {
            const game::ServerReply r = game::ServerReply::Check(false, reply, marker, russian, game::ServerTexts::Table);
            if (r.kind == game::ServerReply::Case::Marker) {
                ZS_FUZZ_CHECK(r.text == reply, "the request's own reply was changed");
                ZS_FUZZ_CHECK(reply.find(marker) != std::string::npos, "a reply without the marker taken as its own");
            } else {
                ZS_FUZZ_CHECK(PlainText(r.text), "an error text with control characters");
                ZS_FUZZ_CHECK(CodePoints(r.text) <= game::ServerReply::kMaxTextChars + 40, "an error text too long");
            }
            // Checked after both branches, so a reply holding both the marker and a title must
            // still come out as the page, never as Marker.
            if (reply.find("<title>") != std::string::npos)
                ZS_FUZZ_CHECK(r.kind == game::ServerReply::Case::HtmlPage, "an HTML page not read as one");
        }
    }
    const std::string plain = game::ServerReply::Plain(reply, 50);
    ZS_FUZZ_CHECK(CodePoints(plain) <= 50, "a capped text over its cap");
    ZS_FUZZ_CHECK(game::ServerReply::Plain(plain, 50) == plain, "plain text is not stable");

    std::string version, address;
    if (game::ReadVersionReply(reply, version, address)) {
        ZS_FUZZ_CHECK(reply.rfind("version:", 0) == 0, "a version reply without its marker");
        ZS_FUZZ_CHECK(version.find(';') == std::string::npos, "a version text holding the separator");
        // Strictly less, as the marker's eight bytes belong to neither part: "version:1.2;abc" has
        // 15 bytes and yields 3 + 3.
        ZS_FUZZ_CHECK(version.size() + address.size() < reply.size(), "a version reply grew");
    }
    return 0;
}
