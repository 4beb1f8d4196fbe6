// Clips and sources on the silent mixer: play state follows frame time exactly as it would
// with a sound device, and the mixer's sample arithmetic is checked on its own.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/TestWorld.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

AudioClipPtr Tone(const char* name, float seconds, int freq = 44100) {
    int n = static_cast<int>(seconds * freq);
    std::vector<float> d(n);
    for (int i = 0; i < n; ++i) d[i] = std::sin(i * 0.05f) * 0.5f;
    return AudioClip::FromSamples(name, d, 1, freq);
}

AudioSource* MakeSource(AudioClipPtr clip = nullptr, bool playOnAwake = false) {
    BuildScope scope;
    auto* s = GameObject::Create("voice")->AddComponent<AudioSource>();
    s->playOnAwake = playOnAwake;
    s->SetClip(std::move(clip));
    return s;
}

struct ListenerReset {
    ~ListenerReset() {
        AudioListener::pause = false;
        AudioListener::volume = 1;
    }
};

}  // namespace

TEST(AudioClip, CreateGetSetDataWithOffsetsAndWrap) {
    auto c = AudioClip::Create("blank", 4, 2, 8000);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->name(), "blank");
    EXPECT_EQ(c->samples(), 4);
    EXPECT_EQ(c->channels(), 2);
    EXPECT_FLOAT_EQ(c->length(), 4.0f / 8000);
    EXPECT_TRUE(c->SetData(std::vector<float>{1, 2, 3, 4}, 1));  // frames 1 and 2
    std::vector<float> all(8);
    EXPECT_TRUE(c->GetData(all, 0));
    EXPECT_EQ(all, (std::vector<float>{0, 0, 1, 2, 3, 4, 0, 0}));
    // Writes and reads past the end wrap to the start, as a looping clip reads.
    EXPECT_TRUE(c->SetData(std::vector<float>{7, 8, 9, 9}, 3));
    std::vector<float> two(4);
    EXPECT_TRUE(c->GetData(two, 3));
    EXPECT_EQ(two, (std::vector<float>{7, 8, 9, 9}));
    EXPECT_EQ(c->data()[0], 9);

    // Bad arguments change nothing and say so.
    auto before = c->data();
    EXPECT_FALSE(c->SetData(std::vector<float>{5}, -1));
    EXPECT_FALSE(c->GetData(two, -2));
    EXPECT_EQ(c->data(), before);
    EXPECT_FALSE(AudioClip::Create("x", -1, 1, 44100));
    EXPECT_FALSE(AudioClip::Create("x", 10, 0, 44100));
    EXPECT_FALSE(AudioClip::Create("x", 10, 1, 0));
    auto empty = AudioClip::Create("e", 0, 1, 44100);
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->GetData(two, 0));
}

TEST(AudioClip, SetDataLeavesEarlierSnapshotsIntact) {
    auto c = AudioClip::Create("c", 3, 1, 100);
    auto snap = c->dataSnapshot();
    c->SetData(std::vector<float>{1, 1, 1}, 0);
    EXPECT_EQ(*snap, (std::vector<float>{0, 0, 0}));  // what the mixer thread may hold
    EXPECT_EQ(c->data(), (std::vector<float>{1, 1, 1}));
}

TEST(AudioSource, OneShotEndsOnTimeOnTheSilentMixer) {
    TestWorld world;  // 60 frames a second
    ASSERT_FALSE(AudioMixer::deviceOpen());
    auto shot = Tone("shot", 0.25f);  // 15 frames
    AudioSource* s = MakeSource();
    s->PlayOneShot(shot, 0.5f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->clip(), nullptr);  // a one-shot leaves the clip alone
    world.Step(14);
    EXPECT_TRUE(s->isPlaying());
    world.Step(2);
    EXPECT_FALSE(s->isPlaying());
}

TEST(AudioSource, ClipTimeFollowsRealTimePitchAndLoop) {
    TestWorld world(1, 0.1f);
    auto clip = Tone("groan", 1.0f, 1000);
    AudioSource* s = MakeSource(clip);
    s->Play();
    Time::timeScale = 0;  // slow motion and the pause window do not hold sounds
    world.Step(3);
    EXPECT_NEAR(s->time(), 0.3f, 1e-4);
    s->SetPitch(2);
    world.Step(2);
    EXPECT_NEAR(s->time(), 0.7f, 1e-4);
    world.Step(2);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0);

    s->loop = true;
    s->SetPitch(1);
    s->Play();
    world.Step(12);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.2f, 1e-4);
    Time::timeScale = 1;
}

