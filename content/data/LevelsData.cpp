/*
 * Describes four modes as plain values, each filled on the first call of its function and then
 * returned as the same constant object, so a reference to it stays valid. Fields that a mode
 * leaves out keep the defaults of LevelSetup and LevelSpawner, so changing a default there also
 * changes the modes that do not set it. Spawn positions are local to the director, so directorX
 * has to be added to find the place in the level.
 */
#include "content/data/LevelsData.h"

namespace content {

namespace {

// Slow at first, crowding towards the end of the span.
engine::AnimationCurve EaseIn() {
    // Each piece is steeper than the one before: 0.38 / 0.5 = 0.76, then 0.32 / 0.3 = about 1.07,
    // then 0.3 / 0.2 = 1.5. The ends at 0 and 1 make the curve cover the full range.
    return engine::AnimationCurve::Polyline({{0, 0}, {0.5f, 0.38f}, {0.8f, 0.7f}, {1, 1}});
}

}  // namespace

const LevelSetup& LevelsSetup() {
    static const LevelSetup s = [] {
        LevelSetup l;
        l.mode = "levels";
        l.scene = "LevelRoom";
        l.startScene = "LevelsStart";
        l.look = LevelLook::Room;
        l.leftWall = -3;
        l.rightWall = 26;
        l.playerX = 0;
        l.directorX = 2;
        l.timeCrowd = 60;
        l.interval = EaseIn();
        l.startLives = 3;
        // Only this mode sets a barricade; the others here keep the default far to the left of the
        // level.
        l.barricadeX = 3;
        LevelSpawner right;
        right.total = 8;
        right.limitOnStage = 4;
        right.timeStart = 3;
        // With the director at 2 these are x = 18 and 22, inside the right wall at 26.
        right.positions = {{16, 0}, {20, 0}};
        right.kinds = {{3, ZombieKind::Walker, true},
                       {2, ZombieKind::Runner, false},
                       {1, ZombieKind::ClubCarrier, true},
                       {1, ZombieKind::Crawler, false}};
        LevelSpawner left;
        left.total = 3;
        left.limitOnStage = 2;
        left.timeStart = 12;
        // Here 2 - 4 = -2, just inside the left wall at -3, so these zombies come from behind the
        // player at 0. The later timeStart, 12 against 3, lets the right side begin first.
        left.positions = {{-4, 0}};
        left.kinds = {{1, ZombieKind::Walker, false}};
        l.spawners = {right, left};
        return l;
    }();
    return s;
}

const LevelSetup& WavesSetup() {
    static const LevelSetup s = [] {
        LevelSetup l;
        l.mode = "waves";
        l.scene = "LevelWaves";
        l.startScene = "WavesStart";
        l.look = LevelLook::Corridor;
        l.dark = true;
        l.leftWall = -3;
        l.rightWall = 44;
        l.playerX = 0;
        l.directorX = 0;
        l.timeCrowd = 30;
        l.interval = EaseIn();
        // The walls are 10 apart and finishWall at 34 keeps the same step, leaving another 10 up
        // to the right wall. Move them together to keep the stretches equal.
        l.walls = {4, 14, 24};
        l.finishWall = 34;
        LevelSpawner ahead;
        ahead.total = 8;
        ahead.limitOnStage = 6;
        ahead.scaleSpeedMove = 0.8f;
        ahead.scaleSpeedMoveMax = 1.5f;
        // The other spawners in these four modes leave this at 0.
        ahead.fastZombieStep = 5;
        ahead.positions = {{14, 0}, {16, 0}};
        ahead.kinds = {
            {4, ZombieKind::Walker, true}, {1, ZombieKind::ClubCarrier, false}, {1, ZombieKind::Armoured, false}};
        // Keeps the default start time and speed range, so it begins at the same timeStart of 3 as
        // the spawner ahead.
        LevelSpawner behind;
        behind.total = 3;
        behind.limitOnStage = 2;
        behind.positions = {{-10, 0}};
        behind.kinds = {{1, ZombieKind::Runner, false}};
        l.spawners = {ahead, behind};
        return l;
    }();
    return s;
}

const LevelSetup& CrowdSetup() {
    static const LevelSetup s = [] {
        LevelSetup l;
        l.mode = "crowd";
        l.scene = "LevelCrowd";
        l.startScene = "CrowdStart";
        l.look = LevelLook::Forest;
        l.dark = true;
        l.leftWall = -3;
        l.rightWall = 60;
        l.playerX = 0;
        l.directorX = 0;
        l.timeCrowd = 70;
        l.interval = EaseIn();
        // The front brings 14 and the back 4, so the run has 18 zombies in all.
        LevelSpawner front;
        front.total = 14;
        front.limitOnStage = 6;
        front.timeStart = 2;
        front.scaleSpeedMove = 0.7f;
        front.scaleSpeedMoveMax = 1.6f;
        front.aggressionScale = 0.6f;
        // Crowd and park are the modes here that raise this above its default of 0, and both do so
        // for the front spawner alone.
        front.hardPriorityScale = 0.3f;
        front.positions = {{13, 0}, {15, 0}};
        front.kinds = {{3, ZombieKind::Walker, true},
                       {2, ZombieKind::Runner, true},
                       {1, ZombieKind::ClubCarrier, false},
                       {1, ZombieKind::Crawler, false},
                       {1, ZombieKind::Ambusher, false}};
        LevelSpawner back;
        back.total = 4;
        back.limitOnStage = 2;
        back.timeStart = 15;
        // With the director at 0 this is x = -11, to the left of the wall at -3.
        back.positions = {{-11, 0}};
        back.kinds = {{1, ZombieKind::Walker, false}};
        l.spawners = {front, back};
        return l;
    }();
    return s;
}

const LevelSetup& ParkSetup() {
    static const LevelSetup s = [] {
        LevelSetup l;
        l.mode = "park";
        l.scene = "LevelPark";
        l.startScene = "ParkStart";
        l.look = LevelLook::Park;
        l.leftWall = -4;
        l.rightWall = 40;
        l.playerX = 0;
        l.directorX = 0;
        // The longest span of the four modes, for the largest number of zombies: 16 + 4 = 20.
        l.timeCrowd = 120;
        l.interval = EaseIn();
        LevelSpawner front;
        front.total = 16;
        front.limitOnStage = 6;
        front.timeStart = 4;
        front.scaleSpeedMove = 0.7f;
        front.scaleSpeedMoveMax = 1.5f;
        front.aggressionScale = 0.5f;
        front.hardPriorityScale = 0.2f;
        front.positions = {{12, 0}, {14, 0}};
        // The shares add up to 7, so walkers hold 3 of 7 and runners 2 of 7.
        front.kinds = {{3, ZombieKind::Walker, true},
                       {2, ZombieKind::Runner, false},
                       {1, ZombieKind::ClubCarrier, false},
                       {1, ZombieKind::Crawler, false}};
        LevelSpawner back;
        back.total = 4;
        back.limitOnStage = 2;
        back.timeStart = 20;
        back.positions = {{-11, 0}};
        back.kinds = {{1, ZombieKind::Walker, false}};
        l.spawners = {front, back};
        return l;
    }();
    return s;
}

}  // namespace content
