// Pins the engine rules the game relies on (see Engine.h): lifecycle order, delayed calls, sequences,
// destruction and scene change at the end of the frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TestWorld.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

// Runs small scenes frame by frame in a TestWorld and checks when the engine calls back into
// components, delayed calls, coroutines, scene loads and clones. Probe writes its callbacks into
// the shared g_log, many with "@" and the frame number, so a test can compare both order and
// frame; other tests read counters or marks kept on their own components. The log outlives a test,
// so a test that reads it clears it first. Changes asked for between steps, such as Destroy or
// LoadScene, show their effect after the next Step, which is why checks stand on both sides of
// one.
std::vector<std::string> g_log;

class Probe : public Component {
    ZS_COMPONENT(Probe)
public:
    Probe() = default;
    // Takes the id at construction, so Awake, which runs inside AddComponent on an active object,
    // already logs it.
    explicit Probe(std::string i) : id(std::move(i)) {}
    // Read afresh at each callback: an id set after AddComponent misses the Awake and OnEnable
    // entries, which then say "p", unless Awake is held back by a BuildScope, an inactive object
    // or a scene build.
    std::string id = "p";
    // Counts every Update, while the log gets just the first one.
    int updates = 0;
    // Used as a switch: any non-null value makes the first Update create the child, which is not
    // parented to this object.
    GameObject* spawnOnUpdate = nullptr;
    // Limits the spawning to one child; without it every further Update would add another.
    bool spawned = false;
    bool invokeOnFirstUpdate = false;  // schedules Tick with no delay from its first Update
    void Awake() override { g_log.push_back(id + ".Awake"); }
    void OnEnable() override { g_log.push_back(id + ".OnEnable"); }
    void Start() override { g_log.push_back(id + ".Start@" + std::to_string(Time::frameCount)); }
    void Update() override {
        ++updates;
        if (updates == 1) g_log.push_back(id + ".Update@" + std::to_string(Time::frameCount));
        if (updates == 1 && invokeOnFirstUpdate) Invoke("Tick", 0.0f);
        if (spawnOnUpdate && !spawned) {
            spawned = true;
            auto* g = GameObject::Create("child");
            g->AddComponent<Probe>("late");
            // Logged after AddComponent has returned, so the child's Awake and OnEnable entries
            // stand directly before this one.
            g_log.push_back("late.created@" + std::to_string(Time::frameCount));
        }
    }
    void OnDisable() override { g_log.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_log.push_back(id + ".OnDestroy"); }

    int calls = 0;
    // Invoke finds its target by name through this override. Returning true reports the name as
    // handled; other names go on to the base class.
    bool CallMethod(std::string_view n, const MethodArg& a) override {
        if (n == "Tick") {
            ++calls;
            g_log.push_back(id + ".Tick@" + std::to_string(Time::frameCount));
            return true;
        }
        return Component::CallMethod(n, a);
    }
};

bool Contains(const std::string& s) {
    for (auto& l : g_log)
        if (l == s) return true;
    return false;
}

// Gives the first exact match, or -1 when there is none. As -1 is less than every real index, an
// order check with this on the left needs a separate check that the entry exists.
int IndexOf(const std::string& s) {
    for (size_t i = 0; i < g_log.size(); ++i)
        if (g_log[i] == s) return static_cast<int>(i);
    return -1;
}

}  // namespace

