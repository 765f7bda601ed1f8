/*
 * Spreads the six affine values over a zeroed array, giving x' = a*x + c*y + tx.
 */
#include "support/VLTransformToGL.h"

#include <algorithm>

namespace vela {

void CGAffineToGL(const VLAffineTransform& t, float* m)
{
    std::fill(m, m + 16, 0.f);
    m[0] = t.a;
    m[1] = t.b;
    m[4] = t.c;
    m[5] = t.d;
    m[10] = 1;
    m[12] = t.tx;
    m[13] = t.ty;
    m[15] = 1;
}

}  // namespace vela
