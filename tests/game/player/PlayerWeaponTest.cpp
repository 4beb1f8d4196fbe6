// How the player holds, aims, fires and switches its two weapons: the aim limits, the no-shot
// probe near the player, the switch swing chosen by the weapon's reload state, and weapon ids
// that name nothing.
#include <gtest/gtest.h>

#include <cmath>

#include "PlayerTestSupport.h"
#include "game/core/AnimatorCurve.h"

using namespace game;
using namespace playertest;

namespace {

// Each test starts from the same small scene: statics reset, a camera, and one player holding
// "rifle" with "rifle2" as backup. Tests then move time on with world.Step or StepSeconds, because
// aiming and firing show their effect on the arm and the shot count in a frame, not in the call
// itself.
class PlayerWeapons : public ::testing::Test {
protected:
    // The order matters. The start weapons are static and have to be set before the player is
    // made, and the two frames at the end let the first selection finish before a test reads the
    // arm or the weapon.
    void SetUp() override {
        ResetStatics();
        camera = MakeCamera();
        Player::SetStartWeapons("rifle", "rifle2", 1, 1);
        rig = MakePlayer();
        world.Step(2);
    }
    void TearDown() override { ResetStatics(); }
    // Local z of the weapon arm in (-180, 180].
    float ArmAngle() const { return engine::Mathf::DeltaAngle(0, rig.player->hands->localEulerAngles().z); }
    // Touches are built as offsets from this point, so the offset alone fixes the expected angle:
    // {8, 8} is 45 degrees wherever the player stands.
    engine::Vector3 Hands() const { return rig.player->hands->position(); }

