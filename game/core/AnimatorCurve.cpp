/*
 * Turns elapsed time into a position on the clip's frame axis and applies that position to sound
 * and renderers. The switch methods choose a range, the goto methods a place, and each of them
 * ends in SetFrame, which limits the frame to startRange..endRange. The fractional position is
 * kept in frameTime_, while lastSetFrame holds its rounded and floorFrame its floored value. A
 * range must therefore be set before a frame is shown.
 */
#include "game/core/AnimatorCurve.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"

namespace game {

using engine::Mathf;

void AnimatorCurve::Awake() {
    audioSource = GetComponentInParent<engine::AudioSource>(true);
    // Set before the clip is switched, because SwitchAnimation stops a one-frame range only if it
    // is already playing.
    isPlaying = playStart;
    if (clip) SwitchClip(clip, currentAnimation);
}

void AnimatorCurve::OnCloned(const engine::CloneMap& map) {
    for (auto& o : objects) o = map.Remap(o);
    audioSource = map.Remap(audioSource);
}

void AnimatorCurve::Update() {
    if (isPlaying) Update(engine::Time::deltaTime);
}

void AnimatorCurve::SwitchClip(AnimationCurveClipPtr newClip, const std::string& animation) {
    clip = std::move(newClip);
    if (animation.empty() || animation == EMPTY) ResetAnimation(0);
    else SwitchAnimation(animation);
}

void AnimatorCurve::SwitchAnimation(const std::string& keyframe) {
    if (!clip) return;
    startRange = clip->GetStartFrame(keyframe);
    endRange = clip->GetLastFrame(keyframe);
    currentAnimation = keyframe;
    // SetFrame clamps to the range just assigned, so both ends must be in place by now.
    frameTime_ = SetFrame(static_cast<float>(startRange));
    if (isPlaying && startRange == endRange) Stop();
}

void AnimatorCurve::ResetAnimation(float frame) {
    if (!clip) return;
    startRange = 0;
    endRange = clip->totalFrames();
    currentAnimation = EMPTY;
    frameTime_ = SetFrame(frame);
}

void AnimatorCurve::PlayOrStopByRange() {
    if (startRange != endRange) {
        // A range of one frame has nothing to advance through, so it ends up stopped instead.
        isPlaying = true;
        playStart = true;
    } else {
        Stop();
    }
}

void AnimatorCurve::GotoAndPlay(float localFrame) {
    // The frame counts from the start of the range: with startRange 20, a value of 5 shows frame
    // 25.
    frameTime_ = SetFrame(static_cast<float>(startRange) + localFrame);
    PlayOrStopByRange();
}

void AnimatorCurve::GotoAndStop(float localFrame) {
    frameTime_ = SetFrame(static_cast<float>(startRange) + localFrame);
    Stop();
}

void AnimatorCurve::GotoPlayTimeLine(float timelineFrame) {
    if (clip)
        for (const AnimationCurveSound& s : clip->sounds)
            if (Mathf::Abs(static_cast<float>(s.frame) - timelineFrame) <= static_cast<float>(SoundRange))
                lastPlayedSound = s.frame;
    frameTime_ = SetFrame(timelineFrame);
    PlayOrStopByRange();
}

void AnimatorCurve::Play() { PlayOrStopByRange(); }

void AnimatorCurve::Stop() {
    isPlaying = false;
    playStart = false;
}

bool AnimatorCurve::HasCurrentKeyframe(const std::string& labelName) const {
    if (!clip) return false;
    // The fractional time is tested, not the shown frame: at 15.3 a label from 10 to 15 no longer
    // matches, though frame 15 is showing.
    for (const FrameNameLabel& l : clip->frameLabels)
        if (l.name == labelName && static_cast<float>(l.startFrame) <= frameTime_ &&
            frameTime_ <= static_cast<float>(l.lastFrame))
            return true;
    return false;
}

void AnimatorCurve::SetRenderActive(bool value) {
    for (auto& o : objects) {
        engine::SpriteRenderer* r = o.get();
        // The animator's own object is left out, so hiding the parts does not switch off the
        // animator with them.
        if (r && r->gameObject() != gameObject()) r->gameObject()->SetActive(value);
    }
}

void AnimatorCurve::Update(float deltaTime) {
    if (!clip) return;
    // At 30 frames per second a step of 0.02 adds 0.6 frames; the fraction stays in frameTime_ and
    // adds up over the steps.
    frameTime_ += clip->frameRate * deltaTime * timeScale;
    if (frameTime_ < static_cast<float>(endRange)) {
        SetFrame(frameTime_);
    } else if (loop) {
        // The overshoot is dropped: in a range from 0 to 30, reaching 30.3 restarts at 0, not at
        // 0.3.
        frameTime_ = SetFrame(static_cast<float>(startRange));
    } else {
        // startRange + endRange is brought back to endRange by the clamp for ranges from 0 up.
        frameTime_ = SetFrame(static_cast<float>(startRange + endRange));
        Stop();
    }
}

float AnimatorCurve::SetFrame(float frame) {
    if (frame < static_cast<float>(startRange)) frame = static_cast<float>(startRange);
    if (frame > static_cast<float>(endRange)) frame = static_cast<float>(endRange);
    lastSetFrame = Mathf::RoundToInt(frame);
    floorFrame = Mathf::FloorToInt(frame);
    // Leaving the frame clears the mark, so its sound can play again on the next visit, while
    // several steps that round to the same frame play it once.
    if (lastSetFrame != lastPlayedSound) lastPlayedSound = -1;
    // A disabled animator still tracks its frame numbers but touches neither sound nor renderers.
    if (!isActiveAndEnabled() || !clip) return frame;

    engine::AudioSource* src = audioSource.get();
    if (!clip->sounds.empty() && lastSetFrame != lastPlayedSound && src) {
        for (const AnimationCurveSound& s : clip->sounds) {
            if (s.frame != lastSetFrame) continue;
            src->Stop();
            src->SetClip(s.sound);
            src->Play();
            lastPlayedSound = lastSetFrame;
            break;
        }
    }

    const float ff = static_cast<float>(floorFrame);
    for (auto& o : objects) {
        engine::SpriteRenderer* r = o.get();
        if (!r) continue;
        const std::string& name = r->gameObject()->name();
        const LayerTimeline* layer = nullptr;
        for (const LayerTimeline& l : clip->layers)
            if (l.name == name) {
                layer = &l;
                break;
            }
        // Renderers without a layer of their name keep the state they have.
        if (!layer) continue;
        // A layer without x keys exists nowhere on the frame axis: it stays hidden.
        bool visible = !layer->curveX.empty() && layer->curveX.firstTime() <= frame && frame <= layer->curveX.lastTime();
        // Visibility is judged at the whole frame, placement at the fractional one: 12.7 is tested
        // at 12. A layer whose rotation, x and y are all exactly 0 there is hidden.
        if (visible)
            visible = layer->curveRotation.Evaluate(ff) != 0.0f || layer->curveX.Evaluate(ff) != 0.0f ||
                      layer->curveY.Evaluate(ff) != 0.0f;
        r->SetEnabled(visible);
        engine::Transform* t = r->transform();
        t->SetLocalEulerAngles({0, 0, layer->curveRotation.Evaluate(frame)});
        t->SetLocalPosition({layer->curveX.Evaluate(frame) / clip->pixelPerUnit,
                             layer->curveY.Evaluate(frame) / clip->pixelPerUnit, 0});
        r->SetSprite(clip->GetLibrarySprite(*layer, frame, r->sprite()));
    }
    return frame;
}

float AnimatorCurve::totalTime() const {
    if (!clip) return 0.0f;
    return static_cast<float>(endRange - startRange) / clip->frameRate;
}

float AnimatorCurve::normalFrame() const {
    int d = endRange - startRange;
    // Ranges shorter than two frames divide by 1, which keeps a one-frame range from dividing by
    // zero.
    float div = d < 2 ? 1.0f : static_cast<float>(d);
    return static_cast<float>(lastSetFrame - startRange) / div;
}

}  // namespace game