TEST(Lifecycle, AwakeEnableStartUpdateOrder) {
    TestWorld w;
    g_log.clear();
    // Held by pointer so that the test can end the build at a chosen line: the delete runs the
    // deferred Awake and OnEnable, by which time the id is "a".
    BuildScope* scope = new BuildScope();
    auto* g = GameObject::Create("a");
    auto* p = g->AddComponent<Probe>();
    p->id = "a";
    EXPECT_TRUE(g_log.empty()) << "a build defers Awake";
    delete scope;
    ASSERT_EQ(g_log, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    w.Step();
    // The first Step is frame 1, and both Start and the first Update fall in it, in that order.
    EXPECT_EQ(g_log[2], "a.Start@1");
    EXPECT_EQ(g_log[3], "a.Update@1");
}

// The engine calls only the phases a class declares: every phase still reaches a class that
// declares it itself, through a base, through an overload beside one taking arguments, or
// through a derived class that declares no component of its own.
namespace phases {
// Plain values inside the component, so a clone starts from the counts of its original and not
// from zero.
struct Counts {
    int update = 0, late = 0, fixed = 0, preRender = 0;
};
class FixedOnly : public Component {
    ZS_COMPONENT(FixedOnly)
public:
    Counts n;
    void FixedUpdate() override { ++n.fixed; }
};
class Overloaded : public Component {
    ZS_COMPONENT(Overloaded)
public:
    Counts n;
    void Update() override { ++n.update; }
    // Shares the late counter, which this class has no other use for: a non-zero value would mean
    // that the overload had been taken for a phase.
    void Update(float) { ++n.late; }  // not a phase: counted apart only if called
    void OnPreRender() override { ++n.preRender; }
};
// Carries no ZS_COMPONENT, so FromBase, which declares itself but no phase, has to get LateUpdate
// through inheritance.
class LateBase : public Component {
public:
    Counts n;
    void LateUpdate() override { ++n.late; }
};
class FromBase : public LateBase {
    ZS_COMPONENT(FromBase)
};
class NoMacro : public FixedOnly {  // adds phases without declaring itself
public:
    void Update() override { ++n.update; }
    void LateUpdate() override { ++n.late; }
};
}  // namespace phases

TEST(Lifecycle, EveryDeclaredPhaseIsCalled) {
    using namespace phases;
    TestWorld world(1);
    auto* g = GameObject::Create("g");
    auto* fixed = g->AddComponent<FixedOnly>();
    auto* over = g->AddComponent<Overloaded>();
    auto* base = g->AddComponent<FromBase>();
    auto* plain = g->AddComponent<NoMacro>();
    world.StepWith(0.02f);
    world.StepWith(0.02f);
    // Two frames: the frame phases twice each; the fixed step waits for the first Start.
    EXPECT_EQ(fixed->n.fixed, 1);
    EXPECT_EQ(fixed->n.update + fixed->n.late, 0);
    EXPECT_EQ(over->n.update, 2);
    EXPECT_EQ(over->n.preRender, 2);
    EXPECT_EQ(over->n.late, 0);
    EXPECT_EQ(base->n.late, 2);
    EXPECT_EQ(plain->n.update, 2);
    EXPECT_EQ(plain->n.late, 2);
    // FixedUpdate comes from FixedOnly, although NoMacro itself adds just the two frame phases.
    EXPECT_EQ(plain->n.fixed, 1);
    // A copy keeps its phases (and the counts it was copied with).
    auto* copy = Instantiate(g);
    world.StepWith(0.02f);
    world.StepWith(0.02f);
    // Two updates copied from the original plus two of its own make 4; a copy that had lost its
    // phases would stay at 2.
    EXPECT_EQ(copy->GetComponent<Overloaded>()->n.update, 4);
    EXPECT_EQ(copy->GetComponent<FromBase>()->n.late, 4);
}

namespace switched {
class Counter : public Component {
    ZS_COMPONENT(Counter)
public:
    int updates = 0;
    void Update() override { ++updates; }
};
// Switches its target on or off, frame by frame, from its own Update.
class Switcher : public Component {
    ZS_COMPONENT(Switcher)
public:
    Counter* target = nullptr;
    // Entry i is applied in Update number i, counted from 0; once the list is used up the target
    // keeps its last state.
    std::vector<bool> plan;
    size_t frame = 0;
    void Update() override {
        // Changes the target while the engine is still walking through this frame's updates. The
        // target must be set before the first Update if the plan has entries.
        if (frame < plan.size()) target->SetEnabled(plan[frame]);
        ++frame;
    }
};
}  // namespace switched

TEST(Lifecycle, SwitchingAComponentCountsInTheSameLoop) {
    using namespace switched;
    TestWorld world(1);
    auto* early = GameObject::Create("early");
    early->AddComponent<Counter>();
    auto* g = GameObject::Create("g");
    auto* sw = g->AddComponent<Switcher>();
    auto* c = g->AddComponent<Counter>();  // after the switcher in the frame's order
    sw->target = c;
    sw->plan = {false, true, true, false, true};
    std::vector<int> counts;
    for (int frame = 0; frame < 6; ++frame) {
        // The early object goes at the end of the third frame, so the rest move down the list.
        if (frame == 2) Object::Destroy(early);
        world.Step();
        counts.push_back(c->updates);
    }
    // Off gives 0, on gives 1 and 2, off stays at 2, on gives 3, and the sixth frame, past the
    // plan, still runs and gives 4. The Switcher updates first, so each switch counts in its own
    // frame.
    EXPECT_EQ(counts, (std::vector<int>{0, 1, 2, 2, 3, 4}));
}

TEST(Lifecycle, ObjectMadeDuringFrameStartsNextFrameBeforeItsUpdate) {
    TestWorld w;
    g_log.clear();
    auto* g = GameObject::Create("spawner");
    auto* p = g->AddComponent<Probe>();
    p->id = "s";
    // The spawner itself serves as the non-null value.
    p->spawnOnUpdate = g;
    w.Step(3);
    // Awake and OnEnable at creation (frame 1), Start then Update on frame 2.
    int created = IndexOf("late.created@1");
    ASSERT_GE(created, 0);
    EXPECT_EQ(IndexOf("late.Awake"), created - 2);
    EXPECT_EQ(IndexOf("late.OnEnable"), created - 1);
    EXPECT_LT(IndexOf("late.Start@2"), IndexOf("late.Update@2"));
    // Closes the gap in the comparison above, which would also pass with a missing Start entry at
    // index -1.
    EXPECT_TRUE(Contains("late.Start@2"));
}

TEST(Lifecycle, InactiveObjectAwakesOnFirstActivation) {
    TestWorld w;
    g_log.clear();
    // Inactive from the start, so adding the component runs no callback and the id can still be
    // set before Awake.
    auto* g = GameObject::Create("x", nullptr, false);
    auto* p = g->AddComponent<Probe>();
    p->id = "x";
    w.Step();
    EXPECT_TRUE(g_log.empty());
    g->SetActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"x.Awake", "x.OnEnable"}));
    // Switched on and off again between two steps, so no frame sees the object active and updates
    // stays 0.
    g->SetActive(false);
    EXPECT_EQ(g_log.back(), "x.OnDisable");
    w.Step();
    EXPECT_EQ(p->updates, 0);
}

