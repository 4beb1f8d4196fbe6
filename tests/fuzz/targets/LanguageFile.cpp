// A language file: any bytes, as the player's own file in the data folder, load without harm
// and in time linear in their size; every entry written back in the file's form reads back as
// the same number and text (line breaks as "\n").
#include <string>

#include "engine/io/PlayerPrefs.h"
#include "fuzz/FuzzTarget.h"
#include "game/core/LangFileParametr.h"
#include "game/core/SimpleLocalisation.h"
#include "game/core/TextLines.h"
#include "support/FileBytes.h"

ZS_FUZZ_TARGET(LanguageFile) {
    using game::SimpleLocalisation;
    const std::string dir = fuzz::DataFolder();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    testsupport::WriteBytes(dir + "/Fuzz.txt", bytes);

    // Read as the game reads a remembered language on its first look-up.
    SimpleLocalisation::SwitchLanguage("");
    engine::PlayerPrefs::SetString(SimpleLocalisation::kPrefFileToLoad, "Fuzz");
    const std::string text = SimpleLocalisation::GetString(1, "none");
    const auto table = SimpleLocalisation::ParseFileText(SimpleLocalisation::GetLanguageText("Fuzz", std::nullopt));
    std::string want = "none";
    for (const auto& e : table)
        if (e.id == 1) {
            want = e.value;
            break;
        }
    ZS_FUZZ_CHECK(text == want, "the look-up differs from the parse of the file");

    for (const game::LangFileParametr& e : SimpleLocalisation::ParseFileText(bytes)) {
        const auto back = SimpleLocalisation::ParseFileText(e.ValueToFile());
        ZS_FUZZ_CHECK(back.size() == 1, "a written entry reads back as " + std::to_string(back.size()) + " entries");
        ZS_FUZZ_CHECK(back[0].id == e.id, "a written entry reads back with another number");
        ZS_FUZZ_CHECK(back[0].value == game::ReplaceAll(e.value, "\r\n", "\n"),
                      "a written entry reads back with another text");
    }
    SimpleLocalisation::SwitchLanguage("");
    engine::PlayerPrefs::Reload();
    return 0;
}
