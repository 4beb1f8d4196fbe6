// The training ground as a player plays it: the settings screen keeps its choice through a
// start and a later visit; in the yard the chosen types alone come, invulnerability and
// unlimited ammunition hold while the scripted player fights, the store opened during play
// pauses the game, re-arms the player when it closes and still finishes a video unlock while
// paused, and leaving through the pause window brings the menu up on the training's result.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "content/data/TrainingData.h"
#include "content/scenes/HeadlessDemo.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/TestWorld.h"
#include "engine/platform/Advertising.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/MainMenu/GameMenu.h"
#include "game/MainMenu/GamePause.h"
#include "game/MainMenu/GameResult.h"
#include "game/MainMenu/StoreWeapons.h"
#include "game/MainMenu/WeaponOfStore.h"
#include "game/Weapon/WeaponCartridge.h"
#include "game/Weapon/WeaponHandBase.h"
#include "game/core/PrefsFile.h"
#include "game/player/Player.h"
#include "game/session/ManagerZombies.h"
#include "game/session/TrainingManager.h"
#include "game/session/ZombieTypeToogle.h"
#include "game/zombies/ZombieInHome.h"
#include "tests/support/FreshRun.h"

using namespace engine;
using game::PrefsFile;
using game::TrainingManager;

namespace {

// Rewarded videos that load at once; the test reports the end of the video itself.
struct InstantVideoAds : platform::IAdvertising {
    int shows = 0;
    platform::IRewardedVideoAdListener* listener = nullptr;
    void SetTesting(bool) override {}
    void SetLocationTracking(bool) override {}
    void SetAutoCache(int, bool) override {}
    void Initialize(const std::string&, int, platform::IAdInitializationListener*) override {}
    bool IsInitialized(int) const override { return true; }
    void Cache(int) override {
        if (listener) listener->OnRewardedVideoLoaded(false);
    }
    bool IsLoaded(int) const override { return true; }
    bool Show(int) override { return ++shows > 0; }
    void Hide(int) override {}
    void Destroy(int) override {}
    void SetInterstitialCallbacks(platform::IInterstitialAdListener*) override {}
    void SetRewardedVideoCallbacks(platform::IRewardedVideoAdListener* l) override { listener = l; }
    platform::IInterstitialAdListener* interstitialCallbacks() const override { return nullptr; }
    platform::IRewardedVideoAdListener* rewardedVideoCallbacks() const override { return listener; }
};

class TrainingMode : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override {
        Engine::Get().Reset();
        platform::SetAdvertising(nullptr);
        Reset();
    }
    static void Reset() {
        TrainingManager::ResetAll();
        game::GameResult::ClearParameters();
        Time::timeScale = 1;
        AudioListener::pause = false;
    }
    testsupport::FreshRun fresh{"e2e-training"};
};

bool RunUntil(TestWorld& w, const std::string& scene, int cap) {
    for (int i = 0; i < cap && SceneManager::activeSceneName() != scene; ++i) w.Step();
    return SceneManager::activeSceneName() == scene;
}

TrainingManager* Screen() {
    auto* t = FindObjectOfType<TrainingManager>(true);
    return t && t->sceneGameOver.empty() ? t : nullptr;
}

game::ZombieTypeToogle* Tile(TrainingManager* screen, const std::string& type) {
    for (auto& t : screen->typeZombies)
        if (t && t->typeName == type) return t.get();
    return nullptr;
}

int IconsShown(TrainingManager* screen) {
    int n = 0;
    for (auto& i : screen->zombieIcons)
        if (i && i->gameObject()->activeSelf()) ++n;
    return n;
}

game::WeaponOfStore* StoreTile(game::StoreWeapons* store, const std::string& id) {
    for (auto* t : store->weapons)
        if (t && t->id == id) return t;
    return nullptr;
}

// Sets the screen as a player does: sliders, both options, and the types window with only
// the walkers and the club carriers left in.
void ChooseSettings(TrainingManager* screen) {
    screen->limitOnStage->SetValue(2);
    screen->periodAdd->SetValue(1.5f);
    screen->godMode->SetIsOn(true);
    screen->ammo->SetIsOn(true);
    screen->zombieTypeOpen->Press();
    PointerEventData tap;
    for (const char* type : {"runner", "crawler", "armoured"}) Tile(screen, type)->OnPointerClick(tap);
    screen->zombieTypeClose->Press();
}

