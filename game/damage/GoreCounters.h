// Process-wide tallies of what the gore did: parts torn or cut off a body, blood drops set
// flying and pooled hit effects played. The headless demo prints them at a level's end and
// tests read them; play never does.
#pragma once

namespace game {

struct GoreCounters {
    static inline int limbsLost = 0;
    static inline int bloodDrops = 0;
    static inline int hitEffects = 0;
    static void Reset() { limbsLost = bloodDrops = hitEffects = 0; }
};

}  // namespace game
