// Counts heap allocations in the benchmark binary that includes it (once, in one source file):
// the global operator new is replaced by one that counts while counting is switched on.
#pragma once
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace bench {

inline std::atomic<bool> g_counting{false};
inline std::atomic<int64_t> g_allocations{0};

inline void* Allocate(std::size_t n) {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}

// Allocations made while it lives.
class CountAllocations {
public:
    CountAllocations() : start_(g_allocations.load()) { g_counting = true; }
    ~CountAllocations() { g_counting = false; }
    int64_t count() const { return g_allocations.load() - start_; }

private:
    int64_t start_;
};

}  // namespace bench

// The replaced pair below is malloc and free on both sides; the compiler cannot see that once it
// has inlined them into the including file's own new and delete expressions.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
    if (void* p = bench::Allocate(n)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    if (void* p = bench::Allocate(n)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return bench::Allocate(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return bench::Allocate(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
