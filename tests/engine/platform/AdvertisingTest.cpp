// The local advertising service: every callback path, driven by the settings switches, on real
// time; and the web-address opener behind Application::OpenURL.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/TestWorld.h"
#include "engine/io/Application.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/platform/Advertising.h"
#include "engine/platform/UrlOpener.h"
#include "engine/time/Time.h"

using namespace engine;
using namespace engine::platform;

namespace {

// One object listens to both ad kinds, so interstitial ("i.") and video ("v.") callbacks land in a
// single list in the order they arrive. Comparing that list with an expected one checks order,
// omissions and repeats at once.
struct Log : IInterstitialAdListener, IRewardedVideoAdListener {
    std::vector<std::string> calls;
    void OnInterstitialLoaded(bool) override { calls.push_back("i.loaded"); }
    void OnInterstitialFailedToLoad() override { calls.push_back("i.failedToLoad"); }
    void OnInterstitialShowFailed() override { calls.push_back("i.showFailed"); }
    void OnInterstitialShown() override { calls.push_back("i.shown"); }
    void OnInterstitialClicked() override { calls.push_back("i.clicked"); }
    void OnInterstitialClosed() override { calls.push_back("i.closed"); }
    void OnInterstitialExpired() override { calls.push_back("i.expired"); }
    void OnRewardedVideoLoaded(bool) override { calls.push_back("v.loaded"); }
    void OnRewardedVideoFailedToLoad() override { calls.push_back("v.failedToLoad"); }
    void OnRewardedVideoShowFailed() override { calls.push_back("v.showFailed"); }
    void OnRewardedVideoShown() override { calls.push_back("v.shown"); }
    void OnRewardedVideoClicked() override { calls.push_back("v.clicked"); }
    // The flag goes into the recorded text because the close callback fires both for a video
    // watched to the end and for one closed early; only the first may report finished.
    void OnRewardedVideoClosed(bool finished) override { calls.push_back(finished ? "v.closed+finished" : "v.closed"); }
    void OnRewardedVideoFinished(double, const std::string&) override { calls.push_back("v.finished"); }
    void OnRewardedVideoExpired() override { calls.push_back("v.expired"); }
};

// One run of the service. The press flags matter only when the show starts; a case whose show
// fails skips them.
struct Case {
    const char* name;
    AdSettings settings;
    int type;
    bool pressClose;
    bool pressBody;
    std::vector<std::string> expected;
};

// Each case: initialise, wait for the load, show, then let the show run out (or press).
TEST(LocalAdvertising, EveryCallbackPathOfTheSettingsSwitches) {
    AdSettings ok;
    AdSettings failLoad;
    failLoad.failLoad = true;
    AdSettings failShow;
    failShow.failShow = true;
    AdSettings expire;
    expire.expireVideos = true;
    const Case cases[] = {
        {"interstitial runs out", ok, AdType::Interstitial, false, false, {"i.loaded", "i.shown", "i.closed"}},
        {"interstitial clicked then closed",
         ok,
         AdType::Interstitial,
         true,
         true,
         {"i.loaded", "i.shown", "i.clicked", "i.closed"}},
        {"interstitial load fails", failLoad, AdType::Interstitial, false, false, {"i.failedToLoad", "i.showFailed"}},
        {"interstitial show fails", failShow, AdType::Interstitial, false, false, {"i.loaded", "i.showFailed"}},
        {"video watched to the end",
         ok,
         AdType::RewardedVideo,
         false,
         false,
         {"v.loaded", "v.shown", "v.finished", "v.closed+finished"}},
        {"video closed early", ok, AdType::RewardedVideo, true, true, {"v.loaded", "v.shown", "v.clicked", "v.closed"}},
        {"video load fails", failLoad, AdType::RewardedVideo, false, false, {"v.failedToLoad", "v.showFailed"}},
        {"video expires before the show",
         expire,
         AdType::RewardedVideo,
         false,
         false,
         {"v.loaded", "v.expired", "v.showFailed"}},
    };
    // Each case gets its own world, service and log, so no loaded ad, running show or recorded
    // call carries over into the next one.
    for (const Case& c : cases) {
        TestWorld world;
        LocalAdvertising ads;
        // The switches are in place before Initialize and Cache, so they already apply to the
        // first load.
        ads.settings = c.settings;
        Log log;
        ads.SetInterstitialCallbacks(&log);
        ads.SetRewardedVideoCallbacks(&log);
        // With automatic caching left on, the next ad would start loading by itself and could add
        // a second "loaded" entry to the list.
        ads.SetAutoCache(c.type, false);
        ads.Initialize("key-from-settings", c.type, nullptr);
        ads.Cache(c.type);
        ads.Update(1.5f);  // the load (1 s) is over
        ads.Update(2.0f);  // an expiring video is gone by now (2 s)
        // A failed load, a failed show and an expired video all end here with a showFailed entry
        // as the last call, and with nothing on screen to press or to run out.
        if (ads.Show(c.type)) {
            EXPECT_TRUE(ads.showing() & c.type) << c.name;
            // The body is pressed before the close button because a click has to leave the show
            // running: the expected order is clicked, then closed.
            if (c.pressBody) ads.PressPanel(false);
            if (c.pressClose) ads.PressPanel(true);
            // 3.5 s is longer than the default show time of 3 s, so an untouched ad closes by
            // itself here. For one already closed by a press, the same update must add no second
            // closed entry.
            ads.Update(3.5f);
        }
        EXPECT_EQ(log.calls, c.expected) << c.name;
        EXPECT_EQ(ads.showing(), 0) << c.name;
        EXPECT_EQ(ads.appKey(), "key-from-settings");
    }
}

// No listeners are registered in this test, so the service also has to load, show and close with
// nobody to call back.
TEST(LocalAdvertising, ThePanelShowsInTheSceneAndGoesWhenTheShowEnds) {
    TestWorld world;
    LocalAdvertising ads;
    // Ad types are bit flags and can be joined in one call. Cache is not called here: with
    // automatic caching on by default, initialising is enough to start the load.
    ads.Initialize("k", AdType::Interstitial | AdType::Banner, nullptr);
    // Exactly the load time of 1 s, so a load must count as done when its time is reached, not
    // only once it is passed.
    ads.Update(1.0f);
    ASSERT_TRUE(ads.IsLoaded(AdType::Interstitial));
    ASSERT_TRUE(ads.Show(AdType::Interstitial));
    ASSERT_NE(ads.panel(), nullptr);
    EXPECT_EQ(ads.panel()->name(), "AdInterstitial");
    // With automatic caching the next one loads after the show.
    ads.Update(3.0f);
    // The panel is looked up again only after the world has stepped, both here and after the
    // banner is hidden.
    world.Step();
    EXPECT_EQ(ads.panel(), nullptr);
    // The show took the 3 s above; this further second is the load time of the next interstitial.
    ads.Update(1.0f);
    EXPECT_TRUE(ads.IsLoaded(AdType::Interstitial));
    // A banner stays until hidden.
    ASSERT_TRUE(ads.Show(AdType::BannerTop));
    // Twenty times the default show time, so a banner that shared the interstitial's time limit
    // would be gone by now.
    ads.Update(60.0f);
    ASSERT_NE(ads.panel(), nullptr);
    EXPECT_EQ(ads.panel()->name(), "AdBanner");
    // The banner was shown as BannerTop and is hidden through AnyBanner, so hiding doesn't need
    // the exact position used for showing.
    ads.Hide(AdType::AnyBanner);
    world.Step();
    EXPECT_EQ(ads.panel(), nullptr);
}

TEST(LocalAdvertising, SettingsComeFromThePreferencesOverTheGamesDefaults) {
    AdSettings d;
    d.appKey = "default-key";
    d.testMode = true;
    PlayerPrefs::SetString("ads.appKey", "other-key");
    PlayerPrefs::SetInt("ads.failShow", 1);
    PlayerPrefs::SetFloat("ads.showSeconds", -4);  // out of range: the default stays
    // Each setting is taken on its own: a stored value replaces the default, while testMode, which
    // has no stored key, keeps the true given in d.
    const AdSettings s = AdSettings::FromPreferences(d);
    EXPECT_EQ(s.appKey, "other-key");
    EXPECT_TRUE(s.testMode);
    EXPECT_TRUE(s.failShow);
    EXPECT_FALSE(s.failLoad);
    // The stored -4 is dropped, not clamped to zero or to some minimum, so the result is the
    // default 3.
    EXPECT_FLOAT_EQ(s.showSeconds, 3.0f);
    // Preferences are shared by the whole process, so keys left behind would change the settings
    // read by later tests. The checks above are EXPECTs, which let the test run on to this
    // clean-up.
    PlayerPrefs::DeleteKey("ads.appKey");
    PlayerPrefs::DeleteKey("ads.failShow");
    PlayerPrefs::DeleteKey("ads.showSeconds");
}

// Open reports success for whatever it gets, so a false result from OpenURL must come from the
// check made before the opener is called.
struct FakeOpener : IUrlOpener {
    std::vector<std::string> opened;
    bool Open(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
};

TEST(UrlOpener, OnlyWebAddressesReachTheOpener) {
    FakeOpener fake;
    // The opener is registered by address and lives on this test's stack, so it has to be
    // unregistered before the test returns.
    SetUrlOpener(&fake);
    struct Row {
        const char* url;
        bool handed;
    };
    // Only http and https pass, and an accepted scheme is not enough: the address with a space in
    // it is refused too, as is the empty one.
    const Row rows[] = {
        {"https://example.org/scores?mode=levels", true},
        {"http://example.org", true},
        {"file:///etc/passwd", false},
        {"https://example.org/a b", false},
        {"javascript:alert(1)", false},
        {"", false},
    };
    for (const Row& r : rows) {
        fake.opened.clear();
        EXPECT_EQ(Application::OpenURL(r.url), r.handed) << r.url;
        // The count is checked beside the return value, so an address that is refused but still
        // handed over would fail.
        EXPECT_EQ(fake.opened.size(), r.handed ? 1u : 0u) << r.url;
    }
    SetUrlOpener(nullptr);
}

}  // namespace
