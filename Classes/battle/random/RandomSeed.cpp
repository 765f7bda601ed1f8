/*
 * Steps a 48-bit state held in three 16-bit words and cuts random values from its top. The
 * constructor and SetSeed fill the words, Next does the multiply and add, and NextInt turns Next's
 * bits into a bounded value. The number of draws matters as much as the seed, since each draw
 * moves the state for the next caller.
 */
#include "battle/random/RandomSeed.h"

namespace {
constexpr unsigned int kMultiplierHigh = 0x0005;
constexpr unsigned int kMultiplierMiddle = 0xDEEC;
constexpr unsigned int kMultiplierLow = 0xE66D;
constexpr unsigned int kAddend = 0xB;

// Tests one bit of the exponent per mask, so n must have exactly one bit set. For 16 only the
// 0xF0F0F0F0 mask matches, giving 4.
int log2OfPowerOfTwo(unsigned int n)
{
    int k = 0;
    if (n & 0xFFFF0000u) {
        k += 16;
    }
    if (n & 0xFF00FF00u) {
        k += 8;
    }
    if (n & 0xF0F0F0F0u) {
        k += 4;
    }
    if (n & 0xCCCCCCCCu) {
        k += 2;
    }
    if (n & 0xAAAAAAAAu) {
        k += 1;
    }
    return k;
}
}  // namespace

CRandomSeed::CRandomSeed(unsigned int high, unsigned int low)
{
    // SetSeed drops the upper half of `high`, so this pair would otherwise seed exactly like (0,
    // 0). A direct call to SetSeed does not get the replacement.
    if (high == 0x80000000u && low == 0) {
        high = 0x8C49D501u;
        low = 0xBF01u;
    }
    SetSeed(high, low);
}

void CRandomSeed::SetSeed(unsigned int high, unsigned int low)
{
    highWord = (high & 0xFFFF) ^ kMultiplierHigh;
    middleWord = ((low >> 16) & 0xFFFF) ^ kMultiplierMiddle;
    lowWord = (low & 0xFFFF) ^ kMultiplierLow;
}

unsigned int CRandomSeed::Next(unsigned int bits)
{
    // state = state * multiplier + addend (mod 2^48), limb by limb; 64-bit
    // partial sums cannot overflow for 16-bit limbs.
    const uint64_t low = uint64_t(lowWord) * kMultiplierLow + kAddend;
    const uint64_t middle = uint64_t(lowWord) * kMultiplierMiddle + uint64_t(middleWord) * kMultiplierLow + (low >> 16);
    const uint64_t high = uint64_t(lowWord) * kMultiplierHigh + uint64_t(middleWord) * kMultiplierMiddle +
                          uint64_t(highWord) * kMultiplierLow + (middle >> 16);
    // The words are written only now because all three sums above read the old ones.
    lowWord = static_cast<unsigned int>(low & 0xFFFF);
    middleWord = static_cast<unsigned int>(middle & 0xFFFF);
    highWord = static_cast<unsigned int>(high & 0xFFFF);
    // The state has already moved, so a request for 0 bits still uses up a draw. Returning here
    // also avoids a shift by 32, which is undefined for a 32-bit value.
    if (bits == 0) {
        return 0;
    }
    const unsigned int top = (highWord << 16) | middleWord;
    return top >> (32 - bits);
}

int CRandomSeed::NextInt(int n)
{
    if (n <= 0) {
        return 0;
    }
    // A power of two needs no rejection: n = 8 takes the top 3 bits. n = 1 asks for 0 bits, so it
    // returns 0 but still advances the state.
    if ((n & -n) == n) {
        return static_cast<int>(Next(log2OfPowerOfTwo(static_cast<unsigned int>(n))));
    }
    // For n = 3, bits = 2147483646 gives value 0 and a sum of 2147483648, which wraps negative, so
    // another draw is taken.
    for (;;) {
        const int bits = static_cast<int>(Next(31));
        const int value = bits % n;
        // Rejects the last, incomplete run of n values below 2^31; the sum
        // is taken in wrapping 32-bit arithmetic, as the rule states.
        const int32_t check = static_cast<int32_t>(uint32_t(bits) - uint32_t(value) + uint32_t(n - 1));
        if (check >= 0) {
            return value;
        }
    }
}
