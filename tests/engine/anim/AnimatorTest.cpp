// The animator against a small two-layer controller: transitions, cross-fades, exit times,
// state behaviours, events, layer blending, rebind, and the animated property kinds.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/AnimatedFields.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TestWorld.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

// Hears animation events by name and carries an animatable field.
class Listener : public Component {
    ZS_COMPONENT(Listener)
public:
    // One entry is added to both lists for each event heard, so args[i] is the argument of
    // calls[i] as long as neither list is cleared alone.
    std::vector<std::string> calls;
    std::vector<MethodArg> args;
    float glow = 0;
    // Returning true marks the call as handled. Names outside these four go on to the base class,
    // whose answer is passed back.
    bool CallMethod(std::string_view n, const MethodArg& a) override {
        if (n == "Step" || n == "Wrap" || n == "Late" || n == "Early") {
            calls.emplace_back(n);
            args.push_back(a);
            return true;
        }
        return Component::CallMethod(n, a);
    }
    int Count(const std::string& n) const {
        int k = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (auto& c : calls) k += c == n;
        return k;
    }
};
// Registration runs as this constant is initialised, before main starts the tests. Clips can then
// reach the field through the strings "Listener" and "glow".
const bool kGlow = AnimatedFields::Register<Listener>("Listener", "glow", &Listener::glow);

// The tallies live in the fixture, outside the behaviour, so tests read them without going through
// the controller.
struct Counts {
    int enter = 0, update = 0, exit = 0;
    std::vector<std::string> order;
};

class CountingBehaviour : public StateMachineBehaviour {
public:
    // Must point at a living Counts before the state is entered, because each callback writes
    // through it.
    Counts* counts = nullptr;
    void OnStateEnter(Animator&, const AnimatorStateInfo& i, int layer) override {
        ++counts->enter;
        // Entries read like "enter Attack 0". The exit entries leave the layer number out.
        counts->order.push_back("enter " + i.name() + " " + std::to_string(layer));
    }
    void OnStateUpdate(Animator&, const AnimatorStateInfo&, int) override { ++counts->update; }
    void OnStateExit(Animator&, const AnimatorStateInfo& i, int) override {
        ++counts->exit;
        counts->order.push_back("exit " + i.name());
    }
};

// The angle is the same at each moment of the clip, so the head's pose in a test depends on state
// and layer weights alone and not on the time. The path starts below the object that holds the
// animator.
AnimationClipPtr ConstClip(const std::string& name, float len, float rot, bool loop) {
    auto c = std::make_shared<AnimationClip>(name);
    c->loop = loop;
    c->SetRotationCurve("Body/Head", AnimationCurve::Constant(0, len, rot));
    return c;
}

// Base layer: Idle (loops, 1 s, head at 0, events) <-> Attack (0.5 s, head at 90, body moved).
// Upper layer (override, weight 0): Lean (head at 40).
struct Fixture {
    // Declared first so that the world exists before the constructor creates any game object.
    TestWorld world;
    GameObject* root = nullptr;
    Transform* body = nullptr;
    Transform* head = nullptr;
    Animator* anim = nullptr;
    Listener* listener = nullptr;
    AnimatorControllerPtr ctrl;
    AnimationClipPtr idle, attack;
    Counts counts;

