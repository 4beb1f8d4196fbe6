// The shot trace: pellets and their rays, the hit filters and ordering, the damage walk and
// its stops, and the hit record's numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "WeaponTestSupport.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "game/Weapon/WeaponCartridge.h"
#include "game/Weapon/WeaponHandBase.h"

using namespace game;
using namespace weapontest;

namespace {

// Fires from the origin along the x axis at bodies and walls placed at chosen distances. Fire()
// calls the cartridge directly, past the weapon's own Shot(); the hits come back through the
// weapon's onHitBullet event into seen, in the order of delivery. HitsBullet sets how many hits a
// pellet may have and how far apart, so a test opens both wide to show one filter at work, or
// allows a single hit to show which comes first. seen grows until a test clears it. The tests
// outside the fixture check ids, angles, records and stock without firing.
class ShotTrace : public ::testing::Test {
protected:
    void SetUp() override {
        ResetRegistry();
        cartridge = MakeCartridge();
        weapon = MakeWeapon<WeaponHandBase>(cartridge.get());
        weapon->onHitBullet.Add([this](const HitBullet& h) { seen.push_back(h); });
        world.Step(1);
    }
    void TearDown() override { ResetRegistry(); }

    // Angle 0 from the origin makes a body's x its distance. The default aim of 50 lies past the
    // targets meant to be hit; the tests with corpses, where the aim decides, pass their own.
    void Fire(float distToAim = 50) { cartridge->ShotBullet(weapon, {0, 0}, 0, distToAim); }
    std::vector<std::string> HitNames() const {
        std::vector<std::string> out;
        for (const auto& h : seen)
            out.push_back(h.raycastHit.collider ? h.raycastHit.collider->gameObject()->name() : "?");
        return out;
    }

