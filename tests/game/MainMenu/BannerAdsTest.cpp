// The advertisement controller against a fake service: no advertisement in the first scene with
// a controller (told apart by the scene's name), the interval timer on real time, the retry when
// nothing is loaded, the start-only show and the type flags.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/TestWorld.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "game/MainMenu/BannerAds.h"
#include "game/core/PrefsFile.h"

using namespace engine;
using namespace engine::platform;
using game::BannerAds;
using game::TypeBanner;

namespace {

// Records what the controller asks of the service and reports itself as initialized at all times.
// A test steers it through loaded; every Show succeeds and adds its type flags to shows.
struct FakeAds : IAdvertising {
    bool loaded = true;
    std::vector<int> shows;
    std::string initKey;
    int initTypes = 0;
    bool testing = false;
    IInterstitialAdListener* listener = nullptr;
    void SetTesting(bool t) override { testing = t; }
    void SetLocationTracking(bool) override {}
    void SetAutoCache(int, bool) override {}
    void Initialize(const std::string& key, int types, IAdInitializationListener*) override {
        initKey = key;
        initTypes = types;
    }
    bool IsInitialized(int) const override { return true; }
    void Cache(int) override {}
    bool IsLoaded(int) const override { return loaded; }
    bool Show(int types) override {
        shows.push_back(types);
        return true;
    }
    void Hide(int) override {}
    void Destroy(int) override {}
    void SetInterstitialCallbacks(IInterstitialAdListener* l) override { listener = l; }
    void SetRewardedVideoCallbacks(IRewardedVideoAdListener*) override {}
    IInterstitialAdListener* interstitialCallbacks() const override { return listener; }
    IRewardedVideoAdListener* rewardedVideoCallbacks() const override { return nullptr; }
};

// Scenes build their own controller, so a test reaches it through this hook, which Build calls for
// each scene that loads. g_ads and g_button point into the scene built last.
std::function<void(BannerAds*)> g_setup;
BannerAds* g_ads = nullptr;
Button* g_button = nullptr;

void Build() {
    BuildScope scope;
    auto* go = GameObject::Create("Ads");
    g_ads = go->AddComponent<BannerAds>();
    g_ads->appKey = "settings-key";
    g_ads->testMode = true;
    // A button from the previous scene must not be pressed by mistake; the hook sets a new one if
    // the test needs it.
    g_button = nullptr;
    if (g_setup) g_setup(g_ads);
}

class BannerAdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The fake is a member of the fixture, so TearDown has to unregister it before it is
        // destroyed.
        SetAdvertising(&fake);
        // These statics live across scenes by design of the checks below, and so across tests too;
        // a startSceneID left over would change which scene counts as the first.
        BannerAds::initialized = false;
        BannerAds::startSceneID.clear();
        BannerAds::lastTimeShow = 0;
        // The presence of this key makes the controller use firstTimeReplay in place of
        // firstTimeShow.
        game::PrefsFile::DeleteKey("firstTimeReplay");
        // The three scenes share one builder, so nothing but the name tells them apart.
        for (const char* n : {"AdsFirst", "AdsSecond", "AdsThird"}) SceneManager::Register(n, [] { Build(); });
    }
    void TearDown() override {
        SetAdvertising(nullptr);
        g_setup = nullptr;
    }
    FakeAds fake;
};

// The first scene's name is remembered in startSceneID, and a controller in that scene neither
// shows nor wires its buttons, even when it is loaded again.
TEST_F(BannerAdsTest, TheFirstSceneWithAControllerShowsNothingAndLeavesItsButtonsUnwired) {
    TestWorld world;
    g_setup = [](BannerAds* a) {
        a->onlyStart = true;
        g_button = GameObject::Create("Show")->AddComponent<Button>();
        a->buttonShow = {g_button};
    };
    // The clock is moved well ahead, so the silence that follows comes from the first-scene rule
    // and not from a time limit.
    world.StepWith(500);  // long past any first-show time
    ASSERT_TRUE(world.LoadScene("AdsFirst"));
    world.Step();
    g_button->Press();
    EXPECT_TRUE(fake.shows.empty());
    EXPECT_EQ(BannerAds::startSceneID, "AdsFirst");
    // The service was set up once, from the controller's settings.
    EXPECT_EQ(fake.initKey, "settings-key");
    EXPECT_TRUE(fake.testing);
    // The 128 is the video flag and the 3 the interstitial flags, as in the flags test at the end.
    EXPECT_EQ(fake.initTypes, 128 | 3);
    // The same scene again still shows nothing; another scene does.
    ASSERT_TRUE(world.LoadScene("AdsFirst"));
    world.Step();
    EXPECT_TRUE(fake.shows.empty());
    ASSERT_TRUE(world.LoadScene("AdsSecond"));
    world.Step();
    ASSERT_EQ(fake.shows.size(), 1u);
    EXPECT_EQ(fake.shows[0], 3);
}

