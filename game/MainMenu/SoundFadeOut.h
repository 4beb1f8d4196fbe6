// Fades a sound out between two fractions of its clip's length and stops it; with a scene name in
// `onceScene` the sound plays only the first time that scene loads in the process.
#pragma once
#include <array>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace game {

class SoundFadeOut : public engine::Component {
    ZS_COMPONENT(SoundFadeOut)
public:
    engine::ObjectRef<engine::AudioSource> sound;
    float startTime = 0.5f;
    float endTime = 1.0f;
    std::string onceScene;
    static inline std::array<std::string, 5> isRun{};

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace game
