// The use area at the corridor's end: using it forgets the doors passed and moves the room
// dressing on to a new corridor. Another component on the same area changes the scene.
#pragma once
#include "engine/core/Component.h"
#include "game/Scene/IInteractionArea.h"

namespace game {

class ResultNextCorridor : public engine::Component, public IInteractionArea {
    ZS_COMPONENT(ResultNextCorridor)
public:
    static inline float startTime = 0;  // real time at which the corridor scene started
    // Seconds since the corridor started, at least 0, floored to a hundredth.
    static float playTime();

    void Start() override;
    void OnDestroy() override;
    void OnAreaEnable(bool) override {}
    void OnActiveArea() override {}
    void OnInactiveArea() override {}
    void OnActivationArea() override;
};

}  // namespace game
