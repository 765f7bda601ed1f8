/*
 * Reads the calling thread's floating-point control register and answers true when the bits that
 * flush tiny values to zero are clear; on processors other than x86 and AArch64 it answers true
 * without looking.
 */
#include "battle/utils/BattleFloatMode.h"

#include <cstdint>

#if defined(__x86_64__) || defined(__i386__)
#include <xmmintrin.h>
#endif

namespace BattleFloatMode {

bool keepsSubnormals()
{
#if defined(__x86_64__) || defined(__i386__)
    constexpr unsigned int kFlushToZero = 1u << 15;
    constexpr unsigned int kDenormalsAreZero = 1u << 6;
    return (_mm_getcsr() & (kFlushToZero | kDenormalsAreZero)) == 0;
#elif defined(__aarch64__)
    std::uint64_t control = 0;
    asm volatile("mrs %0, fpcr" : "=r"(control));
    constexpr std::uint64_t kFlushToZero = std::uint64_t{1} << 24;
    return (control & kFlushToZero) == 0;
#else
    return true;
#endif
}

}  // namespace BattleFloatMode
