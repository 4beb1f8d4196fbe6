// The behaviour of every zombie: its walk and climb, the foot lock, keeping zombie and player
// apart, the stand-off at a barricade, the distance fed to the animator, the kick, the
// player's death, and the dressing of a new zombie (variants, start parameters, start holes).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ZombieWoundsRig.h"
#include "engine/core/TestWorld.h"
#include "engine/time/Time.h"
#include "game/player/Player.h"
#include "game/player/PlayerMove.h"
#include "game/zombies/ZombieAnimatorPain.h"
#include "game/zombies/ZombieBarricade.h"
#include "game/zombies/ZombieBehaviour.h"

using namespace game;
using engine::Vector3;
using zombierig::Rig;

namespace {

// Each test starts with reset services, a living player and no carried barricade health, as all
// three are static. The destructor drops the player scope before it clears the services, and the
// world, declared first, is destroyed last.
struct Behaviour : ::testing::Test {
    engine::TestWorld world{13};
    std::unique_ptr<zombierig::PlayerScope> player;

    Behaviour() {
        ZombieServices::Reset();
        ZombieBehaviour::playerIsDead = false;
        ZombieBarricade::currentHealth = -1;
    }
    ~Behaviour() override {
        player.reset();
        ZombieServices::Reset();
        ZombieBehaviour::playerIsDead = false;
    }
    // The new scope is built before the assignment destroys the old one, so the loops below call
    // player.reset() themselves before the next PlayerAt.
    void PlayerAt(float x) { player = std::make_unique<zombierig::PlayerScope>(x); }

