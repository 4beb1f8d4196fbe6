// The zombie's animator helpers and voice: the pain layer's ranges, start rule, watch and
// fade-out; the leg-state behaviour; the hit-reaction layer's choice by head position, its
// burst of hits and its parameter moves; pain transitions that end in a fall; the wound-sound
// gap, the growl pause and the mouth sweep.
#include <cmath>

#include "ZombieTestSupport.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/time/Time.h"
#include "game/Area/AreaBody.h"
#include "game/zombies/PlayAnimatorLayer.h"
#include "game/zombies/ZombieAnimatorPain.h"

using namespace game;
using engine::Vector3;

namespace {

// The length matters to the tests, since fade times are taken from it. The curve's path must match
// the name of the fixture's probe child, which sits directly under the animated body.
engine::AnimationClipPtr Clip(const char* name, float length, bool loop) {
    auto c = std::make_shared<engine::AnimationClip>(name);
    c->SetLength(length);
    c->loop = loop;
    // A curve on a child that nothing else uses, so the clip has a pose to write.
    c->SetCurve("probe", engine::AnimProperty::LocalPositionX, engine::AnimationCurve::Linear(0, 0, length, 1));
    return c;
}

// Layers are addressed by index in the tests, so their order is fixed: Hits is 1 and Pain is 2.
// Both start at weight 0 in an Empty state, so any weight seen later was set by the code under
// test. The starting values of speed and painSpeed are 1, the values the tests expect to come
// back.
engine::AnimatorControllerPtr Controller() {
    auto c = std::make_shared<engine::AnimatorController>("layers test");
    c->AddFloat("speed", 1);
    c->AddFloat("pain", 0);
    c->AddFloat("painSpeed", 1);
    c->AddFloat("legLeading", 0);
    c->AddBool("painStateActive", false);
    auto& base = c->AddLayer("Base Layer");
    base.AddState("Walk", Clip("walk", 1, true)).tag = "move";
    base.AddState("Strike", Clip("strike", 1, true)).tag = "attack";
    base.AddState("Stagger", Clip("stagger", 1, false));
    auto& hits = c->AddLayer("Hits", 0);
    hits.AddState("Empty");
    hits.AddState("HitA", Clip("hitA", 0.5f, false));
    hits.AddState("HitB", Clip("hitB", 0.5f, false));
    auto& pain = c->AddLayer("Pain", 0);
    pain.AddState("Empty");
    pain.AddState("Hurt", Clip("hurt", 1.2f, true));
    return c;
}

// Members are built in the order written, so the world has to stay first: the objects after it are
// created while the fixture is being set up. They have no sprites or physics, as the animator
// helpers need only transforms and names.
struct LayersWorld : ::testing::Test {
    engine::TestWorld world{5};
    engine::GameObject* body = engine::GameObject::Create("body");
    engine::GameObject* probe = engine::GameObject::Create("probe", body->transform());
    engine::GameObject* torso = engine::GameObject::Create("torso", body->transform());
    engine::GameObject* leg = engine::GameObject::Create("leg", body->transform());
    engine::GameObject* head = engine::GameObject::Create("head", body->transform());
    engine::Animator* animator;

    LayersWorld() {
        // The head sits 2 above the body. The hit-reaction test places its entries around this
        // height to decide which one is nearest.
        head->transform()->SetLocalPosition({0, 2, 0});
        animator = body->AddComponent<engine::Animator>();
        animator->SetRuntimeAnimatorController(Controller());
    }
};

// Accepts each hit for any entry and counts the requests to fall, so a test can see a fall without
// a real ragdoll.
struct FallingBody : IPlayAnimatorLayerEntity {
    int falls = 0;
    bool IsHitCurrentBodyMode(AnimationHitBody::EntityPosition) override { return true; }
    void OnActivationTransitionRagdoll() override { ++falls; }
};

using RT = AnimatorStateEventRange::RangeType;

}  // namespace

