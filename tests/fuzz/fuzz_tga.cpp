// Arbitrary bytes as a TGA file: whatever the header claims, reading must
// stay inside the bytes and the record must free cleanly.
#include "support/image_support/VLTgaReader.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<unsigned char> bytes(data, data + size);
    vela::tgaDestroy(vela::tgaLoadBuffer(bytes.data(), bytes.size()));
    return 0;
}