    engine::TestWorld world{4};
    CameraGame* camera = nullptr;
    Rig rig;
};

TEST_F(PlayerWeapons, AimFollowsTheTouchWithinLimits) {
    struct Case {
        engine::Vector2 offset;
        float expected;
    };
    // The last two offsets lie beyond the limits: {1, 9} is about 84 degrees and is held at 60,
    // {2, -9} is about -77 and is held at -60. The stored angle is limited too, not just the arm.
    for (Case c : {Case{{8, 0}, 0}, Case{{8, 8}, 45}, Case{{1, 9}, 60}, Case{{2, -9}, -60}}) {
        engine::PointerEventData e = TouchAt(Hands() + engine::Vector3{c.offset.x, c.offset.y, 0});
        rig.player->AimToPoint(&e);
        world.Step(1);
        EXPECT_NEAR(ArmAngle(), c.expected, 0.5f) << c.offset.x << "," << c.offset.y;
        EXPECT_NEAR(rig.player->lastAngleToMouse, c.expected, 0.5f);
    }
    // While reloading only the last angle follows.
    ReloadingGun* gun = MakeGun(rig.player, "gun");
    rig.player->SelectWeapon("gun", "rifle2");
    // Half a second outlasts the longest switch swing, 0.35 s. Without the wait the arm would
    // still be moving from the switch and the angle kept in `before` would not hold still.
    world.StepSeconds(0.5f);
    gun->reloading = true;
    const float before = ArmAngle();
    engine::PointerEventData e = TouchAt(Hands() + engine::Vector3{8, -8, 0});
    rig.player->AimToPoint(&e);
    world.Step(1);
    EXPECT_NEAR(ArmAngle(), before, 1e-3f);
    // The touch at {8, -8} is at -45 degrees. The angle is remembered although the arm stays where
    // the reload holds it.
    EXPECT_NEAR(rig.player->lastAngleToMouse, -45, 0.5f);
}

TEST_F(PlayerWeapons, NoShotProbeNearThePlayer) {
    const engine::Vector3 h = Hands();
    WeaponHandBase* w = rig.player->currentWeapon.get();
    const int shots0 = w->shotsCount;
    // A tap 2 units away with nothing on the probe rays is refused.
    engine::PointerEventData near = TouchAt(h + engine::Vector3{2, 0.2f, 0});
    rig.player->ShotTriggerEnable(&near);
    EXPECT_FALSE(rig.player->keyShotPress);
    // Two frames pass so that a press that had been accepted would have had time to fire.
    world.Step(2);
    EXPECT_EQ(w->shotsCount, shots0);

    // A body on the +10 degree ray past the no-shot wall: the tap fires.
    engine::PointerEventData tap = TouchAt(h + engine::Vector3{2, -0.6f, 0});
    rig.player->AimToPoint(&tap);
    // The arm turns during the frame, so the aim is taken a second time afterwards. The global
    // angle and the bolt position read below then belong to the same pose, and the rays built from
    // them match the probe's.
    world.Step(1);
    rig.player->AimToPoint(&tap);  // the arm now points there
    const float a = rig.player->globalAngleToMouse;
    const engine::Vector3 bolt = w->GetBoltPosition();
    const engine::Vector2 along = Player::GetRayDirection(a, 0);
    const engine::Vector2 above = Player::GetRayDirection(a, 10);
    auto* wallObj = engine::GameObject::Create("NoShotWall");
    wallObj->layer = kBodiesLayer;
    wallObj->transform()->SetPosition({bolt.x + along.x * 2, bolt.y + along.y * 2, 0});
    auto* wall = wallObj->AddComponent<engine::BoxCollider2D>();
    wall->SetSize({0.3f, 0.3f});
    rig.player->wallColliderNoShot = wall;
    // A frame passes after each new collider is placed and before the tap that has to find it.
    world.Step(1);
    rig.player->ShotTriggerEnable(&tap);
    EXPECT_FALSE(rig.player->keyShotPress) << "the wall on every probe ray refuses the tap";
    // At distance 4 the +10 degree ray runs about 0.69 beside the straight one, so this 0.3 wide
    // body lies clear of the line on which the wall stands.
    MakeBody("zombie", {bolt.x + above.x * 4, bolt.y + above.y * 4}, {0.3f, 0.3f});
    world.Step(1);
    rig.player->ShotTriggerEnable(&tap);
    EXPECT_TRUE(rig.player->keyShotPress);
    world.Step(1);
    EXPECT_EQ(w->shotsCount, shots0 + 1);
    // The trigger is released here so that the press checked below has to come from the far tap.
    rig.player->ShotTriggerStop(&tap);

    // Far taps never probe.
    engine::PointerEventData far = TouchAt(h + engine::Vector3{9, 0, 0});
    rig.player->ShotTriggerEnable(&far);
    EXPECT_TRUE(rig.player->keyShotPress);
}

// The arm swing of a switch, chosen by what the weapon is doing.
TEST_F(PlayerWeapons, SwitchSwingTable) {
    auto clip = std::make_shared<AnimationCurveClip>();
    clip->frameRate = 30;
    LayerTimeline layer("weapon");
    // The two zero keys stretch the clip to frame 200, beyond the last label at 160, and leave the
    // curve flat, so the labels alone tell the cases apart.
    layer.curveX.AddKey(0, 0);
    layer.curveX.AddKey(200, 0);
    clip->layers.push_back(layer);
    // Each label is a name with its first and last frame. Some ranges lie inside others and the
    // inner one has to win: frame 14 is in both "reload" and "magazineMove" and swings to 0 in 0.2
    // s, while frame 30 is in "reload" alone and swings to 7..14 in 0.35 s.
    clip->frameLabels = {{"fire", 0, 0},
                         {"reload", 10, 40},
                         {"magazineMove", 12, 18},
                         {"magazineReplace", 20, 26},
                         {"reloadEmpty", 50, 90},
                         {"magazineEmpty", 55, 61},
                         {"magazineNew", 66, 69},
                         {"reloadEnable", 100, 110},
                         {"shotgunReload", 120, 130},
                         {"addBullet", 135, 140},
                         {"bolt", 145, 150},
                         {"complete", 155, 160}};
    struct Case {
        const char* label;  // "" = not reloading; else the reload the frame belongs to
        int frame;
        float from;
        bool randomTarget;  // to 7..14, else to 0
        float seconds;      // 0 = no swing
    };
    const Case cases[] = {
        {"", 0, -80, true, 0.35f},
        {"reload", 102, 0, false, 0},
        {"reload", 14, -70, false, 0.2f},
        {"reload", 22, -60, false, 0.2f},
        {"reload", 30, -70, true, 0.35f},
        {"reloadEmpty", 52, -80, false, 0.35f},
        {"reloadEmpty", 57, -70, false, 0.2f},
        {"reloadEmpty", 67, -60, false, 0.2f},
        {"reloadEmpty", 80, -70, true, 0.35f},
        {"reload", 125, -70, false, 0.25f},
        {"reload", 137, -60, false, 0.2f},
        {"reload", 147, -60, true, 0.25f},
        {"reload", 157, -60, true, 0.35f},
    };
    Player* p = rig.player;
    ReloadingGun* gun = MakeGun(p, "gun", clip);
    p->SelectWeapon("gun", "rifle2");
    for (const Case& c : cases) {
        // Going back to the backup weapon makes the next selection a real change of weapon in
        // every round. That step starts a swing of its own, so its time is cleared before the gun
        // is selected.
        p->SelectWeapon(p->backupWeapon.get());
        p->timeTotalSwitch = 0;
        // Just the first character is tested: an empty label means not reloading. The rest of the
        // text goes into the failure message, and the frame picks the swing.
        gun->reloading = *c.label != 0;
        // The frame has to be set before the gun is selected, because the swing is chosen at that
        // moment.
        gun->animator->ResetAnimation(static_cast<float>(c.frame));
        p->SelectWeapon(gun);
        const std::string what = std::string(c.label) + " at " + std::to_string(c.frame);
        // With no swing the start and target angles are left over from the backup's selection, so
        // they are not checked.
        if (c.seconds == 0) {
            EXPECT_EQ(p->timeTotalSwitch, 0) << what;
            continue;
        }
        EXPECT_FLOAT_EQ(p->startAngleSwitch, c.from) << what;
        if (c.randomTarget) {
            EXPECT_GE(p->targetAngleSwitch, 7) << what;
            EXPECT_LE(p->targetAngleSwitch, 14) << what;
        } else {
            EXPECT_FLOAT_EQ(p->targetAngleSwitch, 0) << what;
        }
        EXPECT_NEAR(p->timeTotalSwitch, c.seconds, 1e-5f) << what;
        EXPECT_FALSE(p->isReadyToShot()) << what;
    }
}

TEST_F(PlayerWeapons, FirstSelectionNeverSwingsAndASwingEnds) {
    Player* p = rig.player;
    EXPECT_EQ(p->timeTotalSwitch, 0) << "the scene's first selection";
    int switches = 0;
    // The listener is added after the scene's first selection, so it counts the one selection made
    // below.
    p->onSwitchWeapon.Add([&](WeaponHandBase*) { ++switches; });
    p->SelectWeapon(p->mainWeapon.get());  // the same weapon swings too
    EXPECT_NE(p->timeTotalSwitch, 0);
    // No frame has run since the selection: the call itself puts the arm at the start angle, and
    // the frames that follow bring it up.
    EXPECT_FLOAT_EQ(ArmAngle(), -80);
    world.StepSeconds(0.4f);
    EXPECT_EQ(p->timeTotalSwitch, 0);
    EXPECT_GE(ArmAngle(), 7 - 1e-3f);
    EXPECT_TRUE(p->isReadyToShot());
    EXPECT_EQ(switches, 1);
    p->PlayAngleWeaponMove(ArmAngle() + 2, 0.3f);
    EXPECT_EQ(p->timeTotalSwitch, 0) << "two degrees or less is no swing";
}

TEST_F(PlayerWeapons, UnknownWeaponIdsFallBackToTheScenesWeapons) {
    Player* p = rig.player;
    WeaponHandBase* main = p->mainWeapon.get();
    WeaponHandBase* backup = p->backupWeapon.get();
    // Neither id names a weapon, so both slots keep what they had and the main weapon stays in
    // hand.
    p->SelectWeapon("no-such-gun", "neither");
    EXPECT_EQ(p->mainWeapon.get(), main);
    EXPECT_EQ(p->backupWeapon.get(), backup);
    EXPECT_EQ(p->currentWeapon.get(), main);

    // A whole new scene from an old save.
    engine::Object::DestroyImmediate(rig.root);
    Player::SetStartWeapons("removed-gun", "rifle2", 1, 1);
    Rig next = MakePlayer();
    world.Step(2);
    ASSERT_TRUE(next.player->currentWeapon);
    EXPECT_EQ(next.player->backupWeapon->gameObject()->name(), "rifle2");
    EXPECT_EQ(next.player->mainWeapon.get(), next.player->backupWeapon.get())
        << "without a weapon of its own the scene's one weapon takes both slots";
}

TEST_F(PlayerWeapons, HeldTriggerFiresAfterAllFrameWorkAndShakesTheCamera) {
    Player* p = rig.player;
    WeaponHandBase* w = p->currentWeapon.get();
    w->cameraSnake = {0.1f, 0.1f, 2};
    w->snakeTime = 0.3f;
    const int before = w->shotsCount;
    // Nine units is far enough to skip the no-shot probe, so the press is accepted with an empty
    // scene.
    engine::PointerEventData far = TouchAt(Hands() + engine::Vector3{9, 1, 0});
    p->ShotTriggerEnable(&far);
    world.Step(1);
    EXPECT_EQ(w->shotsCount, before + 1);
    EXPECT_GT(camera->snakeTimer, 0);
    // The trigger is never released during this second, so a weapon that fired again by itself
    // would raise the count.
    world.StepSeconds(1);
    EXPECT_EQ(w->shotsCount, before + 1) << "a semi-automatic weapon fires again only after a release";
}

TEST_F(PlayerWeapons, IdenticalTapsOfASemiAutomaticAreFlagged) {
    std::vector<int> codes;
    // The callback keeps the codes of bad reports and ignores the rest. It holds `codes` by
    // reference and is therefore good only while this test runs.
    PlayerServices::addBonus = [&](bool bad, int code, int) {
        if (bad) codes.push_back(code);
    };
    Player* p = rig.player;
    engine::PointerEventData tap = TouchAt(Hands() + engine::Vector3{9, 1, 0});
    for (bool automatic : {true, false}) {
        codes.clear();
        // The tap count is static and the last taps stay with the player. Without clearing both,
        // the second round would begin with the four taps of the first and report too early.
        Player::clickNum = 0;
        p->lastClicks = {};
        p->currentWeapon->automat = automatic;
        for (int i = 0; i < 3; ++i) p->AimToPoint(&tap);
        EXPECT_TRUE(codes.empty()) << "not before the fourth tap of the scene";
        p->AimToPoint(&tap);
        EXPECT_EQ(codes, automatic ? std::vector<int>{} : std::vector<int>{455}) << automatic;
    }
}

// Facing either way, the shot leaves along the aim line: the weapon points at 180 - a when the
// player is turned, and so must the bullet.
TEST_F(PlayerWeapons, ShotsHitABodyOnTheAimLineFacingEitherWay) {
    Player* p = rig.player;
    WeaponHandBase* w = p->currentWeapon.get();
    for (float facing : {1.0f, -1.0f}) {
        rig.root->transform()->SetLocalScale({facing, 1, 1});
        // The player is turned by a negative x scale, and a frame passes before Hands() is read
        // for the target.
        world.Step(1);
        // The offset of 6 across and 3.5 up gives atan(3.5 / 6) = 30.26 degrees. Mirrored to the
        // left it is 180 - 30.26 = 149.74 in world space, while the arm's local angle stays 30.26.
        const engine::Vector3 target = Hands() + engine::Vector3{facing * 6.0f, 3.5f, 0};
        auto* body = MakeBody(facing > 0 ? "right" : "left", {target.x, target.y}, {0.4f, 0.4f});
        world.Step(1);
        engine::PointerEventData tap = TouchAt(target);
        p->AimToPoint(&tap);
        world.Step(1);
        EXPECT_NEAR(ArmAngle(), 30.26f, 0.5f) << "the arm's own angle is the same facing either way";
        const int shots = w->shotsCount;
        p->ShotTriggerEnable(&tap);
        world.Step(1);
        p->ShotTriggerStop(&tap);
        // A shot that never left stops the test here, so a failure of the hit check below is about
        // direction and not about the trigger.
        ASSERT_EQ(w->shotsCount, shots + 1) << facing;
        EXPECT_EQ(body->hitCount, 1) << "facing " << facing;
        const float expected = facing > 0 ? 30.26f : 149.74f;
        // The difference is taken with DeltaAngle so that the same direction written a full turn
        // apart, such as 149.74 and -210.26, still matches.
        EXPECT_NEAR(engine::Mathf::DeltaAngle(expected, w->GetGlobalAngle()), 0, 0.5f) << facing;
        world.StepSeconds(0.5f);
    }
}

}  // namespace
