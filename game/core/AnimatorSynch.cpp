/*
 * Picks the sequence by the leader's current name, then shows the own sprite at the leader's last
 * shown index. Start fetches the renderer, replacing one assigned earlier.
 */
#include "game/core/AnimatorSynch.h"

#include "engine/core/GameObject.h"

namespace game {

void AnimatorSynch::Start() { render = GetComponent<engine::SpriteRenderer>(); }

void AnimatorSynch::OnCloned(const engine::CloneMap& map) {
    animator = map.Remap(animator);
    render = map.Remap(render);
}

void AnimatorSynch::LateUpdate() {
    AnimatorSprite* lead = animator.get();
    if (!lead) return;
    // Comparing names avoids copying the frame list each time; an entry edited under an unchanged
    // name is not picked up.
    if (currentAnimation.name != lead->currentAnimation.name) {
        for (const AnimationSprite& a : animations)
            if (a.name == lead->currentAnimation.name) {
                currentAnimation = a;
                break;
            }
    }
    // A sequence shorter than the leader's (or none of its name) shows nothing new.
    int i = lead->preSetFrame;
    engine::SpriteRenderer* r = render.get();
    if (!r || i < 0 || i >= static_cast<int>(currentAnimation.frames.size())) return;
    r->SetSprite(currentAnimation.frames[static_cast<size_t>(i)]);
}

}  // namespace game
