/*
 * Places the level camera each frame: LateUpdate rebuilds the position from startPosition and the
 * player's x, then lays at most one shake on top. Snake and PingPongSnake only store a distance
 * and start a timer, which LateUpdate plays and counts down. Both shakes share snakeDistance and
 * snakeTotalTime, so starting one replaces the values the other was using.
 */
#include "game/player/CameraGame.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/Weapon/WeaponServices.h"

namespace game {

using engine::Mathf;
using engine::Time;
using engine::Vector3;

namespace {
// The camera's x between two limits. A level no wider than the view leaves no room to move:
// the camera then stands at the middle of the walls.
float LimitX(float x, float left, float right, float wallLeft, float wallRight) {
    // With walls at 0 and 20 and a half width of 12 the limits are 12 and 8, so the result is 10.
    if (right < left) return (wallLeft + wallRight) * 0.5f;
    if (x < left) return left;
    if (x > right) return right;
    return x;
}
}  // namespace

void CameraGame::OnCloned(const engine::CloneMap& map) {
    main = map.Remap(main);
    player = map.Remap(player);
}

void CameraGame::Awake() {
    current = this;
    // The hook looks up current at each call instead of capturing this, so it does nothing once
    // the camera is gone.
    WeaponServices::explosionShake = [](float distance, int period, float time) {
        if (CameraGame* cam = current.get()) cam->PingPongSnake(distance, period, time);
    };
    main = GetComponent<engine::Camera>();
    startPosition = transform()->position();
    if (main) {
        const float aspect = main->aspect();
        // A set width fixes the horizontal view and the size follows from the screen shape: width
        // 10 at aspect 1.6 gives 6.25.
        if (width != 0.0f) {
            if (aspect > 0.0f) main->SetOrthographicSize(Mathf::Round(width / aspect * 100.0f) / 100.0f);
        } else {
            width = main->orthographicSize() * aspect;
        }
    }
    // Limits for the camera's centre: walls at 0 and 20 with width 8 give 8 and 12. When the view
    // is wider than the level, moveWallDist turns negative and LateUpdate reports 0.5.
    leftWallPosition = leftWall + width;
    rightWallPosition = rightWall - width;
    moveWallDist = rightWallPosition - leftWallPosition;
}

void CameraGame::Start() { SetEnabled(player != nullptr); }

void CameraGame::OnStartPlayer(engine::Transform* p) {
    player = p;
    SetEnabled(true);
}

void CameraGame::OnDestroy() {
    // Another camera may have taken current in its Awake and must keep it.
    if (current.get() == this) current = nullptr;
}

void CameraGame::ClampPosition(engine::Camera* camera) {
    if (!camera) return;
    widthCurrent = camera->aspect() * camera->orthographicSize();
    engine::Transform* t = camera->transform();
    Vector3 p = t->position();
    p.x = LimitX(p.x, leftWall + widthCurrent, rightWall - widthCurrent, leftWall, rightWall);
    t->SetPosition(p);
}

void CameraGame::Snake(Vector3 distance, float time) {
    // The threshold is a squared length, so distances below about 0.00001 are dropped.
    if (time == 0.0f || distance.sqrMagnitude() < 9.9999994e-11f || !snake) return;
    const bool running = snakeTimer > 0.0f;
    // Successive shots swing the other way.
    auto offset = [running](float d, float runningOffset) {
        // If the running offset is positive, a d of 0.2 gives a new one between -0.2 and -0.1.
        float r;
        if (!running) r = engine::Random::Range(-100.0f, 100.0f);
        else if (runningOffset > 0.0f) r = engine::Random::Range(-100.0f, -50.0f);
        else if (runningOffset < 0.0f) r = engine::Random::Range(50.0f, 100.0f);
        else r = engine::Random::Range(-100.0f, 100.0f);
        return d * r / 100.0f;
    };
    const float x = offset(distance.x, snakeDistance.x);
    const float y = offset(distance.y, snakeDistance.y);
    const float z = distance.z * engine::Random::Range(50.0f, 100.0f) / 100.0f;
    snakeDistance = {x, y, z};
    snakeTotalTime = time;
    // LateUpdate takes the frame's time off before it uses the timer; adding it here lets the
    // shake begin at full strength.
    snakeTimer = time + Time::deltaTime;
}

void CameraGame::PingPongSnake(float distance, int period, float time) {
    if (distance == 0.0f || time == 0.0f || !snake) return;
    const float a = engine::Random::Range(20.0f, 60.0f) * Mathf::Deg2Rad;
    snakeDistance = {std::cos(a) * distance, std::sin(a) * distance, 0};
    snakeTotalTime = time;
    timerPingPong = time + Time::deltaTime;
    periodPingPong = period;
}

void CameraGame::LateUpdate() {
    engine::Transform* t = transform();
    const float dt = Time::deltaTime;

    // Follow.
    positionCamera = startPosition;
    if (player) {
        positionCamera.x = LimitX(player->position().x - slide, leftWallPosition, rightWallPosition, leftWall, rightWall);
    }
    // Written from scratch each frame, so the last frame's shake offset does not pile up.
    t->SetPosition(positionCamera);
    normalDist = moveWallDist > 0.0f ? (positionCamera.x - leftWallPosition) / moveWallDist : 0.5f;

    const float total = snakeTotalTime > 0.0f ? snakeTotalTime : 1.0f;
    // The explosion's back-and-forth.
    if (timerPingPong > 0.0f) {
        // c falls from the period to 0 and p is a triangle wave of it, 0 at even c and 1 at odd.
        // With period 6, half way through c is 3, p is 1 and the offset is the full snakeDistance.
        const float c = timerPingPong / total * static_cast<float>(periodPingPong);
        float m = std::fmod(c, 2.0f);
        if (m < 0.0f) m += 2.0f;
        const float p = Mathf::Clamp01(1.0f - std::fabs(m - 1.0f));
        Vector3 pos = t->position();
        pos.x += snakeDistance.x * (2.0f * p - 1.0f);
        pos.y += snakeDistance.y * (2.0f * p - 1.0f);
        t->SetPosition(pos);
        timerPingPong -= dt;
        // A shot's shake waits meanwhile, as its timer is not counted down.
        return;
    }

    // The shot's tilt and offset.
    if (snakeTimer > 0.0f) {
        snakeTimer -= dt;
        // On the last step the timer is 0 or less, so f is 0 and the tilt ends level.
        const float f = Mathf::Clamp01(snakeTimer / total);
        snakeAngle = snakeDistance.z * f;
        t->SetLocalEulerAngles({0, 0, snakeAngle});
        const Vector3 cam = t->position();
        const Vector3 pl = player ? player->position() : cam;
        // The offset from the player is turned by the tilt angle, so the camera swings around the
        // player. Without a player it is 0 and only the shift remains.
        distanceToPlayer = {cam.x - pl.x, cam.y - pl.y};
        const float a = snakeAngle * Mathf::Deg2Rad;
        const float cs = std::cos(a), sn = std::sin(a);
        Vector3 out{pl.x + distanceToPlayer.x * cs - distanceToPlayer.y * sn,
                    pl.y + distanceToPlayer.x * sn + distanceToPlayer.y * cs, cam.z};
        out.x += snakeDistance.x * f;
        out.y += snakeDistance.y * f;
        t->SetPosition(out);
    }
}

}  // namespace game
