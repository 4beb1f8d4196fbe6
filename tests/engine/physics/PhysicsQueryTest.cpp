// Queries: ray order and masks, triggers, rays that start inside, overlaps, shapes (concave
// polygons, rounded boxes, scale), and colliders leaving and rejoining the world.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/TestWorld.h"
#include "engine/physics/Physics.h"

using namespace engine;

namespace {

GameObject* MakeBox(const std::string& name, Vector2 pos, Vector2 size, int layer = 0) {
    auto* g = GameObject::Create(name);
    g->layer = layer;
    g->transform()->SetPosition(pos);
    g->AddComponent<BoxCollider2D>()->SetSize(size);
    return g;
}

std::vector<std::string> Names(const std::vector<RaycastHit2D>& hits) {
    std::vector<std::string> n;
    for (auto& h : hits) n.push_back(h.collider ? h.collider->gameObject()->name() : "?");
    return n;
}

// Along the x axis: a box at 2, an ignored-layer box at 4, a trigger circle at 6, a polygon at 8.
class RayLine : public ::testing::Test {
protected:
    TestWorld world{1};
    const int water = LayerMask::NameToLayer("Water");
    void SetUp() override {
        MakeBox("box", {2, 0}, {1, 1});
        MakeBox("ignored", {4, 0}, {1, 1}, water);
        auto* t = GameObject::Create("trigger");
        t->transform()->SetPosition(Vector2{6, 0});
        auto* c = t->AddComponent<CircleCollider2D>();
        c->SetRadius(0.5f);
        c->SetIsTrigger(true);
        auto* p = GameObject::Create("poly");
        p->transform()->SetPosition(Vector2{8, 0});
        p->AddComponent<PolygonCollider2D>()->SetPoints({{-0.5f, -1}, {0.5f, -1}, {0.5f, 1}, {-0.5f, 1}});
    }
};

TEST_F(RayLine, AllHitsNearestFirstFilteredByMaskAndTriggers) {
    struct Case {
        const char* what;
        Vector2 origin, dir;
        int mask;
        QueryTriggers triggers;
        std::vector<std::string> names;
        std::vector<float> distances;
    };
    const int all = Physics2D::kAllLayers;
    const int noWater = all & ~(1 << water);
    std::vector<Case> cases = {
        {"every layer, triggers hit",
         {0, 0},
         {1, 0},
         all,
         QueryTriggers::UseGlobal,
         {"box", "ignored", "trigger", "poly"},
         {1.5f, 3.5f, 5.5f, 7.5f}},
        {"masked layer skipped", {0, 0}, {1, 0}, noWater, QueryTriggers::Collide, {"box", "trigger", "poly"}, {1.5f, 5.5f, 7.5f}},
        {"triggers ignored", {0, 0}, {1, 0}, noWater, QueryTriggers::Ignore, {"box", "poly"}, {1.5f, 7.5f}},
        {"from the far end", {10, 0}, {-1, 0}, noWater, QueryTriggers::Collide, {"poly", "trigger", "box"}, {1.5f, 3.5f, 7.5f}},
        {"starting inside reports at 0",
         {8, 0.25f},
         {-1, 0},
         noWater,
         QueryTriggers::Collide,
         {"poly", "trigger", "box"},
         {0.0f, 1.5670f, 5.5f}},
        {"default layers skip Ignore Raycast only",
         {0, 0},
         {1, 0},
         Physics2D::kDefaultRaycastLayers,
         QueryTriggers::UseGlobal,
         {"box", "ignored", "trigger", "poly"},
         {1.5f, 3.5f, 5.5f, 7.5f}},
    };
    for (auto& c : cases) {
        auto hits = Physics2D::RaycastAll(c.origin, c.dir, 20.0f, c.mask, c.triggers);
        EXPECT_EQ(Names(hits), c.names) << c.what;
        for (size_t i = 0; i < hits.size() && i < c.distances.size(); ++i) {
            EXPECT_NEAR(hits[i].distance, c.distances[i], 2e-3f) << c.what << " hit " << i;
            EXPECT_NEAR(hits[i].fraction, c.distances[i] / 20.0f, 1e-4f) << c.what;
            Vector2 expected = c.origin + c.dir * hits[i].distance;
            EXPECT_NEAR(hits[i].point.x, expected.x, 1e-3f) << c.what;
            EXPECT_NEAR(hits[i].point.y, expected.y, 1e-3f) << c.what;
        }
    }
}

TEST_F(RayLine, NearestHitNormalAndRange) {
    auto hit = Physics2D::Raycast({0, 0}, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject()->name(), "box");
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-5f);
    EXPECT_NEAR(hit.normal.y, 0.0f, 1e-5f);
    EXPECT_EQ(hit.transform.get(), hit.collider->transform());
    EXPECT_EQ(hit.rigidbody.get(), nullptr);

