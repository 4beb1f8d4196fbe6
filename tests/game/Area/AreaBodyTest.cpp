// Hit areas: shapes, the damage step, filters, the order in which an activation runs, and
// the guards that keep a bad link from running without end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/TestWorld.h"
#include "engine/time/Time.h"
#include "game/Area/AreaBodyList.h"

using namespace game;
using engine::Vector2;

namespace {

// Shared by the reactions and the listener lambdas, so one list shows the order across all of
// them. Set-up writes start entries too, which is why tests that compare activations clear it
// after InitializeAreas.
std::vector<std::string> g_log;

// A reaction that records what the area asks of it, then tells its listeners.
class LogReaction : public TypedComponentArea<LogReaction> {
    ZS_COMPONENT(LogReaction)
public:
    using ComponentArea::Activate;
    std::string tag = "r";
    AreaBody* watch = nullptr;  // logs this area's health when activated
    void OnStartArea(AreaBody& a) override { g_log.push_back(tag + ".start:" + a.name); }
    void OnHitArea(AreaBody& a) override { g_log.push_back(tag + ".hit:" + a.name); }
    void Activate(AreaBody& a) override {
        std::string s = tag + ".activate:" + a.name;
        if (watch) s += " watched=" + std::to_string(static_cast<int>(watch->health));
        g_log.push_back(s);
        // Comes after the log entry, so a listener on this reaction shows up behind the reaction's
        // own "activate" line. The order test relies on that.
        RaiseActivation(a);
    }
};

// A second reaction type that logs nothing. It sits beside a LogReaction in one area's list, so a
// typed listener call also meets a component of another type.
class OtherReaction : public TypedComponentArea<OtherReaction> {
    ZS_COMPONENT(OtherReaction)
};

// Members are initialised in the order they are declared, and each needs the ones before it: the
// world first, then the root, then the part under it and the list on it. Keep that order when
// adding members.
struct Fixture {
    engine::TestWorld world{1};
    engine::GameObject* root = engine::GameObject::Create("body");
    engine::GameObject* part = engine::GameObject::Create("arm", root->transform());
    AreaBodyList* areas = root->AddComponent<AreaBodyList>();

    Fixture() {
        g_log.clear();
        // A moved, turned and scaled part, so the test really works in the part's local space.
        part->transform()->SetLocalPosition({3, 1, 0});
        part->transform()->SetLocalEulerAngles({0, 0, 90});
        part->transform()->SetLocalScale({2, 2, 1});
    }
    // Returns a reference into the list. Tests keep such references while they add further areas
    // and set fields through them afterwards, so the list must not move its elements when it
    // grows.
    AreaBody& Add(const std::string& name, float health = 1) {
        AreaBody a(name);
        a.transform = part->transform();
        a.health = health;
        return areas->Add(a);
    }
    // Takes a point in the part's space to the world point that the hit tests expect. With the
    // part's scale of 2, a local offset of 0.5 is a whole unit in the world.
    Vector2 World(Vector2 local) { return part->transform()->TransformPoint({local.x, local.y, 0}); }
    // Each call puts one more LogReaction on the same part, so the tag is what tells them apart in
    // the log.
    LogReaction* Reaction(const std::string& tag) {
        auto* r = part->AddComponent<LogReaction>();
        r->tag = tag;
        return r;
    }
};

// An offset of the given length at an angle in degrees, measured from the x axis towards y:
// Dir(90, 2) is about (0, 2).
Vector2 Dir(float deg, float len) {
    float r = deg * engine::Mathf::Deg2Rad;
    return {std::cos(r) * len, std::sin(r) * len};
}

}  // namespace

