// The menu's online part: the result screen with its loss panel, the submission form (one
// SendHighscores per highscore table, sharing one panel), the highscore tables with one tab per
// table, the rotating best-players panel, the resend buttons, the new-version notice and the
// share button. The menu scene builds them and hands them to its GameMenu.
#pragma once
#include <string>
#include <vector>

#include "engine/ui/RectTransform.h"

namespace game {
class GameMenu;
class GameResult;
class GameResultWeapon;
class Highscores;
class ScreenMenu;
class ScreenNewVersion;
class SendHighscores;
class ShareImage;
}  // namespace game

namespace content {

// One online table: its tab id and the form id its results are sent under (the mode's name).
struct HighscoreTable {
    std::string id;
    const char* titleEn;
    const char* titleRu;
};
const std::vector<HighscoreTable>& HighscoreTables();

struct MenuHighscores {
    game::GameResult* result = nullptr;
    game::GameResultWeapon* losses = nullptr;
    std::vector<game::SendHighscores*> forms;
    game::ScreenMenu* tablesScreen = nullptr;
    game::Highscores* firstTab = nullptr;
    game::ScreenNewVersion* notice = nullptr;
    game::ShareImage* share = nullptr;
    game::SendHighscores* FormOf(const std::string& game) const;
};

// Builds the screens on the menu's canvas, puts their open buttons on the main screen and
// connects them to the menu.
MenuHighscores BuildMenuHighscores(engine::RectTransform* canvas, game::ScreenMenu* mainScreen, game::GameMenu* menu);

}  // namespace content
