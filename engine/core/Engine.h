// The running world: every scene object, the frame loop, delayed calls, timed sequences,
// destruction at the end of the frame and scene loading by name.
//
// The rules the game relies on (tests/engine/core pins them):
//
// Objects. Every object (scene object, component, asset) has a unique non-zero instance id.
// `Destroy` marks; the object goes at the end of the frame, after rendering, and is found by
// searches and readable until then. Afterwards every handle to it (`ObjectRef<T>`, and so
// every static, pool, ring or event that holds one) reads as none; statics that outlive a
// scene hold weak handles only. Destroying an object destroys its children and components:
// `OnDisable` then `OnDestroy` for each enabled component, only `OnDestroy` for a disabled one.
// Components keep the order they were added in; searches go in that order, parents before
// children, siblings in order.
//
// Lifecycle. Creating an active object (new, clone, scene load) runs `Awake` then `OnEnable`
// of each component, object by object, before the creating call returns (inside a
// `BuildScope`, at the scope's end); an inactive object wakes when first activated. `Start`
// runs once, just before a component's first `Update`: one created during a frame starts at
// the next frame's start phase. `Update`, `LateUpdate`, `FixedUpdate` and `OnPreRender` reach
// enabled components of active objects only. `OnApplicationPause` and `OnApplicationFocus`
// reach every active component when the window loses or regains focus.
//
// The frame, in order: input; fixed steps, as many as the scaled time owes (none at time scale
// 0; at most `maximumDeltaTime`, 0.3333 s, worth), each `FixedUpdate` of every component, the
// physics step, then sequences waiting for the physics step; `Start` of new components;
// `Update`; delayed calls that are due; sequences waiting on nothing or on seconds; animators;
// particles; `LateUpdate`; `OnPreRender`; render; sequences waiting for the end of the frame;
// destruction; scene change.
//
// Time. `deltaTime` is the frame's real time times `timeScale`, capped at `maximumDeltaTime`
// (inside `FixedUpdate` it reads `fixedDeltaTime`, 0.02); `unscaledDeltaTime` is the raw frame
// time; `time` and `unscaledTime` sum them. Game code that scales by the time scale itself
// starts from the unscaled frame time, so slow motion applies once.
//
// Delayed calls name a method of their component (its class registers the methods callable by
// name; a name nobody has is skipped). They run on scaled time, so never at time scale 0; a
// delay of 0 runs at the next frame's delayed-call phase, also when scheduled from a
// per-frame call; repeating calls keep their period; cancelling by name drops every pending
// call of that name on that component. They keep running while the component is disabled or
// its object inactive, and go with the component.
//
// Timed sequences (coroutines) run at once up to their first wait: the next frame, scaled or
// real seconds, the end of the frame, the next physics step or another sequence. They stop
// when their object becomes inactive or is destroyed, or when stopped; they keep running while
// only the component is disabled.
//
// Animation events call a method by name on every component of the animator's object that has
// it, once each time the clip's time passes the event's time: also when a frame jumps over it,
// and on both sides of a loop's wrap.
//
// Numbers. Rounding to an integer sends exact halves to the even neighbour. `Random::Range`
// of floats includes both ends; of ints excludes the upper end and answers the lower when the
// range is empty; `Random::value` lies in [0, 1]. Vectors are equal when the square of their
// difference is below 9.99999944e-11. Angles read back from a transform lie in [0, 360).
//
// Physics steps at 0.02 s; transforms follow bodies after each step, and a transform moved by
// code moves its body at once. Queries hit triggers unless told not to; a ray starting inside
// a collider hits it at distance 0; all-hits queries come nearest first. The engine names
// layers 0 to 5 ("Default", "TransparentFX", "Ignore Raycast", 3 unnamed, "Water", "UI"); the
// project names the rest (see ProjectSettings.h).
//
// Scenes are built by name from a registry. Loading one takes effect at the end of the frame:
// every object of the old scene is destroyed (statics stay), then the new scene's objects are
// made and woken; they start before their first `Update`.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

// Hook points for engine modules, in frame order.
enum class Phase {
    Input,        // start of frame
    PhysicsStep,  // once per fixed step, after FixedUpdate of every component
    Animators,
    Particles,
    Render,
    FrameEnd,     // after destruction and scene change
    SceneUnload,  // just before a scene's objects are destroyed on a scene change
    Count
};

class Engine {
public:
    static Engine& Get();

    // Destroys every object, drops calls and sequences, resets time; modules stay installed.
    void Reset();

    // Runs one frame that took `realDt` seconds of real time.
    void Frame(float realDt);

    void AddHook(Phase p, std::function<void()> fn) { hooks_[static_cast<int>(p)].push_back(std::move(fn)); }
    bool renderingEnabled = true;

    // Scene objects in creation order.
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    // Focus and pause notifications to every active component.
    void SendApplicationFocus(bool focus);
    void SendApplicationPause(bool pause);

    // ---- internals used by GameObject/Component ----
    GameObject* NewObject(const std::string& name, Transform* parent, bool active);
    void RegisterComponent(Component* c);
    void ActivateComponent(Component* c);  // Awake (once) then OnEnable, or defer in a build
    void DeactivateComponent(Component* c);
    void MarkDestroy(Object* o, float delay);
    void DestroyNow(Object* o);
    void ScheduleInvoke(Component* c, std::string_view m, float delay, float period);
    void CancelInvoke(const Component* c, const std::string_view* m);
    bool IsInvoking(const Component* c, const std::string_view* m) const;
    CoroutineHandle StartCoroutine(Component* c, Routine r);
    void StopCoroutine(const std::shared_ptr<CoroutineState>& s);
    void StopCoroutinesOf(const Component* c);
    void StopCoroutinesOfObject(const GameObject* g);
    void QueueStart(Component* c);
    // Keeps the component's ready mark (started and enabled) in step with it.
    void NoteReady(Component* c);