TEST(AreaBodyTest, ShapesTakeThePointInThePartsLocalSpace) {
    struct Case {
        const char* what;
        AreaShape shape;
        // A sector starts at angle and is limit degrees wide; a limit of 0 means the whole circle.
        // 300 with 120 runs to 420, which is 60 again, so 30 and 310 are inside and 200 is not.
        float angle, limit, radius;
        // Full width and height about the centre: a box of 1 by 0.5 reaches 0.5 to the side and
        // 0.25 up and down, edges included.
        Vector2 box;
        Vector2 local;  // relative to the centre (0.5, 0.25)
        bool inside;
        bool plainPart = false;  // exact edges need a part whose transform rounds nothing
    };
    const Case cases[] = {
        {"whole circle, inside", AreaShape::Circle, 0, 0, 0.5f, {}, Dir(200, 0.49f), true},
        {"whole circle, on the rim", AreaShape::Circle, 0, 0, 0.5f, {}, {0.5f, 0}, true, true},
        {"whole circle, outside", AreaShape::Circle, 0, 0, 0.5f, {}, Dir(45, 0.51f), false},
        {"sector past 360, at 30", AreaShape::Circle, 300, 120, 0.5f, {}, Dir(30, 0.3f), true},
        {"sector past 360, at 310", AreaShape::Circle, 300, 120, 0.5f, {}, Dir(310, 0.3f), true},
        {"sector past 360, at 200", AreaShape::Circle, 300, 120, 0.5f, {}, Dir(200, 0.3f), false},
        {"sector 0..90, at 100", AreaShape::Circle, 0, 90, 0.5f, {}, Dir(100, 0.3f), false},
        {"sector, beyond the radius", AreaShape::Circle, 300, 120, 0.5f, {}, Dir(30, 0.6f), false},
        {"box ignores angle and radius", AreaShape::Box, 300, 10, 0.01f, {1, 0.5f}, {-0.45f, 0.2f}, true},
        {"box edge included", AreaShape::Box, 0, 0, 0.5f, {1, 0.5f}, {0.5f, -0.25f}, true, true},
        {"box, just outside", AreaShape::Box, 0, 0, 0.5f, {1, 0.5f}, {0.51f, 0}, false},
    };
    for (const Case& c : cases) {
        // A new fixture per case, so neither the lost health nor the hit point of one case reaches
        // the next.
        Fixture f;
        if (c.plainPart) {
            f.part->transform()->SetLocalPosition({0, 0, 0});
            f.part->transform()->SetLocalEulerAngles({0, 0, 0});
            f.part->transform()->SetLocalScale({1, 1, 1});
        }
        AreaBody& a = f.Add("a", 100);
        a.shape = c.shape;
        a.angle = c.angle;
        a.limitAngle = c.limit;
        a.radius = c.radius;
        a.boxSize = c.box;
        a.position = {0.5f, 0.25f};
        f.areas->InitializeAreas();
        Vector2 world = f.World(a.position + c.local);
        // HitTest answers whether the area was hit, not whether it was used up: one point off 100
        // health still gives true.
        EXPECT_EQ(a.HitTest(world, 1), c.inside) << c.what;
        EXPECT_EQ(a.hit, c.inside) << c.what;
        // The world point and the damage are recorded even on a miss; the local point and the
        // health change only on a hit.
        EXPECT_EQ(a.globalHitPoint, world) << c.what;
        EXPECT_FLOAT_EQ(a.damage, 1) << c.what;
        if (c.inside) {
            EXPECT_NEAR(a.localHitPoint.x, a.position.x + c.local.x, 1e-4f) << c.what;
            EXPECT_NEAR(a.localHitPoint.y, a.position.y + c.local.y, 1e-4f) << c.what;
            EXPECT_FLOAT_EQ(a.health, 99) << c.what;
        } else {
            EXPECT_EQ(a.localHitPoint, Vector2(0, 0)) << c.what;
            EXPECT_FLOAT_EQ(a.health, 100) << c.what;
        }
    }
}

TEST(AreaBodyTest, EveryContainingAreaTakesTheFullDamage) {
    Fixture f;
    AreaBody& big = f.Add("big", 10);
    big.radius = 1;
    AreaBody& box = f.Add("box", 10);
    box.shape = AreaShape::Box;
    box.boxSize = {0.4f, 0.4f};
    AreaBody& away = f.Add("away", 10);
    away.position = {5, 5};
    f.areas->InitializeAreas();
    // The point lies about 0.14 from the centre, within the circle's radius of 1 and the box's
    // half size of 0.2. Both lose the full 4 (10 - 4 = 6); the damage is not shared out between
    // them.
    f.areas->HitTestAreas(f.World({0.1f, 0.1f}), 4, static_cast<const engine::Object*>(nullptr));
    EXPECT_FLOAT_EQ(big.health, 6);
    EXPECT_FLOAT_EQ(box.health, 6);
    EXPECT_FLOAT_EQ(away.health, 10);
    EXPECT_FALSE(away.hit);
}

