#include "VLBReader/VLData.h"

#include <cstring>

namespace vela::extension {

VLData::VLData(const unsigned char* source, unsigned long count) : bytes(new unsigned char[count]), size(count)
{
    if (count > 0 && source) {
        std::memcpy(bytes, source, count);
    }
}

VLData::~VLData()
{
    delete[] bytes;
}

}  // namespace vela::extension