// ------------------------------------------------------------------ pain layer

TEST_F(LayersWorld, PainRangesTestTheTimeWithinOneCycle) {
    const AnimatorStateEventRange r{"Walk", 0.2f, 0.6f, RT::AnimatorPainStop, ""};
    struct Case {
        const char* state;
        float time;
        bool fits;
    };
    // Whole cycles are dropped before the test: 3.4 becomes 0.4 and fits between 0.2 and 0.6,
    // while 2.9 becomes 0.9 and does not. The lower end belongs to the range. Strike at 3.4 fails
    // by its state name alone.
    for (Case c :
         {Case{"Walk", 3.4f, true}, Case{"Walk", 2.9f, false}, Case{"Walk", 0.2f, true}, Case{"Strike", 3.4f, false}}) {
        animator->Play(c.state, 0, c.time);
        EXPECT_EQ(r.HitTestTime(animator->GetCurrentAnimatorStateInfo(0)), c.fits) << c.state << " " << c.time;
    }
}

TEST_F(LayersWorld, APainAnimationStartsOnlyWhereTheFirstFittingRangeAllowsIt) {
    auto* pain = body->AddComponent<ZombieAnimatorPain>();
    pain->layerName = "Pain";
    pain->speedMultiplierParameters = {"speed"};
    // The component switches itself off in its first step. Without this step, enabled would still
    // be true and the refused cases below could not be told from a start.
    world.Step();
    ASSERT_FALSE(pain->enabled()) << "idle until a pain animation plays";
    struct Case {
        const char* name;
        std::vector<AnimatorStateEventRange> ranges;
        bool starts;
    };
    // The refused cases come first because a started animation leaves enabled and painStateActive
    // set for the next case. In the second case the exit range hides the stop range behind it: the
    // first range that fits decides, even when a later one would allow the start.
    const std::vector<Case> cases = {
        {"no ranges", {}, false},
        {"an exit range first", {{"Walk", 0, 1, RT::AnimatorPainExit, ""}, {"Walk", 0, 1, RT::AnimatorPainStop, ""}}, false},
        {"a range of another state", {{"Strike", 0, 1, RT::AnimatorPainStop, ""}}, false},
        {"a stop range", {{"Walk", 0, 1, RT::AnimatorPainStop, ""}}, true},
    };
    for (const Case& c : cases) {
        pain->stateEventsRange = c.ranges;
        EXPECT_EQ(pain->Play("Hurt", 0), c.starts) << c.name;
        EXPECT_EQ(pain->CrossFade("Hurt", 0.1f), c.starts) << c.name;
        EXPECT_EQ(pain->enabled(), c.starts) << c.name;
        EXPECT_EQ(animator->GetBool("painStateActive"), c.starts) << c.name;
    }
    // The ranges act during the update, not in Play, so a step is needed before the speed changes.
    // The halted speed is 0.01 rather than 0.
    world.Step();
    EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 0.01f) << "a stop range halts the walk";
    EXPECT_GT(animator->GetLayerWeight(2), 0.1f);
    // Disable undoes the whole effect at once: the speed, the layer weight and the flag are
    // checked without another step.
    pain->Disable();
    EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 1) << "back to its resting value";
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(2), 0);
    EXPECT_FALSE(animator->GetBool("painStateActive"));
}

