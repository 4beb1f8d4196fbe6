// The zombie as the game sees it: the corpse ring, draw order, the player's kick over ragdolls,
// its blows, the fade-in, the health table, the four ways a bullet meets the body, the
// knock-down, what a hit pays in the step of death, and the hit colliders of a blow.
#include <cmath>

#include "ZombieTestSupport.h"
#include "engine/anim/Animator.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "game/Area/AreaBodyList.h"
#include "game/zombies/PlayAnimatorLayer.h"

using namespace game;
using engine::Vector2;
using engine::Vector3;
using zombietest::ZombieWorld;

namespace {

// Returns the first trigger collider on the part's own object; solid colliders there are skipped.
// The result is null when the part has no trigger, and callers such as HitOn dereference it at
// once, so pass only parts that carry one.
engine::Collider2D* HitCollider(engine::Transform* part) {
    for (engine::Collider2D* c : part->gameObject()->GetComponents<engine::Collider2D>())
        if (c->isTrigger()) return c;
    return nullptr;
}

// Builds the hit by hand instead of casting a ray. The point is in world space and localPoint is
// the same point in the collider's own space, so both describe one spot. The bullet flies towards
// +x and scaleDamage is 1, so damage reaches the zombie unscaled. The collider must not be null;
// the cartridge may be. Hits built in the same frame share one idShot, because the id is the frame
// count.
HitBullet HitOn(ZombieInHome* z, engine::Collider2D* c, Vector2 point, float damage, bool pierce, WeaponCartridge* k) {
    HitBullet h;
    h.raycastHit.collider = c;
    h.raycastHit.point = point;
    h.raycastHit.transform = c->transform();
    h.localPoint = c->transform()->InverseTransformPoint({point.x, point.y, 0});
    h.damage = damage;
    h.scaleDamage = 1;
    h.hasDamageMaterial = pierce;
    h.bullet.rayDirection = {1, 0};
    h.impulseDirection = {1, 0};
    h.cartridge = k;
    h.entity = z;
    h.idShot = engine::Time::frameCount;
    return h;
}

// Matches by game object, because the entry may refer to another component of the part than the
// transform passed in. The pointer leads into triggetHealth itself, so it shows later changes to
// the entry but holds only as long as that list is not resized.
PartBodyDamage* EntryOf(ZombieInHome* z, engine::Transform* part) {
    for (auto& e : z->triggetHealth)
        if (e.partBody && e.partBody->gameObject() == part->gameObject()) return &e;
    return nullptr;
}

// The middle of the world-space bounds, with z dropped. Tests aim here so that the point lies on
// the collider wherever the pose has put it.
Vector2 Centre(engine::Collider2D* c) {
    const Vector3 m = c->bounds().center;
    return {m.x, m.y};
}

}  // namespace

TEST_F(ZombieWorld, SeventhCorpsePushesTheOldestCorpseOut) {
    // Kept as ObjectRef rather than raw pointers, since a reference tests false once its object is
    // destroyed. That is how the test sees the first corpse go without touching freed memory.
    std::vector<engine::ObjectRef<ZombieInHome>> z;
    for (int i = 0; i < 7; ++i) z.push_back(Make(2.0f + 1.5f * static_cast<float>(i)));
    world.Step();
    for (int i = 0; i < 6; ++i) z[static_cast<size_t>(i)]->Death();
    world.Step();
    // The newest corpse sits in slot 0 and the others move back by one: after six deaths slot 0
    // holds z[5] and slot 5 holds z[0], which is next to be pushed out.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(ZombieInHome::deadRagdolls[static_cast<size_t>(i)].get(), z[static_cast<size_t>(5 - i)].get());
    engine::GameObject* oldest = z[0]->gameObject();
    (void)oldest;
    // The seventh death takes slot 0, so z[1] moves from slot 4 to slot 5 and z[0] has no slot
    // left. The step afterwards lets the destruction take effect before the reference is tested.
    z[6]->Death();
    world.Step();
    EXPECT_FALSE(z[0]) << "the oldest corpse's object goes";
    EXPECT_EQ(ZombieInHome::deadRagdolls[0].get(), z[6].get());
    EXPECT_EQ(ZombieInHome::deadRagdolls[5].get(), z[1].get());
    // Removing a corpse takes nothing off the count: seven deaths stay seven kills though six
    // bodies remain.
    EXPECT_EQ(ZombieInHome::kills, 7);
    for (int i = 1; i < 7; ++i) EXPECT_TRUE(z[static_cast<size_t>(i)]);
}

