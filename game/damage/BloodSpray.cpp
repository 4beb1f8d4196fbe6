/*
 * Launches the spray along a scattered hit normal, or with a speed handed to OnGetDrops directly,
 * and integrates its flight in Update. OnHitBullet only works out the launch values and passes
 * them to OnGetDrops, which resets all flight state and enables the component. Crossing the floor
 * height stops and hides the spray, shows the stain and disables the component until the next
 * launch.
 */
#include "game/damage/BloodSpray.h"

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

void BloodSpray::Awake() {
    animator = GetComponent<AnimatorSprite>();
    // The base for the random speed of each launch; varying the current speed instead would let it
    // drift from launch to launch.
    if (animator) startSpeedAnimation = animator->speed;
    render = GetComponent<engine::SpriteRenderer>();
}

void BloodSpray::Start() {
    if (renderOnFloor) renderOnFloor->gameObject()->SetActive(false);
}

void BloodSpray::OnHitBullet(HitBullet hit) {
    const float n = NormalAngle(hit);
    const float a = Random::Range(n - angleScatter, n + angleScatter);
    transform()->SetEulerAngles({0, 0, a});
    // Angle to direction, times impulse: 90 degrees with impulse 0.2 gives about (0, 0.2) per
    // reference frame.
    move = Vector2(std::cos(a * Mathf::Deg2Rad), std::sin(a * Mathf::Deg2Rad)) * impulse;
    OnGetDrops(hit.raycastHit.transform.get(), HitPoint(hit), Vector3(move), HitGround(hit));
}

void BloodSpray::OnGetDrops(engine::Transform*, Vector3 position, Vector3 speed, float ground) {
    transform()->SetPosition(position);
    move = {speed.x, speed.y};
    floor = ground;
    timeMove = 0;
    SetEnabled(true);
    if (AnimatorSprite* anim = animator.get()) {
        anim->SetEnabled(true);
        anim->SwitchRandomAnimation();
        anim->GotoAndPlay(1);
        // A base speed of 24 yields a whole number from 19 to 24.
        anim->speed = Mathf::Round(Random::Range(startSpeedAnimation - 5.0f, startSpeedAnimation));
    }
    if (render) render->SetEnabled(true);
    if (renderOnFloor) renderOnFloor->gameObject()->SetActive(false);
    // Width and height trade off against each other: 0 gives a scale of 0.6 by 1.4, 80 gives 1.4
    // by 0.6.
    const float v = Mathf::Clamp01(Random::value()) * 80.0f;
    transform()->SetLocalScale({std::floor(60.0f + v) / 100.0f, std::floor(140.0f - v) / 100.0f, 0});
}

void BloodSpray::SetObjectMove(engine::Transform* t) {
    transformMove = t;
    // The position that Update measures the object's movement from.
    lastPositionObject = t ? t->position() : Vector3::zero();
}

void BloodSpray::Update() {
    if (engine::Transform* tm = transformMove.get()) {
        const Vector3 now = tm->position();
        if (now.magnitude() != lastPositionObject.magnitude()) {
            move += Vector2(now.x - lastPositionObject.x, now.y - lastPositionObject.y);
            transformMove = nullptr;
        }
    }
    const float t = engine::Time::deltaTime;
    timeMove += t;
    // Per-frame displacement at the reference rate, turned into a velocity.
    const float frames = t * kReferenceFrameRate;
    // The vertical pull grows with the whole flight time while move.y stays as it was. With move.y
    // 0.1 and gravity.y -0.5, the spray reaches its highest point after 0.2 seconds and falls from
    // then on.
    const Vector3 step((move.x + gravity.x * t) * frames, (move.y + gravity.y * timeMove) * frames, 0);
    transform()->SetPosition(transform()->position() + step);
    if (transform()->position().y >= floor) return;
    AnimatorSprite* anim = animator.get();
    int frame = 1;
    if (anim) {
        // Read before the animation is stopped, because this frame selects the stain.
        frame = anim->currentFrame();
        anim->Stop();
        anim->SetEnabled(false);
    }
    if (render) render->SetEnabled(false);
    SetEnabled(false);
    transform()->SetEulerAngles({0, 0, 0});
    if (floorSprites.empty() || !renderOnFloor) return;
    engine::SpriteRenderer* stain = renderOnFloor.get();
    stain->gameObject()->SetActive(true);
    // A frame past the end of the list takes the last stain.
    const int i = Mathf::Clamp(frame - 1, 0, static_cast<int>(floorSprites.size()) - 1);
    // Frames count from 1 and the list from 0: frame 3 takes entry 2, and with four stains frame 9
    // takes entry 3.
    stain->SetSprite(floorSprites[static_cast<size_t>(i)]);
    const bool fx = Random::value() > 0.5f, fy = Random::value() > 0.5f;
    stain->SetFlipX(fx);
    stain->SetFlipY(fy);
    if (render) {
        render->SetFlipX(fx);
        render->SetFlipY(fy);
    }
}

}  // namespace game