    // While > 0, Awake/OnEnable of new components wait for the end of the build.
    int buildDepth = 0;
    std::vector<Component*> deferredActivation;
    void FlushDeferred();

    // Clocks in double precision, so waits do not drift against float sums.
    double timeD() const { return timeD_; }
    double unscaledD() const { return unscaledD_; }

    int endOfFramePass = 0;
    int fixedPass = 0;

private:
    Engine();
    void RunFixedSteps(float dt);
    void RunStarts();
    void RunInvokes();
    void RunCoroutines(WaitKind which);
    void Resume(const std::shared_ptr<CoroutineState>& s);
    void ProcessDestroy();
    void DestroyObjectTree(GameObject* g);
    void DestroyComponent(Component* c);
    void Unregister(Component* c);  // its slot in components_ reads nullptr
    void ChangeScene();
    void Compact();
    void RunHooks(Phase p);

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;  // creation order; nullptr once gone
    std::vector<unsigned char> phases_;   // each one's PhaseMask and ready mark, beside it
    size_t unregistered_ = 0;             // slots cleared since the last Compact
    std::vector<Component*> startQueue_;
    std::vector<Component*> startScratch_;
    std::vector<std::shared_ptr<Object*>> tokenScratch_;

    struct Invocation {
        Component* target;
        std::shared_ptr<Object*> alive;
        std::string method;
        double due;
        float period;  // < 0: once
        int frame;     // frame in which it was scheduled
        bool cancelled = false;
    };
    std::vector<std::shared_ptr<Invocation>> invokes_;
    // Swept records, reused by the next calls scheduled (their method names keep their storage).
    std::vector<std::shared_ptr<Invocation>> spareInvokes_;
    std::vector<std::shared_ptr<CoroutineState>> coroutines_;

    struct DelayedDestroy {
        std::shared_ptr<Object*> alive;
        double due;
    };
    std::vector<DelayedDestroy> delayedDestroy_;
    // Weak: an object queued while its scene is torn down is gone before the queue runs.
    std::vector<std::shared_ptr<Object*>> destroyQueue_;
    // Storage kept for the frame-end destruction and for marking a tree, so that a frame that
    // destroys objects does not allocate for it.
    std::vector<std::shared_ptr<Object*>> destroyWork_;
    std::vector<GameObject*> markStack_;

    std::vector<std::function<void()>> hooks_[static_cast<int>(Phase::Count)];
    double fixedAccumulator_ = 0;
    double timeD_ = 0, unscaledD_ = 0;
    int nextCreationIndex_ = 0;
    friend class SceneManager;
    friend class CoroutineRunner;
};

// Defers Awake/OnEnable of everything created inside it to its end (scene and prefab builds),
// so builders can set fields first.
struct BuildScope {
    BuildScope() { ++Engine::Get().buildDepth; }
    ~BuildScope() {
        if (--Engine::Get().buildDepth == 0) Engine::Get().FlushDeferred();
    }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
};

// A prefab made by code: builds a fresh object tree each time it is instantiated.
struct Prefab {
    std::string name;
    std::function<GameObject*(Transform* parent)> build;
    explicit operator bool() const { return static_cast<bool>(build); }
    GameObject* Instantiate(Transform* parent = nullptr) const;
    GameObject* Instantiate(Vector3 position, Quaternion rotation, Transform* parent = nullptr) const;
};

// Scenes are built by name from a registry; loading happens at the end of the frame.
class SceneManager {
public:
    using Builder = std::function<void()>;
    static void Register(const std::string& name, Builder b);
    static bool Has(const std::string& name);
    static std::vector<std::string> Names();
    // Asks for a scene change at the end of this frame; false when no scene has that name.
    static bool LoadScene(const std::string& name);
    // Builds the scene now (start-up and tests).
    static bool LoadSceneImmediate(const std::string& name);
    static const std::string& activeSceneName();
    static const std::string& pendingScene();
    static inline int sceneLoadCount = 0;

private:
    friend class Engine;
    static std::map<std::string, Builder>& Registry();
    static inline std::string active_;
    static inline std::string pending_;
};

template <class T> T* FindObjectOfType(bool includeInactive) {
    for (auto& g : Engine::Get().objects()) {
        if (!includeInactive && !g->activeInHierarchy()) continue;
        for (auto& c : g->components())
            if (auto* t = dynamic_cast<T*>(c.get()))
                if (includeInactive || t->enabled()) return t;
    }
    return nullptr;
}
template <class T> void FindObjectsOfType(std::vector<T*>& out, bool includeInactive) {
    out.clear();
    for (auto& g : Engine::Get().objects()) {
        if (!includeInactive && !g->activeInHierarchy()) continue;
        for (auto& c : g->components())
            if (auto* t = dynamic_cast<T*>(c.get()))
                if (includeInactive || t->enabled()) out.push_back(t);
    }
}

template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    FindObjectsOfType(out, includeInactive);
    return out;
}

}  // namespace engine
