// Both stores of the data folder, the game's save file and the engine's preferences, against
// hostile files: one that cannot be read is never replaced, one that is no regular file neither
// hangs the start nor grows memory, one over the size cap is kept aside before it is replaced,
// and the temporary files of killed saves vanish on the next load.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/io/Application.h"
#include "engine/io/PlayerPrefs.h"
#include "game/core/PrefsFile.h"
#include "support/ChildProcess.h"
#include "support/FileBytes.h"

namespace fs = std::filesystem;
using game::PrefsFile;
using testsupport::Occurrences;
using testsupport::RunInChild;

namespace {

// One row of calls per store, so that each test runs the same body against both. Plain function
// pointers are enough because the lambdas in the table capture nothing.
struct Store {
    const char* name;
    std::string (*path)();
    void (*set)(const std::string&, const std::string&);
    std::string (*get)(const std::string&);
    bool (*save)();
    void (*restart)();
    // Largest file size the store still reads; one byte more counts as too large.
    size_t cap;
};

// The setters and getters are wrapped to fit one signature. A missing key reads as "" from either
// store, which the tests use to tell that an entry was not loaded.
const Store kStores[] = {
    {"save file", PrefsFile::FilePath, [](const std::string& k, const std::string& v) { PrefsFile::SetString(k, v); },
     [](const std::string& k) { return PrefsFile::GetString(k); }, PrefsFile::Save, PrefsFile::Reload,
     PrefsFile::kMaxFileBytes},
    {"preferences", engine::PlayerPrefs::FilePath,
     [](const std::string& k, const std::string& v) { engine::PlayerPrefs::SetString(k, v); },
     [](const std::string& k) { return engine::PlayerPrefs::GetString(k, ""); }, engine::PlayerPrefs::Save,
     engine::PlayerPrefs::Reload, engine::PlayerPrefs::kMaxFileBytes},
};

class StoredFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        oldDir_ = engine::Application::persistentDataPath();
        dir_ = oldDir_ + "/stored-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // The ordinary user of the child processes writes here too.
        fs::permissions(dir_, fs::perms::all);
        engine::Application::SetDataPath(dir_);
        // Both stores keep their state in statics, so this comes after the path change: the next
        // access then loads from the new folder and not from an earlier test's table.
        for (const Store& s : kStores) s.restart();
    }
    void TearDown() override {
        for (const Store& s : kStores) s.restart();
        engine::Application::SetDataPath(oldDir_);
        // With an error code the removal cannot throw out of the teardown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // A store file of 39 entries, written by the store itself.
    static void Fill(const Store& s) {
        // Gives key0:v0 up to key38:v38. The restart at the end drops the table, so the next
        // access has to read the file.
        for (int i = 0; i < 39; ++i) s.set("key" + std::to_string(i), "v" + std::to_string(i));
        ASSERT_TRUE(s.save());
        s.restart();
    }
    std::string oldDir_, dir_;
};

TEST_F(StoredFilesTest, AFileThatCannotBeReadKeepsItsBytesAfterASave) {
    for (const Store& s : kStores) {
        SCOPED_TRACE(s.name);
        Fill(s);
        const std::string before = testsupport::ReadBytes(s.path());
        // Mode 0 blocks reading, but a rename onto the file needs write permission on the folder
        // only. A save could therefore still replace it, and the store itself must refuse.
        ASSERT_EQ(::chmod(s.path().c_str(), 0), 0);
        const testsupport::ChildResult r = RunInChild(
            [&s] {
                s.set("new", "1");
                const bool first = s.save();
                // The new key proves that the table works in memory, the empty key5 that nothing
                // came from the file.
                const bool inMemory = s.get("new") == "1" && s.get("key5").empty();
                const bool second = s.save();
                return first || second ? 1 : inMemory ? 0 : 2;
            },
            true);
        ::chmod(s.path().c_str(), 0644);
        EXPECT_EQ(r.exitCode, 0) << "1: a save answered true, 2: the run did not work in memory\n" << r.err;
        // Exactly one message, although the child sets, reads and saves twice.
        EXPECT_EQ(Occurrences(r.err, "cannot read " + s.path() + " (Permission denied)"), 1) << r.err;
        EXPECT_EQ(testsupport::ReadBytes(s.path()), before);
        s.restart();
        // key38 is the last entry written, so finding it shows the file is still readable to its
        // end.
        EXPECT_EQ(s.get("key38"), "v38");
    }
}

