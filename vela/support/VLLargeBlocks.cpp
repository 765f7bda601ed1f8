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
    const size_t mapped = rounded + kHugePageBytes;  // room to align the block
    if (rounded < size || mapped < rounded) {
        return nullptr;  // no such block
    }
    // Mapped here rather than taken from malloc: the advice then goes with
    // the block when it is unmapped, where on the heap it would stay on the
    // range and reach whatever malloc puts there next.
    void* area = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (area == MAP_FAILED) {
        return nullptr;
    }
    const uintptr_t start = reinterpret_cast<uintptr_t>(area);
    const uintptr_t block = wholeHugePages(start);
    const uintptr_t end = block + rounded;
    if (block > start) {
        munmap(area, block - start);
    }
    if (start + mapped > end) {
        munmap(reinterpret_cast<void*>(end), start + mapped - end);
    }
    adviseHugePages(reinterpret_cast<void*>(block), rounded);
    populatePages(reinterpret_cast<void*>(block), rounded);
    return reinterpret_cast<void*>(block);
}

void freeLargeBlock(void* block, size_t size)
{
    if (size < kHugePageBytes) {
        std::free(block);
    } else if (block != nullptr) {
        munmap(block, wholeHugePages(size));
    }
}

}  // namespace vela
