// A private data folder and a fresh process state for tests of the menu scene, and lookups of
// its parts by object name.
#pragma once
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "content/Content.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/io/Application.h"
#include "engine/io/PlayerPrefs.h"
#include "game/Area/BreakSpriteRender.h"
#include "game/Area/OrganRegeneration.h"
#include "game/MainMenu/GameMenu.h"
#include "game/MainMenu/GameModeHelp.h"
#include "game/MainMenu/LoadingScreen.h"
#include "game/Scene/RenderDetail.h"
#include "game/Weapon/WeaponCartridge.h"
#include "game/Weapon/WeaponHandBase.h"
#include "game/core/PrefsFile.h"
#include "game/core/SimpleLocalisation.h"
#include "game/damage/Blood.h"
#include "game/damage/DamageOfSprite.h"
#include "game/damage/Meat.h"
#include "game/player/CameraGame.h"
#include "game/session/SettingsStartGame.h"
#include "game/zombies/ZombieBehaviour.h"
#include "game/zombies/ZombieInHome.h"

namespace menutest {

// Both the component type and the exact object name must match, so one name can serve for a Button
// and for a ScreenMenu. The first match wins, and null is returned when there is none.
template <class T> T* Find(const std::string& objectName) {
    for (auto* c : engine::FindObjectsOfType<T>(true))
        if (c->gameObject()->name() == objectName) return c;
    return nullptr;
}

// Puts back every switch the options write, as a new process has them.
inline void RestoreSwitches() {
    // These are static values that outlive a scene and the engine's reset, so a test that changes
    // an option would otherwise affect the tests after it. The numbers repeat the game's own
    // defaults and must change along with them.
    engine::AudioListener::pause = false;
    game::ZombieInHome::SetMaxRagdolls(6);
    game::ZombieInHome::ragdollSpasms = game::ZombieInHome::ragdollBullet = game::ZombieInHome::displayBoneRender = true;
    game::Blood::max = 16;
    game::Meat::max = 10;
    game::WeaponCartridge::effectsHitIsEnabled = true;
    game::WeaponHandBase::shells = game::WeaponHandBase::laserSight = true;
    game::CameraGame::snake = true;
    game::RenderDetail::tagDisabled.clear();
    game::DamageOfSprite::areaEnabled = game::OrganRegeneration::areaEnabled = true;
    game::BreakSpriteRender::areaEnabled = true;
    game::ZombieBehaviour::bodyWithDamage = true;
    engine::Application::targetFrameRate = 60;
    engine::Application::vSyncCount = 0;
}

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The old path is kept for TearDown. The private folder lies under it, is named after the
        // test and is emptied first, since an aborted run may have left files behind.
        old = engine::Application::persistentDataPath();
        dir = old + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // The path has to change before the two reloads; otherwise both stores would read the
        // previous folder's data into this test.
        engine::Application::SetDataPath(dir);
        game::PrefsFile::Reload();
        engine::PlayerPrefs::Reload();
        game::LoadingScreen::startEnable = true;
        game::SettingsStartGame::ResetRun();
        game::GameModeHelp::selectedMode.clear();
        game::SimpleLocalisation::variables.clear();
        content::RegisterAll();
    }
    void TearDown() override {
        // The engine is reset first, so the scene's objects are gone before the static values are
        // put back and cannot change them again.
        engine::Engine::Get().Reset();
        RestoreSwitches();
        game::SettingsStartGame::ResetRun();
        game::GameModeHelp::selectedMode.clear();
        game::GameMenu::restartMainMenu = false;
        game::SimpleLocalisation::variables.clear();
        game::LoadingScreen::startEnable = true;
        engine::Application::quitRequested = false;
        // As in SetUp, the path is restored before the stores reload. The folder is deleted last,
        // and the error code overload keeps a failed deletion from throwing.
        engine::Application::SetDataPath(old);
        game::PrefsFile::Reload();
        engine::PlayerPrefs::Reload();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string old, dir;
};

}  // namespace menutest
