// The sound output. Without a device (tests, headless runs, no sound card) it stays silent and
// the sources still advance by frame time. With a device opened through SDL2 the device's
// callback mixes, on SDL's audio thread, a snapshot of the voices that the main thread publishes
// once a frame; it never touches game state.
#pragma once
#include <vector>

#include "engine/audio/AudioSource.h"

namespace engine {

class Engine;

class AudioMixer {
public:
    // Opens the default output device (44.1 kHz stereo float); false, staying silent, when SDL
    // has no audio device. Safe to call again after Close.
    static bool OpenDevice();
    static void Close();
    static bool deviceOpen();
    static int deviceFrequency();

    // Installs the frame hooks: sources advance at the Input phase, the snapshot is published
    // at the frame's end.
    static void Install(Engine& e);
    // Publishes the voices of every enabled source to the device (no-op when silent).
    static void Publish();

    // Mixes `frames` stereo frames of `voices` into `out` (2 * frames floats, overwritten),
    // advancing the copies' positions. The device callback uses this; tests may too.
    struct Voice {
        AudioSource::VoiceState state;
        std::shared_ptr<const std::vector<float>> data;
        int channels = 1, frequency = 44100, samples = 0;
    };
    static void Mix(std::vector<Voice>& voices, float masterVolume, bool paused, int outFrequency, float* out, int frames);
};

}  // namespace engine
