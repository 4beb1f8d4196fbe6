// Director of a forest level of a run: one spawner on its object is driven by the noise the
// player makes (shots raise a meter that decays), short x ranges of the path each call one
// zombie when the player does their action there, passing a wall calls one, and the scene's
// zombie triggers are thinned and given kinds by the level's depth in the run. When every wall
// is passed the spawner stops and the exit door passes the level.
#pragma once
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Engine.h"
#include "game/Scene/TriggerPlayerArea.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class InteractionArea;
class ManagerZombies;
class TriggerZombie;
class WeaponHandBase;

struct ForestRangeTrigger {
    float leftWall = 0, rightWall = 0;
    TriggerPlayerArea::PlayerAction playerAction = TriggerPlayerArea::PlayerAction::Any;
    bool IsHitToRange(float positionX) const {
        return leftWall != rightWall && leftWall <= positionX && positionX <= rightWall;
    }
    void Reset() { leftWall = rightWall = 0; }
};

class ForestGameManager : public engine::Component {
    ZS_COMPONENT(ForestGameManager)
public:
    std::vector<float> walls;
    std::vector<ForestRangeTrigger> triggers;
    int wallNumZombies = 2;
    std::vector<engine::Prefab> zombies;
    std::vector<engine::Prefab> fastBackZombies;
    int walkRandomZombie = 2;
    float testCorridor = 0;
    float maxCorridor = 5;
    engine::ObjectRef<engine::Image> noiseIndicator;
    float lastTimeUpdate = 0;
    engine::ObjectRef<engine::Text> noiseScaleText;
    engine::AnimationCurve noiseScaleSignalCurve =
        engine::AnimationCurve::Polyline({{0, 0}, {0.3f, 1}, {1.6f, 1}, {2.2f, 0}});
    float noiseMaxValue = 10;
    float noiseDownTime = 5;
    float noiseValue = 0;
    float noiseScale = 1;
    engine::AnimationCurve intervalOnceCurve = engine::AnimationCurve::Linear(0, 120, 1, 0);
    int maxAttackCrowdZombie = 6;
    int startAttackNumZombie = 0;
    float startCrowdSize = 0;
    std::string sceneGameOver;
    engine::ObjectRef<ManagerZombies> crowdManager;
    std::vector<engine::ObjectRef<TriggerZombie>> glassWallTrigger;
    int currentWall = 0;
    float corridorLerp = 0;
    bool finished = false;  // the level's end is recorded once

    void OnPlayerAction(TriggerPlayerArea::PlayerAction eventType);
    void OnShotWeapon(WeaponHandBase* weapon);
    void AddNoise(float addValue);
    engine::Prefab GetRandomZombie(int currentIndex, float arrayLength) const;
    void Finish();
    void OnOpenExitDoor(InteractionArea* area);
    void LoadScene();
    void OnDeathPlayer();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    bool CallMethod(std::string_view name, const engine::MethodArg& arg) override;

private:
    engine::Routine ShowNoiseScale(std::string text);
    void Refresh();
};

}  // namespace game
