/*
 * Simulates advertisements with three slots (interstitial, video, banner), each a set of flags and
 * timers. Initialize or Cache starts a load, Update counts it down and marks the slot loaded, Show
 * turns loaded into showing, and EndShow closes it and starts the next load if automatic caching
 * is on. Banners need no finished load and stay until Hide or Destroy. Changes to what shows end
 * in SyncPanel, which makes the panel on screen agree with the flags.
 */
#include "engine/platform/Advertising.h"

#include "engine/core/Engine.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::platform {

namespace {
IAdvertising* g_installed = nullptr;

bool PrefBool(const char* key, bool def) { return PlayerPrefs::GetInt(key, def ? 1 : 0) != 0; }
// Accepts 0 up to but not including 3600 seconds; anything else, NaN included, gives the default.
// So 0 is kept, while -1 and 3600 are not.
float PrefSeconds(const char* key, float def) {
    const float v = PlayerPrefs::GetFloat(key, def);
    return v >= 0 && v < 3600 ? v : def;
}
}  // namespace

IAdvertising& Advertising() { return g_installed ? *g_installed : LocalAdvertisingService(); }
void SetAdvertising(IAdvertising* service) { g_installed = service; }

LocalAdvertising& LocalAdvertisingService() {
    static LocalAdvertising service;
    return service;
}

AdSettings AdSettings::FromPreferences(const AdSettings& d) {
    AdSettings s = d;
    s.appKey = PlayerPrefs::GetString("ads.appKey", d.appKey);
    s.testMode = PrefBool("ads.testMode", d.testMode);
    s.failLoad = PrefBool("ads.failLoad", d.failLoad);
    s.failShow = PrefBool("ads.failShow", d.failShow);
    s.expireVideos = PrefBool("ads.expireVideos", d.expireVideos);
    s.loadSeconds = PrefSeconds("ads.loadSeconds", d.loadSeconds);
    s.showSeconds = PrefSeconds("ads.showSeconds", d.showSeconds);
    s.expireSeconds = PrefSeconds("ads.expireSeconds", d.expireSeconds);
    return s;
}

// A flag counts when any of its bits is set, which matters for Interstitial, whose value 3 has two
// bits. For example 131 (3 | 128) gives Interstitial and Video, and 24 (8 | 16) gives a single
// Banner slot.
std::vector<LocalAdvertising::Slot> LocalAdvertising::SlotsOf(int types) {
    std::vector<Slot> v;
    if (types & AdType::Interstitial) v.push_back(Slot::Interstitial);
    if (types & AdType::RewardedVideo) v.push_back(Slot::Video);
    if (types & AdType::AnyBanner) v.push_back(Slot::Banner);
    return v;
}

void LocalAdvertising::SetAutoCache(int types, bool on) {
    for (Slot s : SlotsOf(types)) Of(s).autoCache = on;
}

// May be called again with further types: the flags add up, and StartLoad leaves busy slots alone.
// The listener is called before this returns, with an empty error list.
void LocalAdvertising::Initialize(const std::string& appKey, int types, IAdInitializationListener* listener) {
    appKey_ = appKey;
    initialized_ = true;
    initializedTypes_ |= types;
    for (Slot s : SlotsOf(types))
        if (Of(s).autoCache) StartLoad(s);
    if (listener) listener->OnInitializationFinished({});
}

// Every bit of `types` must have been initialized, unlike IsLoaded, where one ready slot is
// enough. After Initialize(131), asking for 3 is true and asking for 7 (3 | 4) is false.
bool LocalAdvertising::IsInitialized(int types) const { return initialized_ && (initializedTypes_ & types) == types; }

void LocalAdvertising::Cache(int types) {
    for (Slot s : SlotsOf(types)) StartLoad(s);
}

// Does nothing before Initialize or while the slot is loading, loaded or showing, so repeated
// requests do not restart the timer.
void LocalAdvertising::StartLoad(Slot s) {
    State& st = Of(s);
    if (!initialized_ || st.loading || st.loaded || st.showing) return;
    st.loading = true;
    st.loadTimer = settings.loadSeconds;
}

// A banner counts as ready once the service is initialized, because Update never finishes a load
// for that slot.
bool LocalAdvertising::IsLoaded(int types) const {
    for (Slot s : SlotsOf(types))
        if (Of(s).loaded || (s == Slot::Banner && initialized_)) return true;
    return false;
}

