/*
 * Resolves a stored or typed language name to a list entry and hands that entry's text to
 * SimpleLocalisation. Loading starts with the saved id, or the device default when nothing is
 * saved. Either way SwitchLanguage writes the id back, so a default becomes a saved choice on the
 * first start.
 */
#include "game/MainMenu/GameSettingsLoad.h"

#include "game/core/PrefsFile.h"
#include "game/core/SimpleLocalisation.h"

namespace game {

using engine::SystemLanguage;

const LanguageTextFile* GameSettingsLoad::GetDefaultLanguage(SystemLanguage device) const {
    if (languageList.empty()) return nullptr;
    for (const auto& e : languageList)
        if (e.language == device && device != SystemLanguage::Unknown) return &e;
    if (SimpleLocalisation::IsRussian(device))
        for (const auto& e : languageList)
            if (SimpleLocalisation::IsRussian(e.language)) return &e;
    for (const auto& e : languageList)
        if (e.language == SystemLanguage::English) return &e;
    return &languageList.front();
}

const LanguageTextFile* GameSettingsLoad::FindByName(const std::string& name) const {
    for (const auto& e : languageList)
        if (e.originalName == name || e.id == name) return &e;
    return nullptr;
}

void GameSettingsLoad::OnStartLoading(ILoadingScreen&) {
    const LanguageTextFile* d = GetDefaultLanguage();
    // With an empty list d is null and the name is empty; SwitchLanguage then finds no entry and
    // stores nothing.
    SwitchLanguage(PrefsFile::GetString(kKey, d ? d->id : ""));
}

std::string GameSettingsLoad::TextOf(const LanguageTextFile& e) {
    return SimpleLocalisation::GetLanguageText(e.textFile, SimpleLocalisation::LoadBuiltInText(e.textFile));
}

bool GameSettingsLoad::SwitchLanguage(const std::string& name) {
    const LanguageTextFile* e = FindByName(name);
    if (!e) return false;
    // Read before the key is overwritten, since the result compares old and new ids. With nothing
    // saved before, switching to an entry with id "en" returns true; repeating it returns false.
    const std::string before = PrefsFile::GetString(kKey, "");
    PrefsFile::SetString(kKey, e->id);
    SimpleLocalisation::SwitchLanguage(e->textFile, TextOf(*e));
    return before != e->id;
}

const LanguageTextFile* GameSettingsLoad::GetSavedLanguage() const {
    if (languageList.empty()) return nullptr;
    const LanguageTextFile* d = GetDefaultLanguage();
    if (const LanguageTextFile* e = FindByName(PrefsFile::GetString(kKey, d ? d->id : ""))) return e;
    return &languageList.back();
}

const LanguageTextFile* GameSettingsLoad::UserLanguage() const {
    for (const auto& e : languageList)
        if (e.language == SystemLanguage::Unknown) return &e;
    return nullptr;
}

}  // namespace game
