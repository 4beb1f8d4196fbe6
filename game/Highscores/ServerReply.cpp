/*
 * Turns the raw text of a server reply into either an error message fit for display or parsed
 * data. Check sorts the reply into one of four cases, and for an HTML page it passes the title
 * through HtmlTitleText and Plain. The readers for the table, the version and separated lists work
 * on text alone and keep no state, so they can be called in any order.
 */
#include "game/Highscores/ServerReply.h"

#include "engine/net/Json.h"

namespace game {

std::string ServerReply::ConnectionText(bool russian, ServerTexts texts) {
    if (russian) return "Ошибка. Сервер не доступен\nПроверьте подключение к интернету";
    return texts == ServerTexts::Submission ? "Error. Server is not available.\nCheck Internet connection"
                                            : "Error. Server is not available\nCheck your internet connection";
}

// The search restarts at the beginning after each cut, so an occurrence formed by a cut goes too:
// "aabb" without "ab" becomes "ab" and then "". An empty part is returned early because it would
// be found forever.
std::string ServerReply::Without(std::string text, const std::string& part) {
    if (part.empty()) return text;
    for (size_t p; (p = text.find(part)) != std::string::npos;) text.erase(p, part.size());
    return text;
}

std::string ServerReply::HtmlTitleText(const std::string& reply) {
    std::string page = reply;
    const size_t open = page.find("<title>");
    if (open != std::string::npos) {
        // The text before the title is cut first, so the search for the closing tag cannot hit one
        // that stands earlier.
        page.erase(0, open);
        const size_t close = page.find("</title>");
        if (close != std::string::npos) page.erase(close);
    }
    page = Without(page, "<title>");
    return Without(page, "<title/>");
}

std::string ServerReply::Plain(const std::string& text, size_t maxChars) {
    std::string out;
    size_t chars = 0;
    for (size_t i = 0; i < text.size() && chars < maxChars;) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length of the character: 0xD0 shifted right by 5 is 6, so 2
        // bytes. A continuation byte in this place gives 0 and counts as broken.
        size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        // A character cut off by the end of the text is broken as well, and the test keeps the
        // loop below inside the string.
        bool ok = len > 0 && i + len <= text.size();
        for (size_t k = 1; ok && k < len; ++k) ok = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        if (!ok) {
            ++i;  // a broken byte is dropped
            continue;
        }
        if (len == 1 && (c < 0x20 || c == 0x7f) && c != '\n') out += ' ';
        else out.append(text, i, len);
        i += len;
        // Dropped bytes do not use up the limit, while a control character turned into a blank
        // does.
        ++chars;
    }
    return out;
}

// The order of the tests decides: an HTML page that happens to contain the marker is still an
// error page. With an empty marker no reply can reach the Marker case.
ServerReply ServerReply::Check(bool transportFailed, const std::string& reply, const std::string& marker, bool russian,
                               ServerTexts texts) {
    ServerReply r;
    if (transportFailed) {
        r.kind = Case::Connection;
        r.text = ConnectionText(russian, texts);
    } else if (reply.find("<title>") != std::string::npos) {
        r.kind = Case::HtmlPage;
        r.text = std::string(russian ? "Ошибка. Сервер не доступен\n" : "Error. Server is not available\n") +
                 Plain(HtmlTitleText(reply), kMaxTextChars);
    } else if (!marker.empty() && reply.find(marker) != std::string::npos) {
        r.kind = Case::Marker;
        r.text = reply;
    } else {
        r.kind = Case::Down;
        r.text = russian ? "Ошибка. Сервер не работает\n" : "Error. Server is not available\n";
    }
    return r;
}

bool PlayerHighscores::Read(const std::string& json, PlayerHighscores& out) {
    out = PlayerHighscores{};
    engine::Json j;
    if (!engine::JsonReader::Parse(json, j) || !j.is_object()) return false;
    out.comment = ServerReply::Plain(engine::JsonReader::GetString(j, "comment", ""), ServerReply::kMaxTextChars);
    auto it = j.find("names");
    if (it != j.end() && it->is_array()) {
        for (const auto& e : *it) {
            // Rows beyond the limit are ignored and the reply still counts as read.
            if (out.names.size() >= kMaxRows) break;
            PlayerElement p;
            p.id = engine::JsonReader::GetInt(e, "id", 0);
            p.position = engine::JsonReader::GetInt(e, "position", 0);
            p.name = ServerReply::Plain(engine::JsonReader::GetString(e, "name", ""), ServerReply::kMaxNameChars);
            p.scores = ServerReply::Plain(engine::JsonReader::GetText(e, "scores", ""), ServerReply::kMaxNameChars);
            out.names.push_back(std::move(p));
        }
    }
    return true;
}

bool ReadVersionReply(const std::string& reply, std::string& version, std::string& address) {
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    if (reply.rfind("version:", 0) != 0) return false;
    const size_t semi = reply.find(';');
    if (semi == std::string::npos) return false;
    // "version:1.5;abc" gives "1.5" and "abc". The first semicolon splits, so later ones stay in
    // the address; on failure both outputs keep their old values.
    version = ServerReply::Without(reply.substr(0, semi), "version:");
    address = reply.substr(semi + 1);
    return true;
}

std::vector<std::string> SplitList(const std::string& text, char separator) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start < text.size()) {
        size_t p = text.find(separator, start);
        if (p == std::string::npos) p = text.size();
        out.push_back(text.substr(start, p - start));
        // After the last entry start lies past the end, so a closing separator adds no empty
        // entry. A leading one does: ";a" gives "" and "a".
        start = p + 1;
    }
    return out;
}

}  // namespace game
