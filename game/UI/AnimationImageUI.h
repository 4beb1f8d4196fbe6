// Frame animation of a UI image: a list of sprites shown at `speed` frames per second, forward
// on real time (it runs on while the game is paused) or backward on game time, looping or
// stopping on the end frame. Frame numbers of GotoAndStop / GotoAndPlay count from 1.
#pragma once
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

class AnimationImageUI : public engine::Component {
    ZS_COMPONENT(AnimationImageUI)
public:
    bool playStart = true;
    float speed = 30;
    bool reverse = false;
    bool useTimeScale = false;
    bool loop = true;
    float resizeTransformScale = 0;
    std::vector<engine::SpritePtr> frames;
    engine::ObjectRef<engine::Image> image;
    engine::ObjectRef<engine::RectTransform> rectTransform;
    bool isPlaying = false;
    float curFrame = 0;
    int lastSetFrame = 0;

    int currentFrame() const { return lastSetFrame; }
    int totalFrames() const { return static_cast<int>(frames.size()); }

    void Play() { isPlaying = true; }
    void Stop() { isPlaying = false; }
    void GotoAndStop(int aFrame);
    void GotoAndPlay(int aFrame);
    void PlayRandomFrame();
    void StopRandomFrame();
    void NextFrame(bool aUseSpeed);
    void PrevFrame(bool aUseSpeed);
    // Shows frames[frame]; false (nothing shown) without frames, outside the list, or when
    // it is the frame shown last.
    virtual bool SetFrame(int frame);

    void Start() override;
    void Update() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    int FrameIndex(int aFrame) const;
};

}  // namespace game
