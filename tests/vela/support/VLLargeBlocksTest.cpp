#include "support/VLLargeBlocks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

namespace vela {

TEST(VLLargeBlocksTest, BlocksHoldTheirSizeAndLargeOnesStartOnAHugePage)
{
    for (const size_t size : {size_t{1}, size_t{4096}, kHugePageBytes - 1, kHugePageBytes, kHugePageBytes + 1}) {
        auto* block = static_cast<unsigned char*>(allocateLargeBlock(size));
        ASSERT_NE(block, nullptr) << size;
        std::memset(block, 0xA5, size);  // the sanitizers check the whole size is the block's
        if (size >= kHugePageBytes) {
            EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % kHugePageBytes, 0u) << size;
        }
        freeLargeBlock(block, size);
    }
    EXPECT_EQ(allocateLargeBlock(std::numeric_limits<size_t>::max() - 1), nullptr) << "no size past the rounding";
}

TEST(VLLargeBlocksTest, AdviceLeavesContentAndSmallRangesAlone)
{
    std::string text(3 * kHugePageBytes, 'x');
    adviseHugePages(text.data() + 1, text.size() - 2);
    adviseHugePages(text.data(), 10);
    adviseHugePages(nullptr, 0);
    EXPECT_EQ(text, std::string(3 * kHugePageBytes, 'x'));
}

}  // namespace vela
