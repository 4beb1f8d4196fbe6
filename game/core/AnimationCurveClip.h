// The data asset of the curve clip animator: a rig of sprite layers animated over a frame
// axis, named frame ranges and sounds on frames. Built by content code, shared by pointer.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/core/AnimationCurveSound.h"
#include "game/core/FrameNameLabel.h"
#include "game/core/LayerTimeline.h"

namespace game {

class AnimationCurveClip {
public:
    float frameRate = 30;
    float pixelPerUnit = 50;
    std::vector<LayerTimeline> layers;
    std::vector<FrameNameLabel> frameLabels;  // lookups take the first match
    std::vector<AnimationCurveSound> sounds;  // the first entry for a frame wins

    // The largest whole part of any key time of any layer's curveX (0 without keys).
    int totalFrames() const;
    // totalFrames / frameRate rounded to 0.001.
    float totalTime() const;

    int GetStartFrame(const std::string& keyframeName) const;  // 0 without such a label
    int GetLastFrame(const std::string& keyframeName) const;   // totalFrames without one
    int GetCenterFrame(const std::string& keyframeName) const;
    int GetTotalFrames(const std::string& keyframeName) const;
    float GetTime(const std::string& keyframeName) const;
    bool HasKeyframe(const std::string& keyframeName) const;
    bool HasKeyframeByFrame(const std::string& labelName, int frame) const;
    // The first label of that name covering the frame, else a label ("", 0, 0).
    FrameNameLabel GetLabelByFrame(int frame, const std::string& name) const;
    // The name of the first label of any name covering the frame, else "".
    std::string GetLabelName(int frame) const;
    // `current` for a layer without sprites; else the library entry at the sprite curve's
    // rounded value, kept inside the library.
    engine::SpritePtr GetLibrarySprite(const LayerTimeline& layer, float frame, const engine::SpritePtr& current) const;

private:
    const FrameNameLabel* Find(const std::string& name) const;
};

using AnimationCurveClipPtr = std::shared_ptr<AnimationCurveClip>;

}  // namespace game
