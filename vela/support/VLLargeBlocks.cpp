#include "support/VLLargeBlocks.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace vela {

namespace {

size_t wholeHugePages(size_t size)
{
    return (size + kHugePageBytes - 1) & ~(kHugePageBytes - 1);
}

}  // namespace

void adviseHugePages(void* start, size_t size)
{
    const uintptr_t first = wholeHugePages(reinterpret_cast<uintptr_t>(start));
    const uintptr_t end = (reinterpret_cast<uintptr_t>(start) + size) & ~uintptr_t{kHugePageBytes - 1};
    if (first < end) {
        // Advice only: where the system has no huge page at hand, the range
        // faults in small pages as it would have.
        madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
    }
}

void populatePages(void* start, size_t size)
{
    const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const uintptr_t first = (reinterpret_cast<uintptr_t>(start) + page - 1) & ~(page - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(start) + size) & ~(page - 1);
    if (first < end) {
        // A kernel without the call refuses it, and the pages fault in one
        // by one as they are written.
        madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
    }
}

void* allocateLargeBlock(size_t size)
{
    if (size < kHugePageBytes) {
        return std::malloc(size);
    }
    const size_t rounded = wholeHugePages(size);
    if (rounded < size) {
        return nullptr;  // no such block
    }
    void* block = std::aligned_alloc(kHugePageBytes, rounded);
    if (block != nullptr) {
        adviseHugePages(block, rounded);
        populatePages(block, rounded);
    }
    return block;
}

void freeLargeBlock(void* block, size_t)
{
    std::free(block);
}

}  // namespace vela
