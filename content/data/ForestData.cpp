/*
 * Fills the forest's values once, on the first call, and returns the same constant object from
 * then on. What is not set here, such as noiseMaxValue, keeps its default from the header.
 */
#include "content/data/ForestData.h"

namespace content {

const ForestMode& ForestSetup() {
    static const ForestMode m = [] {
        ForestMode f;
        LevelSetup& l = f.level;
        l.mode = "forest";
        l.scene = "ForestLevel";
        l.startScene = "ForestStart";
        l.look = LevelLook::Forest;
        l.leftWall = -3;
        l.rightWall = 84;
        l.playerX = 0;
        l.directorX = 0;
        l.startLives = 1;
        l.dark = true;
        LevelSpawner crowd;
        crowd.total = 18;
        crowd.limitOnStage = 3;
        crowd.timeStart = 4;
        crowd.scaleSpeedMove = 0.8f;
        crowd.scaleSpeedMoveMax = 1.4f;
        // Around the player, who carries the spawner: ahead and behind.
        crowd.positions = {{13, 0}, {-12, 0}, {15, 0}};
        // The shares add up to 7, of which walkers hold 3.
        crowd.kinds = {{3, ZombieKind::Walker, true},
                       {2, ZombieKind::Runner, false},
                       {1, ZombieKind::Crawler, false},
                       {1, ZombieKind::ClubCarrier, false}};
        l.spawners = {crowd};
        // The walls stand 10 apart, and both they and the triggers end before the exit at 80,
        // which itself lies inside the right wall at 84.
        f.walls = {8, 18, 28, 38, 48, 58, 68};
        f.triggers = {14, 25, 36, 47, 58, 70};
        f.exitX = 80;
        return f;
    }();
    return m;
}

}  // namespace content
