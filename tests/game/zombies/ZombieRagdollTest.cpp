// The zombie's ragdoll: how long it lies, when a corpse loses its physics, the get-up blend
// and the animator state kept across it, the choice between equally near get-up poses, and the
// activation codes that keep a cut limb and a dropped club loose.
#include <cmath>

#include "ZombieTestSupport.h"
#include "engine/anim/Animator.h"
#include "engine/time/Time.h"
#include "game/zombies/ZombieLyingDown.h"

using namespace game;
using engine::Vector3;
using zombietest::ZombieWorld;

namespace {

// Steps until the zombie has got up (or the time is over); answers the seconds it took.
float StepUntilUp(engine::TestWorld& world, ZombieInHome* z, float maxSeconds) {
    // The loop only ends if Step moves Time::time on. The clock is looked at between whole steps,
    // so the answer can run past the true moment by up to one step, and a zombie that is already
    // up gives 0.
    const float start = engine::Time::time;
    while (z->isRagdoll && engine::Time::time - start < maxSeconds) world.Step();
    return engine::Time::time - start;
}

// Stops the parts but leaves their poses alone. The next physics step would set them moving again,
// so callers run their check without a step in between. Parts without a body are passed over.
void HoldStill(ZombieInHome* z) {
    for (auto& p : z->ragdollRender)
        if (p->body) {
            p->body->SetVelocity({0, 0});
            p->body->SetAngularVelocity(0);
        }
}

}  // namespace

TEST_F(ZombieWorld, ALivingRagdollLiesForItsLyingTime) {
    // A lying time of 0 means none was chosen, and ActivationRagdoll puts 4 in its place; 2.5 is
    // kept. The same expected number is used for the field and for the time measured on the clock.
    struct Case {
        float lyingTime, expected;
    };
    for (Case c : {Case{0, 4}, Case{2.5f, 2.5f}}) {
        ZombieInHome* z = Make(3);
        world.Step(2);
        // Has to be set before ActivationRagdoll, which reads the field and writes the time it
        // settled on back into it.
        z->ragdollLiveStartTime = c.lyingTime;
        z->ActivationRagdoll();
        ASSERT_TRUE(z->isRagdoll);
        EXPECT_FLOAT_EQ(z->ragdollLiveStartTime, c.expected);
        EXPECT_FALSE(z->animator->enabled());
        // Slot 0 is the right one only because no other zombie is lying; the zombie of the
        // previous case has left the list by then.
        EXPECT_EQ(ZombieInHome::liveRagdolls[0].get(), z) << "a living ragdoll is listed";
        const float lay = StepUntilUp(world, z, 10);
        // The tolerance is there because getting up can only be seen at a step boundary.
        EXPECT_NEAR(lay, c.expected, 0.05f) << c.lyingTime;
        EXPECT_FALSE(ZombieInHome::liveRagdolls[0]) << "it leaves the list when it gets up";
        // The step after Destroy lets the removal take effect before the next case builds its
        // zombie at the same x.
        engine::Object::Destroy(z->gameObject());
        world.Step();
    }
    // The passed time is blended towards 0.5 s by aggressionScale: 100 + (0.5 - 100) * 0.5 =
    // 50.25. At a scale of 1 only the 0.5 s would be left, which the test of the waiting ambusher
    // relies on.
    ZombieInHome* z = Make(3, [](ZombieInHome& zz) { zz.aggressionScale = 0.5f; });
    world.Step(2);
    z->ActivationRagdoll(100, 5);
    EXPECT_FLOAT_EQ(z->ragdollLiveStartTime, 50.25f);
    // The second argument of ActivationRagdoll ends up as the speed cap, and the head is the body
    // picked to be moved.
    EXPECT_FLOAT_EQ(z->ragdollBodyMaxSpeed, 5);
    EXPECT_EQ(z->ragdollMoveBody.get(), z->headRigidbody.get());
}

