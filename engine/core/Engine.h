// The running world: every scene object, the frame loop in the contract's order, delayed calls,
// timed sequences, destruction at the end of the frame and scene loading by name.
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
    void ScheduleInvoke(Component* c, const std::string& m, float delay, float period);
    void CancelInvoke(const Component* c, const std::string* m);
    bool IsInvoking(const Component* c, const std::string* m) const;
    CoroutineHandle StartCoroutine(Component* c, Routine r);
    void StopCoroutine(const std::shared_ptr<CoroutineState>& s);
    void StopCoroutinesOf(const Component* c);
    void StopCoroutinesOfObject(const GameObject* g);
    void QueueStart(Component* c);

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
    void ChangeScene();
    void Compact();
    void RunHooks(Phase p);

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;  // creation order; nullptr once gone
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
    std::vector<std::shared_ptr<CoroutineState>> coroutines_;

    struct DelayedDestroy { std::shared_ptr<Object*> alive; double due; };
    std::vector<DelayedDestroy> delayedDestroy_;
    // Life tokens, taken when an object is queued: an object freed before the queue is worked
    // (a scene unloading under an OnDestroy that queued its neighbours) reads as gone.
    std::vector<std::shared_ptr<Object*>> destroyQueue_;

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
    ~BuildScope() { if (--Engine::Get().buildDepth == 0) Engine::Get().FlushDeferred(); }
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
template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (auto& g : Engine::Get().objects()) {
        if (!includeInactive && !g->activeInHierarchy()) continue;
        for (auto& c : g->components())
            if (auto* t = dynamic_cast<T*>(c.get()))
                if (includeInactive || t->enabled()) out.push_back(t);
    }
    return out;
}

}  // namespace engine
