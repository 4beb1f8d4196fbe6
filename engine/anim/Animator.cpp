/*
 * Drives animators through a frame and answers the calls made on them, with the playing machine
 * itself kept in Impl. Play and the cross-fades change a layer's current and next runs at once,
 * while parameter calls only store values. A step advances the layers, evaluates their
 * transitions, writes the pose and then delivers the collected events and behaviour calls. Those
 * callbacks run last because they may play states, swap the controller or destroy the animator, so
 * the step tests for that after them. Animators enter themselves in one shared list, which the
 * frame hook walks by index.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/anim/AnimatedFields.h"
#include "engine/anim/AnimatorImpl.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefetch.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"

namespace engine {

// ------------------------------------------------------------------ state info

namespace {
const std::string kEmpty;
}  // namespace

// 32-bit FNV-1a: each byte is xored in before the multiply, and the unsigned product wraps modulo
// 2^32. Reading bytes as unsigned char gives bytes from 0x80 up the same hash whether char is
// signed or not. The final cast can give a negative int, so test hashes for equality, not sign.
int Animator::StringToHash(std::string_view s) {
    uint32_t h = 2166136261u;
    for (unsigned char c : s) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

// Compares hashes, not text. The state test comes first so that an info without a state, whose
// hashes are all 0, matches nothing.
bool AnimatorStateInfo::IsName(std::string_view n) const {
    if (!state) return false;
    int h = Animator::StringToHash(n);
    return h == shortNameHash || h == fullPathHash;
}

bool AnimatorStateInfo::IsTag(std::string_view t) const { return state && Animator::StringToHash(t) == tagHash; }

// The result is a reference, so the stateless case needs a string that outlives the call, which is
// why kEmpty is a constant at file level.
const std::string& AnimatorStateInfo::name() const { return state ? state->name : kEmpty; }
const std::string& AnimatorStateInfo::tag() const { return state ? state->tag : kEmpty; }

// ------------------------------------------------------------------ registry

namespace {
// Built on the first call, so an animator constructed during static initialization finds the list
// ready.
std::vector<Animator*>& Registry() {
    static std::vector<Animator*> r;
    return r;
}
// Set when the list holds a null entry; UpdateAll removes such entries and clears the flag.
bool g_registryDirty = false;
}  // namespace

Animator::Animator() : impl_(std::make_unique<Impl>(this)) { Registry().push_back(this); }

// The copy gets its own Impl and builds a fresh machine from the shared controller. It looks up no
// objects here: binding waits for Awake or the first Update, when the copy's own transforms can be
// read.
Animator::Animator(const Animator& o)
    : Component(o),
      speed(o.speed),
      cullingMode(o.cullingMode),
      keepAnimatorStateOnDisable(o.keepAnimatorStateOnDisable),
      impl_(std::make_unique<Impl>(this)),
      controller_(o.controller_) {
    impl_->BuildMachine(controller_);
    Registry().push_back(this);
}

// Nulls the entry instead of erasing it. A callback in the middle of UpdateAll can destroy
// animators, and erasing would shift the later entries down so that the walk skips one.
Animator::~Animator() {
    auto& r = Registry();
    for (auto& a : r)
        if (a == this) {
            a = nullptr;
            g_registryDirty = true;
        }
}

// The old defaults are written while the old slots still exist. Bind takes whatever values the
// objects hold as the new default pose, so leaving this out would make a half-played pose of the
// old controller the new default. Before Awake nothing is bound, and Awake does it later.
void Animator::SetRuntimeAnimatorController(AnimatorControllerPtr c) {
    if (impl_->bound) impl_->WriteDefaults();
    controller_ = std::move(c);
    impl_->BuildMachine(controller_);
    if (awoken()) impl_->Bind();
}

int Animator::layerCount() const { return static_cast<int>(impl_->layers.size()); }

void Animator::Awake() {
    if (impl_->ctrl != controller_) impl_->BuildMachine(controller_);
    if (!impl_->bound) impl_->Bind();
}

// The reset is put off from the disable to the next enable, so a disabled animator still reports
// its last states. On the first enable the flag is unset, and a state played beforehand is kept.
void Animator::OnEnable() {
    if (resetOnEnable_) {
        resetOnEnable_ = false;
        impl_->ResetMachine();
    }
}

void Animator::OnDisable() {
    if (!keepAnimatorStateOnDisable) resetOnEnable_ = true;
}

void Animator::OnDestroy() {}

// ------------------------------------------------------------------ parameters

namespace {
// Type and name must both match, so SetFloat on an Int parameter finds nothing and does nothing.
// The index also serves for impl_->values, which must stay parallel to params.
int FindParam(const std::vector<AnimatorControllerParameter>& ps, std::string_view n, AnimatorControllerParameterType t) {
    for (size_t i = 0; i < ps.size(); ++i)
        if (ps[i].type == t && ps[i].name == n) return static_cast<int>(i);
    return -1;
}
}  // namespace

const std::vector<AnimatorControllerParameter>& Animator::parameters() const { return impl_->params; }

// Looks at the name alone, so true does not mean that a getter of a given type will find the
// parameter.
bool Animator::HasParameter(std::string_view name) const {
    for (auto& p : impl_->params)
        if (p.name == name) return true;
    return false;
}

void Animator::SetFloat(std::string_view n, float v) {
    int i = FindParam(impl_->params, n, AnimatorControllerParameterType::Float);
    if (i >= 0) impl_->values[static_cast<size_t>(i)].f = v;
}
void Animator::SetInteger(std::string_view n, int v) {
    int i = FindParam(impl_->params, n, AnimatorControllerParameterType::Int);
    if (i >= 0) impl_->values[static_cast<size_t>(i)].i = v;
}
void Animator::SetBool(std::string_view n, bool v) {
    int i = FindParam(impl_->params, n, AnimatorControllerParameterType::Bool);
    if (i >= 0) impl_->values[static_cast<size_t>(i)].b = v;
}
// Triggers share the b field with bools; the type check in FindParam keeps SetBool from touching
// them.
void Animator::SetTrigger(std::string_view n) {
    int i = FindParam(impl_->params, n, AnimatorControllerParameterType::Trigger);
    if (i >= 0) impl_->values[static_cast<size_t>(i)].b = true;
}
void Animator::ResetTrigger(std::string_view n) {
    int i = FindParam(impl_->params, n, AnimatorControllerParameterType::Trigger);
    if (i >= 0) impl_->values[static_cast<size_t>(i)].b = false;
}
float Animator::GetFloat(std::string_view n) const {
    int i = FindParam(impl_->params, n, AnimatorControllerParameterType::Float);
    return i >= 0 ? impl_->values[static_cast<size_t>(i)].f : 0.0f;
}
int Animator::GetInteger(std::string_view n) const {
    int i = FindParam(impl_->params, n, AnimatorControllerParameterType::Int);
    return i >= 0 ? impl_->values[static_cast<size_t>(i)].i : 0;
}
bool Animator::GetBool(std::string_view n) const {
    int i = FindParam(impl_->params, n, AnimatorControllerParameterType::Bool);
    return i >= 0 && impl_->values[static_cast<size_t>(i)].b;
}
bool Animator::GetTrigger(std::string_view n) const {
    int i = FindParam(impl_->params, n, AnimatorControllerParameterType::Trigger);
    return i >= 0 && impl_->values[static_cast<size_t>(i)].b;
}

// ------------------------------------------------------------------ layers and states

std::string Animator::GetLayerName(int layer) const {
    if (layer < 0 || layer >= layerCount()) return "";
    return impl_->layers[static_cast<size_t>(layer)].def->name;
}

int Animator::GetLayerIndex(std::string_view name) const {
    for (size_t i = 0; i < impl_->layers.size(); ++i)
        if (impl_->layers[i].def->name == name) return static_cast<int>(i);
    return -1;
}

float Animator::GetLayerWeight(int layer) const {
    if (layer < 0 || layer >= layerCount()) return 0.0f;
    return impl_->layers[static_cast<size_t>(layer)].weight;
}

// Layer 0 is refused along with bad indexes. NaN is stored as 0, since it would otherwise spread
// into the blended values.
void Animator::SetLayerWeight(int layer, float w) {
    if (layer <= 0 || layer >= layerCount()) return;
    impl_->layers[static_cast<size_t>(layer)].weight = std::isnan(w) ? 0.0f : Mathf::Clamp01(w);
}

// During a transition this is still the state being faded out; it changes only when the fade ends
// or Play cuts it short.
AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    return impl_->Info(layer, impl_->layers[static_cast<size_t>(layer)].cur);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount() || !impl_->layers[static_cast<size_t>(layer)].inTransition) return {};
    return impl_->Info(layer, impl_->layers[static_cast<size_t>(layer)].next);
}

// Includes the range check, so callers that test this first may index the layer without another
// check.
bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < layerCount() && impl_->layers[static_cast<size_t>(layer)].inTransition;
}

// Progress is elapsed over total fade time: 0.1 s into a 0.4 s fade gives 0.25. A fade of zero
// length reads as complete, which also avoids dividing by 0.
AnimatorTransitionInfo Animator::GetAnimatorTransitionInfo(int layer) const {
    if (!IsInTransition(layer)) return {};
    const auto& L = impl_->layers[static_cast<size_t>(layer)];
    return {L.transDuration > 0 ? Mathf::Clamp01(L.transTime / L.transDuration) : 1.0f, L.transDuration};
}

namespace {
// Lists the clips that count in one run, each blend weight multiplied by the run's share of the
// fade: 0.5 in a blend at scale 0.75 is reported as 0.375. Negative clip indexes and zero weights
// are left out. The clip pointers are not owned by the result.
std::vector<AnimatorClipInfo> ClipInfos(const Animator::Impl& im, int li, const Animator::Impl::StateRun& run, float scale) {
    std::vector<AnimatorClipInfo> out;
    if (run.state < 0) return out;
    const auto& S = im.layers[static_cast<size_t>(li)].states[static_cast<size_t>(run.state)];
    float w[64];
    size_t n = std::min<size_t>(S.clips.size(), 64);
    im.BlendWeights(S, w);
    for (size_t i = 0; i < n; ++i)
        if (S.clips[i] >= 0 && w[i] > 0)
            out.push_back({im.clips[static_cast<size_t>(S.clips[i])].clip.get(), w[i] * scale});
    return out;
}
}  // namespace

// The outgoing state gets what the incoming one does not: at fade progress 0.25 the scales are
// 0.75 here and 0.25 for the next state.
std::vector<AnimatorClipInfo> Animator::GetCurrentAnimatorClipInfo(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    const auto& L = impl_->layers[static_cast<size_t>(layer)];
    float t = L.inTransition ? GetAnimatorTransitionInfo(layer).normalizedTime : 0.0f;
    return ClipInfos(*impl_, layer, L.cur, 1 - t);
}

std::vector<AnimatorClipInfo> Animator::GetNextAnimatorClipInfo(int layer) const {
    if (!IsInTransition(layer)) return {};
    const auto& L = impl_->layers[static_cast<size_t>(layer)];
    return ClipInfos(*impl_, layer, L.next, GetAnimatorTransitionInfo(layer).normalizedTime);
}

bool Animator::HasState(int layer, std::string_view state) const {
    if (layer < 0 || layer >= layerCount()) return false;
    return impl_->layers[static_cast<size_t>(layer)].def->FindStateIndex(state) >= 0;
}

// ------------------------------------------------------------------ playing

namespace {
// layer is both input and output. A given layer is searched alone; a negative one searches from
// layer 0 upward and is replaced by the first layer that has the state. On failure layer is left
// as it was.
bool Resolve(const Animator::Impl& im, std::string_view state, int& layer, int& index) {
    if (layer >= static_cast<int>(im.layers.size())) return false;
    if (layer >= 0) {
        index = im.layers[static_cast<size_t>(layer)].def->FindStateIndex(state);
        return index >= 0;
    }
    for (size_t i = 0; i < im.layers.size(); ++i) {
        index = im.layers[i].def->FindStateIndex(state);
        if (index >= 0) {
            layer = static_cast<int>(i);
            return true;
        }
    }
    return false;
}
}  // namespace

bool Animator::Play(std::string_view state, int layer, float normalizedTime) {
    Impl& im = *impl_;
    int si = -1;
    if (!Resolve(im, state, layer, si)) return false;
    Impl::CLayer& L = im.layers[static_cast<size_t>(layer)];
    if (std::isnan(normalizedTime)) normalizedTime = 0;
    // kNoTime is minus infinity, so an exact comparison works. NaN was turned into 0 just before
    // and therefore restarts the state.
    if (normalizedTime == kNoTime) {
        if (!L.inTransition && L.cur.state == si) return true;
        // The wanted state is already fading in: end the fade now and keep the time it has
        // reached, instead of starting it over.
        if (L.inTransition && L.next.state == si) {
            im.Leave(layer, L.cur);
            L.cur = L.next;
            L.inTransition = false;
            L.frozen = false;
            return true;
        }
        normalizedTime = 0;
    }
    // Leave needs the outgoing runs, so it comes before Start overwrites L.cur. In a transition
    // two states are playing and both are left.
    im.Leave(layer, L.cur);
    if (L.inTransition) im.Leave(layer, L.next);
    L.inTransition = false;
    L.frozen = false;
    im.Start(layer, L.cur, si, normalizedTime);
    return true;
}

bool Animator::CrossFade(std::string_view state, float normalizedDuration, int layer, float normalizedTimeOffset) {
    Impl& im = *impl_;
    int si = -1;
    if (!Resolve(im, state, layer, si)) return false;
    Impl::CLayer& L = im.layers[static_cast<size_t>(layer)];
    if (L.inTransition && L.next.state == si) return true;
    // Turns the fraction into seconds: 0.25 of a 2 second state fades for 0.5 s. With no current
    // state the length counts as 1, so the fraction is taken as seconds.
    float len = 1;
    if (L.cur.state >= 0) len = im.StateLength(L.states[static_cast<size_t>(L.cur.state)]);
    if (std::isnan(normalizedDuration)) normalizedDuration = 0;
    // Catches kNoTime as well as NaN, so passing it here starts the state at 0.
    if (!std::isfinite(normalizedTimeOffset)) normalizedTimeOffset = 0;
    im.BeginFade(layer, si, normalizedDuration * len, normalizedTimeOffset);
    return true;
}

// Only the duration is in seconds; the offset is still a fraction of the target state's cycle.
bool Animator::CrossFadeInFixedTime(std::string_view state, float seconds, int layer, float normalizedTimeOffset) {
    Impl& im = *impl_;
    int si = -1;
    if (!Resolve(im, state, layer, si)) return false;
    Impl::CLayer& L = im.layers[static_cast<size_t>(layer)];
    if (L.inTransition && L.next.state == si) return true;
    if (std::isnan(seconds)) seconds = 0;
    if (!std::isfinite(normalizedTimeOffset)) normalizedTimeOffset = 0;
    im.BeginFade(layer, si, seconds, normalizedTimeOffset);
    return true;
}

void Animator::Rebind() {
    Impl& im = *impl_;
    if (im.ctrl != controller_) im.BuildMachine(controller_);
    // Defaults go back onto the objects before Bind reads them, or the current animated pose would
    // become the default pose.
    im.WriteDefaults();
    im.ResetMachine();
    im.Bind();
}

void Animator::Update(float dt) {
    Impl& im = *impl_;
    if (im.ctrl != controller_) im.BuildMachine(controller_);
    if (!im.machineReady) return;
    // Bind keeps one slot entry per curve of a clip, so a clip edited since then may no longer
    // line up with them.
    if (!im.bound || im.ClipsChanged()) im.Bind();
    if (std::isnan(dt)) dt = 0;
    dt *= speed;
    auto life = LifeToken();
    AnimatorControllerPtr hold = im.ctrl;  // events may swap the controller
    // Compared again after callbacks. A different value means the machine was replaced, and the
    // layer and state indexes in the lists below no longer apply to it.
    const int gen = im.generation;

    im.events.clear();
    for (size_t li = 0; li < im.layers.size(); ++li) {
        Impl::CLayer& L = im.layers[li];
        int i = static_cast<int>(li);
        // A layer above the base with weight 0 still advances, but collects no events.
        bool collect = li == 0 || L.weight > 0;
        im.Advance(i, L.cur, dt, collect && !L.frozen);
        if (L.inTransition) {
            im.Advance(i, L.next, dt, collect);
            // Fade time uses the size of dt, so a fade also finishes at negative speed. With
            // duration 0.25 and steps of 0.1 it ends on the third step. The next state has been
            // advancing all along, so it takes over without a jump in time.
            L.transTime += std::fabs(dt);
            if (L.transTime >= L.transDuration) {
                im.Leave(i, L.cur);
                L.cur = L.next;
                L.next = Impl::StateRun{};
                L.inTransition = false;
                L.frozen = false;
            }
        }
        // Comes after the advance so that conditions see this step's times. A state whose fade has
        // just ended can already start its next transition here.
        im.EvaluateTransitions(i);
    }

    bool visible = true;
    // Only the pose is skipped for an unseen animator; its states have advanced and its events and
    // behaviours still run.
    if (cullingMode != AnimatorCullingMode::AlwaysAnimate && Engine::Get().renderingEnabled && visibilityTest)
        visible = visibilityTest(*this);
    if (im.bound && visible) {
        im.EvaluatePose(static_cast<int>(im.layers.size()));
        // Writing can switch objects off or run other code that ends this animator, so no member
        // may be touched after a failure here.
        if (!im.WritePose() || !*life) return;
    }

    // Events, then behaviours; either may play states, change the controller or end us.
    std::vector<Impl::PendingEvent> evs;
    // Taken into a local list because a handler may call Update on this same animator, which
    // clears im.events in the middle of the loop.
    evs.swap(im.events);
    for (auto& e : evs) {
        if (!gameObject()) break;
        gameObject()->SendMessage(e.e->functionName, e.e->parameter);
        if (!*life || im.generation != gen) return;
    }
    // The list's storage goes back for the next frame.
    evs.clear();
    if (im.events.empty()) im.events.swap(evs);

    std::vector<Impl::Note> notes;
    // Notes added during the calls below land in the emptied im.notes and wait for the next step.
    notes.swap(im.notes);
    // Calls fn on each behaviour of a state, looking the list up anew every time because a
    // callback may have replaced it. The checks also run after the last behaviour, so true means
    // the animator and machine still stand; false means the step must stop. An unknown state
    // simply has no behaviours.
    auto call = [&](int li, int state, auto fn) {
        for (size_t k = 0;; ++k) {
            if (!*life || im.generation != gen) return false;
            if (li >= static_cast<int>(im.layers.size())) return false;
            auto& bs = im.layers[static_cast<size_t>(li)].behaviours;
            if (state < 0 || state >= static_cast<int>(bs.size()) || k >= bs[static_cast<size_t>(state)].size())
                return true;
            fn(*bs[static_cast<size_t>(state)][k]);
        }
    };
    for (int pass = 0; pass < 2; ++pass)  // exits first, then enters
        for (auto& n : notes) {
            if (n.enter != (pass == 1)) continue;
            bool ok = call(n.layer, n.state, [&](StateMachineBehaviour& b) {
                if (n.enter) b.OnStateEnter(*this, n.info, n.layer);
                else b.OnStateExit(*this, n.info, n.layer);
            });
            if (!ok) return;
        }
    for (size_t li = 0; li < im.layers.size(); ++li) {
        int i = static_cast<int>(li);
        for (int which = 0; which < 2; ++which) {
            // Fetched inside the loop since the calls for the current state may have changed the
            // layer, for example by ending its transition.
            Impl::CLayer& L = im.layers[li];
            if (which == 1 && !L.inTransition) break;
            Impl::StateRun& run = which == 0 ? L.cur : L.next;
            if (run.state < 0) continue;
            // A state entered in this step hears its enter, not an update.
            bool enteredNow = std::any_of(notes.begin(), notes.end(), [&](const Impl::Note& n) {
                return n.enter && n.layer == i && n.state == run.state;
            });
            if (enteredNow) continue;
            AnimatorStateInfo info = im.Info(i, run);
            if (!call(i, run.state, [&](StateMachineBehaviour& b) { b.OnStateUpdate(*this, info, i); })) return;
        }
    }
    notes.clear();
    // Hands the storage back only if nothing new was noted; otherwise the swap would lose those
    // notes.
    if (im.notes.empty()) im.notes.swap(notes);
}

void Animator::UpdateAll(float dt) {
    auto& r = Registry();
    // The count is fixed at the start, so animators created during the walk get their first step
    // next frame.
    size_t n = r.size();
    for (size_t i = 0; i < n && i < r.size(); ++i) {
        // Animators lie apart on the heap: ask for the next ones and their objects early.
        if (i + 8 < r.size() && r[i + 8]) Prefetch(r[i + 8]);
        // Finding the object means reading the animator, which was requested four turns earlier;
        // hence the shorter distance.
        if (i + 4 < r.size() && r[i + 4]) Prefetch(r[i + 4]->gameObject());
        Animator* a = r[i];
        if (!a || !a->enabled() || !a->awoken() || !a->gameObject() || !a->gameObject()->activeInHierarchy()) continue;
        if (!a->controller_) continue;
        // This mode is tested here, outside Update, so a direct Update call still advances an
        // unseen animator.
        if (a->cullingMode == AnimatorCullingMode::CullCompletely && Engine::Get().renderingEnabled && visibilityTest &&
            !visibilityTest(*a))
            continue;
        a->Update(dt);
    }
    // Compacted after the walk, when no index into the list is in use.
    if (g_registryDirty) {
        r.erase(std::remove(r.begin(), r.end(), nullptr), r.end());
        g_registryDirty = false;
    }
}

void Animator::Install(Engine& e) {
    // A test set earlier is kept. The one given here needs a visible renderer, so an animator with
    // no renderers below it counts as unseen.
    if (!visibilityTest)
        visibilityTest = [](const Animator& a) {
            for (Renderer* r : a.GetComponentsInChildren<Renderer>())
                if (r->isVisible()) return true;
            return false;
        };
    e.AddHook(Phase::Animators, [] { UpdateAll(Time::deltaTime); });
}

}  // namespace engine