// A spawned zombie keeps the walking speed it drew through a fall and the get-up: the pain
// layer's resting value is the drawn speed, not the controller's default.
TEST_F(ZombieWorld, ASpawnedZombieKeepsItsDrawnSpeedThroughAFallAndTheGetUp) {
    // Built from the prefab and not with Make, so that the zombie goes through its own spawning
    // and draws a speed.
    engine::GameObject* g = content::ZombiePrefab({0, false, false}).Instantiate();
    ASSERT_TRUE(g);
    g->transform()->SetPosition({6, 0, 0});
    auto* z = g->GetComponent<ZombieInHome>();
    // Make does this for the other tests. Without it the zombie might choose to play dead, and the
    // lying time would no longer decide when it rises.
    z->ragdollAttackRandom = 0;
    world.Step(2);
    const float drawn = z->animator->GetFloat("speedMove");
    EXPECT_FLOAT_EQ(drawn, z->speedScale);
    // Were the draw exactly 1, a speed lost in the fall and replaced by the default would look the
    // same as a speed that was kept.
    ASSERT_NE(drawn, 1.0f) << "the drawn speed must differ from the controller's default";
    // The second fall starts from what the first get-up restored, so a value that was saved or
    // restored wrongly the first time shows here.
    for (int fall = 0; fall < 2; ++fall) {
        z->ragdollLiveStartTime = 1;
        z->ActivationRagdoll();
        ASSERT_TRUE(z->isRagdoll);
        StepUntilUp(world, z, 5);
        ASSERT_FALSE(z->isRagdoll);
        // Leaves time for the get-up blend to end, as the animator is off until then.
        world.StepSeconds(1);
        EXPECT_FLOAT_EQ(z->animator->GetFloat("speedMove"), drawn) << "after fall " << fall + 1;
    }
}

TEST_F(ZombieWorld, ARestingCorpseLosesItsPhysicsWhenDeadBodiesAreNotKept) {
    // The flag is static and so holds for all zombies at once; the last part of this test turns it
    // over.
    ZombieInHome::ragdollBullet = false;
    struct Case {
        const char* name;
        float trunkAngle, spin, speed;
        bool cleaned;
    };
    // The first two rows put the limit for the trunk between 30 and 50 degrees. The two spins
    // differ only in sign: -8 passes and 8 does not, so the spin is compared with its sign and not
    // by its size.
    const Case cases[] = {
        {"near upright", 30, 0, 0, false},
        {"lying at rest", 50, 0, 0, true},
        {"spinning backwards slowly", 50, -8, 0, true},
        {"spinning forwards", 50, 8, 0, false},
        {"sliding", 50, 0, 0.2f, false},
    };
    for (const Case& c : cases) {
        ZombieInHome* z = Make(3);
        world.Step(2);
        // Counted while the zombie lives, so that a cleaned corpse shows as exactly one entity
        // fewer.
        const int registered = WeaponCartridge::CountEntities();
        z->Death();
        // Death sets the body falling, so the parts are stilled after it, and the values of the
        // case go on last.
        HoldStill(z);
        z->body->SetEulerAngles({0, 0, c.trunkAngle});
        // Spin and slide are given to one part each, all others being at rest: a single moving
        // part is enough to put the cleaning off.
        z->ragdollRender[3]->body->SetAngularVelocity(c.spin);
        z->ragdollRender[4]->body->SetVelocity({c.speed, 0});
        // The pending call has to go first. Otherwise IsInvoking below could find the one Death
        // left behind and not the retry that RagdollDisableTry itself asks for.
        z->CancelInvoke("RagdollDisableTry");  // the try is run here instead of when due
        z->RagdollDisableTry();
        EXPECT_EQ(!z->enabled(), c.cleaned) << c.name;
        EXPECT_EQ(z->ragdollRender.empty(), c.cleaned) << c.name;
        EXPECT_EQ(z->IsInvoking("RagdollDisableTry"), !c.cleaned) << c.name << ": the next try is due";
        EXPECT_EQ(WeaponCartridge::CountEntities(), registered - (c.cleaned ? 1 : 0)) << c.name;
    }
    // While dead bodies stay physical nothing is cleaned.
    ZombieInHome::ragdollBullet = true;
    // The corpses of the cases were not destroyed and lie around x 3, so this zombie gets a place
    // of its own.
    ZombieInHome* kept = Make(8);
    world.Step(2);
    kept->Death();
    HoldStill(kept);
    // At rest and at 90 degrees the corpse meets the conditions of the table above, which leaves
    // ragdollBullet as the only thing that holds the cleaning back.
    kept->body->SetEulerAngles({0, 0, 90});
    kept->RagdollDisableTry();
    EXPECT_TRUE(kept->enabled());
    EXPECT_FALSE(kept->ragdollRender.empty());
}

