/*
 * Keeps the list of languages in one static object, filled on the first call; callers share it
 * through the returned pointer, must not delete it, and see each other's changes.
 */
#include "content/data/Languages.h"

#include "game/MainMenu/GameSettingsLoad.h"

namespace content {

game::GameSettingsLoad* LanguageSettings() {
    static game::GameSettingsLoad settings = [] {
        game::GameSettingsLoad s;
        s.languageList = {
            {"English", "English", engine::SystemLanguage::English, "English"},
            {"Russian", "Русский", engine::SystemLanguage::Russian, "Russian"},
            {"User", "My language", engine::SystemLanguage::Unknown, "UserLanguage"},
        };
        return s;
    }();
    return &settings;
}

}  // namespace content
