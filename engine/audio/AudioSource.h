// A component that plays audio clips, and the global listener switches.
//
// Playback time runs on the frame's real (unscaled) time, advanced at the start of each frame on
// the main thread, so isPlaying and clip ends are the same with or without a sound device: a
// clip of length L started in one frame is playing in the frames whose summed frame time since
// then is below L / pitch, and stopped in the first frame after. AudioListener::pause holds every
// source (isPlaying stays true while held, time does not advance).
#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
    ZS_COMPONENT(AudioSource)
public:
    AudioSource() = default;
    AudioSource(const AudioSource& o);
    ~AudioSource() override;

    // The clip that Play starts. Changing it stops what the source plays from its old clip.
    const AudioClipPtr& clip() const { return clip_; }
    void SetClip(AudioClipPtr c);

    // Starts the clip from the beginning (from `time` when it was set while stopped); stops the
    // previous play of the clip first. Nothing without a clip. One-shots keep playing.
    void Play();
    // Plays `clip` once over what the source plays, at volume() * volumeScale; it does not
    // change clip() or time(). Pause, Stop and disabling the source affect one-shots too.
    void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);
    // Room for `n` overlapping one-shots, so that playing them does not allocate.
    void ReserveOneShots(size_t n) { oneShots_.reserve(n); }
    void Stop();   // stops the clip and every one-shot; time returns to 0
    void Pause();  // holds the clip and the one-shots where they are
    void UnPause();

    // True while the clip or a one-shot plays (also while AudioListener::pause holds it);
    // false while paused by Pause().
    bool isPlaying() const;
    bool isPaused() const { return paused_; }

    // Play position of the clip in seconds, in [0, clip length].
    float time() const;
    void SetTime(float seconds);
    int timeSamples() const;
    void SetTimeSamples(int samples);

    float volume() const { return volume_; }
    void SetVolume(float v);  // limited to [0, 1]
    float pitch() const { return pitch_; }
    void SetPitch(float p);  // limited to [0, 3]; 0 holds the play position
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;

    // Advances every playing source by `dt` seconds of real time (the engine does this once a
    // frame on the main thread).
    static void AdvanceAll(float dt);
    static const std::vector<AudioSource*>& enabledSources();

    // What one voice is doing now; the mixer copies these for the sound device.
    struct VoiceState {
        const AudioSource* source;
        int voice;        // 0: the clip; 1..: one-shots
        unsigned serial;  // changes whenever the voice (re)starts or seeks
        AudioClipPtr clip;
        double position;  // sample frames into the clip
        float gain;       // volume, mute and scale applied (not the listener's)
        float pitch;
        bool loop;
        bool held;  // paused: stays in place, silent
    };
    void CollectVoices(std::vector<VoiceState>& out) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct OneShot {
        AudioClipPtr clip;
        double position = 0;  // sample frames
        float scale = 1;
        unsigned serial = 0;
    };
    void Advance(float dt);

    AudioClipPtr clip_;
    bool playing_ = false;
    bool paused_ = false;
    bool seekWhileStopped_ = false;  // Play starts from the position set while stopped
    double position_ = 0;            // sample frames of clip_
    unsigned serial_ = 0;
    float volume_ = 1, pitch_ = 1;
    std::vector<OneShot> oneShots_;
    bool registered_ = false;
};

// Global switches of what is heard.
struct AudioListener {
    // Holds every source: no time advances and nothing is heard until it is cleared.
    static inline bool pause = false;
    // Master volume, [0, 1].
    static inline float volume = 1.0f;
};

}  // namespace engine
