// The round of rooms behind doors: how many rooms of the run have been cleared. The run
// stores the count with its keys.
#pragma once

namespace game {

class ResultClearingRoom {
public:
    static inline int clearedRooms = 0;
};

}  // namespace game