    engine::TestWorld world{7};
    std::unique_ptr<WeaponBulletLine> cartridge;
    WeaponHandBase* weapon = nullptr;
    std::vector<HitBullet> seen;
};

TEST_F(ShotTrace, EveryPelletCastsOneRayThroughAllBodiesOnItsLayers) {
    cartridge->bullets = 12;
    cartridge->angleRandom = 20;
    cartridge->angleSpread = 1;
    cartridge->hitsBullet = HitsBullet(1, 5, 0, 100, ModeHit::FIRST);
    // A height of 6 catches the whole fan: 20 degrees off the axis is about 1.8 up at x = 5,
    // within the 3 above the centre.
    auto* a = MakeBody("a", 3, "Flesh", 0.5f, 6);
    auto* b = MakeBody("b", 5, "Flesh", 0.5f, 6);
    auto* far = MakeBody("far", 60, "Flesh", 0.5f, 60);  // beyond the ray's length
    auto* other = MakeBody("other", 1, "Flesh", 0.5f, 6);
    other->gameObject()->layer = 0;  // not on the body layers
    int32_t expected = ShotBullet::lastId;
    for (int i = 0; i < 12; ++i) NextRunningId(expected);  // one running id per pellet

    Fire();

    EXPECT_EQ(ShotBullet::lastId, expected);
    std::set<int32_t> pellets;
    for (const auto& h : seen) pellets.insert(h.bullet.id);
    EXPECT_EQ(pellets.size(), 12u);
    EXPECT_EQ(a->hitCount, 12);
    EXPECT_EQ(b->hitCount, 12);
    EXPECT_EQ(far->hitCount, 0);
    EXPECT_EQ(other->hitCount, 0);
    // Hit colliders are on only while the shot is traced.
    EXPECT_EQ(a->switchOnCount, 1);
    // Off again, with the owner back at 0: the triggers were switched once around all twelve
    // pellets, not once per pellet.
    EXPECT_FALSE(a->triggerList[0]->enabled());
    EXPECT_EQ(WeaponCartridge::idTriggers, 0);
}

TEST_F(ShotTrace, OneHitPerObjectAndNoneOnItsParentOrChild) {
    cartridge->hitsBullet = HitsBullet(1, 5, 0, 100, ModeHit::FIRST);
    auto* body = MakeBody("body", 3);
    // A second collider on the same object, and one on a child object.
    auto* second = body->gameObject()->AddComponent<engine::BoxCollider2D>();
    // 1.5 wide, it puts this face at 2.25, ahead of the body's own at 2.75: the object offers two
    // ray hits, of which one may be reported.
    second->SetSize({1.5f, 1});
    second->SetIsTrigger(true);
    second->SetSharedMaterial(Material("Flesh"));
    auto* childObj = engine::GameObject::Create("child", body->transform());
    childObj->layer = kBodiesLayer;
    // This is x = 3.6 in the world with the face at 3.45, behind the parent's faces, so the child
    // is met later and dropped as a relative of an object already hit.
    childObj->transform()->SetLocalPosition({0.6f, 0, 0});
    auto* child = childObj->AddComponent<engine::BoxCollider2D>();
    child->SetSize({0.3f, 1});
    child->SetSharedMaterial(Material("Flesh"));
    MakeBody("behind", 6);

    Fire();

    EXPECT_EQ(HitNames(), (std::vector<std::string>{"body", "behind"}));
}

TEST_F(ShotTrace, MuzzleInsideABodyHitsOnlyWhatLiesBehind) {
    cartridge->hitsBullet = HitsBullet(1, 5, 0, 100, ModeHit::FIRST);
    MakeBody("around", 0, "Flesh", 1.0f);
    MakeBody("behind", 4);
    Fire();
    EXPECT_EQ(HitNames(), (std::vector<std::string>{"behind"}));
}

TEST_F(ShotTrace, LivingBodyBehindACorpseIsHitWhenAimedAt) {
    // With a single hit allowed, the record shows which body the trace put first.
    cartridge->hitsBullet = HitsBullet(1, 1, 0, 0, ModeHit::FIRST);
    auto* corpse = MakeBody("corpse", 2);
    auto* living = MakeBody("living", 4);
    corpse->Death();
    world.Step(2);  // an earlier 0.01 s step: the corpse no longer counts as alive

    struct Case {
        float aim;
        const char* first;
    };
    // Front faces at 1.75 and 3.75: the switch lies at 1.75 + 0.25 x 2 = 2.25.
    for (Case c : {Case{3.9f, "living"}, Case{1.8f, "corpse"}}) {
        seen.clear();
        Fire(c.aim);
        ASSERT_EQ(seen.size(), 1u) << c.aim;
        EXPECT_EQ(HitNames()[0], c.first) << "aim " << c.aim;
    }
    EXPECT_EQ(living->hitCount, 1);
    EXPECT_EQ(corpse->hitCount, 1);
}

// A corpse stays out once a living body comes first, though five hits are allowed; the wall behind
// is no body and is kept.
TEST_F(ShotTrace, LivingBodyFirstPassesOverCorpsesBehindIt) {
    cartridge->hitsBullet = HitsBullet(1, 5, 0, 100, ModeHit::FIRST);
    MakeBody("living", 2);
    auto* corpse = MakeBody("corpse", 4);
    MakeBody("living2", 6);
    MakeWall("wall", 8);
    corpse->Death();
    world.Step(2);
    Fire(7);
    EXPECT_EQ(HitNames(), (std::vector<std::string>{"living", "living2", "wall"}));
}

TEST_F(ShotTrace, AimAtACorpseStartsAtTheBodyNearestTheAim) {
    cartridge->hitsBullet = HitsBullet(1, 5, 0, 100, ModeHit::FIRST);
    MakeWall("crate", 1, "Wood");
    auto* c1 = MakeBody("corpse1", 3);
    auto* c2 = MakeBody("corpse2", 6);
    c1->Death();
    c2->Death();
    world.Step(2);
    // The front faces of the corpses lie at 2.75 and 5.75. The second is nearest to 5.9, so the
    // walk begins there and drops what stands before it, the crate included.
    Fire(5.9f);
    EXPECT_EQ(HitNames(), (std::vector<std::string>{"corpse2"}));
}

TEST_F(ShotTrace, MaterialFactorsScaleDamageAndImpulse) {
    cartridge->bullets = 5;
    cartridge->damage = 10;
    cartridge->impulse = 5;
    cartridge->damageMultiply = {
        {Material("Flesh"), 1, 1, 0, 0}, {Material("Armor"), 0.25f, 1, 0, 0}, {Material("Meat"), 2, 1, 0, 0}};
    struct Case {
        const char* material;
        float damage;
        float impulse;
        bool listed;
    };
    // Per pellet: damage 10 / 5 x scale; impulse min(scale, 1.25) x 5 / 5.
    for (Case c : {Case{"Flesh", 2, 1, true}, Case{"Armor", 0.5f, 0.25f, true}, Case{"Meat", 4, 1.25f, true},
                   Case{"Glass", 2, 1, false}}) {
        ResetRegistry();
        seen.clear();
        auto* body = MakeBody(std::string("body-") + c.material, 3, c.material);
        Fire();
        ASSERT_EQ(seen.size(), 5u) << c.material;
        for (const auto& h : seen) {
            EXPECT_FLOAT_EQ(h.damage, c.damage) << c.material;
            EXPECT_FLOAT_EQ(h.impulse, c.impulse) << c.material;
            EXPECT_EQ(h.hasDamageMaterial, c.listed) << c.material;
            EXPECT_FLOAT_EQ(h.impulseDirection.x, h.bullet.rayDirection.x * c.impulse);
            EXPECT_EQ(h.entity, body);
            EXPECT_EQ(h.cartridge, cartridge.get());
            EXPECT_EQ(h.weapon, weapon);
        }
        EXPECT_FLOAT_EQ(body->damageTaken, c.damage * 5) << c.material;
        engine::Object::DestroyImmediate(body->gameObject());
    }
    // The weapon's scale is subject to the same cap as the material's: damage 10 / 5 x 2 = 4,
    // impulse min(2, 1.25) x 5 / 5 = 1.25.
    weapon->damageScale = 2;
    ResetRegistry();
    seen.clear();
    MakeBody("scaled", 3, "Flesh");
    Fire();
    ASSERT_FALSE(seen.empty());
    EXPECT_FLOAT_EQ(seen[0].damage, 4);
    EXPECT_FLOAT_EQ(seen[0].impulse, 1.25f);
}

TEST_F(ShotTrace, WalkStopsOnMaterialOnStopValueAndOnHitCount) {
    struct Case {
        const char* name;
        int numsMax;
        float scaleThrough;
        float stopValue;
        std::vector<float> scales;  // scale of each hit handed out
    };
    // In the second case the hits carry 1 and 0.6; the next would be 0.6 x 0.6 = 0.36, under the
    // stop value 0.5, so it is not handed out. A scaleThrough of 0 ends the walk at the first
    // body.
    const std::vector<Case> cases = {
        {"stopping material", 5, 0.0f, 0.0f, {1}},
        {"stop value", 5, 0.6f, 0.5f, {1, 0.6f}},
        {"hit count", 3, 1.0f, 0.0f, {1, 1, 1}},
        {"one hit", 1, 1.0f, 0.0f, {1}},
    };
    for (const Case& c : cases) {
        ResetRegistry();
        seen.clear();
        std::vector<WeaponTargetBody*> bodies;
        for (int i = 0; i < 5; ++i) bodies.push_back(MakeBody(std::string(c.name) + std::to_string(i), 2.0f + 2 * i));
        cartridge->hitsBullet = HitsBullet(1, c.numsMax, 0, 100, ModeHit::FIRST);
        cartridge->damageMultiply = {{Material("Flesh"), 1, c.scaleThrough, c.stopValue, 0}};
        Fire();
        ASSERT_EQ(seen.size(), c.scales.size()) << c.name;
        for (size_t i = 0; i < seen.size(); ++i) EXPECT_FLOAT_EQ(seen[i].scaleDamage, c.scales[i]) << c.name;
        for (auto* b : bodies) engine::Object::DestroyImmediate(b->gameObject());
    }
}

TEST_F(ShotTrace, HitsWithoutMaterialAreNotCountedAndNoBodyStillReachesWeapon) {
    cartridge->hitsBullet = HitsBullet(1, 2, 0, 100, ModeHit::FIRST);
    // This nearest wall has no material. It uses up none of the two hits, so they go to the wall
    // at 3 and the body at 5, and "last" gets nothing.
    MakeWall("bare", 1, "");
    MakeWall("wall", 3, "Concrete");
    MakeBody("body", 5);
    MakeBody("last", 7);
    Fire();
    ASSERT_EQ(HitNames(), (std::vector<std::string>{"wall", "body"}));
    EXPECT_EQ(seen[0].entity, nullptr);
    // The total equals the second record alone: the hit on the wall, which has no entity, adds
    // nothing to it.
    EXPECT_FLOAT_EQ(weapon->totalDamage, seen[1].damage);
}

TEST_F(ShotTrace, TagFilterKeepsOtherBodiesUntold) {
    cartridge->tagEntity = "Zombie";
    auto* body = MakeBody("person", 3);
    body->gameObject()->tag = "Person";
    Fire();
    // The hit is still reported to the listeners; the tag decides whether the body is told and the
    // damage counted.
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(body->hitCount, 0);
    EXPECT_FLOAT_EQ(weapon->totalDamage, 0);
    body->gameObject()->tag = "Zombie";
    Fire();
    EXPECT_EQ(body->hitCount, 1);
    EXPECT_GT(weapon->totalDamage, 0);
}

TEST_F(ShotTrace, LegSwapFollowsTheSeededCoin) {
    // One hit per pellet: the coin decides which leg takes it.
    cartridge->hitsBullet = HitsBullet(1, 1, 0, 0, ModeHit::FIRST);
    auto* body = MakeBody("zombie", 3, "Flesh", 0.3f);
    auto* legObj = engine::GameObject::Create("leg2");
    legObj->layer = kBodiesLayer;
    legObj->transform()->SetPosition({3.5f, 0, 0});
    auto* leg2 = legObj->AddComponent<engine::BoxCollider2D>();
    leg2->SetSize({0.3f, 2});
    leg2->SetIsTrigger(true);
    leg2->SetSharedMaterial(Material("Flesh"));
    // Being in the list, the leg is switched on for the shot together with the body's own trigger
    // and is looked up as the same body.
    body->triggerList.push_back(leg2);
    body->legs = {body->gameObject(), legObj};
    leg2->SetEnabled(false);

    // Replaying the generator tells which shots should swap.
    int swapped = 0, straight = 0;
    for (int i = 0; i < 20; ++i) {
        seen.clear();
        // A copy: its draws leave the global generator where it is, so the shot makes the same
        // draws again.
        engine::RandomGenerator probe = engine::Random::Global();
        probe.value();  // the pellet's angle draw comes first
        // From 0.5 up the coin swaps the legs, and "leg2" at 3.5 is handed out before the body at
        // 3. The prediction leans on the order of draws, angle then coin; another draw between
        // them would break it.
        const bool expectSwap = probe.value() >= 0.5f;
        Fire();
        ASSERT_EQ(seen.size(), 1u);
        const std::string first = HitNames()[0];
        EXPECT_EQ(first, expectSwap ? "leg2" : "zombie") << i;
        (expectSwap ? swapped : straight)++;
    }
    EXPECT_GT(swapped, 0);
    EXPECT_GT(straight, 0);
    // Without the leg relation the order never changes.
    body->legs.clear();
    for (int i = 0; i < 10; ++i) {
        seen.clear();
        Fire();
        EXPECT_EQ(HitNames()[0], "zombie");
    }
}

TEST_F(ShotTrace, NextGroupKeepsALaterHitOnTheSameBodyOnlyInAnotherGroup) {
    // Distances of later hits lie outside the range rule, so only the group rule keeps them.
    cartridge->hitsBullet = HitsBullet(1, 3, 0, 0.1f, ModeHit::FIRST);
    auto* body = MakeBody("torso", 3, "Flesh", 0.3f);
    auto* armObj = engine::GameObject::Create("arm");
    armObj->layer = kBodiesLayer;
    armObj->transform()->SetPosition({4, 0, 0});
    auto* arm = armObj->AddComponent<engine::BoxCollider2D>();
    arm->SetSize({0.3f, 2});
    arm->SetIsTrigger(true);
    arm->SetSharedMaterial(Material("Flesh"));
    arm->SetEnabled(false);
    body->triggerList.push_back(arm);
    MakeBody("other", 6, "Flesh", 0.3f);

    struct Case {
        std::string torsoGroup, armGroup;
        std::vector<std::string> hits;
    };
    // The arm's face is 1 unit behind the torso's (3.85 against 2.85), past the 0.1 allowed, so it
    // needs the group rule: a named group on the torso and a different one on the arm. An equal
    // group, or none on the torso, drops it. "other" at 6 is dropped by distance in all three
    // cases.
    for (const Case& c :
         {Case{"body", "arms", {"torso", "arm"}}, Case{"body", "body", {"torso"}}, Case{"", "arms", {"torso"}}}) {
        body->groups = {{body->triggerList[0], c.torsoGroup}, {arm, c.armGroup}};
        seen.clear();
        Fire();
        EXPECT_EQ(HitNames(), c.hits) << c.torsoGroup << "/" << c.armGroup;
    }
}

// Up to four hits are allowed and four bodies stand in line, yet these modes hand out one. Forty
// shots collect the names seen; taking the nearest body every time would leave the set at size 1.
TEST_F(ShotTrace, RandomModesDeliverOneHit) {
    for (ModeHit mode : {ModeHit::RANDOM_ONCE, ModeHit::RANDOM_FIRST}) {
        ResetRegistry();
        std::vector<WeaponTargetBody*> bodies;
        for (int i = 0; i < 4; ++i) bodies.push_back(MakeBody("r" + std::to_string(i), 2.0f + 2 * i));
        cartridge->hitsBullet = HitsBullet(1, 4, 0, 100, mode);
        std::set<std::string> firsts;
        for (int i = 0; i < 40; ++i) {
            seen.clear();
            Fire();
            ASSERT_EQ(seen.size(), 1u);
            firsts.insert(HitNames()[0]);
        }
        EXPECT_GT(firsts.size(), 1u) << "the hit is chosen at random";
        for (auto* b : bodies) engine::Object::DestroyImmediate(b->gameObject());
    }
}

TEST_F(ShotTrace, HitsOfOneShotShareIdShotAndIdsRun) {
    cartridge->bullets = 3;
    cartridge->angleRandom = 5;
    MakeBody("body", 3, "Flesh", 0.5f, 4);
    weapon->Shot(50);
    ASSERT_EQ(seen.size(), 3u);
    const int32_t first = seen[0].idShot;
    for (const auto& h : seen) EXPECT_EQ(h.idShot, first);
    EXPECT_EQ(seen[1].id, seen[0].id + 1);
    // With less than a second on the clock and a shotsCount of 1 this gives 0 + 1000 x 1 = 1000.
    // The world is not stepped before the second shot, so its id is exactly 1000 higher.
    EXPECT_EQ(first, static_cast<int32_t>(std::floor(engine::Time::time)) + 1000 * weapon->shotsCount);
    seen.clear();
    weapon->pauseShot = 0;
    weapon->currentChamber = 1;
    weapon->Shot(50);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen[0].idShot, first + 1000);
}

