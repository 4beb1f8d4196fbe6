// Sound samples held in memory: float samples in [-1, 1], channels interleaved.
//
// Clips are shared assets (std::shared_ptr<AudioClip>); two fields naming the same clip compare
// equal as pointers. The sample buffer is replaced, never changed in place, on SetData, so the
// mixer thread may keep reading the buffer it took while the main thread writes a new one.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class AudioClip;
using AudioClipPtr = std::shared_ptr<AudioClip>;

class AudioClip : public Object {
public:
    // A silent clip of `lengthSamples` samples per channel. Returns nullptr when the length is
    // negative, the channel count is not 1..8 or the frequency is not 1..192000 Hz.
    static AudioClipPtr Create(const std::string& name, int lengthSamples, int channels, int frequency,
                               bool stream = false);
    // A clip holding `data` (interleaved); samples() is data.size() / channels, rounded down.
    static AudioClipPtr FromSamples(const std::string& name, std::vector<float> data, int channels, int frequency);

    int samples() const { return samples_; }  // per channel
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    float length() const { return frequency_ > 0 ? static_cast<float>(samples_) / frequency_ : 0.0f; }
    bool stream() const { return stream_; }

    // Copies data.size() values (whole frames) from the clip, starting at sample frame
    // `offsetSamples`; values past the end wrap round to the clip's start, as a looping clip
    // reads. False (data untouched) for an empty clip, an empty buffer or a negative offset.
    bool GetData(std::vector<float>& data, int offsetSamples) const;
    bool GetData(float* data, int count, int offsetSamples) const;
    // Writes the values into the clip from sample frame `offsetSamples`, wrapping round at the
    // end; values beyond one whole clip length are ignored. False (clip untouched) for an empty
    // clip or a negative offset.
    bool SetData(const std::vector<float>& data, int offsetSamples);
    bool SetData(const float* data, int count, int offsetSamples);

    // The current sample buffer (interleaved, samples() * channels() values).
    const std::vector<float>& data() const { return *data_; }
    std::shared_ptr<const std::vector<float>> dataSnapshot() const { return data_; }

    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;
    AudioClip() = default;

private:
    int samples_ = 0, channels_ = 1, frequency_ = 44100;
    bool stream_ = false;
    std::shared_ptr<const std::vector<float>> data_ = std::make_shared<const std::vector<float>>();
};

}  // namespace engine
