// The save store: its table rules, its file in every form it may find, and that no write,
// failed or killed halfway, costs an entry of the last good file.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/io/Application.h"
#include "game/core/PrefsFile.h"
#include "game/core/Utf16.h"
#include "support/ChildProcess.h"

namespace fs = std::filesystem;
using game::PrefsFile;

namespace {

class PrefsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        oldDir_ = engine::Application::persistentDataPath();
        dir_ = oldDir_ + "/prefs-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        engine::Application::SetDataPath(dir_);
        PrefsFile::Reload();
    }
    void TearDown() override {
        PrefsFile::Reload();
        engine::Application::SetDataPath(oldDir_);
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    static std::string Path() { return PrefsFile::FilePath(); }
    static void WriteRaw(const std::string& data) {
        std::ofstream f(Path(), std::ios::binary | std::ios::trunc);
        f << data;
    }
    static std::string ReadRaw() {
        std::ifstream f(Path(), std::ios::binary);
        std::ostringstream s;
        s << f.rdbuf();
        return s.str();
    }
    // A file of these lines, each scrambled with `code` (0: plain).
    static std::string FileOf(const std::vector<std::string>& lines, int code) {
        std::string out;
        for (const auto& l : lines) out += (code ? PrefsFile::Crypt(l, code) : l) + "\n";
        return out;
    }
    // Reads the file afresh, as the next run of the game would.
    static void Restart() { PrefsFile::Reload(); }

    std::string oldDir_;
    std::string dir_;
};

TEST_F(PrefsFileTest, WithoutAFileValuesLiveInMemoryAndTheFirstSaveCreatesIt) {
    PrefsFile::SetInt("levels.level", 5);
    EXPECT_EQ(PrefsFile::GetInt("levels.level", 1), 5);
    EXPECT_EQ(PrefsFile::GetInt("never.set", 1), 1);
    EXPECT_FALSE(PrefsFile::isLoaded);
    EXPECT_FALSE(fs::exists(Path()));

    EXPECT_TRUE(PrefsFile::Save());
    EXPECT_TRUE(fs::exists(Path()));
    Restart();
    EXPECT_EQ(PrefsFile::GetInt("levels.level", 1), 5);
    EXPECT_TRUE(PrefsFile::isLoaded);
}

