/*
 * Turns hits on named body areas of a zombie into pain animations, falls and animator parameter
 * switches. Wire draws the random choices, scales the healths by aggression and registers the
 * handlers with the zombie's area list. HitTest handlers count damage against healths, and
 * OnAreaHitPlayAnimation also activates the areas that share the struck area's name; Activate
 * handlers play the reactions. Two clocks thin out the reactions: lastPlayTime in seconds and
 * lastHitCoverAreaTime in frames. Falls go through fields of the zombie that are filled before
 * ActivationRagdoll is called.
 */
#include "game/zombies/ZombieAreaReactions.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/time/Time.h"
#include "game/Area/AreaBodyList.h"
#include "game/zombies/ZombieAnimatorPain.h"

namespace game {

using engine::Mathf;

namespace {

// Listener identities: one per handler and entry, so an area that answers two entries calls
// the handler twice.
enum Handler : std::uintptr_t { kHitRagdoll = 1, kActRagdoll, kHitAnimation, kActAnimation, kParameter };
// The handler sits above bit 24 and the entry below it: handler 3 with entry 5 gives 50331653.
// Entries must stay under 2^24, or they would run into the handler's bits.
std::uintptr_t Tag(Handler h, size_t entry) { return static_cast<std::uintptr_t>(h) << 24 | entry; }

bool IsBlank(const std::string& s) {
    // The cast is needed because isspace is undefined for negative char values. An empty string
    // counts as blank.
    for (char c : s)
        if (!std::isspace(static_cast<unsigned char>(c))) return false;
    return true;
}

// Time within one cycle, limited to [0, 1].
float CycleTime(float normalizedTime) { return Mathf::Clamp01(normalizedTime - std::floor(normalizedTime)); }

}  // namespace

bool AreaEntityRandomEnable::GetActiveValue(float aggressionScale) const {
    float v = engine::Random::value();
    // Aggression moves the draw towards 1: a draw of 0.4 at aggression 0.5 becomes 0.4 + 0.5 * 0.6
    // = 0.7. At full aggression the result is 1 whatever was drawn.
    if (useAggressionScale) v += Mathf::Clamp01(aggressionScale) * (1 - v);
    if (floatCondition == FloatValueCondition::Less) return v <= floatValue ? enableValue : !enableValue;
    return v > floatValue ? enableValue : !enableValue;
}

bool AnimationAreaDamage::IsInCrossFade(const engine::Animator& animator) {
    // Once a blend into the state has been seen, further calls in the same frame answer true
    // without asking the animator.
    if (lastFrameCheck == engine::Time::frameCount) return true;
    layerIndex = animator.GetLayerIndex(stateLayerName);
    if (layerIndex < 0) return false;
    if (animator.IsInTransition(layerIndex) && animator.GetNextAnimatorStateInfo(layerIndex).IsName(state)) {
        lastFrameCheck = engine::Time::frameCount;
        return true;
    }
    return false;
}

void ZombieAreaReactions::Start() { Wire(); }

void ZombieAreaReactions::Wire() {
    if (wired_) return;
    // Set before the zombie is looked up, so a failed lookup is not repeated by a later call.
    wired_ = true;
    if (!zombie) zombie = GetComponent<ZombieInHome>();
    ZombieInHome* z = zombie.get();
    if (!z) return;
    const float aggression = z->aggressionScale;
    // Drawn once here and kept, so an entry does not switch on and off from hit to hit.
    for (auto& e : playAgressionAnimation) e.enabled = e.randomEnable.GetActiveValue(aggression);
    AreaBodyList* list = z->areas();
    for (size_t i = 0; i < playRagdollArea.size(); ++i) {
        auto& e = playRagdollArea[i];
        if (list) {
            list->AddListener(
                e.area, AreaBody::Listener(this, Tag(kHitRagdoll, i), [this](AreaBody& a) { OnHitAreaPlayRagdoll(a); }),
                AreaBody::EventType::HitTest);
            list->AddListener(
                e.area, AreaBody::Listener(this, Tag(kActRagdoll, i), [this](AreaBody& a) { OnAreaPlayRagdoll(a); }),
                AreaBody::EventType::Activate);
        }
        // Blends from the calm to the aggressive health: 100 and 40 at aggression 0.5 give 70. The
        // result is also the refill value, and a start health of 0 marks an entry that falls on
        // activation instead of by damage.
        e.areaHealth = e.areaHealth + (e.aggressiveHealth - e.areaHealth) * Mathf::Clamp01(aggression);
        e.startHealth = e.areaHealth;
    }
    for (size_t i = 0; i < playAnimationArea.size(); ++i) {
        auto& e = playAnimationArea[i];
        if (!e.randomEnable.GetActiveValue(aggression) || !list) continue;
        list->AddListener(
            e.area, AreaBody::Listener(this, Tag(kHitAnimation, i), [this](AreaBody& a) { OnAreaHitPlayAnimation(a); }),
            AreaBody::EventType::HitTest);
        list->AddListener(
            e.area, AreaBody::Listener(this, Tag(kActAnimation, i), [this](AreaBody& a) { OnAreaPlayAnimation(a); }),
            AreaBody::EventType::Activate);
    }
    // Without an area list there is nothing to listen to, but the healths above have been set all
    // the same.
    if (!list) return;
    for (size_t i = 0; i < areaAnimatorParameters.size(); ++i)
        list->AddListener(areaAnimatorParameters[i].area,
                          AreaBody::Listener(this, Tag(kParameter, i), [this](AreaBody& a) { OnAreaParameterSwitch(a); }),
                          AreaBody::EventType::Activate);
}

// True when the area's transform is the sprite of a part that physics moves now; the animation
// handlers leave such a part alone.
bool ZombieAreaReactions::OnSimulatingPart(const AreaBody& area) const {
    const ZombieInHome* z = zombie.get();
    const engine::Transform* t = area.transform.get();
    if (!z || !t) return false;
    for (const auto& part : z->ragdollRender)
        if (part && part->render.get() == t && part->simulated()) return true;
    return false;
}

void ZombieAreaReactions::OnAreaPlayAnimation(AreaBody& area) {
    ZombieInHome* z = zombie.get();
    if (!z || z->isDead) return;
    engine::Animator* anim = z->animator.get();
    if (!anim || !anim->enabled() || anim->IsInTransition(0) || OnSimulatingPart(area)) return;
    const float now = engine::Time::time;
    ZombieAnimatorPain* pain = z->painAnimator.get();
    for (auto& e : playAnimationArea) {
        // lastPlayTime is set ahead of the present, so the wait is the played entry's freeze plus
        // 0.02 s plus this entry's freeze: with 0.3 for both, 0.62 s.
        if (!(lastPlayTime < now - e.freezeTime) || !area.HasEvent(e.area)) continue;
        if (pain && e.stateLayerName == pain->layerName && z->IsHitCurrentBodyMode(e.bodyState)) {
            const int hash = engine::Animator::StringToHash(e.state);
            bool requested = true;
            // The same pain asked for again resumes from a marked point instead of starting over.
            if (z->lastStateAreaBody == hash) {
                const int layer = anim->GetLayerIndex(e.stateLayerName);
                const float t = layer >= 0 ? CycleTime(anim->GetCurrentAnimatorStateInfo(layer).normalizedTime) : 0.0f;
                auto restartAt = [&](float offset) {
                    if (e.crossFadeTime != 0 && !e.IsInCrossFade(*anim))
                        pain->CrossFade(e.state, e.crossFadeTime, offset);
                    else pain->Play(e.state, offset);
                };
                // With marks at 0.1, 0.5 and 0.8, a time of 0.3 goes back to 0.1, 0.6 goes back to
                // 0.5, and 0.9 blends to 0.5. At 0.05, or exactly on a mark, the running animation
                // is left alone.
                if (e.timeToReplay < t && t < e.timeCenter) restartAt(e.timeToReplay);
                else if (e.timeCenter < t && t < e.timeComplete) restartAt(e.timeCenter);
                else if (t > e.timeComplete) pain->CrossFade(e.state, painScaleMoveTime, e.timeCenter);
                else requested = false;
            } else {
                pain->CrossFade(e.state, painScaleMoveTime, e.timeToReplay);
            }
            if (requested) z->lastStateAreaBody = hash;
            // The freeze and the new speed apply even when the running animation was left alone.
            lastPlayTime = now + e.freezeTime + 0.02f;
            // Three quarters of the way from the minimum to the present speed: 0.5 and 1.3 give
            // 1.1.
            z->SetScaleSpeed(z->speedScaleMin + (z->speedScale - z->speedScaleMin) * 0.75f, 1);
            return;
        }
        // A body that has lost a leg and is not upright falls by its head instead of playing the
        // entry. The start time shrinks with aggression, from 0.7 to 0.5.
        if (anim->GetBool("destroyLegAny") && !z->IsVerticalBody()) {
            z->ragdollBodyMaxSpeed = 0.1f;
            z->ragdollLiveStartTime = 0.7f + (0.5f - 0.7f) * Mathf::Clamp01(z->aggressionScale);
            z->ragdollMoveBody = z->headRigidbody;
            z->ActivationRagdoll();
            lastPlayTime = now + e.freezeTime + 0.02f;
            return;
        }
        // Entries of the base layer do not go through the pain layer and its ranges; they blend
        // directly.
        if (anim->GetLayerIndex(e.stateLayerName) == 0 && z->IsHitCurrentBodyMode(e.bodyState)) {
            anim->CrossFade(e.state, painScaleMoveTime);
            lastPlayTime = now + e.freezeTime + 0.02f;
            return;
        }
    }
}

void ZombieAreaReactions::OnAreaHitPlayAnimation(AreaBody& area) {
    ZombieInHome* z = zombie.get();
    if (!z || !area.listComps.empty() || OnSimulatingPart(area)) return;

    // Comes before the frame gate, so the other areas of that name get the damage even when the
    // rest of this method is skipped. The struck area itself is left out.
    if (AreaBodyList* list = z->areas())
        for (auto& other : list->list)
            if (&other != &area && other.name == area.name) other.Activate(area.damage);

    const int frame = engine::Time::frameCount;
    // Hits inside the gate cost the entries below no health.
    if (frame < lastHitCoverAreaTime) return;
    engine::Animator* anim = z->animator.get();

    for (auto& e : playAgressionAnimation) {
        if (!e.enabled || !area.HasEvent(e.areaEventName)) continue;
        e.health -= area.damage;
        // An entry without a parameter still loses health and can still play its state further
        // down.
        if (!anim || IsBlank(e.aggressionParameter.parameter)) continue;
        anim->SetBool(e.aggressionParameter.parameter, e.aggressionParameter.boolValue);
        // A reset left over from an earlier hit would otherwise switch the parameter back in the
        // middle of the new hold.
        StopCoroutine(animatorParameterResetSequence);
        animatorParameterResetSequence = StartCoroutine(AnimatorResetParameter(e.aggressionParameter));
    }

    if (anim) {
        // No reaction can start during a blend, but the health already spent stays spent, so a
        // later hit can set it off.
        if (anim->IsInTransition(0)) {
            lastHitCoverAreaTime = frame + 5;
            return;
        }
        const engine::AnimatorStateInfo current = anim->GetCurrentAnimatorStateInfo(0);
        for (auto& e : playAgressionAnimation) {
            // An entry plays once its health is used up, unless its state is already showing.
            if (!e.enabled || e.health > 0 || current.IsName(e.state) || !area.HasEvent(e.areaEventName) ||
                !z->IsHitCurrentBodyMode(e.bodyState))
                continue;
            e.health = e.reuseHealth;
            anim->CrossFade(e.state, e.transitionDuration, -1, e.transitionOffset);
            // Areas that answer the same event are frozen for half the parameter's reset time: 4 s
            // gives 2 s. The area's own manager is preferred to the zombie's list.
            if (AreaBodyList* owner = area.parentManager.get() ? area.parentManager.get() : z->areas())
                for (auto& a : owner->list)
                    if (a.HasEvent(e.areaEventName)) a.Freeze(e.aggressionParameter.resetTime * 0.5f);
            return;
        }
    }
    // A hit in frame 100 closes the gate for frame 101; frame 102 is accepted again.
    lastHitCoverAreaTime = frame + 2;
}

void ZombieAreaReactions::OnAreaParameterSwitch(AreaBody& area) {
    ZombieInHome* z = zombie.get();
    if (!z || z->isDead) return;
    engine::Animator* anim = z->animator.get();
    if (!anim) return;
    for (const auto& e : areaAnimatorParameters) {
        if (!area.HasEvent(e.area)) continue;
        // The animator's own list tells the parameter's type and so which setter to use. Types
        // other than bool and float are passed over.
        for (const auto& p : anim->parameters()) {
            if (p.name != e.parameter) continue;
            if (p.type == engine::AnimatorControllerParameterType::Bool) anim->SetBool(p.name, e.boolValue);
            else if (p.type == engine::AnimatorControllerParameterType::Float) anim->SetFloat(p.name, e.floatValue);
            break;
        }
        // The first matching entry ends the search, and the speed is drawn anew even if the
        // animator lacks the parameter.
        z->SetScaleSpeed(engine::Random::Range(z->speedScaleMin, z->speedScaleMax), 1);
        return;
    }
}

void ZombieAreaReactions::Fall(const AreaBody& area) {
    ZombieInHome* z = zombie.get();
    if (!z) return;
    const engine::Transform* t = area.transform.get();
    engine::Rigidbody2D* moveBody = nullptr;
    if (t)
        for (const auto& part : z->ragdollRender)
            if (part && part->render.get() == t) {
                moveBody = part->body.get();
                break;
            }
    // A struck physics part leads the fall itself, at half the top speed used when the head has to
    // stand in for it.
    if (moveBody) {
        z->ragdollBodyMaxSpeed = 0.25f;
        z->ragdollMoveBody = moveBody;
    } else {
        z->ragdollBodyMaxSpeed = 0.5f;
        z->ragdollMoveBody = z->headRigidbody;
    }
    // Runs from 0.2 for a calm zombie to 0.5 at full aggression: 0.5 gives 0.35.
    z->ragdollLiveStartTime = 0.2f + 0.3f * Mathf::Clamp01(z->aggressionScale);
    z->ActivationRagdoll();
}

void ZombieAreaReactions::OnHitAreaPlayRagdoll(AreaBody& area) {
    ZombieInHome* z = zombie.get();
    if (!z || z->isDead || z->isRagdoll) return;
    engine::Animator* anim = z->animator.get();
    if (!anim || !anim->enabled()) return;
    const AreaZombieRagdollPlay* found = nullptr;
    for (const auto& e : playRagdollArea)
        if (e.startHealth != 0 && area.HasEvent(e.area) && z->IsHitCurrentBodyMode(e.bodyState)) {
            found = &e;
            break;
        }
    if (!found) return;
    // The first matching entry settles which body state's healths are charged.
    const BodyMoveState mode = found->bodyState;
    // All entries of that body state pay, not just the struck area's. Healths of 50 and 80 stand
    // at 20 and 50 after a hit of 30; a second such hit takes the first below 0 and causes the
    // fall.
    for (auto& e : playRagdollArea)
        if (e.bodyState == mode) e.areaHealth -= area.damage;
    bool spent = false;
    for (const auto& e : playRagdollArea)
        if (e.startHealth != 0 && e.areaHealth <= 0) spent = true;
    if (!spent) return;
    Fall(area);
    // Refilling all entries means that the next fall has to be earned from the start.
    for (auto& e : playRagdollArea) e.areaHealth = e.startHealth;
}

void ZombieAreaReactions::OnAreaPlayRagdoll(AreaBody& area) {
    for (const auto& e : playRagdollArea)
        if (e.startHealth == 0 && area.HasEvent(e.area)) Fall(area);
}

// The parameter is taken by value because the routine outlives the call that started it.
engine::Routine ZombieAreaReactions::AnimatorResetParameter(AreaAnimatorTimeParameter parameter) {
    co_await engine::WaitForSeconds{parameter.resetTime};
    ZombieInHome* z = zombie.get();
    // Writes the opposite of the value that was set, not the one the animator held before.
    if (engine::Animator* anim = z ? z->animator.get() : nullptr)
        anim->SetBool(parameter.parameter, !parameter.boolValue);
}

void ZombieAreaReactions::OnCloned(const engine::CloneMap& map) {
    zombie = map.Remap(zombie);
    // Lets the clone register its own listeners; the original's are bound to the original's
    // `this`.
    wired_ = false;
    // The handle belongs to a routine of the original, which the clone must not stop.
    animatorParameterResetSequence = {};
}

}  // namespace game