TEST(Lifecycle, DisabledComponentStartsWhenEnabled) {
    TestWorld w;
    g_log.clear();
    auto* g = GameObject::Create("x");
    auto* p = g->AddComponent<Probe>();
    // Awake has already run at this point; what the disabled state holds back is Start and Update.
    p->SetEnabled(false);
    w.Step(2);
    EXPECT_EQ(p->updates, 0);
    EXPECT_FALSE(p->started());
    p->SetEnabled(true);
    w.Step();
    EXPECT_TRUE(p->started());
    // Start and the first Update both happen in the single step after enabling.
    EXPECT_EQ(p->updates, 1);
}

TEST(Lifecycle, DestroyHappensAtEndOfFrame) {
    TestWorld w;
    g_log.clear();
    auto* root = GameObject::Create("root");
    auto* child = GameObject::Create("child", root->transform());
    auto* p = child->AddComponent<Probe>();
    p->id = "c";
    auto* q = root->AddComponent<Probe>();
    q->id = "r";
    q->SetEnabled(false);
    // Turns false once the object is gone, which the raw pointer p cannot show.
    ObjectRef<Probe> ref(p);
    w.Step();
    // Drops the setup entries, so the OnDisable and OnDestroy entries looked for below can come
    // only from the destruction.
    g_log.clear();
    Object::Destroy(root);
    EXPECT_TRUE(ref) << "still there until the end of the frame";
    EXPECT_EQ(GameObject::Find("child"), child) << "still found by searches";
    w.Step();
    EXPECT_FALSE(ref);
    EXPECT_TRUE(Contains("c.OnDisable"));
    EXPECT_TRUE(Contains("c.OnDestroy"));
    EXPECT_FALSE(Contains("r.OnDisable")) << "a disabled component only sees OnDestroy";
    EXPECT_TRUE(Contains("r.OnDestroy"));
    EXPECT_EQ(GameObject::Find("child"), nullptr);
}

