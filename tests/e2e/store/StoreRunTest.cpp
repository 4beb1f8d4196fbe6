// A run with a bought weapon, as a player plays it: on the numbered levels' start screen the
// player taps open the store, buys the shotgun and takes it as the main weapon, starts the
// level, kills a zombie with it and then dies on the run's last life. The game over takes back
// the two favourite weapons of the run's ledger and the wallet and leads to the menu; the
// numbered levels' start screen then begins a new run with the store's start money.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/art/StoreArt.h"
#include "content/data/LevelsData.h"
#include "content/scenes/HeadlessDemo.h"
#include "engine/core/Engine.h"
#include "engine/core/TestWorld.h"
#include "engine/input/Input.h"
#include "engine/io/Application.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/MainMenu/GameResult.h"
#include "game/MainMenu/StoreWeapons.h"
#include "game/MainMenu/WeaponImageUI.h"
#include "game/MainMenu/WeaponOfStore.h"
#include "game/UI/TouchButtonPointer.h"
#include "game/Weapon/WeaponHandBase.h"
#include "game/core/PrefsFile.h"
#include "game/player/Player.h"
#include "game/session/SettingsStartGame.h"
#include "game/zombies/ZombieInHome.h"
#include "support/FreshRun.h"
#include "tests/e2e/store/StoreTaps.h"

using namespace engine;
using game::PrefsFile;

namespace {

using storee2e::RunUntil;
using storee2e::Tap;
using storee2e::TapTabOf;
using storee2e::Tile;

class StoreRun : public ::testing::Test {
protected:
    void SetUp() override { content::HeadlessDemo::active = false; }
    void TearDown() override { game::Player::OnExitMainMenu(); }
    testsupport::FreshRun run_{"e2e-store-run"};
};

TEST_F(StoreRun, BuyTheShotgunKillWithItLoseTheRunAndTheFavouritesGoBack) {
    const std::string m = content::LevelsSetup().mode;
    // A run on its last life, badly hurt: the level ends it quickly.
    PrefsFile::SetInt(m + "numOfLives", 1);
    PrefsFile::SetFloat(m + "playerHealth", 8);

    TestWorld world(7);
    ASSERT_TRUE(world.LoadScene(content::LevelsSetup().startScene));
    world.Step(3);
    auto* store = FindObjectOfType<game::StoreWeapons>(true);
    auto* screen = FindObjectOfType<game::SettingsStartGame>(true);
    ASSERT_NE(store, nullptr);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(game::StoreWeapons::money(), 1000);
    EXPECT_EQ(game::SettingsStartGame::numLives, 1);
    EXPECT_EQ(store->weapons.size(), 7u) << "every weapon of the catalog";

    game::WeaponOfStore* shotgun = Tile(store, "shotgun");
    ASSERT_NE(shotgun, nullptr);
    Tap(world, store->buttonShow);
    EXPECT_FALSE(screen->gameObject()->activeSelf()) << "the store covers the start screen";
    TapTabOf(world, store, shotgun);
    Tap(world, shotgun);
    ASSERT_TRUE(store->screenSelect->activeSelf());
    Tap(world, store->buttonMainWpn);
    EXPECT_TRUE(shotgun->isBought);
    EXPECT_EQ(game::StoreWeapons::money(), 100);
    EXPECT_EQ(store->selectedMain, shotgun);
    EXPECT_EQ(store->selectedBackup, Tile(store, "pistol"));
    Tap(world, store->buttonClose);
    EXPECT_TRUE(screen->gameObject()->activeSelf());
    EXPECT_EQ(screen->weaponMainImage->render->sprite(), content::storeart::WeaponPicture("shotgun"));
    Tap(world, screen->buttonStartGame);
    world.Step(2);
    ASSERT_EQ(SceneManager::activeSceneName(), content::LevelsSetup().scene);

    // The level: the scripted player shoots the first zombie with the shotgun.
    game::Player* p = nullptr;
    ASSERT_TRUE(RunUntil(
        world, [&] { return (p = game::Player::onStage.get()) != nullptr; }, 60));
    auto* shooter = p->gameObject()->AddComponent<content::HeadlessDemoPlayer>();
    ASSERT_TRUE(RunUntil(
        world, [] { return game::ZombieInHome::kills >= 1; }, 60 * 30));
    ASSERT_NE(p->currentWeapon.get(), nullptr);
    EXPECT_EQ(p->currentWeapon->gameObject()->name(), "shotgun");
    EXPECT_EQ(p->mainWeapon->gameObject()->name(), "shotgun");
    shooter->SetEnabled(false);

    // Standing still, the player is eaten; the run's last life ends it.
    ASSERT_TRUE(RunUntil(
        world, [&] { return SceneManager::activeSceneName() == "Menu"; }, 60 * 120));
    world.Step(3);

    // Nothing passed a level, so no weapon has likes: the first two records of the ledger go,
    // the two weapons given at the first visit. The shotgun stays bought.
    EXPECT_EQ(game::GameResultWeapon::mainSprite, content::storeart::WeaponPicture("pistol"));
    EXPECT_EQ(game::GameResultWeapon::backupSprite, content::storeart::WeaponPicture("rifle"));
    EXPECT_GE(game::GameResultWeapon::lostMoney, 100) << "the wallet goes with the run";
    EXPECT_FALSE(PrefsFile::HasKey(m + "pistol"));
    EXPECT_FALSE(PrefsFile::HasKey(m + "rifle"));
    EXPECT_EQ(PrefsFile::GetInt(m + "shotgun", 0), 1);
    EXPECT_FALSE(PrefsFile::HasKey(m + "money"));
    EXPECT_EQ(PrefsFile::GetString(m + "LastSelectMainWeapon", ""), "shotgun");

    // The start screen of the new run: the store's start money, the shotgun still the main
    // weapon, the rifle no longer owned (a first-visit gift comes once), the backup preset given.
    // The menu opens on the run's result; the numbered levels' start screen is opened from here.
    SceneManager::LoadScene(content::LevelsSetup().startScene);
    ASSERT_TRUE(RunUntil(
        world, [] { return SceneManager::activeSceneName() == content::LevelsSetup().startScene; }, 5));
    world.Step(3);
    store = FindObjectOfType<game::StoreWeapons>(true);
    screen = FindObjectOfType<game::SettingsStartGame>(true);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(game::StoreWeapons::money(), 1000);
    EXPECT_EQ(screen->moneyDisplay->text(), "$1000");
    EXPECT_EQ(game::SettingsStartGame::numLives, 3);
    EXPECT_EQ(game::SettingsStartGame::currentCorridor, 0);
    EXPECT_EQ(store->selectedMain, Tile(store, "shotgun"));
    EXPECT_FALSE(Tile(store, "rifle")->isBought);
    EXPECT_TRUE(Tile(store, "pistol")->isBought);
}

}  // namespace
