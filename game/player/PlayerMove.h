// Walking the player left and right between two walls from the two move buttons (or keys),
// the fastest walking speed for the highscore checks, and the kick ("StrikeLeg"), whose hit
// test the zombies run while the kick's time window is open.
#pragma once
#include <functional>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Vector.h"
#include "game/Weapon/WeaponHandBase.h"
#include "game/core/MinMaxFloat.h"

namespace engine {
class Animator;
class AudioSource;
class Transform;
}  // namespace engine

namespace game {

class Player;
class TouchButtonPointer;

// FREE: walking turns the player; AIM: walking keeps the facing.
enum class MoveModePlayer { FREE = 0, AIM = 1 };

class PlayerMove : public engine::Component {
    ZS_COMPONENT(PlayerMove)
public:
    enum class Move { NONE = 0, LEFT = 1, RIGHT = 2, STRIKE = 3 };

    static constexpr int maxLegStrike = 2;
    static constexpr float checkSpeedDistance = 5;

    // The kick's hit test over the bodies in reach (the zombies' PlayerStrike): the kicker's
    // transform, at most this many bodies, the kick's id and a callback for each body hit;
    // true when it hit. Installed by the zombies; without one a kick hits nothing.
    using StrikeTest =
        std::function<bool(engine::Transform* player, int maxBodies, float idStrike, const std::function<void()>& onHit)>;
    static inline StrikeTest playerStrike;

    static inline int strikeLegCount = 0;  // kicks made in this scene
    static inline int strikeLegHits = 0;   // kicks that hit (counted by the zombies); never reset

    // ---- editor fields ----
    float leftWall = 0;
    float rightWall = 123;
    float speedMove = 3;
    float speedMax = 6;
    MinMaxFloat legStrikeTimeRange{0.25f, 0.55f};
    engine::ObjectRef<TouchButtonPointer> buttonMoveRight, buttonMoveLeft, buttonStrikeLeg;
    std::string stateMove, stateMoveFree, stateMoveBack, stateStand;
    MoveModePlayer modeMove = MoveModePlayer::FREE;
    engine::AudioClipPtr soundLeg, soundHitLeg;
    engine::ObjectRef<engine::AudioSource> sound;
    WeaponEvent<> onMoveStart, onMoveStop, onLegStrike;
    engine::ObjectRef<engine::Animator> animator;

    // ---- run-time ----
    Move move = Move::NONE;
    Move waitMove = Move::NONE;
    float timeMarkSprite = 0;  // time of the current kick: its id
    float strikeLegTime = 0;
    engine::ObjectRef<Player> player;
    engine::Vector3 startSpeedCheckPosition{};
    float startTimeMove = 0;
    float lastMaxSpeed = 0;
    engine::Vector3 localScale{1, 1, 1};
    bool unlockButtonLeg = false;
    bool updateHitStrike = false;
    bool playSoundHit = true;

    void MoveLeft();
    void MoveRight();
    void MoveStop();
    void PlayStrikeLeg();
    void OnHitStrikeZombie();
    void BlockStrikeLeg(float frames, float speedAnimation);
    void UnlockStrikeLeg();
    void SwitchMoveMode(MoveModePlayer mode);
    void CrossFade(const std::string& state);

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnCloned(const engine::CloneMap& map) override;
    bool CallMethod(std::string_view name, const engine::MethodArg& arg) override;

private:
    void StartMove(Move direction);
    // Plays a state from its start when the animator has it.
    void PlayState(const std::string& state);
    bool listenersAdded_ = false;
};

// A second player's settings holder; no behaviour.
class PlayerMultiplayer : public engine::Component {
    ZS_COMPONENT(PlayerMultiplayer)
public:
    engine::Transform* hands = nullptr;
    float speedMove = 0;
};

}  // namespace game
