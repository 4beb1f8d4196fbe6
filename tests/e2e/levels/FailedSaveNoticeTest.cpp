// Coming back to a mode's start screen after a level, as a player does, when the save cannot be
// written: a full disk, a folder named like the save file, a read-only data folder. The start
// screen shows the save error and keeps it, and stderr says why.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TestWorld.h"
#include "engine/io/Application.h"
#include "engine/ui/Text.h"
#include "game/core/PrefsFile.h"
#include "game/session/SettingsStartGame.h"
#include "support/ChildProcess.h"

namespace fs = std::filesystem;
using game::PrefsFile;
using game::SettingsStartGame;

namespace {

const char* const kError = "Error 1486: Could not execute writing a file to your device";

// The start screen of the numbered levels, reached with the run of that mode in memory and a
// change to save; what its save notice shows after a second and after four more.
std::pair<std::string, std::string> NoticeAfterALevel(const std::function<void()>& breakTheDisk) {
    SettingsStartGame::ResetRun();
    PrefsFile::Reload();
    content::RegisterAll();
    engine::TestWorld world(5);
    PrefsFile::SetInt("levelsidGameLevel", 1);
    SettingsStartGame::gameMode = "levels";
    breakTheDisk();
    if (!world.LoadScene("LevelsStart")) return {"no scene", ""};
    std::string shown[2];
    for (int i = 0; i < 2; ++i) {
        for (int f = 0; f < (i == 0 ? 60 : 240); ++f) world.Step();
        engine::GameObject* notice = engine::GameObject::Find("SaveNotice");
        engine::Text* text = notice ? notice->GetComponent<engine::Text>() : nullptr;
        shown[i] = !text ? "no notice" : notice->activeInHierarchy() ? text->text() : "hidden";
    }
    engine::Engine::Get().Reset();
    SettingsStartGame::ResetRun();
    PrefsFile::Reload();
    return {shown[0], shown[1]};
}

class FailedSaveNotice : public ::testing::Test {
protected:
    void SetUp() override {
        oldDir_ = engine::Application::persistentDataPath();
        dir_ = oldDir_ + "/notice-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        engine::Application::SetDataPath(dir_);
    }
    void TearDown() override {
        engine::Application::SetDataPath(oldDir_);
        std::error_code ec;
        fs::permissions(dir_, fs::perms::owner_all, ec);
        fs::remove_all(dir_, ec);
    }
    std::string oldDir_, dir_;
};

TEST_F(FailedSaveNotice, AFullDiskShowsTheSaveErrorOnTheStartScreen) {
    // In a child whose file size limit makes every file write fail as a full disk does; its
    // stderr goes to a pipe, which the limit does not touch.
    const testsupport::ChildResult r = testsupport::RunInChild(
        [] {
            ::signal(SIGXFSZ, SIG_IGN);
            const auto shown = NoticeAfterALevel([] {
                rlimit full{0, RLIM_INFINITY};
                ::setrlimit(RLIMIT_FSIZE, &full);
            });
            return shown.first == kError && shown.second == kError ? 0 : 1;
        },
        false, 60);
    EXPECT_EQ(r.exitCode, 0) << "the notice did not show the save error, or did not keep it\n" << r.err;
    EXPECT_NE(r.err.find("zshooter: could not save " + dir_ + "/cache.qh: File too large"), std::string::npos) << r.err;
}

TEST_F(FailedSaveNotice, AFolderNamedLikeTheSaveFileShowsTheSaveError) {
    fs::create_directory(dir_ + "/cache.qh");
    ::testing::internal::CaptureStderr();
    const auto shown = NoticeAfterALevel([] {});
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(shown.first, kError);
    EXPECT_EQ(shown.second, kError);
    EXPECT_NE(err.find("cannot read " + dir_ + "/cache.qh (not a regular file)"), std::string::npos) << err;
    EXPECT_TRUE(fs::is_directory(dir_ + "/cache.qh"));
}

TEST_F(FailedSaveNotice, AReadOnlyDataFolderShowsTheSaveError) {
    // As an ordinary user, so that the folder's permissions hold.
    fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    const testsupport::ChildResult r = testsupport::RunInChild(
        [] {
            const auto shown = NoticeAfterALevel([] {});
            return shown.first == kError && shown.second == kError ? 0 : 1;
        },
        true, 60);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("zshooter: could not save " + dir_ + "/cache.qh: Permission denied"), std::string::npos) << r.err;
}

}  // namespace
