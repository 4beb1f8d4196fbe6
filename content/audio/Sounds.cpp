/*
 * Synthesises the game's sounds in code from noise, sines and filters, with no sample files read.
 * Small helpers fill, shape, mix and level float buffers; recipes combine them into shots,
 * impacts, voices, interface tones and looping music, and a table ties each recipe to a name.
 * Build finds the name, seeds a noise generator from it, runs the recipe and wraps the samples as
 * a mono clip. Get adds a cache over Build, and Group fetches clips by name prefix through Names
 * and Get. The usual order in a recipe is layers first, then Normalize, then FadeEdges, so gains
 * inside a recipe are only relative.
 */
#include "content/audio/Sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>

namespace content {

namespace {

constexpr float kPi = 3.14159265358979f;
// Samples per second. An int, so dividing it by another int truncates, as the string length in Bow
// does.
constexpr int SR = Sounds::kFrequency;
using Buf = std::vector<float>;

// Noise of its own, seeded per sound, so sounds never depend on the game's random numbers.
struct Noise {
    uint64_t s;
    // A zero state would stay zero through the shifts and xors below and give a constant, so a
    // zero seed is replaced.
    explicit Noise(uint64_t seed) : s(seed ? seed : 0x9E3779B97F4A7C15ull) {}
    float Next() {  // [-1, 1)
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        // The top 24 bits give 0 to 16777215; dividing by 2^23 and taking away 1 gives -1 up to
        // just under 1. A float holds 24 bits exactly, so the result never rounds up to 1.
        return static_cast<float>(s >> 40) / 8388608.0f - 1.0f;
    }
    // Rescales one draw from [-1, 1) to run from a to b. Each call advances the generator, so
    // adding or removing one changes all later draws of that sound.
    float Range(float a, float b) { return a + (b - a) * (Next() * 0.5f + 0.5f); }
};

// Mixes the name in byte by byte with fixed constants, so a name gives the same seed in each run,
// which std::hash does not promise. Overflow wraps, as unsigned arithmetic defines.
uint64_t Hash(const std::string& n) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : n) h = (h ^ c) * 1099511628211ull;
    return h;
}

// A silent buffer, its length rounded to the nearest sample. The length must not be negative,
// since it is cast to an unsigned size.
Buf Make(float seconds) { return Buf(static_cast<size_t>(std::lround(seconds * SR)), 0.0f); }
float T(size_t i) { return static_cast<float>(i) / SR; }

// One-pole low-pass: each output moves the fraction `a` of the way from the last output towards
// the input. A higher cutoff brings `a` nearer 1. It remembers its last output, so each signal
// needs its own instance.
struct LowPass {
    float a, y = 0;
    explicit LowPass(float cutoff) : a(1.0f - std::exp(-2.0f * kPi * cutoff / SR)) {}
    float operator()(float x) { return y += a * (x - y); }
};

// Returns what the low-pass leaves over, so the two parts add up to the input.
struct HighPass {
    LowPass lp;
    explicit HighPass(float cutoff) : lp(cutoff) {}
    float operator()(float x) { return x - lp(x); }
};

