// Memory for small objects that come and go in play, such as coroutine frames and the
// scheduler's record of each started sequence: a freed block goes on a list for its size and
// the next request of that size takes it back, so that once play has warmed up, starting a
// sequence (a blood drop, a face animation) allocates nothing. Kept blocks are not given back.
// Under AddressSanitizer a kept block is poisoned while it waits, so that a use after free is
// still caught.
#pragma once
#include <cstddef>

namespace engine::blocks {

void* Allocate(std::size_t bytes);
// `bytes` as given to Allocate.
void Free(void* p, std::size_t bytes) noexcept;

// For std::allocate_shared and the containers.
template <class T> struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <class U> Allocator(const Allocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(Allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { Free(p, n * sizeof(T)); }
    template <class U> bool operator==(const Allocator<U>&) const noexcept { return true; }
};

}  // namespace engine::blocks
