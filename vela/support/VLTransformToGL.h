#pragma once

#include "cocoa/VLAffineTransform.h"

// Bridge from the 2-D node transform to the 4x4 matrices of the GL stacks.

namespace vela {

// Writes t as a column-major 4x4 matrix (16 floats): the linear part in the
// upper-left 2x2, the translation in m[12] and m[13], 1 on the z and w
// diagonal, 0 elsewhere.
void CGAffineToGL(const VLAffineTransform& t, float* m);

}  // namespace vela
