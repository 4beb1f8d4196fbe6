// The run's background skin; a finished run draws a new one.
#pragma once

namespace game {

class BackgroundRandom {
public:
    static inline int skin = -1;  // -1: drawn on next use
    static void ResetSkin() { skin = -1; }
};

}  // namespace game