TEST_F(ZombieWorld, RingSizeFromTheOptionsNeverLeavesAnEmptyRing) {
    struct Case {
        int asked, slots;
    };
    // Sizes below 1 are raised to 1: both 0 and -4 give one slot. The size is checked on both
    // ragdoll lists, and a resize leaves the slots of the dead list empty.
    for (Case c : {Case{3, 3}, Case{1, 1}, Case{0, 1}, Case{-4, 1}}) {
        ZombieInHome::SetMaxRagdolls(c.asked);
        EXPECT_EQ(ZombieInHome::maxRagdolls(), c.slots) << c.asked;
        EXPECT_EQ(ZombieInHome::liveRagdolls.size(), static_cast<size_t>(c.slots));
        for (auto& r : ZombieInHome::deadRagdolls) EXPECT_FALSE(r);
    }
    // Shows the raised size at work: a takes the single slot, then b's death pushes a out and b
    // holds slot 0.
    ZombieInHome::SetMaxRagdolls(0);
    engine::ObjectRef<ZombieInHome> a = Make(2), b = Make(4);
    world.Step();
    a->Death();
    b->Death();
    world.Step();
    EXPECT_FALSE(a);
    EXPECT_EQ(ZombieInHome::deadRagdolls[0].get(), b.get());
}

TEST_F(ZombieWorld, AMovingZombieDrawsInOrderOfItsHeight) {
    struct Case {
        float y;
        int order;
    };
    // The expected order is the height without its sign, times 100 and rounded: -3.456 gives
    // 345.6, so 346, and 2.001 gives 200.1, so 200.
    for (Case c : {Case{-3.456f, 346}, Case{2.001f, 200}, Case{0.5f, 50}}) {
        ZombieInHome* z = Make(4);
        world.Step();
        Vector3 p = z->transform()->position();
        p.y = c.y;
        z->transform()->SetPosition(p);
        // -1 cannot come from the height rule, whose results here are positive, so it shows
        // whether a step has written the order.
        z->sortingGroup->SetSortingOrder(-1);
        world.Step();  // standing still: the order is left alone
        EXPECT_EQ(z->sortingGroup->sortingOrder(), -1);
        // A shift in x alone is enough to count as movement; y stays at the case's height, so the
        // expected order still holds.
        p.x -= 0.05f;
        z->transform()->SetPosition(p);
        world.Step();
        EXPECT_EQ(z->sortingGroup->sortingOrder(), c.order) << c.y;
        engine::Object::Destroy(z->gameObject());
        world.Step();
    }
}