// The shot angle is where the muzzle points: a holder turned by a negative x scale mirrors the
// weapon's angle a to 180 - a, and the weapon's own axis (the laser's ray) agrees.
TEST_F(ShotTrace, ShotAngleFollowsTheMuzzleOfAMirroredHolder) {
    struct Case {
        float holderScale, weaponAngle, boltAngle, expected;
    };
    // Bolt and weapon angles add up before the mirroring: 180 - (30 + 10) = 140. For -20 the
    // result is 200, the same direction as -160, which is why DeltaAngle compares them.
    for (Case c : {Case{1, 30, 0, 30}, Case{-1, 30, 0, 150}, Case{-1, -20, 0, -160}, Case{-1, 30, 10, 140},
                   Case{1, 30, 10, 40}, Case{-1, 0, 0, 180}}) {
        weapon->transform()->parent()->SetLocalScale({c.holderScale, 1, 1});
        weapon->transform()->SetLocalEulerAngles({0, 0, c.weaponAngle});
        weapon->bolt = {0, 0, c.boltAngle};
        const float angle = weapon->GetGlobalAngle();
        EXPECT_NEAR(engine::Mathf::DeltaAngle(c.expected, angle), 0, 1e-3f)
            << c.holderScale << " " << c.weaponAngle << " " << c.boltAngle;
        if (c.boltAngle == 0) {
            const engine::Vector2 axis = weapon->GetShotDirection();
            EXPECT_NEAR(engine::Mathf::DeltaAngle(c.expected, std::atan2(axis.y, axis.x) * engine::Mathf::Rad2Deg), 0, 1e-3f)
                << "the laser's axis, " << c.holderScale << " " << c.weaponAngle;
        }
    }
}