    Fixture() {
        idle = ConstClip("idle", 1.0f, 0, true);
        idle->AddEvent(0.5f, "Step", 7);
        attack = ConstClip("attack", 0.5f, 90, false);
        // Attack alone has curves for Body. This lets tests see what happens to a property that
        // only one side of a transition animates.
        attack->SetPositionCurves("Body", AnimationCurve::Constant(0, 0.5f, 2), AnimationCurve::Constant(0, 0.5f, 3));
        auto lean = ConstClip("lean", 1.0f, 40, true);

        ctrl = std::make_shared<AnimatorController>("test");
        ctrl->AddTrigger("attack");
        ctrl->AddFloat("speed", 1);
        ctrl->AddBool("calm", true);
        auto& base = ctrl->AddLayer("Base");
        base.AddState("Idle", idle).tag = "stand";
        AnimatorState& a = base.AddState("Attack", attack);
        a.tag = "attack";
        a.AddStateMachineBehaviour<CountingBehaviour>()->counts = &counts;
        // No duration is given, so the return to Idle is a switch within one update and not a
        // fade.
        a.AddTransition("Idle").ExitTime(1.0f);
        // The fade takes 0.25 s, half the length of Attack, so Attack is already at normalized
        // time 0.5 when the fade ends.
        base.AddTransition("Idle", "Attack").If("attack").Duration(0.25f, true);
        // At weight 0 the layer plays without changing the pose. Tests that need it raise the
        // weight themselves.
        auto& upper = ctrl->AddLayer("Upper", 0.0f);
        upper.AddState("Lean", lean);

        BuildScope scope;
        root = GameObject::Create("Zombie");
        body = GameObject::Create("Body", root->transform())->transform();
        head = GameObject::Create("Head", body)->transform();
        // The starting angle 5 differs from the 0, 90 and 40 set by the clips above, so a test can
        // tell the default pose from an animated one. Head and body are placed before the
        // controller is given, because the pose found at binding becomes the default.
        head->SetLocalEulerAngles({0, 0, 5});
        body->SetLocalPosition({0.5f, 0.25f, 0});
        listener = root->AddComponent<Listener>();
        anim = root->AddComponent<Animator>();
        anim->SetRuntimeAnimatorController(ctrl);
        anim->SetEnabled(false);  // the test drives it with Update(dt)
    }
    // In degrees, the same unit in which the clips give their rotation curves.
    float HeadAngle() const { return head->localRotation().z; }
};