// Destroys another object when it goes, as a zombie takes its ragdoll parts along.
class TakesAlong : public Component {
    ZS_COMPONENT(TakesAlong)
public:
    ObjectRef<GameObject> other;
    void OnDestroy() override {
        // The reference is false if the other object has already gone, and then nothing is queued.
        if (other) Object::Destroy(other.get());
    }
};

TEST(Lifecycle, ObjectsQueuedWhileASceneUnloadsAreNotDestroyedTwice) {
    TestWorld w;
    // The scene builds nothing, so an "a" or "b" found after the load could only be a leftover.
    // The Has check avoids registering the name twice.
    if (!SceneManager::Has("LifecycleEmpty")) SceneManager::Register("LifecycleEmpty", [] {});
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b");
    a->AddComponent<TakesAlong>()->other = b;
    b->AddComponent<TakesAlong>()->other = a;
    w.Step();
    // Both go with the scene; each queues the other, which the unload then frees.
    ASSERT_TRUE(SceneManager::LoadSceneImmediate("LifecycleEmpty"));
    // Steps on so that the end-of-frame destruction gets its turn after the unload, where a
    // leftover entry for a or b would be touched.
    w.Step(2);
    EXPECT_EQ(GameObject::Find("a"), nullptr);
    EXPECT_EQ(GameObject::Find("b"), nullptr);
}

TEST(Lifecycle, DestroyWithDelayUsesScaledTime) {
    TestWorld w;
    auto* g = GameObject::Create("x");
    ObjectRef<GameObject> ref(g);
    // Checked at 0.4 s and at 0.6 s, a clear distance on both sides of the deadline, so frame
    // rounding cannot decide the result.
    Object::Destroy(g, 0.5f);
    w.StepSeconds(0.4f);
    EXPECT_TRUE(ref);
    w.StepSeconds(0.2f);
    EXPECT_FALSE(ref);
}

TEST(Invoke, DelayedCallsByNameFollowScaledTime) {
    TestWorld w;
    g_log.clear();
    auto* p = GameObject::Create("x")->AddComponent<Probe>();
    w.Step();
    p->Invoke("Tick", 0.1f);
    p->Invoke("NoSuchMethod", 0.0f);  // skipped silently
    EXPECT_TRUE(p->IsInvoking("Tick"));
    w.Step(5);  // 0.083 s
    EXPECT_EQ(p->calls, 0);
    // Seven frames make about 0.117 s. The sixth falls almost exactly on 0.1 s, where rounding
    // could go either way, so it is not checked.
    w.Step(2);
    EXPECT_EQ(p->calls, 1);
    EXPECT_FALSE(p->IsInvoking("Tick"));

    Time::timeScale = 0;
    p->Invoke("Tick", 0.0f);
    w.Step(10);
    EXPECT_EQ(p->calls, 1) << "never at time scale 0";
    // The call held at scale 0 is still queued and runs in the next frame, taking the count from 1
    // to 2.
    Time::timeScale = 1;
    w.Step();
    EXPECT_EQ(p->calls, 2);
}

