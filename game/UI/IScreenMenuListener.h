// Hears the screens of a menu being shown (object enabled) and hidden (object disabled).
#pragma once

namespace game {

class ScreenMenu;

class IScreenMenuListener {
public:
    virtual ~IScreenMenuListener() = default;
    virtual void OnShowScreenMenu(ScreenMenu* screen) = 0;
    virtual void OnHideScreenMenu(ScreenMenu* screen) = 0;
};

}  // namespace game
