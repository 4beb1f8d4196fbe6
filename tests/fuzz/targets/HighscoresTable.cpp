// The table reply after "players:": any text reads as a table (fields missing or of another type
// keep their defaults) or as a load error; never more rows than the cap, names plain and capped.
#include <string>

#include "fuzz/FuzzTarget.h"
#include "game/Highscores/ServerReply.h"

ZS_FUZZ_TARGET(HighscoresTable) {
    const std::string json(reinterpret_cast<const char*>(data), size);
    game::PlayerHighscores table;
    const bool read = game::PlayerHighscores::Read(json, table);
    if (!read) {
        ZS_FUZZ_CHECK(table.names.empty() && table.comment.empty(), "a load error left a half-read table");
        return 0;
    }
    ZS_FUZZ_CHECK(table.names.size() <= game::PlayerHighscores::kMaxRows, "more rows than the cap");
    for (const game::PlayerElement& p : table.names) {
        ZS_FUZZ_CHECK(game::ServerReply::Plain(p.name, game::ServerReply::kMaxNameChars) == p.name,
                      "a name that is not plain and capped");
        ZS_FUZZ_CHECK(game::ServerReply::Plain(p.scores, game::ServerReply::kMaxNameChars) == p.scores,
                      "a score that is not plain and capped");
    }
    ZS_FUZZ_CHECK(game::ServerReply::Plain(table.comment, game::ServerReply::kMaxTextChars) == table.comment,
                  "a comment that is not plain and capped");
    return 0;
}
