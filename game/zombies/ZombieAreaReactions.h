// A zombie's animated answers to its hit areas: pain animations on the pain layer or the base
// layer when an area activates (with replay windows), aggression and cover reactions once
// enough hit damage has landed, animator parameters switched by activations, and falls into a
// ragdoll driven by hit damage on chosen areas or by activations. It sits beside the zombie
// on the same object, holds the four editor lists and wires its handlers to the zombie's area
// list just before its first frame.
#pragma once
#include <climits>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "game/Area/AreaBody.h"
#include "game/zombies/ZombieInHome.h"

namespace engine {
class Animator;
}

namespace game {

struct AreaEntityRandomEnable {
    enum class FloatValueCondition { Less = 0, Greater = 1 };
    bool useAggressionScale = false;
    FloatValueCondition floatCondition = FloatValueCondition::Less;
    float floatValue = 0;
    bool enableValue = false;

    // A roll: v in [0, 1], pulled towards 1 by the aggression when asked to.
    bool GetActiveValue(float aggressionScale) const;
};

struct AnimationAreaDamage {
    std::string state;
    std::string stateLayerName;
    std::string area;
    float timeToReplay = 0;
    float timeCenter = 0;
    float timeComplete = 0;
    float crossFadeTime = 0;
    BodyMoveState bodyState = BodyMoveState::Any;
    float freezeTime = 0;
    AreaEntityRandomEnable randomEnable;
    // ---- run-time ----
    int layerIndex = 0;
    int lastFrameCheck = INT_MIN;  // no frame has answered yet

    // The layer of `stateLayerName` is fading into `state` (remembered for the frame).
    bool IsInCrossFade(const engine::Animator& animator);
};

struct AreaAnimatorTimeParameter {
    std::string parameter;
    bool boolValue = false;
    float resetTime = 0;
};

struct AreaCoverPlayAnimation {
    std::string areaEventName;
    bool enabled = false;
    float health = 0;
    float reuseHealth = 0;
    BodyMoveState bodyState = BodyMoveState::Any;
    std::string state;
    float transitionDuration = 0;
    float transitionOffset = 0;
    AreaEntityRandomEnable randomEnable;
    AreaAnimatorTimeParameter aggressionParameter;
};

struct AreaAnimatorParameter {
    std::string parameter;
    bool boolValue = false;
    float floatValue = 0;
    std::string area;
};

struct AreaZombieRagdollPlay {
    std::string area;
    BodyMoveState bodyState = BodyMoveState::Any;
    float areaHealth = 0;
    float aggressiveHealth = 0;
    float startHealth = 0;  // run-time; 0 marks an entry that acts on activation
};

class ZombieAreaReactions : public engine::Component {
    ZS_COMPONENT(ZombieAreaReactions)
public:
    static constexpr float painScaleMoveTime = 0.15f;

    // ---- editor lists ----
    std::vector<AnimationAreaDamage> playAnimationArea;
    std::vector<AreaZombieRagdollPlay> playRagdollArea;
    std::vector<AreaAnimatorParameter> areaAnimatorParameters;
    std::vector<AreaCoverPlayAnimation> playAgressionAnimation;

    // ---- run-time ----
    engine::ObjectRef<ZombieInHome> zombie;
    float lastPlayTime = 0;
    int lastHitCoverAreaTime = 0;
    engine::CoroutineHandle animatorParameterResetSequence;

    // Rolls the random entries and registers the handlers on the zombie's areas; runs once
    // (Start calls it).
    void Wire();

    void OnAreaPlayAnimation(AreaBody& area);
    void OnAreaHitPlayAnimation(AreaBody& area);
    void OnAreaParameterSwitch(AreaBody& area);
    void OnHitAreaPlayRagdoll(AreaBody& area);
    void OnAreaPlayRagdoll(AreaBody& area);
    engine::Routine AnimatorResetParameter(AreaAnimatorTimeParameter parameter);

    void Start() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    // The area lies on a ragdoll part whose body simulates now.
    bool OnSimulatingPart(const AreaBody& area) const;
    // The fall of the ragdoll handlers.
    void Fall(const AreaBody& area);
    bool wired_ = false;
};

}  // namespace game