    // Too short to reach the box; pointing away; no direction.
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 1.4f));
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {-1, 0}));
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0}));

    // Inside the box: distance 0, the origin as point, the normal against the ray.
    hit = Physics2D::Raycast({2.2f, 0.1f}, {0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject()->name(), "box");
    EXPECT_EQ(hit.distance, 0.0f);
    EXPECT_EQ(hit.point, Vector2(2.2f, 0.1f));
    EXPECT_EQ(hit.normal, Vector2(0, -1));
}

TEST_F(RayLine, GlobalTriggerSwitchAndDestroyedColliderHandles) {
    Physics2D::queriesHitTriggers = false;
    EXPECT_EQ(Names(Physics2D::RaycastAll({5, 0}, {1, 0}, 10)), std::vector<std::string>{"poly"});
    EXPECT_EQ(Names(Physics2D::RaycastAll({5, 0}, {1, 0}, 10, Physics2D::kAllLayers, QueryTriggers::Collide)),
              (std::vector<std::string>{"trigger", "poly"}));
    Physics2D::queriesHitTriggers = true;

    // A kept hit reads as no collider once its collider is gone.
    auto hit = Physics2D::Raycast({0, 0}, {1, 0});
    ASSERT_TRUE(hit);
    Object::DestroyImmediate(hit.collider->gameObject());
    EXPECT_FALSE(hit);
    EXPECT_EQ(hit.transform.get(), nullptr);
    EXPECT_EQ(Names(Physics2D::RaycastAll({0, 0}, {1, 0}, 20, ~(1 << water))),
              (std::vector<std::string>{"trigger", "poly"}));
}

TEST(PhysicsQuery, OverlapsByShapeLayerAndTrigger) {
    TestWorld world(1);
    MakeBox("a", {0, 0}, {2, 2});
    auto* b = MakeBox("b", {1, 0}, {2, 2}, LayerMask::NameToLayer("Water"));
    b->GetComponent<BoxCollider2D>()->SetIsTrigger(true);
    auto* c = GameObject::Create("circle");
    c->transform()->SetPosition(Vector2{5, 0});
    c->AddComponent<CircleCollider2D>()->SetRadius(1);

    auto names = [](const std::vector<Collider2D*>& v) {
        std::vector<std::string> n;
        for (auto* x : v) n.push_back(x->gameObject()->name());
        return n;
    };
    EXPECT_EQ(names(Physics2D::OverlapPointAll({0.5f, 0})), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(names(Physics2D::OverlapPointAll({0.5f, 0}, Physics2D::kAllLayers, QueryTriggers::Ignore)),
              std::vector<std::string>{"a"});
    EXPECT_EQ(names(Physics2D::OverlapPointAll({0.5f, 0}, 1 << 0)), std::vector<std::string>{"a"});
    EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0})->gameObject()->name(), "a");
    EXPECT_EQ(Physics2D::OverlapPoint({3.5f, 0}), nullptr);
    EXPECT_EQ(names(Physics2D::OverlapPointAll({5.6f, 0.6f})), std::vector<std::string>{"circle"});
    EXPECT_TRUE(Physics2D::OverlapPointAll({5.8f, 0.8f}).empty());  // outside the circle, inside its box

    // Circle overlaps: edge distances decide.
    EXPECT_EQ(names(Physics2D::OverlapCircleAll({3.5f, 0}, 0.45f)), std::vector<std::string>{});
    EXPECT_EQ(names(Physics2D::OverlapCircleAll({3.5f, 0}, 0.55f)), (std::vector<std::string>{"circle"}));
    EXPECT_EQ(names(Physics2D::OverlapCircleAll({3.0f, 0}, 1.05f)), (std::vector<std::string>{"b", "circle"}));
    EXPECT_EQ(
        Physics2D::OverlapCircle({3.0f, 0}, 1.05f, Physics2D::kAllLayers, QueryTriggers::Ignore)->gameObject()->name(),
        "circle");
}

