// Reloads label by label: the magazine rifle's full and empty reloads, the shotgun's shell
// loop with its abort, the single-chamber musket's reload under "reloadEmpty", and resuming a
// reload that a weapon switch cut off.
#include <gtest/gtest.h>

#include "WeaponTestSupport.h"
#include "game/core/AnimatorCurve.h"
#include "game/Weapon/Musket.h"
#include "game/Weapon/RifleWithMagazine.h"

using namespace game;
using namespace weapontest;

namespace {

// Plays reloads frame by frame on small clips whose labels are given with start and end frames. A
// test builds a weapon around a clip, sets chamber and magazine by hand, starts the reload and
// lets RunReload step the world until isReloading() turns false. The labels seen on the way and
// the final counts are then compared with the expected ones. Rounds go in as the animation
// advances, so the counts are final only once the reload has been stepped to its end. The bow test
// stands outside the fixture and resets the registry itself.
class Reloads : public ::testing::Test {
protected:
    void SetUp() override {
        ResetRegistry();
        cartridge = MakeCartridge();
    }
    void TearDown() override { ResetRegistry(); }

    // Steps frames until the weapon stops reloading (at most `limit`), recording each label
    // the animator passes through.
    std::vector<std::string> RunReload(WeaponHandBase* w, int limit = 600) {
        std::vector<std::string> labels;
        // Repeats in a row are merged: a label held for many frames, or looped for several shells,
        // appears once in the list.
        auto note = [&] {
            const std::string& l = w->animator->currentAnimation;
            if (labels.empty() || labels.back() != l) labels.push_back(l);
        };
        note();
        // The limit turns a reload that does not end into a failed comparison instead of a hang.
        // The note after the last step is what puts the closing "fire" in the list.
        for (int i = 0; i < limit && w->isReloading(); ++i) {
            world.Step(1);
            note();
        }
        return labels;
    }

