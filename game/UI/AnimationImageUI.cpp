/*
 * Advances a fractional frame position on each update and shows the sprite at its whole part.
 * Update picks the direction and wraps the position when looping, NextFrame and PrevFrame move it
 * and stop playback at the ends, and SetFrame alone changes the image. The Goto methods set the
 * position and the playing state together.
 */
#include "game/UI/AnimationImageUI.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/time/Time.h"

namespace game {

using engine::Time;

void AnimationImageUI::Start() {
    image = GetComponent<engine::Image>();
    rectTransform = GetComponent<engine::RectTransform>();
    curFrame = 0;
    isPlaying = playStart;
    // The time scale is applied once, so later changes do not alter speed. A scale of 0 is
    // skipped, as it would leave speed at 0 for good.
    if (useTimeScale && Time::timeScale != 0) speed *= Time::timeScale;
}

void AnimationImageUI::Update() {
    if (!isPlaying) return;
    const float count = static_cast<float>(frames.size());
    if (!reverse) {
        NextFrame(true);
        // Wrapping straight after the step keeps NextFrame from meeting its stop condition on the
        // next update.
        if (loop && curFrame >= count) curFrame = 0;
    } else {
        PrevFrame(true);
        // The position wraps to count, not count - 1, because PrevFrame subtracts before it shows:
        // with 10 frames and a step of 0.5, 10 becomes 9.5 and frame 9 appears.
        if (loop && curFrame <= 0) curFrame = count;
    }
}

void AnimationImageUI::NextFrame(bool aUseSpeed) {
    const int count = static_cast<int>(frames.size());
    if (curFrame >= static_cast<float>(count)) {
        // A step longer than one frame can jump over the last sprite, so it is set here before
        // playback stops.
        SetFrame(count - 1);
        isPlaying = false;
        return;
    }
    SetFrame(static_cast<int>(std::floor(curFrame)));
    curFrame += aUseSpeed ? speed * Time::unscaledDeltaTime : 1.0f;
}

void AnimationImageUI::PrevFrame(bool aUseSpeed) {
    if (curFrame <= 0) {
        isPlaying = false;
        SetFrame(0);
        return;
    }
    curFrame -= aUseSpeed ? speed * Time::deltaTime : 1.0f;
    if (curFrame < 0) curFrame = 0;
    SetFrame(static_cast<int>(std::floor(curFrame)));
}

bool AnimationImageUI::SetFrame(int frame) {
    if (frames.empty() || frame == lastSetFrame) return false;
    if (frame < 0 || frame >= static_cast<int>(frames.size())) return false;
    const engine::SpritePtr& s = frames[static_cast<size_t>(frame)];
    if (engine::Image* im = image.get()) im->SetSprite(s);
    lastSetFrame = frame;
    // A scale of 0 leaves the size alone; otherwise the image follows each sprite, so a width of
    // 33 at 0.7 becomes 23.
    if (resizeTransformScale != 0 && s)
        if (engine::RectTransform* rt = rectTransform.get())
            rt->SetSize({engine::Mathf::Round(s->textureRect().width * resizeTransformScale),
                         engine::Mathf::Round(s->textureRect().height * resizeTransformScale)});
    return true;
}

// With 10 frames, 0 and 1 both give index 0 and 25 gives 9. An empty list gives -1, which SetFrame
// rejects.
int AnimationImageUI::FrameIndex(int aFrame) const {
    int last = static_cast<int>(frames.size()) - 1;
    int index = aFrame - 1;
    if (index < 0) index = 0;
    if (index > last) index = last;
    return index;
}

void AnimationImageUI::GotoAndStop(int aFrame) {
    int i = FrameIndex(aFrame);
    SetFrame(i);
    curFrame = static_cast<float>(i);
    isPlaying = false;
}

void AnimationImageUI::GotoAndPlay(int aFrame) {
    int i = FrameIndex(aFrame);
    SetFrame(i);
    curFrame = static_cast<float>(i);
    isPlaying = true;
}

void AnimationImageUI::PlayRandomFrame() {
    // Rounding up suits numbers that count from 1: 0.31 with 10 frames gives 4, index 3. A draw of
    // 0 is clamped to the first frame.
    GotoAndPlay(engine::Mathf::CeilToInt(engine::Random::value() * static_cast<float>(frames.size())));
}

void AnimationImageUI::StopRandomFrame() {
    GotoAndStop(engine::Mathf::CeilToInt(engine::Random::value() * static_cast<float>(frames.size())));
}

void AnimationImageUI::OnCloned(const engine::CloneMap& map) {
    image = map.Remap(image);
    rectTransform = map.Remap(rectTransform);
}

}  // namespace game
