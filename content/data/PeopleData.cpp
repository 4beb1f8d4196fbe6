/*
 * Fills the values of the mode once, on the first call, and returns the same constant object
 * afterwards.
 */
#include "content/data/PeopleData.h"

namespace content {

const PeopleMode& PeopleSetup() {
    static const PeopleMode m = [] {
        PeopleMode p;
        LevelSetup& l = p.level;
        l.mode = "people";
        l.scene = "LevelPeople";
        l.startScene = "PeopleStart";
        l.look = LevelLook::Corridor;
        l.leftWall = -3;
        l.rightWall = 46;
        l.playerX = 0;
        l.directorX = 0;
        l.startLives = 1;
        l.timeCrowd = 80;
        // Rises slowly and then faster, with slopes of 0.8, about 1.07 and 1.4.
        l.interval = engine::AnimationCurve::Polyline({{0, 0}, {0.5f, 0.4f}, {0.8f, 0.72f}, {1, 1}});
        LevelSpawner street;
        street.total = 16;
        street.limitOnStage = 5;
        street.timeStart = 3;
        street.scaleSpeedMove = 0.8f;
        street.scaleSpeedMoveMax = 1.3f;
        street.aggressionScale = 0.3f;
        // Ahead of the player, who carries the spawner.
        street.positions = {{12, 0}, {14, 0}};
        // Only zombies are listed here. Persons enter through personShare, which keeps its default
        // of 3; beside the zombies' 3 + 1 + 1 = 5 that is 3 of 8 shares.
        street.kinds = {{3, ZombieKind::Walker, false}, {1, ZombieKind::Runner, false}, {1, ZombieKind::Crawler, false}};
        l.spawners = {street};
        return p;
    }();
    return m;
}

}  // namespace content