TEST_F(PrefsFileTest, TypedGettersReadStoredTexts) {
    struct Case {
        const char* text;
        int asInt;
        float asFloat;
        bool asBool;
    };
    const Case cases[] = {
        {"abc", 0, 0.0f, false},   // present but no number: 0, not the default
        {"True", 0, 0.0f, false},  // only the exact "true" is true
        {"true", 0, 0.0f, true},  {"12", 12, 12.0f, false}, {"-3.25", 0, -3.25f, false}, {"", 0, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        PrefsFile::SetString("k", c.text);
        EXPECT_EQ(PrefsFile::GetInt("k", 7), c.asInt);
        EXPECT_EQ(PrefsFile::GetFloat("k", 7.0f), c.asFloat);
        EXPECT_EQ(PrefsFile::GetBool("k", !c.asBool), c.asBool);
    }
    EXPECT_TRUE(PrefsFile::GetBool("absent", true));
    EXPECT_EQ(PrefsFile::GetFloat("absent", 2.5f), 2.5f);
    EXPECT_EQ(PrefsFile::GetString("absent", "d"), "d");
    EXPECT_EQ(PrefsFile::GetString("absent"), "");
}

// A comma-decimal locale must neither change what is written nor how it is read back.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

TEST_F(PrefsFileTest, NumbersKeepOneTextFormWhateverTheLocale) {
    const std::locale before = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    const float values[] = {1.5f, -0.1f, 3.4028235e38f, 1e-7f, 0.3f, 16777217.0f};
    for (float v : values) {
        PrefsFile::SetFloat("f", v);
        EXPECT_EQ(PrefsFile::GetString("f").find(','), std::string::npos) << PrefsFile::GetString("f");
        EXPECT_EQ(PrefsFile::GetFloat("f", 0.0f), v);
    }
    PrefsFile::SetFloat("f", 1.5f);
    PrefsFile::SetInt("i", -2147483647 - 1);
    EXPECT_EQ(PrefsFile::GetString("f"), "1.5");
    ASSERT_TRUE(PrefsFile::Save());
    Restart();
    EXPECT_EQ(PrefsFile::GetFloat("f", 0.0f), 1.5f);
    EXPECT_EQ(PrefsFile::GetInt("i", 0), -2147483647 - 1);
    std::locale::global(before);
}

TEST_F(PrefsFileTest, Vector3IsFlooredToItsStepAndNeedsExactlyThreeParts) {
    PrefsFile::SetVector3("v", engine::Vector3(1.234f, -0.5f, 2.0f), 100.0f);
    EXPECT_EQ(PrefsFile::GetString("v"), "1.23%-0.5%2");
    engine::Vector3 v = PrefsFile::GetVector3("v", engine::Vector3(9, 9, 9));
    EXPECT_EQ(v.x, 1.23f);
    EXPECT_EQ(v.y, -0.5f);
    EXPECT_EQ(v.z, 2.0f);

    PrefsFile::SetVector3("neg", engine::Vector3(-1.231f, 0.009f, 5.5f), 100.0f);  // floor, not cut
    EXPECT_EQ(PrefsFile::GetString("neg"), "-1.24%0%5.5");

    const engine::Vector3 def(7, 8, 9);
    struct Case {
        const char* text;
        engine::Vector3 want;
    };
    const Case cases[] = {
        {"1%2", def},
        {"1%2%3%4", def},
        {"", def},
        {"123", def},
        {"1%%x", engine::Vector3(1, 0, 0)},  // unreadable parts are 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        PrefsFile::SetString("v", c.text);
        engine::Vector3 got = PrefsFile::GetVector3("v", def);
        EXPECT_EQ(got.x, c.want.x);
        EXPECT_EQ(got.y, c.want.y);
        EXPECT_EQ(got.z, c.want.z);
    }
}

TEST_F(PrefsFileTest, SaveWritesOnlyAfterAChange) {
    // The first call of a process: nothing loaded, nothing changed, the file stays as it is.
    WriteRaw(FileOf({"a:1"}, 0));
    EXPECT_FALSE(PrefsFile::Save());
    EXPECT_EQ(ReadRaw(), "a:1\n");

    // Any access loads, and the first save after a load rewrites the file.
    EXPECT_EQ(PrefsFile::GetString("a"), "1");
    EXPECT_TRUE(PrefsFile::Save());
    EXPECT_EQ(ReadRaw(), FileOf({"a:1"}, PrefsFile::writerCode));

    // No change since: no write, and the answer of the last write.
    fs::remove(Path());
    EXPECT_TRUE(PrefsFile::Save());
    EXPECT_FALSE(fs::exists(Path()));

    // Setting the same value is no change either.
    PrefsFile::SetString("a", "1");
    EXPECT_TRUE(PrefsFile::Save());
    EXPECT_FALSE(fs::exists(Path()));
}

TEST_F(PrefsFileTest, AFailedWriteAnswersFalseAndTheNextSaveRetries) {
    PrefsFile::SetString("money", "150");
    ASSERT_TRUE(PrefsFile::Save());
    PrefsFile::SetString("money", "300");
    // Nothing can be renamed onto a folder: the write fails as on a broken device.
    fs::remove(Path());
    fs::create_directory(Path());

    EXPECT_FALSE(PrefsFile::Save());
    EXPECT_FALSE(PrefsFile::Save());  // still changed: it tries again and fails again
    EXPECT_TRUE(game::PrefsFileEntry::makeSaveFile);

    fs::remove(Path());
    EXPECT_TRUE(PrefsFile::Save());
    Restart();
    EXPECT_EQ(PrefsFile::GetString("money"), "300");
    // No temporary file is left behind by the failed writes.
    int files = 0;
    for (auto& e : fs::directory_iterator(dir_)) files += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1);
}

TEST_F(PrefsFileTest, DeletedSlotsAreRefilledFirst) {
    PrefsFile::SetString("a", "1");
    PrefsFile::SetString("b", "2");
    PrefsFile::SetString("c", "3");
    PrefsFile::DeleteKey("b");
    EXPECT_FALSE(PrefsFile::HasKey("b"));
    EXPECT_TRUE(game::PrefsFileEntry::variables[1].IsEmpty());
    PrefsFile::SetString("d", "4");
    EXPECT_EQ(PrefsFile::GetFullTextFile("\n"), "a:1\nd:4\nc:3\n");
}

TEST_F(PrefsFileTest, DeleteKeyContainsRemovesEveryNameHoldingTheText) {
    for (const char* k : {"run", "run.score", "xrunx", "Run.kills", "other"}) PrefsFile::SetString(k, "v");
    ASSERT_TRUE(PrefsFile::Save());
    PrefsFile::HasKey("run");  // loads the file just written
    ASSERT_TRUE(PrefsFile::Save());
    PrefsFile::DeleteKeyContains("");  // deletes nothing rather than everything
    EXPECT_FALSE(game::PrefsFileEntry::makeSaveFile);
    EXPECT_EQ(PrefsFile::GetFullTextFile("|"), "run:v|run.score:v|xrunx:v|Run.kills:v|other:v|");
    PrefsFile::DeleteKeyContains("run");
    EXPECT_EQ(PrefsFile::GetFullTextFile("|"), "Run.kills:v|other:v|");
    EXPECT_TRUE(game::PrefsFileEntry::makeSaveFile);
}

