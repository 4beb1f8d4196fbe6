// The animator's state machine: built from the controller (states, transitions and their
// conditions compiled to indices), and run: state timing, blend weights, animation events in
// the played window, transition conditions and exit times, and cross-fades.
#include "engine/anim/AnimatorImpl.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Slots are shared: the same clip pointer used by several states gets one entry, so it needs
// binding once. A missing clip gives -1, which callers must test before indexing `clips`. A new
// entry starts unbound, with revision -1 and empty lists.
int Animator::Impl::ClipSlot(const AnimationClipPtr& c) {
    if (!c) return -1;
    for (size_t i = 0; i < clips.size(); ++i)
        if (clips[i].clip == c) return static_cast<int>(i);
    clips.push_back(ClipBind{c, -1, {}, {}, {}});
    return static_cast<int>(clips.size()) - 1;
}

void Animator::Impl::CompileTrans(const AnimatorStateTransition& t, const AnimatorControllerLayer& l,
                                  std::vector<CTrans>& out) {
    // Names become indices here, so `ctrl` must already be set. An unknown destination becomes -1
    // and the transition is never taken; an unknown parameter becomes -1 and its condition never
    // holds. The stored pointer refers into the controller asset.
    CTrans c{&t, l.FindStateIndex(t.destination), {}};
    for (auto& k : t.conditions) c.conds.push_back({k.mode, ctrl->FindParameter(k.parameter), k.threshold});
    out.push_back(std::move(c));
}

void Animator::Impl::BuildMachine(const AnimatorControllerPtr& c) {
    // Holding the shared pointer keeps the asset alive, which the `def` pointers in layers, states
    // and transitions depend on. It comes first because CompileTrans looks parameters up through
    // `ctrl`.
    ctrl = c;
    ++generation;
    params.clear();
    layers.clear();
    clips.clear();
    notes.clear();
    bound = false;
    machineReady = static_cast<bool>(c);
    // With no controller the machine is left empty and not ready, and no state is started.
    if (!c) return;
    params = c->parameters();
    layers.resize(c->layers().size());
    for (size_t li = 0; li < layers.size(); ++li) {
        const AnimatorControllerLayer& ld = c->layers()[li];
        CLayer& L = layers[li];
        L.def = &ld;
        L.states.resize(ld.states.size());
        L.behaviours.resize(ld.states.size());
        for (size_t si = 0; si < ld.states.size(); ++si) {
            const AnimatorState& sd = ld.states[si];
            CState& S = L.states[si];
            S.def = &sd;
            for (auto& t : sd.transitions) CompileTrans(t, ld, S.trans);
            S.speedParam = sd.speedParameter.empty() ? -1 : c->FindParameter(sd.speedParameter);
            if (!sd.blendTree.children.empty()) {
                S.blendParam = c->FindParameter(sd.blendTree.parameter);
                // The children are sorted in a copy, since the asset is shared and read-only here.
                // BlendWeights needs ascending thresholds; the stable sort keeps children with
                // equal thresholds in the order they were added.
                auto kids = sd.blendTree.children;
                std::stable_sort(kids.begin(), kids.end(), [](const BlendTreeChild& a, const BlendTreeChild& b) {
                    return a.threshold < b.threshold;
                });
                for (auto& k : kids) {
                    S.clips.push_back(ClipSlot(k.clip));
                    S.thresholds.push_back(k.threshold);
                }
            } else {
                // A state without a blend tree gets exactly one slot, possibly -1, so `clips` is
                // never empty and two or more slots imply a blend tree with matching thresholds.
                S.clips.push_back(ClipSlot(sd.motion));
            }
            S.shortHash = StringToHash(sd.name);
            // The full path joins layer and state, as in "Base Layer.Walk", so equal state names
            // on different layers hash from different strings.
            S.fullHash = StringToHash(ld.name + "." + sd.name);
            S.tagHash = StringToHash(sd.tag);
            // Cloning gives this animator its own behaviour objects, kept under the same index as
            // the state.
            for (auto& b : sd.behaviours)
                if (b.prototype && b.clone) L.behaviours[si].push_back(b.clone(*b.prototype));
        }
        for (auto& t : ld.anyStateTransitions) CompileTrans(t, ld, L.any);
        L.defaultState = ld.defaultState.empty() ? (ld.states.empty() ? -1 : 0) : ld.FindStateIndex(ld.defaultState);
        // An unknown default name falls back to the first state, so -1 remains only for a layer
        // with no states.
        if (L.defaultState < 0 && !ld.states.empty()) L.defaultState = 0;
    }
    ResetMachine();
}

