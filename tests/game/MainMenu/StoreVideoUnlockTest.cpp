// The video screen of the store: a locked weapon unlocks when the rewarded video's wait ends in
// a state other than a failure to load, or at the third press of Play. The waits run on real
// time, and what the advertising callbacks report is taken over on the main loop.
#include <thread>

#include "engine/platform/Advertising.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "game/MainMenu/WeaponImageUI.h"
#include "tests/game/MainMenu/StoreTestSupport.h"

namespace {

using namespace engine::platform;
using game::AdsVideoState;

struct FakeVideoAds : IAdvertising {
    bool loaded = false;
    int caches = 0, shows = 0;
    IRewardedVideoAdListener* listener = nullptr;
    void SetTesting(bool) override {}
    void SetLocationTracking(bool) override {}
    void SetAutoCache(int, bool) override {}
    void Initialize(const std::string&, int, IAdInitializationListener*) override {}
    bool IsInitialized(int) const override { return true; }
    void Cache(int) override { ++caches; }
    bool IsLoaded(int) const override { return loaded; }
    bool Show(int) override { return ++shows > 0; }
    void Hide(int) override {}
    void Destroy(int) override {}
    void SetInterstitialCallbacks(IInterstitialAdListener*) override {}
    void SetRewardedVideoCallbacks(IRewardedVideoAdListener* l) override { listener = l; }
    IInterstitialAdListener* interstitialCallbacks() const override { return nullptr; }
    IRewardedVideoAdListener* rewardedVideoCallbacks() const override { return listener; }
};

class StoreVideo : public storetest::StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        SetAdvertising(&ads_);
        engine::BuildScope scope;
        MakeStore();
        locked_ = MakeTile("bow", 600);
        auto* lock = engine::CreateUIObject("VideoLock", locked_->transform());
        locked_->videoAdsIcon = lock->gameObject()->AddComponent<engine::Image>();
        auto* screen = engine::CreateUIObject("Video", root_->transform());
        store_->adsScreen = screen->gameObject();
        store_->adsTextWarning = Text("Warning", screen->transform());
        store_->adsErrorText = Text("Error", screen->transform());
    }
    void TearDown() override {
        engine::Time::timeScale = 1;
        SetAdvertising(nullptr);
        StoreFixture::TearDown();
    }
    // Opens the video screen on the locked weapon and presses Play once.
    void PressPlay() {
        world_->Step();  // the store's first frame closes it
        store_->Show();
        store_->OnClickWeapon(locked_);
        store_->PlayAdForUnlock();
    }
    bool Unlocked() const { return locked_->videoAdsIcon == nullptr; }

    FakeVideoAds ads_;
    game::WeaponOfStore* locked_ = nullptr;
};

TEST_F(StoreVideo, TheWaitsOutcomeDecidesTheUnlock) {
    struct Case {
        AdsVideoState state;
        bool unlocks;
    };
    const Case cases[] = {
        {AdsVideoState::VideoFinished, true}, {AdsVideoState::VideoClosed, true},   {AdsVideoState::ShowFailed, true},
        {AdsVideoState::VideoExpired, true},  {AdsVideoState::FailedToLoad, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(game::StoreWeapons::UnlocksWeapon(c.state), c.unlocks) << game::AdsVideoStateName(c.state);
    }
    EXPECT_FALSE(game::StoreWeapons::UnlocksWeapon(AdsVideoState::None));

    // The played path: loaded, shown, then a show failure still unlocks.
    PressPlay();
    ASSERT_NE(ads_.listener, nullptr);
    ads_.listener->OnRewardedVideoLoaded(false);
    world_->Step(2);
    EXPECT_EQ(ads_.shows, 1);
    EXPECT_FALSE(Unlocked());
    ads_.listener->OnRewardedVideoShowFailed();
    world_->Step(2);
    EXPECT_TRUE(Unlocked());
    EXPECT_EQ(store_->adsTextWarning->text(), "state: ShowFailed");
    EXPECT_EQ(game::PrefsFile::GetInt("bowAdsUnlock", 0), 1);
}

TEST_F(StoreVideo, AFailureToLoadShowsTheErrorAndKeepsTheLock) {
    PressPlay();
    ads_.listener->OnRewardedVideoFailedToLoad();
    world_->Step(2);
    EXPECT_EQ(ads_.shows, 0);
    EXPECT_FALSE(Unlocked());
    EXPECT_EQ(store_->adsTextWarning->text(), "vState: FailedToLoad");
    EXPECT_EQ(store_->adsErrorText->text(), "Error: FailedToLoad");
}

TEST_F(StoreVideo, TheThirdPressUnlocksAtOnceAndStillAsksForAVideo) {
    PressPlay();
    store_->PlayAdForUnlock();
    EXPECT_FALSE(Unlocked());
    store_->PlayAdForUnlock();
    EXPECT_TRUE(Unlocked());
    EXPECT_EQ(store_->numClickToUnlock, 0);
    EXPECT_EQ(ads_.caches, 3);
}

TEST_F(StoreVideo, WaitsRunOnRealTimeWhileTheGameIsPaused) {
    engine::Time::timeScale = 0;
    PressPlay();
    ads_.listener->OnRewardedVideoLoaded(false);
    world_->Step(2);
    EXPECT_EQ(ads_.shows, 1);
    // The callback comes from another thread; the store takes it over on its own loop.
    std::thread([this] { ads_.listener->OnRewardedVideoClosed(true); }).join();
    EXPECT_EQ(store_->videoState, AdsVideoState::None);
    world_->Step(2);
    EXPECT_TRUE(Unlocked());

    // With nothing reported, the paused game still sees the 120 s wait end.
    locked_->videoAdsIcon =
        engine::CreateUIObject("VideoLock2", locked_->transform())->gameObject()->AddComponent<engine::Image>();
    ads_.shows = 0;
    store_->PlayAdForUnlock();
    for (int i = 0; i < 122; ++i) world_->StepWith(1.0f);
    EXPECT_EQ(ads_.shows, 0);
    EXPECT_EQ(store_->adsErrorText->text(), "Error: None");
}

}  // namespace