TEST(Invoke, ZeroDelayRunsNextFrameAndRepeatingKeepsPeriod) {
    TestWorld w(1, 0.1f);
    g_log.clear();
    auto* p = GameObject::Create("x")->AddComponent<Probe>();
    w.Step();
    p->Invoke("Tick", 0.0f);
    EXPECT_EQ(p->calls, 0);
    w.Step();
    EXPECT_EQ(p->calls, 1);
    // One earlier call plus those due at 0.25 s and 0.75 s make 3; the next is due at 1.25 s,
    // after these ten frames.
    p->InvokeRepeating("Tick", 0.25f, 0.5f);
    w.Step(10);  // 1.0 s: calls at 0.25, 0.75
    EXPECT_EQ(p->calls, 3);
    // Without the cancel, the call due at 1.25 s would fall within the next ten frames.
    p->CancelInvoke("Tick");
    w.Step(10);
    EXPECT_EQ(p->calls, 3);
}

// Here Invoke is called from inside a frame, not between two steps, so the delayed-call phase
// still to come in that frame must pass it over.
TEST(Invoke, ZeroDelayFromAnUpdateWaitsForTheNextFrame) {
    TestWorld w(1, 0.1f);
    g_log.clear();
    auto* p = GameObject::Create("x")->AddComponent<Probe>();
    p->invokeOnFirstUpdate = true;
    w.Step();  // frame 1: Update schedules, the delayed-call phase of the same frame follows
    EXPECT_EQ(p->calls, 0);
    w.Step();
    EXPECT_EQ(p->calls, 1);
    EXPECT_TRUE(Contains("p.Tick@2"));
}

TEST(Invoke, ContinuesWhileDisabledAndGoesWithTheComponent) {
    TestWorld w;
    auto* g = GameObject::Create("x");
    auto* p = g->AddComponent<Probe>();
    p->Invoke("Tick", 0.05f);
    // Deactivating does not cancel the call: 0.05 s is about three frames, and five are run.
    g->SetActive(false);
    w.Step(5);
    EXPECT_EQ(p->calls, 1);
    p->Invoke("Tick", 0.05f);
    // The object goes at the end of the next frame, before the call is due, so the call is still
    // pending when its component is deleted.
    Object::Destroy(g);
    w.Step(10);  // must not touch the deleted component
    SUCCEED();
}

namespace {

class Seq : public Component {
    ZS_COMPONENT(Seq)
public:
    std::vector<std::string> marks;
    // Adds the frame number, which lets one list show both the order of the steps and how long
    // each wait took.
    void Mark(const std::string& m) { marks.push_back(m + "@" + std::to_string(Time::frameCount)); }

    Routine Inner() {
        Mark("inner-begin");
        co_await NextFrame{};
        Mark("inner-end");
    }
    Routine All() {
        Mark("begin");
        co_await NextFrame{};
        Mark("next");
        co_await WaitForSeconds{0.1f};
        Mark("seconds");
        co_await WaitForSecondsRealtime{0.05f};
        Mark("realtime");
        co_await WaitForEndOfFrame{};
        Mark("eof");
        co_await WaitForFixedUpdate{};
        Mark("fixed");
        // Awaiting a routine starts it without losing a frame, and the outer one goes on in the
        // same frame in which the inner one ends.
        co_await Inner();
        Mark("after-inner");
    }
    Routine Forever() {
        for (;;) {
            Mark("tick");
            // This wait hands control back to the engine; without it the loop would never return
            // from StartCoroutine.
            co_await NextFrame{};
        }
    }
    // The delay is taken by value and so is kept in the coroutine's own frame; a reference could
    // dangle after the first wait.
    Routine Seconds(float s) {
        co_await WaitForSeconds{s};
        Mark("done");
    }
};

}  // namespace

TEST(Coroutines, EachWaitKind) {
    TestWorld w(1, 0.02f);  // one physics step per frame
    auto* s = GameObject::Create("x")->AddComponent<Seq>();
    w.Step();  // frame 1
    s->StartCoroutine(s->All());
    ASSERT_EQ(s->marks.size(), 1u) << "runs at once up to the first wait";
    EXPECT_EQ(s->marks[0], "begin@1");
    w.Step(20);
    // From frame 2, 0.1 s at 0.02 s a frame is 5 frames, giving 7; 0.05 s real time is 2.5 frames,
    // rounded up to 3, giving 10. The end of frame comes in that same frame, and the fixed step in
    // the next.
    std::vector<std::string> want = {"begin@1",  "next@2",         "seconds@7",    "realtime@10",   "eof@10",
                                     "fixed@11", "inner-begin@11", "inner-end@12", "after-inner@12"};
    EXPECT_EQ(s->marks, want);
}

