/*
 * Keeps the live byte count and decides from a return address whether a block belongs in it. The
 * first mark stores object names; the second turns the executable segments of objects with other
 * names into address ranges, which counts() searches. Marking the driver without the first mark
 * would take the program's own code for the driver's.
 */
#include "GameHeap.h"

#include <link.h>

#include <atomic>
#include <cstdint>
#include <set>
#include <string>

namespace GameHeap {

namespace {

std::atomic<size_t> liveBytes{0};

// The executable segments of the driver's objects, written once by
// markDriverLibraries and published by the count.
struct Range {
    uintptr_t begin;
    uintptr_t end;
};
constexpr int kMaxRanges = 128;
Range driverRanges[kMaxRanges];
// Stays 0 until the ranges are complete, so counts() takes every caller as the game's before then.
std::atomic<int> driverRangeCount{0};

std::set<std::string>& programLibraries()
{
    static std::set<std::string> names;
    return names;
}

int rememberProgramLibrary(dl_phdr_info* info, size_t, void*)
{
    programLibraries().insert(info->dlpi_name ? info->dlpi_name : "");
    return 0;
}

int collectDriverRanges(dl_phdr_info* info, size_t, void* count)
{
    int& ranges = *static_cast<int*>(count);
    if (programLibraries().count(info->dlpi_name ? info->dlpi_name : "") > 0) {
        return 0;
    }
    for (int i = 0; i < info->dlpi_phnum && ranges < kMaxRanges; ++i) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        if (segment.p_type == PT_LOAD && (segment.p_flags & PF_X) != 0) {
            const uintptr_t begin = info->dlpi_addr + segment.p_vaddr;
            // Half-open: a segment at 0x1000 of size 0x200 holds 0x11ff but not 0x1200.
            driverRanges[ranges++] = {begin, begin + segment.p_memsz};
        }
    }
    return 0;
}

}  // namespace

void markProgramLibraries()
{
    dl_iterate_phdr(rememberProgramLibrary, nullptr);
}

void markDriverLibraries()
{
    if (driverRangeCount.load(std::memory_order_acquire) > 0) {
        return;  // once: the ranges are read without a lock
    }
    int ranges = 0;
    dl_iterate_phdr(collectDriverRanges, &ranges);
    // The release pairs with the acquire in counts(): a thread that sees the count also sees the
    // ranges.
    driverRangeCount.store(ranges, std::memory_order_release);
}

size_t gameBytes()
{
    return liveBytes.load(std::memory_order_relaxed);
}

bool counts(const void* caller)
{
    const auto address = reinterpret_cast<uintptr_t>(caller);
    const int ranges = driverRangeCount.load(std::memory_order_acquire);
    for (int i = 0; i < ranges; ++i) {
        if (address >= driverRanges[i].begin && address < driverRanges[i].end) {
            return false;
        }
    }
    return true;
}

void add(size_t bytes)
{
    // Relaxed is enough, as the total orders no other data.
    liveBytes.fetch_add(bytes, std::memory_order_relaxed);
}

void remove(size_t bytes)
{
    liveBytes.fetch_sub(bytes, std::memory_order_relaxed);
}

}  // namespace GameHeap
