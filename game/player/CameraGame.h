// The level camera: it follows the player horizontally between the level's walls, tells the
// parallax backgrounds where it stands between them (normalDist), and plays the tilt-and-offset
// shake of shots (Snake) and the back-and-forth shake of explosions (PingPongSnake).
#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace game {

class CameraGame : public engine::Component {
    ZS_COMPONENT(CameraGame)
public:
    static inline engine::ObjectRef<CameraGame> current;
    static inline float normalDist = 0;
    static inline bool snake = true;  // option "cameraSnake"

    float width = 10;  // half the view's width in world units; 0: taken from the camera
    float slide = 0;   // the camera stands this far left of the player
    float leftWall = 0, rightWall = 20;
    float leftWallPosition = 0, rightWallPosition = 0;
    float moveWallDist = 0;
    engine::Camera* main = nullptr;
    engine::Transform* player = nullptr;
    engine::Vector3 startPosition{};
    float snakeTotalTime = 1;
    float snakeTimer = 0;
    float timerPingPong = 0;
    int periodPingPong = 6;
    engine::Vector3 snakeDistance{};
    engine::Vector3 positionCamera{};
    engine::Vector2 distanceToPlayer{};
    float snakeAngle = 0;
    float widthCurrent = 0;

    void OnStartPlayer(engine::Transform* player);
    void Snake(engine::Vector3 distance, float time);
    void PingPongSnake(float distance, int period, float time);
    void ClampPosition(engine::Camera* camera);

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace game