TEST_F(PrefsFileTest, AFullTableDropsNewKeysAndKeepsAllItHolds) {
    for (int i = 0; i < 1000; ++i) PrefsFile::SetInt("key" + std::to_string(i), i);
    PrefsFile::SetInt("key1000", 1000);
    EXPECT_FALSE(PrefsFile::HasKey("key1000"));
    PrefsFile::SetInt("key999", -1);  // an existing key still takes a new value
    ASSERT_TRUE(PrefsFile::Save());
    Restart();
    for (int i = 0; i < 999; ++i) ASSERT_EQ(PrefsFile::GetInt("key" + std::to_string(i), -5), i) << i;
    EXPECT_EQ(PrefsFile::GetInt("key999", -5), -1);
    EXPECT_FALSE(PrefsFile::HasKey("key1000"));
}

TEST_F(PrefsFileTest, AFileInTheOlderCodeIsReadAndRewrittenInTheWritersCode) {
    WriteRaw(FileOf({"levels.score:12.5", "name:Вася 😀"}, PrefsFile::olderCode));
    EXPECT_EQ(PrefsFile::GetFloat("levels.score", 0), 12.5f);
    EXPECT_EQ(PrefsFile::GetString("name"), "Вася 😀");
    ASSERT_TRUE(PrefsFile::Save());
    EXPECT_EQ(ReadRaw(), FileOf({"levels.score:12.5", "name:Вася 😀"}, PrefsFile::writerCode));
}

