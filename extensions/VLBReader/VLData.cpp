#include "VLBReader/VLData.h"

#include <cstring>

namespace vela::extension {

// No source means no bytes, whatever the count says: the buffer never holds uninitialised memory.
VLData::VLData(const unsigned char* source, unsigned long count)
    : bytes(new unsigned char[source ? count : 0]), size(source ? count : 0)
{
    if (size > 0) {
        std::memcpy(bytes, source, size);
    }
}

VLData::~VLData()
{
    delete[] bytes;
}

}  // namespace vela::extension
