/*
 * Plays a pain animation on its own animator layer and lets the base layer's state decide when it
 * may start and how long it lasts. Play and CrossFade ask StartAllowed, raise the layer weight and
 * enable the component, which makes LateUpdate run. LateUpdate applies the range the base state is
 * in until the pain is nearly over or no range allows it; StartFadeOut then lowers the weight, and
 * Disable resets everything. Resting speeds are kept in startValueParameters, because a stop range
 * overwrites the animator's floats.
 */
#include "game/zombies/ZombieAnimatorPain.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"

namespace game {

namespace {

// Drops the finished loops: 2.3 becomes 0.3. A time of exactly 1.0 reads as 0, the start of the
// next cycle.
float CycleFraction(float normalizedTime) {
    return engine::Mathf::Clamp01(normalizedTime - std::floor(normalizedTime));
}

}  // namespace

bool AnimatorStateEventRange::HitTestTime(const engine::AnimatorStateInfo& s) const {
    // Both ends belong to the range. A range cannot wrap round the cycle's end: one from 0.8 to
    // 0.2 never matches.
    const float t = CycleFraction(s.normalizedTime);
    return normalizedStartTime <= t && t <= normalizedEndTime && s.IsName(name);
}

// ------------------------------------------------------------------ ZombieAnimatorPain

void ZombieAnimatorPain::Start() {
    // LateUpdate has nothing to do until a pain starts, and OnStartPlay enables the component
    // again.
    SetEnabled(false);
    animator = gameObject()->GetComponent<engine::Animator>();
    engine::Animator* a = animator.get();
    if (!a) return;
    layerIndex = a->GetLayerIndex(layerName);
    a->SetLayerWeight(layerIndex, 0);
    startValueParameters.clear();
    for (const auto& p : speedMultiplierParameters) startValueParameters.push_back(a->GetFloat(p));
}

engine::AnimatorStateInfo ZombieAnimatorPain::BaseState(engine::Animator& a) const {
    return a.IsInTransition(0) ? a.GetNextAnimatorStateInfo(0) : a.GetCurrentAnimatorStateInfo(0);
}

// The order of stateEventsRange matters where ranges overlap. stateAnimator is refreshed even when
// the start is refused.
bool ZombieAnimatorPain::StartAllowed(engine::Animator& a) {
    stateAnimator = BaseState(a);
    // The first range that fits decides; an exit range refuses.
    for (const auto& r : stateEventsRange)
        if (r.HitTestTime(stateAnimator)) return r.rangeType != AnimatorStateEventRange::RangeType::AnimatorPainExit;
    // A base state outside all ranges refuses, just as an exit range does.
    return false;
}

bool ZombieAnimatorPain::Play(const std::string& stateName, float normalizedTime) {
    engine::Animator* a = animator.get();
    if (!a || layerIndex < 0 || !StartAllowed(*a)) return false;
    // An earlier pain may still be fading; its routine would end in Disable and cut the new pain
    // short.
    StopAllCoroutines();
    StartCoroutine(SmoothShow());
    a->Play(stateName, layerIndex, normalizedTime);
    // The small step makes the animator take up the new state now. Otherwise the next LateUpdate
    // could read the old state's time, and one past stateTimeComplete would start a fade at once.
    a->Update(0.01f);
    OnStartPlay();
    return true;
}

bool ZombieAnimatorPain::CrossFade(const std::string& stateName, float duration, float offset) {
    engine::Animator* a = animator.get();
    if (!a || layerIndex < 0 || !StartAllowed(*a)) return false;
    StopAllCoroutines();
    StartCoroutine(SmoothShow());
    a->CrossFade(stateName, duration, layerIndex, offset);
    a->Update(0.01f);
    OnStartPlay();
    return true;
}

void ZombieAnimatorPain::OnStartPlay() {
    SetEnabled(true);
    completePainState = false;
    engine::Animator* a = animator.get();
    if (!a) return;
    a->SetBool(parametrActive, true);
    // Speeds without a recorded value rest at 1.
    startValueParameters.resize(speedMultiplierParameters.size(), 1.0f);
    for (size_t i = 0; i < speedMultiplierParameters.size(); ++i) {
        const float v = a->GetFloat(speedMultiplierParameters[i]);
        // A low value is taken for one held down by a stop range, not for a resting speed. If a
        // walk at 1.2 was stopped to 0.01 and a new pain starts, 1.2 stays recorded. A true
        // resting speed of 0.5 or less must therefore come from Start or SetRestingValue.
        if (v > 0.5f) startValueParameters[i] = v;
    }
}

// Records the value without touching the animator; the next RestoreSpeeds applies it. Unknown
// names are ignored.
void ZombieAnimatorPain::SetRestingValue(const std::string& parameter, float value) {
    for (size_t i = 0; i < speedMultiplierParameters.size(); ++i) {
        if (speedMultiplierParameters[i] != parameter) continue;
        if (startValueParameters.size() <= i) startValueParameters.resize(speedMultiplierParameters.size(), 1.0f);
        startValueParameters[i] = value;
    }
}

void ZombieAnimatorPain::RestoreSpeeds() {
    engine::Animator* a = animator.get();
    if (!a) return;
    for (size_t i = 0; i < speedMultiplierParameters.size() && i < startValueParameters.size(); ++i)
        a->SetFloat(speedMultiplierParameters[i], startValueParameters[i]);
}

void ZombieAnimatorPain::Disable() {
    // This also stops the fade routine that may be calling, so Disable has to be the last thing
    // that routine does.
    StopAllCoroutines();
    SetEnabled(false);
    completePainState = false;
    engine::Animator* a = animator.get();
    if (!a) return;
    if (layerIndex >= 0) {
        // Leaves the layer in its default state, so that no old pain pose shows when the weight
        // next rises.
        a->Play(defaultState, layerIndex, 0);
        a->SetLayerWeight(layerIndex, 0);
    }
    a->SetBool(parametrActive, false);
    RestoreSpeeds();
}

engine::Routine ZombieAnimatorPain::SmoothShow() {
    engine::Animator* a = animator.get();
    if (!a) co_return;
    // Starting from the present weight avoids a drop when a pain interrupts another. From 0.1 the
    // weight is 0.55 after half of smoothShowTime.
    const float from = engine::Mathf::Max(a->GetLayerWeight(layerIndex), 0.1f);
    float t = 0;
    for (;;) {
        // The animator can be destroyed while the routine waits, so the reference is tested again
        // after every frame.
        if (!animator) co_return;
        if (t >= smoothShowTime) {
            animator->SetLayerWeight(layerIndex, 1);
            co_return;
        }
        animator->SetLayerWeight(layerIndex, from + (1.0f - from) * (t / smoothShowTime));
        co_await engine::NextFrame{};
        t += engine::Time::deltaTime;
    }
}

engine::Routine ZombieAnimatorPain::RunLayerSmoothDisable(float totalTime) {
    // The walk picks up speed during the fade, not after it.
    RestoreSpeeds();
    float timer = totalTime;
    // A total time of 0 or less skips the loop, and with it the division, and goes straight to
    // Disable.
    while (timer > 0 && animator) {
        animator->SetLayerWeight(layerIndex, engine::Mathf::Clamp01(timer / totalTime));
        co_await engine::NextFrame{};
        timer -= engine::Time::deltaTime;
    }
    if (animator) Disable();
}

void ZombieAnimatorPain::StartFadeOut(const engine::AnimatorStateInfo& s) {
    // Keeps LateUpdate from starting a second fade while this one runs.
    completePainState = true;
    // The fade lasts a tenth of the given state's length times its speed multiplier: 2 s at
    // multiplier 1 gives 0.2 s.
    StartCoroutine(RunLayerSmoothDisable(s.length * stateTimeDisable * s.speedMultiplier));
}

void ZombieAnimatorPain::LateUpdate() {
    engine::Animator* a = animator.get();
    if (!a) {
        engine::Object::Destroy(this);
        return;
    }
    if (!a->enabled()) {
        Disable();
    } else if (completePainState) {
        return;
    }
    if (layerIndex < 0) return;

    const engine::AnimatorStateInfo pain = a->GetCurrentAnimatorStateInfo(layerIndex);
    // During a blend the current state is still the one being left, so its time must not end the
    // new pain.
    if (CycleFraction(pain.normalizedTime) >= stateTimeComplete && !a->IsInTransition(layerIndex)) {
        stateAnimator = pain;
        StartFadeOut(stateAnimator);
        return;
    }

    isInTransition = a->IsInTransition(0);
    stateAnimator = BaseState(*a);
    const AnimatorStateEventRange* chosen = nullptr;
    for (const auto& r : stateEventsRange)
        if (r.HitTestTime(stateAnimator)) {
            chosen = &r;
            break;
        }
    using RT = AnimatorStateEventRange::RangeType;
    // Leaving all ranges ends the pain in the same way as an exit range. The fade time then comes
    // from the base state, not from the pain state.
    if (!chosen || chosen->rangeType == RT::AnimatorPainExit) {
        StartFadeOut(stateAnimator);
        return;
    }
    // The incoming state runs at its resting speed; its range takes effect once the blend is over.
    if (isInTransition) {
        RestoreSpeeds();
        return;
    }
    switch (chosen->rangeType) {
        case RT::AnimatorPainPlay: a->CrossFade(chosen->playState, 0.2f, -1); break;
        case RT::AnimatorPainStop:
            // Nearly still, and well under the 0.5 that OnStartPlay accepts as a resting speed.
            for (const auto& p : speedMultiplierParameters) a->SetFloat(p, 0.01f);
            break;
        case RT::AnimatorPainMoveState: RestoreSpeeds(); break;
        default: break;
    }
}

bool ZombieAnimatorPain::CallMethod(std::string_view n, const engine::MethodArg& arg) {
    if (n == "AnimatorPainPlay") {
        // An argument that is not a string counts as an empty name.
        const std::string* s = std::get_if<std::string>(&arg);
        AnimatorPainPlay(s ? *s : std::string());
        return true;
    }
    if (n == "AnimatorPainStop") {
        AnimatorPainStop();
        return true;
    }
    if (n == "AnimatorPainMoveState") {
        AnimatorPainMoveState();
        return true;
    }
    if (n == "AnimatorPainExit") {
        AnimatorPainExit();
        return true;
    }
    return Component::CallMethod(n, arg);
}

void ZombieAnimatorPain::OnCloned(const engine::CloneMap& map) { animator = map.Remap(animator); }

// ------------------------------------------------------------------ leg states and strikes

void ZombieAnimatorStateLegs::CheckLegs(engine::Animator& animator) {
    if (!alreadyExecuted) {
        // Set before the lookup, so a missing component is not searched for again.
        alreadyExecuted = true;
        entityLegs = animator.gameObject() ? animator.gameObject()->GetComponent<ZombieAnimatorEntityLegs>() : nullptr;
    }
    ZombieAnimatorEntityLegs* legs = entityLegs.get();
    if (!legs) return;
    // 0 stands when a foot is missing or the left foot's x is not the smaller one.
    animator.SetFloat(legs->parameterName, 0);
    if (legs->leftLegFoot && legs->rightLegFoot && legs->leftLegFoot->position().x < legs->rightLegFoot->position().x)
        animator.SetFloat(legs->parameterName, 1);
}

// The bool, if one is named, must match first; then a state name or a tag is enough.
bool ZombieAnimatorStrike::IsHitState(const engine::AnimatorStateInfo& currentState, engine::Animator& animator) const {
    if (!parameterName.empty() && animator.GetBool(parameterName) != parameterValue) return false;
    if (currentState.IsName(walkState) || currentState.IsTag(walkState)) return true;
    for (const auto& s : anotherWalkState)
        if (currentState.IsName(s) || currentState.IsTag(s)) return true;
    return false;
}

}  // namespace game