TEST_F(ZombieWorld, AKickOfTwoHitsKicksThreeRagdollsOnceAndNoFartherOnes) {
    player.t->SetPosition({0, 0, 0});
    // Four ragdolls lie within reach and one far out at x = 9. With a limit of 2 the kick takes
    // three, so one of the four near ones must be left over and the count shows the limit rather
    // than the reach.
    std::vector<ZombieInHome*> near{Make(1.5f), Make(2.5f), Make(3.0f), Make(2.0f)};
    ZombieInHome* far = Make(9);
    world.Step();
    for (ZombieInHome* z : near) z->Death();
    far->Death();
    int hits = 0;
    const auto count = [&hits] { ++hits; };
    // The third argument identifies the kick and is kept in idPlayerStrike. The callback runs once
    // for each ragdoll kicked, while the return value speaks of living zombies, so three kicked
    // ragdolls still give false.
    EXPECT_FALSE(ZombieInHome::PlayerStrike(player.t, 2, 7.0f, count)) << "no living zombie took the kick";
    EXPECT_EQ(hits, 3);
    EXPECT_EQ(ZombieInHome::idPlayerStrike, 7.0f);
    int kicked = 0;
    // Speed along x above 2 is taken as the mark of a kicked body. The player stands at x = 0 with
    // the ragdolls to the right, so a kick pushes them towards +x.
    for (ZombieInHome* z : near) kicked += z->bodyRigidbody->velocity().x > 2 ? 1 : 0;
    EXPECT_EQ(kicked, 3);
    EXPECT_LT(far->bodyRigidbody->velocity().x, 2);
    EXPECT_TRUE(near[3]->IsInvoking("RagdollDisableTry"));

    hits = 0;
    // Reuses id 7, so the kick counts as already spent. The calls after it use the new ids 8 and
    // 9; otherwise the repeated id, and not the limit of -1 or the null player, could be what
    // stops them.
    ZombieInHome::PlayerStrike(player.t, 2, 7.0f, count);
    EXPECT_EQ(hits, 0) << "the same kick on a later frame";
    ZombieInHome::PlayerStrike(player.t, -1, 8.0f, count);
    EXPECT_EQ(hits, 0) << "a kick of no hits";
    EXPECT_FALSE(ZombieInHome::PlayerStrike(nullptr, 2, 9.0f, count)) << "no player";
    EXPECT_EQ(hits, 0);
}

TEST_F(ZombieWorld, AKickPassesOverATiltedRagdoll) {
    ZombieInHome* z = Make(2);
    world.Step();
    z->Death();
    // Tilted after Death and with no step before the kick, so physics cannot move the body out of
    // this angle before PlayerStrike looks at it.
    z->bodyRigidbody->transform()->SetEulerAngles({0, 0, 60});
    int hits = 0;
    ZombieInHome::PlayerStrike(player.t, 2, 3.0f, [&hits] { ++hits; });
    EXPECT_EQ(hits, 0);
}

TEST_F(ZombieWorld, TheBlowFollowsPoseDistanceAndClub) {
    struct Case {
        const char* name;
        float zombieX;
        std::function<void(ZombieInHome&)> pose;
        // The blow the player should receive, as a share of a plain standing blow of 1. A negative
        // value means that no blow may arrive.
        float expected;  // < 0: no blow
        bool club = false;
    };
    const std::vector<Case> cases = {
        {"standing within reach", 2.5f, [](ZombieInHome&) {}, 1.0f},
        {"standing out of reach", 4.5f, [](ZombieInHome&) {}, -1},
        {"player on the zombie's right", -2.0f, [](ZombieInHome&) {}, 1.0f},
        {"crouching", 2.5f,
         [](ZombieInHome& z) {
             // Lowers the trunk by 1 and leaves it upright, so height alone makes this a crouch
             // and halves the blow.
             Vector3 p = z.body->localPosition();
             z.body->SetLocalPosition({p.x, p.y - 1.0f, 0});
         },
         0.5f},
        {"lying", 2.5f,
         [](ZombieInHome& z) {
             // A low trunk turned by 90 degrees counts as lying. The expected 0.25 is the
             // damageLieDown value given to each zombie in the loop below.
             z.body->SetLocalPosition({0, 0.3f, 0});
             z.body->SetEulerAngles({0, 0, -90});
         },
         0.25f},
        {"both arms lost", 2.5f, [](ZombieInHome& z) { z.animator->SetBool("destroyArmEvery", true); }, 0.5f},
        {"club in hand", 2.5f, [](ZombieInHome& z) { z.damageBatScale = 2; }, 2.0f, true},
        {"club gone", 2.5f,
         [](ZombieInHome& z) {
             // The scale of 2 stays set while the club object goes, so the expected 1 shows that
             // the scale needs a living club. DestroyImmediate is used because the strike follows
             // in the same frame.
             z.damageBatScale = 2;
             engine::Object::DestroyImmediate(z.bat.get());
         },
         1.0f, true},
    };
    for (const Case& c : cases) {
        player.blows.clear();
        ZombieInHome* z = Make(c.zombieX, [](ZombieInHome& zz) { zz.damageLieDown = 0.25f; }, {0, false, c.club});
        world.Step(2);
        // The pose is set after the steps and the strike follows directly. A step in between would
        // let the animator or physics alter the pose before the blow is worked out.
        c.pose(*z);
        const int before = ZombieInHome::countHandStrike;
        z->AttackStrike();
        // The strike is counted even in the out-of-reach case: the counter records strikes made,
        // not blows received.
        EXPECT_EQ(ZombieInHome::countHandStrike, before + 1) << c.name;
        if (c.expected < 0) {
            EXPECT_TRUE(player.blows.empty()) << c.name;
        } else {
            // Stops the test here on a wrong count, because the next line reads the first element.
            ASSERT_EQ(player.blows.size(), 1u) << c.name;
            EXPECT_FLOAT_EQ(player.blows[0], c.expected) << c.name;
        }
        engine::Object::Destroy(z->gameObject());
        world.Step();
    }
}

