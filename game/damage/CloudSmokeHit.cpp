/*
 * Repeats puffs from one hit point. OnHitBullet stores the body and the local point, retires older
 * smokes close by and starts a coroutine, which launches the first puff through Reset after a
 * delay. FixedUpdate then drifts and fades the puff and calls Reset again at its end, more slowly
 * as the lifetime runs down. Update separately pulls the puff towards the moving hit point. Losing
 * the body ends the effect at the next launch.
 */
#include "game/damage/CloudSmokeHit.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/time/Time.h"
#include "game/Weapon/WeaponCartridge.h"
#include "game/damage/WeaponEffectsHits.h"

namespace game {

using engine::Mathf;
using engine::Random;
using engine::Vector2;
using engine::Vector3;

void CloudSmokeHit::Awake() {
    animator = GetComponent<AnimatorSprite>();
    if (animator && animator->render()) animator->render()->SetSprite(nullptr);
    // From 0.25 up to about 1.25 seconds in steps of a millisecond, drawn once per instance: a
    // random value of 0.5 gives 0.75.
    delayStart = 0.25f + std::floor(Random::value() * 1000.0f) / 1000.0f;
}

void CloudSmokeHit::OnHitBullet(HitBullet hit) {
    body = hit.raycastHit.transform.get();
    localPositionHit = Vector3(hit.localPoint.x, hit.localPoint.y, 0);
    transform()->SetPosition(HitPoint(hit));
    currentTimerLive = timeLive;
    gameObject()->SetActive(true);
    // Holds FixedUpdate back during the start delay, so a reused smoke neither drifts nor uses up
    // its lifetime before its first puff.
    puffRunning_ = false;
    if (AnimatorSprite* anim = animator.get()) {
        anim->Stop();
        if (anim->render()) {
            anim->render()->SetSprite(nullptr);
            anim->render()->SetColor(colorStart);
        }
    }
    // The shared list is built by the first hit that finds it empty or its first entry gone, then
    // reused by later hits.
    if (sceneList.empty() || !sceneList.front()) {
        sceneList.clear();
        engine::Transform* holder = nullptr;
        if (hit.cartridge)
            if (auto* fx = dynamic_cast<WeaponEffectsHits*>(hit.cartridge->effectsHits))
                if (fx->parent) holder = fx->parent->transform();
        // Without a cartridge's holder the smokes beside this one form the list.
        if (!holder) holder = transform()->parent();
        auto found = holder ? holder->gameObject()->GetComponentsInChildren<CloudSmokeHit>(true)
                            : std::vector<CloudSmokeHit*>{this};
        for (auto* s : found) sceneList.emplace_back(s);
    }
    for (auto& ref : sceneList) {
        CloudSmokeHit* s = ref.get();
        // Distances are compared in the body's local space, so they only mean something between
        // smokes on the same body.
        if (!s || s == this || s->body.get() != body.get() || !body) continue;
        if (Vector3::Distance(s->localPositionHit, localPositionHit) < minRadius) s->Disable();
    }
    // A reused smoke may still be waiting from its previous hit; that wait would launch an extra
    // puff.
    StopAllCoroutines();
    StartCoroutine(ResetWithDelay(transform()->position()));
}

engine::Routine CloudSmokeHit::ResetWithDelay(Vector3) {
    co_await engine::WaitForSeconds{delayStart};
    // The body can move or vanish during the wait, so the point is computed anew and the position
    // passed in is not used.
    if (engine::Transform* b = body.get()) Reset(b->TransformPoint(localPositionHit));
    else Disable();
}

void CloudSmokeHit::Disable() {
    puffRunning_ = false;
    gameObject()->SetActive(false);
}

void CloudSmokeHit::Reset(Vector3 globalPosition) {
    const float v = speed + Random::value() * maxSpeed;
    const float a = (direction + Random::Range(-directionRange, directionRange)) * Mathf::Deg2Rad;
    currentSpeed = Vector2(std::cos(a), std::sin(a)) * v;
    if (randomRotate) transform()->SetEulerAngles({0, 0, static_cast<float>(Random::Range(0, 360))});
    transform()->SetPosition(globalPosition);
    // The animation is timed to last as long as the puff needs for distanceFade: v 4, distance 2
    // and 20 frames give a speed of 40.
    if (AnimatorSprite* anim = animator.get()) {
        // A fade distance of 0 plays the puff at the animation's own rate.
        if (distanceFade > 0.0f) anim->speed = Mathf::Round(v / distanceFade * static_cast<float>(anim->totalFrames()));
        anim->GotoAndPlay(1);
    }
    puffRunning_ = true;
}

void CloudSmokeHit::FixedUpdate() {
    AnimatorSprite* anim = animator.get();
    if (!anim || !puffRunning_) return;
    const float step = engine::Time::fixedDeltaTime;
    Vector3 p = transform()->position();
    transform()->SetPosition({p.x + currentSpeed.x * step, p.y + currentSpeed.y * step, 0});
    const int total = anim->totalFrames();
    // An animation without frames counts as finished, which also avoids dividing by zero.
    const float q = total > 0 ? static_cast<float>(anim->currentFrame()) / static_cast<float>(total) : 1.0f;
    if (anim->render()) anim->render()->SetColor(colorStart + (colorFade - colorStart) * Mathf::Clamp(q, 0.0f, 1.0f));
    // Runs only while a puff is active, so timeLive does not include the start delay.
    currentTimerLive -= step;
    // The last frame, or an animation that ran out between two physics steps.
    if (q < 1.0f && anim->isPlaying()) return;
    engine::Transform* b = body.get();
    if (currentTimerLive <= 0.0f || !b) {
        Disable();
        return;
    }
    // Must come before the scaling below, because Reset sets both currentSpeed and the animation
    // speed afresh.
    Reset(b->TransformPoint(localPositionHit));
    // Slows later puffs, with a floor: 1 second left of 5 gives 0.2, raised to 0.25 for the drift
    // and to 0.75 for the animation.
    const float f = Mathf::Max(timeLive > 0.0f ? currentTimerLive / timeLive : 0.0f, 0.25f);
    currentSpeed *= f;
    anim->speed = std::ceil(Mathf::Max(f, 0.75f) * anim->speed);
}

void CloudSmokeHit::Update() {
    AnimatorSprite* anim = animator.get();
    if (!anim || !anim->isPlaying() || parentMoveTime == 0.0f) return;
    engine::Transform* b = body.get();
    if (!b) return;
    const Vector3 target = b->TransformPoint(localPositionHit);
    // Here the pull is per second: parentMoveTime 3 at a 0.02 second frame closes 6 percent of the
    // gap.
    const float f = Mathf::Clamp(parentMoveTime * engine::Time::deltaTime, 0.0f, 1.0f);
    transform()->SetPosition(Vector3::LerpUnclamped(transform()->position(), Vector3(target.x, target.y, 0), f));
}

}  // namespace game
