// The language list: the built-in English and Russian texts and the player's own language,
// whose text the options screen writes into the data folder.
#pragma once

namespace game {
class GameSettingsLoad;
}

namespace content {

// The settings asset (process lifetime); a loading object of the loading screen.
game::GameSettingsLoad* LanguageSettings();

}  // namespace content