// Resonant band-pass (0 dB at the centre).
struct BandPass {
    // Filter coefficients, then the last two inputs and outputs. There is no b1 because this
    // band-pass has no term for the previous input.
    float b0 = 0, b2 = 0, a1 = 0, a2 = 0, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    BandPass(float f, float q) { Set(f, q); }
    // Changes only the coefficients and keeps the stored history, so callers can sweep the centre
    // in the middle of a signal without restarting the filter. A larger q gives a narrower band; q
    // must not be zero.
    void Set(float f, float q) {
        // The centre is held below half the sample rate, where the filter formula would stop
        // making sense, and above 20 Hz.
        float w0 = 2.0f * kPi * std::clamp(f, 20.0f, SR * 0.45f) / SR;
        float alpha = std::sin(w0) / (2.0f * q);
        float a0 = 1.0f + alpha;
        b0 = alpha / a0;
        b2 = -alpha / a0;
        a1 = -2.0f * std::cos(w0) / a0;
        a2 = (1.0f - alpha) / a0;
    }
    float operator()(float x) {
        float y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// Starts at 1, falls to about 0.37 after tau seconds, and is 0 before time zero so that a layer
// can be delayed by shifting t.
float Decay(float t, float tau) { return t < 0 ? 0.0f : std::exp(-t / tau); }
// Rises in a straight line from 0 to 1 over the attack, then decays from there, so the two parts
// meet at 1.
float AttackDecay(float t, float attack, float tau) {
    if (t < 0) return 0;
    return t < attack ? t / attack : std::exp(-(t - attack) / tau);
}

// Scales the buffer so that its largest absolute sample equals `peak`. A silent buffer is left
// alone, which avoids dividing by zero.
void Normalize(Buf& b, float peak) {
    float m = 0;
    for (float v : b) m = std::max(m, std::fabs(v));
    if (m > 0)
        for (float& v : b) v *= peak / m;
}

// Short fades so no clip starts or ends with a click.
void FadeEdges(Buf& b, float in, float out) {
    // Fades are cut to the buffer length. A fade of 0 seconds gives a count of 0, so its loop, and
    // the division in it, never runs.
    size_t ni = std::min(b.size(), static_cast<size_t>(in * SR));
    size_t no = std::min(b.size(), static_cast<size_t>(out * SR));
    for (size_t i = 0; i < ni; ++i) b[i] *= static_cast<float>(i) / ni;
    for (size_t i = 0; i < no; ++i) b[b.size() - 1 - i] *= static_cast<float>(i) / no;
}

// Adds into an existing buffer and never lengthens it: whatever runs past the end is dropped. `at`
// is in seconds and must not be negative.
void Mix(Buf& into, const Buf& add, float at, float gain) {
    size_t o = static_cast<size_t>(at * SR);
    for (size_t i = 0; i < add.size() && o + i < into.size(); ++i) into[o + i] += add[i] * gain;
}

// Decaying sines at inharmonic ratios: struck metal, glass, wood.
struct Mode {
    // Frequency in Hz, decay time in seconds, and a linear gain.
    float freq, tau, gain;
};
Buf Modes(float seconds, const std::vector<Mode>& modes, float phaseSeed = 0) {
    Buf b = Make(seconds);
    for (size_t m = 0; m < modes.size(); ++m) {
        float w = 2.0f * kPi * modes[m].freq / SR;
        // Gives each mode a different starting phase, so the partials do not all begin at the same
        // point. With the default of 0 they all start from zero.
        float ph = phaseSeed * (m + 1);
        for (size_t i = 0; i < b.size(); ++i) b[i] += std::sin(w * i + ph) * modes[m].gain * Decay(T(i), modes[m].tau);
    }
    return b;
}

// ---------------------------------------------------------------- weapons

struct ShotShape {
    // Times in seconds, cutoff and thump pitches in Hz. The table fills this by position, so the
    // field order matters: the pistol lasts 0.5 s and its thump slides from 220 towards 80 Hz.
    float length, crackTau, bodyTau, bodyCutoff, thump0, thump1, thumpTau, tailTau, tailGain;
};

// Sums four layers: a high-passed crack, a low-passed body, a sine thump and a long dull tail. The
// three noise layers filter the same draw, so one noise sample is used per output sample.
Buf Shot(Noise& n, const ShotShape& p) {
    Buf b = Make(p.length);
    HighPass crackF(3000);
    // The tail passes through two low-passes in a row at a quarter of the body cutoff, which makes
    // it much darker: 3500 Hz for the body gives 875 Hz for the tail.
    LowPass bodyF(p.bodyCutoff), tailF(p.bodyCutoff * 0.25f), tailF2(p.bodyCutoff * 0.25f);
    float phase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        float t = T(i), x = n.Next();
        float crack = crackF(x) * Decay(t, p.crackTau);
        float body = bodyF(x) * AttackDecay(t, 0.0005f, p.bodyTau) * 2.0f;
        // Slides from thump0 to thump1. For the pistol it is 220 Hz at the start and about 131 Hz
        // after 0.03 s (80 + 140 * 0.37).
        float f = p.thump1 + (p.thump0 - p.thump1) * Decay(t, 0.03f);
        // The phase is summed step by step because the pitch changes; sin(2 * pi * f * t) with a
        // moving f would bend the pitch wrongly.
        phase += 2.0f * kPi * f / SR;
        float thump = std::sin(phase) * Decay(t, p.thumpTau);
        float tail = tailF2(tailF(x)) * Decay(t, p.tailTau) * p.tailGain * 4.0f;
        b[i] = crack * 0.8f + body + thump * 0.9f + tail;
    }
    Normalize(b, 0.9f);
    // No fade-in, as it would blunt the attack of the shot.
    FadeEdges(b, 0, 0.03f);
    return b;
}

Buf Silencer(Noise& n) {
    Buf b = Make(0.3f);
    BandPass bp(900, 0.8f);
    LowPass lp(400);
    float phase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        float t = T(i), x = n.Next();
        phase += 2.0f * kPi * 90.0f / SR;
        b[i] = bp(x) * AttackDecay(t, 0.001f, 0.03f) * 3.0f + lp(x) * Decay(t, 0.06f) * 2.0f +
               std::sin(phase) * Decay(t, 0.04f) * 0.4f;
    }
    Normalize(b, 0.6f);
    FadeEdges(b, 0, 0.02f);
    return b;
}

// A plucked string (a bow or a crossbow) and the arrow's whoosh.
Buf Bow(Noise& n) {
    Buf b = Make(0.6f);
    // The length of the noise loop sets the pitch: one pass lasts about 1/110 s.
    int period = SR / 110;
    Buf ring(static_cast<size_t>(period));
    for (float& v : ring) v = n.Next();
    for (size_t i = 0; i < b.size(); ++i) {
        size_t k = i % ring.size(), k1 = (i + 1) % ring.size();
        float v = ring[k];
        // Each pass averages a sample with its neighbour and loses a little level, so the high
        // partials die first and the noise settles into a string tone. The old value is read
        // before it is overwritten.
        ring[k] = 0.5f * (ring[k] + ring[k1]) * 0.996f;
        b[i] = v * Decay(T(i), 0.25f);
    }
    BandPass whoosh(1500, 0.7f);
    for (size_t i = 0; i < b.size(); ++i) {
        float t = T(i);
        // Half a sine over the first quarter second, so the whoosh swells and is gone while the
        // string still rings.
        float hump = t < 0.25f ? std::sin(kPi * t / 0.25f) : 0.0f;
        b[i] += whoosh(n.Next()) * hump * 0.6f;
    }
    Normalize(b, 0.7f);
    FadeEdges(b, 0.002f, 0.05f);
    return b;
}

Buf Whoosh(Noise& n, float length, float gain) {
    Buf b = Make(length);
    BandPass bp(300, 1.2f);
    for (size_t i = 0; i < b.size(); ++i) {
        float u = T(i) / length;
        float hump = std::sin(kPi * u);
        // The centre sweeps from 300 Hz up to 1200 Hz halfway and back. The same hump, squared,
        // shapes the loudness and is near zero at both ends, so no edge fade is needed.
        bp.Set(300 + 900 * hump, 1.2f);
        b[i] = bp(n.Next()) * hump * hump;
    }
    Normalize(b, gain);
    return b;
}

