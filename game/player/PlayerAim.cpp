/*
 * Turns touches into arm angles and decides whether a press may fire. A press first runs the aim
 * step, which leaves the clamped arm angle, the unclamped world angle and the distance to the
 * touch in members; the press then uses the last two for a close-range probe before it pulls the
 * weapon's trigger. Arm swings write the same arm angle and hide the shot button, and both the
 * button and the running swing decide readiness to fire.
 */
#include "game/player/Player.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "game/UI/TouchButton.h"
#include "game/Weapon/WeaponCartridge.h"
#include "game/player/CameraGame.h"
#include "game/player/PlayerPose.h"
#include "game/player/PlayerServices.h"

namespace game {

using engine::Mathf;
using engine::Vector2;
using engine::Vector3;

using player_pose::LocalZ;
using player_pose::SetLocalZ;

// ---------------------------------------------------------------- aiming

engine::Vector2 Player::GetRayDirection(float angle, float angleToRotate) {
    const float a = (angle + angleToRotate) * Mathf::Deg2Rad;
    return {std::cos(a), std::sin(a)};
}

// Without a shot button the button test passes, so only a running swing holds the fire.
bool Player::isReadyToShot() const {
    const bool buttonShown = !buttonAimShot || buttonAimShot->gameObject()->activeSelf();
    return buttonShown && !IsPlayAngleWeaponMove();
}

void Player::WeaponDisable(float time) {
    weaponDisableTime = time;
    // Hiding the button makes isReadyToShot() answer false. A time of 0 or less is stored but
    // leaves the button as it is.
    if (time > 0.0f && buttonAimShot) buttonAimShot->gameObject()->SetActive(false);
}

void Player::AxeStrike(float angleBody) {
    angleStrikeAxe = 0;
    angleDistStrike = angleBody;
}

void Player::OnStartMove() {
    const float scale = transform()->localScale().x;
    // Only a changed x scale, such as a turn to the other side, gets past here. A running reload
    // keeps its arm pose, yet the held trigger is released and the new scale remembered.
    if (scale == lastScale) return;
    WeaponHandBase* w = currentWeapon.get();
    if (!(w && w->isReloading())) PlayAngleWeaponMove(-80, static_cast<float>(engine::Random::Range(7, 15)), 0.35f);
    keyShotPress = false;
    lastScale = scale;
}

void Player::PlayAngleWeaponMove(float startAngle, float targetAngle, float time) {
    // Angles within 2 degrees count as equal: the zero total time tells IsPlayAngleWeaponMove()
    // that no swing runs, and the arm rests on the start angle, not the target.
    if (startAngle == targetAngle || std::fabs(Mathf::DeltaAngle(startAngle, targetAngle)) <= 2.0f) {
        timeTotalSwitch = 0;
        localAngleToMouse = startAngle;
        SetLocalZ(hands, startAngle);
        return;
    }
    if (buttonAimShot) buttonAimShot->gameObject()->SetActive(false);
    keyShotPress = false;
    localAngleToMouse = startAngle;
    SetLocalZ(hands, startAngle);
    // A steep arm starts the head at a fifth of its angle: from -80 the head starts at -16. Up to
    // 60 degrees it starts where it stands. A target of 10 sends it to 5 plus startAngleHead.
    startAngleHeadSwitch = std::fabs(Mathf::DeltaAngle(startAngle, 0.0f)) > 60.0f ? startAngle * 0.2f : LocalZ(head);
    targetAngleHeadSwitch = targetAngle * 0.5f + startAngleHead;
    startAngleSwitch = startAngle;
    targetAngleSwitch = targetAngle;
    timerSwitchWeapon = 0;
    timeTotalSwitch = time;
}

void Player::PlayAngleWeaponMove(float targetAngle, float time) {
    PlayAngleWeaponMove(LocalZ(hands), targetAngle, time);
}

void Player::PlayAngleWeaponMove(float time) { PlayAngleWeaponMove(LocalZ(hands), lastAngleToMouse, time); }

void Player::AimTarget(float angle) {
    localAngleToMouse = angle;
    lastAngleToMouse = angle;
    SetLocalZ(hands, angle);
    SetLocalZ(head, angle * 0.5f);
    const float a = angle * Mathf::Deg2Rad;
    Vector3 p = hands ? hands->TransformPoint({std::cos(a), std::sin(a), 0}) : Vector3{std::cos(a), std::sin(a), 0};
    // The z carries the aim angle in degrees, not a depth.
    p.z = angle;
    targetPoint = p;
}

void Player::AimToPoint(const engine::PointerEventData* touch) {
    if (!touch) {
        targetPoint = {1, -1, 60};
        localAngleToMouse = 60;
        lastAngleToMouse = 60;
        SetLocalZ(hands, 60);
        return;
    }
    WeaponHandBase* weapon = currentWeapon.get();
    if (!enabled() || !weapon) return;

    // The touch in the world and in the arm's frame.
    engine::Camera* cam = nullptr;
    if (CameraGame* cg = gameCamera.get()) cam = cg->main;
    if (!cam) cam = engine::Camera::main();
    Vector3 world{touch->position.x, touch->position.y, 0};
    if (cam) world = cam->ScreenToWorldPoint(world);
    world.z = 0;
    const Vector3 bolt = weapon->GetBoltPosition();
    // Measured from the bolt and left unclamped, because the probe rays start there and need the
    // true world direction.
    globalAngleToMouse = std::atan2(world.y - bolt.y, world.x - bolt.x) * Mathf::Rad2Deg;
    Vector3 local = world;
    if (hands) {
        if (engine::Transform* armParent = hands->parent()) local = armParent->InverseTransformPoint(world);
        local = local - hands->localPosition();
    }
    // Taking off the bolt's height aims the barrel's line, not the arm's pivot, at the touch. A
    // remaining offset of (1, 4) gives about 76 degrees, which the clamp holds at 60.
    local.y -= weapon->bolt.y;
    local.z = 0;
    distToAim = local.magnitude();
    const float angle =
        Mathf::Clamp(std::atan2(local.y, local.x) * Mathf::Rad2Deg, -localAngleToMouseLimit, localAngleToMouseLimit);

    // The aim angle is kept (the arm's only while no reload runs) and the aim is reported.
    lastAngleToMouse = angle;
    // During a reload only lastAngleToMouse follows the touch; the timed swing without a target
    // angle later brings the arm to it.
    if (!weapon->isReloading()) localAngleToMouse = angle;
    onAimWeapon.Invoke(weapon);

    // Machine-made taps: three identical positions in a row.
    ++clickNum;
    lastClicks[static_cast<size_t>(clickNum % 3)] = touch->position;
    if (!weapon->automat && clickNum > 3 && lastClicks[0].sqrMagnitude() != 0.0f) {
        auto same = [](Vector2 a, Vector2 b) { return (a - b).sqrMagnitude() < 1e-10f; };
        if (same(lastClicks[0], lastClicks[1]) && same(lastClicks[1], lastClicks[2]))
            PlayerServices::AddBonus(true, 455);
    }
}

void Player::ShotTriggerEnable(const engine::PointerEventData* touch) {
    AimToPoint(touch);
    WeaponHandBase* weapon = currentWeapon.get();
    if (!weapon || isDead) return;
    if (radiusAimNoShot != 0.0f && distToAim <= radiusAimNoShot) {
        // Close to the player: fire only when a probe ray finds a body.
        WeaponCartridge* c = weapon->cartridge;
        const int mask = c ? static_cast<int>(c->layerBodies) : 0;
        weapon->EnableEntityTriggers();
        // The probe must reach at least the cartridge's range: with range 20, touch distance 3 and
        // radius 5 it runs 20. The next aim step measures distToAim afresh.
        distToAim = std::max({c ? c->distance : 0.0f, distToAim, radiusAimNoShot});
        const Vector3 b3 = weapon->GetBoltPosition();
        const Vector2 from{b3.x, b3.y};
        const engine::Collider2D* wall = wallColliderNoShot.get();
        auto hitsWall = [wall](const engine::RaycastHit2D& h) {
            return wall && h.collider && h.collider->gameObject() == wall->gameObject();
        };
        aimRaycast = engine::Physics2D::Raycast(from, GetRayDirection(globalAngleToMouse, 0), distToAim, mask);
        // Only a wall hit earns another try, 10 degrees to one side and then to the other; a ray
        // that finds nothing is not repeated.
        if (hitsWall(aimRaycast))
            aimRaycast = engine::Physics2D::Raycast(from, GetRayDirection(globalAngleToMouse, 10), distToAim, mask);
        if (hitsWall(aimRaycast))
            aimRaycast = engine::Physics2D::Raycast(from, GetRayDirection(globalAngleToMouse, -10), distToAim, mask);
        // The entity triggers are on for the probe alone, so they go off before the return below.
        weapon->DisableEntityTriggers();
        if (!aimRaycast || hitsWall(aimRaycast)) return;
    }
    weapon->OnShotTriggerPress();
    keyShotPress = true;
}

void Player::ShotTriggerStop(const engine::PointerEventData*) { keyShotPress = false; }

}  // namespace game