bool LocalAdvertising::Show(int types) {
    bool any = false;
    for (Slot s : SlotsOf(types)) {
        State& st = Of(s);
        if (s == Slot::Banner) {
            // Banners load as they show.
            if (!initialized_ || settings.failShow) continue;
            // One slot serves all three banner flags, so the ones asked for are kept for showing()
            // and for SyncPanel's choice of edge.
            bannerTypes_ = types & AdType::AnyBanner;
            st.showing = true;
            any = true;
            continue;
        }
        if (st.showing) {
            any = true;
            continue;
        }
        // A failed show leaves `loaded` as it was, so with failShow set the advertisement is still
        // there for a later try.
        if (!st.loaded || settings.failShow) {
            if (s == Slot::Interstitial && interstitialListener_) interstitialListener_->OnInterstitialShowFailed();
            if (s == Slot::Video && videoListener_) videoListener_->OnRewardedVideoShowFailed();
            continue;
        }
        st.loaded = false;
        st.showing = true;
        st.showTimer = settings.showSeconds;
        if (s == Slot::Interstitial && interstitialListener_) interstitialListener_->OnInterstitialShown();
        if (s == Slot::Video && videoListener_) videoListener_->OnRewardedVideoShown();
        any = true;
    }
    SyncPanel();
    return any;
}

void LocalAdvertising::Hide(int types) {
    if (types & AdType::AnyBanner) {
        Of(Slot::Banner).showing = false;
        bannerTypes_ = 0;
    }
    SyncPanel();
}

void LocalAdvertising::Destroy(int types) {
    for (Slot s : SlotsOf(types)) {
        // The automatic caching choice outlives the reset. No new load starts here, so the slot
        // stays empty until Cache or Initialize starts one.
        const bool autoCache = Of(s).autoCache;
        Of(s) = State{};
        Of(s).autoCache = autoCache;
    }
    if (types & AdType::AnyBanner) bannerTypes_ = 0;
    SyncPanel();
}

// Common end of a show, by timer (`finished` true) or by the close mark (false). Only a finished
// video gets the reward callback, and it comes before the closed one.
void LocalAdvertising::EndShow(Slot s, bool finished) {
    State& st = Of(s);
    if (!st.showing) return;
    // Cleared before the callbacks, so a listener can ask for the next load from them; StartLoad
    // refuses a slot that still shows.
    st.showing = false;
    if (s == Slot::Interstitial && interstitialListener_) interstitialListener_->OnInterstitialClosed();
    if (s == Slot::Video && videoListener_) {
        if (finished) videoListener_->OnRewardedVideoFinished(1.0, "reward");
        // Tested again because the finished callback may have removed the listener.
        if (videoListener_) videoListener_->OnRewardedVideoClosed(finished);
    }
    if (st.autoCache) StartLoad(s);
    SyncPanel();
}

void LocalAdvertising::PressPanel(bool onClose) {
    for (Slot s : {Slot::Interstitial, Slot::Video}) {
        if (!Of(s).showing) continue;
        if (onClose) {
            EndShow(s, false);
        } else {
            if (s == Slot::Interstitial && interstitialListener_) interstitialListener_->OnInterstitialClicked();
            if (s == Slot::Video && videoListener_) videoListener_->OnRewardedVideoClicked();
        }
        return;
    }
}

void LocalAdvertising::Update(float realDt) {
    for (Slot s : {Slot::Interstitial, Slot::Video}) {
        State& st = Of(s);
        // With loadSeconds 1 and steps of 0.4 the timer goes 0.6, 0.2, -0.2, so the load ends in
        // the third call.
        if (st.loading && (st.loadTimer -= realDt) <= 0) {
            st.loading = false;
            // A failed load is not retried here, even with automatic caching; the next one needs
            // Cache or Initialize.
            if (settings.failLoad) {
                if (s == Slot::Interstitial && interstitialListener_)
                    interstitialListener_->OnInterstitialFailedToLoad();
                if (s == Slot::Video && videoListener_) videoListener_->OnRewardedVideoFailedToLoad();
            } else {
                st.loaded = true;
                st.loadedFor = 0;
                if (s == Slot::Interstitial && interstitialListener_)
                    interstitialListener_->OnInterstitialLoaded(false);
                if (s == Slot::Video && videoListener_) videoListener_->OnRewardedVideoLoaded(false);
            }
        } else if (st.loaded && settings.expireVideos && s == Slot::Video) {
            st.loadedFor += realDt;
            if (st.loadedFor >= settings.expireSeconds) {
                st.loaded = false;
                if (videoListener_) videoListener_->OnRewardedVideoExpired();
                if (st.autoCache) StartLoad(s);
            }
        }
        // Comes after the load step, so a reload begun by EndShow first counts down in the next
        // call, while a show started from the loaded callback already loses this `realDt`.
        if (st.showing && (st.showTimer -= realDt) <= 0) EndShow(s, true);
    }
    SyncPanel();
}

