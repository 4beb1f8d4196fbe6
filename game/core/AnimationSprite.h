// A named sequence of sprite frames: the sequences of the sprite frame animator and other lists
// of frames in the game. An empty value has no name and no frames.
#pragma once
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

namespace game {

struct AnimationSprite {
    std::string name;
    std::vector<engine::SpritePtr> frames;
};

}  // namespace game
