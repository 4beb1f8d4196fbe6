// Reading the highscore server's replies. Every exchange ends the same way: a transport failure
// (connection error, HTTP error status or no server) gives the connection text; a reply holding
// "<title>" is an HTML error page and gives its text followed by the page's title; a reply with
// the request's marker ("players:", "playerInfo:", "version:") is the request's own; anything
// else gives the down text. Texts are Russian or English. Server texts are shown as plain text,
// without control characters and capped in length.
#pragma once
#include <string>
#include <vector>

namespace game {

enum class ServerTexts { Submission, Table };

struct ServerReply {
    enum class Case { Connection, HtmlPage, Marker, Down };
    Case kind = Case::Down;
    std::string text;  // the error text to show, or the reply itself for Marker

    static constexpr size_t kMaxTextChars = 400;
    static constexpr size_t kMaxNameChars = 40;

    static ServerReply Check(bool transportFailed, const std::string& reply, const std::string& marker, bool russian,
                             ServerTexts texts);
    static std::string ConnectionText(bool russian, ServerTexts texts);
    // The page's title: what stands between "<title>" and "</title>", with "<title>" and
    // "<title/>" cut out (a title without "</title>" runs to the end of the reply).
    static std::string HtmlTitleText(const std::string& reply);
    // Every occurrence of `part` removed.
    static std::string Without(std::string text, const std::string& part);
    // Control characters other than line breaks become blanks, broken UTF-8 is dropped, and the
    // text is cut to `maxChars` code points.
    static std::string Plain(const std::string& text, size_t maxChars);
};

// The table reply, "players:" followed by JSON: {"names": [{"id", "position", "name",
// "scores"}...], "comment": "..."}; missing fields keep their defaults.
struct PlayerElement {
    int id = 0;
    int position = 0;
    std::string name;
    std::string scores;
};

struct PlayerHighscores {
    std::vector<PlayerElement> names;
    std::string comment;
    static constexpr size_t kMaxRows = 500;
    // False (and `out` empty) when the text is no JSON object.
    static bool Read(const std::string& json, PlayerHighscores& out);
};

// "version:" + version text + ";" + download address; false when it does not have that form.
bool ReadVersionReply(const std::string& reply, std::string& version, std::string& address);

// Splits "a;b;" into {"a", "b"}, keeping empty entries between separators ("a;;b;" has three).
std::vector<std::string> SplitList(const std::string& text, char separator);

}  // namespace game
