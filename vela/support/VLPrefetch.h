#pragma once

#include <cstddef>

namespace vela {

// Asks for every cache line of `object` ahead of its use, for a walk over
// objects that lie all over memory. Inlined always: g++ takes a function
// that only prefetches for one without effects, and drops its calls (so
// must any function that only calls this).
//
//     vlPrefetchWhole(next);   // while this one draws
template <typename T>
[[gnu::always_inline]] inline void vlPrefetchWhole(const T* object)
{
    constexpr size_t kCacheLineBytes = 64;
    for (size_t line = 0; line < sizeof(T); line += kCacheLineBytes) {
        __builtin_prefetch(reinterpret_cast<const char*>(object) + line, 1);
    }
}

}  // namespace vela
