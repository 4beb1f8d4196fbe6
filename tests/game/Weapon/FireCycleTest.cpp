// The fire cycle of the hand-weapon base: trigger edge, chamber, shot pause, recoil, reload
// start and its delay, and the ammunition model's loading rules.
#include <gtest/gtest.h>

#include "WeaponTestSupport.h"
#include "engine/time/Time.h"
#include "game/core/AnimatorCurve.h"
#include "game/Weapon/MeleeWeapon.h"
#include "game/Weapon/Musket.h"
#include "game/Weapon/RifleWithMagazine.h"
#include "game/Weapon/WeaponSceneState.h"

using namespace game;
using namespace weapontest;

namespace {

// Fixture for tests that put one weapon into a small world, move time by world steps and read the
// weapon's public fields. The world supplies the clock that pauses and delayed calls are measured
// against, so a test that wants something to happen later has to step it. The cartridge belongs to
// the fixture; weapons are handed a raw pointer to it.
class FireCycle : public ::testing::Test {
protected:
    void SetUp() override {
        ResetRegistry();
        cartridge = MakeCartridge();
    }
    void TearDown() override {
        ResetRegistry();
        // The time scale is shared by all tests in the process. Restoring it here also covers a
        // test that stops halfway on a failed ASSERT, since TearDown still runs then.
        engine::Time::timeScale = 1;
    }

    // One frame of the player's drive: ask, fire, count.
    template <class W> int Drive(W* w, bool held, int frames) {
        int fired = 0;
        for (int i = 0; i < frames; ++i) {
            // The step comes before the question, so each pass asks at a new frame time. The
            // result counts the frames on which IsTriggerShot said yes, and a call with held =
            // false and one frame serves as a trigger release.
            world.Step(1);
            if (w->IsTriggerShot(held)) {
                w->Shot(10);
                ++fired;
            }
        }
        return fired;
    }

