// Frame and game time, by the rules atop Engine.h.
#pragma once

namespace engine {

struct Time {
    static inline float time = 0;       // scaled seconds since start
    static inline float deltaTime = 0;  // reads fixedDeltaTime inside FixedUpdate
    static inline float unscaledTime = 0;
    static inline float unscaledDeltaTime = 0;
    static inline float smoothDeltaTime = 0;
    static inline float timeScale = 1;
    static inline float fixedDeltaTime = 0.02f;
    static inline float fixedTime = 0;
    static inline float fixedUnscaledTime = 0;
    static inline float maximumDeltaTime = 0.3333333f;
    static inline float realtimeSinceStartup = 0;
    static inline int frameCount = 0;
    static inline bool inFixedTimeStep = false;

    // Frame time for game code that multiplies by the time scale itself: the unscaled
    // frame time, so slow motion is applied once.
    static float FrameTimeUnscaled() { return unscaledDeltaTime; }
    static void Reset() {
        time = deltaTime = unscaledTime = unscaledDeltaTime = smoothDeltaTime = 0;
        timeScale = 1;
        fixedTime = fixedUnscaledTime = realtimeSinceStartup = 0;
        frameCount = 0;
        inFixedTimeStep = false;
    }
};

}  // namespace engine
