// Use areas and doors: reach and its quarter-second refresh, the single owner of the use
// button, one-time activation and listeners added while listeners run, the locked-door list
// and where a door places the player.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/TestWorld.h"
#include "game/Scene/Door.h"
#include "game/Scene/InteractionArea.h"
#include "game/Scene/SceneTestSupport.h"
#include "game/core/PrefsFile.h"

using game::Door;
using game::InteractionArea;

namespace {

class UseAreaTest : public ::testing::Test {
protected:
    void SetUp() override { scenetest::ResetSceneStatics(); }
    void TearDown() override { scenetest::ResetSceneStatics(); }
    engine::TestWorld world{1, 0.05f};
};

InteractionArea* AreaAt(float x, float radius = 1.4f, const std::string& name = "Area") {
    engine::GameObject* g = engine::GameObject::Create(name);
    g->transform()->SetPosition({x, 0, 0});
    auto* a = g->AddComponent<InteractionArea>();
    a->radius = radius;
    return a;
}

TEST_F(UseAreaTest, ReachNeedsTheRefreshAndANonZeroRadius) {
    game::Player* p = scenetest::PlayerWithUseButton(0);
    InteractionArea* zero = AreaAt(0, 0, "Zero");
    InteractionArea* near = AreaAt(0.5f, 1.4f, "Near");
    world.Step(4);  // 0.2 s: no refresh yet, the distance is still (1000, 1000)
    EXPECT_FALSE(InteractionArea::activeArea);
    world.Step(2);
    EXPECT_EQ(InteractionArea::activeArea.get(), near);
    EXPECT_TRUE(p->buttonUse->gameObject()->activeSelf());
    (void)zero;
    // The player walks off: the area lets go and the button hides.
    p->transform()->SetPosition({5, 0, 0});
    world.Step(6);
    EXPECT_FALSE(InteractionArea::activeArea);
    EXPECT_FALSE(p->buttonUse->gameObject()->activeSelf());
}

TEST_F(UseAreaTest, TheFirstAreaInReachKeepsTheButtonUntilThePlayerLeavesIt) {
    game::Player* p = scenetest::PlayerWithUseButton(0);
    InteractionArea* a = AreaAt(0.2f, 1.4f, "A");
    world.Step(6);
    InteractionArea* b = AreaAt(-0.2f, 1.4f, "B");
    world.Step(6);
    EXPECT_EQ(InteractionArea::activeArea.get(), a);
    a->radius = 0;  // switched off: b takes the button at its next frame step
    world.Step(2);
    EXPECT_EQ(InteractionArea::activeArea.get(), b);
    (void)p;
}

TEST_F(UseAreaTest, AOneTimeAreaFiresOnceAndListenersAddedDuringTheCallsRunOnce) {
    scenetest::PlayerWithUseButton(0);
    InteractionArea* a = AreaAt(0);
    int calls = 0, added = 0;
    a->AddListener([&](InteractionArea* area) {
        ++calls;
        // Keeps appending: without a bound this would never end.
        area->AddListener([&](InteractionArea* inner) {
            ++added;
            inner->AddListener([&](InteractionArea*) { ++added; });
        });
    });
    a->Activate();
    a->Activate();  // the same frame: activation is already off
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(added, 1);
    EXPECT_FALSE(a->activation);
}

struct LockCase {
    std::vector<std::string> locked;
    std::string door;
    bool expected;
    std::string list;
};

TEST_F(UseAreaTest, LockedDoorsAreWholeNamesHeldOnce) {
    const std::vector<LockCase> cases = {
        {{"BackDoor"}, "Door", false, "BackDoor;"},
        {{"Door", "BackDoor"}, "Door", true, "Door;BackDoor;"},
        {{"Door", "BackDoor", "Door"}, "Door", true, "BackDoor;Door;"},
        {{}, "Door", false, ""},
    };
    for (const LockCase& c : cases) {
        scenetest::ResetSceneStatics();
        for (const std::string& name : c.locked) {
            engine::GameObject* g = engine::GameObject::Create(name);
            Door::Lock(*g->AddComponent<Door>());
        }
        engine::GameObject* g = engine::GameObject::Create(c.door);
        Door* d = g->AddComponent<Door>();
        EXPECT_EQ(Door::IsLocked(*d), c.expected) << c.door << " after " << c.list;
        EXPECT_EQ(Door::listBlocked, c.list);
    }
}

TEST_F(UseAreaTest, LockingADoorReachesTheFileAtOnce) {
    engine::GameObject* g = engine::GameObject::Create("Door2");
    Door::Lock(*g->AddComponent<Door>());
    // A fresh read of the file finds it: no later save is needed.
    game::PrefsFile::isLoaded = false;
    game::PrefsFile::Load();
    EXPECT_EQ(game::PrefsFile::GetString("blockedDoors", ""), "Door2;");
}

TEST_F(UseAreaTest, ADoorPlacesThePlayerByPositionNameOrTheLastDoorPassed) {
    struct Case {
        std::string positionName, lastDoor, target;
        float expectedX;
    };
    const std::vector<Case> cases = {
        {"", "DoorB", "DoorB", 7},  // empty name: the door last passed receives him
        {"DoorA", "", "DoorA", 3},  // the named door
        {"", "", "", 0},            // nothing to go by: he stays
    };
    for (const Case& c : cases) {
        scenetest::ResetSceneStatics();
        engine::TestWorld w{1, 0.05f};
        game::Player* p = scenetest::PlayerWithUseButton(0);
        Door::lastDoor = c.lastDoor;
        Door::targetPosition = c.target;
        for (auto [name, x] : {std::pair{"DoorA", 3.0f}, std::pair{"DoorB", 7.0f}}) {
            engine::GameObject* g = engine::GameObject::Create(name);
            g->transform()->SetPosition({x, 0, 0});
            g->AddComponent<InteractionArea>();
            auto* d = g->AddComponent<Door>();
            d->positionName = c.positionName;
            d->positionPlayerIsDoor = true;
        }
        w.Step();
        EXPECT_FLOAT_EQ(p->transform()->position().x, c.expectedX) << "target " << c.target;
        EXPECT_EQ(Door::targetPosition, "");
    }
}

TEST_F(UseAreaTest, ALockedDoorLeavesItsMarkAndGoes) {
    Door::listBlocked = "Room1;";
    engine::GameObject* g = engine::GameObject::Create("Room1");
    g->AddComponent<InteractionArea>();
    Door* d = g->AddComponent<Door>();
    d->blockDoor = true;
    engine::GameObject* mark = engine::GameObject::Create("Cleared", g->transform(), false);
    d->markClearRoom = mark;
    engine::ObjectRef<engine::GameObject> door(g);
    world.Step();
    EXPECT_FALSE(door);
    EXPECT_TRUE(mark->activeSelf());
    EXPECT_EQ(mark->name(), "Room1.Cleared");
    EXPECT_EQ(mark->transform()->parent(), nullptr);
}

}  // namespace
