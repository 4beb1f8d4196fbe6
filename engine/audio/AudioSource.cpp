/*
 * Tracks the play position of each source's clip and its one-shots, and keeps a registry of the
 * enabled sources. OnEnable and OnDisable maintain the registry, AdvanceAll walks it to move the
 * positions by frame time, and CollectVoices turns the state into records for the mixer. Starting,
 * stopping or seeking takes a new serial, which tells the mixer to use the position given here
 * instead of carrying on from its own.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
std::vector<AudioSource*>& Registry() {
    static std::vector<AudioSource*> r;
    return r;
}
// Serials start at 1, so a one-shot, which uses its serial as its voice number, never collides
// with voice 0, the clip.
unsigned NextSerial() {
    static unsigned s = 0;
    return ++s;
}
}  // namespace

// Copies the settings but not the playback or registration state: a copy starts out stopped and
// enters the registry through its own OnEnable.
AudioSource::AudioSource(const AudioSource& o)
    : Component(o),
      loop(o.loop),
      mute(o.mute),
      playOnAwake(o.playOnAwake),
      clip_(o.clip_),
      volume_(o.volume_),
      pitch_(o.pitch_) {}

AudioSource::~AudioSource() {
    if (registered_) std::erase(Registry(), this);
}

const std::vector<AudioSource*>& AudioSource::enabledSources() { return Registry(); }

void AudioSource::SetClip(AudioClipPtr c) {
    // Setting the same clip again does not interrupt it. One-shots hold their own clips and play
    // on through a change.
    if (c == clip_) return;
    clip_ = std::move(c);
    playing_ = false;
    seekWhileStopped_ = false;
    position_ = 0;
    serial_ = NextSerial();
}

void AudioSource::Play() {
    // A disabled source stays silent, as disabling stops it.
    if (!clip_ || !isActiveAndEnabled()) return;
    // Play during playback restarts at 0, while a position set when stopped is kept once:
    // SetTimeSamples(500) and then Play starts at frame 500.
    if (playing_ || !seekWhileStopped_) position_ = 0;
    seekWhileStopped_ = false;
    playing_ = true;
    paused_ = false;
    serial_ = NextSerial();
}

void AudioSource::PlayOneShot(const AudioClipPtr& c, float volumeScale) {
    if (!c || !isActiveAndEnabled() || c->samples() <= 0) return;
    if (!(volumeScale >= 0)) volumeScale = 0;
    oneShots_.push_back(OneShot{c, 0.0, volumeScale, NextSerial()});
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    seekWhileStopped_ = false;
    position_ = 0;
    oneShots_.clear();
    serial_ = NextSerial();
}

void AudioSource::Pause() {
    // With nothing playing the call is ignored, so it cannot hold back a sound started later.
    if (playing_ || !oneShots_.empty()) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

bool AudioSource::isPlaying() const { return (playing_ || !oneShots_.empty()) && !paused_; }

float AudioSource::time() const {
    if (!clip_ || clip_->frequency() <= 0) return 0;
    return static_cast<float>(std::clamp(position_, 0.0, static_cast<double>(clip_->samples())) / clip_->frequency());
}

void AudioSource::SetTime(float seconds) {
    if (!clip_) return;
    if (!(seconds >= 0)) seconds = 0;  // NaN too
    // The limit is applied in double before the cast, since a huge time would not fit an int.
    SetTimeSamples(static_cast<int>(std::min<double>(static_cast<double>(seconds) * clip_->frequency(), clip_->samples())));
}

int AudioSource::timeSamples() const {
    return clip_ ? static_cast<int>(std::clamp(position_, 0.0, static_cast<double>(clip_->samples()))) : 0;
}

void AudioSource::SetTimeSamples(int samples) {
    if (!clip_) return;
    position_ = std::clamp(samples, 0, clip_->samples());
    if (!playing_) seekWhileStopped_ = true;
    serial_ = NextSerial();
}

void AudioSource::SetVolume(float v) { volume_ = v >= 0 ? std::min(v, 1.0f) : 0.0f; }
void AudioSource::SetPitch(float p) { pitch_ = p >= 0 ? std::min(p, 3.0f) : 0.0f; }

void AudioSource::Advance(float dt) {
    if (paused_ || dt <= 0) return;
    if (playing_) {
        double len = clip_ ? clip_->samples() : 0;
        position_ += static_cast<double>(dt) * pitch_ * (clip_ ? clip_->frequency() : 0);
        // In a looping clip of 100 frames, position 115 becomes 15, so the overshoot is kept.
        // Without loop the clip stops and rewinds to 0.
        if (position_ >= len) {
            if (loop && len > 0) {
                position_ = std::fmod(position_, len);
            } else {
                playing_ = false;
                position_ = 0;
            }
        }
    }
    for (auto& s : oneShots_) s.position += static_cast<double>(dt) * pitch_ * s.clip->frequency();
    std::erase_if(oneShots_, [](const OneShot& s) { return s.position >= s.clip->samples(); });
}

void AudioSource::AdvanceAll(float dt) {
    if (AudioListener::pause) return;
    // Advance neither adds nor removes sources, so the registry stays unchanged during this loop.
    for (AudioSource* s : Registry()) s->Advance(dt);
}

void AudioSource::CollectVoices(std::vector<VoiceState>& out) const {
    // A muted source still gives out its voices, at gain 0, so their positions keep moving in the
    // mixer.
    float gain = mute ? 0.0f : volume_;
    if (playing_ && clip_) out.push_back({this, 0, serial_, clip_, position_, gain, pitch_, loop, paused_});
    for (const auto& s : oneShots_)
        out.push_back(
            {this, static_cast<int>(s.serial), s.serial, s.clip, s.position, gain * s.scale, pitch_, false, paused_});
}

// Room for a few overlapping one-shots, made with the object, so that a shot, a hit or a
// strike in play does not allocate.
void AudioSource::Awake() { oneShots_.reserve(4); }

void AudioSource::OnEnable() {
    // The flag prevents a second entry, which would advance the source twice a frame.
    if (!registered_) {
        Registry().push_back(this);
        registered_ = true;
    }
    if (playOnAwake && clip_) Play();
}

void AudioSource::OnDisable() {
    Stop();
    if (registered_) {
        std::erase(Registry(), this);
        registered_ = false;
    }
}

}  // namespace engine