TEST_F(StoredFilesTest, AFileThatIsNoRegularFileNeitherHangsNorGrows) {
    struct Kind {
        const char* what;
        void (*make)(const std::string& path);
        // Gets the result of lstat, so a link is judged itself and not by its target.
        bool (*still)(const struct stat&);
    };
    const Kind kinds[] = {
        {"a FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0666), 0); },
         [](const struct stat& st) { return S_ISFIFO(st.st_mode); }},
        {"a link to /dev/zero", [](const std::string& p) { ASSERT_EQ(::symlink("/dev/zero", p.c_str()), 0); },
         [](const struct stat& st) { return S_ISLNK(st.st_mode); }},
        {"a folder", [](const std::string& p) { ASSERT_TRUE(fs::create_directory(p)); },
         [](const struct stat& st) { return S_ISDIR(st.st_mode); }},
    };
    for (const Store& s : kStores) {
        for (const Kind& k : kinds) {
            SCOPED_TRACE(std::string(s.name) + " as " + k.what);
            s.restart();
            k.make(s.path());
            // In a child with a time limit: a read that hangs or never ends fails here.
            const testsupport::ChildResult r = RunInChild(
                [&s] {
                    s.set("k", "v");
                    // Exit code 1 means the save claimed success, 2 that the value was lost from
                    // memory, 0 that both are right.
                    return s.save() ? 1 : s.get("k") == "v" ? 0 : 2;
                },
                false, 10);
            EXPECT_EQ(r.exitCode, 0) << r.err;
            EXPECT_EQ(Occurrences(r.err, "cannot read " + s.path() + " (not a regular file)"), 1) << r.err;
            struct stat st {};
            // stat would follow the link and report the device /dev/zero, and the link check would
            // fail.
            ASSERT_EQ(::lstat(s.path().c_str(), &st), 0);
            EXPECT_TRUE(k.still(st)) << "it was replaced";
            // Clears the path for the next kind, as mkfifo, symlink and create_directory need a
            // free name. A link is removed without touching its target.
            fs::remove_all(s.path());
        }
    }
}

TEST_F(StoredFilesTest, AFileOverTheCapIsKeptAsideAndReplaced) {
    for (const Store& s : kStores) {
        SCOPED_TRACE(s.name);
        s.restart();
        {
            const int fd = ::open(s.path().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ASSERT_GE(fd, 0);
            // A real entry of 7 bytes at the front: a store that read the start of the file
            // despite its size could find key0.
            ASSERT_EQ(::pwrite(fd, "key0:v\n", 7, 0), 7);
            ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(s.cap) + 1), 0);  // sparse: costs no disk
            ::close(fd);
        }
        ::testing::internal::CaptureStderr();
        s.set("k", "v");
        EXPECT_EQ(s.get("key0"), "") << "read though over the cap";
        EXPECT_TRUE(s.save());
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("is larger than " + std::to_string(s.cap) + " bytes"), std::string::npos) << err;
        // The size of cap + 1 shows that the file was kept whole, not cut to the cap.
        EXPECT_EQ(fs::file_size(s.path() + ".bad"), s.cap + 1);
        // The new file holds the single entry k, so it stays tiny.
        EXPECT_LT(fs::file_size(s.path()), 100u);
        s.restart();
        EXPECT_EQ(s.get("k"), "v");
        fs::remove(s.path() + ".bad");
    }
}

TEST_F(StoredFilesTest, TemporaryFilesOfKilledSavesVanishOnTheNextLoad) {
    const pid_t gone = ::fork();
    // _exit skips the exit handlers and buffered output that the child inherited from the test
    // process.
    if (gone == 0) ::_exit(0);
    ASSERT_GT(gone, 0);
    ::waitpid(gone, nullptr, 0);
    // Once waited for, the child's id names no process; an unreaped child would still count as
    // existing. The parent of the test serves as a process that is surely running.
    const std::string dead = std::to_string(gone), alive = std::to_string(::getppid());
    for (const Store& s : kStores) {
        SCOPED_TRACE(s.name);
        Fill(s);
        const std::string p = s.path();
        // Two leftovers of a dead process, one of a live one, and one whose suffix is no process
        // id. They are made after Fill, so no load has seen them yet.
        for (const std::string& f : {p + ".tmp" + dead, p + ".bad.tmp" + dead, p + ".tmp" + alive, p + ".tmpx"})
            std::ofstream(f) << std::string(1 << 20, 'x');
        // This first access since the restart triggers the load, and with it the cleanup checked
        // below.
        EXPECT_EQ(s.get("key1"), "v1");
        EXPECT_FALSE(fs::exists(p + ".tmp" + dead));
        EXPECT_FALSE(fs::exists(p + ".bad.tmp" + dead));
        EXPECT_TRUE(fs::exists(p + ".tmp" + alive)) << "the write of a running process";
        EXPECT_TRUE(fs::exists(p + ".tmpx")) << "no file of the store";
        fs::remove(p + ".tmp" + alive);
        fs::remove(p + ".tmpx");
    }
}

}  // namespace
