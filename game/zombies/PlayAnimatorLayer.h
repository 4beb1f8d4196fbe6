// Hits turned into animation on a body's animator: reaction states on extra layers whose weight
// follows the damage summed over a short burst and whose choice follows where the head is,
// float parameters that jump with each hit and fall back over a set time, and pain
// transitions of the base layer that may end in a fall.
#pragma once
#include <climits>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"

namespace game {

struct AnimationHitBody {
    enum class EntityPosition { IsVertical = 0, IsMove = 1, IsBackLieDown = 2 };

    std::string stateName;
    std::string layerName;
    float weight = 0;
    float weightTime = 0;
    float crossFadeTime = 0;
    float damageMax = 0;
    engine::Vector3 headTargetPosition{};  // x, y: circle centre (local to the layer's object), z: radius
    std::vector<engine::ObjectRef<engine::GameObject>> triggers;

    // ---- kept while playing ----
    float timer = 0;
    float totalTime = 0;
    float timeMaxWeight = 0;
    int layerIndex = 0;
    float totalDamage = 0;
    // Frame of the last start; far in the past before the first, so that hits in the first
    // frames of a run are not taken for the tail of a burst that never began.
    int idShot = INT_MIN / 2;
    float scaleHit = 0;
    int lastFrame = INT_MIN;

    bool IsHitTrigger(const engine::GameObject* body) const;
    bool IsHitHeadRadius(engine::Vector3 headPoint);
};

struct AnimatorParameterMove {
    std::string stateName;
    std::string layerName;
    std::string parameterName;
    float damageMax = 1;
    float round = 1;
    float runTime = 0;
    float time = 1;
    float freezeTime = 0;
    std::vector<engine::ObjectRef<engine::GameObject>> triggers;

    // ---- kept while playing ----
    float normalizedRunTime = 0;
    float startTime = 0;
    float startValue = 0;
    float targetValue = 0;
    float lastValue = 0;
    float currentTimer = 0;
    float crossFadeTargetValue = 0;
    float crossFadeLastValue = 0;
    float crossFadeTimer = 0;
    float crossFadeTotalTime = 0;
    int layerIndex = 0;
    engine::AnimatorStateInfo animatorState;
    int lastFrameCount = INT_MIN;

    // Clips of the base layer read by the last clip-name test.
    static inline std::vector<engine::AnimatorClipInfo> blendTreeInfo;

    bool isPlayed() const { return targetValue != 0 || crossFadeTimer != 0; }
    float GetValue(float deltaTime);
    std::vector<AnimatorParameterMove>& OnHitTrigger(const engine::GameObject* trigger, float damage,
                                                     bool getCurrentValue, engine::Animator& animator,
                                                     std::vector<AnimatorParameterMove>& activeList);
    std::vector<AnimatorParameterMove>& Disable(std::vector<AnimatorParameterMove>& activeList,
                                                engine::Animator& animator, float time, float value);
};

struct AnimatorTransitionStateName {
    std::string from;
    std::string to;
    float transitionDuration = 0;
    float transitionOffset = 0;
    std::string parameter;
    float painScaleMax = 0;
    std::string painSpeedScale;
    std::string painParameterScale;
    bool ragdollAfterTransition = false;

    float lastRunTime = 0;
};

class IPlayAnimatorLayerEntity {
public:
    virtual ~IPlayAnimatorLayerEntity() = default;
    virtual bool IsHitCurrentBodyMode(AnimationHitBody::EntityPosition searchBodyMode) = 0;
    virtual void OnActivationTransitionRagdoll() = 0;
};

class PlayAnimatorLayer : public engine::Component {
    ZS_COMPONENT(PlayAnimatorLayer)
public:
    std::string parameterNormalizedTime;
    engine::ObjectRef<engine::Transform> head;
    std::vector<AnimationHitBody> stateList;
    std::vector<AnimatorParameterMove> playAnimatorParameter;
    std::vector<AnimatorTransitionStateName> playPainTransitions;
    bool gizmos = true;

    engine::ObjectRef<engine::Animator> animator;
    int currentStateBulletHit = 0;
    bool isPlayAnimation = false;
    bool isPlayParameter = false;

    void OnHitTrigger(const engine::GameObject* trigger, float damage, IPlayAnimatorLayerEntity* entity);
    void OnHitTriggerPlayParameter(const engine::GameObject* trigger, float damage, IPlayAnimatorLayerEntity* entity);
    void OnRunAnimatorTransition(const std::string& parameter, float time, float targetValue);

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    engine::Animator* FindAnimator();
};

}  // namespace game
