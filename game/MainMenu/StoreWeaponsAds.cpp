// The video screen of the store: a weapon locked behind a rewarded video unlocks once a video
// has run, or at the third press of Play.
#include <atomic>

#include "engine/core/GameObject.h"
#include "engine/platform/Advertising.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/MainMenu/StoreWeapons.h"
#include "game/MainMenu/WeaponImageUI.h"
#include "game/MainMenu/WeaponOfStore.h"

namespace game {

// Runs the rewarded-video path to unlocking a weapon. Opening the screen stores the weapon in
// selectedWeapon; Play registers a listener, requests a video and starts a wait for loading, which
// on success shows the video and starts a second wait for its result. Callbacks and store share
// one atomic slot: the callbacks write a state there and the waits move it into videoState, where
// anything but None ends the wait. Both are reset before each request and each showing, so that a
// wait does not end on an old report.
const char* AdsVideoStateName(AdsVideoState s) {
    switch (s) {
        case AdsVideoState::None: return "None";
        case AdsVideoState::Loaded: return "Loaded";
        case AdsVideoState::FailedToLoad: return "FailedToLoad";
        case AdsVideoState::ShowFailed: return "ShowFailed";
        case AdsVideoState::VideoShown: return "VideoShown";
        case AdsVideoState::VideoClicked: return "VideoClicked";
        case AdsVideoState::VideoClosed: return "VideoClosed";
        case AdsVideoState::VideoFinished: return "VideoFinished";
        case AdsVideoState::VideoExpired: return "VideoExpired";
    }
    return "None";
}

// The callbacks only record what they report; the store takes it over on its own loop.
class StoreAdsListener : public engine::platform::IRewardedVideoAdListener {
public:
    // -1 means nothing new; 0 would not do, since it is the value of AdsVideoState::None. Only the
    // latest report is kept, so a later callback overwrites one not yet taken.
    std::atomic<int> reported{-1};
    void Report(AdsVideoState s) { reported.store(static_cast<int>(s)); }
    void OnRewardedVideoLoaded(bool) override { Report(AdsVideoState::Loaded); }
    void OnRewardedVideoFailedToLoad() override { Report(AdsVideoState::FailedToLoad); }
    void OnRewardedVideoShowFailed() override { Report(AdsVideoState::ShowFailed); }
    void OnRewardedVideoShown() override { Report(AdsVideoState::VideoShown); }
    void OnRewardedVideoClicked() override { Report(AdsVideoState::VideoClicked); }
    // A close after a complete video reports VideoFinished again, so it does not replace the
    // finished state with VideoClosed.
    void OnRewardedVideoClosed(bool finished) override {
        Report(finished ? AdsVideoState::VideoFinished : AdsVideoState::VideoClosed);
    }
    void OnRewardedVideoFinished(double, const std::string&) override { Report(AdsVideoState::VideoFinished); }
    void OnRewardedVideoExpired() override { Report(AdsVideoState::VideoExpired); }
};

namespace {
void SetShown(engine::GameObject* g, bool on) {
    if (g) g->SetActive(on);
}
void SetShown(engine::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}
}  // namespace

void StoreWeapons::ApplyReportedAdState() {
    if (!adsListener_) return;
    // Reading and clearing in one atomic step keeps a report that arrives from another thread
    // between the two from being lost.
    const int r = adsListener_->reported.exchange(-1);
    if (r >= 0) videoState = static_cast<AdsVideoState>(r);
}

void StoreWeapons::OpenAdsScreen(WeaponOfStore* weapon) {
    selectedWeapon = weapon;
    if (adsScreen) {
        adsScreen->SetActive(true);
        adsScreen->transform()->SetAsLastSibling();
    }
    SetShown(adsLoadAnimation, false);
    SetShown(adsErrorLoading, false);
    SetShown(adsPlay, true);
    if (asdIconWeapon) asdIconWeapon->SetIcon(weapon ? weapon->icon : nullptr);
    if (asdNameWeapon) asdNameWeapon->SetText(weapon ? weapon->nameFull : "");
    if (adsTextWarning) {
        // The laid-out text is kept at the first opening, because the waits later overwrite the
        // label with state names.
        if (adsTextWarningStart.empty()) adsTextWarningStart = adsTextWarning->text();
        adsTextWarning->SetText(adsTextWarningStart);
    }
}

void StoreWeapons::CloseAdsScreen() { SetShown(adsScreen, false); }

void StoreWeapons::UnlockSelectedByVideo() {
    for (WeaponOfStore* w : weapons)
        if (w == selectedWeapon && w->videoAdsIcon) {
            CloseAdsScreen();
            w->AdsUnlock();
            return;
        }
}

void StoreWeapons::PlayAdForUnlock() {
    // The third press unlocks without a video, and still asks for one.
    if (++numClickToUnlock >= 3) {
        UnlockSelectedByVideo();
        // The count belongs to the store, not to a weapon, and starts over here: after an unlock
        // at press 3, press 4 counts as 1.
        numClickToUnlock = 0;
    }
    SetShown(adsLoadAnimation, true);
    SetShown(adsErrorLoading, false);
    SetShown(adsPlay, false);
    videoState = AdsVideoState::None;
    if (!adsListener_) adsListener_ = std::make_shared<StoreAdsListener>();
    // Slot and callbacks are set up before Cache, so an old report is dropped and one made during
    // the request is kept.
    adsListener_->reported.store(-1);
    auto& ads = engine::platform::Advertising();
    ads.SetRewardedVideoCallbacks(adsListener_.get());
    ads.Cache(engine::platform::AdType::RewardedVideo);
    // Ends the waits of an earlier press; otherwise two of them would compete for the same report.
    StopAllCoroutines();
    StartCoroutine(WaitAdLoaded(120));
}

// The waits run on real time: a store opened while the game is paused still gets its answer.
engine::Routine StoreWeapons::WaitAdState(float duration) {
    const float end = engine::Time::realtimeSinceStartup + duration;
    // Taking a report before the loop lets one that is already there end the wait without a
    // frame's delay.
    ApplyReportedAdState();
    while (engine::Time::realtimeSinceStartup < end && videoState == AdsVideoState::None) {
        co_await engine::NextFrame{};
        ApplyReportedAdState();
    }
}

engine::Routine StoreWeapons::WaitAdLoaded(float duration) {
    co_await WaitAdState(duration);
    auto& ads = engine::platform::Advertising();
    // VideoShown counts as well, since it can overwrite Loaded between two frames. IsLoaded covers
    // a video that is ready although no such report came, even after the wait ran out.
    if (videoState == AdsVideoState::Loaded || videoState == AdsVideoState::VideoShown ||
        ads.IsLoaded(engine::platform::AdType::RewardedVideo)) {
        // The Loaded state must be gone before Show, or the result wait would end on it at once
        // and unlock the weapon.
        videoState = AdsVideoState::None;
        if (adsListener_) adsListener_->reported.store(-1);
        ads.Show(engine::platform::AdType::RewardedVideo);
        StartCoroutine(WaitAdResult(120));
        co_return;
    }
    // After 120 seconds without a report the state is still None, so the player reads "Error:
    // None".
    const std::string name = AdsVideoStateName(videoState);
    if (adsTextWarning) adsTextWarning->SetText("vState: " + name);
    SetShown(adsErrorLoading, true);
    if (adsErrorText) adsErrorText->SetText("Error: " + name);
    SetShown(adsLoadAnimation, false);
    SetShown(adsPlay, false);
}

engine::Routine StoreWeapons::WaitAdResult(float duration) {
    co_await WaitAdState(duration);
    if (adsTextWarning) adsTextWarning->SetText(std::string("state: ") + AdsVideoStateName(videoState));
    SetShown(adsErrorLoading, false);
    SetShown(adsLoadAnimation, false);
    SetShown(adsPlay, true);
    if (UnlocksWeapon(videoState)) UnlockSelectedByVideo();
}

void StoreWeapons::ReleaseAdsListener() {
    auto& ads = engine::platform::Advertising();
    // The advertising side holds a raw pointer to the listener, so it must be withdrawn before the
    // listener dies. The comparison leaves callbacks alone that someone else has registered since.
    if (adsListener_ && ads.rewardedVideoCallbacks() == adsListener_.get()) ads.SetRewardedVideoCallbacks(nullptr);
}

}  // namespace game
