// The zombie icons over a start screen's crowd-density slider: two icons set in the scene and
// four copies spread out in a row, which bunch up into a crowd as the slider goes up. Shared by
// the start screens that have the slider.
#pragma once
#include <vector>

#include "engine/math/Vector.h"

namespace engine {
class Image;
}

namespace game {

// Builds the six icons the first time: `icon`, `iconRight` and four copies of `icon` under its
// parent, named its name + 2..5 and placed at i x d, d the distance between the two; their start
// positions and their bunched-up targets (with a small random offset each) are filled in, and
// the two scene icons are drawn above the copies. False (nothing built) without both icons.
bool BuildZombieIntervalIcons(engine::Image* icon, engine::Image* iconRight, std::vector<engine::Image*>& icons,
                              std::vector<engine::Vector2>& startPositions, std::vector<engine::Vector2>& targetPositions);
// Moves each icon from its start toward its target by `share` (0 to 1).
void PlaceZombieIntervalIcons(const std::vector<engine::Image*>& icons, const std::vector<engine::Vector2>& startPositions,
                              const std::vector<engine::Vector2>& targetPositions, float share);

}  // namespace game
