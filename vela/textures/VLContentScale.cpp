/*
 * Holds the one scale factor that the header's point and pixel conversions read.
 */
#include "textures/VLContentScale.h"

namespace vela {

namespace {
float s_contentScaleFactor = 1.0f;
}

float vlContentScaleFactor()
{
    return s_contentScaleFactor;
}

void vlSetContentScaleFactor(float factor)
{
    s_contentScaleFactor = factor;
}

}  // namespace vela
