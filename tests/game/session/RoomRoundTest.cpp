// The room round: the spawner kept in turn from a stored index, the hard spawners' threshold,
// spawn points pulled toward the player, the exits opening when the room is clear, the room's
// result handed on once, and the corridor end.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/TestWorld.h"
#include "game/Scene/Door.h"
#include "game/Scene/InteractionArea.h"
#include "game/core/PrefsFile.h"
#include "game/session/ManagerZombies.h"
#include "game/session/ResultClearingRoom.h"
#include "game/session/ResultNextCorridor.h"
#include "game/session/SessionTestSupport.h"
#include "game/session/SettingsStartGame.h"

using game::ManagerZombies;
using game::ResultClearingRoom;

namespace {

// These tests build a small room, a director beside a row of spawners, and check what the director
// does at start-up and once the room is clear. What passes from one room to the next lives in
// statics and one stored key: the number of cleared rooms, the chosen spawner and the blocked
// doors. The fixture resets these, and a test must set them before it calls MakeRoom, because the
// director reads them as the room is built. The world is stepped only where time or a later frame
// matters.
class RoomRoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        game::SettingsStartGame::ResetRun();
        ResultClearingRoom::clearedRooms = 0;
        game::PrefsFile::DeleteKey(ResultClearingRoom::kSelectedKey);
        game::InteractionArea::ResetStatics();
        game::Door::ResetListBlocked();
    }
    // The statics and the stored key outlive the fixture, so the same reset runs again for
    // whatever test comes next.
    void TearDown() override { SetUp(); }
    engine::TestWorld world{1, 0.05f};
};

struct Room {
    ResultClearingRoom* director = nullptr;
    // The director marks the spawners it drops for destruction, so after a world step only the
    // chosen one may still be used.
    std::vector<ManagerZombies*> spawners;
    ManagerZombies* hard = nullptr;
};

Room MakeRoom(int spawners, bool withHard = false) {
    Room r;
    // The scope closes on return, so the director starts with all spawners, the area's radius and
    // the hard list in place.
    engine::BuildScope scope;
    engine::GameObject* holder = engine::GameObject::Create("Spawners");
    // The hard spawner is one extra child at the end, at index spawners, and is not entered in the
    // spawners list.
    for (int i = 0; i < spawners + (withHard ? 1 : 0); ++i) {
        engine::GameObject* g = engine::GameObject::Create("Spawner" + std::to_string(i), holder->transform());
        auto* m = g->AddComponent<ManagerZombies>();
        // With nothing to spawn, the room counts as clear at the first check.
        m->total = 0;
        m->positions = {{10, 0}};
        if (withHard && i == spawners) r.hard = m;
        else r.spawners.push_back(m);
    }
    engine::GameObject* d = engine::GameObject::Create("Room");
    d->AddComponent<game::InteractionArea>()->radius = 2;
    r.director = d->AddComponent<ResultClearingRoom>();
    if (r.hard) r.director->hardManagers = {r.hard};
    return r;
}

TEST_F(RoomRoundTest, TheStoredIndexIsTakenModuloTheSpawners) {
    struct Case {
        float stored;
        int count, expected;
    };
    // The remainder is never negative: -1 of 3 gives 2, where the plain C++ operator would give
    // -1.
    for (Case c : std::vector<Case>{{7, 3, 1}, {3, 3, 0}, {-1, 3, 2}, {2, 3, 2}, {0, 1, 0}})
        EXPECT_EQ(ResultClearingRoom::ChosenIndex(c.stored, c.count), c.expected) << c.stored << " of " << c.count;
    game::PrefsFile::SetInt(ResultClearingRoom::kSelectedKey, 7);
    Room r = MakeRoom(3);
    EXPECT_EQ(r.director->idCurrent, 1);
    EXPECT_EQ(r.director->testManager, "Spawner1");
    // The others go with the frame.
    EXPECT_TRUE(r.spawners[0]->gameObject()->IsMarkedForDestroy());
    EXPECT_FALSE(r.spawners[1]->gameObject()->IsMarkedForDestroy());
    EXPECT_TRUE(r.spawners[2]->gameObject()->IsMarkedForDestroy());
}

TEST_F(RoomRoundTest, HardSpawnersTakePartFromTheThreshold) {
    for (auto [cleared, kept] : {std::pair{49, false}, std::pair{50, true}}) {
        // Each case gets a new world, so the room of the 49 case is gone when the 50 case is
        // built.
        engine::TestWorld w{1, 0.05f};
        ResultClearingRoom::clearedRooms = cleared;
        Room r = MakeRoom(2, true);
        EXPECT_EQ(r.director->managers.size(), kept ? 3u : 2u) << cleared << " rooms cleared";
    }
}

TEST_F(RoomRoundTest, LaterRoomsPullSpawnPointsTowardThePlayer) {
    // The player has to exist before the room, since the spawn points are moved while the room is
    // built.
    sessiontest::BarePlayer(0);
    ResultClearingRoom::clearedRooms = 50;
    Room r = MakeRoom(1);
    EXPECT_FLOAT_EQ(r.director->selectedManager->positions[0].x, 5);  // halfway at 50 of 100
}

TEST_F(RoomRoundTest, AClearRoomOpensItsExitAfterTheDelayAndHandsItsResultOnOnce) {
    game::Player* p = sessiontest::BarePlayer(0);
    game::SettingsStartGame::gameMode = "rooms";
    Room r = MakeRoom(1);
    world.Step();
    game::InteractionArea* exit = r.director->area.get();
    ASSERT_NE(exit, nullptr);
    EXPECT_FALSE(exit->enabled());
    // A closed exit has its radius set to 0; the original 2 comes back when it opens.
    EXPECT_EQ(exit->radius, 0);
    r.director->OnZombieDeath(nullptr);  // the spawner has nothing left
    // The delay lies between the two checks: the exit is still closed after 1 s and open after 1.6
    // s.
    world.StepSeconds(1.0f);
    EXPECT_FALSE(exit->enabled());
    world.StepSeconds(0.6f);
    EXPECT_TRUE(exit->enabled());
    EXPECT_EQ(exit->radius, 2);
    r.director->SaveResult();
    // The repeated call must change nothing: the cleared count and the stored index both go from 0
    // to 1, not to 2.
    r.director->SaveResult();
    EXPECT_EQ(ResultClearingRoom::clearedRooms, 1);
    EXPECT_EQ(game::PrefsFile::GetInt(ResultClearingRoom::kSelectedKey, 0), 1);
    (void)p;
}

TEST_F(RoomRoundTest, TheCorridorEndForgetsTheDoorsOnce) {
    game::Door::listBlocked = "Room1;";
    engine::GameObject* g = engine::GameObject::Create("End");
    auto* end = g->AddComponent<game::ResultNextCorridor>();
    world.Step();
    end->OnActivationArea();
    EXPECT_EQ(game::Door::listBlocked, "");
    EXPECT_FALSE(end->enabled());
    // The list is filled again to show that a second activation of the now disabled end leaves it
    // alone.
    game::Door::listBlocked = "Room2;";
    end->OnActivationArea();
    EXPECT_EQ(game::Door::listBlocked, "Room2;");
}

}  // namespace
