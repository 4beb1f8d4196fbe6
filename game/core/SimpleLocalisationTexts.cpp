// The language side of SimpleLocalisation: the language rule, the process-wide table of
// numbered texts and the language files it is read from. It needs nothing of scenes or UI.
#include "game/core/SimpleLocalisation.h"
#include "game/core/TextLines.h"

#include <string_view>

#include "engine/io/PlayerPrefs.h"
#include "engine/io/StoredFile.h"

namespace game {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string TrimStart(std::string_view s) {
    size_t b = 0;
    while (b < s.size() && IsBlank(s[b])) ++b;
    return std::string(s.substr(b));
}

std::string Trim(std::string_view s) {
    std::string t = TrimStart(s);
    while (!t.empty() && IsBlank(t.back())) t.pop_back();
    return t;
}

// The language's file name: the bare name (any folder part dropped, as the name may come from
// a preference file anyone can edit) with its extension changed to ".txt". None when nothing
// usable is left.
std::optional<std::string> LanguageFileName(const std::string& assetFileName) {
    if (assetFileName.find('\0') != std::string::npos) return std::nullopt;
    const size_t slash = assetFileName.find_last_of("/\\");
    std::string bare = slash == std::string::npos ? assetFileName : assetFileName.substr(slash + 1);
    if (bare.empty() || bare == "." || bare == "..") return std::nullopt;
    const size_t dot = bare.rfind('.');
    if (dot != std::string::npos) bare.erase(dot);
    return bare + ".txt";
}

}  // namespace

bool SimpleLocalisation::IsRussian(engine::SystemLanguage current) {
    return current == engine::SystemLanguage::Russian || current == engine::SystemLanguage::Ukrainian ||
           current == engine::SystemLanguage::Belarusian;
}

std::string SimpleLocalisation::GetLanguageText(const std::string& assetFileName,
                                                const std::optional<std::string>& defaultAssetsTextFile) {
    fullFileText.clear();
    if (auto file = LanguageFileName(assetFileName)) {
        const std::string path = engine::Application::persistentDataPath() + "/" + *file;
        std::string data;
        const engine::StoredFileRead read = engine::ReadStoredFile(path, kMaxFileBytes, data);
        if (read.status == engine::StoredFileStatus::Ok) {
            StripBom(data);
            for (std::string_view line : SplitLines(data)) fileLines.emplace_back(line);
            fullFileText.reserve(data.size() + 1);
            for (const std::string& line : fileLines) fullFileText.append(line).push_back('\n');
            fileLines.clear();
            return fullFileText;
        }
        // A damaged file of the player's falls back to the built-in language, as a missing one does.
        if (read.status != engine::StoredFileStatus::Missing)
            engine::ReportStoreProblem("cannot read the language file " + path + " (" + read.reason +
                                       "); the built-in texts are used");
    }
    return defaultAssetsTextFile.value_or("");
}

std::optional<std::string> SimpleLocalisation::LoadBuiltInText(const std::string& assetFileName) {
    auto file = LanguageFileName(assetFileName);
    if (!file) return std::nullopt;
    std::string data;
    if (engine::ReadStoredFile(engine::Application::contentPath() + "/lang/" + *file, kMaxFileBytes, data).status !=
        engine::StoredFileStatus::Ok)
        return std::nullopt;
    StripBom(data);
    return data;
}

void SimpleLocalisation::SwitchLanguage(const std::string& assetFileName, const std::string& text) {
    engine::PlayerPrefs::SetString(kPrefFileToLoad, assetFileName);
    engine::PlayerPrefs::Save();
    variables = ParseFileText(text);
    triedLanguage_.reset();
}

void SimpleLocalisation::SwitchLanguage(const std::string& text) {
    variables = ParseFileText(text);
    triedLanguage_.reset();
}

std::vector<LangFileParametr> SimpleLocalisation::ParseFileText(const std::string& text) {
    std::vector<LangFileParametr> out;
    size_t start = 0;
    while (start <= text.size()) {
        size_t nl = text.find('\n', start);
        if (nl == std::string::npos) nl = text.size();
        std::string_view line(text.data() + start, nl - start);
        if (nl < text.size() && !line.empty() && line.back() == '\r') line.remove_suffix(1);  // "\r\n"
        start = nl + 1;
        if (line.empty()) continue;

        const size_t eq = line.find(delimiter);
        int number = 0;
        // A line without "=", or with no number before it, holds no text.
        if (eq == std::string_view::npos || !engine::ParseInt(Trim(line.substr(0, eq)), number)) {
            out.emplace_back(0, "");
            continue;
        }
        out.emplace_back(number, ReplaceAll(TrimStart(line.substr(eq + delimiter.size())), "<br>", "\n"));
    }
    return out;
}

std::string SimpleLocalisation::GetString(int id, const std::string& defaultValue) {
    if (variables.empty() && engine::PlayerPrefs::HasKey(kPrefFileToLoad)) {
        const std::string name = engine::PlayerPrefs::GetString(kPrefFileToLoad);
        // A language whose file gives no entry is read once, not on every lookup.
        if (triedLanguage_ == name) return defaultValue;
        triedLanguage_ = name;
        const std::string text = GetLanguageText(name, LoadBuiltInText(name));
        if (text.empty()) engine::PlayerPrefs::DeleteKey(kPrefFileToLoad);
        else variables = ParseFileText(text);
    }
    if (variables.empty()) return defaultValue;
    for (const LangFileParametr& e : variables)
        if (e.id == id) return e.value;
    return defaultValue;
}

}  // namespace game