// A short mechanical tick: a click of noise over a metallic ring.
Buf Tick(Noise& n, float freq, float tau) {
    // The result is not levelled here; Clicks and Creak mix it and normalise afterwards.
    Buf b = Modes(0.12f, {{freq, tau, 1.0f}, {freq * 1.53f, tau * 0.7f, 0.6f}, {freq * 2.41f, tau * 0.5f, 0.4f}},
                  n.Range(0, 6));
    HighPass hp(2500);
    for (size_t i = 0; i < b.size(); ++i) b[i] += hp(n.Next()) * Decay(T(i), 0.003f) * 1.5f;
    return b;
}

Buf Clicks(Noise& n, float length, const std::vector<std::pair<float, float>>& at, float freq) {
    Buf b = Make(length);
    // Each pair is a start time and a gain, and the pitch varies by up to 5 percent per click.
    // Normalising afterwards leaves only the ratio of the gains: 0.6 and 1 make the second click
    // the louder one.
    for (auto [t, g] : at) Mix(b, Tick(n, freq * n.Range(0.95f, 1.05f), 0.02f), t, g);
    Normalize(b, 0.7f);
    FadeEdges(b, 0, 0.01f);
    return b;
}

// ---------------------------------------------------------------- impacts

Buf Thud(Noise& n, float length, float freq, float tau, float noiseCut, float noiseTau) {
    // A falling sine plus low-passed noise, returned without levelling or fades, so each caller
    // does that itself.
    Buf b = Make(length);
    LowPass lp(noiseCut);
    float phase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        float t = T(i);
        // Starts at 1.24 times freq and settles at 0.6 times: 70 Hz gives about 87 Hz falling to
        // 42 Hz.
        float f = freq * (0.6f + 0.4f * Decay(t, 0.02f) * 1.6f);
        phase += 2.0f * kPi * f / SR;
        b[i] = std::sin(phase) * Decay(t, tau) + lp(n.Next()) * Decay(t, noiseTau) * 3.0f;
    }
    return b;
}

// `wet` both lengthens the noise layer and makes it louder, so 1.6 sounds wetter than 1.0 on the
// same thud.
Buf Flesh(Noise& n, float length, float wet) {
    Buf b = Thud(n, length, 80, 0.05f, 900, 0.06f);
    LowPass lp(1400);
    for (size_t i = 0; i < b.size(); ++i) {
        float t = T(i);
        // A loudness wobble between 0 and 1. The inner 7 Hz sine speeds and slows the 35 Hz one,
        // so the result does not pulse evenly.
        float wobble = 0.5f + 0.5f * std::sin(2.0f * kPi * 35.0f * t + 3.0f * std::sin(2.0f * kPi * 7.0f * t));
        b[i] += lp(n.Next()) * wobble * AttackDecay(t, 0.01f, 0.08f * wet) * 2.5f * wet;
    }
    Normalize(b, 0.8f);
    FadeEdges(b, 0, 0.03f);
    return b;
}

Buf Metal(Noise& n, float base, float length, float tau) {
    std::vector<Mode> m;
    // Ratios that are not whole numbers keep it from sounding like a musical note. Each is detuned
    // by up to 2 percent, and higher partials are quieter and shorter: the fifth has a third of
    // the gain.
    const float ratios[] = {1.0f, 1.52f, 2.22f, 2.93f, 3.7f};
    for (int k = 0; k < 5; ++k)
        m.push_back({base * ratios[k] * n.Range(0.98f, 1.02f), tau / (1 + 0.4f * k), 1.0f / (1 + k * 0.5f)});
    Buf b = Modes(length, m, n.Range(0, 6));
    HighPass hp(3000);
    for (size_t i = 0; i < b.size(); ++i) b[i] += hp(n.Next()) * Decay(T(i), 0.004f) * 2.0f;
    Normalize(b, 0.75f);
    FadeEdges(b, 0, 0.03f);
    return b;
}

// `weight` divides the pitches and lengthens and strengthens the thud, so 1.6 lowers the 380 Hz
// mode to about 238 Hz.
Buf Wood(Noise& n, float length, float weight) {
    Buf b = Modes(length, {{380 / weight, 0.05f, 1.0f}, {920 / weight, 0.03f, 0.6f}, {1650 / weight, 0.015f, 0.3f}},
                  n.Range(0, 6));
    BandPass bp(700 / weight, 3);
    for (size_t i = 0; i < b.size(); ++i) b[i] += bp(n.Next()) * Decay(T(i), 0.025f) * 4.0f;
    Mix(b, Thud(n, length, 70, 0.05f * weight, 500, 0.03f), 0, 0.4f * weight);
    Normalize(b, 0.8f);
    FadeEdges(b, 0, 0.02f);
    return b;
}

Buf Concrete(Noise& n) {
    Buf b = Make(0.35f);
    LowPass lp(2500);
    HighPass hp(2000);
    for (size_t i = 0; i < b.size(); ++i) {
        float t = T(i);
        // A draw above 0.93 happens for about 3.5 percent of samples; only those let the debris
        // noise through.
        float grit = n.Next() > 0.93f ? 1.0f : 0.0f;  // sparse debris
        b[i] = lp(n.Next()) * Decay(t, 0.03f) * 2.0f + hp(n.Next()) * grit * Decay(t, 0.08f);
    }
    Mix(b, Thud(n, 0.2f, 60, 0.04f, 400, 0.02f), 0, 0.5f);
    Normalize(b, 0.8f);
    FadeEdges(b, 0, 0.03f);
    return b;
}