TEST(ShotIds, RunningIdsStartAtZeroAndWrap) {
    int32_t counter = std::numeric_limits<int32_t>::min();
    EXPECT_EQ(NextRunningId(counter), 0);
    EXPECT_EQ(NextRunningId(counter), 1);
    // The last id is the maximum minus one; after it the count starts over at 0, so the maximum
    // itself is not handed out and ids stay non-negative.
    counter = std::numeric_limits<int32_t>::max() - 2;
    EXPECT_EQ(NextRunningId(counter), std::numeric_limits<int32_t>::max() - 1);
    EXPECT_EQ(NextRunningId(counter), 0) << "the 2147483648-th id wraps";
}

TEST(PelletAngle, EvenSpreadSlicesTheRange) {
    engine::Random::InitState(3);
    const float deg = 57.29578f;
    // The range of 30 plus or minus 15 runs from 45 down to 15. Three slices of 10 have their
    // centres at 40, 30 and 20, and pellet 0 takes the top one. GetAngle returns radians, hence
    // the factor.
    EXPECT_NEAR(WeaponCartridge::GetAngle(30, 15, 1, 0, 3) * deg, 40, 1e-3);
    EXPECT_NEAR(WeaponCartridge::GetAngle(30, 15, 1, 1, 3) * deg, 30, 1e-3);
    EXPECT_NEAR(WeaponCartridge::GetAngle(30, 15, 1, 2, 3) * deg, 20, 1e-3);
    for (int i = 0; i < 50; ++i) {
        const float a = WeaponCartridge::GetAngle(0, 15, 0, 0, 3) * deg;
        EXPECT_GE(a, -15.001f);
        EXPECT_LE(a, 15.001f);
    }
}

