// The project's settings as the engine sees them: the physics layers by name and number,
// which layers collide, and the sorting layers back to front.
#include <gtest/gtest.h>

#include "content/Layers.h"
#include "engine/core/GameObject.h"
#include "engine/core/TestWorld.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using namespace engine;

// Compares static engine tables with numbers written out in the tests, so a reordered layer or a
// changed collision pair fails here before it shifts masks and drawing order elsewhere. The
// physics cases read LayerMask and the Physics2D pair matrix, the sorting case the SortingLayer
// list and a SpriteRenderer that looks names and ids up in it. A TestWorld is created where
// objects or run-time changes are involved.
TEST(ProjectSettings, PhysicsLayersByNameAndNumber) {
    struct Case {
        int layer;
        int constant;
        const char* name;
    };
    for (Case c : {Case{8, content::layer::kLevel, "Level"}, Case{9, content::layer::kBodies, "Bodies"},
                   Case{10, content::layer::kRagdoll, "Ragdoll"}, Case{11, content::layer::kPlayer, "Player"},
                   Case{12, content::layer::kNoShot, "NoShot"}, Case{13, content::layer::kProps, "Props"},
                   Case{14, content::layer::kProjectiles, "Projectiles"}, Case{15, content::layer::kGore, "Gore"}}) {
        EXPECT_EQ(c.constant, c.layer) << c.name;
        EXPECT_EQ(LayerMask::NameToLayer(c.name), c.layer) << c.name;
        EXPECT_EQ(LayerMask::LayerToName(c.layer), c.name);
    }
    // Bits 8 and 9 give 256 + 512 = 768; the unknown name adds nothing.
    EXPECT_EQ(LayerMask::GetMask({"Level", "Bodies", "unknown"}), 768);
    EXPECT_EQ(content::layer::Mask(content::layer::kProps), 8192);
}

TEST(ProjectSettings, RagdollPartsMeetTheLevelAndEachOtherAndGoreOnlyTheLevel) {
    TestWorld world;
    using namespace content::layer;
    struct Case {
        int a, b;
        bool ignored;
    };
    for (Case c : {Case{kRagdoll, kLevel, false}, Case{kRagdoll, kRagdoll, false}, Case{kRagdoll, kBodies, true},
                   Case{kRagdoll, 0, true}, Case{kGore, kLevel, false}, Case{kGore, kGore, true},
                   Case{kGore, kRagdoll, true}, Case{kBodies, kPlayer, false}, Case{0, 0, false}})
        EXPECT_EQ(Physics2D::GetIgnoreLayerCollision(c.a, c.b), c.ignored) << c.a << " " << c.b;
    // Put back after a change at run time.
    Physics2D::IgnoreLayerCollision(kBodies, kPlayer, true);
    Physics2D::ResetSettings();
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(kBodies, kPlayer));
    // Gore against layer 0 is still ignored, so the reset restores the project's matrix and does
    // not just make the layers collide.
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(kGore, 0));
}

TEST(ProjectSettings, SortingLayersBackToFrontWithDefaultAtZero) {
    const char* names[] = {"Background", "BackProps", "Floor",   "Decals",  "Default",    "Corpses",
                           "Bodies",     "Player",    "Weapons", "Effects", "Foreground", "Light"};
    ASSERT_EQ(SortingLayer::layers().size(), 12u);
    for (int i = 0; i < 12; ++i) {
        // The value is the place in the list, back to front, so Default has value 4.
        EXPECT_EQ(SortingLayer::GetLayerValueFromName(names[i]), i) << names[i];
        EXPECT_EQ(SortingLayer::IDToName(SortingLayer::NameToID(names[i])), names[i]);
    }
    // An id is not a value: Default has id 0 but value 4. An unknown name also gives 0, so an id
    // of 0 cannot tell the two apart.
    EXPECT_EQ(SortingLayer::NameToID("Default"), 0);
    EXPECT_EQ(SortingLayer::NameToID("Nope"), 0);
    EXPECT_EQ(SortingLayer::IDToName(9999), "");

    TestWorld world;
    auto* r = GameObject::Create("r")->AddComponent<SpriteRenderer>();
    r->SetSortingLayerName("Bodies");
    EXPECT_EQ(r->sortingLayerName(), "Bodies");
    EXPECT_EQ(r->sortingLayerID(), SortingLayer::NameToID("Bodies"));
    r->SetSortingLayerName("Missing");
    EXPECT_EQ(r->sortingLayerName(), "Default");
    // An unknown id falls back to Default's 0 just as the unknown name did.
    r->SetSortingLayerID(12345);
    EXPECT_EQ(r->sortingLayerID(), 0);
}

}  // namespace
