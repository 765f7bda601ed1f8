// Arbitrary bytes through every inflate entry point. The first byte picks
// the entry; the rest is the input.
#include "support/zip_support/ZipUtils.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The process id in the name keeps fuzzers running side by side off each other's file, and "wb"
// truncates what an earlier input left. The path is returned even if the file could not be opened;
// callers unlink it after use.
std::string writeTemporary(const uint8_t* data, size_t size)
{
    const std::string path = "/tmp/vela-fuzz-inflate-" + std::to_string(getpid());
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file != nullptr) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using vela::ZipUtils;
    // One byte is needed to choose the entry; a one-byte input still goes on, with an empty buffer
    // and length 0.
    if (size < 1) {
        return 0;
    }
    const uint8_t entry = data[0];
    std::vector<unsigned char> input(data + 1, data + size);
    const auto length = static_cast<unsigned int>(input.size());
    unsigned char* out = nullptr;
    switch (entry % 6) {
    case 0:
        ZipUtils::vlInflateMemory(input.data(), length, &out);
        break;
    case 1: {
        // A tiny hint makes the output buffer grow many times.
        unsigned int outLength = 0;
        // The selector byte also supplies the hint: 31 gives 31 % 6 = 1, so this case, and 31 >> 3
        // = 3. Byte 1 gives a hint of 0, and 253, the largest byte that lands here, gives 31.
        ZipUtils::vlInflateMemoryWithHint(input.data(), length, &out, &outLength, entry >> 3);
        break;
    }
    case 2:
        ZipUtils::vlInflateVLZData(input.data(), input.size(), &out);
        break;
    case 3:
        // The key is set through a static call, so it is set again afterwards; otherwise how a
        // later input reads in case 2 could depend on the inputs run before it.
        ZipUtils::vlSetPvrEncryptionKey(0x01234567, 0x89abcdef, 0xfedcba98, 0x76543210);
        ZipUtils::vlInflateVLZData(input.data(), input.size(), &out);
        ZipUtils::vlSetPvrEncryptionKey(0, 0, 0, 0);
        break;
    case 4: {
        const std::string path = writeTemporary(input.data(), input.size());
        ZipUtils::vlInflateGZipFile(path.c_str(), &out);
        unlink(path.c_str());
        break;
    }
    default: {
        const std::string path = writeTemporary(input.data(), input.size());
        ZipUtils::vlInflateVLZFile(path.c_str(), &out);
        unlink(path.c_str());
        break;
    }
    }
    // Still null if the entry stored no buffer, which delete[] accepts, so one release serves
    // every case.
    delete[] out;
    return 0;
}
