/*
 * Frame advances the clocks and then runs fixed steps, starts, updates, delayed calls, sequences
 * and hooks in a set order, ending with destruction, scene change and compaction. Objects own
 * their components, while components_ mirrors them as a flat list of plain pointers with a
 * parallel byte of phase bits in phases_, so the two lists must change together. Game callbacks
 * may destroy things, so a removal leaves a null slot until Compact, and life tokens or refs are
 * tested before a pointer is used again. While buildDepth is above zero, activation waits for
 * FlushDeferred.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Random.h"
#include "engine/time/Time.h"

namespace engine {

void InstallEngineModules(Engine& e);  // EngineModules.cpp

Engine& Engine::Get() {
    // The modules are installed before this static is set, so an installer must use the reference
    // it receives: calling Get() from there would re-enter the initialiser. The engine is on the
    // heap and is not destroyed at exit.
    static Engine* e = [] {
        auto* eng = new Engine();
        InstallEngineModules(*eng);
        return eng;
    }();
    return *e;
}

// Room for a frame's worth of destructions from the start, so that play does not allocate
// for them.
Engine::Engine() {
    destroyQueue_.reserve(64);
    destroyWork_.reserve(64);
}

// ---------------------------------------------------------------- objects and components

GameObject* Engine::NewObject(const std::string& name, Transform* parent, bool active) {
    auto g = std::unique_ptr<GameObject>(new GameObject());
    GameObject* raw = g.get();
    raw->name_ = name;
    raw->creationIndex_ = nextCreationIndex_++;
    raw->activeSelf_ = active;
    bool parentActive = parent ? parent->gameObject()->activeInHierarchy() : true;
    raw->activeInHierarchy_ = active && parentActive;
    objects_.push_back(std::move(g));
    auto t = std::make_unique<Transform>();
    raw->transform_ = t.get();
    t->gameObject_ = raw;
    t->transform_ = t.get();
    // The transform goes in first and so holds slot 0, which DestroyObjectTree counts on when it
    // stops at slot 1.
    raw->components_.push_back(std::move(t));
    RegisterComponent(raw->transform_);
    raw->transform_->awoken_ = raw->activeInHierarchy_;
    if (parent) {
        raw->transform_->parent_ = parent;
        parent->children_.push_back(raw->transform_);
    }
    return raw;
}

void Engine::RegisterComponent(Component* c) {
    // The slot is remembered so that NoteReady and Unregister need no search.
    c->registryIndex_ = components_.size();
    components_.push_back(c);
    // A started and enabled component that declares only Update gets 1 | 0x80 = 0x81. PhaseMask is
    // virtual, so the component must be fully constructed by now.
    phases_.push_back(static_cast<unsigned char>(c->PhaseMask() | (c->started_ && c->enabled_ ? kComponentReady : 0)));
}

void Engine::NoteReady(Component* c) {
    const size_t i = c->registryIndex_;
    // An unregistered component still has an index, by default 0, that may belong to another one,
    // so the slot must hold this very pointer.
    if (i >= components_.size() || components_[i] != c) return;
    if (c->started_ && c->enabled_) phases_[i] |= kComponentReady;
    else phases_[i] &= static_cast<unsigned char>(~kComponentReady);
}

// Empties the slot instead of erasing it, so that a loop walking the list by index keeps its
// place. The phase byte stays behind, which is why the loops also test the pointer for null.
void Engine::Unregister(Component* c) {
    const size_t i = c->registryIndex_;
    if (i < components_.size() && components_[i] == c) {
        components_[i] = nullptr;
        ++unregistered_;
        return;
    }
    auto it = std::find(components_.begin(), components_.end(), c);
    if (it != components_.end()) {
        *it = nullptr;
        ++unregistered_;
    }
}

// Awake runs once and does not depend on enabled_, OnEnable runs at each switch to active, and
// Start is only queued here and run by RunStarts.
void Engine::ActivateComponent(Component* c) {
    if (buildDepth > 0) {
        deferredActivation.push_back(c);
        return;
    }
    ObjectRef<Component> ref(c);
    if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
        if (!ref) return;
    }
    // Tested after Awake, which may have disabled the component, deactivated its object or marked
    // it for destruction. The flag is set before OnEnable, so an activation from inside that call
    // cannot run it twice.
    if (c->enabled_ && c->gameObject_->activeInHierarchy() && !c->onEnableCalled_ && !c->markedForDestroy_) {
        c->onEnableCalled_ = true;
        c->OnEnable();
        if (!ref) return;
        if (!c->started_) QueueStart(c);
    }
}

void Engine::FlushDeferred() {
    // Object by object in creation order, as a scene load does.
    std::vector<Component*> list;
    // The list is taken over first, so that callbacks which defer more add to a fresh list and not
    // to the one being walked.
    list.swap(deferredActivation);
    std::vector<std::shared_ptr<Object*>> tokens;
    tokens.reserve(list.size());
    // Tokens are taken before any callback runs. An Awake may delete a later entry, and then only
    // its token can tell.
    for (Component* c : list) tokens.push_back(c->LifeToken());
    for (size_t i = 0; i < list.size(); ++i) {
        if (!*tokens[i]) continue;
        Component* c = list[i];
        if (c->gameObject_->activeInHierarchy() && !c->markedForDestroy_) ActivateComponent(c);
    }
}

void Engine::DeactivateComponent(Component* c) {
    if (buildDepth > 0) {
        auto& d = deferredActivation;
        // Switched off while still being built: the waiting activation is dropped, so neither
        // Awake nor OnEnable comes from it.
        d.erase(std::remove(d.begin(), d.end(), c), d.end());
    }
    if (c->onEnableCalled_) {
        // Cleared before the call, so that OnDisable is not run again if it deactivates the
        // component once more.
        c->onEnableCalled_ = false;
        c->OnDisable();
    }
}

void Engine::QueueStart(Component* c) {
    // Keeps a component in the queue at most once, however often it is switched off and on before
    // its start.
    if (c->startQueued_ || c->started_) return;
    c->startQueued_ = true;
    startQueue_.push_back(c);
}

// ---------------------------------------------------------------- destruction

void Engine::MarkDestroy(Object* o, float delay) {
    if (!o) return;
    if (delay > 0) {
        // Due on scaled time: a delay of 2.5 asked for at 10 falls due at 12.5, and a time scale
        // of 0 holds it. The entry keeps a token, so an object that dies sooner simply drops out.
        delayedDestroy_.push_back({o->LifeToken(), timeD_ + static_cast<double>(delay)});
        return;
    }
    // A second request for the same object is ignored, so it is queued once.
    if (o->markedForDestroy_) return;
    if (dynamic_cast<Transform*>(o)) return;  // a transform goes only with its object
    o->markedForDestroy_ = true;
    if (auto* g = dynamic_cast<GameObject*>(o)) {
        // Children are marked too, so that they read as being destroyed.
        std::vector<GameObject*>& stack = markStack_;
        stack.assign(1, g);
        while (!stack.empty()) {
            GameObject* x = stack.back();
            stack.pop_back();
            x->markedForDestroy_ = true;
            for (auto& c : x->components_) c->markedForDestroy_ = true;
            for (Transform* ch : x->transform_->children()) stack.push_back(ch->gameObject());
        }
    }
    // For a tree only its top is queued here, since DestroyNow takes the children along.
    destroyQueue_.push_back(o->LifeToken());
}

void Engine::DestroyNow(Object* o) {
    if (!o) return;
    if (auto* g = dynamic_cast<GameObject*>(o)) DestroyObjectTree(g);
    else if (auto* c = dynamic_cast<Component*>(o)) {
        if (!dynamic_cast<Transform*>(c)) DestroyComponent(c);
    }
}

// Callbacks come first, then removal from the engine's lists, and deletion last. OnDisable and
// OnDestroy may themselves lead to this component's destruction, so `ref` is tested after each.
void Engine::DestroyComponent(Component* c) {
    ObjectRef<Component> ref(c);
    c->markedForDestroy_ = true;
    StopCoroutinesOf(c);
    if (c->onEnableCalled_) {
        c->onEnableCalled_ = false;
        c->OnDisable();
    }
    if (!ref) return;
    // Pairs with Awake: a component that was never activated gets neither call.
    if (c->awoken_) c->OnDestroy();
    if (!ref) return;
    // Must come before the deletion, because CancelInvoke matches only entries whose token is
    // still alive.
    CancelInvoke(c, nullptr);
    Unregister(c);
    auto sq = std::find(startQueue_.begin(), startQueue_.end(), c);
    // RunStarts passes over null entries and Compact removes them.
    if (sq != startQueue_.end()) *sq = nullptr;
    auto& d = deferredActivation;
    d.erase(std::remove(d.begin(), d.end(), c), d.end());
    c->gameObject_->RemoveComponent(c);  // deletes it
}

void Engine::DestroyObjectTree(GameObject* g) {
    ObjectRef<GameObject> ref(g);
    g->markedForDestroy_ = true;
    // Children first leave the hierarchy walk, then this object's components go.
    while (ref && !g->transform_->children().empty()) {
        // The list is read afresh each round. The recursive call takes the child out of children_,
        // which is what brings the loop to its end.
        Transform* ch = g->transform_->children().back();
        DestroyObjectTree(ch->gameObject());
    }
    if (!ref) return;
    // With four components this visits slots 3, 2 and 1 and leaves the transform in slot 0. An
    // OnDestroy may remove others too, hence the range test inside.
    for (size_t i = g->components_.size(); i-- > 1;) {
        if (i >= g->components_.size()) continue;
        DestroyComponent(g->components_[i].get());
        if (!ref) return;
    }
    Transform* t = g->transform_;
    if (t->parent_) {
        auto& v = t->parent_->children_;
        v.erase(std::remove(v.begin(), v.end(), t), v.end());
        t->parent_ = nullptr;
    }
    // The transform does not pass through DestroyComponent, so it leaves the engine's lists here.
    Unregister(t);
    // A transform queued for its start by a re-activation must not outlive its object there.
    std::replace(startQueue_.begin(), startQueue_.end(), static_cast<Component*>(t), static_cast<Component*>(nullptr));
    auto it = std::find_if(objects_.begin(), objects_.end(), [g](auto& p) { return p.get() == g; });
    if (it != objects_.end()) {
        // The owner is moved out and its slot erased before the object is deleted, so objects_ no
        // longer lists it while destructors run.
        std::unique_ptr<GameObject> hold = std::move(*it);
        objects_.erase(it);
        hold.reset();
    }
}

void Engine::ProcessDestroy() {
    for (auto it = delayedDestroy_.begin(); it != delayedDestroy_.end();) {
        if (!*it->alive) {
            it = delayedDestroy_.erase(it);
            continue;
        }
        if (it->due <= timeD_ + 1e-6) {
            Object* o = *it->alive;
            it = delayedDestroy_.erase(it);
            // With no delay this goes to destroyQueue_, so an object that has just fallen due is
            // destroyed by the loop below in the same call.
            MarkDestroy(o, 0);
        } else {
            ++it;
        }
    }
    // OnDestroy may destroy more; keep going until nothing is left.
    // The two lists trade storage, which is kept for the next frame.
    std::vector<std::shared_ptr<Object*>> q;
    q.swap(destroyWork_);
    // Each round takes the queue as it stands, and what its callbacks add forms the next round.
    // After 64 rounds the rest stays queued for the next frame.
    for (int guard = 0; guard < 64 && !destroyQueue_.empty(); ++guard) {
        q.clear();
        q.swap(destroyQueue_);
        for (auto& t : q)
            if (*t) DestroyNow(*t);
    }
    q.clear();
    if (q.capacity() > destroyWork_.capacity()) destroyWork_.swap(q);
}

// Renumbers slots, so it belongs between the phase loops, which walk the list by index. Frame
// calls it after the last of them.
void Engine::Compact() {
    if (unregistered_ > 0) {
        // From the first gap on, the ones that stay move down (and learn their new slot).
        size_t k = 0;
        while (k < components_.size() && components_[k]) ++k;
        // With slots A, null, B, null, C the first gap is k = 1: B moves to 1, C to 2, and the
        // list is cut to three.
        for (size_t i = k; i < components_.size(); ++i) {
            Component* c = components_[i];
            if (!c) continue;
            c->registryIndex_ = k;
            components_[k] = c;
            // The phase byte moves along, or the component would be called for another one's
            // phases.
            phases_[k] = phases_[i];
            ++k;
        }
        components_.resize(k);
        phases_.resize(k);
        unregistered_ = 0;
    }
    startQueue_.erase(std::remove(startQueue_.begin(), startQueue_.end(), nullptr), startQueue_.end());
}

// ---------------------------------------------------------------- delayed calls

void Engine::ScheduleInvoke(Component* c, std::string_view m, float delay, float period) {
    std::shared_ptr<Invocation> inv;
    // A spare record may still be marked cancelled from its last use, so the mark is cleared
    // before it goes back on the list.
    if (!spareInvokes_.empty()) {
        inv = std::move(spareInvokes_.back());
        spareInvokes_.pop_back();
        inv->cancelled = false;
    } else {
        inv = std::make_shared<Invocation>();
    }
    inv->target = c;
    inv->alive = c->LifeToken();
    inv->method.assign(m);
    // A negative delay counts as 0. Even then the frame stamp below holds the call back until a
    // later frame.
    inv->due = timeD_ + static_cast<double>(std::max(0.0f, delay));
    // Below 0 means a single call, 0 means one call per pass, and above 0 is the spacing in
    // seconds.
    inv->period = period;
    inv->frame = Time::frameCount;
    invokes_.push_back(inv);
}

// A null `m` matches every method. The token test matters as well as the pointer: a new component
// may sit at the address of a dead one, whose entries are not its own.
void Engine::CancelInvoke(const Component* c, const std::string_view* m) {
    // Marked only; the delayed-call phase sweeps them out.
    for (auto& i : invokes_)
        if (i->target == c && *i->alive && (!m || i->method == *m)) i->cancelled = true;
}

bool Engine::IsInvoking(const Component* c, const std::string_view* m) const {
    for (auto& i : invokes_)
        if (!i->cancelled && *i->alive && i->target == c && (!m || i->method == *m)) return true;
    return false;
}

void Engine::RunInvokes() {
    if (Time::timeScale <= 0) return;  // scaled time stands still
    // By index over the entries there at the start: calls may schedule more (they wait for the
    // next pass) and cancelling only marks, so no copy of the list is needed each frame.
    const size_t n = invokes_.size();
    for (size_t i = 0; i < n; ++i) {
        // A copy of the pointer, because the call below may grow invokes_ and move its elements.
        std::shared_ptr<Invocation> inv = invokes_[i];
        if (inv->cancelled || !*inv->alive) continue;
        if (inv->frame >= Time::frameCount) continue;  // never in the frame it was made
        int guard = 0;
        // Catches up on missed repeats: due at 1.0 with a period of 0.1 and the clock at 1.25, it
        // calls for 1.0, 1.1 and 1.2 and stops with 1.3 due. At most 100 calls are made per pass,
        // and the rest remain due.
        while (!inv->cancelled && *inv->alive && inv->due <= timeD_ + 1e-6 && guard++ < 100) {
            // Updated before the call, so that a single-shot method no longer reads as pending
            // while it runs and may schedule itself again as a new entry.
            if (inv->period < 0) inv->cancelled = true;
            else inv->due += inv->period > 0 ? inv->period : Time::deltaTime;
            inv->target->CallMethod(inv->method, {});
            if (inv->period <= 0) break;
        }
    }
    // Sweep in place, keeping the order; records nobody else holds are kept for reuse.
    size_t k = 0;
    for (size_t i = 0; i < invokes_.size(); ++i) {
        std::shared_ptr<Invocation>& inv = invokes_[i];
        if (inv->cancelled || !*inv->alive) {
            if (inv.use_count() == 1) {
                inv->alive.reset();
                spareInvokes_.push_back(std::move(inv));
            }
            continue;
        }
        // Skipped while nothing has been dropped yet, as the entry would be moved onto itself.
        if (k != i) invokes_[k] = std::move(inv);
        ++k;
    }
    invokes_.resize(k);
}

// ---------------------------------------------------------------- sequences

CoroutineHandle Engine::StartCoroutine(Component* c, Routine r) {
    auto s = std::allocate_shared<CoroutineState>(blocks::Allocator<CoroutineState>{});
    // An empty routine gives a handle that reads as finished, and nothing is scheduled.
    if (!r.valid()) {
        s->finished = true;
        return CoroutineHandle(s);
    }
    s->owner = c;
    s->ownerAlive = c->LifeToken();
    s->root = std::move(r);
    // The promise keeps a plain pointer. That holds because the record owns the root frame through
    // `root`.
    s->root.handle().promise().state = s.get();
    s->current = s->root.handle();
    // An inactive object cannot start sequences.
    if (!c->gameObject() || !c->gameObject()->activeInHierarchy()) {
        s->finished = true;
        s->root = Routine();
        return CoroutineHandle(s);
    }
    // Listed before the first run, so that a StopAllCoroutines made during that run finds the
    // sequence.
    coroutines_.push_back(s);
    Resume(s);
    return CoroutineHandle(s);
}

void Engine::Resume(const std::shared_ptr<CoroutineState>& s) {
    if (s->finished) return;
    // The old wait is cleared, and the next co_await writes the new one.
    s->kind = WaitKind::None;
    s->running = true;
    s->current.resume();
    s->running = false;
    // The root is tested and not `current`, since a nested routine may end while its parent goes
    // on. Resetting `root` destroys the frame, along with any nested frame its awaiter owns.
    if (s->root.handle().done() || s->stopRequested) {
        s->finished = true;
        s->root = Routine();
    }
}

void Engine::StopCoroutine(const std::shared_ptr<CoroutineState>& s) {
    if (!s || s->finished) return;
    if (s->running) {  // stopping itself: end at the next wait
        // A frame must not be destroyed while it is executing, so Resume does it once control is
        // back.
        s->stopRequested = true;
        return;
    }
    s->finished = true;
    s->root = Routine();
}

// Stopped entries stay in the list, marked finished, until RunCoroutines sweeps them out.
void Engine::StopCoroutinesOf(const Component* c) {
    for (auto& s : coroutines_)
        if (s->owner == c && !s->finished) StopCoroutine(s);
}

void Engine::StopCoroutinesOfObject(const GameObject* g) {
    // The token is tested before `owner` is followed, because the pointer outlives the component.
    for (auto& s : coroutines_)
        if (!s->finished && *s->ownerAlive && s->owner->gameObject() == g) StopCoroutine(s);
}

// Resumes every sequence whose wait of kind `which` is over.
void Engine::RunCoroutines(WaitKind which) {
    // By index: sequences started while resuming are appended and wait for the next pass.
    const size_t n = coroutines_.size();
    for (size_t i = 0; i < n; ++i) {
        std::shared_ptr<CoroutineState> s = coroutines_[i];
        if (s->finished) continue;
        // A sequence on an inactive object is ended, not paused. Whether the owner is enabled is
        // not looked at.
        if (!*s->ownerAlive || !s->owner->gameObject()->activeInHierarchy()) {
            StopCoroutine(s);
            continue;
        }
        bool due = false;
        switch (s->kind) {
            case WaitKind::NextFrame: due = which == WaitKind::NextFrame && s->stampFrame < Time::frameCount; break;
            case WaitKind::Seconds:
                // The frame test makes even a wait of 0 seconds last until a later frame.
                due = which == WaitKind::NextFrame && s->stampFrame < Time::frameCount && timeD_ + 1e-6 >= s->until;
                break;
            case WaitKind::Realtime:
                due = which == WaitKind::NextFrame && s->stampFrame < Time::frameCount && unscaledD_ + 1e-6 >= s->until;
                break;
            case WaitKind::Other:
                // No frame test here: if the awaited sequence stands earlier in the list and ends
                // in this pass, the waiting one goes on in the same pass, otherwise in the next.
                due = which == WaitKind::NextFrame && (!s->waitingOn || s->waitingOn->finished);
                break;
            // Frame raises the pass number just before this pass. A wait begun in Update at pass 7
            // is due when the number becomes 8, while one begun during pass 8 is held until 9.
            case WaitKind::EndOfFrame: due = which == WaitKind::EndOfFrame && s->stampPass < endOfFramePass; break;
            case WaitKind::FixedUpdate: due = which == WaitKind::FixedUpdate && s->stampPass < fixedPass; break;
            case WaitKind::None: break;
        }
        if (due) {
            // Let go before resuming, because the sequence may at once wait on another and set
            // this anew.
            s->waitingOn.reset();
            Resume(s);
        }
    }
    coroutines_.erase(std::remove_if(coroutines_.begin(), coroutines_.end(), [](auto& s) { return s->finished; }),
                      coroutines_.end());
}

// ---------------------------------------------------------------- frame

void Engine::RunHooks(Phase p) {
    auto& v = hooks_[static_cast<int>(p)];
    for (size_t i = 0; i < v.size(); ++i) v[i]();
}

void Engine::RunFixedSteps(float dt) {
    fixedAccumulator_ += dt;
    const double step = Time::fixedDeltaTime;
    int guard = 0;
    // With a step of 0.02, an empty accumulator and a dt of 0.05, two steps run and 0.01 is
    // carried over. No more than 64 steps run per frame.
    while (fixedAccumulator_ + 1e-7 >= step && guard++ < 64) {
        fixedAccumulator_ -= step;
        Time::inFixedTimeStep = true;
        float savedDelta = Time::deltaTime;
        // Code run within the step reads the fixed step as its deltaTime. The frame's own value is
        // put back afterwards.
        Time::deltaTime = Time::fixedDeltaTime;
        Time::fixedTime += Time::fixedDeltaTime;
        size_t n = components_.size();
        for (size_t i = 0; i < n; ++i) {
            // Passes over most candidates by their byte alone. The full test below is still
            // needed, since the bits know nothing of an inactive object or a pending destruction.
            if ((phases_[i] & (kPhaseFixedUpdate | kComponentReady)) != (kPhaseFixedUpdate | kComponentReady)) continue;
            Component* c = components_[i];
            if (c && c->started_ && c->enabled_ && c->gameObject_->activeInHierarchy() && !c->markedForDestroy_)
                c->FixedUpdate();
        }
        RunHooks(Phase::PhysicsStep);
        // Raised between physics and the resumes, so a wait begun in FixedUpdate ends in this same
        // step, and one begun while resuming lasts until the next.
        ++fixedPass;
        RunCoroutines(WaitKind::FixedUpdate);
        Time::deltaTime = savedDelta;
        Time::inFixedTimeStep = false;
    }
}

void Engine::RunStarts() {
    // Starts made by Starts run in the same pass.
    for (int guard = 0; guard < 16 && !startQueue_.empty(); ++guard) {
        // Scratch lists are kept between frames, so a steady frame allocates nothing here.
        std::vector<Component*>& q = startScratch_;
        q.clear();
        q.swap(startQueue_);
        std::vector<std::shared_ptr<Object*>>& tokens = tokenScratch_;
        tokens.clear();
        // Taken for the whole batch before any Start runs, as one Start may destroy a component
        // further on.
        for (Component* c : q) tokens.push_back(c ? c->LifeToken() : nullptr);
        for (size_t i = 0; i < q.size(); ++i) {
            Component* c = q[i];
            if (!c || !*tokens[i]) continue;
            // Cleared even if the start is skipped below, so that a later activation can queue it
            // again.
            c->startQueued_ = false;
            if (c->started_) continue;
            if (!c->enabled_ || !c->gameObject_->activeInHierarchy()) continue;  // later, on enable
            // Set before Start runs, so that switching the component off and on inside it does not
            // queue a second start. Frame comes to Update after this, so the component gets its
            // first Update in the same frame.
            c->started_ = true;
            NoteReady(c);
            c->Start();
        }
    }
}

// The size is read once, so components added by the calls wait for the next loop. A phase of 0
// leaves only the ready bit to test, as the focus and pause messages need. Components marked for
// destruction are still called until they are removed.
#define ZS_FOR_EACH_LIVE(phase, call)                                                                 \
    do {                                                                                              \
        size_t n_ = components_.size();                                                               \
        for (size_t i_ = 0; i_ < n_; ++i_) {                                                          \
            if ((phases_[i_] & ((phase) | kComponentReady)) != ((phase) | kComponentReady)) continue; \
            Component* c_ = components_[i_];                                                          \
            if (c_ && c_->started_ && c_->enabled_ && c_->gameObject_->activeInHierarchy()) c_->call; \
        }                                                                                             \
    } while (0)

void Engine::Frame(float realDt) {
    if (realDt < 0) realDt = 0;
    ++Time::frameCount;
    Time::unscaledDeltaTime = realDt;
    // Totals are kept in double and copied to float for reading, so that small steps are not lost
    // as the total grows.
    unscaledD_ += realDt;
    Time::unscaledTime = static_cast<float>(unscaledD_);
    Time::realtimeSinceStartup = Time::unscaledTime;
    // The cap applies after scaling: 0.5 real seconds at scale 2 with a cap of 0.3 gives 0.3. The
    // unscaled clock is not capped.
    float dt = std::min(realDt * Time::timeScale, Time::maximumDeltaTime);
    if (Time::timeScale <= 0) dt = 0;
    Time::deltaTime = dt;
    timeD_ += dt;
    Time::time = static_cast<float>(timeD_);
    // Each frame moves it a fifth of the way: 0.020 followed by a dt of 0.030 gives 0.022. The
    // first frame has no past value and takes dt as it is.
    Time::smoothDeltaTime = Time::frameCount <= 1 ? dt : Time::smoothDeltaTime * 0.8f + dt * 0.2f;

    RunHooks(Phase::Input);
    RunFixedSteps(dt);
    RunStarts();
    ZS_FOR_EACH_LIVE(kPhaseUpdate, Update());
    RunInvokes();
    RunCoroutines(WaitKind::NextFrame);
    RunHooks(Phase::Animators);
    RunHooks(Phase::Particles);
    ZS_FOR_EACH_LIVE(kPhaseLateUpdate, LateUpdate());
    ZS_FOR_EACH_LIVE(kPhasePreRender, OnPreRender());
    if (renderingEnabled) RunHooks(Phase::Render);
    ++endOfFramePass;
    RunCoroutines(WaitKind::EndOfFrame);
    // After the last component callbacks, so objects marked during the frame stay in memory until
    // here. Compact then closes the gaps left by this and by a scene change.
    ProcessDestroy();
    ChangeScene();
    Compact();
    RunHooks(Phase::FrameEnd);
}

void Engine::SendApplicationFocus(bool focus) { ZS_FOR_EACH_LIVE(0, OnApplicationFocus(focus)); }
void Engine::SendApplicationPause(bool pause) { ZS_FOR_EACH_LIVE(0, OnApplicationPause(pause)); }

void Engine::Reset() {
    // Children go with their roots.
    for (int guard = 0; guard < 1000 && !objects_.empty(); ++guard) {
        // Gathered anew each round, because an OnDestroy may create objects. The refs below cover
        // a root that was destroyed by another root's callbacks.
        std::vector<GameObject*> roots;
        for (auto& g : objects_)
            if (!g->transform_->parent_) roots.push_back(g.get());
        std::vector<ObjectRef<GameObject>> refs(roots.begin(), roots.end());
        for (auto& r : refs)
            if (r) DestroyObjectTree(r.get());
    }
    objects_.clear();
    components_.clear();
    phases_.clear();
    unregistered_ = 0;
    startQueue_.clear();
    invokes_.clear();
    // Handles kept elsewhere share these records and must read as finished.
    for (auto& s : coroutines_) s->finished = true;
    coroutines_.clear();
    delayedDestroy_.clear();
    destroyQueue_.clear();
    deferredActivation.clear();
    buildDepth = 0;
    fixedAccumulator_ = 0;
    timeD_ = unscaledD_ = 0;
    Time::Reset();
    SceneManager::active_.clear();
    SceneManager::pending_.clear();
}

// ---------------------------------------------------------------- scenes

std::map<std::string, SceneManager::Builder>& SceneManager::Registry() {
    // Built on first use, so that scenes may be registered from static initialisers in whatever
    // order those run.
    static std::map<std::string, Builder> r;
    return r;
}

void SceneManager::Register(const std::string& name, Builder b) { Registry()[name] = std::move(b); }
bool SceneManager::Has(const std::string& name) { return Registry().count(name) > 0; }
std::vector<std::string> SceneManager::Names() {
    std::vector<std::string> n;
    for (auto& [k, v] : Registry()) n.push_back(k);
    return n;
}

bool SceneManager::LoadScene(const std::string& name) {
    if (!Has(name)) return false;
    // Only noted here and carried out near the end of Frame. A second request before then replaces
    // the first.
    pending_ = name;
    return true;
}

const std::string& SceneManager::activeSceneName() { return active_; }
const std::string& SceneManager::pendingScene() { return pending_; }

bool SceneManager::LoadSceneImmediate(const std::string& name) {
    if (!Has(name)) return false;
    Engine& e = Engine::Get();
    e.RunHooks(Phase::SceneUnload);
    std::vector<ObjectRef<GameObject>> roots;
    // Only the flag of a root counts, and its children stay or go with it.
    for (auto& g : e.objects_)
        if (!g->transform_->parent_ && !g->dontDestroyOnLoad) roots.emplace_back(g.get());
    for (auto& r : roots)
        if (r) e.DestroyObjectTree(r.get());
    // Calls that belong to surviving objects are kept.
    e.invokes_.erase(std::remove_if(e.invokes_.begin(), e.invokes_.end(), [](auto& i) { return !*i->alive; }),
                     e.invokes_.end());
    e.Compact();
    active_ = name;
    // Cleared before the builder runs, so that a scene the builder asks for is not lost.
    pending_.clear();
    ++sceneLoadCount;
    {
        BuildScope scope;
        Registry()[name]();
    }
    return true;
}

void Engine::ChangeScene() {
    if (SceneManager::pending_.empty()) return;
    // A copy is needed: LoadSceneImmediate takes the name by reference and clears pending_ before
    // it looks up the builder.
    std::string name = SceneManager::pending_;
    SceneManager::LoadSceneImmediate(name);
}

// ---------------------------------------------------------------- prefabs

GameObject* Prefab::Instantiate(Transform* parent) const {
    if (!build) return nullptr;
    BuildScope scope;
    return build(parent);
}

GameObject* Prefab::Instantiate(Vector3 position, Quaternion rotation, Transform* parent) const {
    if (!build) return nullptr;
    BuildScope scope;
    GameObject* g = build(parent);
    // A builder may return null, which is passed on to the caller.
    if (g) {
        g->transform()->SetPosition(position);
        g->transform()->SetRotation(rotation);
    }
    return g;
}

}  // namespace engine
