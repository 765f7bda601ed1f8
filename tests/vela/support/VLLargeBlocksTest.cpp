/*
 * Checks the allocator for large memory blocks and the two helpers that prepare page ranges.
 * Blocks of at least a huge page are expected to be aligned mappings of their own, with their
 * pages already in memory. The tests ask the kernel through mincore, which reports resident pages
 * and fails with ENOMEM where nothing is mapped.
 */
#include "support/VLLargeBlocks.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace vela {

TEST(VLLargeBlocksTest, BlocksHoldTheirSizeAndLargeOnesStartOnAHugePage)
{
    // The last three sizes straddle the threshold: one byte below a huge page, exactly one, and
    // one byte above.
    for (const size_t size : {size_t{1}, size_t{4096}, kHugePageBytes - 1, kHugePageBytes, kHugePageBytes + 1}) {
        auto* block = static_cast<unsigned char*>(allocateLargeBlock(size));
        ASSERT_NE(block, nullptr) << size;
        std::memset(block, 0xA5, size);  // the sanitizers check the whole size is the block's
        if (size >= kHugePageBytes) {
            EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % kHugePageBytes, 0u) << size;
        }
        freeLargeBlock(block, size);
    }
    // Rounding this size up to whole huge pages would wrap past zero to a small number, so the
    // request must fail instead of returning a block that is too short.
    EXPECT_EQ(allocateLargeBlock(std::numeric_limits<size_t>::max() - 1), nullptr) << "no size past the rounding";
}

TEST(VLLargeBlocksTest, ALargeBlockIsAPopulatedMappingOfItsOwnThatGoesWhenFreed)
{
    // Its own mapping, not malloc's heap: no advice given it outlives it.
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    const size_t size = kHugePageBytes + 1;
    // One byte more than a huge page takes up two of them.
    const size_t rounded = 2 * kHugePageBytes;
    void* block = allocateLargeBlock(size);
    ASSERT_NE(block, nullptr);
    std::vector<unsigned char> resident(rounded / page);
    ASSERT_EQ(mincore(block, rounded, resident.data()), 0);
    for (size_t i = 0; i < resident.size(); ++i) {
        // Bit 0 marks a page in memory. Nothing has written to the block yet, so the allocation
        // itself must have brought the pages in.
        ASSERT_TRUE(resident[i] & 1u) << "page " << i;
    }
    freeLargeBlock(block, size);
    // The same call succeeded above, so its failure now shows that the range was unmapped, not
    // just emptied.
    EXPECT_EQ(mincore(block, rounded, resident.data()), -1);
    EXPECT_EQ(errno, ENOMEM);
}

TEST(VLLargeBlocksTest, AdviceAndPopulationLeaveContentAndSmallRangesAlone)
{
    std::string text(3 * kHugePageBytes, 'x');
    for (auto prepare : {adviseHugePages, populatePages}) {
        // Starts and ends one byte inside the text, so neither end is known to fall on a page
        // boundary; the next two calls cover a range shorter than a page and an empty one.
        prepare(text.data() + 1, text.size() - 2);
        prepare(text.data(), 10);
        prepare(nullptr, 0);
    }
    EXPECT_EQ(text, std::string(3 * kHugePageBytes, 'x'));
}

TEST(VLLargeBlocksTest, PopulatedPagesAreResidentBeforeTheirFirstWrite)
{
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    const size_t pages = 16;
    // A fresh anonymous mapping has no pages in memory until they are touched, so residency found
    // below comes from the call under test.
    void* range = mmap(nullptr, pages * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(range, MAP_FAILED);
    // The first and last pages are only partly inside the range given.
    populatePages(static_cast<char*>(range) + 1, pages * page - 2);
    std::vector<unsigned char> resident(pages);
    ASSERT_EQ(mincore(range, pages * page, resident.data()), 0);
    // Pages only partly covered are left out, so of the 16 just 1 to 14 become resident.
    EXPECT_FALSE(resident.front() & 1u);
    EXPECT_FALSE(resident.back() & 1u);
    for (size_t i = 1; i + 1 < pages; ++i) {
        EXPECT_TRUE(resident[i] & 1u) << "page " << i;
    }
    munmap(range, pages * page);
}

}  // namespace vela