TEST(Coroutines, ScaledWaitHoldsAtTimeScaleZeroButRealtimeRuns) {
    TestWorld w;
    auto* s = GameObject::Create("x")->AddComponent<Seq>();
    s->StartCoroutine(s->Seconds(0.05f));
    Time::timeScale = 0;
    // Half a second of unscaled frames, ten times the wait, so a wait on real time would have
    // ended here.
    w.Step(30);
    EXPECT_TRUE(s->marks.empty());
    Time::timeScale = 1;
    // Four frames are about 0.067 s of scaled time, enough for the whole 0.05 s wait.
    w.Step(4);
    EXPECT_EQ(s->marks.size(), 1u);
}

TEST(Coroutines, StopOneOrAllAndStopWithObject) {
    TestWorld w;
    auto* g = GameObject::Create("x");
    auto* s = g->AddComponent<Seq>();
    auto h = s->StartCoroutine(s->Forever());
    w.Step(2);
    EXPECT_TRUE(h.IsRunning());
    s->StopCoroutine(h);
    EXPECT_FALSE(h.IsRunning());
    // Remembers the count at the stop; one more mark after it would mean the routine had still
    // been resumed.
    size_t n = s->marks.size();
    w.Step(2);
    EXPECT_EQ(s->marks.size(), n);

    s->StartCoroutine(s->Forever());
    auto h2 = s->StartCoroutine(s->Forever());
    s->StopAllCoroutines();
    EXPECT_FALSE(h2.IsRunning());

    auto h3 = s->StartCoroutine(s->Forever());
    s->SetEnabled(false);
    w.Step();
    EXPECT_TRUE(h3.IsRunning()) << "a disabled component keeps its sequences";
    g->SetActive(false);
    EXPECT_FALSE(h3.IsRunning()) << "an inactive object stops them";
    g->SetActive(true);
    auto h4 = s->StartCoroutine(s->Forever());
    Object::Destroy(g);
    w.Step(2);
    // The component and its marks are gone by now, but the handle can still be asked.
    EXPECT_FALSE(h4.IsRunning());
}

TEST(Coroutines, WaitOnAnotherSequence) {
    TestWorld w;
    auto* s = GameObject::Create("x")->AddComponent<Seq>();
    auto inner = s->StartCoroutine(s->Seconds(0.1f));
    struct Waiter : Component {
        ZS_COMPONENT(Waiter)
    public:
        CoroutineHandle other;
        bool done = false;
        Routine Run() {
            // Waits on a handle started by a different component and resumes once that sequence
            // has ended.
            co_await other;
            done = true;
        }
    };
    auto* wt = s->gameObject()->AddComponent<Waiter>();
    wt->other = inner;
    wt->StartCoroutine(wt->Run());
    // The inner wait of 0.1 s takes about six frames: three are too few, and nine in all leave
    // room for the waiter to resume.
    w.Step(3);
    EXPECT_FALSE(wt->done);
    w.Step(6);
    EXPECT_TRUE(wt->done);
}