TEST_F(LayersWorld, APainStateEndsAt85PercentWithATenthOfItsLengthAsFade) {
    auto* pain = body->AddComponent<ZombieAnimatorPain>();
    pain->layerName = "Pain";
    // A range of type None lets the animation start, as a stop range does.
    pain->stateEventsRange = {{"Walk", 0, 1, RT::None, ""}};
    world.Step();
    // Starts just past the 0.85 mark, so the very next step ends the state and begins the fade,
    // with no need to play the clip through.
    ASSERT_TRUE(pain->Play("Hurt", 0.86f));
    world.Step();
    EXPECT_TRUE(pain->completePainState);
    // Half of the 0.12 s fade, so the weight should be near 0.5. The wide limits allow for the
    // part of the fade that the step before may have used.
    world.StepWith(0.06f);
    const float mid = animator->GetLayerWeight(2);
    EXPECT_GT(mid, 0.2f);
    EXPECT_LT(mid, 0.8f) << "1.2 s x 0.1 = 0.12 s of fade";
    // Brings the fade to at least 0.13 s, past its end. The extra step gives the component time to
    // switch itself off.
    world.StepWith(0.07f);
    world.Step();
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(2), 0);
    EXPECT_FALSE(pain->enabled());
    EXPECT_FALSE(animator->GetBool("painStateActive"));
}

TEST_F(LayersWorld, OnlyWalkingSpeedsAreTakenAsRestingValues) {
    auto* pain = body->AddComponent<ZombieAnimatorPain>();
    pain->layerName = "Pain";
    pain->speedMultiplierParameters = {"speed"};
    pain->stateEventsRange = {{"Walk", 0, 1, RT::None, ""}};
    world.Step();
    struct Case {
        float before, restored;
    };
    // The order matters, because the accepted value is carried from case to case. 0.01 is refused
    // and the starting value of 1 comes back, 0.8 is accepted, and 0.5 is refused so that 0.8
    // returns. A speed already lowered by a pain animation must not be taken as the resting one.
    for (Case c : {Case{0.01f, 1.0f}, Case{0.8f, 0.8f}, Case{0.5f, 0.8f}}) {
        animator->SetFloat("speed", c.before);
        ASSERT_TRUE(pain->Play("Hurt", 0));
        pain->Disable();
        EXPECT_FLOAT_EQ(animator->GetFloat("speed"), c.restored) << c.before;
    }
}

TEST_F(LayersWorld, TheLeadingLegIsTheOneFurtherLeft) {
    auto* legs = body->AddComponent<ZombieAnimatorEntityLegs>();
    legs->parameterName = "legLeading";
    // Torso and leg only lend their positions as feet here. The behaviour is called directly and
    // gets no reference to the legs component, so it has to reach it through the animator it is
    // given.
    legs->leftLegFoot = torso->transform();
    legs->rightLegFoot = leg->transform();
    ZombieAnimatorStateLegs behaviour;
    struct Case {
        float leftX, rightX, expected;
    };
    // The parameter is 1 when the left foot has the smaller x and 0 otherwise; feet at the same x
    // give 0.
    for (Case c : {Case{-1, 1, 1}, Case{1, -1, 0}, Case{0.5f, 0.5f, 0}}) {
        torso->transform()->SetPosition({c.leftX, 0, 0});
        leg->transform()->SetPosition({c.rightX, 0, 0});
        behaviour.OnStateEnter(*animator, animator->GetCurrentAnimatorStateInfo(0), 0);
        EXPECT_FLOAT_EQ(animator->GetFloat("legLeading"), c.expected) << c.leftX << " " << c.rightX;
    }
}

// ------------------------------------------------------------------ hit-reaction layer

