// The game's advertisement settings: the application key and test mode (defaults here,
// overridable in the engine preferences, see engine/platform/Advertising.h) and the controller
// that the menu and the levels carry.
#pragma once

namespace engine {
class GameObject;
}
namespace game {
class BannerAds;
}

namespace content {

// Hands the settings to the local advertising service (once, at start-up).
void ConfigureAdvertising();
// An interstitial controller on `go`; with `onlyStart` it shows at most once, at the scene's start.
game::BannerAds* AddAdvertisementController(engine::GameObject* go, bool onlyStart = false);

}  // namespace content