TEST(AreaBodyTest, ActivationRunsReactionsListenersNextAreaThenReuse) {
    Fixture f;
    AreaBody& first = f.Add("first", 2);
    first.reuse = true;
    AreaBody& second = f.Add("second", 5);
    // The link is an id that set-up turns into nextAreaBody, so it has to be in place before
    // InitializeAreas runs.
    first.nextArea = second.id;
    first.nextAreaAction = AreaBody::ActionNextAreaType::Activate;
    auto* r1 = f.Reaction("r1");
    auto* r2 = f.Reaction("r2");
    auto* rn = f.Reaction("next");
    rn->watch = &first;  // the first area's reset comes after its next-area action
    // The empty slot in the middle must be skipped without stopping r2 behind it.
    first.listComps = {r1, nullptr, r2};
    second.listComps = {rn};
    f.areas->InitializeAreas();
    g_log.clear();

    r1->onActivationListener.Append(ComponentListener<LogReaction>(
        [](AreaBody& a, LogReaction& r) { g_log.push_back("typed(" + r.tag + "):" + a.name); }));
    first.AddListener(AreaBody::Listener([](AreaBody& a) { g_log.push_back("listener:" + a.name); }));
    first.AddListener(AreaBody::Listener([](AreaBody& a) { g_log.push_back("hitListener:" + a.name); }),
                      AreaBody::EventType::HitTest);

    EXPECT_TRUE(first.HitTest(f.World({0, 0}), 3));
    // All hit hooks come before the first activation. Each reaction is then followed by its own
    // typed listeners, and the area's listeners come after the last reaction. "watched=0" shows
    // the first area still used up while the second activates, so the reset to 2 can only come
    // later.
    const std::vector<std::string> want = {
        "r1.hit:first",    "r2.hit:first",      "hitListener:first", "r1.activate:first",
        "typed(r1):first", "r2.activate:first", "listener:first",    "next.activate:second watched=0",
    };
    EXPECT_EQ(g_log, want);
    // Reused: start health and budget again, ready for the next activation.
    EXPECT_FLOAT_EQ(first.health, 2);
    EXPECT_FLOAT_EQ(first.damageSum, 0);
    // The Activate link uses up the next area whatever its health: taking off the damage of 3
    // would have left 2 of its 5.
    EXPECT_FLOAT_EQ(second.health, 0);

    g_log.clear();
    // Activate answers whether the area activated. With health back at 2, the first point leaves 1
    // and the second leaves 0, which proves the reset.
    EXPECT_FALSE(first.Activate(1));
    EXPECT_TRUE(first.Activate(1));
    // Activate called directly skips the two reactions' hit hooks and the hit listener, leaving 8
    // - 3 = 5 entries.
    EXPECT_EQ(g_log.size(), want.size() - 3);  // no hit hooks this time
}

TEST(AreaBodyTest, UsedUpAreaWithoutReuseActivatesOnEveryLaterHit) {
    Fixture f;
    AreaBody& a = f.Add("a", 1);
    a.listComps = {f.Reaction("r")};
    f.areas->InitializeAreas();
    g_log.clear();
    EXPECT_TRUE(a.Activate(1));
    EXPECT_TRUE(a.Activate(0.5f));
    // Even a hit of 0 damage activates an area that is already used up. It adds nothing to the
    // sum, which stays at 1 + 0.5.
    EXPECT_TRUE(a.HitTest(f.World({0, 0}), 0));
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "r.activate:a"), 3);
    EXPECT_FLOAT_EQ(a.damageSum, 1.5f);
}

TEST(AreaBodyTest, NextAreaActions) {
    using T = AreaBody::ActionNextAreaType;
    struct Case {
        // Activate also switches a disabled next area on before using it up, Enable leaves its
        // health at 4, and Damage passes on this area's own 3 (4 - 3 = 1).
        T action;
        bool nextEnabledBefore;
        bool enabledAfter;
        float healthAfter;  // next area starts with 4; this area's damage is 3
        // The moment the freeze ends, not its length: 10.25 is a quarter of a second past the
        // clock, which is set to 10 below. An area that was never frozen holds 0.
        float freezeAfter;
    };
    const Case cases[] = {
        {T::Activate, false, true, 0, 0},       {T::Enable, false, true, 4, 0},  {T::Disable, true, false, 4, 0},
        {T::Damage, true, true, 1, 0},          {T::Damage, false, false, 4, 0},  // a disabled next area ignores the damage
        {T::TimeFreeze, true, true, 4, 10.25f}, {T::None, false, false, 4, 0},
    };
    for (const Case& c : cases) {
        Fixture f;
        engine::Time::time = 10;
        AreaBody& a = f.Add("a", 3);
        AreaBody& b = f.Add("b", 4);
        a.nextArea = b.id;
        a.nextAreaAction = c.action;
        b.enabled = c.nextEnabledBefore;
        f.areas->InitializeAreas();
        EXPECT_TRUE(a.Activate(3)) << static_cast<int>(c.action);
        EXPECT_EQ(b.enabled, c.enabledAfter) << static_cast<int>(c.action);
        EXPECT_FLOAT_EQ(b.health, c.healthAfter) << static_cast<int>(c.action);
        EXPECT_FLOAT_EQ(b.freezeTime, c.freezeAfter) << static_cast<int>(c.action);
    }
}

