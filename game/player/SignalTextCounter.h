// One scene counter of the player (score, money, damage): a total and, for half a second after
// the latest gains, their sum shown behind a plus sign on its UI text.
#pragma once
#include <string>

#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace game {

class SignalTextCounter {
public:
    static constexpr float TextUpdateTime = 0.5f;

    engine::ObjectRef<engine::Text> counter;
    float timer = 0;
    std::string symbolDollar = "$";
    float addedScores = 0;
    float totalScores = 0;
    float roundPlus = 100;  // the display grid is 1 / roundPlus

    SignalTextCounter() = default;
    SignalTextCounter(engine::Text* counter, std::string symbol, float roundPlus);

    void Add(float added);
    void Update(float deltaTime);
};

}  // namespace game
