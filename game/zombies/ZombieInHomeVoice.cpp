// A zombie's voice through its one audio source, with the limits shared by all zombies (one
// last-clip name, the growl pause, the gap between wound sounds), and the mouth that sweeps
// through its frames while a voice clip plays.
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/time/Time.h"
#include "game/Area/AreaBody.h"
#include "game/damage/DamageOfSprite.h"
#include "game/zombies/ZombieInHome.h"

namespace game {

namespace {

using engine::Mathf;

bool SourceUsable(const engine::ObjectRef<engine::AudioSource>& s) { return s && s->enabled(); }

// The list must not be empty, as there would be no valid index. The result refers into the list,
// so it holds only as long as the list is unchanged.
const engine::AudioClipPtr& Pick(const std::vector<engine::AudioClipPtr>& list) {
    return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

}  // namespace

// Looks at the clip set on the source, not at whether it is still sounding, so a clip that has
// ended still counts.
bool ZombieInHome::IsPlayingOneOf(const std::vector<engine::AudioClipPtr>& clips) const {
    if (!sound || !sound->clip()) return false;
    for (const auto& c : clips)
        if (c && c == sound->clip()) return true;
    return false;
}

void ZombieInHome::PlaySound(const engine::AudioClipPtr& audio) {
    // A voice already sounding is never cut off here: the new clip is dropped, and lastPlaySound
    // stays as it was.
    if (!audio || engine::AudioListener::pause || !SourceUsable(sound) || isDead || sound->isPlaying()) return;
    sound->Stop();
    sound->SetClip(audio);
    sound->Play();
    PlayFaceAnimation();
    lastPlaySound = audio->name();
}

void ZombieInHome::PlaySoundReplace(const engine::AudioClipPtr& audio) {
    // Differs from PlaySound in that it interrupts whatever the source is playing.
    if (!audio || engine::AudioListener::pause || !SourceUsable(sound) || isDead) return;
    sound->Stop();
    sound->SetClip(audio);
    sound->Play();
    // Has to follow SetClip, because the mouth decides by the clip on the source whether to move.
    PlayFaceAnimation();
    lastPlaySound = audio->name();
}

void ZombieInHome::PlaySoundOnce(const engine::AudioClipPtr& audio) {
    // There is no test of isDead, so this also sounds for a dead zombie. A clip is refused while
    // its name is the last one played and becomes possible again once another has started.
    if (!audio || engine::AudioListener::pause || lastPlaySound == audio->name() || !SourceUsable(sound)) return;
    sound->Stop();
    sound->SetClip(audio);
    sound->Play();
    PlayFaceAnimation();
    lastPlaySound = audio->name();
}

void ZombieInHome::PlaySoundOneClip(const engine::AudioClipPtr& audio) {
    // Besides the name, more than 0.2 seconds must have passed since the last clip started here,
    // so a burst of hits gives one sound.
    if (!audio || engine::AudioListener::pause || lastPlaySound == audio->name() ||
        engine::Time::time - soundTimeMark <= 0.2f || !sound)
        return;
    sound->Stop();
    sound->SetClip(audio);
    sound->Play();
    PlayFaceAnimation();
    lastPlaySound = audio->name();
    soundTimeMark = engine::Time::time;
}

void ZombieInHome::PlaySoundPain() {
    if (!soundsPain.empty()) PlaySound(Pick(soundsPain));
}

void ZombieInHome::PlaySoundStrike() {
    if (!soundsStrike.empty()) PlaySound(Pick(soundsStrike));
}

void ZombieInHome::PlaySoundAssault() {
    // One call in five stays silent at random, even when the 20 seconds are over.
    if (engine::Time::time - playAssaultTime < 20.0f || soundsAssault.empty() || engine::Random::value() < 0.2f) return;
    if (mainAssaultClip == -1) mainAssaultClip = engine::Random::Range(0, 100);
    // The upper bound is exclusive, so the counter advances by 1 or 2. From 41 it may go to 43,
    // which with 5 clips is index 3. The value -1 means that no random starting point has been
    // drawn yet.
    const int n = mainAssaultClip + engine::Random::Range(1, 3);
    mainAssaultClip = n;
    const engine::AudioClipPtr& clip = soundsAssault[static_cast<size_t>(n % static_cast<int>(soundsAssault.size()))];
    // The counter has already moved on, so the next call tries a different index, and no pause
    // begins.
    if (!clip || clip->name() == lastPlaySound) return;
    PlaySound(clip);
    playAssaultTime = engine::Time::time;
}

void ZombieInHome::PlaySoundRage() {
    if (soundsRage.empty() || engine::Random::value() < 0.2f) return;
    if (mainRageClip == -1) mainRageClip = engine::Random::Range(0, 100);
    const int count = static_cast<int>(soundsRage.size());
    // The clip is chosen once and kept in idPlayRage, so later calls ask for the same one until
    // that field is -1 again. With the counter going from 12 to 13 and 4 clips, it is index 1.
    if (idPlayRage == -1) {
        mainRageClip += 1;
        idPlayRage = mainRageClip % count;
    }
    const engine::AudioClipPtr& clip = soundsRage[static_cast<size_t>(idPlayRage % count)];
    if (clip && clip->name() != lastPlaySound) PlaySound(clip);
}

// ------------------------------------------------------------------ the mouth

void ZombieInHome::PlayFaceAnimation() {
    if (faceFramePlay != 0) return;
    // The running sweep is stopped first so that the face is back at startFace; the search for
    // frames below goes by the sprite now shown.
    StopFaceAnimation();
    if (!(IsPlayingOneOf(soundsAssault) || IsPlayingOneOf(soundsPain) || IsPlayingOneOf(soundsStrike) ||
          IsPlayingOneOf(soundsRage)))
        return;
    UpdateFaceFrameList(faceRender.get());
    if (!faceAnimationFrames.empty()) faceSequence = StartCoroutine(FaceSequence());
}

void ZombieInHome::StopFaceAnimation() {
    if (faceSequence) StopCoroutine(faceSequence);
    faceSequence = {};
    // The face is reset only if a frame list was in use, so a second call leaves the sprite alone.
    if (!faceAnimationFrames.empty()) {
        if (faceRender) faceRender->SetSprite(startFace);
        faceAnimationFrames.clear();
    }
}

void ZombieInHome::UpdateFaceFrameList(engine::SpriteRenderer* render) {
    faceAnimationFrames.clear();
    if (!render) return;
    const engine::SpritePtr& current = render->sprite();
    for (const auto& entry : faceAnimation) {
        // Only the first half of each list is searched: of 7 frames, indexes 0 to 2. A list with a
        // single frame never matches, and the first matching list wins.
        const size_t half = entry.frames.size() / 2;
        for (size_t i = 0; i < half; ++i)
            if (entry.frames[i] == current) {
                faceAnimationFrames = entry.frames;
                return;
            }
    }
}

engine::Routine ZombieInHome::FaceSequence() {
    std::vector<engine::SpritePtr>& frames = faceSequenceFrames;
    // The sweep works on its own copy, because StopFaceAnimation and UpdateFaceFrameList empty
    // faceAnimationFrames.
    frames.assign(faceAnimationFrames.begin(), faceAnimationFrames.end());
    const int n = static_cast<int>(frames.size());
    const float length = (sound && sound->clip()) ? sound->clip()->length() * 1.7f : 0.0f;
    float t = 0;
    const engine::SpritePtr current = faceRender ? faceRender->sprite() : nullptr;
    // lo and hi keep the sweep from going outside the places where the present sprite occurs. If
    // it stands at 2 and 6, only frames 2 to 6 are shown.
    int lo = 0;
    for (int i = 0; i < Mathf::Max(n / 2, 1) && i < n; ++i)
        if (frames[static_cast<size_t>(i)] == current) {
            lo = i;
            break;
        }
    // The search ends at 1, so a sprite found only at 0 leaves hi at n, and the later clamp to n -
    // 1 opens the whole list.
    int hi = n;
    for (int i = n - 1; i >= 1; --i)
        if (frames[static_cast<size_t>(i)] == current) {
            hi = i;
            break;
        }
    // Everything is tested again each frame, since the source or the face may vanish between
    // frames. Without a clip length is 0, and the loop ends before dividing by it.
    while (sound && sound->clip() && t < length && n > 0 && faceRender) {
        // A quarter sine moves quickly at first and slows towards the last frame. With 8 frames,
        // half the time gives 0.707 * 7, about 4.95, so frame 5; the full time gives 7.
        const float s = std::sin(Mathf::Clamp01(t / length) * Mathf::PI * 0.5f) * static_cast<float>(n - 1);
        const int i = Mathf::Clamp(Mathf::Clamp(Mathf::RoundToInt(s), lo, hi), 0, n - 1);
        faceRender->SetSprite(frames[static_cast<size_t>(i)]);
        t += engine::Time::deltaTime;
        co_await engine::WaitForEndOfFrame{};
    }
    StopFaceAnimation();
}

void ZombieInHome::DisableFaceAnimation(AreaBody&) {
    if (!DamageOfSprite::areaEnabled) return;
    // With the source lists gone, UpdateFaceFrameList finds nothing more, so later voice clips
    // play without moving the mouth.
    faceAnimation.clear();
    StopFaceAnimation();
}

}  // namespace game
