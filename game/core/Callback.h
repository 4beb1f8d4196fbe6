// Callbacks with an identity, and chains of them, for the listeners of hit areas and their
// reactions and for timed actions. A listener must be removable by the same value that added it, and a chain must
// know whether it holds exactly one given listener, so plain std::function will not do.
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace game {

template <class... Args> class Callback {
public:
    using Fn = std::function<void(Args...)>;

    Callback() = default;
    // A new listener with an identity of its own; copies of it are the same listener.
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Callback> && std::is_invocable_v<F&, Args...>>>
    Callback(F fn) : fn_(std::make_shared<Fn>(std::move(fn))), target_(&Fresh()), tag_(++Fresh()) {}
    // A listener identified by (target, tag): callbacks made again for the same pair are the
    // same listener, so an owner can remove what it added without keeping the value.
    Callback(const void* target, std::uintptr_t tag, Fn fn)
        : fn_(std::make_shared<Fn>(std::move(fn))), target_(target), tag_(tag) {}

    explicit operator bool() const { return fn_ && *fn_; }
    bool operator==(const Callback& o) const { return target_ == o.target_ && tag_ == o.tag_; }
    void operator()(Args... args) const {
        if (fn_ && *fn_) (*fn_)(args...);
    }
    const void* target() const { return target_; }

private:
    static std::atomic<std::uintptr_t>& Fresh() {
        static std::atomic<std::uintptr_t> counter{0};
        return counter;
    }
    std::shared_ptr<Fn> fn_;
    const void* target_ = nullptr;
    std::uintptr_t tag_ = 0;
};

// An ordered list of callbacks, called in order. Calling works on a copy, so a callback may
// add or remove callbacks (itself included) while the chain runs.
template <class... Args> class ListenerChain {
public:
    using Listener = Callback<Args...>;

    bool empty() const { return list_.empty(); }
    int count() const { return static_cast<int>(list_.size()); }
    int Count(const Listener& l) const {
        int n = 0;
        for (auto& e : list_) n += (e == l) ? 1 : 0;
        return n;
    }
    // Holds exactly this listener and nothing else.
    bool IsOnly(const Listener& l) const { return list_.size() == 1 && list_[0] == l; }
    void Set(const Listener& l) { list_.assign(1, l); }
    void Append(const Listener& l) { list_.push_back(l); }
    void Clear() { list_.clear(); }
    // Removes the last occurrence; false when there is none.
    bool RemoveLast(const Listener& l) {
        for (size_t i = list_.size(); i-- > 0;)
            if (list_[i] == l) {
                list_.erase(list_.begin() + static_cast<std::ptrdiff_t>(i));
                return true;
            }
        return false;
    }
    void RemoveAll(const Listener& l) {
        std::erase_if(list_, [&](const Listener& e) { return e == l; });
    }
    void Invoke(Args... args) const {
        auto copy = list_;
        for (auto& e : copy) e(args...);
    }
    const std::vector<Listener>& listeners() const { return list_; }

private:
    std::vector<Listener> list_;
};

}  // namespace game
