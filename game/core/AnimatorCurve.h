// Plays an AnimationCurveClip on a list of sprite renderers: advances a fractional frame time,
// shows one integer frame, places, turns and re-skins each renderer whose object is named like
// a layer, and plays a frame's sound once when the shown frame changes to it. Hand weapons
// switch its range to named labels, jump to frames and read the shown frame.
#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/AnimationCurveClip.h"

namespace game {

class AnimatorCurve : public engine::Component {
    ZS_COMPONENT(AnimatorCurve)
public:
    static constexpr const char* EMPTY = "emptyAnimation";
    static constexpr int SoundRange = 3;

    AnimationCurveClipPtr clip;
    bool playStart = true;
    bool loop = true;
    float timeScale = 1;
    std::string currentAnimation;
    std::vector<engine::ObjectRef<engine::SpriteRenderer>> objects;
    bool isPlaying = false;
    int startRange = 0;
    int endRange = 0;
    engine::ObjectRef<engine::AudioSource> audioSource;
    int lastSetFrame = 0;
    int lastPlayedSound = 0;
    int floorFrame = 0;

    void SwitchClip(AnimationCurveClipPtr newClip, const std::string& animation);
    void SwitchAnimation(const std::string& keyframe);
    void ResetAnimation(float frame);
    void GotoAndPlay(float localFrame);
    void GotoAndStop(float localFrame);
    void GotoPlayTimeLine(float timelineFrame);
    void Play();
    void Stop();
    bool HasCurrentKeyframe(const std::string& labelName) const;
    void SetRenderActive(bool value);
    // Advances by a time step and shows the frame reached.
    void Update(float deltaTime);
    // Shows a frame (clamped into the range) and returns the clamped frame.
    float SetFrame(float frame);

    int currentFrame() const { return lastSetFrame - startRange; }
    int frameTimeline() const { return lastSetFrame + 1; }
    int totalFrames() const { return endRange - startRange; }
    float totalTime() const;
    float normalFrame() const;
    float frameTime() const { return frameTime_; }

    void Awake() override;
    void Update() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    void PlayOrStopByRange();
    float frameTime_ = 0;
};

}  // namespace game
