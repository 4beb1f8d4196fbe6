// A level's end writes two stores, the save file (the run) and the engine preferences (the
// corridor's dressing). The game killed in the middle of either write, with a 36 MB save file,
// loses nothing: each file is the last whole one, and the next start clears the leftover
// temporary file.

#include <filesystem>
#include <fstream>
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
#include "support/ChildProcess.h"
#include "support/FileBytes.h"

namespace fs = std::filesystem;
using engine::PlayerPrefs;
using game::PrefsFile;
using game::SettingsStartGame;

namespace {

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
    const std::string goodSave = testsupport::ReadBytes(PrefsFile::FilePath()),
                      goodPrefs = testsupport::ReadBytes(PlayerPrefs::FilePath());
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
        testsupport::WriteBytes(PrefsFile::FilePath(), goodSave);
        testsupport::WriteBytes(PlayerPrefs::FilePath(), goodPrefs);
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

        // The write under test is caught halfway; the other store writes as usual.
        const auto k = testsupport::KillMidWrite([director] { director->LoadScene(); },  // the level is passed
                                                 [&c](pid_t pid) { return c.file() + ".tmp" + std::to_string(pid); });
        const std::string tmp = k.tmp;
        ASSERT_TRUE(k.wrote) << "the level's end never wrote " << tmp;
        ASSERT_TRUE(k.killed) << "the saves finished before the kill";
        EXPECT_EQ(testsupport::ReadBytes(PlayerPrefs::FilePath()), goodPrefs);
        if (c.levelAfter == 4) {
            EXPECT_EQ(testsupport::ReadBytes(PrefsFile::FilePath()), goodSave);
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