Buf Glass(Noise& n, float length, int shards) {
    Buf b =
        Modes(length, {{2800, 0.15f, 1.0f}, {4100, 0.12f, 0.8f}, {5300, 0.1f, 0.6f}, {6900, 0.08f, 0.4f}}, n.Range(0, 6));
    for (int s = 0; s < shards; ++s) {
        // Shards start within the first 60 percent of the clip, and later ones are quieter on
        // average through the Decay in their gain.
        float at = n.Range(0.02f, length * 0.6f);
        float f = n.Range(3000, 7500);
        Mix(b, Modes(0.08f, {{f, 0.02f, 1.0f}, {f * 1.41f, 0.015f, 0.5f}}, n.Range(0, 6)), at,
            n.Range(0.2f, 0.6f) * Decay(at, length * 0.4f));
    }
    HighPass hp(4000);
    for (size_t i = 0; i < b.size(); ++i) b[i] += hp(n.Next()) * Decay(T(i), 0.01f) * 1.5f;
    Normalize(b, 0.7f);
    FadeEdges(b, 0, 0.03f);
    return b;
}

Buf Rumble(Noise& n, float length) {
    Buf b = Make(length);
    LowPass lp(180), lp2(180);
    for (size_t i = 0; i < b.size(); ++i) b[i] = lp2(lp(n.Next())) * AttackDecay(T(i), 0.02f, length * 0.3f) * 12.0f;
    // Each Concrete call draws on from the same generator, so the 25 pieces differ. At 1.5 s the
    // latest starts by 1.05 s and ends by 1.4 s, inside the buffer.
    for (int d = 0; d < 25; ++d) {
        float at = n.Range(0.0f, length * 0.7f);
        Mix(b, Concrete(n), at, n.Range(0.1f, 0.35f) * Decay(at, length * 0.4f));
    }
    Normalize(b, 0.85f);
    FadeEdges(b, 0, 0.1f);
    return b;
}

// ---------------------------------------------------------------- voices

struct Vowel {
    // Centre frequencies in Hz of the three resonances that make a vowel.
    float f1, f2, f3;
};
constexpr Vowel kAh{700, 1220, 2600}, kOh{450, 800, 2830}, kUh{600, 1000, 2400}, kAa{800, 1350, 2500};

// Filled by position in the table, so the field order matters. Here f1 is the final pitch, not a
// resonance as in Vowel. attack and release are divisors and must not be zero.
struct VoiceShape {
    float length;
    float f0, fPeak, f1;  // pitch at the start, at a third of the way, at the end
    float vibRate, vibDepth;
    float rough;  // jitter and a growling subharmonic
    Vowel from, to;
    float breath;
    float attack, release;
};

// A buzzing source, saw plus growl, runs through three parallel band-passes that stand for the
// mouth; breath noise is added and an envelope shapes the sum.
Buf Voice(Noise& n, const VoiceShape& v) {
    Buf b = Make(v.length);
    LowPass jitterF(25);
    BandPass fa(v.from.f1, 6), fb(v.from.f2, 8), fc(v.from.f3, 10);
    BandPass breathF(v.from.f1 * 1.5f, 1.5f);
    float phase = 0, subPhase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        float t = T(i), u = t / v.length;
        // Two straight lines: the first groan goes from 95 to 105 Hz over about 0.5 s, then down
        // to 80 Hz at 1.5 s.
        float f = u < 0.33f ? v.f0 + (v.fPeak - v.f0) * (u / 0.33f) : v.fPeak + (v.f1 - v.fPeak) * ((u - 0.33f) / 0.67f);
        // Slowly wandering noise rather than a new value per sample, so the pitch wavers instead
        // of hissing. The factor of 4 makes up for level lost in the low-pass.
        float jitter = jitterF(n.Next()) * 4.0f;
        f *= 1.0f + v.vibDepth * std::sin(2.0f * kPi * v.vibRate * t) + v.rough * 0.08f * jitter;
        phase += f / SR;
        // Phase counts cycles and is kept in [0, 1), which the saw below needs.
        phase -= std::floor(phase);
        float saw = 2.0f * phase - 1.0f;
        // Needs its own counter: once the main phase has wrapped, it no longer tells which of two
        // cycles it is in.
        subPhase += 0.5f * f / SR;  // an octave below: the growl
        subPhase -= std::floor(subPhase);
        float sub = subPhase < 0.5f ? 1.0f : -1.0f;
        float src = saw + sub * v.rough * 0.3f;
        // Retuning every 64 samples saves the sine and cosine in Set, and the steps are small. The
        // filters keep their history across it.
        if ((i & 63) == 0) {  // the mouth moves from one vowel to the next
            fa.Set(v.from.f1 + (v.to.f1 - v.from.f1) * u, 6);
            fb.Set(v.from.f2 + (v.to.f2 - v.from.f2) * u, 8);
            fc.Set(v.from.f3 + (v.to.f3 - v.from.f3) * u, 10);
        }
        float voiced = fa(src) * 1.0f + fb(src) * 0.6f + fc(src) * 0.25f;
        float breath = breathF(n.Next()) * v.breath;
        float env = std::min(1.0f, t / v.attack) * std::min(1.0f, (v.length - t) / v.release);
        b[i] = (voiced + breath) * env * (0.8f + 0.2f * std::sin(2.0f * kPi * 2.3f * t));
    }
    Normalize(b, 0.85f);
    FadeEdges(b, 0.005f, 0.02f);
    return b;
}

Buf Tear(Noise& n, float length) {
    Buf b = Make(length);
    LowPass lp(3000);
    LowPass wetF(700);
    for (size_t i = 0; i < b.size(); ++i) {
        float t = T(i), u = t / length;
        float density = 0.2f + 0.7f * std::sin(kPi * u);
        // Chance of a crackle per sample: density runs from 0.2 to 0.9 and back, so 1.6 percent at
        // the ends and 7.2 percent in the middle.
        float crackle = n.Next() * 0.5f + 0.5f < density * 0.08f ? n.Next() * 3.0f : 0.0f;
        b[i] = lp(crackle) + wetF(n.Next()) * std::sin(kPi * u) * 1.5f;
    }
    Mix(b, Flesh(n, 0.3f, 1.2f), 0, 0.5f);
    Normalize(b, 0.8f);
    FadeEdges(b, 0.005f, 0.03f);
    return b;
}