TEST_F(PrefsFileTest, FileLinesBecomeSlots) {
    struct Case {
        const char* what;
        std::string file;
        std::string table;  // GetFullTextFile("|") after loading
    };
    std::string longFile;
    for (int i = 0; i < 1005; ++i) longFile += "k" + std::to_string(i) + ":" + std::to_string(i) + "\n";
    const Case cases[] = {
        {"plain text", "a:1\r\nb:2\rc:3\n", "a:1|b:2|c:3|"},
        {"first line empty: plain", "\na:1\n", "a:1|"},
        {"duplicates: the first wins", "k:first\nk:second\nz:1\n", "k:first|z:1|"},
        {"two colons", "key:part:rest\n", "key:part:rest|"},
        {"lines without a name or colon", "nothing\n:v\na:1\n", "a:1|"},
        {"empty file", "", ""},
        {"byte order mark",
         "\xEF\xBB\xBF"
         "a:1\n",
         "a:1|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        WriteRaw(c.file);
        EXPECT_EQ(PrefsFile::GetFullTextFile("|"), c.table);
        EXPECT_TRUE(PrefsFile::isLoaded);
    }
    // Slot i holds line i, so a skipped line leaves a slot for the next new key.
    Restart();
    WriteRaw("k:first\nk:second\nz:1\n");
    PrefsFile::SetString("n", "new");
    EXPECT_EQ(PrefsFile::GetFullTextFile("|"), "k:first|n:new|z:1|");

    Restart();
    WriteRaw(longFile);
    EXPECT_TRUE(PrefsFile::HasKey("k999"));
    EXPECT_FALSE(PrefsFile::HasKey("k1000"));

    // An empty table is saved as an empty file.
    Restart();
    WriteRaw("");
    PrefsFile::HasKey("x");
    ASSERT_TRUE(PrefsFile::Save());
    EXPECT_EQ(ReadRaw(), "");
}

// The first line picks the reading for the whole file. Whatever printable text a first entry
// holds, a file in each of the three forms must be read in that form.
TEST_F(PrefsFileTest, TheFirstLineTestNeverMistakesTheForm) {
    std::vector<std::string> marks;
    for (char c = 0x20; c < 0x7F; ++c)
        if (c != ':') marks.emplace_back(1, c);
    for (const char* m : {"Ж", "ё", "€", "😀", "\t", "\u00A0"}) marks.emplace_back(m);

    struct Form {
        const char* what;
        int code;
    };
    const Form forms[] = {{"plain", 0}, {"writer", PrefsFile::writerCode}, {"older", PrefsFile::olderCode}};
    for (const Form& f : forms) {
        for (const std::string& m : marks) {
            const std::string key = "key" + m;
            // An older-code line that would hold a line break could never have been written.
            if (f.code == PrefsFile::olderCode &&
                PrefsFile::Crypt(key + ":val" + m, f.code).find_first_of("\r\n") != std::string::npos)
                continue;
            SCOPED_TRACE(std::string(f.what) + " with '" + m + "'");
            Restart();
            WriteRaw(FileOf({key + ":val" + m, "second:2"}, f.code));
            EXPECT_EQ(PrefsFile::GetString(key), "val" + m);
            EXPECT_EQ(PrefsFile::GetString("second"), "2");
        }
    }
}

TEST_F(PrefsFileTest, EntriesWithLineBreaksAndSurrogatePairsSurvive) {
    const std::string texts[] = {"two\nlines", "dos\r\nlineas", "cr\ronly", "emoji 😀 and 𝄞", "Ёжик"};
    for (size_t i = 0; i < std::size(texts); ++i) PrefsFile::SetString("t" + std::to_string(i), texts[i]);
    ASSERT_TRUE(PrefsFile::Save());
    Restart();
    for (size_t i = 0; i < std::size(texts); ++i) EXPECT_EQ(PrefsFile::GetString("t" + std::to_string(i)), texts[i]);

    // No unit of text scrambles into a line break, and no surrogate out of its class.
    for (char32_t u = 0; u < 0x10000; ++u) {
        if (u >= 0x80 && u < 0xA0) continue;  // C1 controls are not text
        const auto w = static_cast<char16_t>(u ^ PrefsFile::writerCode);
        ASSERT_TRUE(w != u'\n' && w != u'\r') << std::hex << static_cast<unsigned>(u);
        for (int code : {PrefsFile::writerCode, PrefsFile::olderCode}) {
            const bool was = u >= 0xD800 && u < 0xDC00;
            const bool is = (u ^ code) >= 0xD800 && (u ^ code) < 0xDC00;
            ASSERT_EQ(was, is) << std::hex << static_cast<unsigned>(u);
        }
    }
}

// A save killed halfway through its write must leave the last good file whole.
TEST_F(PrefsFileTest, ASaveKilledMidWriteLosesNoEntryOfTheLastGoodSave) {
    auto value = [](int i, const char* tag) {
        return std::string(tag) + std::string(200, 'a' + i % 26) + std::to_string(i);
    };
    for (int i = 0; i < 1000; ++i) PrefsFile::SetString("key" + std::to_string(i), value(i, "old"));
    ASSERT_TRUE(PrefsFile::Save());
    const std::string good = ReadRaw();
    for (int i = 0; i < 1000; ++i) PrefsFile::SetString("key" + std::to_string(i), value(i, "new"));

    const auto k = testsupport::KillMidWrite([] { PrefsFile::Save(); },
                                             [](pid_t pid) { return Path() + ".tmp" + std::to_string(pid); });
    ::unlink(k.tmp.c_str());
    ASSERT_TRUE(k.wrote) << "the save never wrote to " << k.tmp;
    ASSERT_TRUE(k.killed) << "the save finished before the kill";
    EXPECT_EQ(ReadRaw(), good);
    Restart();
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(PrefsFile::GetString("key" + std::to_string(i)), value(i, "old")) << i;
}

// A damaged first line must not pick a reading that loses the rest of the file; a file that
// lost lines on reading is kept beside the new one when the game saves.
TEST_F(PrefsFileTest, ADamagedFirstLineKeepsTheOtherEntries) {
    for (int i = 0; i < 39; ++i) PrefsFile::SetString("key" + std::to_string(i), "v" + std::to_string(i));
    ASSERT_TRUE(PrefsFile::Save());
    const std::string good = ReadRaw();
    std::string oneByte = good;
    oneByte[oneByte.find("\xC2\xA4") + 1] = '\xA5';  // the scrambled ":" of the first line becomes ";"

    std::string from1, from0;
    for (int i = 1; i < 39; ++i) from1 += "key" + std::to_string(i) + ":v" + std::to_string(i) + "|";
    from0 = "key0:v0|" + from1;
    struct Case {
        const char* what;
        std::string file;
        std::string table;
        bool keptAside;
    };
    const Case cases[] = {
        {"one damaged byte in the first line", oneByte, from1, true},
        {"an empty first line", "\n" + good, from0, false},
        {"a binary first line", std::string("\x01\xFE\xFF\x00 junk\n", 10) + good, from0, true},
        {"a first line that passes the older-code test", PrefsFile::Crypt("x:y", PrefsFile::olderCode) + "\n" + good,
         from0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        fs::remove(Path() + ".bad");
        WriteRaw(c.file);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(PrefsFile::GetFullTextFile("|"), c.table);
        ASSERT_TRUE(PrefsFile::Save());
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(fs::exists(Path() + ".bad"), c.keptAside) << err;
        if (c.keptAside) {
            std::ifstream f(Path() + ".bad", std::ios::binary);
            std::ostringstream kept;
            kept << f.rdbuf();
            EXPECT_EQ(kept.str(), c.file);
            EXPECT_NE(err.find(" lines read; the file is kept as " + Path() + ".bad"), std::string::npos) << err;
        }
        Restart();
        EXPECT_EQ(PrefsFile::GetFullTextFile("|"), c.table);
    }
}

}  // namespace
