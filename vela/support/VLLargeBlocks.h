#pragma once

#include <cstddef>

// Memory that is filled whole soon after it is taken: a file read in, the
// records of a large table. Each fresh 4 KiB page costs a fault of its own
// when first written, and on a virtual machine those faults can cost more
// than the filling itself; a range advised for transparent huge pages
// faults once per 2 MiB. Below a huge page nothing changes.
//
//     options.block_alloc = vela::allocateLargeBlock;    // a protobuf arena's blocks
//     options.block_dealloc = vela::freeLargeBlock;
//     vela::populatePages(text, size);                    // before reading into text

namespace vela {

constexpr size_t kHugePageBytes = size_t{2} << 20;

// Advises the whole huge pages inside [start, start + size), none of which
// may be written yet for the advice to take; a smaller range is left alone.
// The advice stays on the range after it is freed: for memory mapped for
// itself alone, not malloc's.
void adviseHugePages(void* start, size_t size);

// Faults the whole pages inside [start, start + size) in at once, writable,
// content kept: one call in place of a fault for each page as it is first
// written, which spares each page its own trap into the kernel (about a
// third of a fresh page's cost on these virtual machines, with huge pages
// or without). For memory about to be filled whole.
void populatePages(void* start, size_t size);

// A block of `size` bytes as malloc gives one (null when there is no
// memory); from kHugePageBytes on, it is mapped for itself, aligned to a
// huge page, advised and populated, and its size rounded up to whole huge
// pages.
void* allocateLargeBlock(size_t size);
// Frees a block of allocateLargeBlock of the `size` it was asked for (as
// block_dealloc is called).
void freeLargeBlock(void* block, size_t size);

}  // namespace vela
