// The game's controller of the advertising service. It initialises the service once per
// process, never shows anything in the first scene that has a controller, and shows
// interstitials or banners at intervals counted in whole seconds of real time since the
// application started. A level start (onlyStart) shows at most once; otherwise a repeating timer
// tries again when the interval is over, or 5 s later when nothing was loaded. The timer runs on
// real time, so a paused game (time scale 0) cannot hold it forever. The service's callbacks
// are received and do nothing.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/platform/Advertising.h"
#include "engine/ui/Button.h"

namespace game {

enum class TypeBanner {
    Banner = 0,
    BannerTop = 1,
    BannerBottom = 2,
    Interstitial = 3,
    NonSkippableVideo = 4,
    RewardedVideo = 5
};

class BannerAds : public engine::Component,
                  public engine::platform::IInterstitialAdListener,
                  public engine::platform::IAdInitializationListener {
    ZS_COMPONENT(BannerAds)
public:
    // The service's flags of a type; 0 for a value outside the list.
    static int Flags(TypeBanner t);

    // Set from the settings by the scene builder (not code constants).
    std::string appKey;
    bool testMode = false;
    TypeBanner type = TypeBanner::Interstitial;
    TypeBanner videoType = TypeBanner::RewardedVideo;
    bool onlyStart = false;
    bool hideOnDestroy = false;
    int firstTimeShow = 0;
    int firstTimeReplay = 0;
    int intervalShow = 0;
    std::vector<engine::ObjectRef<engine::Button>> buttonShow;
    int adType = 0;

    // Whole seconds since the application started at the last show (0 = none yet).
    static inline int lastTimeShow = 0;
    static inline bool initialized = false;
    // The name of the first scene with a controller ("" = not yet known).
    static inline std::string startSceneID;
    static void ResetTimer() { lastTimeShow = 0; }
    // Real seconds since the application started, rounded down.
    static int Now();

    void Show();
    void OnClickShowButton();
    // Real-time moment of the next Show, or a negative value when none is pending.
    float pendingShowAt() const { return pendingAt_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    bool CallMethod(std::string_view name, const engine::MethodArg& arg) override;

    void OnInterstitialLoaded(bool) override {}
    void OnInterstitialFailedToLoad() override {}
    void OnInterstitialShowFailed() override {}
    void OnInterstitialShown() override {}
    void OnInterstitialClicked() override {}
    void OnInterstitialClosed() override {}
    void OnInterstitialExpired() override {}
    void OnInitializationFinished(const std::vector<std::string>&) override {}

private:
    void ShowNow(int now);
    float pendingAt_ = -1;
};

}  // namespace game
