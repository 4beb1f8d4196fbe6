/*
 * Creates clips and copies samples into and out of them. FromSamples relies on Create for the
 * checks and the set-up, then swaps the silent buffer for the caller's data. GetData and SetData
 * take offsets in frames but counts in single values, and both wrap round the buffer.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>

namespace engine {

AudioClipPtr AudioClip::Create(const std::string& name, int lengthSamples, int channels, int frequency, bool stream) {
    if (lengthSamples < 0 || channels < 1 || channels > 8 || frequency < 1 || frequency > 192000) return nullptr;
    auto c = std::make_shared<AudioClip>();
    c->SetName(name);
    c->samples_ = lengthSamples;
    c->channels_ = channels;
    c->frequency_ = frequency;
    c->stream_ = stream;
    // Both factors are widened before the product, which could overflow an int.
    c->data_ = std::make_shared<const std::vector<float>>(
        static_cast<size_t>(lengthSamples) * static_cast<size_t>(channels), 0.0f);
    return c;
}

AudioClipPtr AudioClip::FromSamples(const std::string& name, std::vector<float> data, int channels, int frequency) {
    // Create checks the channels too, but the division below comes first and must not divide by
    // zero.
    if (channels < 1) return nullptr;
    int frames = static_cast<int>(data.size() / static_cast<size_t>(channels));
    auto c = Create(name, frames, channels, frequency);
    if (!c) return nullptr;
    // Drops an incomplete last frame: 7 stereo values make 3 frames and keep 6 values.
    data.resize(static_cast<size_t>(frames) * static_cast<size_t>(channels));
    c->data_ = std::make_shared<const std::vector<float>>(std::move(data));
    return c;
}

bool AudioClip::GetData(std::vector<float>& data, int offsetSamples) const {
    return GetData(data.data(), static_cast<int>(data.size()), offsetSamples);
}

bool AudioClip::GetData(float* out, int count, int offsetSamples) const {
    const auto& d = *data_;
    if (d.empty() || !out || count <= 0 || offsetSamples < 0) return false;
    size_t n = d.size();
    // In a stereo clip of 100 frames, offset 105 wraps to frame 5, which is index 10. The empty
    // check above also rules out a modulus of zero.
    size_t start = (static_cast<size_t>(offsetSamples) % static_cast<size_t>(samples_)) * static_cast<size_t>(channels_);
    for (int i = 0; i < count; ++i) out[i] = d[(start + static_cast<size_t>(i)) % n];
    return true;
}

bool AudioClip::SetData(const std::vector<float>& data, int offsetSamples) {
    return SetData(data.data(), static_cast<int>(data.size()), offsetSamples);
}

bool AudioClip::SetData(const float* in, int count, int offsetSamples) {
    const auto& d = *data_;
    if (d.empty() || offsetSamples < 0 || (count > 0 && !in)) return false;
    // Writing nothing succeeds, and returning here spares the copy of the whole buffer.
    if (count <= 0) return true;
    // A new buffer, so that the mixer thread's copy stays intact.
    auto next = std::make_shared<std::vector<float>>(d);
    size_t n = next->size();
    size_t start = (static_cast<size_t>(offsetSamples) % static_cast<size_t>(samples_)) * static_cast<size_t>(channels_);
    size_t m = std::min(static_cast<size_t>(count), n);
    for (size_t i = 0; i < m; ++i) (*next)[(start + i) % n] = in[i];
    data_ = std::move(next);
    return true;
}

}  // namespace engine