TEST(AreaBodyTest, LinksBackToAnActivatingAreaEnd) {
    using T = AreaBody::ActionNextAreaType;
    // Of the actions tested above, these two take health from the next area and so can activate
    // it, which is what could send a ring of links round for ever.
    for (T action : {T::Activate, T::Damage}) {
        Fixture f;
        AreaBody& self = f.Add("self", 1);
        self.nextArea = self.id;
        self.nextAreaAction = action;
        AreaBody& a = f.Add("a", 1);
        AreaBody& b = f.Add("b", 1);
        a.nextArea = b.id;
        b.nextArea = a.id;
        a.nextAreaAction = b.nextAreaAction = action;
        a.listComps = {f.Reaction("ra")};
        b.listComps = {f.Reaction("rb")};
        f.areas->InitializeAreas();
        g_log.clear();
        // The area links to itself; that this call returns at all is the main check.
        EXPECT_TRUE(self.Activate(1));
        EXPECT_TRUE(a.Activate(1));
        // a activates b, and b's link leads back to a, which is still activating and ignores it.
        // Each reaction therefore runs once.
        EXPECT_EQ(g_log, (std::vector<std::string>{"ra.activate:a", "rb.activate:b"}));
        // After the chain the areas take hits again as usual.
        EXPECT_TRUE(a.Activate(1));
    }
}

TEST(AreaBodyTest, SetUp) {
    Fixture f;
    // An area that starts with no health activates during set-up, right after its start hook.
    AreaBody& used = f.Add("used", 0);
    used.listComps = {f.Reaction("u")};
    AreaBody& regen = f.Add("regen", 7);
    regen.regenerationPerSecond = 1;
    regen.healthTotal = 15;
    AreaBody& dup1 = f.Add("dup", 1);
    dup1.id = 77;
    AreaBody& dup2 = f.Add("dup", 1);
    dup2.id = 77;
    // Two areas carry this id, so the check below fixes which of them a link finds.
    regen.nextArea = 77;
    f.world.Step();  // Start sets the list up
    EXPECT_EQ(g_log, (std::vector<std::string>{"u.start:used", "u.activate:used"}));
    // Never set by the test: set-up fills it from the starting health of an area that regenerates.
    EXPECT_FLOAT_EQ(regen.restoredHealth, 7);
    EXPECT_FLOAT_EQ(regen.startHealth, 7);
    EXPECT_FLOAT_EQ(regen.startHealthTotal, 15);
    EXPECT_EQ(regen.nextAreaBody, &dup2);  // the last area with that id
    EXPECT_EQ(used.nextAreaBody, nullptr);
}

TEST(AreaBodyTest, RegenerationAndBudget) {
    Fixture f;
    AreaBody& a = f.Add("a", 10);
    a.restoredHealth = 10;
    a.regenerationPerSecond = 2;
    AreaBody& budget = f.Add("budget", 100);
    budget.regenerationPerSecond = 1;
    budget.healthTotal = 15;
    f.areas->InitializeAreas();
    engine::Time::time = 1;
    EXPECT_FALSE(a.Activate(6));
    // The budget falls from 15 to 5 here, and the two seconds of regeneration that follow do not
    // refill it. The next 5 brings it to 0 and activates the area, though its health is still far
    // above zero.
    EXPECT_FALSE(budget.Activate(10));
    engine::Time::time = 3;
    EXPECT_FALSE(a.Activate(6));
    EXPECT_FLOAT_EQ(a.health, 2);     // 4 + 2 x 2 = 8, then 8 - 6
    EXPECT_TRUE(budget.Activate(5));  // spends the budget whatever the health
    EXPECT_FLOAT_EQ(budget.healthTotal, 0);
}

