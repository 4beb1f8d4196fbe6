// Pain animations on one extra animator layer over whatever the base layer shows. A pain
// animation may start only while the base state lies in one of a list of time ranges; while it
// plays, the range the base layer is in stops or restores the walk, cross-fades the base layer
// elsewhere, or ends the pain with a short fade of the layer weight.
#pragma once
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace game {

struct AnimatorStateEventRange {
    enum class RangeType {
        AnimatorPainPlay = 0,
        AnimatorPainStop = 1,
        AnimatorPainMoveState = 2,
        AnimatorPainExit = 3,
        None = 4
    };

    std::string name;
    float normalizedStartTime = 0;
    float normalizedEndTime = 1;
    RangeType rangeType = RangeType::None;
    std::string playState;

    // The state is `name` and its time within one cycle lies in the range.
    bool HitTestTime(const engine::AnimatorStateInfo& stateAnimator) const;
};

class ZombieAnimatorPain : public engine::Component {
    ZS_COMPONENT(ZombieAnimatorPain)
public:
    static constexpr float stateTimeComplete = 0.85f;
    static constexpr float stateTimeDisable = 0.1f;
    static constexpr float smoothShowTime = 0.25f;

    std::string layerName;
    std::string defaultState = "Empty";
    std::string parametrActive = "painStateActive";
    std::vector<std::string> speedMultiplierParameters;
    std::vector<AnimatorStateEventRange> stateEventsRange;

    engine::ObjectRef<engine::Animator> animator;
    engine::AnimatorStateInfo stateAnimator;
    int layerIndex = -1;
    std::vector<float> startValueParameters;
    bool completePainState = false;
    bool isInTransition = false;

    bool Play(const std::string& stateName, float normalizedTime);
    bool CrossFade(const std::string& stateName, float normalizedTransitionDuration, float normalizedTimeOffset);
    bool CrossFade(const std::string& stateName, float normalizedTransitionDuration) {
        return CrossFade(stateName, normalizedTransitionDuration, 0);
    }
    void Disable();
    // The value a speed float rests at when the pain layer lets go of it. The zombie sets its
    // drawn walking speed through this, since it draws it after the layer has started.
    void SetRestingValue(const std::string& parameter, float value);

    // Names animation clips may call; they do nothing.
    void AnimatorPainPlay(const std::string&) {}
    void AnimatorPainStop() {}
    void AnimatorPainMoveState() {}
    void AnimatorPainExit() {}

    void Start() override;
    void LateUpdate() override;
    bool CallMethod(std::string_view name, const engine::MethodArg& arg) override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    // The base layer's state that decides: the one being entered during a transition.
    engine::AnimatorStateInfo BaseState(engine::Animator& a) const;
    bool StartAllowed(engine::Animator& a);
    void OnStartPlay();
    void RestoreSpeeds();
    void StartFadeOut(const engine::AnimatorStateInfo& s);
    engine::Routine SmoothShow();
    engine::Routine RunLayerSmoothDisable(float totalTime);
};

// Names the leading-leg animator float and the two feet.
class ZombieAnimatorEntityLegs : public engine::Component {
    ZS_COMPONENT(ZombieAnimatorEntityLegs)
public:
    std::string parameterName;
    engine::ObjectRef<engine::Transform> leftLegFoot;
    engine::ObjectRef<engine::Transform> rightLegFoot;
    void OnCloned(const engine::CloneMap& map) override {
        leftLegFoot = map.Remap(leftLegFoot);
        rightLegFoot = map.Remap(rightLegFoot);
    }
};

// Sets the leading-leg float when its state is entered or left.
class ZombieAnimatorStateLegs : public engine::StateMachineBehaviour {
public:
    engine::ObjectRef<ZombieAnimatorEntityLegs> entityLegs;
    bool alreadyExecuted = false;

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) override {
        CheckLegs(animator);
    }
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&, int) override {
        CheckLegs(animator);
    }
    void CheckLegs(engine::Animator& animator);
};

// Strike data of a state; its state test has no caller.
class ZombieAnimatorStrike : public engine::StateMachineBehaviour {
public:
    std::string walkState;
    std::vector<std::string> anotherWalkState;
    std::string parameterName;
    bool parameterValue = false;
    float attackDist = 2.5f;
    float loopAttackDist = 3;

    bool IsHitState(const engine::AnimatorStateInfo& currentState, engine::Animator& animator) const;
};

}  // namespace game
