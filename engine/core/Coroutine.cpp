/*
 * Each wait writes its kind and its starting stamp or due time into the sequence's CoroutineState,
 * which the engine's passes read to decide when to resume. Nested routines hand control straight
 * from frame to frame by returning the handle to run next, and `current` follows the innermost
 * one.
 */
#include "engine/core/Coroutine.h"

#include "engine/core/Engine.h"
#include "engine/time/Time.h"

namespace engine {

bool CoroutineHandle::IsRunning() const { return state_ && !state_->finished; }

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    if (p.parent) {
        if (p.state) p.state->current = p.parent;
        return p.parent;  // the parent goes on at once
    }
    // A root has no parent: control goes back to whoever resumed it, and the engine then finds the
    // root done.
    return std::noop_coroutine();
}

void Routine::promise_type::WaitAwaiter::await_suspend(std::coroutine_handle<>) noexcept {
    CoroutineState* s = p->state;
    if (!s) return;
    s->kind = kind;
    s->stampFrame = Time::frameCount;
    switch (kind) {
        case WaitKind::Seconds: s->until = Engine::Get().timeD() + seconds; break;
        case WaitKind::Realtime: s->until = Engine::Get().unscaledD() + seconds; break;
        case WaitKind::EndOfFrame: s->stampPass = Engine::Get().endOfFramePass; break;
        case WaitKind::FixedUpdate: s->stampPass = Engine::Get().fixedPass; break;
        default: break;
    }
}

std::coroutine_handle<> Routine::promise_type::NestedAwaiter::await_suspend(std::coroutine_handle<promise_type> self) noexcept {
    auto& cp = child.promise();
    cp.parent = self;
    // The child shares the parent's record, so its waits are seen by the same scheduler entry.
    cp.state = p->state;
    // Set before the child runs, because the next resume goes to `current`.
    if (p->state) p->state->current = child;
    return child;
}

void Routine::promise_type::OtherAwaiter::await_suspend(std::coroutine_handle<>) noexcept {
    CoroutineState* s = p->state;
    if (!s) return;
    s->kind = WaitKind::Other;
    s->waitingOn = other.state();
    s->stampFrame = Time::frameCount;
}

}  // namespace engine
