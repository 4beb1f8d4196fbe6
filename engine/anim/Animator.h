// The animator component: plays an AnimatorController on the object it sits on and the objects
// below it. Each frame (Phase::Animators, Time::deltaTime x speed) every layer advances its
// state, runs the transitions whose conditions hold, blends its pose over the layers below by
// its weight and writes the result: transforms, sprite renderers, object active flags and
// registered component fields. Animation events passed on the way call methods by name on the
// components of the animator's object; state behaviours hear enter, update and exit.
//
// Properties that some clip of the controller animates but the playing states do not go back
// to the value they had when the animator bound ("default pose"). Play and CrossFade take
// effect at once in the state info; the pose follows at the next update (or Update(dt) now).
#pragma once
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"

namespace engine {

class Engine;
class SpriteRenderer;
class Transform;

struct AnimatorStateInfo {
    int shortNameHash = 0;
    int fullPathHash = 0;  // hash of "Layer.State"
    int tagHash = 0;
    // Normalized time counting whole cycles (2.25 = a quarter into the third cycle).
    float normalizedTime = 0;
    float length = 0;  // seconds of one cycle at the state's speed (the multiplier not counted)
    float speed = 1;
    float speedMultiplier = 1;
    bool loop = false;
    // The state itself while its controller lives (nullptr for "no state").
    const AnimatorState* state = nullptr;

    // A state name, or "Layer.State".
    bool IsName(std::string_view name) const;
    bool IsTag(std::string_view tag) const;
    const std::string& name() const;
    const std::string& tag() const;
};

struct AnimatorTransitionInfo {
    float normalizedTime = 0;  // 0..1 through the cross-fade
    float duration = 0;        // seconds
};

struct AnimatorClipInfo {
    const AnimationClip* clip = nullptr;
    float weight = 0;
};

enum class AnimatorCullingMode {
    AlwaysAnimate,
    CullUpdateTransforms,  // unseen: the states advance but the pose is not written
    CullCompletely,        // unseen: nothing advances
};

class Animator : public Component {
    ZS_COMPONENT(Animator)
public:
    Animator();
    Animator(const Animator& o);  // copies the settings and controller, not the playing state
    ~Animator() override;

    static int StringToHash(std::string_view s);

    const AnimatorControllerPtr& runtimeAnimatorController() const { return controller_; }
    // Binds to the new controller at once (default states, default parameter values).
    void SetRuntimeAnimatorController(AnimatorControllerPtr c);

    float speed = 1;
    AnimatorCullingMode cullingMode = AnimatorCullingMode::AlwaysAnimate;
    // Keep states and parameters across a disable; otherwise they restart on the next enable.
    bool keepAnimatorStateOnDisable = false;
    // Set by the render layer: whether any renderer under the animator is seen.
    static inline bool (*visibilityTest)(const Animator&) = nullptr;

    static constexpr float kNoTime = -std::numeric_limits<float>::infinity();

    // Plays a state at once. layer -1: the first layer that has the state. normalizedTime
    // kNoTime: a state that is already playing goes on, another starts at 0. False (nothing
    // changed) when no such state exists.
    bool Play(std::string_view state, int layer = -1, float normalizedTime = kNoTime);
    // Cross-fades into a state over a fraction of the current state's length (CrossFade) or
    // over seconds (CrossFadeInFixedTime), starting it at the given offset. A cross-fade to
    // the state already being faded into changes nothing.
    bool CrossFade(std::string_view state, float normalizedDuration, int layer = -1, float normalizedTimeOffset = 0);
    bool CrossFadeInFixedTime(std::string_view state, float seconds, int layer = -1, float normalizedTimeOffset = 0);

    // Parameters. Names the controller lacks (or of another type) are ignored / read 0.
    void SetFloat(std::string_view name, float v);
    void SetInteger(std::string_view name, int v);
    void SetInt(std::string_view name, int v) { SetInteger(name, v); }
    void SetBool(std::string_view name, bool v);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    int GetInt(std::string_view name) const { return GetInteger(name); }
    bool GetBool(std::string_view name) const;
    // True while a trigger is set and not yet used.
    bool GetTrigger(std::string_view name) const;
    const std::vector<AnimatorControllerParameter>& parameters() const;
    int parameterCount() const { return static_cast<int>(parameters().size()); }
    bool HasParameter(std::string_view name) const;

    int layerCount() const;
    std::string GetLayerName(int layer) const;
    int GetLayerIndex(std::string_view name) const;  // -1 when none
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float w);  // limited to [0, 1]; layer 0 stays at 1

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // The state being faded into; an empty info (no state) outside a transition.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    AnimatorTransitionInfo GetAnimatorTransitionInfo(int layer) const;
    // Clips of the current / next state with their blend weights.
    std::vector<AnimatorClipInfo> GetCurrentAnimatorClipInfo(int layer) const;
    std::vector<AnimatorClipInfo> GetNextAnimatorClipInfo(int layer) const;
    bool HasState(int layer, std::string_view state) const;

    // Back to the default pose and to every layer's default state at time 0, parameters at
    // their defaults; paths are looked up again (objects may have come or gone).
    void Rebind();
    // Advances by dt at once (also while disabled) and writes the pose.
    void Update(float dt);

    // The per-frame step of every enabled animator on an active object.
    static void UpdateAll(float dt);
    static void Install(Engine& e);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    using Component::Update;  // the per-frame Update() of components is not used here

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
    AnimatorControllerPtr controller_;
    bool resetOnEnable_ = false;
    friend struct Impl;
};

}  // namespace engine