TEST_F(ZombieWorld, BlowsGoToABarricadeInReachAndAreNotCountedForADeadPlayer) {
    // Stands at x = 1, within reach of the zombie at x = 3, and records what it receives. It lives
    // on this function's stack and the service returns its address, so the service must not be
    // asked for it after this test ends.
    struct Barricade : IZombieBarricade {
        float x = 1;
        std::vector<float> blows;
        Vector3 BarricadePosition() override { return {x, 0, 0}; }
        void OnStrikeZombie(float d) override { blows.push_back(d); }
    } barricade;
    ZombieServices::barricade = [&barricade]() -> IZombieBarricade* { return &barricade; };
    ZombieInHome* z = Make(3.0f, [](ZombieInHome& zz) { zz.damageBarricade = 4; });
    world.Step(2);
    z->AttackStrike();
    ASSERT_EQ(barricade.blows.size(), 1u);
    EXPECT_FLOAT_EQ(barricade.blows[0], 4);
    EXPECT_TRUE(player.blows.empty());

    // With the barricade 8 units away the blow falls to the player. The player is dead, so the
    // strike counter stands still, yet the blow itself is still delivered.
    barricade.x = -5;
    player.dead = true;
    const int before = ZombieInHome::countHandStrike;
    z->AttackStrike();
    EXPECT_EQ(ZombieInHome::countHandStrike, before);
    EXPECT_EQ(player.blows.size(), 1u) << "a barricade out of reach leaves the blow to the player";
}

TEST_F(ZombieWorld, FadeInBlendsEachColourFromBlack) {
    ZombieInHome* z = Make(3);
    z->colorShadowTime = 0.5f;
    auto* r = z->head->gameObject()->GetComponent<engine::SpriteRenderer>();
    const engine::Color c(0.8f, 0.6f, 0.4f, 0.5f);
    // Set before the first step, so the zombie takes this as the colour to blend towards. Its
    // channels differ and its alpha is below 1, which lets the check tell a blend of each channel
    // from a plain tint.
    r->SetColor(c);
    // Recovers the blend factor f from red, then requires the other channels to fit the same f.
    // The start is opaque black, so alpha falls from 1 towards 0.5: at f = 0.5 red is 0.4 and
    // alpha is 0.75.
    auto check = [&](const char* when) {
        const engine::Color got = r->color();
        const float f = got.r / c.r;
        EXPECT_NEAR(got.g, f * c.g, 1e-5f) << when;
        EXPECT_NEAR(got.b, f * c.b, 1e-5f) << when;
        EXPECT_NEAR(got.a, 1.0f + f * (c.a - 1.0f), 1e-5f) << when;
        return f;
    };
    world.Step();
    const float first = check("first frame");
    EXPECT_LT(first, 0.05f);
    // Fifteen steps in all make a quarter second, half of the 0.5 s set above, so f should be near
    // 0.5.
    world.Step(14);
    const float half = check("a quarter second in");
    EXPECT_NEAR(half, 0.5f, 0.05f);
    // Now 35 steps in, past the end of the fade. The last write may fall just short of the full
    // colour, so the test asks for more than 0.9 and then compares later frames with this value
    // instead of with 1.
    world.Step(20);
    const float last = check("after the fade");
    EXPECT_GT(last, 0.9f);
    world.Step(10);
    EXPECT_FLOAT_EQ(r->color().r, last * c.r) << "the fade writes nothing once it is over";
}

