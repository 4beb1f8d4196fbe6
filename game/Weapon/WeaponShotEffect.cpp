/*
 * Plays muzzle effects by restarting pre-placed sprite objects instead of creating new ones. Awake
 * leaves the effect blank; a shot then walks the chain, and for each link resets the place, draws
 * a random direction and speed and starts an animation. Update moves the effect and deactivates
 * its object once the animation has stopped.
 */
#include "game/Weapon/WeaponShotEffect.h"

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

void WeaponShotEffect::Awake() {
    animator = GetComponent<AnimatorSprite>();
    if (AnimatorSprite* a = animator.get()) {
        a->Stop();
        if (a->render()) a->render()->SetSprite(nullptr);
    }
}

void WeaponShotEffect::OnFire() {
    // A chain that leads back to an effect already started ends there.
    constexpr int kMaxChain = 64;
    WeaponShotEffect* e = this;
    // The cap also ends loops that never return to the first effect, such as A to B to C and back
    // to B.
    for (int i = 0; e && i < kMaxChain; ++i) {
        e->FireOne();
        e = e->nextEffectShot.get();
        if (e == this) break;
    }
}

void WeaponShotEffect::FireOne() {
    gameObject()->SetActive(true);
    // Zero means not stored yet. The resting place is kept at the first shot, so drift from
    // earlier shots does not add up.
    if (startPosition == Vector3::zero()) startPosition = transform()->localPosition();
    transform()->SetLocalPosition(startPosition);
    SetEnabled(true);
    randomAngle = direction + Random::Range(-directionRange, directionRange);
    // speedMax is a span added to speedMin, not an upper limit: 1 and 2 give speeds from 1 to 3.
    const float speed = speedMin + Random::value() * speedMax;
    const float r = randomAngle * Mathf::Deg2Rad;
    currentSpeed = Vector2(std::cos(r), std::sin(r)) * speed;
    if (currentSpeed != Vector2::zero())
        transform()->SetLocalEulerAngles({0, 0, randomRotate ? static_cast<float>(Random::Range(0, 360)) : randomAngle});
    else SetEnabled(false);
    if (AnimatorSprite* a = animator.get()) {
        // A shot during a running animation moves on to the next one and starts it at a random
        // early frame, so rapid fire does not repeat the same picture.
        if (a->isPlaying()) {
            a->SwitchNextAnimation();
            a->GotoAndPlay(Random::Range(1, 4));
        } else {
            a->SwitchRandomAnimation();
            a->GotoAndPlay(1);
        }
        if (engine::SpriteRenderer* rend = a->render()) {
            if (flipX) rend->SetFlipX(Random::value() < 0.5f);
            if (flipY) rend->SetFlipY(Random::value() < 0.5f);
        }
    }
}

void WeaponShotEffect::Update() {
    const float t = engine::Time::deltaTime;
    const Vector3 p = transform()->localPosition();
    transform()->SetLocalPosition({p.x + currentSpeed.x * t, p.y + currentSpeed.y * t, 0});
    if (!animator || !animator->isPlaying()) gameObject()->SetActive(false);
}

}  // namespace game
