/*
 * Checks the maths and scene lookups that game code builds on: rounding, angles, seeded randoms,
 * transform hierarchies and component searches. Number cases run through small tables of input and
 * expected output. Tests that create objects first open a TestWorld, which has to exist before
 * GameObject::Create is called.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/TestWorld.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"

using namespace engine;

TEST(Mathf, RoundsHalvesToEven) {
    struct {
        float in;
        int out;
    } cases[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {-0.5f, 0}, {-1.5f, -2}, {2.4f, 2}, {2.6f, 3}};
    for (auto c : cases) EXPECT_EQ(Mathf::RoundToInt(c.in), c.out) << c.in;
    // Casting NaN or infinity straight to int is undefined in C++, so SafeInt has to pick a value
    // for them.
    EXPECT_EQ(Mathf::SafeInt(std::nanf("")), 0);
    EXPECT_EQ(Mathf::SafeInt(Mathf::Infinity), 2147483647);
}

// The range is above -180 up to and including 180, so a half turn either way reads 180, and 0 to
// 190 becomes 190 - 360 = -170.
TEST(Mathf, DeltaAngleInHalfOpenRange) {
    struct {
        float a, b, d;
    } cases[] = {{0, 180, 180}, {0, -180, 180}, {10, 350, -20}, {350, 10, 20}, {0, 540, 180}, {0, 190, -170}};
    for (auto c : cases) EXPECT_FLOAT_EQ(Mathf::DeltaAngle(c.a, c.b), c.d) << c.a << "->" << c.b;
}

TEST(Random, RangesAndSeeds) {
    RandomGenerator g(7);
    bool sawLo = false, sawTop = false;
    for (int i = 0; i < 20000; ++i) {
        int v = g.Range(0, 3);
        ASSERT_GE(v, 0);
        // The int form leaves out its top, so 2 is the highest draw; the float form may return its
        // top.
        ASSERT_LT(v, 3);
        float f = g.Range(2.0f, 2.5f);
        ASSERT_GE(f, 2.0f);
        ASSERT_LE(f, 2.5f);
        sawLo |= v == 0;
        sawTop |= v == 2;
    }
    EXPECT_TRUE(sawLo && sawTop);
    // An empty or reversed range gives back its first argument.
    EXPECT_EQ(g.Range(5, 5), 5);
    EXPECT_EQ(g.Range(5, 1), 5);
    RandomGenerator a(42), b(42);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a.NextU32(), b.NextU32());
}

TEST(Transform, HierarchyConversions) {
    TestWorld w;
    auto* parent = GameObject::Create("p");
    parent->transform()->SetPosition({2, 1, 0});
    parent->transform()->SetLocalEulerAngles({0, 0, 90});
    parent->transform()->SetLocalScale({2, 2, 1});
    auto* child = GameObject::Create("c", parent->transform());
    child->transform()->SetLocalPosition({1, 0, 0});
    // Scale, then rotation, then offset: (1, 0) doubles to (2, 0), turns 90 degrees to (0, 2) and
    // moves by (2, 1) to (2, 3).
    EXPECT_EQ(child->transform()->position(), (Vector3{2, 3, 0}));
    EXPECT_EQ(child->transform()->InverseTransformPoint({2, 3, 0}), (Vector3{0, 0, 0}));
    // Directions ignore scale, so the length stays 1 under a parent scaled by 2.
    EXPECT_EQ(parent->transform()->TransformDirection({1, 0, 0}), (Vector3{0, 1, 0}));
    EXPECT_NEAR(child->transform()->eulerAngles().z, 90.0f, 1e-4f);
    child->transform()->SetLocalEulerAngles({0, 0, -30});
    EXPECT_NEAR(child->transform()->eulerAngles().z, 60.0f, 1e-4f);
    child->transform()->SetLocalEulerAngles({0, 0, -100});
    EXPECT_NEAR(child->transform()->eulerAngles().z, 350.0f, 1e-3f) << "angles read back in [0, 360)";

    // Re-parenting with and without keeping the world position.
    child->transform()->SetParent(nullptr, true);
    EXPECT_EQ(child->transform()->position(), (Vector3{2, 3, 0}));
    child->transform()->SetParent(parent->transform(), false);
    // Without keeping the world position, the local values carry over unchanged and the world
    // position shifts instead.
    EXPECT_EQ(child->transform()->localPosition(), (Vector3{2, 3, 0}));

    auto* deep = GameObject::Create("d", child->transform());
    EXPECT_EQ(parent->transform()->Find("c/d"), deep->transform());
    EXPECT_EQ(parent->transform()->Find("c/x"), nullptr);
}

TEST(Transform, MirroredParentFlipsChildPoints) {
    TestWorld w;
    auto* parent = GameObject::Create("p");
    parent->transform()->SetLocalScale({-1, 1, 1});
    auto* child = GameObject::Create("c", parent->transform());
    child->transform()->SetLocalPosition({1, 0.5f, 0});
    EXPECT_EQ(child->transform()->position(), (Vector3{-1, 0.5f, 0}));
}

TEST(Lookup, ComponentsInChildrenAndParents) {
    TestWorld w;
    struct A : Component {
        ZS_COMPONENT(A)
    };
    auto* root = GameObject::Create("r");
    auto* mid = GameObject::Create("m", root->transform());
    auto* leaf = GameObject::Create("l", mid->transform());
    auto* a1 = root->AddComponent<A>();
    auto* a2 = leaf->AddComponent<A>();
    EXPECT_EQ(root->GetComponentsInChildren<A>(), (std::vector<A*>{a1, a2}));
    mid->SetActive(false);
    // The leaf drops out because an ancestor is inactive, though its own flag was never touched.
    EXPECT_EQ(root->GetComponentsInChildren<A>(), (std::vector<A*>{a1}));
    EXPECT_EQ(root->GetComponentsInChildren<A>(true), (std::vector<A*>{a1, a2}));
    // The search starts at the object itself, so a2 is found before a1.
    EXPECT_EQ(leaf->GetComponentInParent<A>(true), a2);
    EXPECT_EQ(FindObjectsOfType<A>().size(), 1u);
}