void Animator::Impl::ResetMachine() {
    ++generation;
    // Values are restored before any state starts, because Start records an info whose length and
    // speed multiplier may read them.
    values.assign(params.size(), PVal{});
    for (size_t i = 0; i < params.size(); ++i) {
        values[i].f = params[i].defaultFloat;
        values[i].i = params[i].defaultInt;
        values[i].b = params[i].defaultBool;
    }
    notes.clear();
    for (size_t li = 0; li < layers.size(); ++li) {
        CLayer& L = layers[li];
        L.weight = li == 0 ? 1.0f : Mathf::Clamp01(L.def->defaultWeight);
        L.inTransition = false;
        L.frozen = false;
        // The runs are overwritten rather than passed to Leave, so a reset queues no exit notes,
        // only the enter notes of the default states.
        L.next = StateRun{};
        L.cur = StateRun{};
        if (L.defaultState >= 0) Start(static_cast<int>(li), L.cur, L.defaultState, 0.0f);
    }
}

void Animator::Impl::Start(int li, StateRun& run, int state, float t) {
    // Equal time and prevTime mean nothing has been swept yet, and `fresh` lets an event exactly
    // at the start time fire on the next advance. The run must be set before Info reads it.
    run = StateRun{state, t, t, true};
    notes.push_back(Note{li, state, true, Info(li, run)});
}

void Animator::Impl::Leave(int li, StateRun& run) {
    if (run.state < 0) return;
    // The note is taken while the state index is still set, as Info returns an empty result for a
    // negative one. Calling Leave on an empty run does nothing.
    notes.push_back(Note{li, run.state, false, Info(li, run)});
    run.state = -1;
}

void Animator::Impl::BlendWeights(const CState& S, float* w) const {
    size_t n = S.clips.size();
    for (size_t i = 0; i < n; ++i) w[i] = 0;
    if (n == 1) {
        w[0] = 1;
        return;
    }
    // Without a blend parameter the tree is evaluated at 0. The value comes from the float field
    // only.
    float p = S.blendParam >= 0 ? values[static_cast<size_t>(S.blendParam)].f : 0.0f;
    if (p <= S.thresholds.front()) {
        w[0] = 1;
        return;
    }
    if (p >= S.thresholds.back()) {
        w[n - 1] = 1;
        return;
    }
    for (size_t i = 0; i + 1 < n; ++i) {
        float a = S.thresholds[i], b = S.thresholds[i + 1];
        if (p >= a && p < b) {
            // With thresholds 0, 1 and 3 and p = 1.5, the pair 1 to 3 matches, k is 0.25, and the
            // weights are 0, 0.75 and 0.25.
            float k = b > a ? (p - a) / (b - a) : 1.0f;
            w[i] = 1 - k;
            w[i + 1] = k;
            return;
        }
    }
    w[n - 1] = 1;
}

// One cycle in seconds at speed 1; a state without motion lasts 1 s.
float Animator::Impl::CycleLength(const CState& S) const {
    float len = 0;
    if (S.clips.size() == 1) {
        len = S.clips[0] >= 0 ? clips[static_cast<size_t>(S.clips[0])].clip->length() : 0.0f;
    } else {
        float w[64];
        size_t n = std::min<size_t>(S.clips.size(), 64);
        BlendWeights(S, w);
        // Blended length is the weighted mean: clips of 1 s and 2 s at weights 0.25 and 0.75 give
        // 1.75 s. A child without a clip adds nothing.
        for (size_t i = 0; i < n; ++i)
            if (S.clips[i] >= 0) len += w[i] * clips[static_cast<size_t>(S.clips[i])].clip->length();
    }
    // The result is always above zero, so Advance and StateLength can work with it without
    // dividing by zero.
    return len > 0 ? len : 1.0f;
}

float Animator::Impl::SpeedMultiplier(const CState& S) const {
    return S.speedParam >= 0 ? values[static_cast<size_t>(S.speedParam)].f : 1.0f;
}

// Seconds of one cycle at the state's own speed.
float Animator::Impl::StateLength(const CState& S) const {
    float sp = std::fabs(S.def->speed);
    float len = CycleLength(S);
    // Uses the size of the speed, not its sign, and leaves out the speed parameter. A 2 s clip at
    // speed -2 gives 1 s; at speed 0 the unscaled length is returned.
    return sp > 0 ? len / sp : len;
}

AnimatorStateInfo Animator::Impl::Info(int li, const StateRun& run) const {
    AnimatorStateInfo info;
    if (li < 0 || li >= static_cast<int>(layers.size()) || run.state < 0) return info;
    const CState& S = layers[static_cast<size_t>(li)].states[static_cast<size_t>(run.state)];
    info.state = S.def;
    info.shortNameHash = S.shortHash;
    info.fullPathHash = S.fullHash;
    info.tagHash = S.tagHash;
    info.normalizedTime = run.time;
    info.length = StateLength(S);
    info.speed = S.def->speed;
    info.speedMultiplier = SpeedMultiplier(S);
    info.loop = Loops(S);
    return info;
}