TEST_F(LayersWorld, TheReactionNearestTheHeadPlaysAndABurstOnlyAddsDamage) {
    auto* layer = body->AddComponent<PlayAnimatorLayer>();
    layer->head = head->transform();
    // The heights lie 0.6, 0.1 and 0 from the head. The closest entry has weight 0 and is passed
    // over, so the one at 0.1 wins. It stands last in the list, which shows that distance decides
    // and not order.
    AnimationHitBody far{"HitA", "Hits", 1, 0.5f, 0, 4, {0, 2.6f, 1}, {torso}};
    AnimationHitBody near{"HitB", "Hits", 1, 0.5f, 0, 4, {0, 2.1f, 1}, {torso}};
    AnimationHitBody off{"HitA", "Hits", 0, 0.5f, 0, 4, {0, 2, 1}, {torso}};
    layer->stateList = {off, far, near};
    world.Step();
    // Restarts the base state at time 0. A hit this early is refused, so the ten steps below are
    // needed before one can start a reaction.
    animator->Play("Walk", 0, 0);
    layer->OnHitTrigger(torso, 2, nullptr);
    EXPECT_EQ(layer->stateList[2].totalDamage, 0) << "the base state has just begun";

    world.Step(10);
    layer->OnHitTrigger(leg, 2, nullptr);
    for (auto& e : layer->stateList) EXPECT_EQ(e.totalDamage, 0) << "a collider in no list starts nothing";

    layer->OnHitTrigger(torso, 2, nullptr);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(1).IsName("HitB"));
    EXPECT_FLOAT_EQ(layer->stateList[2].totalDamage, 2);
    EXPECT_FLOAT_EQ(layer->stateList[2].scaleHit, 0.9f);
    EXPECT_FLOAT_EQ(layer->stateList[2].timeMaxWeight, 0.9f * 0.5f);
    EXPECT_EQ(layer->stateList[0].totalDamage, 0) << "weight 0 never plays";
    // The id is kept to tell a restart from a continuation: if the second hit began a new
    // reaction, this value would change.
    const int started = layer->stateList[2].idShot;

    world.Step(2);
    // Comes while the first reaction still runs, so its 2 is added to the earlier 2. The sum of 4
    // equals the entry's damage limit and gives the full 0.5 s.
    layer->OnHitTrigger(torso, 2, nullptr);
    EXPECT_FLOAT_EQ(layer->stateList[2].totalDamage, 4);
    EXPECT_FLOAT_EQ(layer->stateList[2].timer, 0.5f) << "the burst's summed damage gives the full time";
    EXPECT_EQ(layer->stateList[2].idShot, started);
    EXPECT_GT(animator->GetLayerWeight(1), 0);
}

TEST_F(LayersWorld, AParameterMoveRisesWithDamageAndFallsBack) {
    auto* layer = body->AddComponent<PlayAnimatorLayer>();
    AnimatorParameterMove move;
    // This is the tag of the Walk state, not its name; the controller has no state called move.
    move.stateName = "move";
    move.parameterName = "pain";
    move.damageMax = 10;
    move.round = 0.6f;
    move.runTime = 0.2f;
    move.time = 1.0f;
    move.freezeTime = 0.3f;
    move.triggers = {torso};
    layer->playAnimatorParameter = {move};
    world.StepSeconds(0.5f);  // past the freeze time counted from the start of the game
    // The target is damage over damageMax: 5 / 10 = 0.5. That is below the round value of 0.6, so
    // it stays as it is.
    layer->OnHitTriggerPlayParameter(torso, 5, nullptr);
    world.StepSeconds(0.2f);
    EXPECT_NEAR(animator->GetFloat("pain"), 0.5f, 0.04f) << "the top of the rise";
    // Only 0.2 s after the first hit, inside the freeze time of 0.3 s. If it were taken, the rise
    // would start again and the fall checked below would come late.
    layer->OnHitTriggerPlayParameter(torso, 5, nullptr);
    EXPECT_FLOAT_EQ(layer->playAnimatorParameter[0].targetValue, 0.5f) << "hits within the freeze time are ignored";
    // The rise takes 0.2 s of the 1 s in all, which leaves 0.8 s for the fall. After 0.4 s of it,
    // half of 0.5 is left, so 0.25.
    world.StepSeconds(0.4f);
    EXPECT_NEAR(animator->GetFloat("pain"), 0.25f, 0.04f) << "halfway down";
    world.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(animator->GetFloat("pain"), 0);
    EXPECT_FALSE(layer->playAnimatorParameter[0].isPlayed());

    // 7 / 10 = 0.7 lies above the round value of 0.6, so the target jumps to 1. The earlier move
    // has ended and its freeze time has passed, so this hit is accepted.
    layer->OnHitTriggerPlayParameter(torso, 7, nullptr);
    EXPECT_FLOAT_EQ(layer->playAnimatorParameter[0].targetValue, 1) << "a rise past the round value gives exactly 1";
}

