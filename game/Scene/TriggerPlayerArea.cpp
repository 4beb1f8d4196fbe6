/*
 * Turns a player action, or his mere presence, into a single OnTouchArea call on the trigger's
 * object. SetPlayerEvent subscribes to one event of the player or his mover, while Any is polled
 * from Update; both ways lead to Activate, which tests the distance, runs an optional delay and
 * then fires. After firing, the trigger unsubscribes and disables itself. TriggerPlayerNextArea
 * receives such a call and switches on another trigger once the player has gone far enough.
 */
#include "game/Scene/TriggerPlayerArea.h"

#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "game/Scene/InteractionArea.h"
#include "game/player/Player.h"
#include "game/player/PlayerMove.h"

namespace game {

using engine::Time;

namespace {

// The player the triggers test: the use areas' player, else the one on stage.
Player* TriggerPlayer() {
    if (Player* p = InteractionArea::player.get()) return p;
    return Player::onStage.get();
}

}  // namespace

engine::Vector3 TriggerPlayerArea::globalPosition() const { return transform()->TransformPoint(localPosition); }

void TriggerPlayerArea::Start() { SetPlayerEvent(playerEvent); }

// The old subscription goes first, so a trigger listens for one action at a time. Without a player
// or mover nothing is subscribed and listening_ stays false.
void TriggerPlayerArea::SetPlayerEvent(PlayerAction e) {
    SetEnabled(true);
    RemoveFromPlayerEvent();
    playerEvent = e;
    if (e == PlayerAction::Any) return;
    // A listened action gets a random minimum delay: a time of 0 becomes 0.3, say, while 2 stays
    // 2. The result is kept in the field. Any returns before this and keeps its time as set.
    time = std::max(engine::Random::Range(0.25f, 0.5f), time);
    Player* p = TriggerPlayer();
    PlayerMove* mover = p ? p->mover() : nullptr;
    engine::ObjectRef<TriggerPlayerArea> self(this);
    // The callbacks go through an ObjectRef, so a call that arrives after the component is gone
    // does nothing.
    auto onMove = [self] {
        if (self) self->Activate();
    };
    auto onWeapon = [self](WeaponHandBase* w) {
        if (self) self->Activate(w);
    };
    switch (e) {
        case PlayerAction::WalkStop:
            if (mover) mover->onMoveStop.Add(onMove, this), listening_ = true;
            break;
        case PlayerAction::WalkStart:
            if (mover) mover->onMoveStart.Add(onMove, this), listening_ = true;
            break;
        case PlayerAction::LegStrike:
            if (mover) mover->onLegStrike.Add(onMove, this), listening_ = true;
            time = 0.25f;
            break;
        case PlayerAction::WeaponReload:
            if (p) p->onReloadPlaySound.Add(onWeapon, this), listening_ = true;
            break;
        case PlayerAction::WeaponSwitch:
            if (p) p->onSwitchWeapon.Add(onWeapon, this), listening_ = true;
            break;
        case PlayerAction::WeaponRotate:
            if (p) p->onAimWeapon.Add(onWeapon, this), listening_ = true;
            break;
        case PlayerAction::WeaponShot:
            if (p) p->onShotWeapon.Add(onWeapon, this), listening_ = true;
            break;
        // randomList does not contain Random, so the nested SetPlayerEvent goes one level deep and
        // replaces playerEvent with the action drawn.
        case PlayerAction::Random: SetRandomPlayerEvent(); break;
        case PlayerAction::Disable: break;
        default: playerEvent = PlayerAction::Any; break;
    }
}

void TriggerPlayerArea::SetRandomPlayerEvent() {
    RemoveFromPlayerEvent();
    SetPlayerEvent(randomList[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(randomList.size())))]);
}