TEST(AreaBodyTest, FreezeAndDisabledIgnoreHitsAndDamage) {
    Fixture f;
    AreaBody& a = f.Add("a", 10);
    f.areas->InitializeAreas();
    engine::Time::time = 5;
    a.Freeze(0.25f);
    EXPECT_FALSE(a.isActive());
    EXPECT_FALSE(a.HitTest(f.World({0, 0}), 1));
    EXPECT_FALSE(a.Activate(1));
    // Unlike a miss, a hit on a frozen area leaves no trace: even the world point stays unset.
    EXPECT_EQ(a.globalHitPoint, Vector2(0, 0));
    // The freeze is over at exactly 5 + 0.25, not only after it. Both numbers are exact in binary,
    // so the test can stand right on the boundary.
    engine::Time::time = 5.25f;
    EXPECT_TRUE(a.HitTest(f.World({0, 0}), 1));
    EXPECT_FLOAT_EQ(a.health, 9);
    f.areas->SetAreaEnabled("a", false);
    EXPECT_FALSE(a.Activate(1));
    EXPECT_FLOAT_EQ(a.health, 9);
}

TEST(AreaBodyTest, WeaponFilters) {
    Fixture f;
    engine::GameObject* cartridge = engine::GameObject::Create("cartridge");
    engine::GameObject* flesh = engine::GameObject::Create("Flesh");
    engine::GameObject* other = engine::GameObject::Create("other");
    AreaBody& any = f.Add("any", 100);
    AreaBody& filtered = f.Add("filtered", 100);
    filtered.weapons = {cartridge, flesh};
    f.areas->InitializeAreas();
    Vector2 p = f.World({0, 0});
    // The weapon types carried by one hit. One match among them is enough, whatever else is there,
    // and a null entry matches nothing. An empty list passes the filter.
    struct Case {
        std::vector<const engine::Object*> types;
        bool filteredHit;
    };
    const Case cases[] = {
        {{other, flesh, nullptr}, true},
        {{other, nullptr}, false},
        {{}, true},
    };
    for (const Case& c : cases) {
        // The fixture is shared by all cases, so health is compared with its value just before the
        // hit.
        float before = filtered.health;
        EXPECT_TRUE(any.HitTest(p, 1, c.types));
        EXPECT_EQ(filtered.HitTest(p, 1, c.types), c.filteredHit);
        EXPECT_FLOAT_EQ(filtered.health, before - (c.filteredHit ? 1 : 0));
    }
    EXPECT_TRUE(filtered.HitTest(p, 1, cartridge));
    EXPECT_FALSE(filtered.HitTest(p, 1, other));
    // A single null weapon is refused by a filtered area, whereas the empty list above is let
    // through.
    EXPECT_FALSE(filtered.HitTest(p, 1, static_cast<const engine::Object*>(nullptr)));
    EXPECT_TRUE(any.HitTest(p, 1, other));
}

TEST(AreaBodyTest, ListenersAreAddedAndRemovedByIdentity) {
    Fixture f;
    AreaBody& a = f.Add("a", 1);
    a.events = {"Head"};
    AreaBody& b = f.Add("b", 1);
    auto* r = f.Reaction("r");
    a.listComps = {r};
    b.listComps = {r, f.part->AddComponent<OtherReaction>()};
    int calls = 0;
    AreaBody::Listener l([&](AreaBody&) { ++calls; });
    f.areas->AddListener("Head", l, AreaBody::EventType::Activate);
    // The chain holds nothing but l at this point, so adding l again is dropped and the count
    // stays 1.
    f.areas->AddListener("Head", l, AreaBody::EventType::Activate);
    EXPECT_EQ(a.onActivationListener.count(), 1);
    // b has no "Head" event, so adding by event name passes it by.
    EXPECT_TRUE(b.onActivationListener.empty());
    // An identity given by owner and tag: a rebuilt callback is the same listener.
    AreaBody::Listener again(&calls, 1, [&](AreaBody&) { calls += 10; });
    a.AddListener(again);
    a.AddListener(AreaBody::Listener(&calls, 1, {}));
    EXPECT_EQ(a.onActivationListener.count(), 3);  // inside a longer chain it goes in again
    // Takes out one match only, the last one added. The total of 11 below proves it: l adds 1, and
    // the entry left over is the one that adds 10, not the empty callback.
    a.RemoveListener(AreaBody::Listener(&calls, 1, {}));
    EXPECT_EQ(a.onActivationListener.count(), 2);
    a.Activate(1);
    EXPECT_EQ(calls, 11);
    f.areas->RemoveListener(f.part, again);
    f.areas->RemoveListener("Head", l);
    EXPECT_TRUE(a.onActivationListener.empty());

    ComponentListener<LogReaction> cl([](AreaBody&, LogReaction&) {});
    // r is in the lists of both areas and the call is made three times, yet the listener must end
    // up on it once, or one activation would call it repeatedly.
    for (int i = 0; i < 3; ++i) f.areas->AddComponentListener<LogReaction>(cl, AreaBody::EventType::Activate);
    EXPECT_EQ(r->onActivationListener.Count(cl), 1);
    EXPECT_EQ(r->onActivationListener.count(), 1);
    EXPECT_TRUE(r->onHitListener.empty());
}

