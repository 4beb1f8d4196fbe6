// A data asset that takes part in loading. The loading screen calls OnStartLoading on every
// asset of its list, in order, adding up their GetSizeData answers into its step total; then,
// asset by asset, OnLoad once per frame while the calls made for that asset stay below its
// GetSizeData (asked again before each call). Assets see the loading screen only through
// ILoadingScreen, so the folders that own them need not know the menus.
#pragma once

namespace engine {
class Text;
}

namespace game {

class ILoadingScreen {
public:
    virtual ~ILoadingScreen() = default;
    // The line that names the object being loaded; may be absent.
    virtual engine::Text* CurrentObjectText() const = 0;
};

class IScreenLoadingGame {
public:
    virtual ~IScreenLoadingGame() = default;
    virtual void OnStartLoading(ILoadingScreen& loader) = 0;
    virtual int GetSizeData() = 0;
    virtual void OnLoad(ILoadingScreen& loader) = 0;
};

}  // namespace game