// Which event was joined is not recorded, so this owner is removed from all seven.
void TriggerPlayerArea::RemoveFromPlayerEvent() {
    if (!listening_) return;
    listening_ = false;
    if (Player* p = TriggerPlayer()) {
        p->onReloadPlaySound.RemoveOwner(this);
        p->onSwitchWeapon.RemoveOwner(this);
        p->onAimWeapon.RemoveOwner(this);
        p->onShotWeapon.RemoveOwner(this);
        if (PlayerMove* m = p->mover()) {
            m->onMoveStop.RemoveOwner(this);
            m->onMoveStart.RemoveOwner(this);
            m->onLegStrike.RemoveOwner(this);
        }
    }
}

void TriggerPlayerArea::Update() {
    if (activationTimer != 0) {
        activationTimer -= Time::smoothDeltaTime;
        // A timer that has run out stays below zero and the test repeats on each update, so a
        // player who left during the delay still sets the trigger off when he comes back into
        // range.
        if (activationTimer < 0) Activate();
    } else if (Time::frameCount % 4 == 0 && playerEvent == PlayerAction::Any) {
        Activate();
    }
}

void TriggerPlayerArea::Activate() {
    Player* p = TriggerPlayer();
    if (!p) return;  // no player in this scene: nothing to reach
    const engine::Vector3 d = p->transform()->position() - globalPosition();
    // Only x and y count towards the distance. The field is static and holds the result of
    // whichever trigger tested last.
    distToPlayer = {d.x, d.y};
    Activate(enabled() && distToPlayer.magnitude() <= radius);
}

void TriggerPlayerArea::Activate(WeaponHandBase*) { Activate(); }

void TriggerPlayerArea::Activate(bool condition) {
    if (!condition || nextActivationTime > Time::time || activationTimer > 0) return;
    // The timer is 0 when idle, positive while counting and negative once run out. With time 0.4
    // the first passing test only starts the countdown, and a passing test after it fires; with
    // time 0 the first one fires at once.
    if (activationTimer == 0 && time != 0) {
        activationTimer = time;
        return;
    }
    engine::ObjectRef<TriggerPlayerArea> self(this);
    engine::ExecuteEvents::Execute<ITriggerPlayerArea>(gameObject(),
                                                       [this](ITriggerPlayerArea& h) { h.OnTouchArea(this); });
    // A handler may have destroyed this component, so the reference is checked before a member is
    // touched again.
    if (!self) return;
    activationTimer = 0;
    nextActivationTime = Time::time + timeFreeze;
    RemoveFromPlayerEvent();
    playerEvent = PlayerAction::Disable;
    SetEnabled(false);
}

void TriggerPlayerArea::Disable() {
    RemoveFromPlayerEvent();
    playerEvent = PlayerAction::Disable;
    SetEnabled(false);
}

void TriggerPlayerArea::OnDestroy() { RemoveFromPlayerEvent(); }

void TriggerPlayerNextArea::Start() {
    if (TriggerPlayerArea* a = areaEnable.get()) a->gameObject()->SetActive(false);
}

void TriggerPlayerNextArea::OnTouchArea(TriggerPlayerArea* area) {
    TriggerPlayerArea* next = areaEnable.get();
    if (!next || next->gameObject()->activeSelf() || !area) return;
    StartCoroutine(WaitPlayerAway(area));
}

// The area comes as an ObjectRef and is looked up again after each wait, because it may be
// destroyed meanwhile; the next area then stays off. The distance is measured from the area that
// fired, and polling goes on while there is no player.
engine::Routine TriggerPlayerNextArea::WaitPlayerAway(engine::ObjectRef<TriggerPlayerArea> area) {
    co_await engine::WaitForSeconds{timeActivation};
    while (true) {
        Player* p = TriggerPlayer();
        TriggerPlayerArea* a = area.get();
        if (!a) co_return;
        if (p && (p->transform()->position() - a->globalPosition()).magnitude() > radius) {
            if (TriggerPlayerArea* next = areaEnable.get()) next->gameObject()->SetActive(true);
            engine::Object::Destroy(this);
            co_return;
        }
        co_await engine::WaitForSeconds{0.2f};
    }
}

}  // namespace game
