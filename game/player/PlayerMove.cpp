/*
 * Runs a small state machine for walking and kicking, driven by button events and advanced in
 * Update. One field holds the current action and waitMove the direction still held, so a walk can
 * resume after a kick interrupts it. Update moves the player, tests the kick for hits, ends it by
 * animation time, then clamps the position and samples walking speed. Button handlers are
 * registered in Start under this object as owner and removed in OnDestroy.
 */
#include "game/player/PlayerMove.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "game/UI/TouchButtonPointer.h"
#include "game/player/Player.h"

namespace game {

using engine::Time;

namespace {
void Paint(TouchButtonPointer* b, bool pressed) {
    if (!b) return;
    if (engine::Image* img = b->image.get()) img->color = pressed ? b->pressedColor : b->normalColor;
}
}  // namespace

void PlayerMove::OnCloned(const engine::CloneMap& map) {
    sound = map.Remap(sound);
    animator = map.Remap(animator);
    player = map.Remap(player);
    // The clone must register handlers of its own in Start, since the existing ones capture the
    // source object.
    listenersAdded_ = false;
}

bool PlayerMove::CallMethod(std::string_view name, const engine::MethodArg& arg) {
    if (name == "UnlockStrikeLeg") {
        UnlockStrikeLeg();
        return true;
    }
    if (name == "PlayStrikeLeg") {
        PlayStrikeLeg();
        return true;
    }
    if (name == "MoveLeft") {
        MoveLeft();
        return true;
    }
    if (name == "MoveRight") {
        MoveRight();
        return true;
    }
    if (name == "MoveStop") {
        MoveStop();
        return true;
    }
    return Component::CallMethod(name, arg);
}

void PlayerMove::Start() {
    strikeLegCount = 0;
    startSpeedCheckPosition = transform()->position();
    startTimeMove = Time::time;
    // The player is looked up afresh, while a sound or animator already assigned is kept.
    player = GetComponent<Player>();
    if (!sound) sound = GetComponent<engine::AudioSource>();
    if (!animator) animator = GetComponent<engine::Animator>();
    if (listenersAdded_) return;
    listenersAdded_ = true;
    TouchButtonPointer* left = buttonMoveLeft.get();
    TouchButtonPointer* right = buttonMoveRight.get();
    // Walking handlers need both buttons; with just one set, neither is connected. The kick button
    // is independent of them.
    if (left && right) {
        left->pointerDown.baseEvent.Add([this] { MoveLeft(); }, this);
        right->pointerDown.baseEvent.Add([this] { MoveRight(); }, this);
        left->pointerUp.baseEvent.Add([this] { MoveStop(); }, this);
        right->pointerUp.baseEvent.Add([this] { MoveStop(); }, this);
    }
    if (TouchButtonPointer* kick = buttonStrikeLeg.get())
        kick->pointerDown.baseEvent.Add([this] { PlayStrikeLeg(); }, this);
}

void PlayerMove::PlayState(const std::string& state) {
    if (animator && !state.empty()) animator->Play(state, -1, 0.0f);
}

void PlayerMove::StartMove(Move direction) {
    const bool left = direction == Move::LEFT;
    Paint(left ? buttonMoveLeft.get() : buttonMoveRight.get(), true);
    // Recorded before the check below, so a press during a kick or while disabled is remembered,
    // and Update starts that walk once no action is running.
    waitMove = direction;
    if (!enabled() || move != Move::NONE) return;
    move = direction;
    if (modeMove == MoveModePlayer::AIM) {
        if (animator) {
            const std::string& s = left ? stateMoveBack : stateMove;
            if (!s.empty()) animator->Play(s);
        }
    } else {
        if (animator && !stateMoveFree.empty()) animator->Play(stateMoveFree);
        engine::Vector3 s = transform()->localScale();
        // Taking the absolute value first makes the facing depend on the direction alone, so
        // repeated left starts do not flip the player back. The saved copy gives Update the sign
        // of its step.
        s.x = left ? -std::fabs(s.x) : std::fabs(s.x);
        transform()->SetLocalScale(s);
        localScale = s;
    }
    if (player) player->OnStartMove();
    onMoveStart.Invoke();
}

void PlayerMove::MoveLeft() { StartMove(Move::LEFT); }
void PlayerMove::MoveRight() { StartMove(Move::RIGHT); }

void PlayerMove::MoveStop() {
    TouchButtonPointer* left = buttonMoveLeft.get();
    // Without a left button and its image nothing is reset, not even waitMove.
    if (!left || !left->image) return;
    // Fires even if no walk was running, because OnDisable and PlayStrikeLeg also come through
    // here.
    onMoveStop.Invoke();
    Paint(left, false);
    Paint(buttonMoveRight.get(), false);
    waitMove = Move::NONE;
    // A kick in progress is not cut short; releasing a move button only clears the held direction.
    if (move == Move::LEFT || move == Move::RIGHT) {
        move = Move::NONE;
        PlayState(stateStand);
    }
}

void PlayerMove::Update() {
    const float dt = Time::deltaTime;
    engine::Transform* t = transform();
    bool skipEndCheck = false;

    if (move == Move::LEFT || move == Move::RIGHT) {
        // A step on a 0.001 grid.
        const float step = std::floor(speedMove * localScale.x * dt * 1000.0f) * 0.001f;
        // At speed 3, scale 1 and a frame of 0.0167 seconds, 50.1 thousandths are floored to a
        // step of 0.05.
        t->Translate(t->right() * step);
    } else if (move == Move::STRIKE) {
        // The kick's window.
        strikeLegTime = animator ? animator->GetCurrentAnimatorStateInfo(0).normalizedTime : 1.0f;
        // The test repeats each frame inside the window until something is hit, then stays off
        // until the next kick, so one kick lands in one frame only.
        if (updateHitStrike && legStrikeTimeRange.Hit(strikeLegTime) && playerStrike) {
            if (playerStrike(t, maxLegStrike, timeMarkSprite, [this] { OnHitStrikeZombie(); })) {
                updateHitStrike = false;
                skipEndCheck = true;
            }
        }
        // The kick ends after three quarters of its animation. Without an animator the time reads
        // 1, which is already past that point. A frame that scored a hit leaves the ending to a
        // later Update.
        if (!skipEndCheck && strikeLegTime > 0.75f) {
            if (player) player->PlayAngleWeaponMove(10, 0.1f);
            move = Move::NONE;
            Paint(buttonStrikeLeg.get(), false);
        }
    } else if (waitMove == Move::LEFT || waitMove == Move::RIGHT) {
        // A held move button walks again.
        StartMove(waitMove);
    }

    // Between the walls.
    engine::Vector3 p = t->position();
    // Ordering the walls first lets them be given either way round; std::clamp requires its low
    // bound not to exceed the high one.
    const float x = std::clamp(p.x, std::min(leftWall, rightWall), std::max(leftWall, rightWall));
    if (x != p.x) {
        p.x = x;
        t->SetPosition(p);
    }

    // The fastest walk over checkSpeedDistance.
    if (move != Move::NONE) {
        // Speed is sampled once more than 5 units separate the player from the last mark: taking
        // 1.25 seconds gives 4. The nominal 5 is used rather than the slightly longer real
        // distance.
        const engine::Vector3 now = t->position();
        if ((now - startSpeedCheckPosition).magnitude() > checkSpeedDistance) {
            const float seconds = Time::time - startTimeMove;
            // No time passed (a jump within one frame): nothing to measure.
            if (seconds > 0.0f) lastMaxSpeed = std::max(lastMaxSpeed, checkSpeedDistance / seconds);
            startSpeedCheckPosition = now;
            startTimeMove = Time::time;
        }
    }
}

void PlayerMove::PlayStrikeLeg() {
    if (move == Move::STRIKE || !enabled()) return;
    Paint(buttonStrikeLeg.get(), true);
    // A move button still held walks on after the kick.
    const Move held = waitMove;
    MoveStop();
    waitMove = held;
    // Needed because MoveStop returns early when there is no left button, leaving the walk state
    // set.
    if (move == Move::LEFT || move == Move::RIGHT) move = Move::NONE;
    if (player) {
        player->PlayAngleWeaponMove(-10, 0.1f);
        const float length = animator ? animator->GetCurrentAnimatorStateInfo(0).length : 0.0f;
        player->weaponDisableTime = 0.75f * length;
    }
    if (animator) {
        animator->Play("StrikeLeg", -1, 0.0f);
        // Evaluates the animator at once so that Update next reads the kick's own time; a late
        // time from the previous state would end the kick immediately.
        animator->Update(Time::deltaTime);
    }
    move = Move::STRIKE;
    updateHitStrike = true;
    timeMarkSprite = Time::time;
    if (sound && soundLeg) sound->PlayOneShot(soundLeg);
    playSoundHit = true;
    ++strikeLegCount;
    onLegStrike.Invoke();
}

void PlayerMove::OnHitStrikeZombie() {
    // The callback comes for each body hit, up to two, but the sound plays once per kick.
    // PlayStrikeLeg arms it again.
    if (!playSoundHit) return;
    playSoundHit = false;
    if (sound && soundHitLeg) sound->PlayOneShot(soundHitLeg);
}

void PlayerMove::BlockStrikeLeg(float frames, float speedAnimation) {
    TouchButtonPointer* kick = buttonStrikeLeg.get();
    // A button that is already hidden is left alone, so a second block neither restarts nor
    // lengthens the wait.
    if (!kick || !kick->gameObject()->activeSelf()) return;
    kick->gameObject()->SetActive(false);
    // A clip without a frame rate unlocks at the next frame.
    const float delay = speedAnimation > 0.0f ? std::floor(frames * 0.5f / speedAnimation * 1000.0f) / 1000.0f : 0.0f;
    // Half the frames at the given rate: 30 frames at 30 make 0.5 seconds, cut to whole
    // milliseconds.
    Invoke("UnlockStrikeLeg", std::max(delay, 0.0f));
    unlockButtonLeg = true;
}

void PlayerMove::UnlockStrikeLeg() {
    TouchButtonPointer* kick = buttonStrikeLeg.get();
    // Calls before the first block do nothing, as unlockButtonLeg starts false.
    if (!kick || !unlockButtonLeg) return;
    kick->gameObject()->SetActive(true);
    // An early unlock drops the pending timer, which could otherwise show the button again during
    // a later block.
    CancelInvoke("UnlockStrikeLeg");
}

void PlayerMove::SwitchMoveMode(MoveModePlayer mode) { modeMove = mode; }

void PlayerMove::CrossFade(const std::string& state) {
    // Blends over 0.1 seconds, unlike PlayState, which jumps to the start of the state.
    if (animator && !state.empty()) animator->CrossFadeInFixedTime(state, 0.1f);
}

void PlayerMove::OnDestroy() {
    for (TouchButtonPointer* b : {buttonMoveLeft.get(), buttonMoveRight.get(), buttonStrikeLeg.get()}) {
        if (!b) continue;
        // The handlers hold a raw pointer to this object, so a button that outlives it would
        // otherwise call into freed memory.
        b->pointerDown.baseEvent.RemoveOwner(this);
        b->pointerUp.baseEvent.RemoveOwner(this);
    }
}

void PlayerMove::OnDisable() {
    CancelInvoke();
    MoveStop();
}

}  // namespace game