TEST(Animator, TriggerCrossFadeThenExitTimeReturns) {
    Fixture f;
    f.anim->Update(0.1f);
    EXPECT_TRUE(f.anim->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_TRUE(f.anim->GetCurrentAnimatorStateInfo(0).IsName("Base.Idle"));
    EXPECT_TRUE(f.anim->GetCurrentAnimatorStateInfo(0).IsTag("stand"));
    EXPECT_NEAR(f.HeadAngle(), 0, 1e-5f);

    f.anim->SetTrigger("attack");
    EXPECT_TRUE(f.anim->GetTrigger("attack"));
    // A step of zero time still checks the transition conditions, which puts the fade at exactly 0
    // for the numbers below.
    f.anim->Update(0.0f);  // the transition starts; the trigger is used up
    EXPECT_FALSE(f.anim->GetTrigger("attack"));
    ASSERT_TRUE(f.anim->IsInTransition(0));
    EXPECT_TRUE(f.anim->GetNextAnimatorStateInfo(0).IsName("Attack"));
    EXPECT_TRUE(f.anim->GetNextAnimatorStateInfo(0).IsTag("attack"));

    f.anim->Update(0.125f);  // half way through the 0.25 s fade
    EXPECT_NEAR(f.anim->GetAnimatorTransitionInfo(0).normalizedTime, 0.5f, 1e-5f);
    // Half of Idle's 0 and half of Attack's 90.
    EXPECT_NEAR(f.HeadAngle(), 45, 1e-3f);
    // The body is animated only by Attack: half way from its default (0.5, 0.25) to (2, 3).
    EXPECT_NEAR(f.body->localPosition().x, 1.25f, 1e-4f);
    EXPECT_NEAR(f.body->localPosition().y, 1.625f, 1e-4f);

    // The fade is complete after 0.25 s in total. Attack's clock has run since the fade began, so
    // it stands at 0.25 / 0.5 = 0.5 and does not restart.
    f.anim->Update(0.125f);
    EXPECT_FALSE(f.anim->IsInTransition(0));
    AnimatorStateInfo s = f.anim->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(s.IsName("Attack"));
    EXPECT_NEAR(s.normalizedTime, 0.5f, 1e-5f);
    EXPECT_NEAR(s.length, 0.5f, 1e-6f);
    EXPECT_FALSE(s.loop);
    EXPECT_NEAR(f.HeadAngle(), 90, 1e-4f);

    // Attack reaches 0.45 s of 0.5 s, normalized 0.9, which is still short of the exit time.
    f.anim->Update(0.2f);
    EXPECT_TRUE(f.anim->GetCurrentAnimatorStateInfo(0).IsName("Attack"));
    f.anim->Update(0.06f);  // passes normalized time 1: exit time reached, instant switch
    EXPECT_TRUE(f.anim->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_NEAR(f.HeadAngle(), 0, 1e-5f);
    // Attack animated the body; Idle does not, so the body returns to its default pose.
    EXPECT_NEAR(f.body->localPosition().x, 0.5f, 1e-6f);
    EXPECT_NEAR(f.body->localPosition().y, 0.25f, 1e-6f);
}

TEST(Animator, StateBehavioursHearEnterUpdateExitOncePerVisit) {
    Fixture f;
    f.anim->Update(0.0f);
    f.anim->SetTrigger("attack");
    f.anim->Update(0.0f);  // Attack entered (as the fade's target)
    EXPECT_EQ(f.counts.enter, 1);
    // The update that enters a state does not count as an update of it.
    EXPECT_EQ(f.counts.update, 0);
    const int steps = 4;
    // These steps cross the end of the fade at 0.25 s. Updates are heard both while Attack is the
    // fade's target and once it is current, with no second enter in between.
    for (int i = 0; i < steps; ++i) f.anim->Update(0.1f);  // 0.4 s of the 0.5 s clip
    EXPECT_EQ(f.counts.update, steps);
    EXPECT_EQ(f.counts.exit, 0);
    // 0.4 + 0.2 = 0.6 s is past the clip's 0.5 s. The frame that leaves the state reports the exit
    // but no further update.
    f.anim->Update(0.2f);  // past the exit time: left
    EXPECT_EQ(f.counts.enter, 1);
    EXPECT_EQ(f.counts.update, steps);
    EXPECT_EQ(f.counts.exit, 1);
    f.anim->Update(0.1f);
    EXPECT_EQ(f.counts.exit, 1);
    EXPECT_EQ(f.counts.update, steps);
    EXPECT_EQ(f.counts.order, (std::vector<std::string>{"enter Attack 0", "exit Attack"}));
}

TEST(Animator, EventFiresOncePerPassAlsoWhenAFrameJumpsOverIt) {
    struct Step {
        float dt;
        int total;  // "Step" calls so far
    };
    // Time adds up from row to row. The last three rows end at 1.83, 2.83 and 4.83, passing the
    // event at 1.5, then 2.5, then both 3.5 and 4.5.
    const Step steps[] = {
        {0.0f, 0},  {0.25f, 0}, {0.24f, 0},  // t = 0.49
        {0.02f, 1},                          // passes 0.5
        {0.02f, 1}, {0.4f, 1},               // t = 0.93
        {0.9f, 2},                           // wraps and passes 0.5 of the next cycle in one frame
        {1.0f, 3},                           // a whole cycle: passes it once more
        {2.0f, 5},                           // two cycles: twice
    };
    // One fixture serves all the rows, because each total depends on the steps before it.
    Fixture f;
    for (const Step& s : steps) {
        f.anim->Update(s.dt);
        EXPECT_EQ(f.listener->Count("Step"), s.total) << "after dt " << s.dt;
    }
    ASSERT_FALSE(f.listener->args.empty());
    // The argument keeps the type given to AddEvent; std::get throws if it holds anything other
    // than an int.
    EXPECT_EQ(std::get<int>(f.listener->args[0]), 7);
}

TEST(Animator, EventsOnBothSidesOfALoopWrapFireInOrder) {
    Fixture f;
    f.idle->AddEvent(0.0f, "Wrap", std::string("zero"));
    // The events are added out of time order, so the order checked below can only come from their
    // times.
    f.idle->AddEvent(0.95f, "Late", 0.5f);
    f.idle->AddEvent(0.05f, "Early");
    f.anim->Update(0.0f);  // entering at time 0 passes the event at 0
    EXPECT_EQ(f.listener->Count("Wrap"), 1);
    f.anim->Update(0.9f);  // Early, Step
    // Dropping the calls heard so far leaves just those of the frame that wraps.
    f.listener->calls.clear();
    f.anim->Update(0.2f);  // 0.9 -> 1.1
    // In running time the events lie at 0.95, 1.0 and 1.05, so the one at 0 belongs between the
    // other two.
    EXPECT_EQ(f.listener->calls, (std::vector<std::string>{"Late", "Wrap", "Early"}));
}

TEST(Animator, LayerWeightBlendsRotation) {
    struct Case {
        float weight, expected;
    };
    // The base holds the head at 0 and Lean wants 40, so the expected angle is 40 times the
    // weight.
    const Case cases[] = {{0.0f, 0.0f}, {0.25f, 10.0f}, {0.5f, 20.0f}, {1.0f, 40.0f}};
    Fixture f;
    int upper = f.anim->GetLayerIndex("Upper");
    ASSERT_EQ(upper, 1);
    // An unknown layer name gives -1 and not the index of some layer.
    EXPECT_EQ(f.anim->GetLayerIndex("Nope"), -1);
    EXPECT_FLOAT_EQ(f.anim->GetLayerWeight(upper), 0);
    for (const Case& c : cases) {
        f.anim->SetLayerWeight(upper, c.weight);
        // A new weight shows in the pose only after an update has blended the layers again.
        f.anim->Update(0.05f);
        EXPECT_NEAR(f.HeadAngle(), c.expected, 1e-4f) << "weight " << c.weight;
    }
    f.anim->SetLayerWeight(0, 0.2f);  // the base layer always counts fully
    EXPECT_FLOAT_EQ(f.anim->GetLayerWeight(0), 1);
    // A weight above 1 is cut to 1.
    f.anim->SetLayerWeight(upper, 7);
    EXPECT_FLOAT_EQ(f.anim->GetLayerWeight(upper), 1);
}

TEST(Animator, AdditiveLayerAddsItsChangeFromTheFirstFrame) {
    Fixture f;
    auto nod = std::make_shared<AnimationClip>("nod");
    nod->loop = true;
    // The curve starts at 100 so that adding the raw value would be obvious. An additive layer
    // counts from the clip's first frame, so 110 at half a second means +10.
    nod->SetRotationCurve("Body/Head", AnimationCurve::Linear(0, 100, 1, 120));  // +20 over 1 s
    auto& add = f.ctrl->AddLayer("Nod", 0.5f, AnimatorLayerBlendingMode::Additive);
    add.AddState("Nod", nod);
    // The controller is given again so that the animator picks up the layer just added to it.
    f.anim->SetRuntimeAnimatorController(f.ctrl);
    f.anim->SetLayerWeight(1, 1.0f);  // Lean 40 over the base
    f.anim->Update(0.5f);             // Nod at +10, times 0.5
    // Base 0 is replaced by Lean's 40, and then 10 * 0.5 is added on top.
    EXPECT_NEAR(f.HeadAngle(), 45, 1e-3f);
}

TEST(Animator, RebindAndImmediateUpdateRestoreDefaultPoseAndStates) {
    Fixture f;
    f.anim->Update(0.0f);
    f.anim->SetFloat("speed", 3);
    // The last argument is a normalized time, so this starts Attack at 0.25 s.
    f.anim->Play("Attack", 0, 0.5f);
    f.anim->Update(0.01f);
    EXPECT_NEAR(f.HeadAngle(), 90, 1e-4f);
    // Something else (physics, say) moves the parts.
    f.head->SetLocalEulerAngles({0, 0, 33});
    f.body->SetLocalPosition({9, 9, 0});

    // The defaults come from the pose stored at binding. Reading the present one would give 33 and
    // (9, 9).
    f.anim->Rebind();
    EXPECT_NEAR(f.HeadAngle(), 5, 1e-5f);  // default pose at once
    EXPECT_NEAR(f.body->localPosition().x, 0.5f, 1e-6f);
    EXPECT_FLOAT_EQ(f.anim->GetFloat("speed"), 1);  // parameters back to their defaults
    EXPECT_TRUE(f.anim->GetBool("calm"));
    AnimatorStateInfo s = f.anim->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(s.IsName("Idle"));
    EXPECT_FLOAT_EQ(s.normalizedTime, 0);

    f.anim->Play("Attack", 0, 0);
    f.anim->Update(0.1f);  // applied now, not at the next frame
    EXPECT_NEAR(f.HeadAngle(), 90, 1e-4f);
    EXPECT_NEAR(f.body->localPosition().x, 2, 1e-6f);
    // 0.1 s of a 0.5 s clip.
    EXPECT_NEAR(f.anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f, 1e-5f);
}

TEST(Animator, PlayCrossFadeAndUnknownNames) {
    Fixture f;
    f.anim->Update(0.3f);
    // A failed request returns false and leaves the playing state alone: Idle is still at 0.3
    // further down.
    EXPECT_FALSE(f.anim->Play("Nope"));
    EXPECT_FALSE(f.anim->Play("Idle", 5));
    EXPECT_FALSE(f.anim->CrossFade("Lean", 0.1f, 0));  // not on that layer
    // Without a time a playing state goes on.
    EXPECT_TRUE(f.anim->Play("Idle"));
    EXPECT_NEAR(f.anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.3f, 1e-5f);
    EXPECT_TRUE(f.anim->Play("Idle", 0, 0.75f));
    EXPECT_NEAR(f.anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f, 1e-5f);
    // Layer -1 finds the layer that holds the state.
    EXPECT_TRUE(f.anim->Play("Lean", -1, 0.0f));
    // Lean exists only on the second layer, so the search ends at index 1.
    EXPECT_TRUE(f.anim->GetCurrentAnimatorStateInfo(1).IsName("Lean"));

    // CrossFade takes a fraction of the current state's length (Idle: 1 s).
    EXPECT_TRUE(f.anim->CrossFade("Attack", 0.2f, 0, 0.5f));
    EXPECT_NEAR(f.anim->GetAnimatorTransitionInfo(0).duration, 0.2f, 1e-6f);
    EXPECT_NEAR(f.anim->GetNextAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-6f);
    // Half of the 0.2 s fade, which brings the head to 45 between Idle's 0 and Attack's 90.
    f.anim->Update(0.1f);
    EXPECT_TRUE(f.anim->CrossFade("Attack", 0.2f, 0));  // already fading there: unchanged
    EXPECT_NEAR(f.anim->GetAnimatorTransitionInfo(0).normalizedTime, 0.5f, 1e-5f);
    // Interrupting fades on from the pose shown, without a jump.
    float before = f.HeadAngle();
    // The new fade starts from the blended 45 and not from Attack's full 90, which would show as a
    // jump.
    EXPECT_TRUE(f.anim->CrossFadeInFixedTime("Idle", 1.0f, 0));
    f.anim->Update(0.0f);
    EXPECT_NEAR(f.HeadAngle(), before, 1e-3f);
    // The target of the interrupted fade becomes the current state.
    EXPECT_TRUE(f.anim->GetCurrentAnimatorStateInfo(0).IsName("Attack"));
    EXPECT_TRUE(f.anim->GetNextAnimatorStateInfo(0).IsName("Idle"));
}

TEST(Animator, TransitionConditions) {
    struct Case {
        AnimatorConditionMode mode;
        const char* param;
        float threshold;
        float f;
        int i;
        bool b;
        bool fires;
    };
    using M = AnimatorConditionMode;
    // Greater and Less are strict, so a value equal to the threshold does not fire. A condition on
    // a parameter the controller lacks does not hold, even for If with b set to true.
    const Case cases[] = {
        {M::Greater, "f", 0.5f, 0.6f, 0, false, true}, {M::Greater, "f", 0.5f, 0.5f, 0, false, false},
        {M::Less, "f", 0.5f, 0.4f, 0, false, true},    {M::Less, "f", 0.5f, 0.5f, 0, false, false},
        {M::Equals, "i", 3, 0, 3, false, true},        {M::Equals, "i", 3, 0, 4, false, false},
        {M::NotEqual, "i", 3, 0, 4, false, true},      {M::NotEqual, "i", 3, 0, 3, false, false},
        {M::Greater, "i", 2, 0, 3, false, true},       {M::If, "b", 0, 0, 0, true, true},
        {M::If, "b", 0, 0, 0, false, false},           {M::IfNot, "b", 0, 0, 0, false, true},
        {M::IfNot, "b", 0, 0, 0, true, false},         {M::If, "missing", 0, 0, 0, true, false},
    };
    for (const Case& c : cases) {
        // Each row gets a new world and controller, so no state or parameter is left over from the
        // row before.
        TestWorld world;
        auto ctrl = std::make_shared<AnimatorController>();
        ctrl->AddFloat("f");
        ctrl->AddInt("i");
        ctrl->AddBool("b");
        auto& l = ctrl->AddLayer("Base");
        l.AddState("A", ConstClip("a", 1, 0, true));
        l.AddState("B", ConstClip("b", 1, 0, true));
        // Without a duration, B is already the current state after the single update below.
        l.AddTransition("A", "B").When(c.mode, c.param, c.threshold);
        GameObject* g = GameObject::Create("g");
        auto* a = g->AddComponent<Animator>();
        a->SetRuntimeAnimatorController(ctrl);
        // All three parameters are set in each row, but only the one named by the condition
        // decides the result.
        a->SetFloat("f", c.f);
        a->SetInteger("i", c.i);
        a->SetBool("b", c.b);
        a->Update(0.1f);
        EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).IsName("B"), c.fires)
            << c.param << " mode " << static_cast<int>(c.mode) << " threshold " << c.threshold;
    }
}