TEST_F(ZombieWorld, TheGetUpBlendsFromTheLyingPoseAndKeepsTheAnimatorState) {
    ZombieInHome* z = Make(3);
    world.Step(2);
    // The fall turns the animator off, so its parameters have to be carried over. The first two
    // must come back as set here; painScale is the exception and is 0 after the get-up.
    z->animator->SetBool("destroyLegEvery", true);
    z->animator->SetFloat("walkSpeedScale", 1.37f);
    z->animator->SetFloat("painScale", 0.6f);
    z->ragdollLiveStartTime = 1;
    z->ActivationRagdoll();
    world.StepSeconds(0.5f);
    StepUntilUp(world, z, 3);
    ASSERT_FALSE(z->isRagdoll);
    EXPECT_FALSE(z->animator->enabled()) << "the blend runs before the animator takes over";
    // The state can be asked for although the animator is still off: the get-up state is chosen
    // before the blend starts. Physics decides on which side the body lies, so either of the two
    // states will do.
    const engine::AnimatorStateInfo s = z->animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(s.IsName("ВстатьСпина") || s.IsName("ВстатьЖивот")) << s.name();
    for (auto& p : z->ragdollRender) {
        // Nothing jumps: the sprites start where the physics left them.
        EXPECT_LT((p->render->localPosition() - p->ragdollStartPosition).magnitude(), 0.03f) << p->startRenderName;
        EXPECT_LT(std::fabs(ZombieInHome::AngleBetween(p->render->localEulerAngles().z, p->ragdollStartAngle)), 3.0f)
            << p->startRenderName;
    }
    EXPECT_NEAR(z->body->localPosition().x, 0, 0.03f) << "the root came to lie under the trunk";
    // The blend is over within this half second, and the extra step gives the animator its turn.
    world.StepSeconds(0.5f);
    world.Step();
    EXPECT_TRUE(z->animator->enabled());
    EXPECT_EQ(z->ragdollLiveTimer, 0);
    EXPECT_TRUE(z->animator->GetBool("destroyLegEvery"));
    EXPECT_FLOAT_EQ(z->animator->GetFloat("walkSpeedScale"), 1.37f);
    EXPECT_FLOAT_EQ(z->animator->GetFloat("painScale"), 0);
}

TEST_F(ZombieWorld, EquallyNearGetUpPosesAreToldApartByTheirNamedParts) {
    ZombieInHome* z = Make(3);
    world.Step(2);
    engine::Transform* root = z->transform();
    // Poses are given in the space of the root, so the head is brought into that space before any
    // distance is taken.
    const Vector3 headLocal = root->InverseTransformPoint(z->head->position());
    // A part is placed by the centre of its sprite and not by its pivot; a pose that uses this
    // value unchanged fits the part exactly.
    auto centreOf = [&](const char* name) {
        return root->InverseTransformPoint(Part(z, name)->spriteRender->bounds().center);
    };
    auto pose = [&](const char* state, std::vector<TriggerNamePosition> children) {
        StateBodyTransfrom s;
        s.stateName = state;
        // Each pose gets the same head offset of 0.3, so the head distances tie and the child
        // parts have to decide.
        s.position = headLocal + Vector3{0.3f, 0, 0};
        s.childObjects = std::move(children);
        return s;
    };
    // About 0.45 long, so a part moved by it is plainly farther away than one that was not.
    const Vector3 off{0.4f, 0.2f, 0};
    struct Case {
        const char* name;
        std::vector<StateBodyTransfrom> poses;
        std::string expected;
    };
    // In the third row both torsos are at distance 0, so the thigh decides: about 0.45 for A
    // against 0 for B. In the fourth no part is called "nothing", so that entry gives no measure
    // and the thigh decides for A.
    const std::vector<Case> cases = {
        {"the later pose's first part lies nearer",
         {pose("A", {{"torso", centreOf("torso") + off, 0}}), pose("B", {{"torso", centreOf("torso"), 0}})},
         "B"},
        {"the first pose's first part lies nearer",
         {pose("A", {{"torso", centreOf("torso"), 0}}), pose("B", {{"torso", centreOf("torso") + off, 0}})},
         "A"},
        {"equal first parts go on to the second",
         {pose("A", {{"torso", centreOf("torso"), 0}, {"thigh", centreOf("thigh") + off, 0}}),
          pose("B", {{"torso", centreOf("torso"), 0}, {"thigh", centreOf("thigh"), 0}})},
         "B"},
        {"an unknown part name is passed over",
         {pose("A", {{"nothing", {}, 0}, {"thigh", centreOf("thigh"), 0}}),
          pose("B", {{"nothing", {}, 0}, {"thigh", centreOf("thigh") + off, 0}})},
         "A"},
    };
    for (const Case& c : cases) {
        z->stateBodyTransfrom = c.poses;
        EXPECT_EQ(z->GetStateBodyTransfrom(), c.expected) << c.name;
    }
    // A nearer pose wins outright; poses whose bool does not hold are not measured at all.
    StateBodyTransfrom near = pose("Near", {}), far = pose("Far", {});
    near.position = headLocal;
    // Near fits the head exactly while Far is 0.3 off, yet Near counts only while this animator
    // bool has the wanted value. The bool starts out false, so Far is chosen at first.
    near.parameter = "destroyLegAny";
    near.value = true;
    z->stateBodyTransfrom = {far, near};
    EXPECT_EQ(z->GetStateBodyTransfrom(), "Far");
    z->animator->SetBool("destroyLegAny", true);
    EXPECT_EQ(z->GetStateBodyTransfrom(), "Near");
    z->animator->SetBool("destroyLegAny", false);
    z->stateBodyTransfrom = {near};
    EXPECT_EQ(z->GetStateBodyTransfrom(), "") << "no pose measured";
}