// The clip whose events fire for a state: its motion, or the heaviest child of its blend.
int Animator::Impl::EventClip(const CState& S) const {
    if (S.clips.size() == 1) return S.clips[0];
    float w[64];
    BlendWeights(S, w);
    size_t best = 0;
    for (size_t i = 1; i < std::min<size_t>(S.clips.size(), 64); ++i)
        if (w[i] > w[best]) best = i;
    return S.clips[best];
}

// Events whose times lie in the clip-time window swept from a to b (seconds, unwrapped).
void Animator::Impl::CollectEvents(const AnimationClip& clip, float a, float b, bool fresh) {
    const auto& ev = clip.events();
    if (ev.empty() || a == b) {
        // A state that has just started but did not move has no window to sweep, so only events
        // exactly at its wrapped or clamped start time fire.
        if (fresh && a == b) {
            float L = clip.length();
            float t = clip.loop && L > 0 ? Mathf::Repeat(a, L) : Mathf::Clamp(a, 0.0f, L);
            for (auto& e : ev)
                if (e.time == t) events.push_back({&e});
        }
        return;
    }
    const float L = clip.length();
    // The flags decide whether each end belongs to the window. The end reached is included and the
    // end left behind is not, so consecutive updates do not fire a boundary event twice. Backward
    // play walks the list in reverse to queue events in the order they are passed.
    auto window = [&](float lo, float hi, bool incLo, bool incHi, bool forward) {
        if (forward) {
            for (auto& e : ev)
                if ((incLo ? e.time >= lo : e.time > lo) && (incHi ? e.time <= hi : e.time < hi))
                    events.push_back({&e});
        } else {
            for (auto it = ev.rbegin(); it != ev.rend(); ++it)
                if ((incLo ? it->time >= lo : it->time > lo) && (incHi ? it->time <= hi : it->time < hi))
                    events.push_back({&*it});
        }
    };
    const bool forward = b > a;
    if (!clip.loop || L <= 0) {
        float x = Mathf::Clamp(a, 0.0f, L), y = Mathf::Clamp(b, 0.0f, L);
        // Once a non-looping clip is past its end both ends clamp to the same time, and its last
        // event must not fire again.
        if (x == y && !fresh) return;
        if (forward) window(x, y, fresh, true, true);
        else window(y, x, true, fresh, false);
        return;
    }
    // Looping: one window per cycle touched, at most a bounded number of cycles.
    if (forward) {
        double c0 = std::floor(a / L), c1 = std::floor(b / L);
        // After a very large step only the latest cycles are kept, which bounds the number of
        // queued events.
        if (c1 - c0 > 64) c0 = c1 - 64;
        for (double k = c0; k <= c1; k += 1) {
            float base = static_cast<float>(k * L);
            float lo = std::max(a, base) - base, hi = std::min(b, base + L) - base;
            bool first = k == c0;
            // For a 2 s clip swept from 1.8 to 2.2, cycle 0 gives the window from 1.8 to 2 and
            // cycle 1 gives 0 to 0.2. Later cycles include their time 0; the first does so only if
            // fresh.
            window(first ? lo : 0.0f, hi, first ? fresh : true, true, true);
        }
    } else {
        double c0 = std::floor(a / L), c1 = std::floor(b / L);
        // For a 2 s clip going from 2 back to 1.5, the sweep starts in cycle 0 at its end, not in
        // cycle 1 at time 0.
        if (a == c0 * L) c0 -= 1;  // exactly on a cycle start: that point belongs to the cycle below
        if (c0 - c1 > 64) c1 = c0 - 64;
        for (double k = c0; k >= c1; k -= 1) {
            float base = static_cast<float>(k * L);
            float lo = std::max(b, base) - base, hi = std::min(a, base + L) - base;
            bool first = k == c0;
            window(lo, first ? hi : L, true, first ? fresh : true, false);
        }
    }
}

void Animator::Impl::Advance(int li, StateRun& run, float dt, bool collect) {
    if (run.state < 0) return;
    const CState& S = layers[static_cast<size_t>(li)].states[static_cast<size_t>(run.state)];
    float len = CycleLength(S);
    float sp = S.def->speed * SpeedMultiplier(S);
    run.prevTime = run.time;
    // Time counts cycles and is not wrapped: 0.1 s at speed 2 in a 0.8 s cycle adds 0.25. A
    // negative speed moves it backwards.
    run.time += dt * sp / len;
    if (collect) {
        int c = EventClip(S);
        if (c >= 0) {
            const AnimationClip& clip = *clips[static_cast<size_t>(c)].clip;
            float cl = clip.length();
            // Normalized time is scaled by the event clip's own length, not the blended one,
            // because event times are in that clip's seconds.
            CollectEvents(clip, run.prevTime * cl, run.time * cl, run.fresh);
        }
    }
    // Cleared even when events are not collected, so an event at the start time is not delivered
    // by a later advance.
    run.fresh = false;
}

