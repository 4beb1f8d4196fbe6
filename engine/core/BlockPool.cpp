#include "engine/core/BlockPool.h"

#include <algorithm>
#include <mutex>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZS_BLOCKS_POISON 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define ZS_BLOCKS_POISON 1
#endif

#ifdef ZS_BLOCKS_POISON
#include <sanitizer/asan_interface.h>
// A kept block is poisoned while it waits, so that a use after free is still caught.
#define ZS_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define ZS_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define ZS_POISON(p, n) ((void)(p), (void)(n))
#define ZS_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace engine::blocks {

namespace {

constexpr std::size_t kStep = 16;       // sizes are rounded up to this
constexpr std::size_t kLargest = 4096;  // larger blocks are plain allocations
constexpr std::size_t kLists = kLargest / kStep;
constexpr std::size_t kChunk = 4096;     // bytes taken at once for a size that ran out
constexpr std::size_t kRegion = 262144;  // bytes set aside for the first runs

struct FreeBlock {
    FreeBlock* next;
};

struct Lists {
    std::mutex lock;  // the game runs on one thread; the lock keeps any other user safe
    FreeBlock* heads[kLists] = {};
    unsigned char* region = nullptr;
    std::size_t regionLeft = 0;
};

Lists& Pool() {
    static Lists* lists = new Lists();  // never destroyed: frames may be freed at exit
    return *lists;
}

std::size_t ListOf(std::size_t bytes) { return (bytes + kStep - 1) / kStep - 1; }

}  // namespace

void* Allocate(std::size_t bytes) {
    if (bytes > 0 && bytes <= kLargest) {
        const std::size_t k = ListOf(bytes);
        Lists& pool = Pool();
        std::lock_guard<std::mutex> hold(pool.lock);
        if (!pool.heads[k]) {
            // A run of blocks at once, so that warming up costs few allocations.
            const std::size_t size = (k + 1) * kStep;
            const std::size_t count = std::max<std::size_t>(4, kChunk / size);
            unsigned char* chunk = nullptr;
            // The first runs come from one region taken with the first block ever asked for
            // (while the game starts), so that the first use of a size in play does not
            // allocate either.
            if (!pool.region) {
                pool.region = static_cast<unsigned char*>(::operator new(kRegion));
                pool.regionLeft = kRegion;
            }
            if (size * count <= pool.regionLeft) {
                chunk = pool.region + (kRegion - pool.regionLeft);
                pool.regionLeft -= size * count;
            } else {
                chunk = static_cast<unsigned char*>(::operator new(size* count));
            }
            for (std::size_t i = count; i-- > 0;) {
                auto* b = reinterpret_cast<FreeBlock*>(chunk + i * size);
                b->next = pool.heads[k];
                pool.heads[k] = b;
                ZS_POISON(b, size);
            }
        }
        FreeBlock* b = pool.heads[k];
        ZS_UNPOISON(b, (k + 1) * kStep);
        pool.heads[k] = b->next;
        return b;
    }
    return ::operator new(bytes);
}

void Free(void* p, std::size_t bytes) noexcept {
    if (!p) return;
    if (bytes > 0 && bytes <= kLargest) {
        Lists& pool = Pool();
        std::lock_guard<std::mutex> hold(pool.lock);
        auto* b = static_cast<FreeBlock*>(p);
        const std::size_t k = ListOf(bytes);
        b->next = pool.heads[k];
        pool.heads[k] = b;
        ZS_POISON(b, (k + 1) * kStep);
        return;
    }
    ::operator delete(p);
}

}  // namespace engine::blocks
