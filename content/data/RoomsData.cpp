/*
 * Builds the corridor and its four rooms once, on the first call, from two small helpers that fill
 * in what the rooms have in common. Doors, rooms and nextRoom are tied together only by scene
 * names, so renaming a room means changing its Room call, its door entry and any nextRoom that
 * leads to it.
 */
#include "content/data/RoomsData.h"

namespace content {

namespace {

// Sets only what differs between spawners. The lower speed stays at its default of 0.8, so a
// speedMax below that would turn the range round.
LevelSpawner Spawner(int total, int limit, float start, std::vector<engine::Vector2> at,
                     std::vector<LevelZombieKind> kinds, float speedMax = 1.3f) {
    LevelSpawner s;
    s.total = total;
    s.limitOnStage = limit;
    s.timeStart = start;
    s.scaleSpeedMoveMax = speedMax;
    s.positions = std::move(at);
    s.kinds = std::move(kinds);
    return s;
}

RoomSetup Room(const std::string& scene, float rightWall, std::vector<LevelSpawner> spawners, std::string next) {
    RoomSetup r;
    r.level.mode = "rooms";
    r.level.scene = scene;
    r.level.startScene = "RoomsStart";
    r.level.look = LevelLook::Room;
    r.level.leftWall = -3;
    r.level.rightWall = rightWall;
    r.level.playerX = 0;
    // Spawn positions count from here, so {14, 0} is x = 13 and {-2, 0} is x = -3, right at the
    // left wall.
    r.level.directorX = -1;
    r.level.startLives = 1;
    r.level.spawners = std::move(spawners);
    r.nextRoom = std::move(next);
    // The same points serve every room, so they must fit the narrowest one, whose right wall is at
    // 20.
    r.furniturePoints = {{3, 0}, {5.5f, 0}, {8, 0}, {10.5f, 0}, {13, 0}};
    // The second window follows the right wall: at 20 the windows are at 4.5 and 14, at 24 they
    // are at 4.5 and 18.
    r.windows = {4.5f, rightWall - 6};
    return r;
}

// The share travels with the kind: {kWalker, kPale} gives 3 to 2, while {kBrute, kArmoured} gives
// 1 to 1.
const LevelZombieKind kWalker{3, ZombieKind::Walker, true};
const LevelZombieKind kPale{2, ZombieKind::Runner, false};
const LevelZombieKind kBrute{1, ZombieKind::ClubCarrier, true};
const LevelZombieKind kArmoured{1, ZombieKind::Armoured, false};
const LevelZombieKind kCrawler{1, ZombieKind::Crawler, false};

}  // namespace

const RoomsMode& RoomsSetup() {
    static const RoomsMode m = [] {
        RoomsMode r;
        LevelSetup& c = r.corridor;
        c.mode = "rooms";
        c.scene = "RoomsCorridor";
        c.startScene = "RoomsStart";
        c.look = LevelLook::Corridor;
        c.leftWall = -3;
        c.rightWall = 52;
        c.playerX = 0;
        c.startLives = 1;
        // The first name is the door's own and the second must equal the scene of a room below.
        // The doors stand 10 apart, all before the corridor's end at 48.
        r.doors = {{"DoorKitchen", "RoomKitchen", 7},
                   {"DoorBedroom", "RoomBedroom", 17},
                   {"DoorStudy", "RoomStudy", 27},
                   {"DoorCellar", "RoomCellar", 37}};
        r.corridorEndX = 48;
        // The order of the spawners counts: hardSpawners keeps its default of 1, so the last one
        // in each room is the hard one. It has the largest total of its room, the earliest start
        // and a raised top speed; a spawner added after it would take its place as the hard one.
        r.rooms = {
            Room("RoomKitchen", 20,
                 {Spawner(5, 3, 2, {{14, 0}, {17, 0}}, {kWalker, kPale}), Spawner(6, 3, 2, {{16, 0}}, {kWalker}),
                  Spawner(4, 2, 3, {{12, 0}, {18, 0}}, {kPale, kCrawler}),
                  Spawner(7, 4, 1, {{15, 0}, {18, 0}}, {kBrute, kArmoured}, 1.6f)},
                 ""),
            Room("RoomBedroom", 22,
                 {Spawner(6, 3, 2, {{15, 0}, {19, 0}}, {kWalker, kPale}), Spawner(5, 3, 3, {{-2, 0}, {18, 0}}, {kPale}),
                  Spawner(6, 3, 2, {{17, 0}}, {kWalker, kBrute}),
                  Spawner(8, 4, 1, {{14, 0}, {19, 0}}, {kBrute, kArmoured}, 1.7f)},
                 "RoomStudy"),
            Room("RoomStudy", 24,
                 {Spawner(6, 3, 2, {{16, 0}, {21, 0}}, {kWalker, kBrute}),
                  Spawner(7, 4, 2, {{18, 0}}, {kPale, kWalker}), Spawner(5, 3, 3, {{-2, 0}, {20, 0}}, {kPale}),
                  Spawner(9, 4, 1, {{16, 0}, {21, 0}}, {kArmoured, kBrute}, 1.8f)},
                 ""),
            Room("RoomCellar", 20,
                 {Spawner(6, 4, 2, {{14, 0}, {17, 0}}, {kWalker, kPale, kBrute}), Spawner(5, 3, 2, {{16, 0}}, {kBrute}),
                  Spawner(7, 3, 3, {{12, 0}, {17, 0}}, {kPale, kWalker}),
                  Spawner(10, 5, 1, {{13, 0}, {17, 0}}, {kArmoured, kBrute}, 1.8f)},
                 ""),
        };
        return r;
    }();
    return m;
}

}  // namespace content