TEST_F(ZombieWorld, HealthScaleSetsThePartFactors) {
    // The values set here already show in startHealth and in the part factors below, so Make
    // applies the lambda before those are worked out. The head's factor is start health over part
    // health: 100 / 10 = 10.
    ZombieInHome* z = Make(3, [](ZombieInHome& zz) {
        zz.health = 100;
        for (auto& e : zz.triggetHealth)
            if (e.partBody->gameObject() == zz.head->gameObject()) e.health = 10;
    });
    PartBodyDamage* head = EntryOf(z, z->head.get());
    ASSERT_TRUE(head);
    EXPECT_FLOAT_EQ(z->startHealth, 100);
    EXPECT_FLOAT_EQ(head->scaleDamage, 10);
    world.Step(2);
    z->OnSwitchTriggers(true);
    engine::Collider2D* hc = HitCollider(z->head.get());
    // The factor multiplies the bullet's damage: 2.5 x 10 = 25, which leaves 75 of 100.
    z->OnHitBullet(HitOn(z, hc, Centre(hc), 2.5f, false, nullptr));
    EXPECT_FLOAT_EQ(z->health, 75);

    // Scales the current health, not the first start health: 75 x 0.5 = 37.5, which becomes the
    // new start. The head's own 10 is halved to 5, so its factor is 37.5 / 5 = 7.5.
    z->SetScaleHealth(0.5f);
    EXPECT_FLOAT_EQ(z->health, 37.5f);
    EXPECT_FLOAT_EQ(head->scaleDamage, 7.5f) << "the factors follow the new start health per half part health";

    // A part priced at 0, or a scale of 0, gives no factor instead of an endless one.
    head->health = 0;
    z->SetScaleHealth(1);
    EXPECT_FLOAT_EQ(head->scaleDamage, 0);
    z->SetScaleHealth(0);
    EXPECT_FLOAT_EQ(z->health, 0);
    for (auto& e : z->triggetHealth) EXPECT_TRUE(std::isfinite(e.scaleDamage));
    // Taken before the killing damage, so the check below does not depend on what the zombie's own
    // reference holds after death.
    engine::Animator* animator = z->animator.get();
    // Start health is 0 here, so a plain health ratio would divide by zero. The animator must
    // still get 0 for healthScale.
    z->HealthDamage(1, nullptr);
    EXPECT_TRUE(z->isDead);
    EXPECT_FLOAT_EQ(animator->GetFloat("healthScale"), 0);
}