TEST(Animator, ParametersListTypesAndDefaults) {
    Fixture f;
    // The list keeps the order in which the controller declared them: attack, speed, calm.
    const auto& ps = f.anim->parameters();
    ASSERT_EQ(ps.size(), 3u);
    EXPECT_EQ(ps[0].name, "attack");
    EXPECT_EQ(ps[0].type, AnimatorControllerParameterType::Trigger);
    EXPECT_EQ(ps[1].type, AnimatorControllerParameterType::Float);
    EXPECT_FLOAT_EQ(f.anim->GetFloat("speed"), 1);
    // A name of another type is not touched.
    f.anim->SetBool("speed", true);
    f.anim->SetFloat("calm", 2);
    EXPECT_FLOAT_EQ(f.anim->GetFloat("speed"), 1);
    EXPECT_TRUE(f.anim->GetBool("calm"));
    // Reading an unknown float gives 0 and does not fail.
    EXPECT_FLOAT_EQ(f.anim->GetFloat("missing"), 0);
    f.anim->SetTrigger("attack");
    // Reset before any update has run, so the transition finds the trigger already down.
    f.anim->ResetTrigger("attack");
    f.anim->Update(0.1f);
    EXPECT_FALSE(f.anim->IsInTransition(0));
}

TEST(Animator, SpeedParameterAndAnimatorSpeedScaleTime) {
    Fixture f;
    f.ctrl->layers()[0].FindState("Idle")->speedParameter = "speed";
    // Given again so that the animator works with the speed parameter just named on the state.
    f.anim->SetRuntimeAnimatorController(f.ctrl);
    f.anim->SetFloat("speed", 2);
    f.anim->speed = 0.5f;
    f.anim->Update(0.2f);
    AnimatorStateInfo s = f.anim->GetCurrentAnimatorStateInfo(0);
    // 0.2 s * 0.5 from the animator * 2 from the parameter = 0.2 s of a 1 s clip.
    EXPECT_NEAR(s.normalizedTime, 0.2f, 1e-6f);
    // The multiplier reports the parameter and the speed reports the state's own value. The
    // animator's 0.5 appears in neither.
    EXPECT_FLOAT_EQ(s.speedMultiplier, 2);
    EXPECT_FLOAT_EQ(s.speed, 1);
}

