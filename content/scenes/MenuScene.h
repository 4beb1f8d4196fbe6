// The main menu scene ("Menu"): the mode list with one help panel per mode, whose play button
// opens the mode's start scene (on only when that scene is registered), the options, the help
// slideshow, the quit button, the menu picture and music, and the advertisement controller.
#pragma once
#include <string>
#include <vector>

namespace content {

struct MenuMode {
    std::string id;  // the mode's save-key prefix and highscore table
    std::string startScene;
    int titleId, textId;  // language table numbers
    const char* titleEn;
    const char* titleRu;
    const char* textEn;
    const char* textRu;
};

// Every mode of the game in menu order.
const std::vector<MenuMode>& MenuModes();

void RegisterMenuScene();

}  // namespace content
