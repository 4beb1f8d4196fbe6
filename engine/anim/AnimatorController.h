// The animator controller asset: parameters, layers, states and transitions, built by code
// (content/anim) the way an editor would set them up, and shared by every animator that uses
// it (std::shared_ptr). Animators read it when they bind; state behaviours added here are
// prototypes that each animator copies for itself.
//
//     auto c = std::make_shared<engine::AnimatorController>("Zombie");
//     c->AddFloat("speedMove", -1);
//     c->AddTrigger("hit");
//     auto& base = c->AddLayer("Base Layer");
//     base.AddState("Walk", walkClip).tag = "move";
//     base.AddState("Hit", hitClip).AddTransition("Walk").ExitTime(0.9f).Duration(0.1f);
//     base.AddAnyStateTransition("Hit").If("hit").Duration(0.05f);
#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

class Animator;
struct AnimatorStateInfo;

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
    int nameHash = 0;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

// If / IfNot test a bool or a trigger; Greater / Less a float or int; Equals / NotEqual an int
// (a float compares exactly). A condition on a parameter the controller lacks never holds.
struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0;
};

struct AnimatorStateTransition {
    std::string destination;  // a state of the same layer
    std::vector<AnimatorCondition> conditions;
    // With an exit time the transition waits until the source state's normalized time reaches
    // exitTime (below 1 on a looping state: each time a cycle passes that fraction).
    bool hasExitTime = false;
    float exitTime = 1;
    // Cross-fade length: seconds with hasFixedDuration, else a fraction of the source state's
    // length. 0 switches at once.
    float duration = 0;
    bool hasFixedDuration = false;
    float offset = 0;  // normalized start time in the destination
    // Any-state transitions only: whether one may restart the state that is already playing.
    bool canTransitionToSelf = false;

    // Builders, chainable.
    AnimatorStateTransition& When(AnimatorConditionMode m, const std::string& param, float threshold = 0) {
        conditions.push_back({m, param, threshold});
        return *this;
    }
    AnimatorStateTransition& If(const std::string& p) { return When(AnimatorConditionMode::If, p); }
    AnimatorStateTransition& IfNot(const std::string& p) { return When(AnimatorConditionMode::IfNot, p); }
    AnimatorStateTransition& Greater(const std::string& p, float v) {
        return When(AnimatorConditionMode::Greater, p, v);
    }
    AnimatorStateTransition& Less(const std::string& p, float v) { return When(AnimatorConditionMode::Less, p, v); }
    AnimatorStateTransition& Equals(const std::string& p, float v) { return When(AnimatorConditionMode::Equals, p, v); }
    AnimatorStateTransition& NotEqual(const std::string& p, float v) {
        return When(AnimatorConditionMode::NotEqual, p, v);
    }
    AnimatorStateTransition& ExitTime(float t) {
        hasExitTime = true;
        exitTime = t;
        return *this;
    }
    AnimatorStateTransition& Duration(float d, bool fixed = false) {
        duration = d;
        hasFixedDuration = fixed;
        return *this;
    }
    AnimatorStateTransition& Offset(float o) {
        offset = o;
        return *this;
    }
    AnimatorStateTransition& ToSelf(bool b = true) {
        canTransitionToSelf = b;
        return *this;
    }
};

// Code that runs when a state is entered, on every animator update while it plays, and when
// it is left. Each animator gets its own copy of the prototype set on the state.
class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) {
        (void)animator;
        (void)stateInfo;
        (void)layerIndex;
    }
    virtual void OnStateUpdate(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) {
        (void)animator;
        (void)stateInfo;
        (void)layerIndex;
    }
    virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) {
        (void)animator;
        (void)stateInfo;
        (void)layerIndex;
    }
};

// A 1D blend of clips by a float parameter: between two neighbouring thresholds the clips
// mix linearly; outside the range the nearest clip plays alone.
struct BlendTreeChild {
    AnimationClipPtr clip;
    float threshold = 0;
};
struct BlendTree {
    std::string parameter;
    std::vector<BlendTreeChild> children;  // in ascending threshold order
};

