// Director of the saving-people level: living persons run from the right past the player to
// the left edge of the view while zombies come from the same spawners. A person who leaves
// the view is saved and counts one point; a person's death zooms the camera onto the body in
// slow motion and closes the level 3 s of real time later, as the player's death does (without
// the zoom). When nothing is alive or left to spawn the completion title closes the level. The
// result recorded is the number of people saved; with nobody saved nothing is recorded.
#pragma once
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {
class Canvas;
class Text;
class Transform;
}  // namespace engine

namespace game {

class ManagerZombies;
class ScreenTitleLevel;
class ZombieInHome;

class GameSavingPeople : public engine::Component {
    ZS_COMPONENT(GameSavingPeople)
public:
    // The director of the current level; weak, and cleared when that director goes.
    static inline engine::ObjectRef<GameSavingPeople> scene;

    float timeCrowd = 120;
    engine::AnimationCurve interval;
    float roomRightWall = 10;
    std::string sceneComplete;
    // Loaded instead of sceneComplete while a run with lives goes on after the level.
    std::string sceneReplay;
    ScreenTitleLevel* titleLevel = nullptr;
    engine::Text* scoresCurrent = nullptr;
    std::vector<ManagerZombies*> managers;
    engine::Vector3 startPosition{};
    float timerLoadScene = 0;  // seconds of real time; 0 = not running
    engine::ObjectRef<ZombieInHome> deadPerson;
    float timerCamera = 1.5f;
    engine::Vector3 startCamPosition{}, targetCamPosition{};
    float startCameraSize = 0, targetCameraSize = 4.5f;
    float startTimeScale = 1, targetTimeScale = 0.25f;
    engine::ObjectRef<engine::Canvas> canvas;
    int numAliveScores = 0;
    float wallPeriodScale = 1;

    // The x beyond which a person has left the view: the camera's x - its half width - 2.
    float roomLeftWall() const;
    void OnSavedPerson();
    void OnDeathPeople(ZombieInHome* zombie);
    void OnDeathPlayer();
    void CheckAlive();
    void LoadScene();
    void ExitGameMode();

    bool closing() const { return closing_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnCloned(const engine::CloneMap& map) override;
    bool CallMethod(std::string_view name, const engine::MethodArg& arg) override;

private:
    void StepDeathZoom();

    engine::ObjectRef<engine::Transform> player_;
    bool personDied_ = false;
    bool closing_ = false;
    bool loaded_ = false;
    bool recorded_ = false;
};

}  // namespace game
