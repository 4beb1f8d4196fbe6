// A sound bound to one frame of a curve clip.
#pragma once
#include "engine/audio/AudioClip.h"

namespace game {

struct AnimationCurveSound {
    int frame = 0;
    engine::AudioClipPtr sound;
    AnimationCurveSound() = default;
    explicit AnimationCurveSound(int f) : frame(f) {}
};

}  // namespace game
