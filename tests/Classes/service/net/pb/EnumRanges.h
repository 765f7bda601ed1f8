#pragma once

#include <gtest/gtest.h>

#include <initializer_list>

namespace vela::test {

// An enum of the schema whose values run without a gap from low to high,
// checked through its generated _IsValid function.
struct EnumRange {
    bool (*isValid)(int);
    int low;
    int high;
};

// Every value from low to high is declared and the two just outside are not.
inline void expectEnumRanges(std::initializer_list<EnumRange> ranges)
{
    int index = 0;
    for (const EnumRange& r : ranges) {
        SCOPED_TRACE(testing::Message() << "range " << index++ << " [" << r.low << ", " << r.high << "]");
        EXPECT_FALSE(r.isValid(r.low - 1)) << r.low - 1;
        for (int value = r.low; value <= r.high; ++value) {
            EXPECT_TRUE(r.isValid(value)) << value;
        }
        EXPECT_FALSE(r.isValid(r.high + 1)) << r.high + 1;
    }
}

}  // namespace vela::test
