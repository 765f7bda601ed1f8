#pragma once

#include "cocoa/VLObject.h"
#include "platform/VLGL.h"

namespace vela {

// Reader of ETC texture files. This platform has no ETC decoder, so every
// file is refused; the class keeps the callers' interface.
class VLTextureETC : public VLObject {
public:
    // Always false; nothing is read.
    bool initWithFile(const char* file);

    GLuint getName() const { return name; }
    unsigned int getWidth() const { return width; }
    unsigned int getHeight() const { return height; }

private:
    GLuint name = 0;
    unsigned int width = 0;
    unsigned int height = 0;
};

}  // namespace vela
