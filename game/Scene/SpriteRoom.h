// Seeded scene dressing that a run keeps from level to level: the run's calls at a passed
// level and at its end. The dressing pieces of the rooms build on these seeds.
#pragma once
#include <string>

namespace game {

class SpriteRoom {
public:
    static inline int corridorsPassed = 0;  // levels passed in the run whose dressing is kept
    static void NextCorridor(const std::string&) { ++corridorsPassed; }
    static void Load(const std::string&) {}
    static void Finish(const std::string&) { corridorsPassed = 0; }
};

class SpriteRoomOnce {
public:
    static inline bool saved = false;
    static void Save(const std::string&) { saved = true; }
    static void Load(const std::string&) {}
    static void Finish(const std::string&) { saved = false; }
};

}  // namespace game