TEST(Animator, AnimatesSpritesColoursFlagsAndRegisteredFields) {
    TestWorld world;
    auto tex = Texture2D::Create(4, 4);
    SpritePtr s1 = Sprite::Create(tex, Rect(0, 0, 2, 2), {0.5f, 0.5f});
    SpritePtr s2 = Sprite::Create(tex, Rect(2, 2, 2, 2), {0.5f, 0.5f});
    // The sprite worn before animation differs from both sprites in the clip, so its return can be
    // recognised.
    SpritePtr s0 = Sprite::Create(tex, Rect(0, 0, 4, 4), {0.5f, 0.5f});
    auto clip = std::make_shared<AnimationClip>("mix");
    clip->SetSpriteCurve("Face", {{0.0f, s1}, {0.5f, s2}});
    clip->SetCurve("Face", AnimProperty::ColorA, AnimationCurve::Linear(0, 1, 1, 0));
    // Flags are driven by number curves, 1 for on and 0 for off. Stepped keys avoid values in
    // between.
    clip->SetCurve("Face", AnimProperty::RendererEnabled, AnimationCurve::Steps({{0, 1}, {0.75f, 0}}));
    clip->SetCurve("Prop", AnimProperty::GameObjectActive, AnimationCurve::Steps({{0, 0}, {0.5f, 1}}));
    clip->SetFieldCurve("", "Listener", "glow", AnimationCurve::Linear(0, 0, 1, 10));
    // This field and the path below have no target. They stand in the clip to show that such
    // curves are passed over while the others still apply.
    clip->SetFieldCurve("", "Listener", "unregistered", AnimationCurve::Linear(0, 0, 1, 10));
    clip->SetCurve("Missing/Path", AnimProperty::LocalPositionX, AnimationCurve::Constant(0, 1, 5));
    clip->SetLength(1);
    auto ctrl = std::make_shared<AnimatorController>();
    // The first state added is the one the layer starts in.
    ctrl->AddLayer("Base").AddState("Mix", clip);
    auto idleOnly = std::make_shared<AnimationClip>("still");
    ctrl->layers()[0].AddState("Still", idleOnly);

    GameObject* g = GameObject::Create("g");
    auto* face = GameObject::Create("Face", g->transform())->AddComponent<SpriteRenderer>();
    face->SetSprite(s0);
    GameObject* prop = GameObject::Create("Prop", g->transform());
    auto* l = g->AddComponent<Listener>();
    auto* a = g->AddComponent<Animator>();
    a->SetRuntimeAnimatorController(ctrl);
    a->SetEnabled(false);

    a->Update(0.25f);
    EXPECT_EQ(face->sprite(), s1);
    EXPECT_NEAR(face->color().a, 0.75f, 1e-5f);
    EXPECT_TRUE(face->enabled());
    EXPECT_FALSE(prop->activeSelf());
    EXPECT_NEAR(l->glow, 2.5f, 1e-4f);
    // Time is now 0.75, exactly on the key that turns the renderer off, and a key's own time
    // already counts as the new value.
    a->Update(0.5f);
    EXPECT_EQ(face->sprite(), s2);
    EXPECT_FALSE(face->enabled());
    EXPECT_TRUE(prop->activeSelf());
    EXPECT_NEAR(l->glow, 7.5f, 1e-4f);

    // A state that animates none of these puts back what was there when the animator bound.
    a->Play("Still", 0, 0);
    a->Update(0.1f);
    EXPECT_EQ(face->sprite(), s0);
    EXPECT_NEAR(face->color().a, 1, 1e-6f);
    EXPECT_TRUE(face->enabled());
    // The object was active at binding, so it comes back active although the clip's first key had
    // switched it off.
    EXPECT_TRUE(prop->activeSelf());
    EXPECT_FLOAT_EQ(l->glow, 0);
}