TEST(PhysicsQuery, ConcavePolygonsRoundedBoxesAndScale) {
    TestWorld world(1);
    // A U shape: the notch between the arms is empty.
    auto* u = GameObject::Create("u");
    auto* poly = u->AddComponent<PolygonCollider2D>();
    poly->SetPoints({{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}});
    EXPECT_TRUE(poly->OverlapPoint({0.5f, 2.5f}));
    EXPECT_TRUE(poly->OverlapPoint({2.5f, 2.5f}));
    EXPECT_TRUE(poly->OverlapPoint({1.5f, 0.5f}));
    EXPECT_FALSE(poly->OverlapPoint({1.5f, 2.0f}));
    // A ray down the notch meets the bottom of the U; across it meets the first arm and the second.
    auto hit = Physics2D::Raycast({1.5f, 5}, {0, -1});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
    EXPECT_EQ(hit.normal, Vector2(0, 1));
    EXPECT_EQ(Physics2D::RaycastAll({-1, 2}, {1, 0}, 10).size(), 1u);  // one hit per collider
    // A second path adds an island; points set at run time replace the shape.
    poly->SetPath(1, {{10, 0}, {11, 0}, {11, 1}, {10, 1}});
    EXPECT_EQ(poly->pathCount(), 2);
    EXPECT_EQ(poly->GetTotalPointCount(), 12);
    EXPECT_TRUE(poly->OverlapPoint({10.5f, 0.5f}));
    EXPECT_NEAR(poly->bounds().size().x, 11.0f, 1e-4f);
    poly->SetPoints({{0, 0}, {1, 0}, {0, 1}});
    EXPECT_FALSE(poly->OverlapPoint({2.5f, 2.5f}));
    // A degenerate outline gives no shape but no failure either.
    poly->SetPath(1, {{0, 0}, {1, 1}, {2, 2}});
    EXPECT_FALSE(poly->OverlapPoint({1, 1}));

    // Rounded box: the corners are round, the sides grow by the radius.
    auto* r = MakeBox("round", {20, 0}, {2, 2});
    auto* box = r->GetComponent<BoxCollider2D>();
    box->SetEdgeRadius(0.5f);
    EXPECT_TRUE(box->OverlapPoint({21.4f, 0}));
    EXPECT_FALSE(box->OverlapPoint({21.45f, 1.45f}));
    EXPECT_NEAR(box->bounds().size().x, 3.0f, 1e-4f);
    hit = Physics2D::Raycast({25, 0}, {-1, 0});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.distance, 3.5f, 2e-3f);

    // Scale of the transform (and of its parents) applies to sizes and offsets.
    auto* parent = GameObject::Create("scaled");
    parent->transform()->SetPosition(Vector2{30, 0});
    parent->transform()->SetLocalScale({2, 3, 1});
    auto* child = GameObject::Create("child", parent->transform());
    auto* sb = child->AddComponent<BoxCollider2D>();
    sb->SetSize({1, 1});
    sb->SetOffset({1, 0});
    EXPECT_NEAR(sb->bounds().center.x, 32.0f, 1e-4f);
    EXPECT_NEAR(sb->bounds().size().x, 2.0f, 1e-4f);
    EXPECT_NEAR(sb->bounds().size().y, 3.0f, 1e-4f);
    auto* circle = child->AddComponent<CircleCollider2D>();
    circle->SetRadius(1);
    EXPECT_NEAR(circle->bounds().size().x, 6.0f, 1e-4f);  // the larger axis scale
    parent->transform()->SetLocalScale({1, 1, 1});
    EXPECT_NEAR(sb->bounds().size().y, 1.0f, 1e-4f);
    EXPECT_NEAR(sb->bounds().center.x, 31.0f, 1e-4f);
}

