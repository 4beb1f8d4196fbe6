// The process-wide registry of hittable bodies: slots in use at the front, growth by exactly
// one slot, removal that closes the gap, the trigger owner, and lookups by collider.
#include <gtest/gtest.h>

#include "WeaponTestSupport.h"
#include "game/Weapon/WeaponCartridge.h"

using namespace game;
using namespace weapontest;

namespace {

// Compares the static slot array WeaponCartridge::entities, slot by slot, with the bodies expected
// in it. The array and the trigger owner idTriggers outlive a test, so the fixture resets them
// before and after. MakeBody registers its body unless its last argument is false; a test that
// controls the order passes false and calls AddEntityTriggers itself. The owner id decides whether
// the bodies' triggers are on, and GetEntity leads from a trigger back to its body. RaycastRemove,
// a plain array helper, is tested apart from the fixture.
class Registry : public ::testing::Test {
protected:
    void SetUp() override { ResetRegistry(); }
    void TearDown() override { ResetRegistry(); }
    // An empty slot comes out as nullptr, so one comparison checks order, gaps and length
    // together.
    std::vector<IWeaponCartridgeEntity*> Slots() const {
        std::vector<IWeaponCartridgeEntity*> out;
        for (auto& e : WeaponCartridge::entities) out.push_back(e ? e->entity : nullptr);
        return out;
    }
    engine::TestWorld world{1};
};

TEST_F(Registry, GrowsByOneRemovesByShiftingAndNeverShrinks) {
    auto* a = MakeBody("a", 1, "Flesh", 0.5f, 2, false);
    auto* b = MakeBody("b", 2, "Flesh", 0.5f, 2, false);
    auto* c = MakeBody("c", 3, "Flesh", 0.5f, 2, false);
    WeaponCartridge::AddEntityTriggers(a);
    WeaponCartridge::AddEntityTriggers(b);
    WeaponCartridge::AddEntityTriggers(c);
    EXPECT_EQ(Slots(), (std::vector<IWeaponCartridgeEntity*>{a, b, c}));
    EXPECT_TRUE(WeaponCartridge::oldArray.empty());

    WeaponCartridge::RemoveEntityTriggers(a);
    EXPECT_EQ(Slots(), (std::vector<IWeaponCartridgeEntity*>{b, c, nullptr})) << "later slots move down";
    WeaponCartridge::RemoveEntityTriggers(a);  // not registered: nothing changes
    EXPECT_EQ(Slots(), (std::vector<IWeaponCartridgeEntity*>{b, c, nullptr}));

    WeaponCartridge::AddEntityTriggers(a);
    EXPECT_EQ(Slots(), (std::vector<IWeaponCartridgeEntity*>{b, c, a})) << "the first empty slot is taken";
    // These removals all hit slot 0: {b, c, a} becomes {c, a, null}, then {a, null, null}, then
    // three nulls.
    WeaponCartridge::RemoveEntityTriggers(b);
    WeaponCartridge::RemoveEntityTriggers(c);
    WeaponCartridge::RemoveEntityTriggers(a);
    EXPECT_EQ(Slots().size(), 3u) << "the length is the most bodies registered at once";
    EXPECT_EQ(WeaponCartridge::CountEntities(), 0);
}

TEST_F(Registry, TriggerOwnerSwitchesBodiesAndANewBodyJoinsTheCurrentState) {
    auto* a = MakeBody("a", 1);
    EXPECT_FALSE(a->triggerList[0]->enabled());
    // Owner 0 means free, so id 7 takes the triggers; until 7 gives them up, calls with another id
    // do nothing.
    WeaponCartridge::EnableEntityTriggers(7);
    EXPECT_TRUE(a->triggerList[0]->enabled());
    auto* late = MakeBody("late", 2, "Flesh", 0.5f, 2, false);
    WeaponCartridge::AddEntityTriggers(late);
    EXPECT_TRUE(late->triggerList[0]->enabled()) << "registered while on: switched on at once";

    WeaponCartridge::EnableEntityTriggers(8);  // another owner: nothing
    WeaponCartridge::DisableEntityTriggers(8);
    EXPECT_EQ(WeaponCartridge::idTriggers, 7);
    EXPECT_TRUE(a->triggerList[0]->enabled());
    WeaponCartridge::DisableEntityTriggers(7);
    EXPECT_EQ(WeaponCartridge::idTriggers, 0);
    EXPECT_FALSE(a->triggerList[0]->enabled());
    EXPECT_FALSE(late->triggerList[0]->enabled());

    // A stale owner is forgotten when the registry is found empty.
    WeaponCartridge::RemoveEntityTriggers(a);
    WeaponCartridge::RemoveEntityTriggers(late);
    // Planted by hand: the array still has two slots, both null, so emptiness has to mean no
    // bodies, not length 0. With 99 kept, registering "fresh" would switch its trigger on.
    WeaponCartridge::idTriggers = 99;
    auto* fresh = MakeBody("fresh", 3);
    EXPECT_EQ(WeaponCartridge::idTriggers, 0);
    EXPECT_FALSE(fresh->triggerList[0]->enabled());
}

TEST_F(Registry, LookupByColliderAndBodiesThatWentAway) {
    auto* a = MakeBody("a", 1);
    auto* b = MakeBody("b", 2);
    auto* wall = MakeWall("wall", 3);
    EXPECT_EQ(WeaponCartridge::GetEntity(a->triggerList[0]), a);
    EXPECT_EQ(WeaponCartridge::GetEntity(b->triggerList[0]), b);
    EXPECT_EQ(WeaponCartridge::GetEntity(wall), nullptr);
    EXPECT_EQ(WeaponCartridge::GetEntity(nullptr), nullptr);
    // A body destroyed without leaving the registry is passed over, not called.
    a->triggerList.clear();
    // Its slot stays in front of b's, so the switching and the lookup below must get past a dead
    // body to reach b.
    engine::Object::DestroyImmediate(a->gameObject());
    WeaponCartridge::EnableEntityTriggers(5);
    WeaponCartridge::DisableEntityTriggers(5);
    EXPECT_EQ(WeaponCartridge::GetEntity(b->triggerList[0]), b);
}

TEST(RaycastRemove, NewArrayWithoutTheElement) {
    std::vector<engine::RaycastHit2D> hits(3);
    // Distance equals index, so the values left over tell which element was dropped.
    for (int i = 0; i < 3; ++i) hits[static_cast<size_t>(i)].distance = static_cast<float>(i);
    const auto out = WeaponCartridge::RaycastRemove(hits, 1);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_FLOAT_EQ(out[0].distance, 0);
    EXPECT_FLOAT_EQ(out[1].distance, 2);
    EXPECT_EQ(hits.size(), 3u) << "the input stays";
    EXPECT_EQ(WeaponCartridge::tempArray.size(), 2u);
}

}  // namespace