bool Animator::Impl::ConditionsHold(const CTrans& t) const {
    for (auto& c : t.conds) {
        // An unknown parameter fails the whole transition, even for IfNot. All conditions must
        // hold, and an empty list holds.
        if (c.param < 0) return false;
        const PVal& v = values[static_cast<size_t>(c.param)];
        auto type = params[static_cast<size_t>(c.param)].type;
        float x = type == AnimatorControllerParameterType::Float ? v.f
                  : type == AnimatorControllerParameterType::Int ? static_cast<float>(v.i)
                                                                 : (v.b ? 1.0f : 0.0f);
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If: ok = v.b; break;
            case AnimatorConditionMode::IfNot: ok = !v.b; break;
            case AnimatorConditionMode::Greater: ok = x > c.threshold; break;
            case AnimatorConditionMode::Less: ok = x < c.threshold; break;
            case AnimatorConditionMode::Equals: ok = x == c.threshold; break;
            case AnimatorConditionMode::NotEqual: ok = x != c.threshold; break;
        }
        if (!ok) return false;
    }
    return true;
}

bool Animator::Impl::ExitTimeReached(const CTrans& t, const CState& S, const StateRun& run) const {
    if (!t.def->hasExitTime) return true;
    float e = t.def->exitTime;
    if (e < 1.0f && Loops(S)) {
        // Each cycle passes the exit fraction once.
        return std::floor(run.prevTime - e) < std::floor(run.time - e) ||
               (run.prevTime == run.time && Frac(run.time) == e);
    }
    // Here the total counts, so an exit time of 2.5 on a looping state waits for two and a half
    // cycles.
    return run.time >= e;
}

void Animator::Impl::ConsumeTriggers(const CTrans& t) {
    for (auto& c : t.conds)
        if (c.param >= 0 && params[static_cast<size_t>(c.param)].type == AnimatorControllerParameterType::Trigger)
            values[static_cast<size_t>(c.param)].b = false;
}

void Animator::Impl::EvaluateTransitions(int li) {
    CLayer& L = layers[static_cast<size_t>(li)];
    // A running fade blocks further automatic transitions on this layer until it ends.
    if (L.inTransition || L.cur.state < 0) return;
    const CState& S = L.states[static_cast<size_t>(L.cur.state)];
    auto tryOne = [&](const CTrans& t, bool any) {
        if (t.dest < 0) return false;
        if (any && t.dest == L.cur.state && !t.def->canTransitionToSelf) return false;
        if (!t.def->hasExitTime && t.conds.empty()) return false;  // would fire every frame
        if (!ConditionsHold(t) || (!any && !ExitTimeReached(t, S, L.cur))) return false;
        // Triggers are cleared only once the transition is certain to be taken, so a failed
        // attempt leaves them set for others.
        ConsumeTriggers(t);
        // A duration of 0.1 on a state lasting 2 s becomes 0.2 s.
        float seconds = t.def->hasFixedDuration ? t.def->duration : t.def->duration * StateLength(S);
        BeginFade(li, t.dest, seconds, t.def->offset);
        return true;
    };
    // Any-state transitions go first, then the state's own, each in the order added. The first one
    // taken ends the search, so one call starts at most one transition.
    for (auto& t : L.any)
        if (tryOne(t, true)) return;
    for (auto& t : S.trans)
        if (tryOne(t, false)) return;
}

// Starts a cross-fade (or a switch, for no duration) on a layer in no transition or in one.
void Animator::Impl::BeginFade(int li, int dest, float seconds, float offset) {
    CLayer& L = layers[static_cast<size_t>(li)];
    // Written as a negation so that a NaN duration also switches at once.
    if (!(seconds > 0)) {
        Leave(li, L.cur);
        if (L.inTransition) Leave(li, L.next);
        L.inTransition = false;
        L.frozen = false;
        Start(li, L.cur, dest, offset);
        return;
    }
    if (L.inTransition) {
        // Interrupted: fade from the pose as it is now into the new state.
        Snapshot(li);
        Leave(li, L.cur);
        L.cur = L.next;
        L.frozen = true;
    } else {
        L.frozen = false;
    }
    Start(li, L.next, dest, offset);
    L.inTransition = true;
    L.transTime = 0;
    L.transDuration = seconds;
}

}  // namespace engine
