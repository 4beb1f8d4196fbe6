// Timed sequences as C++20 coroutines. A sequence is a member function returning Routine:
//
//     engine::Routine Blink() {
//         co_await engine::WaitForSeconds{0.2f};
//         co_await engine::NextFrame{};
//         co_await OtherRoutine();          // nested: runs to its end first
//     }
//     StartCoroutine(Blink());
//
// A started sequence runs at once up to its first wait. Waits: NextFrame, WaitForSeconds
// (scaled), WaitForSecondsRealtime, WaitForEndOfFrame, WaitForFixedUpdate, another
// Routine (nested) or a started sequence's CoroutineHandle.
#pragma once
#include <coroutine>
#include <exception>
#include <memory>
#include <utility>

#include "engine/core/BlockPool.h"
#include "engine/core/Object.h"

namespace engine {

enum class WaitKind { None, NextFrame, Seconds, Realtime, EndOfFrame, FixedUpdate, Other };

struct CoroutineState;

struct NextFrame {};
struct WaitForSeconds {
    float seconds = 0;
};
struct WaitForSecondsRealtime {
    float seconds = 0;
};
struct WaitForEndOfFrame {};
struct WaitForFixedUpdate {};

// Handle to a started sequence; reads finished once it ended or was stopped.
class CoroutineHandle {
public:
    CoroutineHandle() = default;
    explicit CoroutineHandle(std::shared_ptr<CoroutineState> s) : state_(std::move(s)) {}
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    const std::shared_ptr<CoroutineState>& state() const { return state_; }
    bool operator==(const CoroutineHandle& o) const { return state_ == o.state_; }

private:
    std::shared_ptr<CoroutineState> state_;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        CoroutineState* state = nullptr;
        std::coroutine_handle<> parent;

        // Frames come from kept blocks, so that starting a sequence in play does not allocate.
        static void* operator new(std::size_t bytes) { return blocks::Allocate(bytes); }
        static void operator delete(void* p, std::size_t bytes) noexcept { blocks::Free(p, bytes); }

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        struct WaitAwaiter {
            promise_type* p;
            WaitKind kind;
            float seconds;
            bool await_ready() noexcept { return false; }
            void await_suspend(std::coroutine_handle<>) noexcept;
            void await_resume() noexcept {}
        };
        WaitAwaiter await_transform(NextFrame) { return {this, WaitKind::NextFrame, 0}; }
        WaitAwaiter await_transform(std::nullptr_t) { return {this, WaitKind::NextFrame, 0}; }
        WaitAwaiter await_transform(WaitForSeconds w) { return {this, WaitKind::Seconds, w.seconds}; }
        WaitAwaiter await_transform(WaitForSecondsRealtime w) { return {this, WaitKind::Realtime, w.seconds}; }
        WaitAwaiter await_transform(WaitForEndOfFrame) { return {this, WaitKind::EndOfFrame, 0}; }
        WaitAwaiter await_transform(WaitForFixedUpdate) { return {this, WaitKind::FixedUpdate, 0}; }

        // Owns the nested sequence's frame while the parent waits on it.
        struct NestedAwaiter {
            promise_type* p;
            std::coroutine_handle<promise_type> child;
            NestedAwaiter(promise_type* p_, std::coroutine_handle<promise_type> c) : p(p_), child(c) {}
            NestedAwaiter(NestedAwaiter&& o) noexcept : p(o.p), child(std::exchange(o.child, {})) {}
            NestedAwaiter(const NestedAwaiter&) = delete;
            ~NestedAwaiter() {
                if (child) child.destroy();
            }
            bool await_ready() noexcept { return !child || child.done(); }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> self) noexcept;
            void await_resume() noexcept {}
        };
        inline NestedAwaiter await_transform(Routine&& r);

        struct OtherAwaiter {
            promise_type* p;
            CoroutineHandle other;
            bool await_ready() noexcept { return !other.IsRunning(); }
            void await_suspend(std::coroutine_handle<>) noexcept;
            void await_resume() noexcept {}
        };
        OtherAwaiter await_transform(CoroutineHandle h) { return {this, std::move(h)}; }
    };

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    Handle handle() const { return h_; }
    bool valid() const { return static_cast<bool>(h_); }

    Handle release() { return std::exchange(h_, {}); }

private:
    void Destroy() {
        if (h_) {
            h_.destroy();
            h_ = {};
        }
    }
    Handle h_;
};

inline Routine::promise_type::NestedAwaiter Routine::promise_type::await_transform(Routine&& r) {
    return NestedAwaiter(this, r.release());
}

class Component;

// What the scheduler keeps per started sequence.
struct CoroutineState {
    Routine root;
    std::coroutine_handle<> current;  // the innermost running frame
    WaitKind kind = WaitKind::None;
    double until = 0;
    int stampFrame = 0;  // frame in which the wait began
    int stampPass = 0;   // end-of-frame / fixed-step pass in which the wait began
    std::shared_ptr<CoroutineState> waitingOn;
    Component* owner = nullptr;
    std::shared_ptr<Object*> ownerAlive;
    bool finished = false;
    bool stopRequested = false;
    bool running = false;
};

}  // namespace engine
