// Texts in Russian or English: the language rule, the language file format, where a language
// file is found, and how a UI text localises itself.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/TestWorld.h"
#include "engine/io/Application.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/core/EventSimpleLocalisation.h"
#include "game/core/LangFileParametr.h"
#include "game/core/SimpleLocalisation.h"
#include "support/ChildProcess.h"

namespace fs = std::filesystem;
using game::LangFileParametr;
using game::SimpleLocalisation;

namespace {

// Binary mode keeps "\r\n" and a byte order mark as given, so the parser sees the exact bytes of a
// test. The temporary stream closes at the end of the statement, so the file is complete on
// return, and an earlier file of that name is replaced.
void WriteFile(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

// The data path, content path, language code, preferences and loaded table are shared by the whole
// process. Each test therefore gets its own folder tree and starts with an empty table, and
// TearDown puts the shared values back for whatever runs next in the same process.
class LocalisationTest : public ::testing::Test {
protected:
    void SetUp() override {
        oldData_ = engine::Application::persistentDataPath();
        oldContent_ = engine::Application::contentPath();
        root_ = fs::path(oldData_) /
                ("lang-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Removes what an interrupted earlier run may have left under the same test name, since a
        // stray language file would change which text wins.
        fs::remove_all(root_);
        engine::Application::SetDataPath((root_ / "data").string());
        engine::Application::SetContentPath((root_ / "content").string());
        // Comes after both paths are switched; TearDown keeps the same order when it switches them
        // back.
        engine::PlayerPrefs::Reload();
        // An empty text empties the table, so no entry from an earlier test can answer a look-up.
        SimpleLocalisation::SwitchLanguage("");
    }
    void TearDown() override {
        SimpleLocalisation::SwitchLanguage("");
        engine::Application::SetDataPath(oldData_);
        engine::Application::SetContentPath(oldContent_);
        engine::Application::SetLanguageCode("en");
        engine::PlayerPrefs::Reload();
        // The overload with an error code does not throw, so a failed clean-up cannot fail a test
        // that passed.
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    // The two places a language comes from: a file in the data folder, which wins, and the
    // built-in one under content/lang.
    fs::path DataFile(const std::string& name) const { return root_ / "data" / name; }
    fs::path BuiltInFile(const std::string& name) const { return root_ / "content" / "lang" / name; }

    std::string oldData_, oldContent_;
    fs::path root_;
};

TEST_F(LocalisationTest, RussianTextsForRussianUkrainianAndBelarusianOnly) {
    using L = engine::SystemLanguage;
    EXPECT_TRUE(SimpleLocalisation::IsRussian(L::Russian));
    EXPECT_TRUE(SimpleLocalisation::IsRussian(L::Ukrainian));
    EXPECT_TRUE(SimpleLocalisation::IsRussian(L::Belarusian));
    EXPECT_FALSE(SimpleLocalisation::IsRussian(L::English));
    EXPECT_FALSE(SimpleLocalisation::IsRussian(L::Other));

    struct Case {
        const char* code;
        bool russian;
    };
    // Goes the whole way from language code to system language to the rule, where the checks above
    // use the enum values directly.
    for (const Case& c : {Case{"ru", true}, Case{"uk", true}, Case{"be", true}, Case{"en", false}, Case{"de", false},
                          Case{"kk", false}}) {
        engine::Application::SetLanguageCode(c.code);
        EXPECT_EQ(SimpleLocalisation::IsRussian(engine::Application::systemLanguage()), c.russian) << c.code;
    }
}

TEST_F(LocalisationTest, FileLinesBecomeNumberedTexts) {
    struct Entry {
        int id;
        std::string value;
    };
    struct Case {
        const char* what;
        std::string text;
        std::vector<Entry> want;
    };
    // Blanks around the number and before the text are dropped, but those after the text stay:
    // "2=b  " gives "b  ". An empty line gives no entry, while a non-empty line without a readable
    // number still gives one with number 0.
    const Case cases[] = {
        {"<br> is a line break", "5=Hello<br>world", {{5, "Hello\nworld"}}},
        {"blanks around the number and before the text", "  7 =   x", {{7, "x"}}},
        {"\\r\\n lines and a trailing empty line", "1=a\r\n\r\n2=b  \r\n", {{1, "a"}, {2, "b  "}}},
        {"only the first = separates", "3=a=b", {{3, "a=b"}}},
        {"signs", "-4=neg\n+6=pos", {{-4, "neg"}, {6, "pos"}}},
        {"no = : number 0, no text", "just words\n8=y", {{0, ""}, {8, "y"}}},
        {"no number before =", "abc=x\n=y", {{0, ""}, {0, ""}}},
        {"a lone \\r stays in the text", "9=a\rb", {{9, "a\rb"}}},
        {"empty", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto got = SimpleLocalisation::ParseFileText(c.text);
        // Must stop the test on a mismatch, because the loop below indexes both lists by the same
        // i.
        ASSERT_EQ(got.size(), c.want.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].id, c.want[i].id);
            EXPECT_EQ(got[i].value, c.want[i].value);
        }
    }
}

TEST_F(LocalisationTest, WrittenEntriesReadBack) {
    // A line break is written as <br>, with "\r\n" counting as one break, so an entry always fills
    // a single line of the file.
    EXPECT_EQ(LangFileParametr(3, "first\nsecond").ToString(), "3=first<br>second");
    EXPECT_EQ(LangFileParametr(3, "first\r\nsecond").ValueToFile(), "3=first<br>second");
    EXPECT_TRUE(LangFileParametr(1, "").IsEmpty());

    // The round trip is not exact. This writes "-12=  lead<br>middle<br>end"; reading drops the
    // two blanks after the = and turns each <br> into "\n", so the "\r" is gone as well.
    const LangFileParametr written(-12, "  lead\r\nmiddle\nend");
    const auto back = SimpleLocalisation::ParseFileText(written.ToString());
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].id, -12);
    EXPECT_EQ(back[0].value, "lead\nmiddle\nend");
}

TEST_F(LocalisationTest, TheDataFolderFileWinsOverTheBuiltInOne) {
    WriteFile(BuiltInFile("English.txt"), "1=Built in\n2=Two\n3=Three\n");
    const auto builtIn = SimpleLocalisation::LoadBuiltInText("English");
    ASSERT_TRUE(builtIn.has_value());
    // With no file in the data folder the fallback comes back unchanged, and fullFileText stays
    // empty because it holds only text read from that folder.
    EXPECT_EQ(SimpleLocalisation::GetLanguageText("English", builtIn), *builtIn);
    EXPECT_EQ(SimpleLocalisation::fullFileText, "");

    // The literal is split after the byte order mark because a hex escape takes in every hex digit
    // that follows, and the "1" of "1=Mine" would become part of it.
    WriteFile(DataFile("English.txt"),
              "\xEF\xBB\xBF"
              "1=Mine\r\n2=Also mine");
    // The byte order mark is dropped, each line end becomes "\n", and the last line gains one it
    // did not have in the file.
    EXPECT_EQ(SimpleLocalisation::GetLanguageText("English", builtIn), "1=Mine\n2=Also mine\n");
    EXPECT_EQ(SimpleLocalisation::fullFileText, "1=Mine\n2=Also mine\n");
    // The asset's extension is changed to ".txt".
    EXPECT_EQ(SimpleLocalisation::GetLanguageText("English.bytes", std::nullopt), "1=Mine\n2=Also mine\n");

    EXPECT_EQ(SimpleLocalisation::GetLanguageText("Klingon", std::string("1=Fallback")), "1=Fallback");
    EXPECT_EQ(SimpleLocalisation::GetLanguageText("Klingon", std::nullopt), "");
    EXPECT_FALSE(SimpleLocalisation::LoadBuiltInText("Klingon").has_value());
}

TEST_F(LocalisationTest, TheRememberedLanguageLoadsOnTheFirstLookUp) {
    WriteFile(BuiltInFile("Russian.txt"), "1=Загрузка...\n2=Два<br>строки\n");
    EXPECT_EQ(SimpleLocalisation::GetString(1, "default"), "default");  // no table, no language

    // Setting the preference loads nothing by itself; the next GetString finds no table and
    // fetches the remembered language.
    engine::PlayerPrefs::SetString(SimpleLocalisation::kPrefFileToLoad, "Russian");
    EXPECT_EQ(SimpleLocalisation::GetString(2, "default"), "Два\nстроки");
    EXPECT_EQ(SimpleLocalisation::GetString(1, "default"), "Загрузка...");
    // A number missing from a loaded table gives the caller's default, just as a missing table
    // does.
    EXPECT_EQ(SimpleLocalisation::GetString(3, "default"), "default");

    // A remembered language that yields no text is forgotten.
    SimpleLocalisation::SwitchLanguage("");
    // No file of this name exists in either folder. The table was emptied just before, so the
    // look-up has to try the remembered name, and on failure it deletes the key.
    engine::PlayerPrefs::SetString(SimpleLocalisation::kPrefFileToLoad, "Gone");
    EXPECT_EQ(SimpleLocalisation::GetString(1, "default"), "default");
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(SimpleLocalisation::kPrefFileToLoad));
}