Buf Eat(Noise& n) {
    Buf b = Make(1.3f);
    // Four bites about 0.3 s apart, each up to 0.05 s late. The last starts by 1.0 s and so just
    // fits the 1.3 s buffer.
    for (int k = 0; k < 4; ++k) Mix(b, Flesh(n, 0.3f, 1.5f), 0.05f + 0.3f * k + n.Range(0, 0.05f), n.Range(0.5f, 0.9f));
    Mix(b, Voice(n, {1.3f, 90, 95, 80, 4, 0.03f, 0.6f, kUh, kOh, 0.5f, 0.1f, 0.3f}), 0, 0.35f);
    Normalize(b, 0.8f);
    return b;
}

Buf Step(Noise& n) {
    // Pitch, dullness and level all come from the noise, so the one recipe gives a different step
    // for each name in the table.
    Buf b = Thud(n, 0.18f, n.Range(55, 70), 0.035f, n.Range(400, 600), 0.03f);
    HighPass hp(1800);
    // The shift by 0.01 s makes the scuff start just after the thud; before that AttackDecay
    // returns 0.
    for (size_t i = 0; i < b.size(); ++i) b[i] += hp(n.Next()) * AttackDecay(T(i) - 0.01f, 0.01f, 0.03f) * 0.6f;
    Normalize(b, n.Range(0.45f, 0.6f));
    FadeEdges(b, 0.001f, 0.02f);
    return b;
}

Buf Creak(Noise& n) {
    Buf b = Make(0.9f);
    BandPass bp(1200, 5);
    float phase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        float t = T(i);
        float f = 70 + 25 * std::sin(2.0f * kPi * 1.3f * t) + 8 * n.Next();
        phase += f / SR;
        phase -= std::floor(phase);
        // A narrow pulse, 8 percent of each cycle, excites the band-pass like a hinge that sticks
        // and slips. The envelope reaches zero at 0.75 s, ahead of the closing tick at 0.78 s.
        b[i] = bp(phase < 0.08f ? 1.0f : 0.0f) * std::sin(kPi * std::min(t / 0.75f, 1.0f));
    }
    Mix(b, Tick(n, 1800, 0.03f), 0.78f, 0.6f);
    Normalize(b, 0.7f);
    FadeEdges(b, 0.01f, 0.03f);
    return b;
}

// ---------------------------------------------------------------- interface

Buf Tone(float length, const std::vector<std::pair<float, float>>& notes, float tau, bool square = false) {
    Buf b = Make(length);
    // Each note is a start time in seconds and a pitch in Hz. Notes ring to the end of the buffer
    // and overlap; one that starts past the end adds nothing.
    for (auto [at, f] : notes) {
        size_t o = static_cast<size_t>(at * SR);
        for (size_t i = o; i < b.size(); ++i) {
            float t = T(i - o);
            float s = std::sin(2.0f * kPi * f * t);
            if (square) s = s >= 0 ? 0.6f : -0.6f;
            b[i] += (s + 0.3f * std::sin(4.0f * kPi * f * t)) * AttackDecay(t, 0.002f, tau);
        }
    }
    if (square) {
        // Takes the harshness off the square wave's edges.
        LowPass lp(1500);
        for (float& v : b) v = lp(v);
    }
    Normalize(b, 0.6f);
    FadeEdges(b, 0, 0.01f);
    return b;
}

// ---------------------------------------------------------------- music

// A dark drone for the menu, 12 s, looping seamlessly: every pitch and slow swell makes whole
// cycles in 12 s, and the wind noise's end is crossfaded into its start.
Buf MenuMusic(Noise& n) {
    const float len = 12.0f, fade = 0.5f;
    // Half a second more than the loop is made, to be blended into its start below.
    Buf b = Make(len + fade);
    LowPass padF(700), windF(300);
    BandPass windBp(400, 0.9f);
    const float root = 55.0f;
    for (size_t i = 0; i < b.size(); ++i) {
        float t = T(i);
        float swell = 0.6f + 0.4f * std::sin(2.0f * kPi * t / 6.0f);
        float drone = std::sin(2.0f * kPi * root * t) + 0.5f * std::sin(2.0f * kPi * root * 1.5f * t) +
                      0.25f * std::sin(2.0f * kPi * root * 2.0f * t + 0.5f * std::sin(2.0f * kPi * t / 4.0f));
        // A minor chord that changes every 3 s: root, then a semitone above, and back.
        int bar = static_cast<int>(t / 3.0f) % 4;
        // Roots for the four bars; the last lies a semitone below 220 Hz. Past 12 s the bar wraps
        // to 0, so the extra tail has the same root as the start it is blended with.
        const float chord[4] = {220.0f, 233.0819f, 220.0f, 207.6523f};
        float c = chord[bar];
        float pad = 0;
        for (float k : {1.0f, 1.1892f, 1.4983f}) {
            float ph = std::fmod(c * k * t, 1.0f);
            pad += 2.0f * ph - 1.0f;
        }
        // This swell is zero at each multiple of 3 s, so the chord changes while the pad is silent
        // and the jump is not heard.
        pad = padF(pad) * (0.5f + 0.5f * std::sin(2.0f * kPi * t / 3.0f - kPi / 2)) * 0.6f;
        windBp.Set(300 + 250 * std::sin(2.0f * kPi * t / 12.0f), 0.9f);
        float wind = windBp(windF(n.Next()) * 6.0f) * (0.5f + 0.5f * std::sin(2.0f * kPi * t / 4.0f));
        b[i] = drone * 0.35f * swell + pad * 0.3f + wind * 0.5f;
    }
    size_t L = static_cast<size_t>(len * SR), F = static_cast<size_t>(fade * SR);
    for (size_t i = 0; i < F; ++i) {
        float w = static_cast<float>(i) / F;
        // At i = 0 the result is b[L], the sample that follows b[L - 1], so the jump from end to
        // start is continuous. Over the fade the tail gives way to the real start.
        b[i] = b[i] * w + b[L + i] * (1 - w);
    }
    // The tail may be cut only after the blend has read it. No edge fades follow, since they would
    // leave a dip at each loop.
    b.resize(L);
    Normalize(b, 0.5f);
    return b;
}