TEST_F(LayersWorld, APainTransitionFiresOnceAndThenThrowsTheBodyDown) {
    auto* layer = body->AddComponent<PlayAnimatorLayer>();
    AnimatorTransitionStateName t;
    t.from = "Walk";
    t.to = "Stagger";
    t.transitionDuration = 0.05f;
    t.parameter = "pain";
    t.painScaleMax = 0.5f;
    t.painSpeedScale = "painSpeed";
    t.ragdollAfterTransition = true;
    layer->playPainTransitions = {t};
    FallingBody entity;
    world.Step();
    // The transition reads the animator's pain value, so it is set by hand before the hit. The
    // playAnimatorParameter list is empty here, so nothing else in the layer moves it.
    animator->SetFloat("pain", 0.8f);
    layer->OnHitTriggerPlayParameter(torso, 1, &entity);
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_FLOAT_EQ(animator->GetFloat("painSpeed"), 0.75f);
    // Long enough for the 0.05 s blend to end, but short of the 0.75 s wait. The next hit
    // therefore finds the body in Stagger and still must not throw it down.
    world.StepSeconds(0.3f);
    ASSERT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Stagger"));
    layer->OnHitTriggerPlayParameter(torso, 1, &entity);
    EXPECT_EQ(entity.falls, 0) << "every pain transition waits 0.75 s";
    // Makes 0.8 s since the transition, just past the wait. The next hit throws the body down once
    // and puts painSpeed back to 1.
    world.StepSeconds(0.5f);
    layer->OnHitTriggerPlayParameter(torso, 1, &entity);
    EXPECT_EQ(entity.falls, 1);
    EXPECT_FLOAT_EQ(animator->GetFloat("painSpeed"), 1);
    layer->OnRunAnimatorTransition("", 0, 5);  // an empty name does nothing
}

// ------------------------------------------------------------------ voice and mouth

using zombietest::ZombieWorld;

TEST_F(ZombieWorld, WoundSoundsKeepTheirGapAndASharedLastClip) {
    ZombieInHome* z = Make(3);
    // Moves away from the start of the game, so the gap counted from time 0 cannot refuse the
    // first sound.
    world.StepSeconds(0.5f);
    // 44100 samples at 44100 Hz last 1 s, so the first clip is still playing when the second
    // replaces it after 0.25 s.
    auto a = engine::AudioClip::Create("tearA", 44100, 1, 44100);
    auto b = engine::AudioClip::Create("tearB", 44100, 1, 44100);
    z->PlaySoundOneClip(a);
    EXPECT_EQ(z->sound->clip(), a);
    world.StepSeconds(0.15f);
    z->PlaySoundOneClip(b);
    EXPECT_EQ(z->sound->clip(), a) << "0.15 s after the last wound sound";
    // The refused try at 0.15 s must not restart the gap. If it did, only 0.1 s would have passed
    // here and the clip would be refused again.
    world.StepSeconds(0.1f);
    z->PlaySoundOneClip(b);
    EXPECT_EQ(z->sound->clip(), b) << "after 0.25 s it cuts the first one off";
    EXPECT_EQ(ZombieInHome::lastPlaySound, "tearB");

    // The new zombie waits half a second, so the gap cannot be the reason for the refusal. What
    // stops it is the clip name that all zombies share.
    ZombieInHome* other = Make(5);
    world.StepSeconds(0.5f);
    other->PlaySoundOneClip(b);
    EXPECT_NE(other->sound->clip(), b) << "another zombie refuses the clip any zombie started last";
}