TEST(CartridgeRecords, HitsBulletAndMaterialRules) {
    // Counts below 1 are raised to 1 (0 and -3 both give 1), while distances lose their sign (-1
    // gives 1, -2 gives 2).
    HitsBullet h(0, -3, -1, -2, ModeHit::FIRST);
    EXPECT_EQ(h.numsMin, 1);
    EXPECT_EQ(h.numsMax, 1);
    EXPECT_FLOAT_EQ(h.distHitsMin, 1);
    EXPECT_FLOAT_EQ(h.distHitsMax, 2);
    // The rule looks at the gap between two hit distances, both ends included: gaps of 1 and 2 lie
    // in 1 to 2, a gap of 0.5 does not.
    EXPECT_TRUE(h.IsHitRangeDist(3, 4));
    EXPECT_TRUE(h.IsHitRangeDist(3, 5));
    EXPECT_FALSE(h.IsHitRangeDist(3, 3.5f));

    // By name, not by object: a second material object named "Flesh" matches.
    auto flesh2 = engine::PhysicsMaterial2D::Create("Flesh");
    std::vector<PhysicsMaterialMultiply> list = {{Material("Flesh"), 0.5f, 0.7f, 0.2f, 0}};
    EXPECT_FLOAT_EQ(PhysicsMaterialMultiply::GetScaleDamage(flesh2, list).scaleFirst, 0.5f);
    const auto none = PhysicsMaterialMultiply::GetScaleDamage(Material("Glass"), list);
    EXPECT_EQ(none.material, Material("Glass"));
    EXPECT_FLOAT_EQ(none.scaleFirst, 1);
    EXPECT_FLOAT_EQ(none.scaleThrough, 1);
    // A through factor of 0 stops the bullet even at full scale. Otherwise the scale is held
    // against the stop value: 0.1 is under 0.2, while a stop value of 0 lets it pass.
    EXPECT_TRUE(PhysicsMaterialMultiply::StopBullet(1, 0, 0));
    EXPECT_TRUE(PhysicsMaterialMultiply::StopBullet(0.1f, 1, 0.2f));
    EXPECT_FALSE(PhysicsMaterialMultiply::StopBullet(0.1f, 1, 0));
    EXPECT_TRUE(PhysicsMaterialMultiply::StopBullet(0.1f, flesh2, list));
    EXPECT_FALSE(PhysicsMaterialMultiply::StopBullet(0.1f, Material("Glass"), list));
}

