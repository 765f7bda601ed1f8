/*
 * Compares the battle's math functions bit for bit with stored results. Each call's result goes
 * into a table next to its expected pattern, and the loops turn it into an integer through bits
 * before comparing, so a difference in the last place fails where a tolerance would pass it. The
 * double and the float functions have a table each because their patterns differ in width.
 */
#include "battle/utils/BattleMath.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {
namespace bm = battle::math;

// Copies the representation, not the value: 1.0 gives 0x3ff0000000000000, where a cast would give
// 1.
uint64_t bits(double value)
{
    uint64_t out;
    std::memcpy(&out, &value, sizeof out);
    return out;
}

// An overload of its own, since a float passed as double would be widened first and give a 64-bit
// pattern: 1.0f must give 0x3f800000.
uint32_t bits(float value)
{
    uint32_t out;
    std::memcpy(&out, &value, sizeof out);
    return out;
}

// Bit patterns the platform's C library gives; a change of library or of
// how these are compiled shows here before it splits two clients' battles.
TEST(BattleMathTest, GoldenValues)
{
    struct Case {
        const char* name;
        double value;
        uint64_t expected;
    };
    const Case doubles[] = {
        {"pow(1.7, 0.3)", bm::pow(1.7, 0.3), 0x3ff2c2cd258622daull},
        {"pow(10, -2.5)", bm::pow(10.0, -2.5), 0x3f69e7c6e43390b7ull},
        {"atan2(0.3, -2.5)", bm::atan2(0.3, -2.5), 0x40082d642d289d64ull},
        {"atan2(-1.7, 10)", bm::atan2(-1.7, 10.0), 0xbfc58dcf04f55e57ull},
        {"sin(123.456)", bm::sin(123.456), 0xbfe9b9dadc41aeb6ull},
        {"sin(-2.5)", bm::sin(-2.5), 0xbfe326af0dcfcab1ull},
        {"cos(123.456)", bm::cos(123.456), 0xbfe307e5980a1558ull},
        {"cos(0.3)", bm::cos(0.3), 0x3fee921dd42f09baull},
        {"log(123.456)", bm::log(123.456), 0x401343774f3e2362ull},
        {"log(0.3)", bm::log(0.3), 0xbff34378fcbda721ull},
        {"sqrt(123.456)", bm::sqrt(123.456), 0x402638dee52c80edull},
    };
    for (const Case& c : doubles) {
        EXPECT_EQ(bits(c.value), c.expected) << c.name;
    }
    struct FloatCase {
        const char* name;
        float value;
        uint32_t expected;
    };
    const FloatCase floats[] = {
        {"powf(1.7, 0.3)", bm::powf(1.7f, 0.3f), 0x3f961669u},
        {"atan2f(0.3, -2.5)", bm::atan2f(0.3f, -2.5f), 0x40416b21u},
        {"sinf(123.456)", bm::sinf(123.456f), 0xbf4dcee4u},
        {"cosf(123.456)", bm::cosf(123.456f), 0xbf183f1bu},
        {"logf(123.456)", bm::logf(123.456f), 0x409a1bbau},
        {"sqrtf(123.456)", bm::sqrtf(123.456f), 0x4131c6f7u},
    };
    for (const FloatCase& c : floats) {
        EXPECT_EQ(bits(c.value), c.expected) << c.name;
    }
}

}  // namespace