TEST(PhysicsQuery, DisabledAndInactiveCollidersLeaveAndReturn) {
    TestWorld world(1);
    auto* root = GameObject::Create("root");
    auto* g = MakeBox("box", {0, 0}, {1, 1});
    g->transform()->SetParent(root->transform());
    auto* box = g->GetComponent<BoxCollider2D>();
    auto seen = [] { return Physics2D::OverlapPoint({0, 0}) != nullptr; };
    ASSERT_TRUE(seen());
    box->SetEnabled(false);
    EXPECT_FALSE(seen());
    EXPECT_FALSE(box->inWorld());
    EXPECT_EQ(box->bounds().size(), Vector3::zero());
    box->SetEnabled(true);
    EXPECT_TRUE(seen());
    root->SetActive(false);
    EXPECT_FALSE(seen());
    // Moved while away: it comes back where its transform now is.
    root->transform()->SetPosition(Vector2{5, 0});
    root->SetActive(true);
    EXPECT_FALSE(seen());
    EXPECT_TRUE(Physics2D::OverlapPoint({5, 0}) != nullptr);
    // A collider made on an inactive object joins when it activates.
    auto* later = GameObject::Create("later", nullptr, false);
    later->AddComponent<CircleCollider2D>();
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    later->SetActive(true);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), later->GetComponent<CircleCollider2D>());
}

// A trigger switched off keeps its body aside; whatever changed while it was off must show
// when it comes back: its shape, its scale, a body now above it, or nothing at all.
TEST(PhysicsQuery, SwitchedTriggersComeBackAsTheyNowAre) {
    struct Case {
        const char* change;
        Vector2 inside, outside;  // points the trigger must and must not hold once back on
        bool onBody;              // back on the new body above it
    };
    const Case cases[] = {
        {"none", {0.4f, 1}, {0.6f, 1}, false},  {"size", {0.9f, 1}, {1.1f, 1}, false},
        {"scale", {0.9f, 1}, {1.1f, 1}, false}, {"moved", {3.4f, 1}, {0.4f, 1}, false},
        {"body", {0.4f, 1}, {0.6f, 1}, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.change);
        TestWorld world(1);
        auto* root = GameObject::Create("root");
        root->transform()->SetPosition(Vector2{0, 1});
        auto* g = GameObject::Create("part", root->transform());
        auto* box = g->AddComponent<BoxCollider2D>();
        box->SetIsTrigger(true);
        box->SetSize({1, 1});
        for (int i = 0; i < 3; ++i) {  // switched as every shot does
            box->SetEnabled(false);
            box->SetEnabled(true);
        }
        box->SetEnabled(false);
        const std::string change = k.change;
        if (change == "size") box->SetSize({2, 1});
        if (change == "scale") g->transform()->SetLocalScale({2, 1, 1});
        if (change == "moved") root->transform()->SetPosition(Vector2{3, 1});
        Rigidbody2D* rb = nullptr;
        if (change == "body") {
            rb = root->AddComponent<Rigidbody2D>();
            rb->SetBodyType(RigidbodyType2D::Kinematic);
        }
        EXPECT_EQ(Physics2D::OverlapPoint(k.inside), nullptr);
        box->SetEnabled(true);
        EXPECT_EQ(Physics2D::OverlapPoint(k.inside), box);
        EXPECT_EQ(Physics2D::OverlapPoint(k.outside), nullptr);
        EXPECT_EQ(box->attachedRigidbody(), rb);
        auto hits = Physics2D::RaycastAll({k.inside.x, -5}, {0, 1}, 20);
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_FLOAT_EQ(hits[0].distance, 5.5f);
        // Destroyed while off: nothing is left behind for queries.
        box->SetEnabled(false);
        Object::DestroyImmediate(g);
        EXPECT_EQ(Physics2D::OverlapPoint(k.inside), nullptr);
    }
}

TEST(PhysicsQuery, LayerNamesAndMasks) {
    struct Case {
        int layer;
        const char* name;
    };
    // The engine's own names; the project's are tested with its settings (tests/content).
    for (Case c :
         {Case{0, "Default"}, Case{1, "TransparentFX"}, Case{2, "Ignore Raycast"}, Case{4, "Water"}, Case{5, "UI"}}) {
        EXPECT_EQ(LayerMask::NameToLayer(c.name), c.layer) << c.name;
        EXPECT_EQ(LayerMask::LayerToName(c.layer), c.name);
    }
    EXPECT_EQ(LayerMask::NameToLayer("nothing"), -1);
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);
    EXPECT_EQ(LayerMask::LayerToName(3), "");
    EXPECT_EQ(LayerMask::LayerToName(32), "");
    EXPECT_EQ(LayerMask::LayerToName(-1), "");
    EXPECT_EQ(LayerMask::GetMask({"Default", "UI", "unknown"}), 33);
}

}  // namespace