    // A zombie with its behaviour and two foot sprites (at the shins).
    static Rig Zombie(float x, const std::function<void(Rig&, ZombieBehaviour&)>& configure = {}) {
        return zombierig::Make(x, [&](Rig& r) {
            auto* b = r.zombie->gameObject()->AddComponent<ZombieBehaviour>();
            b->leftFoot = r.parts["leftShin"]->gameObject()->GetComponent<engine::SpriteRenderer>();
            b->rightFoot = r.parts["rightShin"]->gameObject()->GetComponent<engine::SpriteRenderer>();
            if (configure) configure(r, *b);
        });
    }
    static ZombieBehaviour* Of(Rig& r) { return r.zombie->gameObject()->GetComponent<ZombieBehaviour>(); }
    // After its set-up the zombie's own frame step is held, so a test drives the behaviour's
    // step by itself.
    static ZombieBehaviour* Held(Rig& r) {
        r.zombie->SetEnabled(false);
        return Of(r);
    }
    static float X(Rig& r) { return r.zombie->transform()->position().x; }
};

TEST_F(Behaviour, ZombieAndPlayerAreHeldApart) {
    struct Case {
        bool backwardRagdoll;
        float playerMove, zombieMove;
    };
    // Both cases part the two by 0.1 in all. Normally the player takes 0.04 and the zombie 0.06;
    // with the ragdoll set up below the player takes 0.01 and the zombie 0.09.
    for (Case c : {Case{false, -0.04f, 0.06f}, Case{true, -0.01f, 0.09f}}) {
        PlayerAt(3.6f);
        Rig rig = Zombie(5);
        world.Step();
        ZombieBehaviour* b = Held(rig);
        rig.zombie->transform()->SetPosition({5, 0, 0});
        player->player.t->SetPosition({3.6f, 0, 0});
        if (c.backwardRagdoll) {
            rig.zombie->isRagdoll = true;
            // A last position 0.2 to the right makes the root seem to have moved 0.2 left since
            // the last step.
            b->lastPosition = rig.zombie->transform()->position() + Vector3{0.2f, 0, 0};
        }
        const float px = player->player.t->position().x, zx = X(rig);
        b->OnUpdate();
        EXPECT_NEAR(player->player.t->position().x - px, c.playerMove, 1e-5f);
        EXPECT_NEAR(X(rig) - zx, c.zombieMove, 1e-5f);
        if (c.backwardRagdoll) {
            // The parts follow the root and get the same share again (they simulate on their own).
            EXPECT_NEAR(rig.Body("leftLeg")->transform()->position().x, 4.85f + 2 * 0.09f, 1e-4f);
        }
        // A dead player is not pushed.
        player->player.dead = true;
        const float px2 = player->player.t->position().x;
        b->OnUpdate();
        EXPECT_FLOAT_EQ(player->player.t->position().x, px2);
        player.reset();
        engine::Engine::Get().Reset();
    }
}

TEST_F(Behaviour, WalksByItsStateSpeedAndClimbsTowardsThePlayer) {
    PlayerAt(0);
    Rig rig = Zombie(8);
    world.Step();
    rig.zombie->speedMove = -3;
    rig.zombie->maxDeltaTime = 0.05f;
    ZombieBehaviour* b = Held(rig);
    const float x0 = X(rig);
    b->OnUpdate();
    EXPECT_NEAR(X(rig) - x0, -3 * engine::Time::deltaTime, 1e-5f);
    EXPECT_FLOAT_EQ(rig.zombie->transform()->position().y, 0) << "level with the player";

    // The player stands higher: the walk climbs along the line to it.
    player->player.t->SetPosition({0, 2, 0});
    b->OnUpdate();
    const engine::Vector2 d = b->distToPlayer;
    // The climb is the horizontal speed without its sign, since walking left is negative, times
    // the sine of the slope to the player. With d = (8, -2) the angle is about 14 degrees and the
    // climb about 0.24 of the walking speed. Rising needs d.y below 0, that is, the player above
    // the zombie.
    EXPECT_NEAR(b->currentSpeed.y, std::fabs(b->currentSpeed.x) * std::sin(std::atan2(-d.y, d.x)), 1e-6f);
    EXPECT_GT(rig.zombie->transform()->position().y, 0);
}

TEST_F(Behaviour, APlantedFootStaysWhereItStands) {
    PlayerAt(0);
    Rig rig = Zombie(8);
    world.Step();
    ZombieBehaviour* b = Held(rig);
    // With no walking speed, whatever moves the root comes from the foot lock.
    rig.zombie->speedMove = 0;
    rig.animator->CrossFade("Бег", 0.5f);  // the lock holds during a base-layer transition
    b->OnUpdate();
    engine::Transform* left = rig.parts["leftShin"];
    // Kept in world space before the foot is moved: the same local point must come back to this x
    // after the root has been shifted.
    const Vector3 planted = left->TransformPoint(b->localFootPosition);
    // The animation swings the leading (left) foot 0.1 forward; the lock moves the body back.
    left->SetLocalPosition(left->localPosition() + Vector3{0.1f, 0, 0});
    b->OnUpdate();
    EXPECT_NEAR(left->TransformPoint(b->localFootPosition).x, planted.x, 1e-5f);
    EXPECT_NEAR(b->footSpeed.x, -0.1f, 1e-5f);
}

TEST_F(Behaviour, ABarricadeHoldsZombiesAtThreeQuartersOfTheirReach) {
    PlayerAt(0);
    auto* wallObj = engine::GameObject::Create("barricade");
    wallObj->transform()->SetPosition({3, 0, 0});
    wallObj->AddComponent<ZombieBarricade>();
    Rig rig = Zombie(5);
    world.Step();
    ZombieBehaviour* b = Held(rig);
    rig.zombie->transform()->SetPosition({5, 0, 0});
    // The stand-off is 0.75 x 3 = 2.25, counted from the leg point, which is 0.15 left of the
    // root.
    rig.zombie->attackDist = 3;
    b->OnUpdate();
    // Leg point 4.85 - 3 = 1.85 is inside 2.25: pushed back to exactly 2.25.
    EXPECT_NEAR(rig.zombie->positionLegBody().x - 3, 2.25f, 1e-5f);
    // Measured before the push: the first update still holds 1.85, and the later one writes 2.25
    // to the animator.
    EXPECT_NEAR(b->distToPlayer.x, 1.85f, 1e-5f) << "the distance measures the barricade";
    while (engine::Time::frameCount % 3 != 0) world.Step();
    // The animator gets its distance only on frames divisible by 3, so the loop above waits for
    // one.
    b->OnUpdate();
    EXPECT_FLOAT_EQ(rig.animator->GetFloat("distanceToPlayer"), 2.25f);
}

TEST_F(Behaviour, DistanceToThePlayerIsFloorCutToHundredths) {
    struct Case {
        float playerX;
        float written;
    };
    // 2.349 becomes 2.34 and -0.001 becomes -0.01; cutting towards zero would give 0 for the
    // second. Here the gap runs from the root at 5, not from the leg point as at the barricade.
    for (Case c : {Case{5 - 2.349f, 2.34f}, Case{5.001f, -0.01f}}) {
        PlayerAt(c.playerX);
        Rig rig = Zombie(5);
        world.Step();
        ZombieBehaviour* b = Held(rig);
        while (engine::Time::frameCount % 3 != 0) world.Step();
        rig.zombie->transform()->SetPosition({5, 0, 0});
        player->player.t->SetPosition({c.playerX, 0, 0});
        b->lastPosition = rig.zombie->transform()->position();
        rig.animator->SetFloat("distanceToPlayer", 77);
        const Vector3 start = rig.zombie->transform()->position();
        b->OnUpdate();
        rig.zombie->transform()->SetPosition(start);
        EXPECT_NEAR(rig.animator->GetFloat("distanceToPlayer"), c.written, 1e-6f) << c.playerX;
        player.reset();
        engine::Engine::Get().Reset();
    }
}

TEST_F(Behaviour, KicksAreTakenByStateTimeAndPosture) {
    PlayerAt(3);
    Rig rig = Zombie(5);
    world.Step();
    ZombieBehaviour* b = Of(rig);
    // The counter is static and may already hold kicks from other tests, so only the difference is
    // checked. Two refused kicks and one accepted kick below raise it by 1.
    const int hits = PlayerMove::strikeLegHits;

    // An ambush refuses kicks for its first 0.3 s.
    rig.animator->Play("Засада", 0, 0);
    // Moves the creation time back instead of stepping the world, so the state stays as just
    // played. 0.2 s is refused and 0.3 s is accepted.
    rig.zombie->startCreateTime = engine::Time::time - 0.2f;
    EXPECT_FALSE(b->OnPlayerStrike("ambush"));
    rig.zombie->startCreateTime = engine::Time::time - 0.3f;
    EXPECT_FALSE(b->OnPlayerStrike("move")) << "the tag must match";
    EXPECT_TRUE(b->OnPlayerStrike("ambush"));
    EXPECT_EQ(PlayerMove::strikeLegHits, hits + 1);
    EXPECT_TRUE(rig.animator->GetCurrentAnimatorStateInfo(0).IsName("ПолучитьУдарПрисесть")) << "standing still";

    // 0.4 s later the next kick is refused; after 0.5 s it is taken.
    world.StepSeconds(0.4f);
    EXPECT_FALSE(b->OnPlayerStrike(""));
    world.StepSeconds(0.1f);
    rig.animator->Play("Бег", 0, 0);
    EXPECT_TRUE(b->OnPlayerStrike(""));
    EXPECT_TRUE(rig.animator->GetCurrentAnimatorStateInfo(0).IsName("ПолучитьУдарСтоять"));

    // Too far away.
    world.StepSeconds(0.6f);
    // The 0.6 s wait clears the pause between kicks, which leaves the distance to refuse this one:
    // about 3.6 instead of the 2 that was accepted at first.
    player->player.t->SetPosition({1.4f, 0, 0});
    EXPECT_FALSE(b->OnPlayerStrike(""));
}

TEST_F(Behaviour, AWalkingZombiePlaysTheCrouchingHitOneTimeInFive) {
    PlayerAt(3);
    Rig rig = Zombie(5);
    world.Step();
    ZombieBehaviour* b = Of(rig);
    int crouch = 0, plain = 0;
    for (int i = 0; i < 400; ++i) {
        // A kick can change speed, state and wait time, so every round sets them again. No time
        // passes in the loop, and the mark of the last kick would refuse the next one.
        rig.zombie->speedMove = -1;
        rig.animator->Play("Идти", 0, 0);
        b->timeMarkStrikePlayer = 0;
        rig.zombie->transform()->SetPosition({5, 0, 0});
        ASSERT_TRUE(b->OnPlayerStrike(""));
        const auto s = rig.animator->GetCurrentAnimatorStateInfo(0);
        crouch += s.IsName("ПолучитьУдарПрисесть");
        plain += s.IsName("ПолучитьУдар");
    }
    EXPECT_EQ(crouch + plain, 400);
    // 80 of 400 are expected. The tolerance of 0.06 is three standard deviations (the square root
    // of 0.2 x 0.8 / 400 is 0.02), so a chance failure is rare.
    EXPECT_NEAR(crouch / 400.0, 0.2, 0.06);
}

TEST_F(Behaviour, ALyingZombieKickedFallsForAnAggressionTime) {
    struct Case {
        float aggression;
        float getUp;
    };
    // The time to get up is 2.5 - 2 x aggression, with aggression held to 0..1: 0.5 gives 1.5,
    // while -1 counts as 0 and 3 counts as 1.
    for (Case c : {Case{-1, 2.5f}, Case{0, 2.5f}, Case{0.5f, 1.5f}, Case{1, 0.5f}, Case{3, 0.5f}}) {
        PlayerAt(3);
        Rig rig = Zombie(5);
        world.Step();
        rig.zombie->aggressionScale = c.aggression;
        // Turning the body by 90 degrees is what makes the zombie count as lying.
        rig.parts["body"]->SetLocalEulerAngles({0, 0, 90});
        ASSERT_TRUE(Of(rig)->OnPlayerStrike(""));
        EXPECT_TRUE(rig.zombie->isRagdoll);
        EXPECT_FLOAT_EQ(rig.zombie->ragdollLiveStartTime, c.getUp) << c.aggression;
        EXPECT_FLOAT_EQ(rig.zombie->ragdollBodyMaxSpeed, 0.1f);
        player.reset();
        engine::Engine::Get().Reset();
    }
}

TEST_F(Behaviour, OnlyOneZombieEatsTheDeadPlayer) {
    auto* pObj = engine::GameObject::Create("player");
    pObj->transform()->SetPosition({3, 0, 0});
    auto* real = pObj->AddComponent<Player>();
    zombierig::FakePlayer fake;
    // Two players on one transform: the zombies ask the fake one for its state, while the real one
    // raises the death event they listen to.
    fake.t = pObj->transform();
    ZombieServices::player = [&fake]() -> IZombiePlayer* { return &fake; };
    std::vector<Rig> rigs;
    for (float x : {4.0f, 4.5f, 5.0f}) rigs.push_back(Zombie(x));
    world.Step();
    for (auto& r : rigs) {
        r.animator->Play("Удар", 0, 0);
        Of(r)->OnUpdate();
    }
    // Set before Death, so a zombie that asks during the event already finds the player dead.
    fake.dead = true;
    real->Death();
    int eating = 0, running = 0;
    for (auto& r : rigs) {
        const auto next = r.animator->GetNextAnimatorStateInfo(0);
        eating += next.IsName("ЖратьУдары");
        running += next.IsName("БегБыстрый");
        EXPECT_FLOAT_EQ(r.animator->GetFloat("distanceToPlayer"), 999);
    }
    EXPECT_EQ(eating, 1);
    EXPECT_EQ(running, 2);
    EXPECT_TRUE(ZombieBehaviour::playerIsDead);

    // A dead zombie no longer listens.
    rigs[0].zombie->Death();
    // The flag is cleared and the distance marked with 1, so a zombie still listening would show
    // itself by writing 999.
    ZombieBehaviour::playerIsDead = false;
    rigs[0].animator->SetFloat("distanceToPlayer", 1);
    real->onDeath.Invoke();
    EXPECT_FLOAT_EQ(rigs[0].animator->GetFloat("distanceToPlayer"), 1);
}

TEST_F(Behaviour, DressingPicksVariantsParametersAndStartHoles) {
    PlayerAt(0);
    // This static counter chooses the variant, so it is set to 0 to make the first pick known.
    ZombieCharacteristic::randomSkin = 0;
    auto red = damage_test::SolidSprite(4, 4, {255, 0, 0, 255}, "red");
    auto variants = std::vector<engine::SpritePtr>{damage_test::SolidSprite(4, 4, {0, 0, 0, 255}, "v0"),
                                                   damage_test::SolidSprite(4, 4, {1, 0, 0, 255}, "v1"),
                                                   damage_test::SolidSprite(4, 4, {2, 0, 0, 255}, "v2")};
    auto configure = [&](Rig& r, ZombieBehaviour& b) {
        r.parts["head"]->GetComponent<engine::SpriteRenderer>()->SetSprite(red);
        b.randomSprites = {{red, variants, 0}};
        b.animatorParameter = {
            {"painScale", false, false, 0.5f}, {"aggression", false, true, 0}, {"nothing", false, true, 1}};
        b.colorsBody = {engine::Color{0.5f, 0.5f, 0.5f, 1}};
        BodyDamagePointList holes;
        holes.render = r.parts["body"]->GetComponent<engine::SpriteRenderer>();
        holes.random = 1;
        holes.maxHoles = 4;
        holes.localRects = {{0, 0, 0.05f, 0.05f}, {0, 0.1f, 0.05f, 0.05f}, {0, -0.1f, 0.05f, 0.05f}};
        // Copied before its rectangles are cleared, so the two lists differ in nothing else and
        // the count left at 4 comes from that alone.
        BodyDamagePointList none = holes;
        none.localRects.clear();
        b.bodyDamage = {holes, none};
        r.zombie->spritesOfBody.push_back(r.parts["body"]->GetComponent<engine::SpriteRenderer>());
    };
    Rig first = Zombie(5, configure);
    world.Step();
    ZombieBehaviour* b = Of(first);
    EXPECT_EQ(first.parts["head"]->GetComponent<engine::SpriteRenderer>()->sprite(), variants[0]) << "offset 0 first";
    EXPECT_FLOAT_EQ(first.animator->GetFloat("painScale"), 0.5f);
    EXPECT_TRUE(first.animator->GetBool("aggression"));
    EXPECT_EQ(first.parts["body"]->GetComponent<engine::SpriteRenderer>()->color(), (engine::Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(b->bodyDamage[0].maxHoles, 2) << "two holes made, each lowering the count";
    EXPECT_EQ(b->bodyDamage[1].maxHoles, 4) << "no rectangles, no holes";
    // The first zombie used 0 and left a new start from 1 to 399; the second adds 1 to it instead
    // of drawing again.
    const int second = ZombieCharacteristic::randomSkin;
    EXPECT_GE(second, 1);
    EXPECT_LT(second, 400);
    Zombie(7, configure);
    world.Step();
    EXPECT_EQ(ZombieCharacteristic::randomSkin, second + 1);
}

}  // namespace