TEST_F(TrainingMode, TheSettingsScreenKeepsItsChoiceThroughAStartAndTheNextVisit) {
    TestWorld world(5);
    const content::TrainingMode& m = content::TrainingSetup();
    ASSERT_TRUE(world.LoadScene(m.level.startScene));
    world.Step(2);
    TrainingManager* screen = Screen();
    ASSERT_NE(screen, nullptr);

    // A first visit: one zombie at once, no pause between them, every type.
    EXPECT_EQ(screen->zombieIcons.size(), 7u);
    EXPECT_EQ(IconsShown(screen), 1);
    EXPECT_FALSE(screen->godMode->isOn());
    EXPECT_EQ(TrainingManager::settings.listSelectedZombies, "walker;runner;crawler;club;armoured;");
    ASSERT_EQ(screen->typeZombies.size(), 5u);

    // The heads part as the period grows: at the largest period each stands at its place.
    screen->limitOnStage->SetValue(5);
    EXPECT_EQ(IconsShown(screen), 5);
    screen->periodAdd->SetValue(10);
    auto* third = screen->zombieIcons[2]->GetComponent<RectTransform>();
    ASSERT_NE(third, nullptr);
    EXPECT_FLOAT_EQ(third->anchoredPosition().x, 160) << "two to the right of the first";
    screen->limitOnStage->SetValue(0);
    EXPECT_FALSE(screen->zombieTypeOpen->gameObject()->activeSelf()) << "no zombies: no types to choose";

    ChooseSettings(screen);
    EXPECT_EQ(TrainingManager::settings.listSelectedZombies, "walker;club;");
    EXPECT_FALSE(Tile(screen, "runner")->sceneIcon->gameObject()->activeSelf());
    EXPECT_TRUE(Tile(screen, "club")->sceneIcon->gameObject()->activeSelf());
    screen->startButton->Press();
    ASSERT_TRUE(RunUntil(world, m.level.scene, 5));

    PrefsFile::Reload();
    EXPECT_FLOAT_EQ(PrefsFile::GetFloat("training.periodAdd", -1), 1.5f);
    EXPECT_EQ(PrefsFile::GetInt("training.limitOnStage", -1), 2);
    EXPECT_TRUE(PrefsFile::GetBool("training.godMode", false));
    EXPECT_TRUE(PrefsFile::GetBool("training.infiniteAmmo", false));
    EXPECT_EQ(PrefsFile::GetString("training.listSelectedZombies", ""), "walker;club;");

    // A later run of the application: the save store alone brings the choice back.
    TrainingManager::ResetAll();
    ASSERT_TRUE(world.LoadScene(m.level.startScene));
    world.Step(2);
    screen = Screen();
    ASSERT_NE(screen, nullptr);
    EXPECT_FLOAT_EQ(screen->limitOnStage->value(), 2);
    EXPECT_FLOAT_EQ(screen->periodAdd->value(), 1.5f);
    EXPECT_TRUE(screen->godMode->isOn());
    EXPECT_TRUE(screen->ammo->isOn());
    EXPECT_EQ(IconsShown(screen), 2);
    EXPECT_FALSE(Tile(screen, "runner")->isSelected());
    EXPECT_TRUE(Tile(screen, "walker")->isSelected());
    EXPECT_FALSE(Tile(screen, "armoured")->sceneIcon->gameObject()->activeSelf());
    screen->mainMenuButton->Press();
    EXPECT_TRUE(RunUntil(world, "Menu", 5));
}

