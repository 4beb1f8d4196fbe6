// The advertising service the game talks to: banners, interstitials and rewarded videos by type
// flags, caching, an is-loaded test, show and hide, a test mode, and listeners for every
// callback. No advertising network exists on this machine, so the service in use is a local one
// that shows our own placeholder panels for a few seconds; tests install fakes through
// SetAdvertising. Every callback reaches its listener on the main thread, from the frame hook.
//
// The local service's behaviour comes from the engine preferences, so each path can be tried
// without a rebuild: "ads.appKey", "ads.testMode" (1/0), "ads.failLoad" (every load fails),
// "ads.failShow" (every show fails), "ads.expireVideos" (a loaded video expires before it can be
// shown), "ads.loadSeconds", "ads.showSeconds", "ads.expireSeconds".
#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine::platform {

// Type flags; several may be combined with |.
struct AdType {
    static constexpr int Interstitial = 3;
    static constexpr int Banner = 4;
    static constexpr int BannerBottom = 8;
    static constexpr int BannerTop = 16;
    static constexpr int RewardedVideo = 128;
    static constexpr int NonSkippableVideo = 128;
    static constexpr int AnyBanner = Banner | BannerBottom | BannerTop;
};

class IInterstitialAdListener {
public:
    virtual ~IInterstitialAdListener() = default;
    virtual void OnInterstitialLoaded(bool isPrecache) = 0;
    virtual void OnInterstitialFailedToLoad() = 0;
    virtual void OnInterstitialShowFailed() = 0;
    virtual void OnInterstitialShown() = 0;
    virtual void OnInterstitialClicked() = 0;
    virtual void OnInterstitialClosed() = 0;
    virtual void OnInterstitialExpired() = 0;
};

class IRewardedVideoAdListener {
public:
    virtual ~IRewardedVideoAdListener() = default;
    virtual void OnRewardedVideoLoaded(bool isPrecache) = 0;
    virtual void OnRewardedVideoFailedToLoad() = 0;
    virtual void OnRewardedVideoShowFailed() = 0;
    virtual void OnRewardedVideoShown() = 0;
    virtual void OnRewardedVideoClicked() = 0;
    // `finished`: the video ran to its end (the reward is due).
    virtual void OnRewardedVideoClosed(bool finished) = 0;
    virtual void OnRewardedVideoFinished(double amount, const std::string& name) = 0;
    virtual void OnRewardedVideoExpired() = 0;
};

class IAdInitializationListener {
public:
    virtual ~IAdInitializationListener() = default;
    virtual void OnInitializationFinished(const std::vector<std::string>& errors) = 0;
};

class IAdvertising {
public:
    virtual ~IAdvertising() = default;
    virtual void SetTesting(bool testMode) = 0;
    virtual void SetLocationTracking(bool on) = 0;
    // With automatic caching on (the default), a type loads again by itself after each show.
    virtual void SetAutoCache(int types, bool on) = 0;
    virtual void Initialize(const std::string& appKey, int types, IAdInitializationListener* listener) = 0;
    virtual bool IsInitialized(int types) const = 0;
    // Asks for an advertisement of the types to be loaded.
    virtual void Cache(int types) = 0;
    virtual bool IsLoaded(int types) const = 0;
    // False when nothing could be shown (the show-failed callback follows).
    virtual bool Show(int types) = 0;
    virtual void Hide(int types) = 0;
    // Drops what is loaded or showing of the types, without callbacks.
    virtual void Destroy(int types) = 0;
    // One listener per kind; nullptr removes it. A listener removes itself before it goes.
    virtual void SetInterstitialCallbacks(IInterstitialAdListener* l) = 0;
    virtual void SetRewardedVideoCallbacks(IRewardedVideoAdListener* l) = 0;
    virtual IInterstitialAdListener* interstitialCallbacks() const = 0;
    virtual IRewardedVideoAdListener* rewardedVideoCallbacks() const = 0;
};

// The service in use: the installed one, else the local service.
IAdvertising& Advertising();
// Installs a service (tests install fakes); nullptr goes back to the local service.
void SetAdvertising(IAdvertising* service);

// The local service's settings (see the file comment for their preference keys).
struct AdSettings {
    std::string appKey;
    bool testMode = true;
    bool failLoad = false;
    bool failShow = false;
    bool expireVideos = false;
    float loadSeconds = 1.0f;
    float showSeconds = 3.0f;
    float expireSeconds = 2.0f;
    // Reads the preferences over `defaults` (the game's own values).
    static AdSettings FromPreferences(const AdSettings& defaults);
};

// Local service: loads take `loadSeconds`, a shown interstitial or video covers the screen with
// a panel for `showSeconds` (a press on the panel is a click, on its corner mark a close), a
// banner is a strip at the screen's edge until hidden. Time is real time, so a paused game
// (time scale 0) still sees its advertisement end.
class LocalAdvertising : public IAdvertising {
public:
    AdSettings settings;

    void SetTesting(bool testMode) override { testing_ = testMode; }
    void SetLocationTracking(bool on) override { locationTracking_ = on; }
    void SetAutoCache(int types, bool on) override;
    void Initialize(const std::string& appKey, int types, IAdInitializationListener* listener) override;
    bool IsInitialized(int types) const override;
    void Cache(int types) override;
    bool IsLoaded(int types) const override;
    bool Show(int types) override;
    void Hide(int types) override;
    void Destroy(int types) override;
    void SetInterstitialCallbacks(IInterstitialAdListener* l) override { interstitialListener_ = l; }
    void SetRewardedVideoCallbacks(IRewardedVideoAdListener* l) override { videoListener_ = l; }
    IInterstitialAdListener* interstitialCallbacks() const override { return interstitialListener_; }
    IRewardedVideoAdListener* rewardedVideoCallbacks() const override { return videoListener_; }

    // Advances the timers by `realDt` seconds and delivers due callbacks (the frame hook calls it).
    void Update(float realDt);
    // A press on the showing panel: a click, or with `onClose` the close mark.
    void PressPanel(bool onClose);

    bool testing() const { return testing_; }
    bool initialized() const { return initialized_; }
    const std::string& appKey() const { return appKey_; }
    // What the screen shows now: 0 none, else the type flags of the showing panel or banner.
    int showing() const;
    GameObject* panel() const;
    // Forgets everything (tests).
    void Reset();

private:
    enum class Slot { Interstitial, Video, Banner };
    struct State {
        bool autoCache = true;
        bool loading = false;
        bool loaded = false;
        bool showing = false;
        float loadTimer = 0;
        float showTimer = 0;
        float loadedFor = 0;
    };
    State& Of(Slot s) { return slots_[static_cast<int>(s)]; }
    const State& Of(Slot s) const { return slots_[static_cast<int>(s)]; }
    static std::vector<Slot> SlotsOf(int types);
    void StartLoad(Slot s);
    void EndShow(Slot s, bool finished);
    void SyncPanel();

    State slots_[3];
    bool testing_ = false;
    bool locationTracking_ = true;
    bool initialized_ = false;
    int initializedTypes_ = 0;
    int bannerTypes_ = 0;
    std::string appKey_;
    IInterstitialAdListener* interstitialListener_ = nullptr;
    IRewardedVideoAdListener* videoListener_ = nullptr;
    ObjectRef<GameObject> panel_;  // made again in each scene while something shows
};

LocalAdvertising& LocalAdvertisingService();

}  // namespace engine::platform