// The park's music, 12 s at 120 beats a minute, looping seamlessly: every note is placed on the
// beat grid of the loop and a note's tail that runs past the end sounds on at the start. A
// pulsing bass in D minor, a kick on each beat, ticks between them, a dark pad that turns every
// four seconds and a few high bell notes.
Buf ParkMusic(Noise& n) {
    const float len = 12.0f, beat = 0.5f;
    Buf b = Make(len);
    const size_t L = b.size();
    // Unlike Mix, this wraps past the end with the modulo, so a tail is added to the start of the
    // loop instead of being dropped.
    auto put = [&](float at, const Buf& note, float gain) {
        const size_t o = static_cast<size_t>(at * SR);
        for (size_t i = 0; i < note.size(); ++i) b[(o + i) % L] += note[i] * gain;
    };
    // Note 69 is 440 Hz and 12 steps make an octave; 38 gives about 73.4 Hz.
    auto midi = [](int m) { return 440.0f * std::pow(2.0f, (m - 69) / 12.0f); };
    // Bass: eighth notes of a saw through a closing low-pass.
    const int bassLine[8] = {38, 38, 41, 38, 36, 38, 33, 34};
    for (int e = 0; e < static_cast<int>(len / (beat / 2)); ++e) {
        // 48 notes of 0.25 s run through the 8-note line six times. From note 32, that is from 8 s
        // on, the line drops two semitones.
        const float f = midi(bassLine[e % 8] - (e / 32 == 1 ? 2 : 0));
        Buf note = Make(0.3f);
        LowPass lp(900), lp2(900);
        for (size_t i = 0; i < note.size(); ++i) {
            const float t = T(i), ph = std::fmod(f * t, 1.0f);
            note[i] = lp2(lp(2 * ph - 1)) * AttackDecay(t, 0.004f, 0.09f);
        }
        put(e * beat / 2, note, e % 2 == 0 ? 0.9f : 0.6f);
    }
    // Kick and ticks.
    Buf kick = Make(0.25f), tick = Make(0.06f);
    float phase = 0;
    for (size_t i = 0; i < kick.size(); ++i) {
        const float t = T(i);
        phase += 2 * kPi * (45 + 80 * Decay(t, 0.03f)) / SR;
        kick[i] = std::sin(phase) * AttackDecay(t, 0.002f, 0.08f);
    }
    HighPass hp(6000);
    for (size_t i = 0; i < tick.size(); ++i) tick[i] = hp(n.Next()) * Decay(T(i), 0.012f);
    // 24 beats, with a tick halfway between each and the next; every fourth tick is louder.
    for (int k = 0; k < static_cast<int>(len / beat); ++k) {
        put(k * beat, kick, 1.0f);
        put(k * beat + beat / 2, tick, k % 4 == 3 ? 0.55f : 0.35f);
    }
    // Pad: D minor, B flat and A major, four seconds each.
    const int chords[3][3] = {{50, 53, 57}, {46, 50, 53}, {45, 49, 52}};
    for (int c = 0; c < 3; ++c) {
        // 0.4 s longer than its 4 s slot, so each chord fades out under the next and the last one
        // runs over into the start.
        Buf pad = Make(4.4f);
        LowPass lp(600);
        for (size_t i = 0; i < pad.size(); ++i) {
            const float t = T(i);
            float v = 0;
            for (int m : chords[c]) {
                v += 2 * std::fmod(midi(m) * t, 1.0f) - 1;
                v += 2 * std::fmod(midi(m) * 1.003f * t, 1.0f) - 1;  // a slow beating second voice
            }
            // The inner max keeps the release from going negative should rounding carry t past
            // 4.4.
            const float env = std::min(1.0f, t / 0.8f) * std::min(1.0f, std::max(0.0f, (4.4f - t) / 0.8f));
            pad[i] = lp(v) * env;
        }
        put(c * 4.0f, pad, 0.12f);
    }
    // Bells: a falling figure in the second half of each chord.
    const int bells[6] = {74, 72, 69, 70, 69, 65};
    for (int k = 0; k < 6; ++k) {
        const float f = midi(bells[k]);
        Buf bell = Modes(1.6f, {{f, 0.5f, 1.0f}, {f * 2.76f, 0.2f, 0.3f}, {f * 5.4f, 0.08f, 0.15f}});
        // k / 2 picks the chord and k % 2 the note in it, so the bells fall at 2, 3, 6, 7, 10 and
        // 11 s.
        put((k / 2) * 4.0f + 2.0f + (k % 2) * 1.0f, bell, 0.25f);
    }
    Normalize(b, 0.5f);
    return b;
}

// ---------------------------------------------------------------- the table

using Recipe = std::function<Buf(Noise&)>;

