/*
 * Turns hits on body parts into pain animation. PlayAnimatorLayer::OnHitTrigger first feeds the
 * hit to the animator parameters and pain transitions, then picks one AnimationHitBody entry and
 * starts its state on a layer. The hit stores targets, times and damage; Update turns them into
 * parameter values and layer weights frame by frame. currentStateBulletHit links the two, as
 * Update handles layer weights only while it is non-zero. The animator may go away in the middle
 * of a hit, so the reference is tested again along the way.
 */
#include "game/zombies/PlayAnimatorLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/time/Time.h"

namespace game {

namespace {

using engine::Mathf;

// A negative ratio gives 0, as does NaN from an empty range.
float Clamp01(float v) { return std::isnan(v) ? 0.0f : Mathf::Clamp01(v); }

const engine::GameObject* FirstTrigger(const std::vector<engine::ObjectRef<engine::GameObject>>& t) {
    return t.empty() ? nullptr : t.front().get();
}

}  // namespace

// ------------------------------------------------------------------ AnimationHitBody

bool AnimationHitBody::IsHitTrigger(const engine::GameObject* b) const {
    // A trigger reference that is gone also yields null, so without this check a null argument
    // could match it.
    if (!b) return false;
    for (const auto& t : triggers)
        if (t.get() == b) return true;
    return false;
}

// headTargetPosition holds the centre in x and y and the radius in z. scaleHit falls from 1 at the
// centre to 0 at the rim: 0.1 away with radius 0.4 gives 0.75. The result is computed once a
// frame, so later calls in that frame ignore their headPoint.
bool AnimationHitBody::IsHitHeadRadius(engine::Vector3 headPoint) {
    if (lastFrame != engine::Time::frameCount) {
        const float dx = headPoint.x - headTargetPosition.x;
        const float dy = headPoint.y - headTargetPosition.y;
        const float d = std::sqrt(dx * dx + dy * dy) / headTargetPosition.z;
        scaleHit = d < 0 ? 1.0f : 1.0f - Mathf::Min(d, 1.0f);
        if (std::isnan(scaleHit)) scaleHit = 0;  // a circle of radius 0 around the head
        lastFrame = engine::Time::frameCount;
    }
    return scaleHit > 0;
}

// ------------------------------------------------------------------ AnimatorParameterMove

float AnimatorParameterMove::GetValue(float deltaTime) {
    float value;
    if (crossFadeTimer != 0) {
        crossFadeTimer = Mathf::Max(crossFadeTimer - deltaTime, 0.0f);
        value = crossFadeTargetValue +
                (crossFadeLastValue - crossFadeTargetValue) * Clamp01(crossFadeTimer / crossFadeTotalTime);
    } else {
        // The unqualified time is this entry's own duration, so t is the elapsed share of it.
        const float t = (engine::Time::time - startTime) / time;
        currentTimer = t;
        // Rises to targetValue during normalizedRunTime, then falls to 0 by t 1. With 0.25, t
        // 0.125 is halfway up and t 0.625 halfway down; a run time of 0 skips the rise.
        if (t <= normalizedRunTime && normalizedRunTime != 0) {
            value = startValue + Clamp01(t / normalizedRunTime) * (targetValue - startValue);
        } else {
            value = targetValue * (1.0f - Clamp01((t - normalizedRunTime) / (1.0f - normalizedRunTime)));
            if (value <= 0) {
                value = 0;
                targetValue = 0;
            }
        }
    }
    lastValue = value;
    return value;
}

std::vector<AnimatorParameterMove>& AnimatorParameterMove::OnHitTrigger(const engine::GameObject* trigger, float damage,
                                                                        bool getCurrentValue, engine::Animator& animator,
                                                                        std::vector<AnimatorParameterMove>& activeList) {
    const float now = engine::Time::time;
    if (lastFrameCount != engine::Time::frameCount) {
        lastFrameCount = engine::Time::frameCount;
        // The name is looked up once and then cleared; an unknown layer falls back to 0.
        if (layerIndex == 0 && !layerName.empty()) layerIndex = Mathf::Max(animator.GetLayerIndex(layerName), 0);
        layerName.clear();
        animatorState = animator.IsInTransition(layerIndex) ? animator.GetNextAnimatorStateInfo(layerIndex)
                                                            : animator.GetCurrentAnimatorStateInfo(layerIndex);
    }
    // With a freezeTime of 0 or more this also turns hits away while startTime lies in the future,
    // which is how Disable and the merge below lock an entry.
    if (now - startTime <= freezeTime) return activeList;

    bool counts = animatorState.IsName(stateName) || animatorState.IsTag(stateName);
    if (!counts) {
        blendTreeInfo = animator.GetCurrentAnimatorClipInfo(0);
        for (const auto& c : blendTreeInfo)
            if (c.clip && c.clip->name == stateName) {
                counts = true;
                break;
            }
    }
    if (!counts) return activeList;
    bool onTrigger = false;
    for (const auto& t : triggers)
        if (t.get() == trigger && trigger) onTrigger = true;
    if (!onTrigger) return activeList;

    const float v = getCurrentValue ? animator.GetFloat(parameterName) : lastValue;
    startValue = v;
    // Damage adds up on the last value: 0.3 plus 20 of 50 gives 0.7. A sum that reaches round
    // jumps to 1.
    const float n = v + damage / damageMax;
    targetValue = n < round ? n : 1.0f;
    // Set at once, so a second hit before the next Update adds to the full target and not to the
    // value last shown.
    lastValue = targetValue;

    crossFadeTimer = crossFadeTotalTime = crossFadeTargetValue = 0;
    normalizedRunTime = runTime / time;
    startTime = now;

    // Other entries driving the same parameter would compete for it in Update, so their values are
    // merged into this one and they are zeroed. The start 0.1 s ahead keeps the same hit from
    // starting them again when the caller's loop reaches them.
    for (auto& e : activeList) {
        if (&e == this || e.parameterName != parameterName) continue;
        const bool same = e.stateName == stateName && e.triggers.size() == triggers.size() &&
                          FirstTrigger(e.triggers) == FirstTrigger(triggers);
        if (same) continue;
        lastValue += e.lastValue;
        startValue = Mathf::Max(startValue, e.lastValue);
        targetValue += e.lastValue;
        e.crossFadeTimer = e.targetValue = e.lastValue = 0;
        e.startTime = now + 0.1f;
    }
    return activeList;
}

std::vector<AnimatorParameterMove>& AnimatorParameterMove::Disable(std::vector<AnimatorParameterMove>& activeList,
                                                                   engine::Animator& animator, float fadeTime,
                                                                   float value) {
    const float now = engine::Time::time;
    crossFadeTimer = crossFadeTotalTime = fadeTime;
    crossFadeTargetValue = value;
    crossFadeLastValue = lastValue;
    startTime = now + fadeTime;
    targetValue = 0;
    if (fadeTime == 0) {
        lastValue = 0;
        animator.SetFloat(parameterName, value);
    }
    for (auto& e : activeList) e.startTime = now + Mathf::Max(fadeTime, 0.1f);
    return activeList;
}

// ------------------------------------------------------------------ PlayAnimatorLayer

engine::Animator* PlayAnimatorLayer::FindAnimator() {
    if (!animator && gameObject()) animator = gameObject()->GetComponent<engine::Animator>();
    return animator.get();
}

void PlayAnimatorLayer::Start() { animator = gameObject()->GetComponent<engine::Animator>(); }

void PlayAnimatorLayer::OnHitTrigger(const engine::GameObject* trigger, float damage, IPlayAnimatorLayerEntity* entity) {
    engine::Animator* anim = FindAnimator();
    if (!anim || !anim->enabled()) return;
    OnHitTriggerPlayParameter(trigger, damage, entity);
    if (!animator) return;  // a pain transition may have ended the body's animation

    const int frame = engine::Time::frameCount;
    for (auto& e : stateList) {
        // A hit within two frames of the one that started an entry joins it, whatever part it
        // strikes: the damage adds up and the timer is set anew. With weightTime 0.5, 30 of 40
        // damage gives 0.375.
        if (frame - e.idShot <= 2) {
            e.totalDamage += damage;
            e.timer = e.weightTime * Clamp01(e.totalDamage / e.damageMax);
            return;
        }
    }

    anim->Update(engine::Time::smoothDeltaTime);
    if (!animator) return;
    if (anim->GetCurrentAnimatorStateInfo(0).normalizedTime < 0.05f) return;
    if (!head) return;
    const engine::Vector3 headPoint = transform()->InverseTransformPoint(head->position());

    AnimationHitBody* winner = nullptr;
    for (auto& e : stateList) {
        if (!e.IsHitTrigger(trigger) || e.weight == 0 || e.damageMax == 0) continue;
        if (!e.IsHitHeadRadius(headPoint)) continue;
        // The circle hit nearest its centre, relative to its radius, wins; on a tie the earlier
        // entry stays.
        if (!winner || e.scaleHit > winner->scaleHit) winner = &e;
    }
    if (!winner) return;
    if (winner->layerIndex != 0 && anim->IsInTransition(winner->layerIndex) &&
        anim->GetNextAnimatorStateInfo(winner->layerIndex).IsName(winner->stateName))
        return;

    winner->totalDamage += damage;
    // k is the share of damageMax taken so far: 10 of 40 gives 0.25, so weightTime 0.6 lasts 0.15
    // s and weight 0.8 at scaleHit 0.5 peaks at 0.1.
    const float k = Clamp01(winner->totalDamage / winner->damageMax);
    winner->timer = winner->totalTime = winner->weightTime * k;
    winner->timeMaxWeight = winner->weight * winner->scaleHit * k;
    winner->idShot = frame;
    winner->layerIndex = anim->GetLayerIndex(winner->layerName);
    const int layer = winner->layerIndex;
    if (layer >= 0) {
        const engine::AnimatorStateInfo s = anim->GetCurrentAnimatorStateInfo(layer);
        // The same state past its half is replayed from part-way in. A fade is used only when the
        // layer has weight and the current, different state has enough left to cover it; otherwise
        // the state is played directly.
        if (s.normalizedTime > 0.5f && s.IsName(winner->stateName)) {
            anim->Play(winner->stateName, layer, engine::Random::Range(0.2f, 0.5f));
        } else if (anim->GetLayerWeight(layer) != 0 && winner->crossFadeTime != 0 &&
                   winner->crossFadeTime <= 1.0f - s.normalizedTime && !s.IsName(winner->stateName)) {
            anim->CrossFade(winner->stateName, winner->crossFadeTime, layer);
        } else {
            anim->Play(winner->stateName, layer);
        }
    } else {
        winner->layerIndex = 0;  // no such layer: nothing to drive
    }
    anim->Update(engine::Time::smoothDeltaTime);
    if (!animator) return;
    currentStateBulletHit = anim->GetCurrentAnimatorStateInfo(0).fullPathHash;
}

void PlayAnimatorLayer::OnHitTriggerPlayParameter(const engine::GameObject* trigger, float damage,
                                                  IPlayAnimatorLayerEntity* entity) {
    engine::Animator* anim = FindAnimator();
    if (!anim) return;
    for (auto& m : playAnimatorParameter) m.OnHitTrigger(trigger, damage, false, *anim, playAnimatorParameter);

    const float now = engine::Time::time;
    for (size_t i = 0; i < playPainTransitions.size(); ++i) {
        AnimatorTransitionStateName& p = playPainTransitions[i];
        if (!(now > p.lastRunTime) || !(anim->GetFloat(p.parameter) > p.painScaleMax)) continue;
        const engine::AnimatorStateInfo cur = anim->GetCurrentAnimatorStateInfo(0);
        if (cur.IsName(p.from) && !anim->IsInTransition(0)) {
            OnRunAnimatorTransition(p.painParameterScale, 0.5f, 0);
            OnRunAnimatorTransition(p.painSpeedScale, 0, 0.75f);
            anim->CrossFade(p.to, p.transitionDuration, 0, p.transitionOffset);
            // p is in this list too, so its shorter lock must be written after the loop; it can
            // then act again 0.25 s before the others.
            for (auto& o : playPainTransitions) o.lastRunTime = now + 0.75f;
            p.lastRunTime = now + 0.5f;
            return;
        }
        // Second stage: a further strong hit while the body is already in the target state hands
        // it over to the ragdoll and sets the speed parameter to 1.
        if (p.ragdollAfterTransition && cur.IsName(p.to)) {
            OnRunAnimatorTransition(p.painParameterScale, 0, 0);
            OnRunAnimatorTransition(p.painSpeedScale, 0, 1);
            for (auto& o : playPainTransitions) o.lastRunTime = now + 0.75f;
            p.lastRunTime = now + 0.5f;
            if (entity) entity->OnActivationTransitionRagdoll();
            return;
        }
    }
}

void PlayAnimatorLayer::OnRunAnimatorTransition(const std::string& parameter, float fadeTime, float targetValue) {
    if (parameter.empty()) return;
    engine::Animator* anim = FindAnimator();
    if (!anim) return;
    if (fadeTime == 0) {
        anim->SetFloat(parameter, targetValue);
        return;
    }
    // Update rewrites a played parameter every frame, so a direct SetFloat would be overwritten;
    // the entry itself has to fade. With no such entry the value changes at once, whatever the
    // fade time.
    for (auto& m : playAnimatorParameter)
        if (m.isPlayed() && m.parameterName == parameter) {
            m.Disable(playAnimatorParameter, *anim, fadeTime, targetValue);
            return;
        }
    anim->SetFloat(parameter, targetValue);
}

void PlayAnimatorLayer::Update() {
    engine::Animator* anim = animator.get();
    if (!anim) return;
    const float dt = engine::Time::deltaTime;
    isPlayAnimation = false;
    if (currentStateBulletHit != 0) {
        // When the base state is no longer the one recorded at the hit, the countdown is cut to at
        // most 0.2 s.
        if (anim->GetCurrentAnimatorStateInfo(0).fullPathHash != currentStateBulletHit) {
            for (auto& e : stateList)
                if (e.totalDamage != 0) {
                    e.totalTime = 0.2f;
                    e.timer = Mathf::Min(e.timer, 0.2f);
                }
        }
        // Runs before the countdown, so an entry that reaches 0 is examined in the next frame; it
        // is released only if its layer is in the state "Empty".
        for (auto& e : stateList)
            if (e.totalDamage != 0 && e.timer == 0 && anim->GetCurrentAnimatorStateInfo(e.layerIndex).IsName("Empty")) {
                e.totalDamage = 0;
                anim->SetLayerWeight(e.layerIndex, 0);
            }
        for (auto& e : stateList)
            if (e.totalDamage != 0 && e.timer != 0) {
                // Starts at half of timeMaxWeight and grows towards the whole as the timer runs
                // out: for 0.8 that is 0.4 at first and 0.6 at half time.
                anim->SetLayerWeight(e.layerIndex, e.timeMaxWeight * (1.0f - 0.5f * Clamp01(e.timer / e.totalTime)));
                e.timer = Mathf::Max(e.timer - dt, 0.0f);
                isPlayAnimation = true;
            }
        if (!isPlayAnimation) currentStateBulletHit = 0;
    }

    isPlayParameter = false;
    for (auto& m : playAnimatorParameter)
        if (m.isPlayed()) {
            anim->SetFloat(m.parameterName, m.GetValue(dt));
            isPlayParameter = true;
        }
    if (isPlayParameter && !parameterNormalizedTime.empty()) {
        const engine::AnimatorStateInfo s =
            anim->IsInTransition(0) ? anim->GetNextAnimatorStateInfo(0) : anim->GetCurrentAnimatorStateInfo(0);
        anim->SetFloat(parameterNormalizedTime, s.normalizedTime);
    }
}

void PlayAnimatorLayer::OnDisable() {
    engine::Animator* anim = animator.get();
    if (!anim) return;
    // Update does not run while disabled, so the weights would otherwise stay as last set.
    for (auto& e : stateList) anim->SetLayerWeight(e.layerIndex, 0);
}

void PlayAnimatorLayer::OnCloned(const engine::CloneMap& map) {
    head = map.Remap(head);
    animator = map.Remap(animator);
    // Hits are matched by object identity, so the copy must list its own body parts.
    for (auto& e : stateList)
        for (auto& t : e.triggers) t = map.Remap(t);
    for (auto& m : playAnimatorParameter)
        for (auto& t : m.triggers) t = map.Remap(t);
}

}  // namespace game
