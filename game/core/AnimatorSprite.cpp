/*
 * Moves a fractional, 0-based position through the current sequence and shows the sprite at its
 * whole part. Update calls a timed step forward or backward while playing; the switch and goto
 * methods place the position directly. All of them show frames through the virtual SetFrame, so a
 * derived class sees each request. The current sequence is a copy of its entry in animations, and
 * it must be in place before a frame is shown, since SetFrame and totalFrames read it.
 */
#include "game/core/AnimatorSprite.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/time/Time.h"

namespace game {

using engine::Mathf;

float AnimatorSprite::normalizedTime() const {
    int n = totalFrames();
    if (n == 0) return 0.0f;
    return Mathf::Clamp01(_currentFrame / static_cast<float>(n));
}

engine::SpriteRenderer* AnimatorSprite::render() {
    if (!_render && gameObject()) _render = gameObject()->GetComponent<engine::SpriteRenderer>();
    return _render.get();
}

void AnimatorSprite::OnCloned(const engine::CloneMap& map) { _render = map.Remap(_render); }

void AnimatorSprite::SwitchAnimation(const std::string& name, bool saveFrame) {
    // An unknown name keeps the current sequence, yet the position is still reset unless saveFrame
    // is set. A sequence already current is not copied again.
    if (name != currentAnimation.name) {
        for (const AnimationSprite& a : animations)
            if (a.name == name) {
                currentAnimation = a;
                initialAnimation = name;
                break;
            }
    }
    if (!saveFrame) _currentFrame = 0;
    int f = Mathf::RoundToInt(_currentFrame);
    if (_playing) GotoAndPlay(f);
    else GotoAndStop(f);
}

void AnimatorSprite::SwitchRandomAnimation() {
    if (animations.empty()) return;
    int i = engine::Random::Range(0, static_cast<int>(animations.size()));
    SwitchAnimation(animations[static_cast<size_t>(i)].name);
}

void AnimatorSprite::SwitchNextAnimation() {
    for (size_t i = 0; i < animations.size(); ++i)
        if (animations[i].name == currentAnimation.name) {
            // The remainder leads from the last sequence to the first: with three, index 2 gives 3
            // % 3 = 0. If the current name is not in the list, nothing changes.
            SwitchAnimation(animations[(i + 1) % animations.size()].name);
            return;
        }
}

AnimationSprite AnimatorSprite::GetAnimationSprite(const std::string& name) const {
    for (const AnimationSprite& a : animations)
        if (a.name == name) return a;
    return {};
}

int AnimatorSprite::GetTotalFrames(const std::string& name) {
    tempAnimation = GetAnimationSprite(name);
    return static_cast<int>(tempAnimation.frames.size());
}

void AnimatorSprite::Play() {
    playStart = true;
    // A sequence of one frame or none never counts as playing.
    _playing = totalFrames() > 1;
}

void AnimatorSprite::Play(const std::string& nameAnimation) {
    playStart = true;
    SwitchAnimation(nameAnimation, false);
    // A stopped animator passes through GotoAndStop during the switch, so playing has to be turned
    // on after it.
    _playing = totalFrames() > 1;
}

void AnimatorSprite::Stop() {
    playStart = false;
    _playing = false;
}

int AnimatorSprite::IndexOf(int aFrame) const {
    int n = totalFrames();
    int index = aFrame - 1;
    if (index > n - 1) index = n - 1;
    // The lower limit comes last so that an empty sequence gives 0 rather than -1. With 10 frames,
    // 12 becomes index 9 and 0 becomes index 0.
    if (index < 0) index = 0;
    return index;
}

void AnimatorSprite::GotoAndPlay(int aFrame) {
    int index = IndexOf(aFrame);
    SetFrame(index);
    _currentFrame = static_cast<float>(index);
    playStart = true;
    _playing = totalFrames() > 1;
}

void AnimatorSprite::GotoAndStop(int aFrame) {
    int index = IndexOf(aFrame);
    SetFrame(index);
    playStart = false;
    _currentFrame = static_cast<float>(index);
    _playing = false;
}

void AnimatorSprite::GotoAndPlay(const engine::SpritePtr& sprite) {
    // Every sequence that holds the sprite takes over in turn, so the last of them wins.
    for (const AnimationSprite& a : animations) {
        for (size_t i = 0; i < a.frames.size(); ++i) {
            if (a.frames[i] != sprite) continue;
            // Replaced before SetFrame runs, because the index found belongs to this sequence. A
            // sprite found in no sequence leaves everything as it was.
            currentAnimation = a;
            initialAnimation = a.name;
            _currentFrame = static_cast<float>(i);
            SetFrame(static_cast<int>(i));
            playStart = true;
            _playing = totalFrames() > 1;
            break;
        }
    }
}

void AnimatorSprite::PlayRandomFrame(int total) {
    // Rounding up yields 1-based numbers: 0.3 of 8 is 2.4, so frame 3. A random value of 0 gives
    // 0, which IndexOf turns into the first frame.
    GotoAndPlay(Mathf::CeilToInt(engine::Random::value() * static_cast<float>(total)));
}

void AnimatorSprite::PlayRandomFrame(int start, int total) {
    // The start is an offset before the first candidate: start 10 and total 5 with a random 0.5
    // give 10 + 3 = 13.
    GotoAndPlay(start + Mathf::CeilToInt(engine::Random::value() * static_cast<float>(total)));
}

void AnimatorSprite::StopRandomFrame(int total) {
    GotoAndStop(Mathf::CeilToInt(engine::Random::value() * static_cast<float>(total)));
}

void AnimatorSprite::StopRandomFrame(int start, int total) {
    GotoAndStop(start + Mathf::CeilToInt(engine::Random::value() * static_cast<float>(total)));
}

void AnimatorSprite::Step(float delta) {
    const int n = totalFrames();
    const float p = _currentFrame;
    // With 4 frames and a delta of 1 the position runs 0, 1, 2, 3, 4; the step that finds 4 goes
    // back to 0 without advancing.
    if (p >= static_cast<float>(n)) {
        if (loop) {
            _currentFrame = 0;
            SetFrame(0);
        } else {
            playStart = false;
            _playing = false;
            // The position stays at the frame count, so normalizedTime reads 1 after the end.
            SetFrame(n - 1);
        }
        return;
    }
    SetFrame(Mathf::FloorToInt(p));
    // The cap drops any overshoot, so a large delta cannot carry over into the next round.
    _currentFrame = Mathf::Min(p + delta, static_cast<float>(n));
}

void AnimatorSprite::StepBack(float delta) {
    const int n = totalFrames();
    const float p = _currentFrame;
    if (p <= 0.0f) {
        if (loop) {
            // The wrap goes to the last valid index; the frame count itself would lie outside the
            // sequence.
            _currentFrame = static_cast<float>(n - 1);
            SetFrame(n - 1);
        } else {
            playStart = false;
            _playing = false;
            SetFrame(0);
        }
        return;
    }
    SetFrame(Mathf::FloorToInt(p));
    _currentFrame = Mathf::Max(p - delta, 0.0f);
}

// At speed 30 a time step of 0.02 moves 0.6 frames, so a sprite may stay for several steps.
void AnimatorSprite::NextFrame(bool) { Step(speed * engine::Time::deltaTime * timeScale); }
void AnimatorSprite::PrevFrame(bool) { StepBack(speed * engine::Time::deltaTime * timeScale); }
void AnimatorSprite::NextFrame() { Step(1.0f); }
void AnimatorSprite::PrevFrame() { StepBack(1.0f); }

void AnimatorSprite::SetFrame(int frame) {
    const auto& frames = currentAnimation.frames;
    if (frames.empty() || frame == preSetFrame) return;
    if (frame < 0 || frame >= static_cast<int>(frames.size())) return;
    if (engine::SpriteRenderer* r = render()) r->SetSprite(frames[static_cast<size_t>(frame)]);
    // Recorded even without a renderer, so currentFrame and AnimatorSynch can still follow.
    preSetFrame = frame;
}

void AnimatorSprite::Awake() {
    _currentFrame = 0;
    if (!initialAnimation.empty()) {
        // Set first, because SwitchAnimation chooses between playing and stopping by this flag.
        _playing = playStart;
        SwitchAnimation(initialAnimation, false);
    }
}

void AnimatorSprite::Update() {
    if (!_playing) return;
    if (reverse) PrevFrame(true);
    else NextFrame(true);
}

}  // namespace game
