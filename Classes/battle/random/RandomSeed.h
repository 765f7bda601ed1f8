#pragma once

#include <cstdint>

// The battle's seeded generator: a 48-bit linear congruential sequence
// (multiplier 0x5DEECE66D, addend 11, the seed scrambled by XOR with the
// multiplier) with the usual bounded-integer rule. Every client of a battle
// seeds it alike and draws in the same order, so every client computes the
// same battle. The state is kept as three 16-bit words.
class CRandomSeed {
public:
    // (0x80000000, 0) seeds with (0x8C49D501, 0xBF01) instead.
    CRandomSeed(unsigned int high, unsigned int low);

    // Only the low 16 bits of `high` count.
    void SetSeed(unsigned int high, unsigned int low);
    // Advances once and returns the state's top `bits` bits (0..32); 0 bits gives 0.
    unsigned int Next(unsigned int bits);
    // A value in [0, n); 0 without a draw for n <= 0.
    int NextInt(int n);
    // The 48-bit state (for the logic state hash).
    uint64_t state() const { return (uint64_t(highWord) << 32) | (uint64_t(middleWord) << 16) | lowWord; }

private:
    unsigned int highWord = 0;
    unsigned int lowWord = 0;
    unsigned int middleWord = 0;
};