    engine::TestWorld world{5};
    std::unique_ptr<WeaponBulletLine> cartridge;
};

// The magazine labels lie inside the two reloads (14 to 32 within 10 to 40, 54 to 72 within 50 to
// 90) and mark moments in them; the animator keeps reporting the outer label. "reloadEnable" lies
// apart, for taking up a reload that was cut off.
std::shared_ptr<AnimationCurveClip> RifleClip() {
    return MakeClip({{"fire", 0, 0},
                     {"reload", 10, 40},
                     {"magazineMove", 14, 20},
                     {"magazineReplace", 26, 32},
                     {"reloadEmpty", 50, 90},
                     {"magazineEmpty", 54, 60},
                     {"magazineNew", 66, 72},
                     {"reloadEnable", 100, 110}});
}

TEST_F(Reloads, RifleFullAndEmptyReloads) {
    FakeHolder* holder = nullptr;
    auto clip = RifleClip();
    auto* rifle = MakeWeapon<RifleWithMagazine>(cartridge.get(), &holder, [&](RifleWithMagazine& r) {
        r.animationClip = clip;
        r.magazineMax = 30;
    });
    world.Step(1);
    struct Case {
        int chamber, magazine;
        const char* label;
        int endChamber, endMagazine;
    };
    // With 1 + 12 rounds the chambered one stays and the magazine is filled to 30. From 0 + 0 one
    // of the 30 new rounds goes into the chamber, which leaves 29 and room for another reload.
    for (Case c : {Case{1, 12, "reload", 1, 30}, Case{0, 0, "reloadEmpty", 1, 29}}) {
        rifle->currentChamber = c.chamber;
        rifle->currentMagazine = c.magazine;
        rifle->pauseShot = 0;
        rifle->Reload();
        ASSERT_TRUE(rifle->isReloading()) << c.label;
        EXPECT_EQ(RunReload(rifle), (std::vector<std::string>{c.label, "fire"}));
        EXPECT_EQ(rifle->currentChamber, c.endChamber) << c.label;
        EXPECT_EQ(rifle->currentMagazine, c.endMagazine) << c.label;
        EXPECT_TRUE(rifle->canReload() == (rifle->currentMagazine != 30));
    }
    EXPECT_EQ(holder->reloadCompletes, 2);
    EXPECT_GT(holder->swings, 0) << "the arm swings at the start and end of the reload";
}

TEST_F(Reloads, RifleShotAnimationOnMagazineSteps) {
    auto clip = MakeClip({{"fire", 0, 0}, {"shot", 1, 4}});
    auto* rifle = MakeWeapon<RifleWithMagazine>(cartridge.get(), nullptr, [&](RifleWithMagazine& r) {
        r.animationClip = clip;
        r.magazineMax = 30;
        r.magazineStep = 10;
        r.timeFreezeShot = 0.5f;
        r.shotAnimations = {NameAnimationFire{"shot", nullptr, 0}};
        r.automat = true;
    });
    world.Step(1);
    rifle->currentMagazine = 30;
    std::vector<int> played;
    // 30 rounds in the magazine and one chambered make 31 shots. The chamber is refilled from the
    // magazine within Shot(), so the count read after a shot runs 29, 28 and on down to 0; the
    // animation is due at 20 and 10, not at 0.
    for (int i = 0; i < 31 && rifle->currentChamber > 0; ++i) {
        rifle->pauseShot = 0;
        // Without this the "shot" begun at 20 would still be current after the next shot, and 19
        // would be recorded as well.
        rifle->animator->SwitchAnimation("fire");
        rifle->Shot(10);
        if (rifle->animator->currentAnimation == "shot") played.push_back(rifle->currentMagazine);
    }
    EXPECT_EQ(played, (std::vector<int>{20, 10}));
}

std::shared_ptr<AnimationCurveClip> ShotgunClip() {
    return MakeClip({{"fire", 0, 0},
                     {"reloadOnce", 10, 30},
                     {"shotgunReload", 40, 50},
                     {"addBullet", 52, 60},
                     {"bolt", 62, 70},
                     {"complete", 72, 80}});
}

Shotgun* MakeShotgun(WeaponCartridge* c, int chamber) {
    auto clip = ShotgunClip();
    return MakeWeapon<Shotgun>(c, nullptr, [&](Shotgun& s) {
        s.animationClip = clip;
        s.magazineMax = 8;
        s.bulletsChamber = chamber;
    });
}

TEST_F(Reloads, ShotgunLoadsShellByShell) {
    struct Case {
        const char* name;
        int chamberSize, chamber, magazine;
        std::vector<std::string> labels;
        int endChamber, endMagazine;
    };
    // "shotgunReload" brings one shell and a pass of "addBullet" one more. From 5 of 8 that is one
    // shell plus two passes, shown as one label. From 0 + 0 eight shells go in and the bolt moves
    // one to the chamber, leaving 7. With two missing and a chamber size of 2, a single
    // "reloadOnce" does it.
    const std::vector<Case> cases = {
        {"missing shells fit the chamber load", 2, 2, 6, {"reloadOnce", "fire"}, 2, 8},
        {"shell chambered: complete", 1, 1, 5, {"shotgunReload", "addBullet", "complete", "fire"}, 1, 8},
        {"empty: bolt", 1, 0, 0, {"shotgunReload", "addBullet", "bolt", "fire"}, 1, 7},
    };
    for (const Case& c : cases) {
        auto* gun = MakeShotgun(cartridge.get(), c.chamberSize);
        world.Step(1);
        gun->currentChamber = c.chamber;
        gun->currentMagazine = c.magazine;
        gun->pauseShot = 0;
        gun->Reload();
        EXPECT_EQ(RunReload(gun), c.labels) << c.name;
        EXPECT_EQ(gun->currentChamber, c.endChamber) << c.name;
        EXPECT_EQ(gun->currentMagazine, c.endMagazine) << c.name;
        engine::Object::DestroyImmediate(gun->transform()->parent()->gameObject());
    }
}

TEST_F(Reloads, ShotgunTriggerPressAbortsLoading) {
    auto* gun = MakeShotgun(cartridge.get(), 1);
    world.Step(1);
    gun->currentChamber = 1;
    gun->currentMagazine = 2;
    gun->pauseShot = 0;
    gun->Reload();
    // Early in "shotgunReload" a press does not abort; in its second half it does.
    world.Step(2);
    // The asserts pin the phase the steps have reached, so a change in timing fails here and not
    // at the press.
    ASSERT_EQ(gun->animator->currentAnimation, "shotgunReload");
    ASSERT_LT(gun->animator->normalFrame(), 0.5f);
    gun->OnShotTriggerPress();
    EXPECT_FALSE(gun->abortAddBullets);
    world.Step(12);
    ASSERT_EQ(gun->animator->currentAnimation, "shotgunReload");
    ASSERT_GE(gun->animator->normalFrame(), 0.5f);
    gun->OnShotTriggerPress();
    EXPECT_TRUE(gun->abortAddBullets);
    EXPECT_EQ(RunReload(gun), (std::vector<std::string>{"shotgunReload", "complete", "fire"}));
    EXPECT_EQ(gun->currentMagazine, 3) << "loading stopped after the shell in hand";
    EXPECT_FALSE(gun->abortAddBullets) << "completion clears the abort";

    // A press in "addBullet" aborts too; an empty chamber then gets the bolt.
    gun->currentChamber = 0;
    gun->currentMagazine = 0;
    gun->Reload();
    // Stops on the frame where "addBullet" begins, with one shell already in. The press still lets
    // the second one finish, then the bolt takes one of the two: 1 + 1.
    for (int i = 0; i < 200 && gun->animator->currentAnimation != "addBullet"; ++i) world.Step(1);
    gun->OnShotTriggerPress();
    EXPECT_TRUE(gun->abortAddBullets);
    EXPECT_EQ(RunReload(gun), (std::vector<std::string>{"addBullet", "bolt", "fire"}));
    EXPECT_EQ(gun->currentChamber, 1);
    EXPECT_EQ(gun->currentMagazine, 1);
}

TEST_F(Reloads, MusketReloadingUnderReloadEmptyLoadsItsChamber) {
    FakeHolder* holder = nullptr;
    auto clip = MakeClip({{"fire", 0, 0}, {"reloadEmpty", 10, 40}});
    auto* musket = MakeWeapon<Musket>(cartridge.get(), &holder, [&](Musket& m) { m.animationClip = clip; });
    world.Step(1);
    // No Reload() call follows: the emptied musket starts reloading by itself within the 0.2 s.
    musket->Shot(10);
    world.StepSeconds(0.2f);
    ASSERT_EQ(musket->animator->currentAnimation, "reloadEmpty");
    EXPECT_TRUE(musket->isReloading());
    EXPECT_EQ(RunReload(musket), (std::vector<std::string>{"reloadEmpty", "fire"}));
    EXPECT_EQ(musket->currentChamber, 1);
    EXPECT_EQ(holder->reloadCompletes, 1);
}

TEST_F(Reloads, ResumeAfterAWeaponSwitch) {
    // A musket of three with one left, cut off before the magazine move: completes at once.
    auto clip = RifleClip();
    auto* musket = MakeWeapon<Musket>(cartridge.get(), nullptr, [&](Musket& m) {
        m.animationClip = clip;
        m.bulletsChamber = 3;
    });
    world.Step(1);
    musket->currentChamber = 1;
    musket->pauseShot = 0;
    musket->Reload();
    world.Step(2);
    ASSERT_LE(musket->animator->frameTimeline(), clip->GetStartFrame("magazineMove"));
    musket->OnWeaponSwitch(false);
    musket->OnWeaponSwitch(true);
    EXPECT_FALSE(musket->isReloading());
    EXPECT_EQ(musket->currentChamber, 1) << "the old load never left the weapon";

    // An empty musket cut off between the magazine's removal and the new one goes back
    // through "reloadEnable" and finishes its empty reload.
    musket->currentChamber = 0;
    musket->Reload();
    ASSERT_EQ(musket->animator->currentAnimation, "reloadEmpty");
    // Frame 64 lies after "magazineEmpty" ends at 60 and before "magazineNew" starts at 66: the
    // old load is out, the new one not yet in.
    for (int i = 0; i < 200 && musket->animator->frameTimeline() < 64; ++i) world.Step(1);
    musket->OnWeaponSwitch(false);
    world.Step(5);
    musket->OnWeaponSwitch(true);
    EXPECT_EQ(musket->animator->currentAnimation, "reloadEnable");
    EXPECT_EQ(RunReload(musket), (std::vector<std::string>{"reloadEnable", "reloadEmpty", "fire"}));
    EXPECT_EQ(musket->currentChamber, 3);
}

}  // namespace

