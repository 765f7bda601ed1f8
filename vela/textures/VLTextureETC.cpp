/*
 * Refuses every file unread, leaving the texture name and size at zero.
 */
#include "textures/VLTextureETC.h"

namespace vela {

bool VLTextureETC::initWithFile(const char*)
{
    return false;
}

}  // namespace vela
