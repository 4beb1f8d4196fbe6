#include "engine/audio/AudioMixer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <mutex>

#if defined(__linux__)
#include <dlfcn.h>
#endif

#include "engine/core/Engine.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

#if defined(__linux__)
void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}
#endif

// SDL reaches ALSA through the shared library, which prints its own lines for every probe of a
// missing card. The library is loaded once here (SDL then gets the same copy) and its messages
// go nowhere; the caller says in one line when the game plays silently.
void QuietSoundLibrary() {
#if defined(__linux__)
    static bool done = false;
    if (done) return;
    done = true;
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&IgnoreAlsaMessage);
        // Kept loaded for the process, so the handler stays in place.
#endif
}

struct Device {
    SDL_AudioDeviceID id = 0;
    int frequency = 44100;
    bool ownSubsystem = false;

    // Written by the main thread under the lock; the callback takes it when it can.
    std::mutex lock;
    std::vector<AudioMixer::Voice> published;
    bool fresh = false;
    float masterVolume = 1;
    bool paused = false;

    // Only the callback thread touches these.
    std::vector<AudioMixer::Voice> active;
    float activeVolume = 1;
    bool activePaused = false;
};

Device& D() {
    static Device d;
    return d;
}

// Takes the newest snapshot: voices that were already sounding keep the callback's own play
// position unless the main thread restarted or moved them (a new serial).
void TakeSnapshot(Device& d) {
    std::unique_lock<std::mutex> g(d.lock, std::try_to_lock);
    if (!g.owns_lock() || !d.fresh) return;
    for (auto& v : d.published) {
        for (const auto& a : d.active) {
            if (a.state.source == v.state.source && a.state.voice == v.state.voice &&
                a.state.serial == v.state.serial && a.data == v.data) {
                v.state.position = a.state.position;
                break;
            }
        }
    }
    d.active.swap(d.published);
    d.published.clear();
    d.activeVolume = d.masterVolume;
    d.activePaused = d.paused;
    d.fresh = false;
}

void Callback(void*, Uint8* stream, int len) {
    Device& d = D();
    TakeSnapshot(d);
    int frames = len / static_cast<int>(2 * sizeof(float));
    AudioMixer::Mix(d.active, d.activeVolume, d.activePaused, d.frequency, reinterpret_cast<float*>(stream), frames);
}

}  // namespace

void AudioMixer::Mix(std::vector<Voice>& voices, float master, bool paused, int outFrequency, float* out, int frames) {
    std::fill(out, out + 2 * frames, 0.0f);
    if (paused || outFrequency <= 0) return;
    for (auto& v : voices) {
        if (v.state.held || !v.data || v.samples <= 0 || v.channels <= 0) continue;
        const std::vector<float>& s = *v.data;
        if (s.size() < static_cast<size_t>(v.samples) * static_cast<size_t>(v.channels)) continue;
        double step = static_cast<double>(v.frequency) / outFrequency * v.state.pitch;
        double pos = v.state.position;
        float gain = v.state.gain * master;
        int ch = v.channels;
        for (int f = 0; f < frames; ++f) {
            if (pos >= v.samples) {
                if (!v.state.loop) break;
                pos = std::fmod(pos, static_cast<double>(v.samples));
            }
            if (pos < 0) pos = 0;
            int i0 = static_cast<int>(pos);
            int i1 = i0 + 1 < v.samples ? i0 + 1 : (v.state.loop ? 0 : i0);
            float t = static_cast<float>(pos - i0);
            auto at = [&](int frame, int c) { return s[static_cast<size_t>(frame) * ch + c]; };
            float l = at(i0, 0) + (at(i1, 0) - at(i0, 0)) * t;
            float r = l;
            if (ch >= 2) r = at(i0, 1) + (at(i1, 1) - at(i0, 1)) * t;
            out[2 * f] += l * gain;
            out[2 * f + 1] += r * gain;
            pos += step;
        }
        v.state.position = pos;
    }
    for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

bool AudioMixer::OpenDevice() {
    Device& d = D();
    if (d.id) return true;
    QuietSoundLibrary();
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        d.ownSubsystem = true;
    }
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = Callback;
    SDL_AudioSpec have{};
    d.id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (!d.id) {
        if (d.ownSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        d.ownSubsystem = false;
        return false;
    }
    d.frequency = have.freq > 0 ? have.freq : 44100;
    SDL_PauseAudioDevice(d.id, 0);
    return true;
}

void AudioMixer::Close() {
    Device& d = D();
    if (d.id) {
        SDL_CloseAudioDevice(d.id);  // waits for the callback to finish
        d.id = 0;
    }
    if (d.ownSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    d.ownSubsystem = false;
    d.active.clear();
    std::lock_guard<std::mutex> g(d.lock);
    d.published.clear();
    d.fresh = false;
}

bool AudioMixer::deviceOpen() { return D().id != 0; }
int AudioMixer::deviceFrequency() { return D().frequency; }

void AudioMixer::Publish() {
    Device& d = D();
    if (!d.id) return;
    std::vector<AudioSource::VoiceState> states;
    for (const AudioSource* s : AudioSource::enabledSources()) s->CollectVoices(states);
    std::vector<Voice> voices;
    voices.reserve(states.size());
    for (auto& st : states) {
        Voice v;
        v.data = st.clip->dataSnapshot();
        v.channels = st.clip->channels();
        v.frequency = st.clip->frequency();
        v.samples = st.clip->samples();
        v.state = std::move(st);
        v.state.clip.reset();  // the callback reads only the sample snapshot
        voices.push_back(std::move(v));
    }
    std::lock_guard<std::mutex> g(d.lock);
    d.published = std::move(voices);
    float mv = AudioListener::volume;
    d.masterVolume = mv >= 0 ? std::min(mv, 1.0f) : 0.0f;  // NaN too
    d.paused = AudioListener::pause;
    d.fresh = true;
}

void AudioMixer::Install(Engine& e) {
    e.AddHook(Phase::Input, [] { AudioSource::AdvanceAll(Time::unscaledDeltaTime); });
    e.AddHook(Phase::FrameEnd, [] { AudioMixer::Publish(); });
}

}  // namespace engine
