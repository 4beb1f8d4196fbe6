// The musket family's shot work: the choice of shot animation, the chamber animation step and
// its pause, unlimited ammunition, the laser switch, and the rifle's belt feed.
#include <gtest/gtest.h>

#include <set>

#include "WeaponTestSupport.h"
#include "engine/time/Time.h"
#include "game/core/AnimatorCurve.h"
#include "game/Weapon/Musket.h"
#include "game/Weapon/RifleWithMagazine.h"
#include "game/Weapon/WeaponLaserLine.h"
#include "game/Weapon/WeaponSceneState.h"

using namespace game;
using namespace weapontest;

namespace {

// Fixture for the shot work of muskets and rifles. Most tests here skip the trigger and fire
// through FireAgain, so that what a shot does to the animation, the chamber and the magazine can
// be read shot by shot.
class MusketRules : public ::testing::Test {
protected:
    void SetUp() override {
        ResetRegistry();
        cartridge = MakeCartridge();
    }
    void TearDown() override {
        ResetRegistry();
        // The laser option is a static shared by all weapons; a test that leaves it off would
        // change the ones that follow.
        WeaponHandBase::laserSight = true;
    }
    void FireAgain(WeaponHandBase* w) {
        // Shot is called without asking IsTriggerShot, and the pause is wiped first. A loop can
        // thus fire many rounds within one frame, with no released frames between them.
        w->pauseShot = 0;
        w->Shot(5);
    }
    engine::TestWorld world{21};
    std::unique_ptr<WeaponBulletLine> cartridge;
};

TEST_F(MusketRules, ShotAnimationChoice) {
    auto clip = MakeClip({{"fire", 0, 0}, {"a", 1, 3}, {"b", 5, 7}, {"c", 9, 11}});
    struct Case {
        std::vector<std::string> names;
        bool alternates;
    };
    for (const Case& c : {Case{{"a", "b"}, true}, Case{{"a", "b", "c"}, false}}) {
        auto* m = MakeWeapon<Musket>(cartridge.get(), nullptr, [&](Musket& w) {
            w.animationClip = clip;
            // 100 rounds for 30 shots keep the chamber from running empty, so no reload animation
            // gets between the picks.
            w.bulletsChamber = 100;
            // A step of 1 gives each shot its own animation; with a larger step some shots would
            // leave idAnimationShot as it was.
            w.chamberAnimationStep = 1;
            for (auto& n : c.names) w.shotAnimations.push_back(NameAnimationFire{n, nullptr, 0});
        });
        world.Step(1);
        std::vector<int> picks;
        for (int i = 0; i < 30; ++i) {
            FireAgain(m);
            picks.push_back(m->idAnimationShot);
        }
        if (c.alternates) {
            // Two animations take turns from the first one on: 0, 1, 0, 1.
            for (size_t i = 0; i < picks.size(); ++i) EXPECT_EQ(picks[i], static_cast<int>(i % 2));
        } else {
            // The set shows that each of the three indices came up, not in what order. With 30
            // even draws the chance of missing one is about 3 * (2/3)^30, or 1.6 in 100,000.
            EXPECT_EQ(std::set<int>(picks.begin(), picks.end()).size(), 3u) << "drawn at random from all";
        }
        // The weapon hangs under a parent made along with it. Destroying the parent clears the
        // whole rig, so the next case starts without it.
        engine::Object::DestroyImmediate(m->transform()->parent()->gameObject());
    }
}

TEST_F(MusketRules, ChamberAnimationStepAddsItsPause) {
    auto clip = MakeClip({{"fire", 0, 0}, {"shot", 1, 3}, {"reload", 10, 40}});
    auto* m = MakeWeapon<Musket>(cartridge.get(), nullptr, [&](Musket& w) {
        w.animationClip = clip;
        w.bulletsChamber = 4;
        w.chamberAnimationStep = 2;
        w.timeFreezeShot = 0.5f;
        w.shotAnimations = {NameAnimationFire{"shot", nullptr, 0}};
    });
    world.Step(1);
    std::vector<int> played;
    for (int i = 0; i < 4; ++i) {
        // Set back before each shot; otherwise a "shot" left over from the previous round would be
        // counted as played by this one.
        m->animator->SwitchAnimation("fire");
        FireAgain(m);
        const float pause = m->pauseShot - engine::Time::time;
        // The four shots leave 3, 2, 1 and 0 rounds. With a step of 2 the animation belongs to 2
        // and 0: the pause is 0.08 + 0.5 = 0.58 s where it plays and 0.08 s where it does not. At
        // 0 the musket may already count as reloading, and then the other branch records the shot
        // without looking at the pause.
        if (m->currentChamber > 0 || !m->isReloading()) {
            if (m->animator->currentAnimation == "shot") played.push_back(m->currentChamber);
            EXPECT_NEAR(pause, m->animator->currentAnimation == "shot" ? 0.58f : 0.08f, 1e-4) << i;
        } else {
            played.push_back(m->currentChamber);  // the last shot: the reload follows the animation
        }
    }
    EXPECT_EQ(played, (std::vector<int>{2, 0}));
}

TEST_F(MusketRules, UnlimitedAmmunitionNeverReloads) {
    auto clip = MakeClip({{"fire", 0, 0}, {"reload", 10, 40}});
    FakeHolder* holder = nullptr;
    auto* m = MakeWeapon<Musket>(cartridge.get(), &holder, [&](Musket& w) {
        w.animationClip = clip;
        w.bulletsChamber = 3;
        w.infiniteAmmo = true;
    });
    world.Step(1);
    // The chamber runs 2, 1, 0 and is filled back to 3 at once, twice over. The test then checks
    // both sides of the limit: six shots do not pass 2 x 3, the seventh does.
    for (int i = 0; i < 6; ++i) FireAgain(m);
    EXPECT_FALSE(m->isFiredWithoutReload()) << "6 is not more than 2 x 3";
    FireAgain(m);
    EXPECT_TRUE(m->isFiredWithoutReload());
    EXPECT_EQ(holder->reloadStarts, 0);
    EXPECT_EQ(m->currentChamber, 2) << "3, 2, 1, refilled at 0: 7 shots leave 2";
}

TEST_F(MusketRules, LaserIsDestroyedWhenTheOptionIsOff) {
    for (bool option : {true, false}) {
        WeaponHandBase::laserSight = option;
        WeaponLaserLine* line = nullptr;
        auto* m = MakeWeapon<Musket>(cartridge.get(), nullptr, [&](Musket& w) {
            // The laser is added during setup, so it is already on the weapon when its start reads
            // the option in the step below.
            line = w.gameObject()->AddComponent<WeaponLaserLine>();
            line->start = {0.5f, 0.1f, 0};
        });
        world.Step(1);
        EXPECT_EQ(static_cast<bool>(m->laser), option);
        EXPECT_EQ(m->laserStartPosition == engine::Vector3(0.5f, 0.1f, 0), option);
        if (option) {
            // The line pointer may be followed in this branch alone: with the option off the
            // weapon has destroyed the component.
            EXPECT_FALSE(line->enabled()) << "off until the weapon is ready to aim";
            world.Step(6);
            EXPECT_TRUE(m->laser->enabled()) << "shown once the holder is ready";
        }
        engine::Object::DestroyImmediate(m->transform()->parent()->gameObject());
    }
}

TEST_F(MusketRules, RifleBeltFeedAndUnlimitedMagazine) {
    auto* belt = MakeWeapon<RifleWithMagazine>(cartridge.get(), nullptr, [&](RifleWithMagazine& r) {
        r.magazineMax = 10;
        r.beltFeeder = true;
    });
    world.Step(1);
    belt->currentChamber = 0;
    // Ten rounds are offered to an empty chamber. One moves up at once and 9 stay in the belt, so
    // the total is kept.
    belt->SetCartridges(nullptr, nullptr, nullptr, 10, 0);
    EXPECT_EQ(belt->currentChamber, 1) << "a full belt loads the chamber at once";
    EXPECT_EQ(belt->currentMagazine, 9);

    auto* rifle = MakeWeapon<RifleWithMagazine>(cartridge.get(), nullptr, [&](RifleWithMagazine& r) {
        r.magazineMax = 3;
        r.infiniteAmmo = true;
    });
    world.Step(1);
    // Ten shots are more than three times the magazine of 3, so the loop passes the point of
    // running dry several times.
    for (int i = 0; i < 10; ++i) {
        FireAgain(rifle);
        EXPECT_GT(rifle->currentMagazine, 0) << i;
        EXPECT_EQ(rifle->currentChamber, 1) << i;
    }
}

// A rifle handed the carried state before its own start (the level's order) ends as one that
// started alone: the chambered round came out of the magazine it counts. A new pattern loads
// into the magazine.
TEST_F(MusketRules, RifleCartridgesFromTheCarriedStateAndFromANewPattern) {
    auto ap = MakeCartridge();
    auto slug = MakeCartridge();
    WeaponCartridge* A = cartridge.get();
    WeaponCartridge* B = ap.get();
    WeaponCartridge* C = slug.get();
    for (const bool handedOver : {false, true}) {
        auto* rifle = MakeWeapon<RifleWithMagazine>(cartridge.get(), nullptr, [&](RifleWithMagazine& r) {
            r.magazineMax = 4;
            r.cartridgesList = {A, B};
        });
        // An empty state is handed over before the start. It carries no ammunition, so the rifle
        // has to end up exactly as in the pass without it.
        if (handedOver) WeaponSceneState{}.OnSelectWeapon(rifle);
        world.Step(1);
        EXPECT_EQ(rifle->currentMagazine, 3) << handedOver;
        // The pattern A, B fills four places as A B A B. The first goes to the chamber and leaves
        // a null, and three rounds remain to be counted.
        EXPECT_EQ(rifle->magazineCartridgeList, (CartridgeList{nullptr, B, A, B})) << handedOver;
        EXPECT_EQ(rifle->chamberCartridgeList, (CartridgeList{A})) << handedOver;

        rifle->SetCartridges(CartridgeList{C});
        // A later pattern fills all four places, since the chamber is already taken and needs
        // nothing from the magazine. The rifle then holds five rounds, with the old A still to be
        // fired first.
        EXPECT_EQ(rifle->magazineCartridgeList, (CartridgeList{C, C, C, C})) << handedOver;
        EXPECT_EQ(rifle->currentMagazine, 4) << handedOver;
        EXPECT_EQ(rifle->cartridgesList, (CartridgeList{C})) << handedOver;
        EXPECT_EQ(rifle->chamberCartridgeList, (CartridgeList{A})) << "the chambered round stays";
        engine::Object::DestroyImmediate(rifle->transform()->parent()->gameObject());
    }
}

}  // namespace

