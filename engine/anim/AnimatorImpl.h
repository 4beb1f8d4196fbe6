// The animator's run-time data and its inner steps, shared by the files that make it up:
// AnimatorMachine.cpp builds the state machine from the controller and runs its timing and
// transitions, AnimatorBinding.cpp binds clip curves to the properties they drive, and
// AnimatorPose.cpp blends the layers into a pose and writes it. Animator.cpp holds the
// component's public calls and the per-frame update. Private to engine/anim.
#pragma once
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/anim/AnimatedFields.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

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

    static float Frac(float t) { return t - std::floor(t); }

    // ---------------------------------------------------------------- building

    int ClipSlot(const AnimationClipPtr& c);
    void CompileTrans(const AnimatorStateTransition& t, const AnimatorControllerLayer& l, std::vector<CTrans>& out);
    void BuildMachine(const AnimatorControllerPtr& c);
    void ResetMachine();
    void Start(int li, StateRun& run, int state, float t);
    void Leave(int li, StateRun& run);

    // ---------------------------------------------------------------- binding

    // Float slot for a transform channel etc.; the default is the value found now.
    int NewFloat(float v, bool angle);
    int NewDisc(bool v);
    TransformTarget& TargetOf(Transform* t);
    RendererTarget* RendererOf(Transform* t);
    CurveMap BindCurve(const FloatCurveBinding& b);
    int BindSprite(const SpriteCurveBinding& b);
    void Bind();
    bool ClipsChanged() const;

    // ---------------------------------------------------------------- timing

    void BlendWeights(const CState& S, float* w) const;
    // One cycle in seconds at speed 1; a state without motion lasts 1 s.
    float CycleLength(const CState& S) const;
    float SpeedMultiplier(const CState& S) const;
    // Seconds of one cycle at the state's own speed.
    float StateLength(const CState& S) const;
    AnimatorStateInfo Info(int li, const StateRun& run) const;
    // The clip whose events fire for a state: its motion, or the heaviest child of its blend.
    int EventClip(const CState& S) const;
    // Events whose times lie in the clip-time window swept from a to b (seconds, unwrapped).
    void CollectEvents(const AnimationClip& clip, float a, float b, bool fresh);
    void Advance(int li, StateRun& run, float dt, bool collect);
    bool ConditionsHold(const CTrans& t) const;
    bool ExitTimeReached(const CTrans& t, const CState& S, const StateRun& run) const;
    void ConsumeTriggers(const CTrans& t);
    void EvaluateTransitions(int li);
    // Starts a cross-fade (or a switch, for no duration) on a layer in no transition or in one.
    void BeginFade(int li, int dest, float seconds, float offset);

    bool Loops(const CState& S) const { return S.def->MotionLoops(); }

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
    void AddClip(int slot, float nt, float w, bool dominant, bool additive);
    void AddRun(int li, const StateRun& run, float w, bool dominant, bool additive);
    void AddSnapshot(const CLayer& L, float w, bool dominant, bool additive);
    bool Additive(int li) const;
    // Fills layerOut / dLayer / sLayer with one layer's contribution over the current pose.
    void EvaluateLayer(int li);
    void MixLayer(int li);
    void ResetPose();
    void EvaluatePose(int upTo);
    // Keeps what a layer shows now, so an interrupted fade can fade on from it.
    void Snapshot(int li);
    // Writes the pose; false when a write took the animator away.
    bool WritePose();
    // Puts every bound property back to its default value.
    void WriteDefaults();
};

}  // namespace engine