// Built once, on the first call. It stores only the recipes; nothing is synthesised until Build
// runs one. Its order is also the order of Names and Group.
const std::vector<std::pair<std::string, Recipe>>& Table() {
    static const std::vector<std::pair<std::string, Recipe>> t = [] {
        std::vector<std::pair<std::string, Recipe>> v;
        auto add = [&](std::string name, Recipe r) { v.emplace_back(std::move(name), std::move(r)); };
        // Shots.
        add("shot_pistol", [](Noise& n) { return Shot(n, {0.5f, 0.003f, 0.035f, 3500, 220, 80, 0.05f, 0.2f, 0.35f}); });
        add("shot_rifle", [](Noise& n) { return Shot(n, {0.9f, 0.004f, 0.06f, 2500, 160, 50, 0.08f, 0.35f, 0.5f}); });
        add("shot_smg", [](Noise& n) { return Shot(n, {0.35f, 0.002f, 0.025f, 4000, 250, 90, 0.04f, 0.12f, 0.3f}); });
        add("shot_shotgun", [](Noise& n) { return Shot(n, {1.0f, 0.006f, 0.09f, 1800, 120, 40, 0.12f, 0.45f, 0.6f}); });
        add("shot_sniper", [](Noise& n) { return Shot(n, {1.3f, 0.005f, 0.08f, 2200, 140, 45, 0.1f, 0.6f, 0.6f}); });
        add("shot_musket", [](Noise& n) { return Shot(n, {1.1f, 0.008f, 0.1f, 1500, 110, 40, 0.12f, 0.5f, 0.7f}); });
        add("shot_silencer", [](Noise& n) { return Silencer(n); });
        add("shot_bow", [](Noise& n) { return Bow(n); });
        add("swing_melee", [](Noise& n) { return Whoosh(n, 0.3f, 0.6f); });
        add("empty_click", [](Noise& n) { return Clicks(n, 0.15f, {{0, 1}}, 2600); });
        // Reloading.
        add("reload_mag_out", [](Noise& n) { return Clicks(n, 0.3f, {{0, 1}, {0.06f, 0.5f}}, 1400); });
        add("reload_mag_in", [](Noise& n) { return Clicks(n, 0.3f, {{0, 0.6f}, {0.09f, 1}}, 1200); });
        add("reload_bolt", [](Noise& n) { return Clicks(n, 0.45f, {{0, 0.8f}, {0.12f, 0.6f}, {0.25f, 1}}, 1700); });
        add("reload_shell", [](Noise& n) { return Clicks(n, 0.25f, {{0, 1}, {0.05f, 0.4f}}, 900); });
        // Three bounces, at 0, 0.12 and 0.2 s, each shorter and with half the gain of the one
        // before.
        add("shell_drop", [](Noise& n) {
            Buf b = Make(0.4f);
            Mix(b, Modes(0.2f, {{3500, 0.03f, 1}, {5200, 0.02f, 0.6f}}), 0, 1.0f);
            Mix(b, Modes(0.15f, {{3600, 0.025f, 1}, {5300, 0.02f, 0.6f}}), 0.12f, 0.5f);
            Mix(b, Modes(0.1f, {{3550, 0.02f, 1}}), 0.2f, 0.25f);
            (void)n;
            Normalize(b, 0.5f);
            return b;
        });
        // Hits, per material.
        add("hit_flesh", [](Noise& n) { return Flesh(n, 0.3f, 1.0f); });
        add("hit_meat", [](Noise& n) { return Flesh(n, 0.4f, 1.6f); });
        add("hit_armor", [](Noise& n) { return Metal(n, 420, 0.4f, 0.12f); });
        add("hit_metal", [](Noise& n) { return Metal(n, 1130, 1.0f, 0.22f); });
        add("hit_wood", [](Noise& n) { return Wood(n, 0.25f, 1.0f); });
        add("hit_concrete", [](Noise& n) { return Concrete(n); });
        add("hit_glass", [](Noise& n) { return Glass(n, 0.6f, 6); });
        add("kick_hit", [](Noise& n) {
            // Thud returns raw levels, so the normalising and fade are done here.
            Buf b = Thud(n, 0.25f, 70, 0.06f, 600, 0.04f);
            Normalize(b, 0.8f);
            FadeEdges(b, 0, 0.02f);
            return b;
        });
        add("kick_swing", [](Noise& n) { return Whoosh(n, 0.22f, 0.45f); });
        // Zombie voices.
        const VoiceShape groans[] = {
            {1.5f, 95, 105, 80, 5.0f, 0.03f, 0.5f, kOh, kUh, 0.3f, 0.15f, 0.4f},
            {1.8f, 85, 92, 70, 4.0f, 0.04f, 0.6f, kUh, kOh, 0.35f, 0.2f, 0.5f},
            {1.4f, 110, 100, 88, 6.0f, 0.03f, 0.45f, kAh, kOh, 0.3f, 0.12f, 0.4f},
            {1.9f, 90, 115, 75, 3.5f, 0.05f, 0.55f, kOh, kAh, 0.4f, 0.25f, 0.6f},
        };
        // The shape is captured by value because the array is local to this initialiser and gone
        // by the time the recipe runs. The same holds for the voice loops below.
        for (int i = 0; i < 4; ++i)
            add("zombie_groan_" + std::to_string(i + 1), [s = groans[i]](Noise& n) { return Voice(n, s); });
        const VoiceShape pains[] = {
            {0.55f, 180, 260, 140, 8, 0.02f, 0.3f, kAh, kAa, 0.2f, 0.02f, 0.2f},
            {0.6f, 200, 280, 150, 9, 0.03f, 0.35f, kAa, kAh, 0.25f, 0.02f, 0.25f},
            {0.5f, 170, 240, 130, 7, 0.02f, 0.4f, kAh, kUh, 0.2f, 0.015f, 0.2f},
        };
        for (int i = 0; i < 3; ++i)
            add("zombie_pain_" + std::to_string(i + 1), [s = pains[i]](Noise& n) { return Voice(n, s); });
        const VoiceShape strikes[] = {
            {0.35f, 140, 150, 100, 6, 0.02f, 0.4f, kUh, kAh, 0.3f, 0.01f, 0.15f},
            {0.4f, 130, 145, 95, 5, 0.02f, 0.5f, kAh, kUh, 0.35f, 0.01f, 0.18f},
            {0.3f, 150, 160, 110, 7, 0.02f, 0.45f, kUh, kUh, 0.3f, 0.01f, 0.12f},
        };
        for (int i = 0; i < 3; ++i)
            add("zombie_strike_" + std::to_string(i + 1), [s = strikes[i]](Noise& n) { return Voice(n, s); });
        const VoiceShape rages[] = {
            {1.0f, 160, 200, 170, 9, 0.04f, 0.7f, kAa, kAh, 0.5f, 0.05f, 0.3f},
            {1.1f, 150, 210, 160, 10, 0.05f, 0.75f, kAh, kAa, 0.55f, 0.06f, 0.35f},
            {0.9f, 170, 220, 180, 8, 0.04f, 0.65f, kAa, kAa, 0.5f, 0.04f, 0.3f},
        };
        for (int i = 0; i < 3; ++i)
            add("zombie_rage_" + std::to_string(i + 1), [s = rages[i]](Noise& n) { return Voice(n, s); });
        const VoiceShape dies[] = {
            {1.6f, 150, 130, 55, 5, 0.04f, 0.6f, kAh, kOh, 0.4f, 0.03f, 0.7f},
            {1.8f, 140, 120, 50, 4, 0.05f, 0.65f, kAa, kUh, 0.45f, 0.03f, 0.8f},
            {1.5f, 160, 140, 60, 6, 0.04f, 0.55f, kAh, kUh, 0.4f, 0.03f, 0.6f},
        };
        for (int i = 0; i < 3; ++i)
            add("zombie_die_" + std::to_string(i + 1), [s = dies[i]](Noise& n) { return Voice(n, s); });
        add("zombie_tear_1", [](Noise& n) { return Tear(n, 0.45f); });
        add("zombie_tear_2", [](Noise& n) { return Tear(n, 0.6f); });
        add("zombie_eat", [](Noise& n) { return Eat(n); });
        // People.
        add("player_hurt", [](Noise& n) {
            return Voice(n, {0.35f, 200, 210, 150, 6, 0.02f, 0.1f, kAh, kUh, 0.2f, 0.01f, 0.15f});
        });
        add("player_death", [](Noise& n) {
            return Voice(n, {1.0f, 220, 240, 120, 5, 0.03f, 0.15f, kAh, kOh, 0.3f, 0.02f, 0.5f});
        });
        // Steps and the level.
        for (int i = 1; i <= 4; ++i) add("step_" + std::to_string(i), [](Noise& n) { return Step(n); });
        add("door_open", [](Noise& n) { return Creak(n); });
        add("glass_break", [](Noise& n) { return Glass(n, 1.2f, 20); });
        add("wall_break", [](Noise& n) { return Rumble(n, 1.5f); });
        add("barricade_hit", [](Noise& n) { return Wood(n, 0.4f, 1.6f); });
        // Interface.
        add("ui_click", [](Noise&) { return Tone(0.08f, {{0, 1800}}, 0.015f); });
        add("ui_select", [](Noise&) { return Tone(0.16f, {{0, 880}, {0.06f, 1320}}, 0.03f); });
        add("ui_back", [](Noise&) { return Tone(0.16f, {{0, 1320}, {0.06f, 880}}, 0.03f); });
        add("ui_buy", [](Noise&) { return Tone(0.4f, {{0, 1568}, {0.08f, 2093}}, 0.09f); });
        // The only tone that uses the square wave, for a buzz.
        add("ui_error", [](Noise&) { return Tone(0.25f, {{0, 150}}, 0.08f, true); });
        // Music.
        add("music_menu", [](Noise& n) { return MenuMusic(n); });
        add("music_park", [](Noise& n) { return ParkMusic(n); });
        return v;
    }();
    return t;
}

}  // namespace