TEST_F(ZombieWorld, AGrowlIsTriedAfterTwentySecondsWithChanceEightTenths) {
    ZombieInHome* z = Make(3);
    world.Step(2);
    const float now = engine::Time::time;
    int tried = 0;
    // Each round makes one try at 19.9 s, which must leave the timer alone, and one at 20 s, which
    // may set it. With a chance of 0.8 about 320 of 400 succeed, with a spread of 8, so the limits
    // of 290 and 350 leave almost four spreads on each side.
    for (int i = 0; i < 400; ++i) {
        z->playAssaultTime = now - 19.9f;
        // Cleared each round, so a clip started in an earlier round cannot be refused as the last
        // one played.
        ZombieInHome::lastPlaySound.clear();
        z->PlaySoundAssault();
        EXPECT_FLOAT_EQ(z->playAssaultTime, now - 19.9f);
        z->playAssaultTime = now - 20.0f;
        z->PlaySoundAssault();
        // Game time stands still inside the loop, so an exact comparison is enough to see that the
        // timer was set.
        tried += z->playAssaultTime == now ? 1 : 0;
    }
    EXPECT_GT(tried, 290);
    EXPECT_LT(tried, 350);
}

TEST_F(ZombieWorld, TheMouthSweepsOnceOverOnePointSevenTimesTheClip) {
    ZombieInHome* z = Make(3);
    world.Step(2);
    auto tex = engine::Texture2D::Create(4, 4);
    // Frame 0 is the resting face, so the sweep starts from what is already shown. The others
    // share one texture but are separate sprites, and frameShown compares the sprite objects and
    // not their pictures.
    std::vector<engine::SpritePtr> frames{z->startFace};
    for (int i = 1; i < 5; ++i) frames.push_back(engine::Sprite::Create(tex, engine::Rect(0, 0, 4, 4), {0.5f, 0.5f}));
    z->faceAnimation = {{"mouth", frames}};
    auto clip = engine::AudioClip::Create("painOneSecond", 44100, 1, 44100);
    z->soundsPain = {clip};
    const float start = engine::Time::time;
    z->PlaySound(clip);
    auto frameShown = [&]() {
        for (size_t i = 0; i < frames.size(); ++i)
            if (z->faceRender->sprite() == frames[i]) return static_cast<int>(i);
        return -1;
    };
    EXPECT_EQ(frameShown(), 0);
    struct Mark {
        float at;
        int frame;
    };
    // For a 1 s clip the sweep takes 1.7 s. 0.567 is a third of that and shows the middle frame;
    // the last frame is up at 1.2 and still there at 1.6, so the mouth does not run back.
    for (Mark m : {Mark{0.567f, 2}, Mark{1.2f, 4}, Mark{1.6f, 4}}) {
        // Steps by the time still missing since the start, so rounding to whole frames does not
        // add up from one mark to the next.
        world.StepSeconds(m.at - (engine::Time::time - start));
        EXPECT_EQ(frameShown(), m.frame) << m.at;
    }
    world.StepSeconds(0.2f);
    EXPECT_EQ(z->faceRender->sprite(), z->startFace) << "the face comes back after 1.7 s";
    EXPECT_TRUE(z->faceAnimationFrames.empty());

    // A dying cry moves no mouth; a head area of the face's event ends the mouth for good.
    z->soundsDie = {engine::AudioClip::Create("die", 44100, 1, 44100)};
    // The check after this confirms that the cry really started. Without it, a refused sound would
    // also leave the frames empty and the test would pass for the wrong reason.
    z->PlaySound(z->soundsDie[0]);
    ASSERT_EQ(z->sound->clip(), z->soundsDie[0]) << "the cry plays";
    world.StepSeconds(0.5f);
    EXPECT_TRUE(z->faceAnimationFrames.empty()) << "no mouth frames for a dying cry";
    EXPECT_EQ(z->faceRender->sprite(), z->startFace);
    AreaBody dummy("face");
    // Empties the frame sets themselves and not just the running sweep, so later sounds have no
    // mouth frames to show.
    z->DisableFaceAnimation(dummy);
    EXPECT_TRUE(z->faceAnimation.empty());
}
