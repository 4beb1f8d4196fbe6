// A level's end writes two stores, the save file (the run) and the engine preferences (the
// corridor's dressing). The game killed in the middle of either write, with a 36 MB save file,
// loses nothing: each file is the last whole one, and the next start clears the leftover
// temporary file.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/TestWorld.h"
#include "engine/io/Application.h"
#include "engine/io/PlayerPrefs.h"
#include "game/Highscores/SendHighscores.h"
#include "game/MainMenu/GameResult.h"
#include "game/MainMenu/StoreWeapons.h"
#include "game/core/PrefsFile.h"
#include "game/session/SettingsStartGame.h"
#include "game/session/ZombiesInRoom.h"
#include "game/zombies/ZombieInHome.h"
#include "game/session/SessionTestSupport.h"

namespace fs = std::filesystem;
using engine::PlayerPrefs;
using game::PrefsFile;
using game::SettingsStartGame;

namespace {

std::string ReadRaw(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// 900 entries of 20 000 letters: a save file of 36 MB, as each letter scrambles into two bytes.
std::string Filler(int i) { return std::string(20000, static_cast<char>('a' + i % 26)) + std::to_string(i); }

TEST(LevelEndKill, AKillDuringEitherSaveOfALevelsEndLosesNothing) {
    const std::string oldDir = engine::Application::persistentDataPath();
    const std::string dir = oldDir + "/level-end-kill";
    fs::remove_all(dir);
    fs::create_directories(dir);
    engine::Application::SetDataPath(dir);
    PrefsFile::Reload();
    PlayerPrefs::Reload();
    engine::TestWorld world(3);

    for (int i = 0; i < 900; ++i) PrefsFile::SetString("filler" + std::to_string(i), Filler(i));
    PrefsFile::SetInt("levelsidGameLevel", 4);
    ASSERT_TRUE(PrefsFile::Save());
    PlayerPrefs::SetString("dressing", std::string(1 << 20, 'd'));
    ASSERT_TRUE(PlayerPrefs::Save());
    const std::string goodSave = ReadRaw(PrefsFile::FilePath()), goodPrefs = ReadRaw(PlayerPrefs::FilePath());
    ASSERT_GT(goodSave.size(), 36000000u);

    struct Case {
        const char* what;
        std::string (*file)();
        int levelAfter;  // the stored level once the game starts again
    };
    const Case cases[] = {
        {"killed while writing the save file", PrefsFile::FilePath, 4},
        {"killed while writing the preferences", PlayerPrefs::FilePath, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(PrefsFile::FilePath(), std::ios::binary | std::ios::trunc) << goodSave;
        std::ofstream(PlayerPrefs::FilePath(), std::ios::binary | std::ios::trunc) << goodPrefs;
        PrefsFile::Reload();
        PlayerPrefs::Reload();
        SettingsStartGame::ResetRun();
        SettingsStartGame::gameMode = "levels";
        SettingsStartGame::currentCorridor = 4;
        game::StoreWeapons::id = "levels";
        game::SendHighscores::StartGameMode("levels");
        game::GameResult::ClearParameters();
        game::ZombieInHome::kills = 3;
        game::ZombiesInRoom* director = nullptr;
        {
            engine::BuildScope scope;
            sessiontest::BarePlayer();
            director = engine::GameObject::Create("Director")->AddComponent<game::ZombiesInRoom>();
            director->sceneReplay = "LevelsStart";
        }
        world.Step();
        // Loaded as the game has them at a level's end, long after its start.
        PrefsFile::Load();
        PlayerPrefs::HasKey("dressing");

        int go[2];
        ASSERT_EQ(::pipe(go), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(go[1]);
            char x;
            if (::read(go[0], &x, 1) != 1) ::_exit(3);
            director->LoadScene();  // the level is passed: both saves
            ::_exit(0);
        }
        ::close(go[0]);
        // The temporary file of the write under test is a pipe drained slowly, so the game is
        // caught with part of the new file written; the other store writes as usual.
        const std::string tmp = c.file() + ".tmp" + std::to_string(pid);
        ASSERT_EQ(::mkfifo(tmp.c_str(), 0644), 0);
        const int fd = ::open(tmp.c_str(), O_RDONLY | O_NONBLOCK);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(go[1], "x", 1), 1);
        ::close(go[1]);
        pollfd p{fd, POLLIN, 0};
        const bool writing = ::poll(&p, 1, 30000) == 1 && (p.revents & POLLIN);
        static char buf[1 << 16];
        const ssize_t got = writing ? ::read(fd, buf, sizeof buf) : 0;
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ::close(fd);

        ASSERT_TRUE(writing) << "the level's end never wrote " << tmp << "; the game's status " << status;
        EXPECT_GT(got, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the saves finished before the kill";
        EXPECT_EQ(ReadRaw(PlayerPrefs::FilePath()), goodPrefs);
        if (c.levelAfter == 4) {
            EXPECT_EQ(ReadRaw(PrefsFile::FilePath()), goodSave);
        }

        // The next start: both stores whole, the leftover gone.
        engine::Engine::Get().Reset();
        PrefsFile::Reload();
        PlayerPrefs::Reload();
        EXPECT_EQ(PrefsFile::GetInt("levelsidGameLevel", -1), c.levelAfter);
        EXPECT_EQ(PlayerPrefs::GetString("dressing").size(), 1u << 20);
        EXPECT_FALSE(fs::exists(tmp)) << "the killed save's temporary file is left";
        int whole = 0;
        for (int i = 0; i < 900; ++i) whole += PrefsFile::GetString("filler" + std::to_string(i)) == Filler(i) ? 1 : 0;
        EXPECT_EQ(whole, 900);
    }

    SettingsStartGame::ResetRun();
    PrefsFile::Reload();
    PlayerPrefs::Reload();
    engine::Application::SetDataPath(oldDir);
    fs::remove_all(dir);
}

}  // namespace