// A magazine pattern handed to a rifle before its own start (the store's, at a level's start)
// is its first load: the chambered round is the pattern's first, the magazine holds the rest.
TEST_F(MusketRules, APatternHandedBeforeTheStartIsTheFirstLoad) {
    auto ap = MakeCartridge();
    WeaponCartridge* A = cartridge.get();
    WeaponCartridge* B = ap.get();
    auto* rifle =
        MakeWeapon<RifleWithMagazine>(cartridge.get(), nullptr, [&](RifleWithMagazine& r) { r.magazineMax = 4; });
    // Update returns the state, so the calls can be chained on a temporary. That temporary is gone
    // at the end of this line, before the start runs in the next step, so the rifle must have
    // taken over the pattern by then.
    WeaponSceneState{}.Update(CartridgeList{B, A, B, B}).OnSelectWeapon(rifle);
    world.Step(1);
    EXPECT_EQ(rifle->chamberCartridgeList, (CartridgeList{B}));
    // Four places and a pattern of four make exactly one pass: B in the chamber, then A, B, B
    // behind the null it left.
    EXPECT_EQ(rifle->magazineCartridgeList, (CartridgeList{nullptr, A, B, B}));
    EXPECT_EQ(rifle->currentMagazine, 3);
    EXPECT_EQ(rifle->cartridgesList, (CartridgeList{B, A, B, B}));
}
