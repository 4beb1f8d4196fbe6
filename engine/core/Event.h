// Multicast event with add/remove of listeners. Invoking works on a copy of the listener
// list, so listeners may add or remove listeners (also themselves) while it runs.
#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

template <class... Args> class Event {
public:
    using Fn = std::function<void(Args...)>;

    Event() = default;
    // A copy gets listeners of its own (the same callbacks), so removing one from the copy
    // never silences the original.
    Event(const Event& o) : nextId_(o.nextId_) { CopyFrom(o); }
    Event& operator=(const Event& o) {
        if (this != &o) {
            Clear();
            nextId_ = o.nextId_;
            CopyFrom(o);
        }
        return *this;
    }
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    // `owner` lets a listener be removed by who added it (RemoveOwner).
    int Add(Fn fn, const void* owner = nullptr) {
        int id = ++nextId_;
        list_.push_back(std::make_shared<Entry>(Entry{id, owner, std::move(fn), true}));
        return id;
    }
    void Remove(int id) {
        Erase([id](const Entry& e) { return e.id == id; });
    }
    void RemoveOwner(const void* owner) {
        Erase([owner](const Entry& e) { return e.owner == owner; });
    }
    void Clear() {
        for (auto& e : list_) e->alive = false;
        list_.clear();
    }
    bool empty() const { return list_.empty(); }
    int count() const { return static_cast<int>(list_.size()); }
    bool HasOwner(const void* owner) const {
        return std::any_of(list_.begin(), list_.end(), [owner](auto& e) { return e->owner == owner; });
    }

    void Invoke(Args... args) const {
        auto copy = list_;
        for (auto& e : copy)
            if (e->alive && e->fn) e->fn(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    struct Entry {
        int id;
        const void* owner;
        Fn fn;
        bool alive;
    };
    void CopyFrom(const Event& o) {
        for (auto& e : o.list_) list_.push_back(std::make_shared<Entry>(*e));
    }
    template <class P> void Erase(P pred) {
        for (auto it = list_.begin(); it != list_.end();) {
            if (pred(**it)) {
                (*it)->alive = false;
                it = list_.erase(it);
            } else ++it;
        }
    }
    std::vector<std::shared_ptr<Entry>> list_;
    int nextId_ = 0;
};

}  // namespace engine