TEST(CartridgeStock, LoadAndReturn) {
    WeaponCartridge standard, limited, unlimited;
    limited.totalStockNum = 1;
    EXPECT_EQ(limited.OnAddToWeapon(&standard), &limited);
    EXPECT_EQ(limited.totalStockNum, 0);
    EXPECT_EQ(limited.OnAddToWeapon(&standard), &standard) << "stock 0 loads the default";
    // A refused load must not count down: -1 stands for unlimited stock, and the empty cartridge
    // would turn into an endless one.
    EXPECT_EQ(limited.totalStockNum, 0);
    limited.OnRemoveFromWeapon();
    EXPECT_EQ(limited.totalStockNum, 1);
    EXPECT_EQ(unlimited.OnAddToWeapon(&standard), &unlimited);
    // Giving back must leave -1 alone; raised to 0 it would read as out of stock.
    unlimited.OnRemoveFromWeapon();
    EXPECT_EQ(unlimited.totalStockNum, -1);
}

TEST(CartridgeStart, MissingHitEffectsAreSkipped) {
    struct Effects : IWeaponEffectsHits {
        int starts = 0;
        void StartWeapon() override { ++starts; }
        void OnHitBullet(const HitBullet&, const engine::PhysicsMaterial2D*) override {}
    } effects;
    WeaponBulletLine c;
    c.StartWeapon(nullptr);  // no effects: nothing to start, nothing breaks
    c.effectsHits = &effects;
    c.StartWeapon(nullptr);
    EXPECT_EQ(effects.starts, 1);
    EXPECT_FLOAT_EQ(c.GetScaleScoresBullet(), 1.0f);
}

}  // namespace
