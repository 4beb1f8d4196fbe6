/*
 * Holds a sound at full volume up to a start point, lowers it evenly towards silence at an end
 * point, then stops it. Update ends the fade by disabling the component, and OnDisable does the
 * stopping. OnDestroy notes the scene name in the process-wide isRun, where a later Awake looks
 * for it.
 */
#include "game/MainMenu/SoundFadeOut.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace game {

void SoundFadeOut::Awake() {
    if (sound) sound->loop = false;
    if (enabled() && gameObject()->activeInHierarchy() && !onceScene.empty() &&
        std::find(isRun.begin(), isRun.end(), onceScene) != isRun.end()) {
        SetEnabled(false);
        // An empty name keeps OnDestroy from storing the scene a second time.
        onceScene.clear();
        // Disabling before the first OnEnable calls no OnDisable: stop the sound here, and keep a
        // source that starts after this one from starting it.
        if (sound) {
            sound->playOnAwake = false;
            sound->SetVolume(0);
            sound->Stop();
        }
    }
}

void SoundFadeOut::Start() {
    // For a 10-second clip, 0.5 and 1.0 become 5 and 10, so position 7.5 gives volume 0.5.
    const float len = sound && sound->clip() ? sound->clip()->length() : 0.0f;
    startTime *= len;
    endTime *= len;
}

void SoundFadeOut::Update() {
    if (!sound) return;
    const float pos = sound->time();
    const float span = endTime - startTime;
    const float v = span != 0 ? (pos - startTime) / span : 1.0f;
    float volume = v < 0 ? 1.0f : 1.0f - std::min(v, 1.0f);
    volume = std::floor(volume * 1000.0f) / 1000.0f;
    sound->SetVolume(volume);
    if (volume <= 0.05f || pos >= endTime) SetEnabled(false);
}

void SoundFadeOut::OnDisable() {
    if (!sound) return;
    sound->SetVolume(0);
    sound->Stop();
}

void SoundFadeOut::OnDestroy() {
    if (onceScene.empty()) return;
    for (auto& slot : isRun)
        if (slot.empty()) {
            slot = onceScene;
            return;
        }
}

}  // namespace game
