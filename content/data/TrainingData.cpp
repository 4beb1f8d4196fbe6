#include "content/data/TrainingData.h"

namespace content {

const TrainingMode& TrainingSetup() {
    static const TrainingMode m = [] {
        TrainingMode t;
        LevelSetup& l = t.level;
        l.mode = "training.";
        l.scene = "TrainingGround";
        l.startScene = "TrainingStart";
        l.look = LevelLook::Room;
        l.leftWall = -3;
        l.rightWall = 26;
        l.playerX = 0;
        l.directorX = 0;
        l.backgroundPanels = false;  // the yard draws its own backdrop
        t.types = {{ZombieKind::Walker, "Walker", "Ходячий"},
                   {ZombieKind::Runner, "Runner", "Бегун"},
                   {ZombieKind::Crawler, "Crawler", "Ползун"},
                   {ZombieKind::ClubCarrier, "Club carrier", "С дубиной"},
                   {ZombieKind::Armoured, "Armoured", "В броне"}};
        // Practice does not run out: the count is far beyond any session.
        LevelSpawner spawner;
        spawner.total = 100000;
        spawner.limitOnStage = 1;
        spawner.timeStart = 2;
        spawner.scaleSpeedMove = 0.8f;
        spawner.scaleSpeedMoveMax = 1.2f;
        spawner.aggressionScale = 0.3f;
        spawner.positions = {{0, 0}, {2.5f, 0}, {5, 0}};  // local to the spawner, right of the player
        for (const TrainingType& type : t.types) spawner.kinds.push_back({1, type.kind, false});
        l.spawners = {spawner};
        t.targetBoards = {6, 13, 21};
        return t;
    }();
    return m;
}

}  // namespace content
