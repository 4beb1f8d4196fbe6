/*
 * Answers questions about a clip from its stored data: its length on the frame axis, the frame
 * ranges of labels and the sprite a layer shows. Label lookups scan in list order and count both
 * ends of a range as inside. Nothing is cached, so results follow later changes to the layers and
 * labels.
 */
#include "game/core/AnimationCurveClip.h"

#include <cstdlib>

#include "engine/math/Mathf.h"

namespace game {

using engine::Mathf;

int AnimationCurveClip::totalFrames() const {
    int best = 0;
    bool any = false;
    for (const LayerTimeline& l : layers)
        for (const engine::Keyframe& k : l.curveX.keys()) {
            int f = Mathf::FloorToInt(k.time);
            // The flag lets the first key count even when its time is negative; keys at 10.9 and
            // 12.2 give 12.
            if (!any || f > best) best = f;
            any = true;
        }
    return any ? best : 0;
}

float AnimationCurveClip::totalTime() const {
    return LayerTimeline::Round(static_cast<float>(totalFrames()) / frameRate);
}

// The pointer leads into frameLabels and holds only until that list changes.
const FrameNameLabel* AnimationCurveClip::Find(const std::string& name) const {
    for (const FrameNameLabel& l : frameLabels)
        if (l.name == name) return &l;
    return nullptr;
}

int AnimationCurveClip::GetStartFrame(const std::string& keyframeName) const {
    const FrameNameLabel* l = Find(keyframeName);
    return l ? l->startFrame : 0;
}

int AnimationCurveClip::GetLastFrame(const std::string& keyframeName) const {
    const FrameNameLabel* l = Find(keyframeName);
    return l ? l->lastFrame : totalFrames();
}

// Integer division drops the half: 10 to 15 gives 12. An unknown name gives the middle of the
// whole clip.
int AnimationCurveClip::GetCenterFrame(const std::string& keyframeName) const {
    return (GetStartFrame(keyframeName) + GetLastFrame(keyframeName)) / 2;
}

int AnimationCurveClip::GetTotalFrames(const std::string& keyframeName) const {
    const FrameNameLabel* l = Find(keyframeName);
    // This is the distance between the ends, not the number of frames covered: 10 to 15 gives 5.
    return l ? std::abs(l->lastFrame - l->startFrame) : 0;
}

float AnimationCurveClip::GetTime(const std::string& keyframeName) const {
    return static_cast<float>(GetTotalFrames(keyframeName)) / frameRate;
}

bool AnimationCurveClip::HasKeyframe(const std::string& keyframeName) const { return Find(keyframeName) != nullptr; }

bool AnimationCurveClip::HasKeyframeByFrame(const std::string& labelName, int frame) const {
    for (const FrameNameLabel& l : frameLabels)
        if (l.name == labelName && l.startFrame <= frame && frame <= l.lastFrame) return true;
    return false;
}

FrameNameLabel AnimationCurveClip::GetLabelByFrame(int frame, const std::string& name) const {
    for (const FrameNameLabel& l : frameLabels)
        if (l.name == name && l.startFrame <= frame && frame <= l.lastFrame) return l;
    return FrameNameLabel{"", 0, 0};
}

std::string AnimationCurveClip::GetLabelName(int frame) const {
    for (const FrameNameLabel& l : frameLabels)
        if (l.startFrame <= frame && frame <= l.lastFrame) return l.name;
    return "";
}

engine::SpritePtr AnimationCurveClip::GetLibrarySprite(const LayerTimeline& layer, float frame,
                                                       const engine::SpritePtr& current) const {
    if (layer.sprites.empty()) return current;
    // The curve is rounded before the limit applies, so with three sprites 1.6 picks index 2, and
    // so does 7.
    int r = Mathf::RoundToInt(layer.curveSprite.Evaluate(frame));
    int last = static_cast<int>(layer.sprites.size()) - 1;
    // Cut at the top as the clips expect; a value below 0 takes the first sprite.
    int i = Mathf::Clamp(r, 0, last);
    return layer.sprites[static_cast<size_t>(i)];
}

}  // namespace game
