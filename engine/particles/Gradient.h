// A colour gradient over 0..1: colour keys and alpha keys, blended linearly between keys and
// held before the first and after the last. Without keys it is opaque white.
#pragma once
#include <algorithm>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

struct GradientColorKey {
    Color color = Color::white();
    float time = 0;
};

struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;
};

// Colour and alpha keys are separate tracks that may differ in number and times. SetKeys keeps
// both sorted by time, which the searches in Evaluate rely on.
class Gradient {
public:
    Gradient() = default;
    // A gradient from one colour (alpha included) to another.
    static Gradient Linear(Color from, Color to) {
        Gradient g;
        g.SetKeys({{from, 0}, {to, 1}}, {{from.a, 0}, {to.a, 1}});
        return g;
    }

    void SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
        // Stable, so keys with equal times keep their given order and form a sharp step: with B
        // then C at 0.5, t 0.5 gives B and anything just above blends from C.
        std::stable_sort(colors.begin(), colors.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
        std::stable_sort(alphas.begin(), alphas.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
        colorKeys_ = std::move(colors);
        alphaKeys_ = std::move(alphas);
    }
    const std::vector<GradientColorKey>& colorKeys() const { return colorKeys_; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return alphaKeys_; }

    Color Evaluate(float t) const {
        Color c = Color::white();
        if (!colorKeys_.empty()) {
            // Finds the first key at or after t; the one before it is the other end of the blend.
            auto it = std::find_if(colorKeys_.begin(), colorKeys_.end(), [t](const auto& k) { return k.time >= t; });
            if (it == colorKeys_.begin()) c = it->color;
            else if (it == colorKeys_.end()) c = colorKeys_.back().color;
            else {
                const auto& a = *(it - 1);
                float span = it->time - a.time;
                c = Color::Lerp(a.color, it->color, span > 0 ? (t - a.time) / span : 1.0f);
            }
        }
        // Alpha from the colour keys is dropped here; the alpha keys alone decide it.
        c.a = 1;
        if (!alphaKeys_.empty()) {
            auto it = std::find_if(alphaKeys_.begin(), alphaKeys_.end(), [t](const auto& k) { return k.time >= t; });
            if (it == alphaKeys_.begin()) c.a = it->alpha;
            else if (it == alphaKeys_.end()) c.a = alphaKeys_.back().alpha;
            else {
                const auto& a = *(it - 1);
                float span = it->time - a.time;
                float u = span > 0 ? std::clamp((t - a.time) / span, 0.0f, 1.0f) : 1.0f;
                // With alpha 1 at time 0 and 0 at time 0.5, t 0.25 gives u 0.5 and alpha 0.5.
                c.a = a.alpha + (it->alpha - a.alpha) * u;
            }
        }
        return c;
    }

private:
    std::vector<GradientColorKey> colorKeys_;
    std::vector<GradientAlphaKey> alphaKeys_;
};

}  // namespace engine
