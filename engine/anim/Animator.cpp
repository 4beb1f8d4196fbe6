#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/anim/AnimatedFields.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"

namespace engine {

// ------------------------------------------------------------------ state info

namespace {
const std::string kEmpty;

float Frac(float t) { return t - std::floor(t); }
}  // namespace

int Animator::StringToHash(std::string_view s) {
    uint32_t h = 2166136261u;
    for (unsigned char c : s) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

bool AnimatorStateInfo::IsName(std::string_view n) const {
    if (!state) return false;
    int h = Animator::StringToHash(n);
    return h == shortNameHash || h == fullPathHash;
}

bool AnimatorStateInfo::IsTag(std::string_view t) const {
    return state && Animator::StringToHash(t) == tagHash;
}

const std::string& AnimatorStateInfo::name() const { return state ? state->name : kEmpty; }
const std::string& AnimatorStateInfo::tag() const { return state ? state->tag : kEmpty; }

// ------------------------------------------------------------------ runtime data

struct Animator::Impl {
    // ---- compiled controller ----
    struct CCond {
        AnimatorConditionMode mode;
        int param;
        float threshold;
    };
    struct CTrans {
        const AnimatorStateTransition* def;
        int dest;
        std::vector<CCond> conds;
    };
    struct CState {
        const AnimatorState* def;
        std::vector<CTrans> trans;
        int speedParam = -1;
        int blendParam = -1;
        std::vector<int> clips;  // clip slots: the motion, or the blend tree's children
        std::vector<float> thresholds;
        int shortHash = 0, fullHash = 0, tagHash = 0;
    };
    struct StateRun {
        int state = -1;
        float time = 0;      // normalized, counting cycles
        float prevTime = 0;  // before the last advance
        bool fresh = false;  // the next event window includes the start time
    };
    struct CLayer {
        const AnimatorControllerLayer* def;
        std::vector<CState> states;
        std::vector<CTrans> any;
        int defaultState = -1;
        // run time
        StateRun cur, next;
        bool inTransition = false;
        float transTime = 0, transDuration = 0;
        float weight = 1;
        bool frozen = false;  // the fade's source is the snapshot below, not `cur`
        std::vector<int> snapF;
        std::vector<float> snapFV;
        std::vector<int> snapD;
        std::vector<uint8_t> snapDV;
        std::vector<int> snapS;
        std::vector<const SpritePtr*> snapSV;
        std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> behaviours;  // per state
    };
    struct PVal {
        float f = 0;
        int i = 0;
        bool b = false;
    };

    // ---- bindings ----
    enum : uint8_t { kNone = 0, kFloat = 1, kDisc = 2 };
    struct CurveMap {
        int slot = -1;
        uint8_t kind = kNone;
    };
    struct ClipBind {
        AnimationClipPtr clip;
        int revision = -1;
        std::vector<CurveMap> curves;
        std::vector<int> sprites;
        std::vector<float> reference;  // value at time 0 of each curve (additive layers)
    };
    struct TransformTarget {
        ObjectRef<Transform> t;
        int ch[7] = {-1, -1, -1, -1, -1, -1, -1};  // x y z, rotation, scale x y z
    };
    struct RendererTarget {
        ObjectRef<SpriteRenderer> r;
        int color[4] = {-1, -1, -1, -1};
        int enabled = -1;  // discrete slot
        int sprite = -1;   // sprite slot
    };
    struct ActiveTarget {
        ObjectRef<GameObject> g;
        int slot = -1;
    };
    struct FieldTarget {
        ObjectRef<Component> c;
        const AnimatedField* field = nullptr;
        void* obj = nullptr;
        int slot = -1;
    };

    struct Note {
        int layer;
        int state;
        bool enter;
        AnimatorStateInfo info;
    };
    struct PendingEvent {
        const AnimationEvent* e;
    };

    Animator* self;
    AnimatorControllerPtr ctrl;  // what the state machine was built from
    std::vector<AnimatorControllerParameter> params;
    std::vector<PVal> values;
    std::vector<CLayer> layers;
    std::vector<ClipBind> clips;
    bool machineReady = false;
    bool bound = false;
    int generation = 0;  // changes when the state machine is rebuilt

    std::vector<TransformTarget> transforms;
    std::vector<RendererTarget> renderers;
    std::vector<ActiveTarget> actives;
    std::vector<FieldTarget> fields;
    std::vector<float> fDefault, fPose, layerOut;
    std::vector<uint8_t> fAngle;
    std::vector<uint32_t> fStamp;
    std::vector<uint8_t> dDefault, dPose, dLayer;
    std::vector<uint32_t> dStamp;
    std::vector<SpritePtr> sDefault;
    std::vector<const SpritePtr*> sPose, sLayer;
    std::vector<uint32_t> sStamp;
    std::vector<int> touchedF, touchedD, touchedS;
    uint32_t stamp = 0;

    std::vector<Note> notes;
    std::vector<PendingEvent> events;

    explicit Impl(Animator* a) : self(a) {}

    // ---------------------------------------------------------------- building

    int ClipSlot(const AnimationClipPtr& c) {
        if (!c) return -1;
        for (size_t i = 0; i < clips.size(); ++i)
            if (clips[i].clip == c) return static_cast<int>(i);
        clips.push_back(ClipBind{c, -1, {}, {}, {}});
        return static_cast<int>(clips.size()) - 1;
    }

    void CompileTrans(const AnimatorStateTransition& t, const AnimatorControllerLayer& l, std::vector<CTrans>& out) {
        CTrans c{&t, l.FindStateIndex(t.destination), {}};
        for (auto& k : t.conditions) c.conds.push_back({k.mode, ctrl->FindParameter(k.parameter), k.threshold});
        out.push_back(std::move(c));
    }

    void BuildMachine(const AnimatorControllerPtr& c) {
        ctrl = c;
        ++generation;
        params.clear();
        layers.clear();
        clips.clear();
        notes.clear();
        bound = false;
        machineReady = static_cast<bool>(c);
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
                    auto kids = sd.blendTree.children;
                    std::stable_sort(kids.begin(), kids.end(),
                                     [](const BlendTreeChild& a, const BlendTreeChild& b) { return a.threshold < b.threshold; });
                    for (auto& k : kids) {
                        S.clips.push_back(ClipSlot(k.clip));
                        S.thresholds.push_back(k.threshold);
                    }
                } else {
                    S.clips.push_back(ClipSlot(sd.motion));
                }
                S.shortHash = StringToHash(sd.name);
                S.fullHash = StringToHash(ld.name + "." + sd.name);
                S.tagHash = StringToHash(sd.tag);
                for (auto& b : sd.behaviours)
                    if (b.prototype && b.clone) L.behaviours[si].push_back(b.clone(*b.prototype));
            }
            for (auto& t : ld.anyStateTransitions) CompileTrans(t, ld, L.any);
            L.defaultState = ld.defaultState.empty() ? (ld.states.empty() ? -1 : 0) : ld.FindStateIndex(ld.defaultState);
            if (L.defaultState < 0 && !ld.states.empty()) L.defaultState = 0;
        }
        ResetMachine();
    }

    void ResetMachine() {
        ++generation;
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
            L.next = StateRun{};
            L.cur = StateRun{};
            if (L.defaultState >= 0) Start(static_cast<int>(li), L.cur, L.defaultState, 0.0f);
        }
    }

    void Start(int li, StateRun& run, int state, float t) {
        run = StateRun{state, t, t, true};
        notes.push_back(Note{li, state, true, Info(li, run)});
    }

    void Leave(int li, StateRun& run) {
        if (run.state < 0) return;
        notes.push_back(Note{li, run.state, false, Info(li, run)});
        run.state = -1;
    }

    // Float slot for a transform channel etc.; the default is the value found now.
    int NewFloat(float v, bool angle) {
        fDefault.push_back(v);
        fAngle.push_back(angle ? 1 : 0);
        return static_cast<int>(fDefault.size()) - 1;
    }
    int NewDisc(bool v) {
        dDefault.push_back(v ? 1 : 0);
        return static_cast<int>(dDefault.size()) - 1;
    }

    TransformTarget& TargetOf(Transform* t) {
        for (auto& x : transforms)
            if (x.t.get() == t) return x;
        transforms.push_back({});
        transforms.back().t = t;
        return transforms.back();
    }
    RendererTarget* RendererOf(Transform* t) {
        SpriteRenderer* r = t->gameObject()->GetComponent<SpriteRenderer>();
        if (!r) return nullptr;
        for (auto& x : renderers)
            if (x.r.get() == r) return &x;
        renderers.push_back({});
        renderers.back().r = r;
        return &renderers.back();
    }

    CurveMap BindCurve(const FloatCurveBinding& b) {
        Transform* root = self->transform();
        Transform* t = b.path.empty() ? root : root->Find(b.path);
        if (!t) return {};
        switch (b.property) {
            case AnimProperty::LocalPositionX:
            case AnimProperty::LocalPositionY:
            case AnimProperty::LocalPositionZ:
            case AnimProperty::LocalRotationZ:
            case AnimProperty::LocalScaleX:
            case AnimProperty::LocalScaleY:
            case AnimProperty::LocalScaleZ: {
                int ch = static_cast<int>(b.property) - static_cast<int>(AnimProperty::LocalPositionX);
                TransformTarget& tt = TargetOf(t);
                if (tt.ch[ch] < 0) {
                    float v = 0;
                    Vector3 p = t->localPosition(), s = t->localScale();
                    switch (ch) {
                        case 0: v = p.x; break;
                        case 1: v = p.y; break;
                        case 2: v = p.z; break;
                        case 3: v = t->localRotation().z; break;
                        case 4: v = s.x; break;
                        case 5: v = s.y; break;
                        default: v = s.z; break;
                    }
                    tt.ch[ch] = NewFloat(v, ch == 3);
                }
                return {tt.ch[ch], kFloat};
            }
            case AnimProperty::ColorR:
            case AnimProperty::ColorG:
            case AnimProperty::ColorB:
            case AnimProperty::ColorA: {
                RendererTarget* rt = RendererOf(t);
                if (!rt) return {};
                int ch = static_cast<int>(b.property) - static_cast<int>(AnimProperty::ColorR);
                if (rt->color[ch] < 0) {
                    Color c = rt->r->color();
                    float v = ch == 0 ? c.r : ch == 1 ? c.g : ch == 2 ? c.b : c.a;
                    rt->color[ch] = NewFloat(v, false);
                }
                return {rt->color[ch], kFloat};
            }
            case AnimProperty::RendererEnabled: {
                RendererTarget* rt = RendererOf(t);
                if (!rt) return {};
                if (rt->enabled < 0) rt->enabled = NewDisc(rt->r->enabled());
                return {rt->enabled, kDisc};
            }
            case AnimProperty::GameObjectActive: {
                GameObject* g = t->gameObject();
                for (auto& a : actives)
                    if (a.g.get() == g) return {a.slot, kDisc};
                actives.push_back({});
                actives.back().g = g;
                actives.back().slot = NewDisc(g->activeSelf());
                return {actives.back().slot, kDisc};
            }
            case AnimProperty::ComponentFloat: {
                const AnimatedField* f = AnimatedFields::Find(b.typeName, b.fieldName);
                if (!f) return {};
                for (auto& c : t->gameObject()->components()) {
                    void* obj = f->cast ? f->cast(c.get()) : nullptr;
                    if (!obj) continue;
                    for (auto& x : fields)
                        if (x.c.get() == c.get() && x.field == f) return {x.slot, kFloat};
                    fields.push_back({});
                    FieldTarget& ft = fields.back();
                    ft.c = c.get();
                    ft.field = f;
                    ft.obj = obj;
                    ft.slot = NewFloat(f->get(obj), false);
                    return {ft.slot, kFloat};
                }
                return {};
            }
        }
        return {};
    }

    int BindSprite(const SpriteCurveBinding& b) {
        Transform* root = self->transform();
        Transform* t = b.path.empty() ? root : root->Find(b.path);
        if (!t) return -1;
        RendererTarget* rt = RendererOf(t);
        if (!rt) return -1;
        if (rt->sprite < 0) {
            sDefault.push_back(rt->r->sprite());
            rt->sprite = static_cast<int>(sDefault.size()) - 1;
        }
        return rt->sprite;
    }

    void Bind() {
        transforms.clear();
        renderers.clear();
        actives.clear();
        fields.clear();
        fDefault.clear();
        fAngle.clear();
        dDefault.clear();
        sDefault.clear();
        if (!machineReady || !self->gameObject()) {
            bound = false;
            return;
        }
        for (auto& cb : clips) {
            const AnimationClip& c = *cb.clip;
            cb.revision = c.revision();
            cb.curves.clear();
            cb.reference.clear();
            for (auto& fc : c.curves()) {
                cb.curves.push_back(BindCurve(fc));
                cb.reference.push_back(fc.curve.Evaluate(0.0f));
            }
            cb.sprites.clear();
            for (auto& sc : c.spriteCurves()) cb.sprites.push_back(BindSprite(sc));
        }
        fPose = fDefault;
        layerOut.assign(fDefault.size(), 0.0f);
        fStamp.assign(fDefault.size(), 0);
        dPose = dDefault;
        dLayer.assign(dDefault.size(), 0);
        dStamp.assign(dDefault.size(), 0);
        sPose.assign(sDefault.size(), nullptr);
        sLayer.assign(sDefault.size(), nullptr);
        sStamp.assign(sDefault.size(), 0);
        stamp = 0;
        bound = true;
    }

    bool ClipsChanged() const {
        for (auto& cb : clips)
            if (cb.clip->revision() != cb.revision) return true;
        return false;
    }

    // ---------------------------------------------------------------- timing

    void BlendWeights(const CState& S, float* w) const {
        size_t n = S.clips.size();
        for (size_t i = 0; i < n; ++i) w[i] = 0;
        if (n == 1) {
            w[0] = 1;
            return;
        }
        float p = S.blendParam >= 0 ? values[static_cast<size_t>(S.blendParam)].f : 0.0f;
        if (p <= S.thresholds.front()) { w[0] = 1; return; }
        if (p >= S.thresholds.back()) { w[n - 1] = 1; return; }
        for (size_t i = 0; i + 1 < n; ++i) {
            float a = S.thresholds[i], b = S.thresholds[i + 1];
            if (p >= a && p < b) {
                float k = b > a ? (p - a) / (b - a) : 1.0f;
                w[i] = 1 - k;
                w[i + 1] = k;
                return;
            }
        }
        w[n - 1] = 1;
    }

    // One cycle in seconds at speed 1; a state without motion lasts 1 s.
    float CycleLength(const CState& S) const {
        float len = 0;
        if (S.clips.size() == 1) {
            len = S.clips[0] >= 0 ? clips[static_cast<size_t>(S.clips[0])].clip->length() : 0.0f;
        } else {
            float w[64];
            size_t n = std::min<size_t>(S.clips.size(), 64);
            BlendWeights(S, w);
            for (size_t i = 0; i < n; ++i)
                if (S.clips[i] >= 0) len += w[i] * clips[static_cast<size_t>(S.clips[i])].clip->length();
        }
        return len > 0 ? len : 1.0f;
    }

    bool Loops(const CState& S) const { return S.def->MotionLoops(); }

    float SpeedMultiplier(const CState& S) const {
        return S.speedParam >= 0 ? values[static_cast<size_t>(S.speedParam)].f : 1.0f;
    }

    // Seconds of one cycle at the state's own speed.
    float StateLength(const CState& S) const {
        float sp = std::fabs(S.def->speed);
        float len = CycleLength(S);
        return sp > 0 ? len / sp : len;
    }

    AnimatorStateInfo Info(int li, const StateRun& run) const {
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
    int EventClip(const CState& S) const {
        if (S.clips.size() == 1) return S.clips[0];
        float w[64];
        BlendWeights(S, w);
        size_t best = 0;
        for (size_t i = 1; i < std::min<size_t>(S.clips.size(), 64); ++i)
            if (w[i] > w[best]) best = i;
        return S.clips[best];
    }

    // Events whose times lie in the clip-time window swept from a to b (seconds, unwrapped).
    void CollectEvents(const AnimationClip& clip, float a, float b, bool fresh) {
        const auto& ev = clip.events();
        if (ev.empty() || a == b) {
            if (fresh && a == b) {
                float L = clip.length();
                float t = clip.loop && L > 0 ? Mathf::Repeat(a, L) : Mathf::Clamp(a, 0.0f, L);
                for (auto& e : ev)
                    if (e.time == t) events.push_back({&e});
            }
            return;
        }
        const float L = clip.length();
        auto window = [&](float lo, float hi, bool incLo, bool incHi, bool forward) {
            if (forward) {
                for (auto& e : ev)
                    if ((incLo ? e.time >= lo : e.time > lo) && (incHi ? e.time <= hi : e.time < hi)) events.push_back({&e});
            } else {
                for (auto it = ev.rbegin(); it != ev.rend(); ++it)
                    if ((incLo ? it->time >= lo : it->time > lo) && (incHi ? it->time <= hi : it->time < hi))
                        events.push_back({&*it});
            }
        };
        const bool forward = b > a;
        if (!clip.loop || L <= 0) {
            float x = Mathf::Clamp(a, 0.0f, L), y = Mathf::Clamp(b, 0.0f, L);
            if (x == y && !fresh) return;
            if (forward) window(x, y, fresh, true, true);
            else window(y, x, true, fresh, false);
            return;
        }
        // Looping: one window per cycle touched, at most a bounded number of cycles.
        if (forward) {
            double c0 = std::floor(a / L), c1 = std::floor(b / L);
            if (c1 - c0 > 64) c0 = c1 - 64;
            for (double k = c0; k <= c1; k += 1) {
                float base = static_cast<float>(k * L);
                float lo = std::max(a, base) - base, hi = std::min(b, base + L) - base;
                bool first = k == c0;
                window(first ? lo : 0.0f, hi, first ? fresh : true, true, true);
            }
        } else {
            double c0 = std::floor(a / L), c1 = std::floor(b / L);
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

    void Advance(int li, StateRun& run, float dt, bool collect) {
        if (run.state < 0) return;
        const CState& S = layers[static_cast<size_t>(li)].states[static_cast<size_t>(run.state)];
        float len = CycleLength(S);
        float sp = S.def->speed * SpeedMultiplier(S);
        run.prevTime = run.time;
        run.time += dt * sp / len;
        if (collect) {
            int c = EventClip(S);
            if (c >= 0) {
                const AnimationClip& clip = *clips[static_cast<size_t>(c)].clip;
                float cl = clip.length();
                CollectEvents(clip, run.prevTime * cl, run.time * cl, run.fresh);
            }
        }
        run.fresh = false;
    }

    bool ConditionsHold(const CTrans& t) const {
        for (auto& c : t.conds) {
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

    bool ExitTimeReached(const CTrans& t, const CState& S, const StateRun& run) const {
        if (!t.def->hasExitTime) return true;
        float e = t.def->exitTime;
        if (e < 1.0f && Loops(S)) {
            // Each cycle passes the exit fraction once.
            return std::floor(run.prevTime - e) < std::floor(run.time - e) || (run.prevTime == run.time && Frac(run.time) == e);
        }
        return run.time >= e;
    }

    void ConsumeTriggers(const CTrans& t) {
        for (auto& c : t.conds)
            if (c.param >= 0 && params[static_cast<size_t>(c.param)].type == AnimatorControllerParameterType::Trigger)
                values[static_cast<size_t>(c.param)].b = false;
    }

    void EvaluateTransitions(int li) {
        CLayer& L = layers[static_cast<size_t>(li)];
        if (L.inTransition || L.cur.state < 0) return;
        const CState& S = L.states[static_cast<size_t>(L.cur.state)];
        auto tryOne = [&](const CTrans& t, bool any) {
            if (t.dest < 0) return false;
            if (any && t.dest == L.cur.state && !t.def->canTransitionToSelf) return false;
            if (!t.def->hasExitTime && t.conds.empty()) return false;  // would fire every frame
            if (!ConditionsHold(t) || (!any && !ExitTimeReached(t, S, L.cur))) return false;
            ConsumeTriggers(t);
            float seconds = t.def->hasFixedDuration ? t.def->duration : t.def->duration * StateLength(S);
            BeginFade(li, t.dest, seconds, t.def->offset);
            return true;
        };
        for (auto& t : L.any)
            if (tryOne(t, true)) return;
        for (auto& t : S.trans)
            if (tryOne(t, false)) return;
    }

    // Starts a cross-fade (or a switch, for no duration) on a layer in no transition or in one.
    void BeginFade(int li, int dest, float seconds, float offset) {
        CLayer& L = layers[static_cast<size_t>(li)];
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

    // ---------------------------------------------------------------- pose

    void TouchF(int b) {
        if (fStamp[static_cast<size_t>(b)] != stamp) {
            fStamp[static_cast<size_t>(b)] = stamp;
            touchedF.push_back(b);
            layerOut[static_cast<size_t>(b)] = 0;
        }
    }
    void TouchD(int b) {
        if (dStamp[static_cast<size_t>(b)] != stamp) {
            dStamp[static_cast<size_t>(b)] = stamp;
            touchedD.push_back(b);
        }
    }
    void TouchS(int b) {
        if (sStamp[static_cast<size_t>(b)] != stamp) {
            sStamp[static_cast<size_t>(b)] = stamp;
            touchedS.push_back(b);
        }
    }

    // layerOut holds, per touched slot, the weighted sum of each source's change from the pose
    // below (override) or from its clip's first frame (additive).
    void AddFloat(int b, float v, float ref, float w, bool additive) {
        TouchF(b);
        size_t i = static_cast<size_t>(b);
        float base = additive ? ref : fPose[i];
        float d = fAngle[i] ? Mathf::DeltaAngle(base, v) : v - base;
        layerOut[i] += w * d;
    }

    void AddClip(int slot, float nt, float w, bool dominant, bool additive) {
        if (slot < 0) return;
        ClipBind& cb = clips[static_cast<size_t>(slot)];
        const AnimationClip& clip = *cb.clip;
        float L = clip.length();
        float t = clip.loop && L > 0 ? Frac(nt) * L : Mathf::Clamp01(nt) * L;
        const auto& cs = clip.curves();
        for (size_t i = 0; i < cs.size() && i < cb.curves.size(); ++i) {
            const CurveMap& m = cb.curves[i];
            if (m.kind == kFloat) {
                if (w > 0) AddFloat(m.slot, cs[i].curve.Evaluate(t), cb.reference[i], w, additive);
            } else if (m.kind == kDisc && dominant) {
                TouchD(m.slot);
                dLayer[static_cast<size_t>(m.slot)] = cs[i].curve.Evaluate(t) >= 0.5f ? 1 : 0;
            }
        }
        if (dominant) {
            const auto& ss = clip.spriteCurves();
            for (size_t i = 0; i < ss.size() && i < cb.sprites.size(); ++i) {
                int s = cb.sprites[i];
                if (s < 0) continue;
                TouchS(s);
                sLayer[static_cast<size_t>(s)] = &ss[i].Evaluate(t);
            }
        }
    }

    void AddRun(int li, const StateRun& run, float w, bool dominant, bool additive) {
        if (run.state < 0) return;
        const CState& S = layers[static_cast<size_t>(li)].states[static_cast<size_t>(run.state)];
        if (S.clips.size() == 1) {
            AddClip(S.clips[0], run.time, w, dominant, additive);
            return;
        }
        float cw[64];
        size_t n = std::min<size_t>(S.clips.size(), 64);
        BlendWeights(S, cw);
        size_t best = 0;
        for (size_t i = 1; i < n; ++i)
            if (cw[i] > cw[best]) best = i;
        for (size_t i = 0; i < n; ++i)
            if (cw[i] > 0 || i == best) AddClip(S.clips[i], run.time, w * cw[i], dominant && i == best, additive);
    }

    void AddSnapshot(const CLayer& L, float w, bool dominant, bool additive) {
        for (size_t k = 0; k < L.snapF.size(); ++k) {
            int b = L.snapF[k];
            TouchF(b);
            size_t i = static_cast<size_t>(b);
            float v = L.snapFV[k];
            if (additive) layerOut[i] += w * v;
            else layerOut[i] += w * (fAngle[i] ? Mathf::DeltaAngle(fPose[i], v) : v - fPose[i]);
        }
        if (!dominant) return;
        for (size_t k = 0; k < L.snapD.size(); ++k) {
            TouchD(L.snapD[k]);
            dLayer[static_cast<size_t>(L.snapD[k])] = L.snapDV[k];
        }
        for (size_t k = 0; k < L.snapS.size(); ++k) {
            TouchS(L.snapS[k]);
            sLayer[static_cast<size_t>(L.snapS[k])] = L.snapSV[k];
        }
    }

    bool Additive(int li) const {
        return li > 0 && layers[static_cast<size_t>(li)].def->blendingMode == AnimatorLayerBlendingMode::Additive;
    }

    // Fills layerOut / dLayer / sLayer with one layer's contribution over the current pose.
    void EvaluateLayer(int li) {
        ++stamp;
        if (stamp == 0) {  // wrapped: old stamps could match again
            std::fill(fStamp.begin(), fStamp.end(), 0);
            std::fill(dStamp.begin(), dStamp.end(), 0);
            std::fill(sStamp.begin(), sStamp.end(), 0);
            stamp = 1;
        }
        touchedF.clear();
        touchedD.clear();
        touchedS.clear();
        const CLayer& L = layers[static_cast<size_t>(li)];
        bool add = Additive(li);
        float t = L.inTransition ? (L.transDuration > 0 ? Mathf::Clamp01(L.transTime / L.transDuration) : 1.0f) : 0.0f;
        bool nextDominant = L.inTransition && t >= 0.5f;
        if (L.frozen) AddSnapshot(L, 1 - t, !nextDominant, add);
        else AddRun(li, L.cur, 1 - t, !nextDominant, add);
        if (L.inTransition) AddRun(li, L.next, t, nextDominant, add);
    }

    void MixLayer(int li) {
        const CLayer& L = layers[static_cast<size_t>(li)];
        float w = li == 0 ? 1.0f : L.weight;
        for (int b : touchedF) fPose[static_cast<size_t>(b)] += w * layerOut[static_cast<size_t>(b)];
        if (li == 0 || w >= 0.5f) {
            for (int b : touchedD) dPose[static_cast<size_t>(b)] = dLayer[static_cast<size_t>(b)];
            for (int b : touchedS) sPose[static_cast<size_t>(b)] = sLayer[static_cast<size_t>(b)];
        }
    }

    void ResetPose() {
        fPose = fDefault;
        dPose = dDefault;
        for (size_t i = 0; i < sPose.size(); ++i) sPose[i] = &sDefault[i];
    }

    void EvaluatePose(int upTo) {
        ResetPose();
        for (int li = 0; li < upTo; ++li) {
            if (li > 0 && layers[static_cast<size_t>(li)].weight <= 0) continue;
            EvaluateLayer(li);
            MixLayer(li);
        }
    }

    // Keeps what a layer shows now, so an interrupted fade can fade on from it.
    void Snapshot(int li) {
        CLayer& L = layers[static_cast<size_t>(li)];
        L.snapF.clear(); L.snapFV.clear(); L.snapD.clear(); L.snapDV.clear(); L.snapS.clear(); L.snapSV.clear();
        if (!bound) return;
        EvaluatePose(li);
        EvaluateLayer(li);
        bool add = Additive(li);
        for (int b : touchedF) {
            size_t i = static_cast<size_t>(b);
            L.snapF.push_back(b);
            L.snapFV.push_back(add ? layerOut[i] : fPose[i] + layerOut[i]);
        }
        for (int b : touchedD) { L.snapD.push_back(b); L.snapDV.push_back(dLayer[static_cast<size_t>(b)]); }
        for (int b : touchedS) { L.snapS.push_back(b); L.snapSV.push_back(sLayer[static_cast<size_t>(b)]); }
    }

    // Writes the pose; false when a write took the animator away.
    bool WritePose() {
        const auto& life = self->LifeToken();
        for (auto& tt : transforms) {
            Transform* t = tt.t.get();
            if (!t) continue;
            if (tt.ch[0] >= 0 || tt.ch[1] >= 0 || tt.ch[2] >= 0) {
                Vector3 p = t->localPosition(), q = p;
                if (tt.ch[0] >= 0) q.x = fPose[static_cast<size_t>(tt.ch[0])];
                if (tt.ch[1] >= 0) q.y = fPose[static_cast<size_t>(tt.ch[1])];
                if (tt.ch[2] >= 0) q.z = fPose[static_cast<size_t>(tt.ch[2])];
                if (q.x != p.x || q.y != p.y || q.z != p.z) t->SetLocalPosition(q);
            }
            if (tt.ch[3] >= 0) {
                float a = fPose[static_cast<size_t>(tt.ch[3])];
                if (t->localRotation().z != a) t->SetLocalEulerAngles({0, 0, a});
            }
            if (tt.ch[4] >= 0 || tt.ch[5] >= 0 || tt.ch[6] >= 0) {
                Vector3 s = t->localScale(), q = s;
                if (tt.ch[4] >= 0) q.x = fPose[static_cast<size_t>(tt.ch[4])];
                if (tt.ch[5] >= 0) q.y = fPose[static_cast<size_t>(tt.ch[5])];
                if (tt.ch[6] >= 0) q.z = fPose[static_cast<size_t>(tt.ch[6])];
                if (q.x != s.x || q.y != s.y || q.z != s.z) t->SetLocalScale(q);
            }
        }
        for (auto& rt : renderers) {
            SpriteRenderer* r = rt.r.get();
            if (!r) continue;
            if (rt.color[0] >= 0 || rt.color[1] >= 0 || rt.color[2] >= 0 || rt.color[3] >= 0) {
                Color c = r->color(), n = c;
                if (rt.color[0] >= 0) n.r = fPose[static_cast<size_t>(rt.color[0])];
                if (rt.color[1] >= 0) n.g = fPose[static_cast<size_t>(rt.color[1])];
                if (rt.color[2] >= 0) n.b = fPose[static_cast<size_t>(rt.color[2])];
                if (rt.color[3] >= 0) n.a = fPose[static_cast<size_t>(rt.color[3])];
                if (n.r != c.r || n.g != c.g || n.b != c.b || n.a != c.a) r->SetColor(n);
            }
            if (rt.sprite >= 0) {
                const SpritePtr* s = sPose[static_cast<size_t>(rt.sprite)];
                if (s && r->sprite() != *s) r->SetSprite(*s);
            }
            if (rt.enabled >= 0) {
                bool e = dPose[static_cast<size_t>(rt.enabled)] != 0;
                if (r->enabled() != e) {
                    r->SetEnabled(e);
                    if (!*life) return false;
                }
            }
        }
        for (auto& ft : fields) {
            if (!ft.c.get() || !ft.field) continue;
            float v = fPose[static_cast<size_t>(ft.slot)];
            if (ft.field->get(ft.obj) != v) ft.field->set(ft.obj, v);
        }
        for (auto& at : actives) {
            GameObject* g = at.g.get();
            if (!g) continue;
            bool a = dPose[static_cast<size_t>(at.slot)] != 0;
            if (g->activeSelf() != a) {
                g->SetActive(a);
                if (!*life) return false;
            }
        }
        return true;
    }

    // Puts every bound property back to its default value.
    void WriteDefaults() {
        if (!bound) return;
        ResetPose();
        WritePose();
    }
};

// ------------------------------------------------------------------ registry

namespace {
std::vector<Animator*>& Registry() {
    static std::vector<Animator*> r;
    return r;
}
bool g_registryDirty = false;
}  // namespace

Animator::Animator() : impl_(std::make_unique<Impl>(this)) { Registry().push_back(this); }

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

Animator::~Animator() {
    auto& r = Registry();
    for (auto& a : r)
        if (a == this) {
            a = nullptr;
            g_registryDirty = true;
        }
}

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
int FindParam(const std::vector<AnimatorControllerParameter>& ps, std::string_view n, AnimatorControllerParameterType t) {
    for (size_t i = 0; i < ps.size(); ++i)
        if (ps[i].type == t && ps[i].name == n) return static_cast<int>(i);
    return -1;
}
}  // namespace

const std::vector<AnimatorControllerParameter>& Animator::parameters() const { return impl_->params; }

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

void Animator::SetLayerWeight(int layer, float w) {
    if (layer <= 0 || layer >= layerCount()) return;
    impl_->layers[static_cast<size_t>(layer)].weight = std::isnan(w) ? 0.0f : Mathf::Clamp01(w);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    return impl_->Info(layer, impl_->layers[static_cast<size_t>(layer)].cur);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount() || !impl_->layers[static_cast<size_t>(layer)].inTransition) return {};
    return impl_->Info(layer, impl_->layers[static_cast<size_t>(layer)].next);
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < layerCount() && impl_->layers[static_cast<size_t>(layer)].inTransition;
}

AnimatorTransitionInfo Animator::GetAnimatorTransitionInfo(int layer) const {
    if (!IsInTransition(layer)) return {};
    const auto& L = impl_->layers[static_cast<size_t>(layer)];
    return {L.transDuration > 0 ? Mathf::Clamp01(L.transTime / L.transDuration) : 1.0f, L.transDuration};
}

namespace {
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
    if (normalizedTime == kNoTime) {
        if (!L.inTransition && L.cur.state == si) return true;
        if (L.inTransition && L.next.state == si) {
            im.Leave(layer, L.cur);
            L.cur = L.next;
            L.inTransition = false;
            L.frozen = false;
            return true;
        }
        normalizedTime = 0;
    }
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
    float len = 1;
    if (L.cur.state >= 0) len = im.StateLength(L.states[static_cast<size_t>(L.cur.state)]);
    if (std::isnan(normalizedDuration)) normalizedDuration = 0;
    if (!std::isfinite(normalizedTimeOffset)) normalizedTimeOffset = 0;
    im.BeginFade(layer, si, normalizedDuration * len, normalizedTimeOffset);
    return true;
}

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
    im.WriteDefaults();
    im.ResetMachine();
    im.Bind();
}

void Animator::Update(float dt) {
    Impl& im = *impl_;
    if (im.ctrl != controller_) im.BuildMachine(controller_);
    if (!im.machineReady) return;
    if (!im.bound || im.ClipsChanged()) im.Bind();
    if (std::isnan(dt)) dt = 0;
    dt *= speed;
    auto life = LifeToken();
    AnimatorControllerPtr hold = im.ctrl;  // events may swap the controller
    const int gen = im.generation;

    im.events.clear();
    for (size_t li = 0; li < im.layers.size(); ++li) {
        Impl::CLayer& L = im.layers[li];
        int i = static_cast<int>(li);
        bool collect = li == 0 || L.weight > 0;
        im.Advance(i, L.cur, dt, collect && !L.frozen);
        if (L.inTransition) {
            im.Advance(i, L.next, dt, collect);
            L.transTime += std::fabs(dt);
            if (L.transTime >= L.transDuration) {
                im.Leave(i, L.cur);
                L.cur = L.next;
                L.next = Impl::StateRun{};
                L.inTransition = false;
                L.frozen = false;
            }
        }
        im.EvaluateTransitions(i);
    }

    bool visible = true;
    if (cullingMode != AnimatorCullingMode::AlwaysAnimate && Engine::Get().renderingEnabled && visibilityTest)
        visible = visibilityTest(*this);
    if (im.bound && visible) {
        im.EvaluatePose(static_cast<int>(im.layers.size()));
        if (!im.WritePose() || !*life) return;
    }

    // Events, then behaviours; either may play states, change the controller or end us.
    std::vector<Impl::PendingEvent> evs;
    evs.swap(im.events);
    for (auto& e : evs) {
        if (!gameObject()) break;
        gameObject()->SendMessage(e.e->functionName, e.e->parameter);
        if (!*life || im.generation != gen) return;
    }

    std::vector<Impl::Note> notes;
    notes.swap(im.notes);
    auto call = [&](int li, int state, auto fn) {
        for (size_t k = 0;; ++k) {
            if (!*life || im.generation != gen) return false;
            if (li >= static_cast<int>(im.layers.size())) return false;
            auto& bs = im.layers[static_cast<size_t>(li)].behaviours;
            if (state < 0 || state >= static_cast<int>(bs.size()) || k >= bs[static_cast<size_t>(state)].size()) return true;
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
}

void Animator::UpdateAll(float dt) {
    auto& r = Registry();
    size_t n = r.size();
    for (size_t i = 0; i < n && i < r.size(); ++i) {
        Animator* a = r[i];
        if (!a || !a->enabled() || !a->awoken() || !a->gameObject() || !a->gameObject()->activeInHierarchy()) continue;
        if (!a->controller_) continue;
        if (a->cullingMode == AnimatorCullingMode::CullCompletely && Engine::Get().renderingEnabled && visibilityTest &&
            !visibilityTest(*a))
            continue;
        a->Update(dt);
    }
    if (g_registryDirty) {
        r.erase(std::remove(r.begin(), r.end(), nullptr), r.end());
        g_registryDirty = false;
    }
}

void Animator::Install(Engine& e) {
    if (!visibilityTest)
        visibilityTest = [](const Animator& a) {
            for (Renderer* r : a.GetComponentsInChildren<Renderer>())
                if (r->isVisible()) return true;
            return false;
        };
    e.AddHook(Phase::Animators, [] { UpdateAll(Time::deltaTime); });
}

}  // namespace engine