TEST_F(ZombieWorld, TheFourWaysABulletMeetsAnArmouredBody) {
    zombietest::RecordingEffects effects;
    WeaponCartridge cartridge;
    cartridge.effectsHits = &effects;
    // Set inside the setup lambda to the area that the zombie stores, not to the local copy. It
    // points into the zombie's area list, so it is good only while that list keeps its elements in
    // place.
    AreaBody* probe = nullptr;
    ZombieInHome* z = Make(3,
                           [&](ZombieInHome& zz) {
                               zz.health = 100;
                               // An area that only hits that reach the flesh can pass.
                               AreaBody a("probe");
                               a.transform = zz.body;
                               a.shape = AreaShape::Box;
                               a.boxSize = {4, 4};
                               a.health = 1000;
                               a.weapons = {zz.materialBody.get()};
                               probe = &zz.areas()->Add(a);
                           },
                           {0, true, false});
    world.Step(2);
    z->OnSwitchTriggers(true);
    engine::Collider2D* torso = HitCollider(z->body.get());
    engine::Collider2D* head = HitCollider(z->head.get());
    ASSERT_EQ(torso->sharedMaterial()->name(), "Armor");
    const Vector2 spot = Centre(torso);
    // 0.35 above the hole that the second case makes, far enough off that the armour there still
    // counts as whole.
    const Vector2 elsewhere = spot + Vector2{0, 0.35f};

    struct Case {
        const char* name;
        engine::Collider2D* collider;
        Vector2 point;
        bool pierce;
        std::vector<std::string> effects;
        bool losesHealth, pays, probeHit;
        int holes;
    };
    // The order matters, since the cases share one zombie. The second shot pierces the armour and
    // records the hole, the third passes through that hole without piercing, and the fourth lands
    // beside it and is stopped. A piercing hit shows both effects and costs health but pays no
    // score.
    const std::vector<Case> cases = {
        {"flesh", head, Centre(head), false, {"Flesh"}, true, true, true, 0},
        {"pierced armour", torso, spot, true, {"Armor", "Flesh"}, true, false, true, 1},
        {"through the recorded hole", torso, spot, false, {"Flesh"}, true, true, true, 1},
        {"stopped by the armour", torso, elsewhere, false, {"Armor"}, false, false, false, 1},
    };
    for (const Case& c : cases) {
        effects.materials.clear();
        const size_t paidBefore = player.scoreShares.size();
        const float healthBefore = z->health, probeBefore = probe->health;
        z->OnHitBullet(HitOn(z, c.collider, c.point, 1, c.pierce, &cartridge));
        EXPECT_EQ(effects.materials, c.effects) << c.name;
        EXPECT_EQ(z->health < healthBefore, c.losesHealth) << c.name;
        EXPECT_EQ(player.scoreShares.size() > paidBefore, c.pays) << c.name;
        EXPECT_EQ(probe->health < probeBefore, c.probeHit) << c.name;
        int holes = 0;
        // A slot with id 0 is free, so counting the other ids gives the number of recorded holes.
        // Neither the shot through the hole nor the stopped one may add another.
        for (int id : z->armorHoleColliderList) holes += id != 0 ? 1 : 0;
        EXPECT_EQ(holes, c.holes) << c.name;
    }
    EXPECT_EQ(z->armorHoleColliderList[0], torso->gameObject()->GetInstanceID());
}