namespace {

TEST(BowReload, AnEmptyPictureDoesNotStopTheReloadTheShotStarted) {
    engine::TestWorld world(4);
    ResetRegistry();
    auto cartridge = MakeCartridge();
    FakeHolder* holder = nullptr;
    // "empty" is offered as well, to show that a bow with no arrow loaded takes "reload" and not
    // this picture.
    auto clip = MakeClip({{"fire", 0, 0}, {"reload", 4, 24}, {"empty", 30, 30}});
    auto* bow = MakeWeapon<WeaponArrowBow>(cartridge.get(), &holder, [&](WeaponArrowBow& b) {
        b.animationClip = clip;
        b.infiniteAmmo = true;
    });
    world.Step(1);
    EXPECT_FLOAT_EQ(bow->shotInterval(), 0);
    bow->Shot(5);
    EXPECT_FALSE(bow->infiniteAmmo) << "a bow never keeps unlimited ammunition";
    EXPECT_EQ(bow->animator->currentAnimation, "reload") << "no shot pause: the reload starts at once";
    for (int i = 0; i < 120 && bow->isReloading(); ++i) world.Step(1);
    EXPECT_EQ(bow->currentChamber, 1);
    bow->IsTriggerShot(false);  // the player reports the release
    EXPECT_TRUE(bow->IsTriggerShot(true)) << "fires again as soon as it is loaded";
    ResetRegistry();
}

}  // namespace