class AnimatorState {
public:
    std::string name;
    std::string tag;
    AnimationClipPtr motion;  // none: the state holds the pose below it and lasts 1 s
    BlendTree blendTree;      // used instead of `motion` when it has children
    float speed = 1;
    std::string speedParameter;  // a float parameter multiplying `speed`, or ""
    std::deque<AnimatorStateTransition> transitions;

    AnimatorStateTransition& AddTransition(const std::string& destination) {
        transitions.push_back({});
        transitions.back().destination = destination;
        return transitions.back();
    }

    // Adds a behaviour prototype and returns it so the caller can set its fields.
    template <class T, class... A> T* AddStateMachineBehaviour(A&&... args) {
        auto p = std::make_shared<T>(std::forward<A>(args)...);
        T* raw = p.get();
        behaviours.push_back({p, [](const StateMachineBehaviour& b) -> std::unique_ptr<StateMachineBehaviour> {
                                  return std::make_unique<T>(static_cast<const T&>(b));
                              }});
        return raw;
    }
    struct BehaviourPrototype {
        std::shared_ptr<StateMachineBehaviour> prototype;
        std::function<std::unique_ptr<StateMachineBehaviour>(const StateMachineBehaviour&)> clone;
    };
    std::vector<BehaviourPrototype> behaviours;

    // Length in seconds of one cycle at speed 1 (blend trees: of their first clip).
    float MotionLength() const;
    bool MotionLoops() const;
};

enum class AnimatorLayerBlendingMode {
    Override,  // the layer's pose replaces what the layers below give, by the layer's weight
    Additive,  // the layer adds its change from its clip's first frame, times its weight
};

class AnimatorControllerLayer {
public:
    std::string name;
    float defaultWeight = 1;  // the first layer always has weight 1
    AnimatorLayerBlendingMode blendingMode = AnimatorLayerBlendingMode::Override;
    std::string defaultState;  // "" means the first state added
    std::deque<AnimatorState> states;
    std::deque<AnimatorStateTransition> anyStateTransitions;

    AnimatorState& AddState(const std::string& stateName, AnimationClipPtr clip = nullptr);
    AnimatorState* FindState(std::string_view stateName);
    const AnimatorState* FindState(std::string_view stateName) const;
    int FindStateIndex(std::string_view stateName) const;
    // A transition from state `from` (which must exist; else the returned transition is
    // attached to nothing and never runs).
    AnimatorStateTransition& AddTransition(const std::string& from, const std::string& to);
    AnimatorStateTransition& AddAnyStateTransition(const std::string& to) {
        anyStateTransitions.push_back({});
        anyStateTransitions.back().destination = to;
        return anyStateTransitions.back();
    }

private:
    AnimatorStateTransition orphan_;
};

class AnimatorController {
public:
    explicit AnimatorController(std::string name = "") : name(std::move(name)) {}
    std::string name;

    const std::vector<AnimatorControllerParameter>& parameters() const { return parameters_; }
    // Adding a name that exists replaces that parameter.
    void AddParameter(AnimatorControllerParameter p);
    void AddFloat(const std::string& n, float def = 0);
    void AddInt(const std::string& n, int def = 0);
    void AddBool(const std::string& n, bool def = false);
    void AddTrigger(const std::string& n);
    int FindParameter(std::string_view n) const;

    AnimatorControllerLayer& AddLayer(const std::string& layerName, float defaultWeight = 1,
                                      AnimatorLayerBlendingMode mode = AnimatorLayerBlendingMode::Override);
    std::deque<AnimatorControllerLayer>& layers() { return layers_; }
    const std::deque<AnimatorControllerLayer>& layers() const { return layers_; }
    int FindLayer(std::string_view layerName) const;

    // Every clip the states use, once each.
    std::vector<AnimationClipPtr> animationClips() const;

private:
    std::vector<AnimatorControllerParameter> parameters_;
    std::deque<AnimatorControllerLayer> layers_;
};

using AnimatorControllerPtr = std::shared_ptr<AnimatorController>;

}  // namespace engine
