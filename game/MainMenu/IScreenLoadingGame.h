// A data asset that takes part in loading. The loading screen calls OnStartLoading on every
// asset of its list, in order, adding up their GetSizeData answers into its step total; then,
// asset by asset, OnLoad once per frame while the calls made for that asset stay below its
// GetSizeData (asked again before each call).
#pragma once

namespace game {

class LoadingScreen;

class IScreenLoadingGame {
public:
    virtual ~IScreenLoadingGame() = default;
    virtual void OnStartLoading(LoadingScreen& loader) = 0;
    virtual int GetSizeData() = 0;
    virtual void OnLoad(LoadingScreen& loader) = 0;
};

}  // namespace game
