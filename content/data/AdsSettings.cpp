/*
 * Lays the engine preferences over one set of default values, for the local service at start-up
 * and again for every controller added, so both start from the same key and test mode.
 */
#include "content/data/AdsSettings.h"

#include "engine/platform/Advertising.h"
#include "game/MainMenu/BannerAds.h"

namespace content {

namespace {
engine::platform::AdSettings Defaults() {
    engine::platform::AdSettings d;
    d.appKey = "local-placeholder-key";
    d.testMode = true;
    return d;
}
}  // namespace

void ConfigureAdvertising() {
    engine::platform::LocalAdvertisingService().settings = engine::platform::AdSettings::FromPreferences(Defaults());
}

game::BannerAds* AddAdvertisementController(engine::GameObject* go, bool onlyStart) {
    // Read afresh and not taken from the service, so a controller gets its values even when
    // ConfigureAdvertising has not run.
    const auto s = engine::platform::AdSettings::FromPreferences(Defaults());
    auto* ads = go->AddComponent<game::BannerAds>();
    ads->appKey = s.appKey;
    ads->testMode = s.testMode;
    ads->type = game::TypeBanner::Interstitial;
    ads->videoType = game::TypeBanner::RewardedVideo;
    ads->onlyStart = onlyStart;
    ads->firstTimeShow = 120;
    ads->firstTimeReplay = 60;
    ads->intervalShow = 180;
    return ads;
}

}  // namespace content