// A player's language file that is a FIFO or a link to a device falls back to the built-in
// texts without hanging or growing; one that gives no entry is read once, not at every look-up.
TEST_F(LocalisationTest, HostileLanguageFilesFallBackAndAreReadOnce) {
    WriteFile(BuiltInFile("English.txt"), "1=Built in\n");
    // An empty name gives the data folder itself. It has to exist first, as mkfifo and symlink do
    // not create parent folders.
    fs::create_directories(DataFile(""));
    struct Kind {
        const char* what;
        int (*make)(const char*);
    };
    const Kind kinds[] = {
        {"a FIFO", [](const char* p) { return ::mkfifo(p, 0644); }},
        {"a link to /dev/zero", [](const char* p) { return ::symlink("/dev/zero", p); }},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.what);
        // Both calls in the table fail if the path already exists. Removing a link deletes the
        // link, not the device it points to.
        fs::remove(DataFile("English.txt"));
        ASSERT_EQ(k.make(DataFile("English.txt").c_str()), 0);
        // Opening a FIFO that has no writer can block, and /dev/zero never ends, so the read runs
        // in a child process where a hang or runaway growth cannot take the test run with it. Exit
        // code 0 means the built-in text came back.
        const testsupport::ChildResult r = testsupport::RunInChild(
            [] {
                return SimpleLocalisation::GetLanguageText("English", SimpleLocalisation::LoadBuiltInText("English")) ==
                               "1=Built in\n"
                           ? 0
                           : 1;
            },
            false, 10);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_NE(r.err.find("(not a regular file); the built-in texts are used"), std::string::npos) << r.err;
    }

    // Only line ends, so the file is found and read but yields no entry.
    WriteFile(DataFile("Blank.txt"), "\n\r\n\n");
    engine::PlayerPrefs::SetString(SimpleLocalisation::kPrefFileToLoad, "Blank");
    EXPECT_EQ(SimpleLocalisation::GetString(1, "default"), "default");
    // The file now has text for number 1, so still getting the default below proves that the empty
    // result was kept and the file not opened again.
    WriteFile(DataFile("Blank.txt"), "1=Later\n");
    EXPECT_EQ(SimpleLocalisation::GetString(1, "default"), "default") << "read again at a look-up";

    // Four megabytes of line-break marks read in one pass.
    std::string marks;
    // 1 << 20 marks of four characters are 4,194,304 bytes and must shrink to 1,048,576 line
    // breaks. Replacing them in place one at a time would move the rest of the text on each mark,
    // which gets very slow at this size.
    for (int i = 0; i < 1 << 20; ++i) marks += "<br>";
    const auto entries = SimpleLocalisation::ParseFileText("1=" + marks + "end");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].value, std::string(1 << 20, '\n') + "end");
}

