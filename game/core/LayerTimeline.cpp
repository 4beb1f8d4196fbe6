/*
 * Brings values to three decimals, by rounding or by flooring.
 */
#include "game/core/LayerTimeline.h"

#include "engine/math/Mathf.h"

namespace game {

float LayerTimeline::Round(float value) {
    return static_cast<float>(engine::Mathf::RoundToInt(value * 1000.0f)) / 1000.0f;
}

// Negative values move away from zero: -1.2345 gives -1.235.
float LayerTimeline::Floor(float value) { return engine::Mathf::Floor(value * 1000.0f) / 1000.0f; }

}  // namespace game