TEST_F(ZombieWorld, ABulletKnocksTheZombieDownOnceAtItsRagdollHealth) {
    ZombieInHome* z = Make(3, [](ZombieInHome& zz) { zz.health = 100; });
    // Pain transitions can throw the body down too. With the list empty, a fall in this test can
    // come only from the health rule.
    z->gameObject()->GetComponent<PlayAnimatorLayer>()->playPainTransitions.clear();
    world.Step(3);
    z->OnSwitchTriggers(true);
    engine::Collider2D* torso = HitCollider(z->body.get());
    // Each torso hit of 1 costs 10 health, so four leave 60, still above half of 100. The fifth
    // brings it to 50 and the zombie falls.
    for (int i = 0; i < 4; ++i) z->OnHitBullet(HitOn(z, torso, Centre(torso), 1, false, nullptr));
    EXPECT_FLOAT_EQ(z->health, 60);
    EXPECT_FALSE(z->isRagdoll);
    z->OnHitBullet(HitOn(z, torso, Centre(torso), 1, false, nullptr));
    EXPECT_TRUE(z->isRagdoll) << "at half its start health";
    // The threshold is cleared when it is used, which is why the hits after getting up, from 50
    // down to 30, cause no second fall.
    EXPECT_FLOAT_EQ(z->ragdollHealth, 0);
    EXPECT_FLOAT_EQ(z->ragdollLiveStartTime, 4);
    EXPECT_EQ(z->ragdollMoveBody.get(), z->headRigidbody.get());

    world.StepSeconds(5.2f);
    ASSERT_FALSE(z->isRagdoll) << "it got up";
    z->OnSwitchTriggers(true);
    for (int i = 0; i < 2; ++i) z->OnHitBullet(HitOn(z, torso, Centre(torso), 1, false, nullptr));
    EXPECT_FLOAT_EQ(z->health, 30);
    EXPECT_FALSE(z->isRagdoll) << "a zombie is knocked down this way once";

    // The spawner's zombies that must not fall.
    ZombieInHome* steady = Make(6, [](ZombieInHome& zz) { zz.health = 100; });
    // Zero must survive the scaling that follows. Health becomes 50 and the part factors keep
    // their size, so four hits take 40 and leave 10: below half of the new start health, yet
    // standing and alive.
    steady->ragdollHealth = 0;
    steady->SetScaleHealth(0.5f);
    world.Step(3);
    steady->OnSwitchTriggers(true);
    engine::Collider2D* st = HitCollider(steady->body.get());
    for (int i = 0; i < 4; ++i) steady->OnHitBullet(HitOn(steady, st, Centre(st), 1, false, nullptr));
    EXPECT_FALSE(steady->isRagdoll);
    EXPECT_FALSE(steady->isDead);
}

TEST_F(ZombieWorld, AHitInTheStepOfDeathPaysAsOnALivingZombieAndACorpsePaysHalfMoney) {
    WeaponCartridge cartridge;
    // A hit's score share is one part in this many bullets: 1 / 4 = 0.25.
    cartridge.bullets = 4;
    ZombieInHome* z = Make(3, [](ZombieInHome& zz) { zz.health = 100; });
    world.Step(2);
    z->OnSwitchTriggers(true);
    engine::Collider2D* head = HitCollider(z->head.get());
    // No step runs between these hits, so they share one moment of game time. One that lands just
    // after the killing hit still counts as a hit on a living zombie.
    for (int i = 0; i < 4; ++i) z->OnHitBullet(HitOn(z, head, Centre(head), 1, false, &cartridge));
    ASSERT_TRUE(z->isDead);
    EXPECT_EQ(player.scoreShares.size(), 4u) << "the killing hit pays its share too";
    EXPECT_FLOAT_EQ(player.scoreShares.back(), 0.25f);
    EXPECT_EQ(player.moneyAmounts.size(), 3u) << "money until the budget ran out";
    EXPECT_FLOAT_EQ(z->maxScores, 39);

    const float moneyLeft = 40;
    z->money = moneyLeft;
    world.Step(3);  // a later 0.01 s step of game time
    z->OnSwitchTriggers(true);
    z->OnHitBullet(HitOn(z, head, Centre(head), 1, false, &cartridge));
    EXPECT_EQ(player.scoreShares.size(), 4u) << "a corpse pays no score";
    ASSERT_EQ(player.moneyAmounts.size(), 4u);
    EXPECT_FLOAT_EQ(player.moneyAmounts.back(), 0.5f);
    EXPECT_FLOAT_EQ(z->money, 19.5f) << "half of 40 is the budget, 0.5 of it paid";
}

