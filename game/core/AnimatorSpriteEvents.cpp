/*
 * Lets the base animator show the frame, then runs the first event entry whose sprite matches;
 * later entries for the same sprite stay silent.
 */
#include "game/core/AnimatorSpriteEvents.h"

namespace game {

void AnimatorSpriteEvents::SetFrame(int frame) {
    AnimatorSprite::SetFrame(frame);
    const auto& frames = currentAnimation.frames;
    if (frame < 0 || frame >= static_cast<int>(frames.size())) return;
    const engine::SpritePtr& shown = frames[static_cast<size_t>(frame)];
    for (EventFrame& e : events)
        if (e.frame == shown) {
            e.show.Invoke();
            return;
        }
}

}  // namespace game