int LocalAdvertising::showing() const {
    int t = 0;
    if (Of(Slot::Interstitial).showing) t |= AdType::Interstitial;
    if (Of(Slot::Video).showing) t |= AdType::RewardedVideo;
    if (Of(Slot::Banner).showing) t |= bannerTypes_;
    return t;
}

GameObject* LocalAdvertising::panel() const { return panel_.get(); }

// Settings, listeners and initialization go back to their defaults too, so a test has to set them
// again. The panel is destroyed first, while panel_ still points to it.
void LocalAdvertising::Reset() {
    if (panel_) Object::DestroyImmediate(panel_.get());
    *this = LocalAdvertising{};
}

// Our placeholder: a canvas above every other, with a full-screen card for an interstitial or a
// video and a strip for a banner. Scene changes destroy it; it is made again while needed.
void LocalAdvertising::SyncPanel() {
    // The panel's name records what it shows, so it is rebuilt only when the wanted name changes.
    // A full-screen show takes the banner's place; once it ends, the strip is built again because
    // the banner slot is still showing.
    const int now = showing();
    const bool full = (now & (AdType::Interstitial | AdType::RewardedVideo)) != 0;
    GameObject* p = panel_.get();
    const std::string want = full  ? ((now & AdType::RewardedVideo) ? "AdVideo" : "AdInterstitial")
                             : now ? "AdBanner"
                                   : "";
    if (p && p->name() != want) {
        Object::Destroy(p);
        panel_ = nullptr;
        p = nullptr;
    }
    if (want.empty() || p) return;
    BuildScope scope;
    RectTransform* root = CreateUIObject(want, static_cast<Transform*>(nullptr));
    root->gameObject()->AddComponent<Canvas>()->sortingOrder = 30000;
    auto* scaler = root->gameObject()->AddComponent<CanvasScaler>();
    scaler->referenceResolution = {1280, 720};
    scaler->matchWidthOrHeight = 0.5f;
    RectTransform* card = CreateUIObject("Card", root);
    if (full) card->Stretch();
    else if (bannerTypes_ & AdType::BannerTop) card->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 90});
    else card->Set({0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 90});
    card->gameObject()->AddComponent<Image>()->color = Color::FromHex(0x1d2a3a, full ? 0.96f : 0.9f);
    card->gameObject()->AddComponent<Button>()->onClick.Add([] { LocalAdvertisingService().PressPanel(false); });
    RectTransform* label = CreateUIObject("Label", card);
    label->Stretch();
    auto* t = label->gameObject()->AddComponent<Text>();
    t->fontSize = full ? 44 : 28;
    t->alignment = TextAnchor::MiddleCenter;
    t->color = Color::FromHex(0xe6edf3);
    // The label covers the whole card, so it must not take the presses meant for the card's
    // button.
    t->raycastTarget = false;
    const char* kind = (now & AdType::RewardedVideo) ? "VIDEO" : full ? "ADVERTISEMENT" : "BANNER";
    t->SetText(std::string(kind) + (testing_ ? "  (test)" : ""));
    if (full) {
        RectTransform* close = CreateUIObject("Close", card);
        close->Set({1, 1}, {1, 1}, {1, 1}, {-20, -20}, {70, 70});
        close->gameObject()->AddComponent<Image>()->color = Color::FromHex(0x52606e);
        close->gameObject()->AddComponent<Button>()->onClick.Add([] { LocalAdvertisingService().PressPanel(true); });
        RectTransform* x = CreateUIObject("X", close);
        x->Stretch();
        auto* xt = x->gameObject()->AddComponent<Text>();
        xt->fontSize = 40;
        xt->alignment = TextAnchor::MiddleCenter;
        xt->SetText("\u00D7");
        xt->raycastTarget = false;
    }
    panel_ = root->gameObject();
}

}  // namespace engine::platform
