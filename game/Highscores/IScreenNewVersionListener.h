// Hears the new-version notice being shown (the menu closes its screens) and closed (the menu
// comes back).
#pragma once

namespace game {

class IScreenNewVersionListener {
public:
    virtual ~IScreenNewVersionListener() = default;
    virtual void OnShowNewVersion() = 0;
    virtual void OnCloseNewVersion() = 0;
};

}  // namespace game
