// Director of the random-weapon level: the spawners on its object release over a time span
// scaled by the start screen's density; walking right from the start makes them come and move
// faster. "CheckAlive" ends the level when no zombie is left; the game's result goes to the
// random-weapon start screen's record.
#pragma once
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {
class AudioSource;
class Text;
class Transform;
}  // namespace engine

namespace game {

class ManagerZombies;
class ScreenTitleLevel;

class ZombiesRandomWeapon : public engine::Component {
    ZS_COMPONENT(ZombiesRandomWeapon)
public:
    float timeCrowd = 120;
    engine::AnimationCurve interval;
    float wallRoom = 20;
    std::string sceneResult;
    ScreenTitleLevel* titleLevel = nullptr;
    engine::Text* numZombies = nullptr;
    engine::AudioSource* audioBackground = nullptr;
    engine::Vector2 localPosition{};
    engine::Transform* player = nullptr;
    std::vector<ManagerZombies*> managers;
    std::vector<float> startMinSpeed;
    engine::Vector3 startPosition{};
    float wallPeriodScale = 1;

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
