// The zombie spawner: it releases the zombies of one wave or room into the scene. Its types
// carry shares that are scaled to the zombies still to come; each release draws a type by
// weighted bands, places the copy at one of the spawn points with a small random shift, sets
// its speed, aggression and frame-time cap, and keeps the number on stage below a limit.
// Releases follow an absolute list of times built from a curve, or one fixed period. Spawners
// on one object know each other and hand over stage room when one runs out.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/math/Vector.h"

namespace game {

class Entity;
class ZombieInHome;

// A zombie template: a prefab whose root carries the zombie; each copy is built afresh.
using ZombieTemplate = engine::Prefab;

// One zombie type of a spawner.
struct ZombieWithCharacter {
    std::string name;
    float priority = 0;          // ordinary zombies of the type still to come
    float hardPriority = 0;      // hard-variant zombies still to come
    ZombieTemplate zombie;       // template
    ZombieTemplate hardVatiant;  // template or none (empty)
    float rangeMin = 0, rangeMax = 0, rangeHardWall = 0;
    float startPriority = 0;  // the share set for the type
};

class ManagerZombies : public engine::Component {
    ZS_COMPONENT(ManagerZombies)
public:
    static constexpr int kBreakLegSlots = 20;

    // ---- configuration, declaration order ----
    float timeStart = 0;
    std::vector<float> intervals;
    float intervalMix = 0.75f;
    int limitOnStage = 7;
    int total = 1000;
    bool randomEntity = true;
    bool lastRandom = false;
    std::vector<ZombieWithCharacter> zombies;
    float scaleSpeedMove = 1;
    float scaleSpeedMoveMax = 1;
    float aggressionScale = 0;
    float maxDeltaTime = 0;
    int fastZombieStep = 0;
    int randomSlideStep = 0;
    bool randomPosition = true;
    std::vector<engine::Vector2> positions;
    float periodWallScale = 1;
    float hardPriorityScale = 0;
    int numBreakLeg = -5;
    engine::Event<ZombieInHome*> onAddNewZombie;

    // ---- run-time ----
    int numAttack = 0;
    float timerAdd = 0;
    float priorityTotal = 0;
    float scaleSpeedMoveMin = 1;
    int currentPosition = 0;
    int currentInterval = 0;
    float intervalOnce = -1;
    int noRagdollStand = 0;
    std::vector<ManagerZombies*> managers;
    engine::ObjectRef<ZombieInHome> newZombie;
    engine::Vector2 position{};
    float startTotal = 0;
    static inline const ZombieTemplate* zombieTemplate = nullptr;  // chosen by the last draw
    std::array<int, kBreakLegSlots> zombieBreakLeg{};
    float lerpToHardZombieLast = 0;

    int totalAlive() const { return numAttack + total; }
    int aliveSceneTotal() const;

    void UpdateZombieTypeList(int total, float lerpToHardZombie);
    void UpdateZombieTypeList(int total) { UpdateZombieTypeList(total, lerpToHardZombieLast); }
    void UpdateZombieTypeListHard(float lerpToHardZombie) { UpdateZombieTypeList(total, lerpToHardZombie); }
    void CreateEntity();
    engine::Vector3 GetNewRandomPosition(engine::Vector2 point) const;
    void UpdateIntervals(float timeStart, float timeCrowd, const engine::AnimationCurve& intervalLine);
    void ResetIntervalOnce(float timeStart, float timeInterval);
    void RemoveZombie(Entity* zombie);
    void OnZombieDeath(Entity* zombie);
    void OnZombieDestroy(Entity* zombie);
    void OnSwitchStandBreakLeg(Entity* zombie);

    // The template the weighted draw picks (first part of a release); also updates the counts.
    const ZombieTemplate* DrawTemplate();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace game
