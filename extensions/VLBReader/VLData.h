#pragma once

#include "cocoa/VLObject.h"

namespace vela::extension {

// A byte buffer of its own: the constructor copies the caller's bytes, which
// the caller still frees itself. The buffer is never null, also for size 0;
// a null source gives size 0.
// Made with new and released by its users (there is no create).
class VLData : public VLObject {
public:
    VLData(const unsigned char* bytes, unsigned long size);
    ~VLData() override;
    VLData(const VLData&) = delete;
    VLData& operator=(const VLData&) = delete;

    unsigned char* getBytes() const { return bytes; }
    unsigned long getSize() const { return size; }

private:
    unsigned char* bytes;
    unsigned long size;
};

}  // namespace vela::extension
