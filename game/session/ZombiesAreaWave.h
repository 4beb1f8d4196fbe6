// Director of a level with waves at walls: passing each wall along the level releases a wave
// from the spawners on its object, each bigger and faster than the last; the level ends when
// the last wall and the finish line are passed and no zombie is left.
#pragma once
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {
class Text;
}

namespace game {

class ManagerZombies;
class ScreenTitleLevel;

class ZombiesAreaWave : public engine::Component {
    ZS_COMPONENT(ZombiesAreaWave)
public:
    engine::Text* numZombies = nullptr;
    std::vector<float> walls;
    float scaleWalls = 1;
    float finishWall = 20;
    float timeCrowd = 40;
    engine::AnimationCurve interval;
    float waveTime = 0;
    std::string sceneComplete;
    ScreenTitleLevel* titleLevel = nullptr;
    engine::Vector3 startLocalPosition{};
    std::vector<ManagerZombies*> managers;
    int currentWall = 0;
    int totalZombies = 0;
    float scaleWall = 0;
    std::vector<float> startTotal, startLimit, startSpeed;
    float timerCounter = 0;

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
