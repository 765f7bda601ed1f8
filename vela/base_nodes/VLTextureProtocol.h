#pragma once

#include "base_nodes/VLProtocols.h"

namespace vela {

class VLTexture2D;

// A node that draws with one shared texture and a blend function.
class VLTextureProtocol : public VLBlendProtocol {
public:
    virtual VLTexture2D* getTexture() = 0;
    virtual void setTexture(VLTexture2D* texture) = 0;
};

}  // namespace vela
