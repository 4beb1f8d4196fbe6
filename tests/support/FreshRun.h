// A test's own empty data folder and a fresh start of the game: the save store and the
// preferences read from that folder, no run and no store wallet or ledger in memory, the
// content registered. Everything is put back when it ends, so
// tests that play levels leave nothing behind for the next.
#pragma once
#include <filesystem>
#include <string>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/io/Application.h"
#include "engine/io/PlayerPrefs.h"
#include "game/MainMenu/StoreWeapons.h"
#include "game/core/PrefsFile.h"
#include "game/session/SettingsStartGame.h"

namespace testsupport {

struct FreshRun {
    explicit FreshRun(const std::string& folder) : old(engine::Application::persistentDataPath()) {
        const std::string dir = old + "/" + folder;
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::Application::SetDataPath(dir);
        game::PrefsFile::Reload();
        engine::PlayerPrefs::Reload();
        game::SettingsStartGame::ResetRun();
        game::StoreWeapons::ResetAll();
        content::RegisterAll();
    }
    ~FreshRun() {
        engine::Engine::Get().Reset();
        game::SettingsStartGame::ResetRun();
        game::StoreWeapons::ResetAll();
        game::PrefsFile::Reload();
        engine::PlayerPrefs::Reload();
        engine::Application::SetDataPath(old);
    }
    FreshRun(const FreshRun&) = delete;
    FreshRun& operator=(const FreshRun&) = delete;

    const std::string old;
};

}  // namespace testsupport