TEST(Animator, RunsOnTheFramePhaseAndRespectsDisableSettings) {
    TestWorld world;
    auto ctrl = std::make_shared<AnimatorController>();
    auto& l = ctrl->AddLayer("Base");
    l.AddState("A", ConstClip("a", 1, 0, true));
    l.AddState("B", ConstClip("b", 1, 0, true));
    GameObject* g = GameObject::Create("g");
    auto* a = g->AddComponent<Animator>();
    a->SetRuntimeAnimatorController(ctrl);
    world.Step(30);  // 0.5 s of frames
    // 30 frames make half a second at 60 frames a second, and the clip lasts 1 s.
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-3f);

    a->Play("B", 0, 0);
    a->SetEnabled(false);
    // Frames that pass while the animator is disabled do not move its time, as the second round
    // with the kept state shows.
    world.Step(10);
    a->SetEnabled(true);  // not kept: back to the default state
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("A"));
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0);

    a->keepAnimatorStateOnDisable = true;
    a->Play("B", 0, 0.25f);
    a->SetEnabled(false);
    world.Step(10);
    a->SetEnabled(true);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("B"));
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f, 1e-6f);

    // A clone plays on its own copy of the tree, from the default state.
    GameObject* copy = Instantiate(g);
    auto* b = copy->GetComponent<Animator>();
    ASSERT_NE(b, nullptr);
    // The original stands in B at this point, so finding A shows that the playing state is not
    // copied.
    EXPECT_TRUE(b->GetCurrentAnimatorStateInfo(0).IsName("A"));
}

