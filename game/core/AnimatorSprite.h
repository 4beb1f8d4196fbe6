// Plays named sequences of sprite frames on the sprite renderer of its own object: at `speed`
// frames per second (30 by default), forward or backward, looping or stopping at the end.
// Callers count frames from 1; SetFrame takes a 0-based index. The frame shown in a step is
// the one the position reached in the step before, so a looping wrap takes a step of its own.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/AnimationSprite.h"

namespace game {

class AnimatorSprite : public engine::Component {
    ZS_COMPONENT(AnimatorSprite)
public:
    std::string initialAnimation;
    bool playStart = true;
    std::vector<AnimationSprite> animations;
    float timeScale = 1;
    float speed = 30;
    bool reverse = false;
    bool loop = true;
    AnimationSprite currentAnimation;
    float _currentFrame = 0;
    bool _playing = false;
    engine::ObjectRef<engine::SpriteRenderer> _render;
    AnimationSprite tempAnimation;
    int preSetFrame = 0;

    // The 1-based number of the frame shown.
    int currentFrame() const { return preSetFrame + 1; }
    bool isPlaying() const { return _playing; }
    int totalFrames() const { return static_cast<int>(currentAnimation.frames.size()); }
    // Position over the frame count, limited to 0..1 (0 without frames).
    float normalizedTime() const;
    // The object's sprite renderer, looked up on first use and kept.
    engine::SpriteRenderer* render();

    void SwitchAnimation(const std::string& name) { SwitchAnimation(name, false); }
    void SwitchAnimation(const std::string& name, bool saveFrame);
    void SwitchRandomAnimation();
    void SwitchNextAnimation();
    AnimationSprite GetAnimationSprite(const std::string& name) const;
    int GetTotalFrames(const std::string& name);

    void Play();
    void Play(const std::string& nameAnimation);
    void Stop();
    void GotoAndPlay(int aFrame);
    void GotoAndStop(int aFrame);
    void GotoAndPlay(const engine::SpritePtr& sprite);
    void PlayRandomFrame() { PlayRandomFrame(totalFrames()); }
    void PlayRandomFrame(int total);
    void PlayRandomFrame(int start, int total);
    void StopRandomFrame() { StopRandomFrame(totalFrames()); }
    void StopRandomFrame(int total);
    void StopRandomFrame(int start, int total);

    // One timed step (the flag makes no difference) or one step of exactly one frame.
    void NextFrame(bool useSpeed);
    void PrevFrame(bool useSpeed);
    void NextFrame();
    void PrevFrame();

    // Shows frame index `frame` of the current sequence when it differs from the last index
    // shown. Indexes outside the sequence show nothing.
    virtual void SetFrame(int frame);

    void Awake() override;
    void Update() override;
    void OnCloned(const engine::CloneMap& map) override;

protected:
    // Index for a 1-based frame number, limited to the current sequence.
    int IndexOf(int aFrame) const;

private:
    void Step(float delta);
    void StepBack(float delta);
};

}  // namespace game
