// A hint to start loading memory that a loop will read a few steps later, so that walks over
// objects scattered on the heap wait for several of them at once instead of one after another.
#pragma once

namespace engine {

inline void Prefetch(const void* p) {
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(p);
#else
    (void)p;
#endif
}

}  // namespace engine
