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

// The slider's value moves the icons: the first value other than 0 builds the six icons
// (`icon`, `iconRight` and four copies of `icon` under its parent, named its name + 2..5 and
// placed at i x d, d the distance between the two; the two scene icons drawn above the copies)
// with their start positions and bunched-up targets (a small random offset each); then each
// icon moves from its start toward its target by clamp01(value / maxValue). False while there
// are no icons (a value of 0 so far, or no right icon): the slider then changes nothing else.
bool MoveZombieIntervalIcons(engine::Image* icon, engine::Image* iconRight, std::vector<engine::Image*>& icons,
                             std::vector<engine::Vector2>& startPositions,
                             std::vector<engine::Vector2>& targetPositions, float value, float maxValue);

}  // namespace game