TEST(Animator, PartsThatGoAwayAreSkipped) {
    Fixture f;
    f.anim->Update(0.1f);
    // The head goes away after the animator has bound to it, so the following updates meet a
    // target that no longer exists.
    Object::DestroyImmediate(f.head->gameObject());
    f.anim->SetTrigger("attack");
    f.anim->Update(0.3f);
    // The first step starts the fade. The second carries it past its 0.25 s, leaving Attack at
    // full weight and still short of its 0.5 s end.
    f.anim->Update(0.3f);
    EXPECT_NEAR(f.body->localPosition().x, 2, 1e-6f);  // the rest still animates
    f.anim->Rebind();                                  // looks the paths up again: the head is simply missing
    f.anim->Play("Attack", 0, 0);
    f.anim->Update(0.1f);
    EXPECT_NEAR(f.body->localPosition().x, 2, 1e-6f);
}

TEST(Animator, CullingModesSkipUnseenAnimators) {
    struct Case {
        AnimatorCullingMode mode;
        bool advances, writesPose;
    };
    // The three modes differ in what an unseen animator still does: advance and write its pose,
    // advance only, or neither.
    const Case cases[] = {{AnimatorCullingMode::AlwaysAnimate, true, true},
                          {AnimatorCullingMode::CullUpdateTransforms, true, false},
                          {AnimatorCullingMode::CullCompletely, false, false}};
    // The visibility test is static and shared by all animators, so it is put back after each row
    // to keep other tests unaffected.
    auto saved = Animator::visibilityTest;
    for (const Case& c : cases) {
        Fixture f;
        // The fixture switches the animator off for manual driving; here the shared UpdateAll has
        // to reach it.
        f.anim->SetEnabled(true);
        f.anim->cullingMode = c.mode;
        Animator::visibilityTest = [](const Animator&) { return false; };
        Engine::Get().renderingEnabled = true;
        Animator::UpdateAll(0.25f);
        Engine::Get().renderingEnabled = false;
        Animator::visibilityTest = saved;
        EXPECT_EQ(f.anim->GetCurrentAnimatorStateInfo(0).normalizedTime > 0, c.advances) << static_cast<int>(c.mode);
        // Idle turns the head to 0 and the default is 5, so a head that has left 5 means the pose
        // was written.
        EXPECT_EQ(std::fabs(f.HeadAngle() - 5) > 1e-3f, c.writesPose) << static_cast<int>(c.mode);
    }
}

