// Tuning of the rooms mode: the gallery corridor with its doors and its end, and the rooms
// behind the doors, each with several spawners (one of them hard), its wall skins and the way
// on to the next room where a room has one.
#pragma once
#include <string>
#include <vector>

#include "content/data/LevelsData.h"

namespace content {

struct RoomDoor {
    std::string name;  // the door object's name: its lock entry and the player's return point
    std::string room;  // the room scene behind it
    float x = 0;
};

struct RoomSetup {
    LevelSetup level;  // scene, walls, spawners (the last `hardSpawners` are hard)
    int hardSpawners = 1;
    std::string nextRoom;  // a second door at the far end leads here ("" = none)
    std::vector<engine::Vector2> furniturePoints;
    std::vector<float> windows;  // x of each window (a broken one lets a zombie in)
};

struct RoomsMode {
    LevelSetup corridor;  // mode, start scene, the corridor scene and its walls
    std::vector<RoomDoor> doors;
    float corridorEndX = 0;
    std::vector<RoomSetup> rooms;
};

const RoomsMode& RoomsSetup();

}  // namespace content
