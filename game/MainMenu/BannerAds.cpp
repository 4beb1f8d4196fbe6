/*
 * Decides when an advertisement may be shown. Awake prepares the service, Start works out the
 * waiting time and picks one of the ways to show: once at the start, by timer or by button. The
 * time of the last show and the name of the first scene are static, so the interval carries over
 * from one scene's controller to the next.
 */
#include "game/MainMenu/BannerAds.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/time/Time.h"
#include "game/core/PrefsFile.h"

namespace game {

using engine::platform::AdType;
using engine::platform::Advertising;

int BannerAds::Flags(TypeBanner t) {
    switch (t) {
        case TypeBanner::Banner: return AdType::Banner;
        case TypeBanner::BannerTop: return AdType::BannerTop;
        case TypeBanner::BannerBottom: return AdType::BannerBottom;
        case TypeBanner::Interstitial: return AdType::Interstitial;
        case TypeBanner::NonSkippableVideo: return AdType::NonSkippableVideo;
        case TypeBanner::RewardedVideo: return AdType::RewardedVideo;
    }
    return 0;
}

int BannerAds::Now() { return static_cast<int>(std::floor(engine::Time::realtimeSinceStartup)); }

void BannerAds::Awake() {
    Advertising().SetInterstitialCallbacks(this);
    adType = Flags(type);
    const int video = Flags(videoType);
    // The flag is static, so the settings of the first controller to wake are the ones the service
    // is initialised with.
    if (!initialized) {
        initialized = true;
        auto& ads = Advertising();
        ads.SetTesting(testMode);
        ads.SetLocationTracking(false);
        ads.SetAutoCache(video, false);
        ads.Initialize(appKey, video | adType, this);
    }
}

void BannerAds::Start() {
    // The scene's name tells the first scene apart; a hash of a name could match another one.
    const std::string& id = engine::SceneManager::activeSceneName();
    if (startSceneID.empty()) {
        // An empty string means that no scene is known yet, so a scene without a name is stored as
        // "-".
        startSceneID = id.empty() ? std::string("-") : id;
        return;
    }
    if (id == startSceneID) return;

    const int now = Now();
    // Seconds still to wait, due at 0 or below. After a show the interval counts: last show at
    // 100, interval 60, now 130 leaves 30. Before any show, firstTimeReplay applies once its key
    // has been stored, and firstTimeShow until then.
    int w = 0;
    if (lastTimeShow == 0 && PrefsFile::HasKey("firstTimeReplay") && firstTimeReplay != 0) {
        w = firstTimeReplay - now;
    } else if (lastTimeShow != 0) {
        w = lastTimeShow + intervalShow - now;
    } else {
        w = firstTimeShow - now;
        PrefsFile::SetInt("firstTimeReplay", firstTimeReplay);
    }
    if (onlyStart) {
        if (w <= 0 && Advertising().IsLoaded(adType)) ShowNow(now);
    } else if (buttonShow.empty()) {
        Show();
    }
    // The handler holds a reference it can test, so a click after the controller is gone does
    // nothing.
    engine::ObjectRef<BannerAds> self(this);
    for (auto& b : buttonShow)
        if (b)
            b->onClick.Add(
                [self] {
                    if (self) self->OnClickShowButton();
                },
                this);
}

void BannerAds::ShowNow(int now) {
    Advertising().Show(adType);
    lastTimeShow = now;
}

void BannerAds::Show() {
    // Clearing the moment first means that a call from outside replaces the pending one instead of
    // adding a second timer.
    pendingAt_ = -1;
    const int now = Now();
    const int rest = intervalShow + lastTimeShow - now;
    float delay = 0;
    if (rest <= 0) {
        if (Advertising().IsLoaded(adType)) {
            ShowNow(now);
            delay = static_cast<float>(intervalShow);
        } else {
            delay = 5;
        }
    } else {
        delay = static_cast<float>(rest);
    }
    pendingAt_ = engine::Time::realtimeSinceStartup + delay;
}

void BannerAds::Update() {
    if (pendingAt_ >= 0 && engine::Time::realtimeSinceStartup >= pendingAt_) Show();
}

void BannerAds::OnClickShowButton() {
    const int now = Now();
    // A click obeys the same interval as the timer, and one that comes too early is dropped, not
    // kept for later.
    if (now - lastTimeShow >= intervalShow && Advertising().IsLoaded(adType)) ShowNow(now);
}

void BannerAds::OnDestroy() {
    if (hideOnDestroy) Advertising().Hide(adType);
    for (auto& b : buttonShow)
        if (b) b->onClick.RemoveOwner(this);
    buttonShow.clear();
    pendingAt_ = -1;
    // Another controller may have registered itself since, and its registration must stay.
    if (Advertising().interstitialCallbacks() == this) Advertising().SetInterstitialCallbacks(nullptr);
}

bool BannerAds::CallMethod(std::string_view name, const engine::MethodArg& arg) {
    if (name == "Show") {
        Show();
        return true;
    }
    if (name == "OnClickShowButton") {
        OnClickShowButton();
        return true;
    }
    return Component::CallMethod(name, arg);
}

}  // namespace game