TEST_F(BannerAdsTest, TheRepeatingTimerWaitsTheIntervalOnRealTimeAndRetriesWhenNothingIsLoaded) {
    TestWorld world;
    g_setup = [](BannerAds* a) { a->intervalShow = 120; };
    ASSERT_TRUE(world.LoadScene("AdsFirst"));
    world.Step();
    // The last show at 100 plus the interval of 120 makes the next one due at 220; at 150 that
    // leaves 70 seconds.
    BannerAds::lastTimeShow = 100;
    // Stopping at half a second keeps Now(), which counts whole seconds, at 150 despite the small
    // steps that follow.
    world.StepWith(150.5f - Time::realtimeSinceStartup);
    ASSERT_EQ(BannerAds::Now(), 150);
    ASSERT_TRUE(world.LoadScene("AdsSecond"));
    world.Step();
    EXPECT_TRUE(fake.shows.empty());
    EXPECT_NEAR(g_ads->pendingShowAt() - Time::realtimeSinceStartup, 70.0f, 0.05f);
    // Paused: real time still runs the timer; nothing is loaded at the due time.
    Time::timeScale = 0;
    // With nothing loaded at the due time, the controller tries again after 5 seconds instead of
    // waiting a whole interval.
    fake.loaded = false;
    world.StepWith(70.0f);
    world.Step();
    EXPECT_TRUE(fake.shows.empty());
    EXPECT_NEAR(g_ads->pendingShowAt() - Time::realtimeSinceStartup, 5.0f, 0.05f);
    fake.loaded = true;
    world.StepWith(5.0f);
    world.Step();
    ASSERT_EQ(fake.shows.size(), 1u);
    // 150 and a half plus 70 plus 5 seconds, cut to whole seconds. The next show is then a full
    // interval away.
    EXPECT_EQ(BannerAds::lastTimeShow, 225);
    EXPECT_NEAR(g_ads->pendingShowAt() - Time::realtimeSinceStartup, 120.0f, 0.05f);
    // The time scale is global and would otherwise stay at 0 for later tests.
    Time::timeScale = 1;
}

// At 40 seconds the first-run limit of 60 has not been reached, but the replay limit of 30 has.
// The second scene therefore stays silent, and the third shows because the key is stored by then.
TEST_F(BannerAdsTest, AStartOnlyControllerShowsWhenItsFirstTimeHasComeAndSchedulesNothing) {
    TestWorld world;
    g_setup = [](BannerAds* a) {
        a->onlyStart = true;
        a->firstTimeShow = 60;
        a->firstTimeReplay = 30;
        a->intervalShow = 100;
    };
    ASSERT_TRUE(world.LoadScene("AdsFirst"));
    world.Step();
    world.StepWith(40);
    ASSERT_TRUE(world.LoadScene("AdsSecond"));  // 40 s: before the first time
    world.Step();
    EXPECT_TRUE(fake.shows.empty());
    EXPECT_TRUE(game::PrefsFile::HasKey("firstTimeReplay"));
    ASSERT_TRUE(world.LoadScene("AdsThird"));  // a later run's first time (30 s) has come
    world.Step();
    ASSERT_EQ(fake.shows.size(), 1u);
    EXPECT_EQ(BannerAds::lastTimeShow, 40);
    // A negative time means that no show is scheduled.
    EXPECT_LT(g_ads->pendingShowAt(), 0.0f);
    // The interval holds the next start back.
    ASSERT_TRUE(world.LoadScene("AdsSecond"));
    world.Step();
    EXPECT_EQ(fake.shows.size(), 1u);
}

TEST(BannerAdsFlags, EachTypeHasTheServicesFlags) {
    EXPECT_EQ(BannerAds::Flags(TypeBanner::Banner), 4);
    EXPECT_EQ(BannerAds::Flags(TypeBanner::BannerTop), 16);
    EXPECT_EQ(BannerAds::Flags(TypeBanner::BannerBottom), 8);
    EXPECT_EQ(BannerAds::Flags(TypeBanner::Interstitial), 3);
    EXPECT_EQ(BannerAds::Flags(TypeBanner::NonSkippableVideo), 128);
    EXPECT_EQ(BannerAds::Flags(TypeBanner::RewardedVideo), 128);
    // A value outside the enum yields no flags at all.
    EXPECT_EQ(BannerAds::Flags(static_cast<TypeBanner>(9)), 0);
}

}  // namespace
