/*
 * Stores a clip's curves, sprite keys and events and answers what they hold at a time. Setters
 * replace the entry with the same target or append one, and raise the revision by which animators
 * know to rebind. Events are not bound that way and leave the revision alone.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace engine {

// Finds the first key later than time and steps back one. With keys at 0 and 0.5, time 0.4 gives
// the first sprite and 0.5 the second; times before the first key give the first. The static empty
// pointer is there because the result is a reference.
const SpritePtr& SpriteCurveBinding::Evaluate(float time) const {
    static const SpritePtr none;
    if (keys.empty()) return none;
    auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const SpriteKey& k) { return t < k.time; });
    if (it == keys.begin()) return keys.front().sprite;
    return (it - 1)->sprite;
}

// Any negative length_ means that none was set. A clip without keys or events then has length 0.
float AnimationClip::length() const {
    if (length_ >= 0) return length_;
    float l = 0;
    for (auto& c : curves_)
        if (!c.curve.empty()) l = std::max(l, c.curve.lastTime());
    for (auto& s : spriteCurves_)
        if (!s.keys.empty()) l = std::max(l, s.keys.back().time);
    for (auto& e : events_) l = std::max(l, e.time);
    return l;
}

// ComponentFloat never matches here, as path and property alone cannot tell two fields apart; use
// SetFieldCurve for those.
void AnimationClip::SetCurve(const std::string& path, AnimProperty property, AnimationCurve curve) {
    ++revision_;
    for (auto& c : curves_)
        if (c.path == path && c.property == property && property != AnimProperty::ComponentFloat) {
            c.curve = std::move(curve);
            return;
        }
    curves_.push_back(FloatCurveBinding{path, property, "", "", std::move(curve)});
}

void AnimationClip::SetFieldCurve(const std::string& path, const std::string& typeName, const std::string& fieldName,
                                  AnimationCurve curve) {
    ++revision_;
    for (auto& c : curves_)
        if (c.path == path && c.property == AnimProperty::ComponentFloat && c.typeName == typeName &&
            c.fieldName == fieldName) {
            c.curve = std::move(curve);
            return;
        }
    curves_.push_back(FloatCurveBinding{path, AnimProperty::ComponentFloat, typeName, fieldName, std::move(curve)});
}

void AnimationClip::SetSpriteCurve(const std::string& path, std::vector<SpriteKey> keys) {
    ++revision_;
    // Evaluate searches by halves and needs this order.
    std::stable_sort(keys.begin(), keys.end(), [](const SpriteKey& a, const SpriteKey& b) { return a.time < b.time; });
    for (auto& s : spriteCurves_)
        if (s.path == path) {
            s.keys = std::move(keys);
            return;
        }
    spriteCurves_.push_back(SpriteCurveBinding{path, std::move(keys)});
}

void AnimationClip::SetPositionCurves(const std::string& path, AnimationCurve x, AnimationCurve y) {
    SetCurve(path, AnimProperty::LocalPositionX, std::move(x));
    SetCurve(path, AnimProperty::LocalPositionY, std::move(y));
}

void AnimationClip::AddEvent(AnimationEvent e) {
    auto it = std::upper_bound(events_.begin(), events_.end(), e.time,
                               [](float t, const AnimationEvent& k) { return t < k.time; });
    events_.insert(it, std::move(e));
}

void AnimationClip::ClearEvents() { events_.clear(); }

}  // namespace engine