// Makes a new clip on each call, or returns null for a name not in the table. If a name stood
// there twice, the first entry would win.
engine::AudioClipPtr Sounds::Build(const std::string& name) {
    for (const auto& [n, recipe] : Table()) {
        if (n != name) continue;
        // Seeding from the name makes repeated builds identical. Renaming a sound therefore
        // changes its noise too.
        Noise noise(Hash(name));
        return engine::AudioClip::FromSamples(name, recipe(noise), 1, kFrequency);
    }
    return nullptr;
}

// Synthesises a clip on its first request and returns the stored pointer afterwards, so that first
// request bears the full cost.
engine::AudioClipPtr Sounds::Get(const std::string& name) {
    static std::map<std::string, engine::AudioClipPtr> cache;
    auto it = cache.find(name);
    if (it != cache.end()) return it->second;
    auto clip = Build(name);
    // Unknown names are not stored, so each request for one searches the table again.
    if (clip) cache.emplace(name, clip);
    return clip;
}

const std::vector<std::string>& Sounds::Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (const auto& e : Table()) v.push_back(e.first);
        return v;
    }();
    return names;
}

// Clips whose names start with the prefix, in table order: "zombie_groan_" gives four. No match
// gives an empty list, and an empty prefix matches every name and so builds whatever is not yet
// cached.
std::vector<engine::AudioClipPtr> Sounds::Group(const std::string& prefix) {
    std::vector<engine::AudioClipPtr> out;
    for (const auto& n : Names())
        if (n.rfind(prefix, 0) == 0) out.push_back(Get(n));
    return out;
}

}  // namespace content
