// Makes a second sprite renderer show, from its own sequences of the same names, the frame
// index that a leading sprite frame animator shows. It copies frames, never positions or play
// state, once after all per-frame work of each frame.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/AnimatorSprite.h"

namespace game {

class AnimatorSynch : public engine::Component {
    ZS_COMPONENT(AnimatorSynch)
public:
    engine::ObjectRef<AnimatorSprite> animator;
    std::vector<AnimationSprite> animations;
    engine::ObjectRef<engine::SpriteRenderer> render;
    AnimationSprite currentAnimation;

    void Start() override;
    void LateUpdate() override;
    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace game