TEST_F(LocalisationTest, ARememberedNameNeverReachesOutsideItsFolders) {
    WriteFile(DataFile("English.txt"), "1=Inside\n");
    WriteFile(root_ / "outside" / "English.txt", "1=Outside\n");
    // Lies one level above content/lang, exactly where "../secret" would lead if it were simply
    // joined to the built-in folder.
    WriteFile(root_ / "content" / "secret.txt", "1=Secret\n");

    struct Case {
        const char* name;
        const char* want;
    };
    const Case cases[] = {
        {"../outside/English", "Inside"},
        {"..\\outside\\English.txt", "Inside"},
        {"../secret", "default"},  // content/secret.txt is no built-in language
        {"..", "default"},
        {"", "default"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the table so that each name is really loaded; otherwise "Inside" from the row
        // before would answer.
        SimpleLocalisation::SwitchLanguage("");
        engine::PlayerPrefs::SetString(SimpleLocalisation::kPrefFileToLoad, c.name);
        EXPECT_EQ(SimpleLocalisation::GetString(1, "default"), c.want);
    }
}

TEST_F(LocalisationTest, SwitchingRemembersTheLanguageAtOnce) {
    SimpleLocalisation::SwitchLanguage("English", "1=Hi\n2=There");
    EXPECT_EQ(SimpleLocalisation::GetString(2, "d"), "There");
    // Drops the values in memory, so the check below passes only if the switch itself had already
    // saved the name.
    engine::PlayerPrefs::Reload();  // what the file holds
    EXPECT_EQ(engine::PlayerPrefs::GetString(SimpleLocalisation::kPrefFileToLoad), "English");

    // With one argument the string is the table's text, not a language name, so the remembered
    // name stays "English".
    SimpleLocalisation::SwitchLanguage("1=Other");
    EXPECT_EQ(SimpleLocalisation::GetString(1, "d"), "Other");
    EXPECT_EQ(engine::PlayerPrefs::GetString(SimpleLocalisation::kPrefFileToLoad), "English");
}

TEST_F(LocalisationTest, AUiTextTakesItsLanguageOnceAndTheComponentGoes) {
    struct Case {
        const char* code;
        const char* table;  // language file text
        const char* shown;
        const char* eng;
        const char* russian;
        const char* want;
    };
    // The shown text is searched for either editor text, and the found part is replaced while the
    // rest stays: "Очки: 5" with "7=Points" becomes "Points: 5". If neither is found, as in
    // "Other", the file's text replaces the whole.
    const Case cases[] = {
        // Whole texts.
        {"en", "", "Play", "Play", "Играть", "Play"},
        {"ru", "", "Play", "Play", "Играть", "Играть"},
        {"uk", "", "Играть", "Play", "Играть", "Играть"},
        {"en", "", "Играть", "Play", "Играть", "Play"},
        // Part of a text.
        {"ru", "", "Score: 5", "Score", "Очки", "Очки: 5"},
        {"en", "", "Score: 5", "Score", "Очки", "Score"},
        {"ru", "", "Очки: 5", "Score", "Очки", "Очки: 5"},
        {"en", "", "Очки: 5", "Score", "Очки", "Score: 5"},
        {"be", "", "Score Score", "Score", "Очки", "Очки Очки"},
        // The language file wins over both editor texts.
        {"ru", "7=Points", "Play", "Play", "Играть", "Points"},
        {"en", "7=Points", "Score: 5", "Score", "Очки", "Points: 5"},
        {"en", "7=Points", "Очки: 5", "Score", "Очки", "Points: 5"},
        {"en", "7=Points", "Other", "Score", "Очки", "Points"},
        {"en", "7=Points", "", "Score", "Очки", "Points"},
        // An empty editor text is found nowhere, so nothing is replaced by it.
        {"en", "7=Points", "abc", "", "", "Points"},
        {"ru", "7=Points", "x: 5", "", "x", "Points: 5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " '" + c.shown + "' table '" + c.table + "'");
        engine::Application::SetLanguageCode(c.code);
        // An empty table string clears the previous row's entries, so those rows fall back on the
        // two editor texts.
        SimpleLocalisation::SwitchLanguage(c.table);
        engine::TestWorld world;
        engine::GameObject* go = nullptr;
        SimpleLocalisation* loc = nullptr;
        {
            // The fields are filled in while the scope is open, and the text is already localised
            // when it closes, before any step runs.
            engine::BuildScope build;
            go = engine::GameObject::Create("label");
            go->AddComponent<engine::Text>()->SetText(c.shown);
            loc = go->AddComponent<SimpleLocalisation>();
            loc->id = 7;
            loc->eng = c.eng;
            loc->russian = c.russian;
        }
        EXPECT_EQ(go->GetComponent<engine::Text>()->text(), c.want);
        // Holds for the row where the whole shown text equals eng and the file has number 7: the
        // file's text then overwrites both editor texts too.
        if (*c.table && std::string(c.shown) == c.eng) {
            EXPECT_EQ(loc->eng, "Points");
            EXPECT_EQ(loc->russian, "Points");
        }
        // The component goes with the step, not at once, and its removal must leave the localised
        // text in place.
        world.Step();
        EXPECT_EQ(go->GetComponent<SimpleLocalisation>(), nullptr);
        EXPECT_EQ(go->GetComponent<engine::Text>()->text(), c.want);
    }
}

TEST_F(LocalisationTest, WithoutATextComponentNothingHappensButTheRemoval) {
    engine::TestWorld world;
    engine::GameObject* go = engine::GameObject::Create("bare");
    go->AddComponent<SimpleLocalisation>();
    world.Step();
    EXPECT_EQ(go->GetComponent<SimpleLocalisation>(), nullptr);
}

TEST_F(LocalisationTest, HashOfTheTwoTexts) {
    struct Case {
        const char* eng;
        const char* russian;
        int want;
    };
    // "abc" with "" and "ab" with "c" give the same number, so the hash is taken over the two
    // texts joined and does not tell where one ends.
    for (const Case& c : {Case{"", "", 957150}, Case{"abc", "", 413834}, Case{"ab", "c", 413834}}) {
        SimpleLocalisation l;
        l.eng = c.eng;
        l.russian = c.russian;
        EXPECT_EQ(l.GetIntHashCode(), c.want) << c.eng << "|" << c.russian;
    }
    SimpleLocalisation ru;
    ru.russian = "Очки";
    const int h = ru.GetIntHashCode();
    // For text outside ASCII only the range is checked: 0 to 999999, never negative.
    EXPECT_GE(h, 0);
    EXPECT_LT(h, 1000000);
}

TEST_F(LocalisationTest, TheEventFollowsTheSystemLanguage) {
    struct Case {
        const char* code;
        bool russian;
    };
    for (const Case& c : {Case{"ru", true}, Case{"uk", true}, Case{"be", true}, Case{"en", false}, Case{"fr", false}}) {
        SCOPED_TRACE(c.code);
        engine::Application::SetLanguageCode(c.code);
        engine::TestWorld world;
        int ru = 0, en = 0;
        {
            engine::BuildScope build;
            auto* ev = engine::GameObject::Create("ev")->AddComponent<game::EventSimpleLocalisation>();
            // The listeners are added inside the scope because the event fires by the time it
            // closes; added later, they would miss it.
            ev->russian.Add([&] { ++ru; });
            ev->english.Add([&] { ++en; });
        }
        EXPECT_EQ(ru, c.russian ? 1 : 0);
        EXPECT_EQ(en, c.russian ? 0 : 1);
    }

    engine::TestWorld world;
    int fired = 0;
    game::EventSimpleLocalisation* ev = nullptr;
    {
        engine::BuildScope build;
        ev = engine::GameObject::Create("quiet")->AddComponent<game::EventSimpleLocalisation>();
        // Turns off the automatic firing only; calling Invoke by name still runs the event. The
        // language code is still "fr" from the last loop row, so the English list is the one that
        // fires.
        ev->invoke = false;
        ev->english.Add([&] { ++fired; });
    }
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(ev->CallMethod("Invoke", {}));
    EXPECT_EQ(fired, 1);
}

TEST_F(LocalisationTest, TheShippedLanguagesCarryTheSameNumbers) {
    // SetUp pointed the content path at an empty test folder; this goes back to the real one to
    // read the shipped files.
    engine::Application::SetContentPath(oldContent_);
    const auto en = SimpleLocalisation::LoadBuiltInText("English");
    const auto ru = SimpleLocalisation::LoadBuiltInText("Russian");
    ASSERT_TRUE(en.has_value());
    ASSERT_TRUE(ru.has_value());
    const auto enTable = SimpleLocalisation::ParseFileText(*en);
    const auto ruTable = SimpleLocalisation::ParseFileText(*ru);
    ASSERT_FALSE(enTable.empty());
    // Equal sizes let the loop index both tables with i, and they must also list their numbers in
    // the same order.
    ASSERT_EQ(enTable.size(), ruTable.size());
    for (size_t i = 0; i < enTable.size(); ++i) {
        // A line without a readable number parses as 0, so this also catches a malformed line in
        // the shipped file.
        EXPECT_GT(enTable[i].id, 0);
        EXPECT_EQ(enTable[i].id, ruTable[i].id);
        EXPECT_FALSE(enTable[i].IsEmpty());
        EXPECT_FALSE(ruTable[i].IsEmpty());
        // Compares each pair once to rule out a repeated number. Checking the English table is
        // enough, since the Russian numbers were matched to it row by row.
        for (size_t j = 0; j < i; ++j) EXPECT_NE(enTable[i].id, enTable[j].id);
    }
}

}  // namespace
