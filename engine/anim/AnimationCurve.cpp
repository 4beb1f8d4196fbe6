/*
 * Keeps keyframes sorted by time and evaluates a smooth curve through them. Every way of adding
 * keys keeps that order, which the binary searches rely on. Evaluate brings a time into the range
 * of the keys, and EvaluateInside then blends the two keys around it.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

namespace {
bool ByTime(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }
}  // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> k) : AnimationCurve(std::vector<Keyframe>(k)) {}

AnimationCurve::AnimationCurve(std::vector<Keyframe> k) { SetKeys(std::move(k)); }

// NaN times are dropped first, because they have no place in an ordering. Keys with equal times
// all stay, in the order given, unlike in AddKey.
void AnimationCurve::SetKeys(std::vector<Keyframe> k) {
    k.erase(std::remove_if(k.begin(), k.end(), [](const Keyframe& f) { return std::isnan(f.time); }), k.end());
    std::stable_sort(k.begin(), k.end(), ByTime);
    keys_ = std::move(k);
}

// Returns the key's index, or -1 for a NaN time. A key already at that time is overwritten, so the
// count may stay the same.
int AnimationCurve::AddKey(const Keyframe& k) {
    if (std::isnan(k.time)) return -1;
    auto it = std::lower_bound(keys_.begin(), keys_.end(), k, ByTime);
    if (it != keys_.end() && it->time == k.time) {
        *it = k;
        return static_cast<int>(it - keys_.begin());
    }
    it = keys_.insert(it, k);
    return static_cast<int>(it - keys_.begin());
}

// The key may land at another index, which is returned. Moved onto another key's time it replaces
// that key, leaving one fewer.
int AnimationCurve::MoveKey(int index, const Keyframe& k) {
    if (index < 0 || index >= length() || std::isnan(k.time)) return -1;
    keys_.erase(keys_.begin() + index);
    return AddKey(k);
}

void AnimationCurve::RemoveKey(int index) {
    if (index >= 0 && index < length()) keys_.erase(keys_.begin() + index);
}

float AnimationCurve::Evaluate(float t) const {
    if (keys_.empty()) return 0.0f;
    if (keys_.size() == 1 || std::isnan(t)) return keys_.front().value;
    const float first = keys_.front().time, last = keys_.back().time;
    const float span = last - first;
    if (t < first || t > last) {
        WrapMode m = t < first ? preWrapMode : postWrapMode;
        if (m == WrapMode::Clamp || span <= 0.0f || std::isinf(t))
            return t < first ? keys_.front().value : keys_.back().value;
        // For keys from 0 to 2, time 2.5 becomes 0.5 with Loop and 1.5 with PingPong. A time
        // exactly on the last key is not wrapped.
        t = first + (m == WrapMode::Loop ? Mathf::Repeat(t - first, span) : Mathf::PingPong(t - first, span));
    }
    return EvaluateInside(t);
}

float AnimationCurve::EvaluateInside(float t) const {
    // The segment [k0, k1] with k0.time <= t < k1.time (the last segment at t = last).
    auto it = std::upper_bound(keys_.begin(), keys_.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
    if (it == keys_.end()) return keys_.back().value;
    if (it == keys_.begin()) return keys_.front().value;
    const Keyframe& k1 = *it;
    const Keyframe& k0 = *(it - 1);
    const float dt = k1.time - k0.time;
    if (dt <= 0.0f) return k1.value;
    // An infinite tangent on either side makes the segment a step that holds the earlier value;
    // Steps is built on this.
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;
    const float s = (t - k0.time) / dt;
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // Cubic Hermite blend. Tangents are slopes per unit of time, hence the factor dt. With values
    // 0 and 10, flat tangents and s = 0.25, the result is 1.5625.
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero, so one key with the end value remains.
    if (t1 == t0) return AnimationCurve{Keyframe{t0, v1}};
    float slope = (v1 - v0) / (t1 - t0);
    return AnimationCurve{Keyframe{t0, v0, 0, slope}, Keyframe{t1, v1, slope, 0}};
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    if (t1 == t0) return AnimationCurve{Keyframe{t0, value}};
    return AnimationCurve{Keyframe{t0, value}, Keyframe{t1, value}};
}

AnimationCurve AnimationCurve::Polyline(std::initializer_list<std::pair<float, float>> points) {
    std::vector<Keyframe> k;
    for (auto& p : points) k.push_back(Keyframe{p.first, p.second});
    std::stable_sort(k.begin(), k.end(), ByTime);
    // Each segment's slope goes to both its ends, which makes it straight. Points (0,0), (1,10),
    // (3,6) give slopes 10 and -2, so the middle key arrives with 10 and leaves with -2.
    for (size_t i = 0; i + 1 < k.size(); ++i) {
        float dt = k[i + 1].time - k[i].time;
        float slope = dt > 0 ? (k[i + 1].value - k[i].value) / dt : 0.0f;
        k[i].outTangent = slope;
        k[i + 1].inTangent = slope;
    }
    return AnimationCurve(std::move(k));
}

AnimationCurve AnimationCurve::Steps(std::initializer_list<std::pair<float, float>> points) {
    std::vector<Keyframe> k;
    const float inf = Mathf::Infinity;
    for (auto& p : points) k.push_back(Keyframe{p.first, p.second, inf, inf});
    return AnimationCurve(std::move(k));
}

}  // namespace engine
