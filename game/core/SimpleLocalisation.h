// Texts in Russian or English. The language rule (Russian for a Russian, Ukrainian or
// Belarusian system, English otherwise), the process-wide table of numbered texts read from a
// language file, and the component that, placed on a UI text, puts the right text into it
// once when its object is created and then removes itself.
//
// A language file is UTF-8, one text a line: number, "=", text, "<br>" for a line break. It is
// found by the name of a built-in language ("English"): "<name>.txt" in the data folder wins,
// else the built-in file content/lang/<name>.txt.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/io/Application.h"
#include "engine/ui/Text.h"
#include "game/core/LangFileParametr.h"

namespace game {

class SimpleLocalisation : public engine::Component {
    ZS_COMPONENT(SimpleLocalisation)
public:
    // Engine preference that holds the name of the active built-in language.
    static inline const std::string kPrefFileToLoad = "localisationFileToLoad";

    static inline std::vector<LangFileParametr> variables;
    static inline const std::vector<std::string> NewLine = {"\r\n", "\n"};
    static inline const std::string delimiter = "=";
    static inline std::string fullFileText;
    static inline std::vector<std::string> fileLines;
    // A language file is far smaller; a larger one is damaged and not read.
    static constexpr size_t kMaxFileBytes = size_t{16} << 20;

    int id = 0;
    std::string russian;
    std::string eng;
    engine::Text* uiText = nullptr;
    std::string japan;

    static bool IsRussian(engine::SystemLanguage current);

    // The text of the language named assetFileName: its ".txt" file in the data folder when
    // there is one, else defaultAssetsTextFile, else "". The name is reduced to a bare file
    // name first, so no path outside the data folder is ever read.
    static std::string GetLanguageText(const std::string& assetFileName,
                                       const std::optional<std::string>& defaultAssetsTextFile);
    // The built-in language file of that name under the content folder; none when missing.
    static std::optional<std::string> LoadBuiltInText(const std::string& assetFileName);

    // Remembers the language (engine preference, saved at once) and loads its table.
    static void SwitchLanguage(const std::string& assetFileName, const std::string& fullFileText);
    static void SwitchLanguage(const std::string& fullFileText);
    static std::vector<LangFileParametr> ParseFileText(const std::string& fullFileText);

    // The text of number id; with no table yet, the language of the preference is loaded first.
    static std::string GetString(int id, const std::string& defaultValue);

    // A number 0 ... 999999 from eng and russian.
    int GetIntHashCode() const;

    void Awake() override;

private:
    void Localise();
    // The language of the preference last read into an empty table (none: not tried yet).
    static inline std::optional<std::string> triedLanguage_;
};

}  // namespace game
