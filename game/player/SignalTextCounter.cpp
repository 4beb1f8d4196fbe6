/*
 * Add shows the recent gains and restarts the timer; Update, fed with elapsed time, brings the
 * total back when it runs out. Gains of 1.25 and 2.5 show "+3.75", then "$3".
 */
#include "game/player/SignalTextCounter.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/NumberText.h"
#include "engine/ui/Text.h"

namespace game {

SignalTextCounter::SignalTextCounter(engine::Text* counter_, std::string symbol, float roundPlus_)
    : counter(counter_), symbolDollar(std::move(symbol)), roundPlus(roundPlus_) {}

void SignalTextCounter::Add(float added) {
    totalScores += added;
    engine::Text* t = counter.get();
    // Without a text the total still grows, but no timer starts.
    if (!t) return;
    addedScores += added;
    // A grid of 0 would divide by zero; show the plain sum then.
    const float shown = roundPlus != 0.0f ? engine::Mathf::Round(addedScores * roundPlus) / roundPlus : addedScores;
    t->SetText("+" + engine::FloatText(shown));
    timer = TextUpdateTime;
}

void SignalTextCounter::Update(float deltaTime) {
    if (timer == 0.0f) return;
    // Clamping to exactly 0 makes the equality tests reliable.
    timer = std::max(0.0f, timer - deltaTime);
    if (timer != 0.0f) return;
    if (engine::Text* t = counter.get())
        t->SetText(symbolDollar + std::to_string(static_cast<long long>(std::floor(totalScores))));
    addedScores = 0;
}

}  // namespace game
