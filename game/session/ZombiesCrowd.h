// Director of a level with one growing crowd that moves with the player: the spawners on its
// object release over a time span, getting faster with time and with the distance walked;
// "CheckAlive" ends the level when no zombie is left.
#pragma once
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

namespace game {

class ManagerZombies;
class ScreenTitleLevel;

class ZombiesCrowd : public engine::Component {
    ZS_COMPONENT(ZombiesCrowd)
public:
    engine::Transform* playerContainer = nullptr;
    float timeCrowd = 120;
    engine::AnimationCurve interval;
    float wallRoom = 10;
    std::string sceneComplete;
    ScreenTitleLevel* titleLevel = nullptr;
    engine::Text* numZombies = nullptr;
    std::vector<ManagerZombies*> managers;
    std::vector<float> startMinSpeed;
    engine::Vector3 startPosition{};
    float scaleTimer = 1;
    float currentTimerCrowd = 0;
    float markDistTimer = 0;

    void CheckAlive();
    void OnDeathPlayer();
    void LoadScene();
    void ExitGameMode();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnCloned(const engine::CloneMap& map) override;
    bool CallMethod(std::string_view name, const engine::MethodArg& arg) override;
};

}  // namespace game
