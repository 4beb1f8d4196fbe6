// Reading the server's replies.
#include "game/Highscores/ServerReply.h"

#include <gtest/gtest.h>

namespace {

using game::ServerReply;
using game::ServerTexts;

// The checks run in a fixed order. A failed request wins even when the reply holds the marker;
// then a page with a title wins, even with "players:" in its body; then a reply without the marker
// counts as down. What remains is passed on unchanged. An unclosed title runs to the end of the
// reply, and an empty <title/> is passed over for the next one.
TEST(ServerReply, TheExchangeFrameInBothLanguages) {
    struct Case {
        bool failed;
        const char* reply;
        bool russian;
        // Chooses between two wordings of the same failure, which differ in punctuation and in the
        // connection advice.
        ServerTexts texts;
        ServerReply::Case kind;
        const char* text;
    } cases[] = {
        {true, "players:added", false, ServerTexts::Submission, ServerReply::Case::Connection,
         "Error. Server is not available.\nCheck Internet connection"},
        {true, "", false, ServerTexts::Table, ServerReply::Case::Connection,
         "Error. Server is not available\nCheck your internet connection"},
        {true, "", true, ServerTexts::Table, ServerReply::Case::Connection,
         "Ошибка. Сервер не доступен\nПроверьте подключение к интернету"},
        {false, "<html><title>502 Bad Gateway</title><body>players:</body>", false, ServerTexts::Submission,
         ServerReply::Case::HtmlPage, "Error. Server is not available\n502 Bad Gateway"},
        {false, "Oops <title>Down", true, ServerTexts::Table, ServerReply::Case::HtmlPage,
         "Ошибка. Сервер не доступен\nDown"},
        {false, "x<title/><title>T</title>", false, ServerTexts::Table, ServerReply::Case::HtmlPage,
         "Error. Server is not available\nT"},
        {false, "maintenance", false, ServerTexts::Table, ServerReply::Case::Down, "Error. Server is not available\n"},
        {false, "maintenance", true, ServerTexts::Table, ServerReply::Case::Down, "Ошибка. Сервер не работает\n"},
        {false, "players:added", false, ServerTexts::Submission, ServerReply::Case::Marker, "players:added"},
    };
    for (const auto& c : cases) {
        const ServerReply r = ServerReply::Check(c.failed, c.reply, "players:", c.russian, c.texts);
        EXPECT_EQ(r.kind, c.kind) << c.reply;
        EXPECT_EQ(r.text, c.text) << c.reply;
    }
}

// Control characters become blanks, except the line break. The literal is split after \x01 because
// the c that follows would be read as part of the hex escape.
TEST(ServerReply, ServerTextsArePlainAndCapped) {
    EXPECT_EQ(ServerReply::Plain("a\tb\x01"
                                 "c\nd",
                                 100),
              "a b c\nd");
    // A byte that is not valid UTF-8 is dropped and the text around it stays.
    EXPECT_EQ(ServerReply::Plain("Жук\xff!", 100), "Жук!");
    // The limit counts characters, not bytes: four Cyrillic letters take eight bytes and all four
    // are kept.
    EXPECT_EQ(ServerReply::Plain("Жукжук", 4), "Жукж");
    EXPECT_EQ(ServerReply::Plain(std::string(1000, 'x'), ServerReply::kMaxTextChars).size(), 400u);
}

// A missing field falls back to 0 or an empty string, and scores may arrive as a string or a
// number but is kept as text.
TEST(ServerReply, TheTableReadsFieldByField) {
    game::PlayerHighscores p;
    ASSERT_TRUE(game::PlayerHighscores::Read(
        R"({"names":[{"id":5,"position":1,"name":"Ann","scores":"900"},{"name":"Bob","scores":120},{}],"comment":"Hi"})",
        p));
    ASSERT_EQ(p.names.size(), 3u);
    EXPECT_EQ(p.names[0].id, 5);
    EXPECT_EQ(p.names[0].position, 1);
    EXPECT_EQ(p.names[0].name, "Ann");
    EXPECT_EQ(p.names[0].scores, "900");
    EXPECT_EQ(p.names[1].position, 0);
    EXPECT_EQ(p.names[1].scores, "120");
    EXPECT_EQ(p.names[2].name, "");
    EXPECT_EQ(p.comment, "Hi");
    // p still holds the three names from above, so this also shows that a failed read empties the
    // table.
    EXPECT_FALSE(game::PlayerHighscores::Read(R"({"names":[)", p));
    EXPECT_TRUE(p.names.empty());
    EXPECT_FALSE(game::PlayerHighscores::Read("[1]", p));
    // A field of the wrong type counts as empty and does not fail the read, whereas a root that is
    // not an object does.
    ASSERT_TRUE(game::PlayerHighscores::Read(R"({"names":5,"comment":3})", p));
    EXPECT_TRUE(p.names.empty());
    EXPECT_EQ(p.comment, "");
}

// The prefix must open the reply, and the first semicolon parts version from address, so "1.2;a;b"
// gives the address "a;b". The version may be empty, but without a semicolon the read fails and
// both outputs stay empty.
TEST(ServerReply, VersionReplies) {
    struct Case {
        const char* reply;
        bool ok;
        const char* version;
        const char* address;
    } cases[] = {
        {"version:1.2;https://h/app", true, "1.2", "https://h/app"},
        {"version:;https://h/app", true, "", "https://h/app"},
        {"version:1.2", false, "", ""},
        {"xversion:1.2;a", false, "", ""},
        {"version:1.2;a;b", true, "1.2", "a;b"},
    };
    for (const auto& c : cases) {
        std::string v, a;
        EXPECT_EQ(game::ReadVersionReply(c.reply, v, a), c.ok) << c.reply;
        EXPECT_EQ(v, c.version) << c.reply;
        EXPECT_EQ(a, c.address) << c.reply;
    }
}

}  // namespace