TEST(Animator, BlendTreeMixesClipsByParameter) {
    TestWorld world;
    auto ctrl = std::make_shared<AnimatorController>();
    ctrl->AddFloat("pain");
    auto& l = ctrl->AddLayer("Base");
    AnimatorState& s = l.AddState("Walk");
    s.blendTree.parameter = "pain";
    // The number beside each clip is its place on the parameter's scale. A pain of 0.25 lies a
    // quarter of the way from 0 to 1, giving weights 0.75 and 0.25.
    s.blendTree.children = {{ConstClip("calm", 1, 0, true), 0.0f}, {ConstClip("hurt", 2, 30, true), 1.0f}};
    GameObject* g = GameObject::Create("g");
    // Body is created first, as the inner argument, because the clips look for the head under
    // "Body/Head".
    Transform* head = GameObject::Create("Head", GameObject::Create("Body", g->transform())->transform())->transform();
    auto* a = g->AddComponent<Animator>();
    a->SetRuntimeAnimatorController(ctrl);
    a->SetEnabled(false);
    a->SetFloat("pain", 0.25f);
    a->Update(0.125f);
    // 0.75 * 0 + 0.25 * 30 = 7.5.
    EXPECT_NEAR(head->localRotation().z, 7.5f, 1e-4f);
    auto clips = a->GetCurrentAnimatorClipInfo(0);
    ASSERT_EQ(clips.size(), 2u);
    // Clip infos follow the order of the children, so index 1 is the second clip.
    EXPECT_EQ(clips[1].clip->name, "hurt");
    EXPECT_NEAR(clips[1].weight, 0.25f, 1e-6f);
    // Cycle length is the weighted one: 0.75 * 1 + 0.25 * 2 = 1.25 s.
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.1f, 1e-5f);
}

}  // namespace