TEST_F(ZombieWorld, ACutLimbStaysLooseThroughTheGetUp) {
    ZombieInHome* z = Make(3);
    world.Step(2);
    RigidbodyRender* thigh = Part(z, "thigh");
    ASSERT_TRUE(thigh);
    // Only this limb is let go, with a code of its own. A fall of the whole body uses ragdollDead,
    // and getting up takes back the parts with that code but not this one.
    thigh->Enable(ZombieInHome::ragdollDead, ZombieInHome::ragdollArea);
    EXPECT_EQ(thigh->activationCode, ZombieInHome::ragdollArea);
    EXPECT_TRUE(thigh->enabled);
    EXPECT_FALSE(z->isRagdoll) << "a limb alone does not make the body a ragdoll";
    // The hit area belonging to the loose limb is switched off with it; areas without a part body
    // are skipped.
    for (auto& e : z->triggetHealth)
        if (e.partBody && e.partBody->gameObject() == thigh->render->gameObject()) {
            EXPECT_FALSE(e.enabled);
        }

    z->ragdollLiveStartTime = 1;
    z->ActivationRagdoll();
    world.StepSeconds(0.5f);
    StepUntilUp(world, z, 3);
    ASSERT_FALSE(z->isRagdoll);
    EXPECT_TRUE(thigh->enabled);
    EXPECT_EQ(thigh->activationCode, ZombieInHome::ragdollArea);
    EXPECT_EQ(thigh->render->parent(), z->transform()) << "it lies apart from the body";
    // The other parts go back under the parents they started with, while the thigh stays directly
    // under the root.
    for (auto& p : z->ragdollRender)
        if (p.get() != thigh) {
            EXPECT_FALSE(p->enabled) << p->startRenderName;
            EXPECT_EQ(p->render->parent(), p->startRenderParent.get()) << p->startRenderName;
        }
}

TEST_F(ZombieWorld, TheClubDropsHalfASecondAfterItsArmFallsAndAFallenCorpseLeavesItAsAPicture) {
    for (bool dead : {false, true}) {
        ZombieInHome* z = Make(3, {}, {0, false, true});
        world.Step(2);
        ASSERT_TRUE(z->bat);
        // The test takes the club to be the last part in the list; the assertion after it catches
        // a template that orders them differently.
        RigidbodyRender* club = z->ragdollRender.back().get();
        ASSERT_EQ(club->body.get(), z->physBodyBat.get());
        if (dead) z->Death();
        else z->ActivationRagdoll();
        // 0.45 s is just short of the half second and the 0.1 s below goes just past it, so the
        // drop is pinned between 0.45 and 0.55 s.
        world.StepSeconds(0.45f);
        EXPECT_TRUE(z->bat) << dead;
        EXPECT_EQ(club->activationCode, ZombieInHome::ragdollDead);
        world.StepSeconds(0.1f);
        EXPECT_FALSE(z->bat) << dead;
        EXPECT_EQ(club->activationCode, ZombieInHome::ragdollArea);
        EXPECT_TRUE(club->enabled);
        // Makes 4.65 s since the fall, more than the 4 s a living zombie lies by default, so its
        // club is looked at after the get-up.
        world.StepSeconds(4.1f);
        if (dead) {
            EXPECT_FALSE(club->enabled);
            EXPECT_EQ(club->render->parent(), nullptr) << "a loose picture in the scene";
        } else {
            EXPECT_EQ(club->activationCode, ZombieInHome::ragdollArea) << "the living zombie's club stays loose";
            EXPECT_TRUE(club->enabled);
        }
        engine::Object::Destroy(z->gameObject());
        world.Step();
    }
}

