// Frame-rate read-out: every `intervalUpdate` seconds of game time it shows the frames
// counted in that interval divided by the interval. The class-wide average (totalSpeed) covers
// the scene of the last read-out created; frames at time scale 0 count nowhere.
#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace game {

class DisplayFPS : public engine::Component {
    ZS_COMPONENT(DisplayFPS)
public:
    std::string prefix = "FPS: ";
    float intervalUpdate = 1;
    float updateValue = 0;
    int frameCount = 0;
    engine::ObjectRef<engine::Text> text;
    int currentSpeed = 0;

    static inline float startTime = 0;
    static inline float lastTime = 0;
    static inline int frameTotalCount = 0;
    // Frames counted / game seconds, rounded down. No time passed: 0 when no frame was counted
    // (not a number); otherwise, and for any average beyond the integer range, the lowest
    // 32-bit integer, decided explicitly rather than by an undefined conversion.
    static int totalSpeed();
    static int TotalSpeedOf(int frames, float seconds);

    void Awake() override;
    void Update() override;
    void OnCloned(const engine::CloneMap& map) override { text = map.Remap(text); }
};

}  // namespace game
