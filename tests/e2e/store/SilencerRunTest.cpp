// A rifle with a mixed magazine and a silencer, as a player sets it up: on the numbered levels'
// start screen the player buys the rifle (its pack of armour-piercing rounds comes with it),
// makes it the main weapon, lays out a magazine of armour-piercing and standard rounds slot by
// slot, mounts a silencer and starts the level. There the rifle fires the pattern in order,
// muffled, and the silencer wears by one shot per shot. Leaving for the menu keeps the wear: the
// next start screen offers the silencer with the shots fired taken off, and the next level
// mounts it as worn as it was left.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/data/LevelsData.h"
#include "content/scenes/HeadlessDemo.h"
#include "engine/core/Engine.h"
#include "engine/core/TestWorld.h"
#include "engine/input/Input.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/MainMenu/GamePause.h"
#include "game/MainMenu/StoreAmmoType.h"
#include "game/MainMenu/StoreWeapons.h"
#include "game/MainMenu/WeaponOfStore.h"
#include "game/UI/TouchButtonPointer.h"
#include "game/Weapon/WeaponCartridge.h"
#include "game/Weapon/WeaponHandBase.h"
#include "game/Weapon/WeaponSilencer.h"
#include "game/core/PrefsFile.h"
#include "game/player/Player.h"
#include "game/session/SettingsStartGame.h"
#include "support/FreshRun.h"
#include "tests/e2e/store/StoreTaps.h"

using namespace engine;
using game::PrefsFile;

namespace {

using storee2e::RunUntil;
using storee2e::Tap;
using storee2e::TapTabOf;
using storee2e::Tile;

game::TouchButtonPointer* SilencerButton(game::StoreWeapons* store, const std::string& name) {
    for (const game::WeaponSilencerUI& s : store->silencerList)
        if (s.name() == name) return s.selectButton.get();
    return nullptr;
}

class SilencerRun : public ::testing::Test {
protected:
    void SetUp() override { content::HeadlessDemo::active = false; }
    void TearDown() override { game::Player::OnExitMainMenu(); }

    // The numbered levels' start screen, loaded and past its first frames.
    void OpenStartScreen(TestWorld& world) {
        SceneManager::LoadScene(content::LevelsSetup().startScene);
        ASSERT_TRUE(RunUntil(
            world, [] { return SceneManager::activeSceneName() == content::LevelsSetup().startScene; }, 5));
        world.Step(3);
        store_ = FindObjectOfType<game::StoreWeapons>(true);
        screen_ = FindObjectOfType<game::SettingsStartGame>(true);
        ASSERT_NE(store_, nullptr);
        ASSERT_NE(screen_, nullptr);
    }
    // The level, with its player on stage.
    game::Player* StartLevel(TestWorld& world) {
        Tap(world, screen_->buttonStartGame);
        game::Player* p = nullptr;
        RunUntil(
            world, [&] { return (p = game::Player::onStage.get()) != nullptr; }, 120);
        EXPECT_EQ(SceneManager::activeSceneName(), content::LevelsSetup().scene);
        return p;
    }

