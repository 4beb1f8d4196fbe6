/*
 * Keeps two counts of frames: a per-object one that is shown and restarted at each interval, and a
 * class-wide one that Awake resets and totalSpeed averages.
 */
#include "game/UI/DisplayFPS.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

namespace game {

int DisplayFPS::TotalSpeedOf(int frames, float seconds) {
    float q = static_cast<float>(frames) / seconds;
    if (std::isnan(q)) return 0;
    float f = std::floor(q);
    // The upper limit is 2 to the power 31, the first float beyond the int range; the lower limit
    // itself still fits.
    if (std::isinf(f) || f >= 2147483648.0f || f < -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(f);
}

int DisplayFPS::totalSpeed() { return TotalSpeedOf(frameTotalCount, lastTime - startTime); }

void DisplayFPS::Awake() {
    frameTotalCount = 0;
    startTime = lastTime = engine::Time::time;
    text = GetComponent<engine::Text>();
    if (engine::Text* t = text.get()) t->SetText("- -");
}

void DisplayFPS::Update() {
    using engine::Time;
    // The check comes before this frame is added, so a finished interval is shown on the following
    // Update. 30 frames with an interval of 0.5 show as 60.
    if (updateValue >= intervalUpdate) {
        currentSpeed = engine::Mathf::FloorToInt(static_cast<float>(frameCount) / intervalUpdate);
        if (engine::Text* t = text.get()) t->SetText(prefix + std::to_string(currentSpeed));
        updateValue = 0;
        frameCount = 0;
    }
    if (Time::timeScale != 0) {
        updateValue += Time::deltaTime;
        ++frameCount;
        ++frameTotalCount;
        lastTime = Time::time;
    }
}

}  // namespace game
