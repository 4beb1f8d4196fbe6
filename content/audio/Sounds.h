// The game's sounds, synthesised on first use and cached: shots, hits on each material, zombie
// voices, steps, reload and UI clicks, and the music of the menu and the park. Every clip is
// mono at 44.1 kHz and the same on every run (each sound draws its noise from a generator
// seeded by its name, never from the game's random numbers).
#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace content {

class Sounds {
public:
    static constexpr int kFrequency = 44100;

    // The named clip (the same object on every call); nullptr for a name not in Names().
    static engine::AudioClipPtr Get(const std::string& name);
    // Builds the clip anew without the cache (tests, tools).
    static engine::AudioClipPtr Build(const std::string& name);
    // Every name, in a fixed order.
    static const std::vector<std::string>& Names();
    // Every clip whose name starts with `prefix`, in name order (e.g. "zombie_pain_").
    static std::vector<engine::AudioClipPtr> Group(const std::string& prefix);
};

}  // namespace content