TEST(ZombieLerpAngle, TurnsTheShortWayAndPastTheEnd) {
    struct Case {
        float start, target, time, expected;
    };
    // From 350 to 10 is a turn of +20, half of it gives 360, and the sum is not wrapped. From 10
    // to 350 is -20, giving -10. Times above 1 go on turning, 90 * 1.5 = 135, while -1 counts as
    // 0. Twice 170 is 340, more than half a turn, and comes out as -20.
    for (Case c : {Case{350, 10, 0.5f, 360}, Case{0, 90, 1.5f, 135}, Case{0, 90, -1, 0}, Case{10, 350, 1, -10},
                   Case{0, 170, 2, -20}}) {
        EXPECT_FLOAT_EQ(ZombieInHome::LerpAngle(c.start, c.target, c.time), c.expected)
            << c.start << " " << c.target << " " << c.time;
    }
    EXPECT_EQ(ZombieInHome::Lerp({0, 0, 0}, {2, 4, 0}, 1.5f), (Vector3{3, 6, 0}));
}

// An ambusher playing dead on its back while the player keeps away waits its 120 s once and
// then gets up; it is not put off again and again, which held a zombie (and its level) still.
TEST_F(ZombieWorld, AnAmbusherPlayingDeadFarFromThePlayerGetsUpAfterOneWait) {
    player.t->SetPosition({-30, 0, 0});
    ZombieInHome* z = Make(0, [](ZombieInHome& zz) {
        // Runs after Make has set this to 0, so the value here wins and the zombie is sure to play
        // dead.
        zz.ragdollAttackRandom = 1;
        zz.aggressionScale = 1;  // lying time 0.5 s before the first try
        auto* lying = zz.gameObject()->AddComponent<ZombieLyingDown>();
        lying->animationStart = {"ЛежатьСпина"};
        lying->distanceToAttack = 4.5f;
    });
    world.Step(2);
    ASSERT_TRUE(z->isRagdoll);
    ASSERT_TRUE(z->ragdollAttack);
    world.StepSeconds(2);
    ASSERT_TRUE(z->IsBackLieDown()) << "it lies on its back";
    ASSERT_TRUE(z->isRagdoll) << "the first try finds it playing dead far from the player";
    // The first try came after about 0.5 s and set a new wait of 120 s, of which little has
    // passed.
    EXPECT_GT(z->ragdollLiveTimer, 100) << "it waits";
    // The limit lies above 120 s, so a zombie that is put off a second time is still down at 125 s
    // and fails both checks below.
    const float up = StepUntilUp(world, z, 125);
    EXPECT_FALSE(z->isRagdoll) << "still down " << up << " s later";
    EXPECT_LT(up, 121);
}

TEST_F(ZombieWorld, ALyingAmbusherWithoutStartStatesFallsAndRisesIntoItsStrike) {
    player.t->SetPosition({-10, 0, 0});
    ZombieLyingDown* lying = nullptr;
    ZombieInHome* z = Make(0, [&lying](ZombieInHome& zz) {
        lying = zz.gameObject()->AddComponent<ZombieLyingDown>();
        lying->playStrikeAnimaton = "Удар";
    });
    // The component destroys itself during the test. The reference then turns false, whereas the
    // plain pointer would dangle.
    engine::ObjectRef<ZombieLyingDown> ref(lying);
    world.Step(2);
    ASSERT_TRUE(z->isRagdoll) << "an empty list of start states still lets it fall";
    EXPECT_FLOAT_EQ(z->ragdollLiveStartTime, 100);
    world.StepSeconds(1);
    EXPECT_TRUE(z->isRagdoll);
    // Measured from where the head came to rest, since the fall has moved it away from the x the
    // zombie was built at.
    player.t->SetPosition({z->positionHeadBody().x - 3, 0, 0});
    world.Step(2);
    EXPECT_FALSE(z->isRagdoll);
    EXPECT_TRUE(z->animator->GetCurrentAnimatorStateInfo(0).IsName("Удар"));
    EXPECT_FALSE(ref) << "the component removes itself";

    ZombieLyingDown* other = nullptr;
    ZombieInHome* dead = Make(8, [&other](ZombieInHome& zz) { other = zz.gameObject()->AddComponent<ZombieLyingDown>(); });
    engine::ObjectRef<ZombieLyingDown> otherRef(other);
    world.Step(2);
    // This one dies while still waiting, so its component has to go without ever having struck.
    dead->Death();
    world.Step(2);
    EXPECT_FALSE(otherRef);
}