    testsupport::FreshRun run_{"e2e-silencer-run"};
    game::StoreWeapons* store_ = nullptr;
    game::SettingsStartGame* screen_ = nullptr;
};

TEST_F(SilencerRun, TheRiflesPatternIsFiredInOrderThroughASilencerThatStaysWorn) {
    const std::string m = content::LevelsSetup().mode;
    // A returning player: the rifle's first-visit gift is long gone, the wallet holds enough.
    PrefsFile::SetInt(m + "firstPlay.rifle", 1);
    PrefsFile::SetInt(m + "money", 3000);

    TestWorld world(11);
    OpenStartScreen(world);
    game::WeaponOfStore* rifle = Tile(store_, "rifle");
    ASSERT_NE(rifle, nullptr);
    ASSERT_FALSE(rifle->isBought);

    // The store: the rifle is bought and taken as the main weapon; its pack comes with it.
    Tap(world, store_->buttonShow);
    TapTabOf(world, store_, rifle);
    Tap(world, rifle);
    Tap(world, store_->buttonMainWpn);
    ASSERT_TRUE(rifle->isBought);
    EXPECT_EQ(game::StoreWeapons::money(), 1200);
    EXPECT_EQ(store_->selectedMain, rifle);
    game::StoreAmmoType* ap = nullptr;
    game::StoreAmmoType* standard = nullptr;
    for (game::StoreAmmoType* t : store_->ammoTypes()) {
        if (t->cartrige && t->cartrige->idString == "5.45x39 AP") ap = t;
        if (t->cartrige && t->cartrige->idString == "5.45x39") standard = t;
    }
    ASSERT_NE(ap, nullptr);
    ASSERT_NE(standard, nullptr);
    EXPECT_EQ(ap->count(), 60) << "the store's first pack and the one that came with the rifle";
    Tap(world, store_->buttonClose);

    // The modification screen of the main weapon, on the magazine tab: cleared, then armour-
    // piercing and standard rounds tapped in slot by slot.
    Tap(world, store_->buttonMainPatrons);
    ASSERT_TRUE(store_->patronScreen->activeInHierarchy());
    EXPECT_EQ(store_->settingWeapon, rifle);
    Tap(world, store_->patronClearMagazine);
    for (game::StoreAmmoType* t : {ap, standard, ap, ap, standard}) Tap(world, t->selectButton);
    EXPECT_EQ(ap->count(), 57);

    // The silencer tab: the rifle's two silencers are offered, none mounted yet.
    Tap(world, store_->silencerTabButton);
    ASSERT_TRUE(store_->silencerScreen->activeInHierarchy());
    EXPECT_EQ(store_->silencerSpecs->text(), "8\n - - \n - - ");
    game::TouchButtonPointer* silencerButton = SilencerButton(store_, "silencer");
    ASSERT_NE(silencerButton, nullptr);
    EXPECT_TRUE(SilencerButton(store_, "silencer_heavy")->gameObject()->activeSelf());
    EXPECT_FALSE(SilencerButton(store_, "silencer_short")->gameObject()->activeSelf()) << "a pistol's";
    Tap(world, silencerButton);
    EXPECT_EQ(store_->silencerSpecs->text(), "2.4\n150\n90");
    EXPECT_EQ(rifle->silencer.name(), "silencer");
    Tap(world, store_->modsCloseButton);
    EXPECT_TRUE(screen_->gameObject()->activeSelf());
    EXPECT_EQ(engine::PlayerPrefs::GetString(m + "rifleSilencer", ""), "silencer");

    // The level: the rifle is in hand with the silencer on.
    game::Player* p = StartLevel(world);
    ASSERT_NE(p, nullptr);
    world.Step(2);
    game::WeaponHandBase* w = p->mainWeapon.get();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->gameObject()->name(), "rifle");
    EXPECT_EQ(p->currentWeapon.get(), w);
    auto* mod = w->GetComponent<game::WeaponSilencerMod>();
    ASSERT_NE(mod, nullptr);
    ObjectRef<game::WeaponSilencer> mounted = mod->sceneSilencer;
    ASSERT_TRUE(mounted);
    EXPECT_EQ(mounted->gameObject()->name(), "silencer");
    EXPECT_FLOAT_EQ(mounted->usedShots, 0);
    EXPECT_FLOAT_EQ(w->noiseVolume, 2.4f);

    std::vector<std::string> fired;
    w->onShot.Add(
        [&](game::WeaponHandBase* shot) { fired.push_back(shot->cartridge ? shot->cartridge->idString : ""); }, this);
    auto* shooter = p->gameObject()->AddComponent<content::HeadlessDemoPlayer>();
    ASSERT_TRUE(RunUntil(
        world, [&] { return fired.size() >= 7; }, 60 * 60));
    shooter->SetEnabled(false);
    world.Step(2);
    const std::vector<std::string> pattern = {"5.45x39 AP", "5.45x39", "5.45x39 AP", "5.45x39 AP",
                                              "5.45x39",    "5.45x39", "5.45x39"};
    ASSERT_GE(fired.size(), pattern.size());
    EXPECT_EQ(std::vector<std::string>(fired.begin(), fired.begin() + 7), pattern);
    ASSERT_TRUE(mounted);
    EXPECT_FLOAT_EQ(mounted->usedShots, static_cast<float>(fired.size()));
    EXPECT_EQ(w->shotsCount, static_cast<int>(fired.size()));
    const int shots = static_cast<int>(fired.size());
    w->onShot.RemoveOwner(this);

    // Out to the menu through the pause window.
    ScriptedInput::KeyDown(KeyCode::Escape);
    world.Step();
    ScriptedInput::KeyUp(KeyCode::Escape);
    world.Step();
    game::GamePause* pause = game::GamePause::current();
    ASSERT_NE(pause, nullptr);
    ASSERT_TRUE(pause->isOpen());
    Tap(world, pause->exitInMenu.get());
    ASSERT_TRUE(RunUntil(
        world, [] { return SceneManager::activeSceneName() == "Menu"; }, 10));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(m + "riflesilencerHealth", -1), shots);

    // The next start screen: the rifle still carries the silencer, worn by the shots fired.
    OpenStartScreen(world);
    rifle = Tile(store_, "rifle");
    ASSERT_NE(rifle, nullptr);
    EXPECT_EQ(rifle->silencer.name(), "silencer");
    EXPECT_FLOAT_EQ(rifle->silencer.usedShots(), static_cast<float>(shots));
    Tap(world, store_->buttonMainPatrons);
    Tap(world, store_->silencerTabButton);
    ASSERT_TRUE(store_->silencerScreen->activeInHierarchy());
    EXPECT_EQ(store_->silencerSpecs->text(), "2.4\n" + std::to_string(150 - shots) + "\n90");
    Tap(world, store_->modsCloseButton);

    // And the next level mounts it as worn as it was left.
    p = StartLevel(world);
    ASSERT_NE(p, nullptr);
    world.Step(2);
    mod = p->mainWeapon->GetComponent<game::WeaponSilencerMod>();
    ASSERT_NE(mod, nullptr);
    ASSERT_TRUE(mod->sceneSilencer);
    EXPECT_FLOAT_EQ(mod->sceneSilencer->usedShots, static_cast<float>(shots));
}

}  // namespace