TEST(AreaBodyTest, LookupsAndNames) {
    Fixture f;
    AreaBody& a = f.Add("head", 1);
    a.events = {"Head", "Kill"};
    a.position = {0.25f, -1.5f};
    AreaBody& b = f.Add("leg", 1);
    auto* r = f.Reaction("r");
    b.listComps = {r};
    // Part name, area name, then only the first event: "Kill" is left out, and an area without
    // events gets no suffix.
    EXPECT_EQ(a.GetFullName(), "arm.head +Head");
    EXPECT_EQ(b.GetFullName(), "arm.leg");
    EXPECT_EQ(a.ToString(), "arm.(head:0.25;-1.5 [0.5])");
    EXPECT_EQ(f.areas->GetArea("arm.head +Head"), &a);
    EXPECT_EQ(f.areas->GetAreaByEvent("Kill"), &a);
    EXPECT_EQ(f.areas->GetAreaById(b.id), &b);
    EXPECT_EQ(f.areas->GetAreaByComponent(r), &b);
    EXPECT_FALSE(f.areas->HasAreaEvent("kill"));
    // The first argument is the name of the area's part, "arm"; the body that holds the list does
    // not count.
    EXPECT_TRUE(a.HasEvent("arm", "Head"));
    EXPECT_FALSE(a.HasEvent("body", "Head"));
    AreaBody unnamed;
    EXPECT_EQ(unnamed.name, "area" + std::to_string(unnamed.id));
    AreaBody longName(std::string(50, 'x'));
    longName.transform = f.part->transform();
    // The flag asks for a shortened name: the 50 letters are cut to 34, which with "arm." makes 38
    // characters.
    EXPECT_EQ(longName.GetFullName(true), "arm." + std::string(34, 'x'));
    EXPECT_NEAR(a.GetGlobalPosition().x, f.World(a.position).x, 1e-5f);
    // Takes the short area name, while GetArea above was given the full one.
    EXPECT_EQ(f.areas->Activate("leg"), true);
    EXPECT_EQ(f.areas->Activate("none"), false);
}

TEST(AreaBodyTest, ResetHealth) {
    Fixture f;
    AreaBody& a = f.Add("a", 5);
    a.healthTotal = 3;
    f.areas->InitializeAreas();
    a.Activate(5);
    a.enabled = false;
    // Without a value, the reset goes back to the health and budget taken at set-up, 5 and 3, and
    // switches the area on again.
    a.ResetHealth();
    EXPECT_TRUE(a.enabled);
    EXPECT_FLOAT_EQ(a.health, 5);
    EXPECT_FLOAT_EQ(a.healthTotal, 3);
    // With a value, both starting numbers are replaced, so the budget becomes 8 as well and the
    // old 3 is gone.
    a.ResetHealth(8);
    EXPECT_FLOAT_EQ(a.startHealth, 8);
    EXPECT_FLOAT_EQ(a.startHealthTotal, 8);
    EXPECT_FLOAT_EQ(a.healthTotal, 8);
}

TEST(AreaBodyTest, ClonedBodyKeepsItsOwnAreas) {
    Fixture f;
    AreaBody& a = f.Add("a", 1);
    a.listComps = {f.Reaction("r")};
    engine::GameObject* copy = engine::Instantiate(f.root);
    auto* list = copy->GetComponent<AreaBodyList>();
    // Asserted, not just expected, because the lines below read element 0.
    ASSERT_EQ(list->list.size(), 1u);
    engine::Transform* arm = copy->transform()->Find("arm");
    // Each link must point into the copy. If one still led to the original, a hit on the copy
    // would be tested against the wrong arm or run the wrong reaction.
    EXPECT_EQ(list->list[0].transform.get(), arm);
    EXPECT_EQ(list->list[0].parentManager.get(), list);
    EXPECT_EQ(list->list[0].listComps[0].get(), arm->gameObject()->GetComponent<LogReaction>());
}