    engine::TestWorld world{11};
    std::unique_ptr<WeaponBulletLine> cartridge;
};

TEST_F(FireCycle, SemiAutomaticNeedsARelease) {
    auto* rifle = MakeWeapon<RifleWithMagazine>(cartridge.get(), nullptr, [](RifleWithMagazine& r) {
        // 600 shots a minute is a pause of 0.1 s, so the pause alone would allow about ten shots
        // in the held second below. The single shot therefore comes from the trigger edge.
        r.shotsInMinute = 600;
        r.magazineMax = 30;
    });
    // This first step runs the weapon's start, which loads the chamber; the settings above must be
    // in place by then.
    world.Step(1);
    EXPECT_EQ(Drive(rifle, false, 1), 0);
    EXPECT_EQ(Drive(rifle, true, 60), 1) << "held for a second: one shot";
    EXPECT_EQ(Drive(rifle, false, 1), 0);
    EXPECT_EQ(Drive(rifle, true, 1), 1) << "after one released frame the next held frame fires";
    EXPECT_EQ(rifle->shotsCount, 2);
}

TEST_F(FireCycle, AutomaticFiresWheneverThePauseIsOver) {
    auto* rifle = MakeWeapon<RifleWithMagazine>(cartridge.get(), nullptr, [](RifleWithMagazine& r) {
        r.automat = true;
        r.shotsInMinute = 600;  // 0.1 s
        r.magazineMax = 100;
    });
    world.Step(1);
    // One released frame first, so that the burst begins with a fresh press. The held frames that
    // fire are then 1, 7, 13 and so on up to 55, which makes ten.
    Drive(rifle, false, 1);
    // Frames of 1/60 s: a shot every 6th frame.
    EXPECT_EQ(Drive(rifle, true, 60), 10);
}

TEST_F(FireCycle, ShotPauseFollowsTheTimeScale) {
    auto* w = MakeWeapon<WeaponHandBase>(cartridge.get());
    world.Step(1);
    EXPECT_FLOAT_EQ(w->shotInterval(), 0.08f);
    // Half the time scale halves the interval, 0.08 * 0.5 = 0.04.
    engine::Time::timeScale = 0.5f;
    EXPECT_FLOAT_EQ(w->shotInterval(), 0.04f);
    engine::Time::timeScale = 1;
    // pauseShot is a point in time and not a duration, so the expected value is built from the
    // clock as it stood at the shot.
    const float now = engine::Time::time;
    w->Shot(10);
    EXPECT_FLOAT_EQ(w->pauseShot, now + 0.08f);
    EXPECT_EQ(w->currentChamber, 0);
    EXPECT_FALSE(w->IsTriggerShot(true)) << "an empty chamber never fires";
}

TEST_F(FireCycle, RecoilRisesPerShotAndFallsWithCappedFrames) {
    auto* w = MakeWeapon<RifleWithMagazine>(cartridge.get(), nullptr, [](RifleWithMagazine& r) {
        r.recoilMax = 10;
        r.recoilSteps = 5;
        r.recoilDecrease = 20;
        r.shotsInMinute = 600;
    });
    world.Step(1);
    EXPECT_FLOAT_EQ(w->recoilSpeed, 4.0f);
    w->Shot(10);
    EXPECT_FLOAT_EQ(w->recoilAngle, 4.0f);
    // Each call lowers the angle by at most 0.04 * 20 = 0.8 degrees, however long the frame: 4.0
    // goes to 3.2 here and to 2.4 after the next call.
    EXPECT_FLOAT_EQ(w->UpdateRecoil(0.1f), 4.0f - 0.04f * 20) << "a long frame counts as 0.04 s";
    EXPECT_FLOAT_EQ(w->UpdateRecoil(1.0f), 4.0f - 0.08f * 20);
    // From 2.4 three more calls are enough to reach zero. The other seven show that the angle
    // stops there and does not swing below it.
    for (int i = 0; i < 10; ++i) w->UpdateRecoil(1);
    EXPECT_FLOAT_EQ(w->recoilAngle, 0);
    EXPECT_NEAR(WeaponHandBase::GetTimeToKill(10, 30, 600, 2, false), 16.6666f, 1e-4);
    EXPECT_NEAR(WeaponHandBase::GetTimeToKill(10, 0, 600, 2, true), 200.0f, 1e-3) << "magazine 0 divides by 1";
}

TEST_F(FireCycle, ReloadWaitsForThePauseByADelayedCall) {
    FakeHolder* holder = nullptr;
    auto clip = MakeClip({{"fire", 0, 0}, {"reload", 10, 40}});
    auto* musket = MakeWeapon<Musket>(cartridge.get(), &holder, [&](Musket& m) {
        m.animationClip = clip;
        m.bulletsChamber = 2;
    });
    world.Step(1);
    musket->currentChamber = 1;  // can reload

    struct Case {
        float before;
        bool atOnce;
    };
    // A pause that ends within 0.03 s is short enough to start the reload at once, while 0.2 s has
    // to be waited out.
    for (Case c : {Case{0.03f, true}, Case{0.2f, false}}) {
        holder->reloadStarts = 0;
        // The first case leaves the musket reloading, so the animation goes back to "fire" and the
        // start count to zero before the next request.
        musket->animator->SwitchAnimation("fire");
        musket->pauseShot = engine::Time::time + c.before;
        musket->Reload();
        EXPECT_EQ(holder->reloadStarts, c.atOnce ? 1 : 0) << c.before;
        if (!c.atOnce) {
            musket->Reload();  // a second request replaces the first
            // 0.1 s is still inside the 0.2 s pause; the next 0.15 s brings the total to 0.25 s
            // and passes it. If both requests were still pending, the count would then be 2.
            world.StepSeconds(0.1f);
            EXPECT_EQ(holder->reloadStarts, 0);
            world.StepSeconds(0.15f);
            EXPECT_EQ(holder->reloadStarts, 1) << "started once, by the delayed call";
        }
        EXPECT_TRUE(musket->isReloading());
    }
}

TEST_F(FireCycle, EmptyMusketReloadsByItselfAndCompletesAtTheLabelEnd) {
    FakeHolder* holder = nullptr;
    auto clip = MakeClip({{"fire", 0, 0}, {"reload", 10, 40}});
    auto* musket = MakeWeapon<Musket>(cartridge.get(), &holder, [&](Musket& m) { m.animationClip = clip; });
    world.Step(1);
    ASSERT_EQ(musket->currentChamber, 1);
    musket->Shot(10);
    world.StepSeconds(0.2f);
    EXPECT_TRUE(musket->isReloading()) << "the shot work starts a reload when the chamber is empty";
    EXPECT_EQ(holder->reloadStarts, 1);
    EXPECT_FALSE(musket->IsTriggerShot(true));
    // The label runs from frame 10 to 40, about 1 s. The extra 0.2 s is slack for the moment at
    // which the reload began.
    world.StepSeconds(1.2f);  // 30 frames of clip at 30 fps
    EXPECT_FALSE(musket->isReloading());
    EXPECT_EQ(holder->reloadCompletes, 1);
    EXPECT_EQ(musket->currentChamber, 1);
    EXPECT_EQ(musket->chamberCartridgeList[0], cartridge.get());
    EXPECT_EQ(musket->animator->currentAnimation, "fire");
}

TEST_F(FireCycle, TriggerPressReloadsAnEmptyChamber) {
    FakeHolder* holder = nullptr;
    auto clip = MakeClip({{"fire", 0, 0}, {"reload", 10, 40}, {"reloadEmpty", 50, 80}});
    auto* rifle = MakeWeapon<RifleWithMagazine>(cartridge.get(), &holder, [&](RifleWithMagazine& r) {
        r.animationClip = clip;
        r.magazineMax = 5;
    });
    world.Step(1);
    // Five rounds in all: the chambered one is taken out of the magazine, which leaves 4.
    EXPECT_EQ(rifle->currentChamber, 1);
    EXPECT_EQ(rifle->currentMagazine, 4);
    // With the pause cleared, only the state of the chamber decides what the press does.
    rifle->pauseShot = 0;
    rifle->OnShotTriggerPress();
    EXPECT_EQ(holder->reloadStarts, 0) << "a loaded weapon only takes the trigger";
    // The chamber is emptied by hand while the magazine keeps its rounds. That is the case in
    // which "reloadEmpty" is picked over "reload".
    rifle->currentChamber = 0;
    rifle->OnShotTriggerPress();
    EXPECT_EQ(holder->reloadStarts, 1) << "a press with an empty chamber reloads";
    EXPECT_EQ(rifle->animator->currentAnimation, "reloadEmpty");
    rifle->OnShotTriggerPress();
    EXPECT_EQ(holder->reloadStarts, 1) << "not again while reloading";
}

TEST_F(FireCycle, MeleeStrikeHitsAfterItsDelayAndNeverRunsOut) {
    auto* axe = MakeWeapon<MeleeWeapon>(cartridge.get(), nullptr, [](MeleeWeapon& m) { m.delayBullet = 0.25f; });
    axe->cartridge->distance = 2;
    world.Step(1);
    auto* body = MakeBody("victim", 1);
    axe->Shot(1);
    EXPECT_EQ(axe->currentChamber, axe->bulletsChamber) << "each strike refills the chamber";
    EXPECT_EQ(body->hitCount, 0);
    // The strike has a delay of 0.25 s: after 0.2 s nothing may have landed, and after 0.3 s in
    // all the hit must be there, once.
    world.StepSeconds(0.2f);
    EXPECT_EQ(body->hitCount, 0);
    world.StepSeconds(0.1f);
    EXPECT_EQ(body->hitCount, 1);
}

TEST_F(FireCycle, PatternRepeatsIntoTheMagazineAndFallsBackWhenStockRunsOut) {
    WeaponBulletLine a, b;
    a.idString = "A";
    b.idString = "B";
    b.totalStockNum = 1;
    auto* rifle = MakeWeapon<RifleWithMagazine>(&a, nullptr, [&](RifleWithMagazine& r) {
        r.magazineMax = 7;
        r.cartridgesList = {&a, &a, &b};
    });
    world.Step(1);
    // The chamber took the first slot; the magazine holds the rest of the pattern's repeat.
    EXPECT_EQ(rifle->chamberCartridgeList, (CartridgeList{&a}));
    // The pattern A, A, B runs on through seven places: A A B A A B A. Place 0 went to the chamber
    // and left a null, place 2 used up B's stock, and place 5 found none left and took A, the
    // weapon's standard cartridge.
    EXPECT_EQ(rifle->magazineCartridgeList, (CartridgeList{nullptr, &a, &b, &a, &a, &a, &a}))
        << "B's stock of 1 went to slot 2; its second place takes the default";
    EXPECT_EQ(b.totalStockNum, 0);
    rifle->UnloadCartridges();
    EXPECT_EQ(b.totalStockNum, 1) << "unloading returns the cartridge to its stock";
}

TEST_F(FireCycle, EmptyPatternSlotsMeanTheStandardCartridge) {
    WeaponBulletLine a, b;
    auto* rifle = MakeWeapon<RifleWithMagazine>(&a, nullptr, [&](RifleWithMagazine& r) {
        r.magazineMax = 4;
        r.cartridgesList = {&b, nullptr, &b, nullptr};  // mixed, with empty slots after the first
    });
    world.Step(1);
    // The gaps are filled in the weapon's own list, so later loads from the pattern do not meet a
    // null.
    EXPECT_EQ(rifle->cartridgesList, (CartridgeList{&b, &a, &b, &a}));
    std::vector<WeaponCartridge*> fired;
    for (int i = 0; i < 4; ++i) {
        // Clearing the pause lets four rounds be fired without stepping the world. Each shot has
        // to bring the next round into the chamber by itself, which the ASSERT checks before the
        // following shot.
        rifle->pauseShot = 0;
        ASSERT_GE(rifle->currentChamber, 1) << i;
        rifle->Shot(10);
        // Read right after the shot, this field names the round just fired, and so the order in
        // which the pattern leaves the weapon.
        fired.push_back(rifle->cartridge);
    }
    EXPECT_EQ(fired, (std::vector<WeaponCartridge*>{&b, &a, &b, &a}));
    for (WeaponCartridge* c : fired) EXPECT_NE(c, nullptr);
}

TEST_F(FireCycle, SceneStateCarriesAmmunitionToTheNextWeapon) {
    WeaponBulletLine a, b;
    b.totalStockNum = 10;
    auto make = [&] {
        return MakeWeapon<RifleWithMagazine>(&a, nullptr, [&](RifleWithMagazine& r) {
            r.magazineMax = 4;
            r.cartridgesList = {&a, &b};
        });
    };
    auto* first = make();
    world.Step(1);
    first->pauseShot = 0;
    first->Shot(10);
    WeaponSceneState state;
    // The snapshot is taken while the weapon is still loaded; unloading comes after it.
    state.Update(first);
    EXPECT_EQ(state.currentMagazine, first->currentMagazine);
    first->UnloadCartridges();
    // Read after the first weapon has given its cartridges back, so a lower number at the end can
    // only come from loading the next one.
    const int stock = b.totalStockNum;

    auto* next = make();
    // The state is handed over before any world step, so the new weapon has not been through its
    // start yet.
    state.OnSelectWeapon(next);
    EXPECT_EQ(next->currentChamber, first->currentChamber);
    EXPECT_EQ(next->currentMagazine, first->currentMagazine);
    EXPECT_EQ(next->magazineCartridgeList, first->magazineCartridgeList);
    EXPECT_LT(b.totalStockNum, stock) << "the carried cartridges come out of stock again";
    // A cleared state holds -1, which stays distinct from 0, a chamber that was carried over
    // empty.
    EXPECT_EQ(state.Clear().currentChamber, -1);
    EXPECT_FALSE(state.reloadPattern.has_value());
}

}  // namespace
