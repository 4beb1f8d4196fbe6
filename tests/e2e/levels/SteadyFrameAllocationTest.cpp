// A steady frame of the numbered level allocates nothing: zombies walking in and crowding the
// player, hitting the barricade and the player, the HUD and the frame-rate label changing,
// every frame drawn. The benchmark's allocation counter (it replaces the global operator new
// of this test program) counts in the frames that make no objects, after a warm-up in which
// the kept lists grow to their size.
#include <gtest/gtest.h>

#include "bench/AllocationCounter.h"
#include "content/art/zombieKinds.h"
#include "content/data/LevelsData.h"
#include "engine/core/Engine.h"
#include "engine/core/TestWorld.h"
#include "engine/render/Graphics.h"
#include "game/player/Player.h"
#include "support/FreshRun.h"

namespace {

TEST(SteadyFrameAllocation, ACrowdedLevelFrameMakesNoHeapAllocation) {
    testsupport::FreshRun run("e2e-steady-alloc");
    const int oldWidth = engine::Screen::width(), oldHeight = engine::Screen::height();
    engine::Screen::SetResolution(320, 180);
    game::Player::SetStartWeapons(content::kDefaultMainWeapon, content::kDefaultBackupWeapon, 1.0f, 1.0f);
    engine::TestWorld world(3, 1.0f / 60.0f, true);
    world.LoadScene(content::LevelsSetup().scene);
    world.Step();
    game::Player* player = game::Player::onStage.get();
    ASSERT_NE(player, nullptr);
    // The player outlasts the crowd, so every frame stays a level frame.
    player->startHealth = 1e9f;
    player->SetHealth(1e9f);
    for (int i = 0; i < 8; ++i) {
        const auto kind = static_cast<content::ZombieKind>(i % static_cast<int>(content::ZombieKind::Count));
        content::ZombieKindPrefab(kind).Instantiate({3.0f + 0.4f * static_cast<float>(i), 0, 0},
                                                    engine::Quaternion::identity());
    }
    world.Step(180);

    int64_t steadyAllocations = 0, otherAllocations = 0;
    int steadyFrames = 0;
    size_t objectsBefore = engine::Engine::Get().objects().size();
    bool madeBefore = false;
    for (int frame = 0; frame < 200; ++frame) {
        int64_t n = 0;
        {
            bench::CountAllocations count;
            world.Step();
            n = count.count();
        }
        const size_t objects = engine::Engine::Get().objects().size();
        const bool made = objects > objectsBefore;
        if (!made && !madeBefore) {
            ++steadyFrames;
            steadyAllocations += n;
            EXPECT_EQ(n, 0) << "steady frame " << frame;
        } else {
            otherAllocations += n;
        }
        objectsBefore = objects;
        madeBefore = made;
    }
    EXPECT_GT(steadyFrames, 160);
    EXPECT_EQ(steadyAllocations, 0);
    // The counter sees the zombies the level's director brings in meanwhile.
    EXPECT_GT(otherAllocations, 1000);
    engine::Screen::SetResolution(oldWidth, oldHeight);
}

}  // namespace