TEST_F(TrainingMode, TheYardPlaysWithTheStoreOpenToAResultOnTheMenu) {
    InstantVideoAds ads;
    platform::SetAdvertising(&ads);
    TestWorld world(7);
    const content::TrainingMode& m = content::TrainingSetup();
    ASSERT_TRUE(world.LoadScene(m.level.startScene));
    world.Step(2);
    ChooseSettings(Screen());
    Screen()->startButton->Press();
    ASSERT_TRUE(RunUntil(world, m.level.scene, 5));
    world.Step();

    game::Player* p = game::Player::onStage.get();
    ASSERT_NE(p, nullptr);
    auto* director = FindObjectOfType<TrainingManager>(true);
    ASSERT_NE(director, nullptr);
    game::StoreWeapons* store = director->storeWeapon.get();
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(game::StoreWeapons::freeMode);
    EXPECT_FALSE(p->displayHealth) << "no health bar while invulnerable";
    ASSERT_NE(p->mainWeapon.get(), nullptr);
    EXPECT_TRUE(p->mainWeapon->infiniteAmmo);
    EXPECT_TRUE(game::WeaponCartridge::infiniteAmmo);

    std::set<std::string> came;
    game::ManagerZombies* spawner = director->manager.get();
    ASSERT_NE(spawner, nullptr);
    spawner->onAddNewZombie.Add([&came](game::ZombieInHome* z) { came.insert(z->gameObject()->name()); });
    int reloads = 0;
    p->onReloadStart.Add([&reloads](game::WeaponHandBase*) { ++reloads; });

    // The scripted player fights for a while; the zombies reach it and strike.
    p->gameObject()->AddComponent<content::HeadlessDemoPlayer>();
    world.Step(60 * 45);
    EXPECT_GT(game::ZombieInHome::kills, 0);
    EXPECT_FALSE(came.empty());
    for (const std::string& name : came) EXPECT_TRUE(name == "Zombie_walker" || name == "Zombie_club") << name;
    EXPECT_FALSE(p->isDead);
    EXPECT_EQ(p->health(), 2147483648.0f);
    EXPECT_EQ(game::Player::damageCount, 0);
    EXPECT_EQ(reloads, 0) << "unlimited ammunition never runs the magazine dry";

    // The store during play: the game stands while it is open; closing it re-arms the player.
    store->buttonShow->Press();
    EXPECT_EQ(Time::timeScale, 0);
    EXPECT_TRUE(AudioListener::pause);
    game::WeaponOfStore* shotgun = StoreTile(store, "shotgun");
    ASSERT_NE(shotgun, nullptr);
    store->OnClickWeapon(shotgun);
    store->SelectAsMain();
    EXPECT_EQ(store->selectedMain, shotgun) << "free: no money needed";

    // A weapon behind a video: the wait runs on real time, so the paused game still unlocks it.
    game::WeaponOfStore* bow = StoreTile(store, "bow");
    ASSERT_NE(bow, nullptr);
    ASSERT_NE(bow->videoAdsIcon, nullptr);
    store->OnClickWeapon(bow);
    store->PlayAdForUnlock();
    world.Step(3);
    EXPECT_EQ(ads.shows, 1) << "the load was taken over while paused";
    ASSERT_NE(ads.listener, nullptr);
    ads.listener->OnRewardedVideoFinished(1, "reward");
    world.Step(3);
    EXPECT_EQ(bow->videoAdsIcon, nullptr) << "unlocked while the game stood";
    EXPECT_EQ(Time::timeScale, 0);
    store->CloseAdsScreen();
    store->buttonClose->Press();
    EXPECT_EQ(Time::timeScale, 1);
    EXPECT_FALSE(AudioListener::pause);
    world.Step();
    ASSERT_NE(p->mainWeapon.get(), nullptr);
    EXPECT_EQ(p->mainWeapon->gameObject()->name(), "shotgun");
    EXPECT_TRUE(p->mainWeapon->infiniteAmmo);

    // The modification screen of the weapon in hand, from the HUD: paused while open, and the
    // player re-armed with the edited magazine when it closes.
    ASSERT_NE(store->buttonMainPatrons, nullptr);
    ASSERT_TRUE(store->buttonMainPatrons->gameObject()->activeSelf()) << "the shotgun takes a magazine";
    store->buttonMainPatrons->Press();
    ASSERT_NE(store->modsScreen, nullptr);
    EXPECT_TRUE(store->modsScreen->activeInHierarchy());
    EXPECT_EQ(store->settingWeapon, shotgun);
    EXPECT_EQ(Time::timeScale, 0);
    store->modsCloseButton->Press();
    EXPECT_FALSE(store->gameObject()->activeSelf());
    EXPECT_EQ(Time::timeScale, 1);
    world.Step();
    ASSERT_NE(p->mainWeapon.get(), nullptr);
    EXPECT_EQ(p->mainWeapon->gameObject()->name(), "shotgun");
    EXPECT_TRUE(p->mainWeapon->infiniteAmmo);

    // Out through the pause window: the menu opens on the training's result.
    const int score = static_cast<int>(p->bulletHits());
    const int kills = game::ZombieInHome::kills;
    auto* pause = FindObjectOfType<game::GamePause>(true);
    ASSERT_NE(pause, nullptr);
    pause->OpenWindow();
    pause->exitInMenu->Press();
    ASSERT_TRUE(RunUntil(world, "Menu", 5));
    world.Step(2);
    ASSERT_NE(game::GameResult::Find("scoresTraining"), nullptr);
    EXPECT_EQ(game::GameResult::Find("scoresTraining")->value, std::to_string(score));
    ASSERT_NE(game::GameResult::Find("kills"), nullptr);
    EXPECT_EQ(game::GameResult::Find("kills")->value, std::to_string(kills));
    ASSERT_NE(game::GameResult::Find("timeTraining"), nullptr);
    EXPECT_EQ(game::GameResult::Find("timeTraining")->value, "45 sec.");
    auto* menu = FindObjectOfType<game::GameMenu>(true);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->lastChoice, game::GameMenu::FirstChoice::ResultScreen);
    EXPECT_EQ(game::Player::currentHealth, 10) << "the god-mode health is not carried on";
}

}  // namespace
