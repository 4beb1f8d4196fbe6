// Director of a numbered level (room or corridor) of a run: the room number scales the
// spawners on its object towards the hardest mix, the zombies left alive may be carried into
// the next attempt, "CheckAlive" watches for a clear, and the level hands its result to the
// run (NextCorridor or GameOver) before it loads the next scene.
#pragma once
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/math/Vector.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

namespace game {

class ManagerZombies;
class Player;
class ScreenTitleLevel;
class ZombieInHome;

class ZombiesInRoom : public engine::Component {
    ZS_COMPONENT(ZombiesInRoom)
public:
    enum class ScoresMode { Hits = 0, Kills = 1 };

    engine::Transform* container = nullptr;
    int room = 0;
    int roomMax = 15;
    int zombiesMax = 50;
    float wallRoom = 10;
    engine::Vector3 startPosition{};
    float timeCrowd = 120;
    engine::AnimationCurve interval;
    std::string sceneReplay;
    std::string sceneGameOver;
    ScreenTitleLevel* titleLevel = nullptr;
    engine::Text* numZombies = nullptr;
    bool saveZombiesNum = false;
    std::vector<engine::Prefab> firstZombie;  // zombie templates
    std::vector<ManagerZombies*> managers;
    engine::Vector3 vec{};
    Player* player = nullptr;
    float crowdScale = 0;
    float wallPeriodScale = 0;
    float totalStart = 0;
    std::string gameMode;

    // ---- class-wide ----
    static inline float scaleInterval = 1;
    static inline const char separator = ',';
    static inline std::vector<int> leftTotal;
    // The zombies left alive per spawner as text: "3,0,5".
    static std::string currentNum();
    // A piece that is not a whole number counts as 0; parsing stops at the first empty piece.
    static void SetCurrentNum(const std::string& value);

    void CheckAlive();
    void OnDeathPlayer();
    void LoadScene();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focus) override;
    void OnApplicationPause(bool pause) override;
    void OnCloned(const engine::CloneMap& map) override;
    bool CallMethod(std::string_view name, const engine::MethodArg& arg) override;
};

}  // namespace game