TEST(Scenes, LoadTakesEffectAtEndOfFrame) {
    TestWorld w;
    g_log.clear();
    // The id is set after AddComponent, yet the log is expected to hold "B.Awake": Awake waits
    // until the scene's builder has finished.
    SceneManager::Register("TestA", [] { GameObject::Create("inA")->AddComponent<Probe>()->id = "A"; });
    SceneManager::Register("TestB", [] { GameObject::Create("inB")->AddComponent<Probe>()->id = "B"; });
    ASSERT_TRUE(w.LoadScene("TestA"));
    EXPECT_EQ(SceneManager::activeSceneName(), "TestA");
    w.Step();
    EXPECT_TRUE(SceneManager::LoadScene("TestB"));
    // An unknown name is refused and leaves the load of TestB, already asked for, in place.
    EXPECT_FALSE(SceneManager::LoadScene("NoSuchScene"));
    EXPECT_NE(GameObject::Find("inA"), nullptr) << "old scene stays until the frame ends";
    w.Step();
    EXPECT_EQ(GameObject::Find("inA"), nullptr);
    ASSERT_NE(GameObject::Find("inB"), nullptr);
    EXPECT_TRUE(Contains("A.OnDestroy"));
    EXPECT_LT(IndexOf("A.OnDestroy"), IndexOf("B.Awake"));
    EXPECT_EQ(SceneManager::activeSceneName(), "TestB");
    w.Step();
    // The frame count runs on across the load: TestB is built at the end of frame 2, so its Start
    // falls in frame 3.
    EXPECT_TRUE(Contains("B.Start@3"));
}

// A component that destroys another object of its scene as the scene is torn down: that object
// goes with the scene, and the queued destruction finds it gone instead of freeing it twice.
TEST(Scenes, ADestroyAskedDuringTheTeardownFindsItsObjectGone) {
    TestWorld w;
    struct Sweeper : Component {
        ZS_COMPONENT(Sweeper)
    public:
        ObjectRef<GameObject> other;
        void OnDestroy() override {
            if (other) Object::Destroy(other.get());
        }
    };
    SceneManager::Register("TestSweepA", [] {
        auto* sweeper = GameObject::Create("sweeper")->AddComponent<Sweeper>();
        // Created after the sweeper, so the teardown reaches it after the sweeper's OnDestroy.
        auto* later = GameObject::Create("later");
        GameObject::Create("child", later->transform());
        sweeper->other = later;
    });
    SceneManager::Register("TestSweepB", [] { GameObject::Create("inB"); });
    ASSERT_TRUE(w.LoadScene("TestSweepA"));
    w.Step();
    ASSERT_TRUE(SceneManager::LoadScene("TestSweepB"));
    // The first step changes the scene at its end; the other two let the destruction queued by the
    // Sweeper come up.
    w.Step(3);
    EXPECT_EQ(GameObject::Find("later"), nullptr);
    EXPECT_NE(GameObject::Find("inB"), nullptr);
}

TEST(Clone, CopiesTreeAndRemapsInnerReferences) {
    TestWorld w;
    struct Holder : Component {
        ZS_COMPONENT(Holder)
    public:
        Transform* part = nullptr;
        Transform* outside = nullptr;
        // The copied fields still point into the original. Remap turns a pointer inside the cloned
        // tree into its counterpart in the copy and gives back one from outside unchanged.
        void OnCloned(const CloneMap& m) override {
            part = m.Remap(part);
            outside = m.Remap(outside);
        }
    };
    auto* world = GameObject::Create("world");
    auto* proto = GameObject::Create("proto");
    auto* arm = GameObject::Create("arm", proto->transform());
    arm->transform()->SetLocalPosition({1, 0, 0});
    auto* h = proto->AddComponent<Holder>();
    h->part = arm->transform();
    h->outside = world->transform();
    auto* copy = Instantiate(proto, Vector3{5, 0, 0}, Quaternion::identity());
    auto* hc = copy->GetComponent<Holder>();
    ASSERT_NE(hc, nullptr);
    EXPECT_NE(hc->part, arm->transform());
    EXPECT_EQ(hc->part, copy->transform()->Find("arm"));
    EXPECT_EQ(hc->outside, world->transform());
    // The copy stands at x = 5 without rotation and the arm keeps its local x = 1, so its world
    // position is x = 6.
    EXPECT_EQ(hc->part->position(), (Vector3{6, 0, 0}));
    EXPECT_NE(copy->GetInstanceID(), proto->GetInstanceID());
}
