/*
 * Launches a puff in a random direction within its range and moves it by its own speed, gravity
 * and a pull towards the hit point on the body. Before a puff with randomRotate sets its own
 * state, it goes through the shared list and speeds up the young puffs close to the new hit.
 * Update ends the puff with its animation: the object returns to its start position and
 * deactivates.
 */
#include "game/damage/CloudBlood.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/time/Time.h"

namespace game {

using engine::Mathf;
using engine::Random;
using engine::Vector2;
using engine::Vector3;

void CloudBlood::Awake() {
    animator = GetComponent<AnimatorSprite>();
    render = GetComponent<engine::SpriteRenderer>();
    if (animator) startSpeedAnimation = animator->speed;
    startPosition = transform()->localPosition();
    if (render) startColor = render->color();
    // Clear black and plain white count as not set. Mixing startColor with itself then leaves the
    // tint in OnHitBullet without effect.
    if (colorMix == engine::Color(0, 0, 0, 0) || colorMix == engine::Color(1, 1, 1, 1)) colorMix = startColor;
}

void CloudBlood::Start() {
    // Rebuilt by each Start from the puffs below the same parent; OnHitBullet goes through this
    // list to find neighbours.
    sceneClouds.clear();
    engine::Transform* parent = transform()->parent();
    auto found = parent ? parent->gameObject()->GetComponentsInChildren<CloudBlood>(true)
                        : gameObject()->GetComponentsInChildren<CloudBlood>(true);
    for (auto* c : found) sceneClouds.emplace_back(c);
}

void CloudBlood::OnHitBullet(HitBullet hit) {
    // Here maxSpeed is the width of the random part, not a cap: speed 1 and maxSpeed 2 give 1 to
    // 3.
    randomSpeed = speed + Random::value() * maxSpeed;
    float dir = direction + Random::Range(-directionRange, directionRange);
    if (localAngle && transform()->parent()) dir += transform()->parent()->eulerAngles().z;
    randomAngle = dir * Mathf::Deg2Rad;
    const Vector3 point = HitPoint(hit);
    if (randomRotate) {
        // This puff may be in the list too, so the loop has to run before its own speed,
        // parentMove and animation speed are set below.
        for (auto& ref : sceneClouds) {
            CloudBlood* c = ref.get();
            if (!c || !c->randomRotate || !c->animator) continue;
            // Only puffs in the first quarter of their animation are pushed: with 20 frames, those
            // before frame 5.
            if (c->animator->currentFrame() >= c->animator->totalFrames() / 4) continue;
            const float d = Vector2::Distance(Vector2(c->transform()->position()), Vector2(point));
            // Strength falls linearly to 0 at radiusSpeed: a distance of 0.3 gives 0.8. That puff
            // then moves at 1.96 times its speed before the clamp, follows its body at 0.6 of its
            // former pull and animates 1.4 times as fast.
            const float k = Mathf::Clamp(1.0f - d / radiusSpeed, 0.0f, 1.0f);
            c->currentSpeed += c->currentSpeed * (k * scaleSpeed);
            c->currentSpeed = Vector2::ClampMagnitude(c->currentSpeed, c->radiusSpeedMax);
            c->parentMove *= 1.0f - k * 0.5f;
            c->animator->speed = Mathf::Round((1.0f + k * 0.5f) * c->animator->speed);
            if (c->render)
                c->render->SetColor(c->colorMix + (c->startColor - c->colorMix) * Random::Range(0.75f, 1.0f));
        }
    }
    currentSpeed = Vector2(std::cos(randomAngle), std::sin(randomAngle)) * randomSpeed;
    transform()->SetPosition(point);
    if (AnimatorSprite* anim = animator.get()) {
        anim->SwitchRandomAnimation();
        anim->GotoAndPlay(1);
        anim->speed = std::floor(Random::Range(startSpeedAnimation - 5.0f, startSpeedAnimation + 5.0f));
    }
    if (render) {
        if (flipX) render->SetFlipX(Random::value() >= 0.5f);
        if (flipY) render->SetFlipY(Random::value() >= 0.5f);
    }
    hitLocalPosition = Vector3(hit.localPoint.x, hit.localPoint.y, 0);
    hitBody = hit.raycastHit.transform.get();
    // Between about 75 and 125 percent of the set pull, so puffs from the same spot separate.
    parentMove = parentMoveTime * static_cast<float>(Random::Range(75, 125)) / 100.0f;
    gameObject()->SetActive(true);
    const Vector2 n = hit.raycastHit.normal;
    // Without random rotation the puff faces against the surface normal: a normal of (-1, 0) gives
    // 0 degrees.
    const float z = randomRotate ? static_cast<float>(Random::Range(0, 360)) : std::atan2(-n.y, -n.x) * Mathf::Rad2Deg;
    transform()->SetEulerAngles({0, 0, z});
}

void CloudBlood::Update() {
    // Slow motion is applied once: the unscaled frame time times the time scale.
    const float d = engine::Time::FrameTimeUnscaled() * engine::Time::timeScale;
    currentSpeed += gravity * d;
    Vector3 p = transform()->position();
    p += Vector3(currentSpeed.x * d, currentSpeed.y * d, 0);
    transform()->SetPosition(p);
    if (parentMove != 0.0f) {
        if (engine::Transform* body = hitBody.get()) {
            const Vector3 target = body->TransformPoint(hitLocalPosition);
            // The share of the remaining gap closed in each Update, not per second: 0.1 closes a
            // tenth of it. The clamp prevents overshooting the target.
            const float f = Mathf::Clamp(parentMove * engine::Time::timeScale, 0.0f, 1.0f);
            transform()->SetPosition(Vector3::LerpUnclamped(transform()->position(), Vector3(target.x, target.y, p.z), f));
        }
    }
    if (!animator || !animator->isPlaying()) {
        transform()->SetLocalPosition(startPosition);
        gameObject()->SetActive(false);
    }
}

}  // namespace game
