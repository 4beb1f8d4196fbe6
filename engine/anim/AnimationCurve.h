// Float curves over time: keys with in and out tangents, cubic Hermite between keys, and what
// the curve does before its first and after its last key (hold, loop or ping-pong). Clips,
// tuning tables and the game's editor-style data are all built from these.
#pragma once
#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    // Slopes (value per unit of time) arriving at and leaving the key. An infinite tangent
    // makes the segment on that side a step: it holds the earlier key's value.
    float inTangent = 0;
    float outTangent = 0;
    constexpr Keyframe() = default;
    constexpr Keyframe(float t, float v) : time(t), value(v) {}
    constexpr Keyframe(float t, float v, float in, float out) : time(t), value(v), inTangent(in), outTangent(out) {}
};

enum class WrapMode {
    Clamp,     // hold the first / last key's value
    Loop,      // repeat the key range
    PingPong,  // run the key range back and forth
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> k);
    explicit AnimationCurve(std::vector<Keyframe> k);

    // Keys sorted by time. Keys sharing a time keep the order they were given in.
    const std::vector<Keyframe>& keys() const { return keys_; }
    void SetKeys(std::vector<Keyframe> k);
    int length() const { return static_cast<int>(keys_.size()); }
    const Keyframe& operator[](int i) const { return keys_[static_cast<size_t>(i)]; }

    // Inserts a key and returns its index; a key already at that exact time is replaced
    // (returns -1 only for a NaN time, which is refused).
    int AddKey(const Keyframe& k);
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value}); }
    // Replaces key `index` (re-sorted by time); returns its new index, -1 for a bad index.
    int MoveKey(int index, const Keyframe& k);
    void RemoveKey(int index);

    WrapMode preWrapMode = WrapMode::Clamp;
    WrapMode postWrapMode = WrapMode::Clamp;

    // 0 for a curve without keys; the key's value for one key.
    float Evaluate(float time) const;

    // Time of the first / last key (0 without keys).
    float firstTime() const { return keys_.empty() ? 0.0f : keys_.front().time; }
    float lastTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }
    bool empty() const { return keys_.empty(); }

    // Straight line from (t0, v0) to (t1, v1), held outside.
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // The same value from t0 to t1.
    static AnimationCurve Constant(float t0, float t1, float value);
    // Straight segments through the points (time, value), in time order.
    static AnimationCurve Polyline(std::initializer_list<std::pair<float, float>> points);
    // Steps: each key's value holds until the next key.
    static AnimationCurve Steps(std::initializer_list<std::pair<float, float>> points);

private:
    float EvaluateInside(float t) const;
    std::vector<Keyframe> keys_;
};

}  // namespace engine
