// The language settings: the list of languages, each with its built-in text file (whose name
// also names the file in the data folder that overrides it), and the saved choice
// ("settingsLanguage" in the save store). As a loading object it applies the saved language
// when loading starts. One entry (language Unknown) is the player's own language, whose file
// the options screen writes.
//
// The default language: the entry of the device's language; else, on a Russian, Ukrainian or
// Belarusian device, the first entry of one of those; else the first English entry; else the
// first entry. A device language that is not in the list thus gets English, never Russian.
#pragma once
#include <string>
#include <vector>

#include "engine/io/Application.h"
#include "game/core/IScreenLoadingGame.h"

namespace game {

struct LanguageTextFile {
    std::string id;
    std::string originalName;
    engine::SystemLanguage language = engine::SystemLanguage::English;
    std::string textFile;  // the built-in text's name ("English"); its ".txt" in the data folder wins
};

class GameSettingsLoad : public IScreenLoadingGame {
public:
    static inline const std::string kKey = "settingsLanguage";

    std::vector<LanguageTextFile> languageList;

    void OnStartLoading(ILoadingScreen& loader) override;
    int GetSizeData() override { return 1; }
    void OnLoad(ILoadingScreen&) override {}

    const LanguageTextFile* GetDefaultLanguage() const {
        return GetDefaultLanguage(engine::Application::systemLanguage());
    }
    const LanguageTextFile* GetDefaultLanguage(engine::SystemLanguage device) const;
    // Switches to the first entry whose name or id is `selectLanguageName`; true when the
    // stored id changed. No entry of that name: nothing changes, false.
    bool SwitchLanguage(const std::string& selectLanguageName);
    // The entry of the saved choice; the last entry when it names none.
    const LanguageTextFile* GetSavedLanguage() const;
    // The text of an entry: its file in the data folder, else its built-in text.
    static std::string TextOf(const LanguageTextFile& entry);
    // The first entry of the player's own language, or none.
    const LanguageTextFile* UserLanguage() const;
    const LanguageTextFile* FindByName(const std::string& name) const;
};

}  // namespace game