// Fire and rockets pay through the same rule: a live hit counts its damage, scores and money;
// a corpse pays 0.5 out of half the money left.
TEST_F(ZombieWorld, ARocketOnACorpsePaysHalfMoneyAndNoScore) {
    WeaponCartridge cartridge;
    ZombieInHome* z = Make(3, [](ZombieInHome& zz) { zz.health = 100; });
    world.Step(2);
    z->OnSwitchTriggers(true);
    engine::Collider2D* head = HitCollider(z->head.get());
    z->OnFireRocketDamage(30, HitOn(z, head, Centre(head), 30, false, &cartridge));
    ASSERT_EQ(player.damageHits.size(), 1u);
    EXPECT_FLOAT_EQ(player.damageHits[0].first, 30);
    EXPECT_EQ(player.scoreShares.size(), 1u);
    // Taken from the live hit rather than written as a number, so the check below measures only
    // what the corpse adds.
    const size_t livePayouts = player.moneyAmounts.size();

    z->Death();
    world.Step(3);  // a later 0.01 s step of game time: a corpse
    // A round budget makes the sum easy to follow: half of 40 is 20, and paying 0.5 leaves 19.5.
    z->money = 40;
    z->OnSwitchTriggers(true);
    z->OnFireRocketDamage(30, HitOn(z, head, Centre(head), 30, false, &cartridge));
    EXPECT_EQ(player.damageHits.size(), 1u) << "a corpse counts no damage";
    EXPECT_EQ(player.scoreShares.size(), 1u) << "a corpse pays no score";
    ASSERT_EQ(player.moneyAmounts.size(), livePayouts + 1);
    EXPECT_FLOAT_EQ(player.moneyAmounts.back(), 0.5f);
    EXPECT_FLOAT_EQ(z->money, 19.5f);
}

TEST_F(ZombieWorld, BlowCollidersAreHittableOnlyInTheirAnimationWindow) {
    ZombieInHome* z = Make(3);
    world.Step(2);
    std::vector<engine::Collider2D*> hands;
    for (auto& c : z->animationTriggers.at(0).triggers) hands.push_back(c.get());
    ASSERT_EQ(hands.size(), 2u);
    AreaBody* handArea = nullptr;
    // Finds the damage area that sits on the first hand's transform. It must switch together with
    // the collider, or a hit could meet one without the other.
    for (AreaBody& a : z->areas()->list)
        if (a.transform.get() == hands[0]->transform()) handArea = &a;
    ASSERT_TRUE(handArea);
    engine::Collider2D* torso = HitCollider(z->body.get());

    struct Case {
        const char* state;
        float time;
        bool on;
    };
    // Only the fraction of the state time counts: 3.3 is 0.3 into the fourth cycle and lies in the
    // window, while 1.9 is 0.9 and lies past it. The first case has a fitting time but another
    // state, so the hands stay off.
    for (Case c : {Case{"Идти", 0.5f, false}, Case{"Удар", 0.5f, true}, Case{"Удар", 1.9f, false},
                   Case{"Удар", 3.3f, true}, Case{"Удар", 0.1f, false}}) {
        z->animator->Play(c.state, 0, c.time);
        z->OnSwitchTriggers(true);
        EXPECT_TRUE(torso->enabled()) << c.state << " " << c.time;
        for (engine::Collider2D* h : hands) EXPECT_EQ(h->enabled(), c.on) << c.state << " " << c.time;
        EXPECT_EQ(handArea->enabled, c.on) << c.state << " " << c.time;
    }
    // The last case left the hands off already, so the torso is the part whose change shows here.
    // It stays on through each animation case and goes off only with this call.
    z->OnSwitchTriggers(false);
    EXPECT_FALSE(torso->enabled());
    for (engine::Collider2D* h : hands) EXPECT_FALSE(h->enabled());
}

TEST_F(ZombieWorld, TheStandScaleIsTheTrunkHeightOverItsRestHeight) {
    ZombieInHome* z = Make(4);
    world.Step();
    struct Case {
        float rest, height, scale;
    };
    // A rest height of 0 (bad data) gives the unscaled height rather than a division by zero.
    for (Case c : {Case{2, 1, 0.5f}, Case{2, 3, 1}, Case{2, -1, 0}, Case{0, 0.25f, 0.25f}, Case{0, 2, 1}}) {
        z->startPositionBody.y = c.rest;
        Vector3 p = z->body->localPosition();
        p.y = c.height;
        z->body->SetLocalPosition(p);
        EXPECT_FLOAT_EQ(z->GetStandScale(), c.scale) << c.rest << " " << c.height;
    }
}