TEST(AudioSource, PauseStopListenerPauseAndDisable) {
    ListenerReset reset;
    TestWorld world(1, 0.1f);
    auto clip = Tone("step", 1.0f, 1000);
    AudioSource* s = MakeSource(clip);
    s->Play();
    s->PlayOneShot(clip);
    world.Step(2);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    world.Step(5);
    EXPECT_NEAR(s->time(), 0.2f, 1e-4);
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());

    AudioListener::pause = true;  // holds everything, still counts as playing
    world.Step(5);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.2f, 1e-4);
    AudioListener::pause = false;

    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0);

    s->Play();
    s->gameObject()->SetActive(false);  // disabling stops, and a disabled source does not start
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    s->PlayOneShot(clip);
    EXPECT_FALSE(s->isPlaying());
}

TEST(AudioSource, PlayOnAwakeSeekAndClones) {
    TestWorld world(1, 0.1f);
    auto clip = Tone("music", 2.0f, 1000);
    AudioSource* s = MakeSource(clip, true);
    EXPECT_TRUE(s->isPlaying());
    s->Stop();
    s->SetTime(1.5f);  // set while stopped: Play starts there
    s->Play();
    EXPECT_NEAR(s->time(), 1.5f, 1e-4);
    s->Play();  // Play while playing starts over
    EXPECT_EQ(s->time(), 0);
    s->SetTime(99);
    EXPECT_NEAR(s->time(), 2.0f, 1e-4);
    s->SetVolume(3);
    EXPECT_EQ(s->volume(), 1);
    s->SetVolume(std::nanf(""));
    EXPECT_EQ(s->volume(), 0);

    GameObject* copy = Instantiate(s->gameObject(), nullptr);
    auto* c = copy->GetComponent<AudioSource>();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->clip(), clip);
    EXPECT_TRUE(c->isPlaying());  // its own play on awake
    EXPECT_EQ(c->time(), 0);
}

TEST(AudioMixer, MixesMonoAndStereoWithGainAndResampling) {
    auto mono = AudioClip::FromSamples("m", {0.5f, 0.5f, 0.5f, 0.5f}, 1, 100);
    auto stereo = AudioClip::FromSamples("s", {0.2f, -0.2f, 0.2f, -0.2f}, 2, 200);
    std::vector<AudioMixer::Voice> voices(2);
    for (int i = 0; i < 2; ++i) {
        auto& c = i == 0 ? mono : stereo;
        voices[i].data = c->dataSnapshot();
        voices[i].channels = c->channels();
        voices[i].frequency = c->frequency();
        voices[i].samples = c->samples();
        voices[i].state.gain = i == 0 ? 1.0f : 0.5f;
        voices[i].state.pitch = 1;
    }
    std::vector<float> out(2 * 6);
    AudioMixer::Mix(voices, 0.5f, false, 200, out.data(), 6);
    // Mono at 100 Hz lasts 8 output frames at 200 Hz; stereo at 200 Hz lasts 2 frames.
    for (int f = 0; f < 6; ++f) {
        SCOPED_TRACE(f);
        float l = 0.25f + (f < 2 ? 0.05f : 0.0f);
        float r = 0.25f + (f < 2 ? -0.05f : 0.0f);
        EXPECT_NEAR(out[2 * f], l, 1e-6);
        EXPECT_NEAR(out[2 * f + 1], r, 1e-6);
    }
    EXPECT_NEAR(voices[0].state.position, 3.0, 1e-9);
    std::vector<float> held(4, 1.0f);
    AudioMixer::Mix(voices, 1.0f, true, 200, held.data(), 2);
    EXPECT_EQ(held, std::vector<float>(4, 0.0f));  // the listener's pause is silence
}

// Opening the device where there is none (or where there is one) prints nothing of the sound
// library's own: the caller alone says the game plays silently.
TEST(AudioMixer, OpeningTheDeviceLeavesNoLibraryNoise) {
    ::testing::internal::CaptureStderr();
    ::testing::internal::CaptureStdout();
    const bool opened = AudioMixer::OpenDevice();
    AudioMixer::Close();
    const std::string err = ::testing::internal::GetCapturedStderr();
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(err.find("ALSA lib"), std::string::npos) << err;
    EXPECT_EQ(out.find("ALSA lib"), std::string::npos) << out;
    EXPECT_FALSE(AudioMixer::deviceOpen()) << opened;
}
