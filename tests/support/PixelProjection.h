#pragma once

#include "math/VLGLMatrix.h"

namespace vela::test {

// Loads a projection that maps GL units to the pixels of a width x height
// buffer, (0, 0) at the bottom left, with depths from nearZ to farZ, and an
// identity model-view; the model-view stack is current afterwards.
inline void loadPixelProjection(float width, float height, float nearZ, float farZ)
{
    kmGLMatrixMode(kmGLProjectionMode);
    kmGLLoadIdentity();
    kmMat4 ortho;
    kmMat4OrthographicProjection(&ortho, 0, width, 0, height, nearZ, farZ);
    kmGLMultMatrix(&ortho);
    kmGLMatrixMode(kmGLModelViewMode);
    kmGLLoadIdentity();
}

}  // namespace vela::test
