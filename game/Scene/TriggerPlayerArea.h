// A proximity trigger: fires once when the player is within its radius and does a chosen
// action (stops or starts walking, kicks, reloads, switches, swings or fires the weapon), or
// for `Any` simply when he is near. Firing tells the other components of its object
// (ITriggerPlayerArea); only a new SetPlayerEvent arms it again.
#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace game {

class TriggerPlayerArea;
class WeaponHandBase;

struct ITriggerPlayerArea {
    virtual ~ITriggerPlayerArea() = default;
    virtual void OnTouchArea(TriggerPlayerArea* area) = 0;
};

class TriggerPlayerArea : public engine::Component {
    ZS_COMPONENT(TriggerPlayerArea)
public:
    enum class PlayerAction {
        Any = 0,
        WalkStop = 1,
        WalkStart = 2,
        LegStrike = 3,
        WeaponReload = 4,
        WeaponSwitch = 5,
        WeaponRotate = 6,
        WeaponShot = 7,
        Random = 8,
        Disable = 9,
    };

    engine::Vector3 localPosition;
    float radius = 3.5f;
    PlayerAction playerEvent = PlayerAction::Any;
    float time = 0;
    float timeFreeze = 0;
    float activationTimer = 0;
    float nextActivationTime = 0;

    static inline const std::array<PlayerAction, 7> randomList = {
        PlayerAction::Any,          PlayerAction::WalkStop,     PlayerAction::WalkStart, PlayerAction::LegStrike,
        PlayerAction::WeaponReload, PlayerAction::WeaponSwitch, PlayerAction::WeaponShot};
    static inline engine::Vector2 distToPlayer{1000, 1000};

    engine::Vector3 globalPosition() const;

    void SetPlayerEvent(PlayerAction e);
    void SetRandomPlayerEvent();
    void RemoveFromPlayerEvent();
    void Activate();
    void Activate(WeaponHandBase* weapon);
    void Activate(bool condition);
    void Disable();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool listening_ = false;
};

// Switches the next trigger of a chain on once the player has walked away from this one.
class TriggerPlayerNextArea : public engine::Component, public ITriggerPlayerArea {
    ZS_COMPONENT(TriggerPlayerNextArea)
public:
    engine::ObjectRef<TriggerPlayerArea> areaEnable;
    float timeActivation = 4.5f;
    float radius = 1.5f;

    void Start() override;
    void OnTouchArea(TriggerPlayerArea* area) override;
    void OnCloned(const engine::CloneMap& map) override { areaEnable = map.Remap(areaEnable); }

private:
    engine::Routine WaitPlayerAway(engine::ObjectRef<TriggerPlayerArea> area);
};

}  // namespace game
