/*
 * Keeps an eye, a centre and an up vector and multiplies the look-at matrix made from them onto
 * the current GL matrix. The setters only store and mark the camera dirty; locate() rebuilds the
 * matrix when it finds that mark, so several changes cost one rebuild. restore() stores an
 * identity matrix with the defaults and therefore needs none.
 */
#include "VLCamera.h"

#include "math/VLGLMatrix.h"

#include <cfloat>
#include <cstdio>

namespace vela {

VLCamera::VLCamera()
{
    restore();
}

bool VLCamera::init()
{
    restore();
    return true;
}

void VLCamera::restore()
{
    kmVec3Fill(&eye, 0, 0, getZEye());
    kmVec3Fill(&center, 0, 0, 0);
    kmVec3Fill(&up, 0, 1, 0);
    kmMat4Identity(&lookupMatrix);
    dirty = false;
}

void VLCamera::locate()
{
    if (dirty) {
        kmMat4LookAt(&lookupMatrix, &eye, &center, &up);
        dirty = false;
    }
    kmGLMultMatrix(&lookupMatrix);
}

void VLCamera::setEyeXYZ(float x, float y, float z)
{
    kmVec3Fill(&eye, x, y, z);
    dirty = true;
}

void VLCamera::setCenterXYZ(float x, float y, float z)
{
    kmVec3Fill(&center, x, y, z);
    dirty = true;
}

void VLCamera::setUpXYZ(float x, float y, float z)
{
    kmVec3Fill(&up, x, y, z);
    dirty = true;
}

namespace {
void writeVector(const kmVec3& v, float* x, float* y, float* z)
{
    *x = v.x;
    *y = v.y;
    *z = v.z;
}
}  // namespace

void VLCamera::getEyeXYZ(float* x, float* y, float* z) const
{
    writeVector(eye, x, y, z);
}

void VLCamera::getCenterXYZ(float* x, float* y, float* z) const
{
    writeVector(center, x, y, z);
}

void VLCamera::getUpXYZ(float* x, float* y, float* z) const
{
    writeVector(up, x, y, z);
}

float VLCamera::getZEye()
{
    // Tiny but not zero: eye and centre must differ, or the look-at matrix would have no viewing
    // direction.
    return FLT_EPSILON;
}

std::string VLCamera::description() const
{
    char text[96];
    snprintf(text, sizeof text, "<VLCamera | center = (%.2f,%.2f,%.2f)>", center.x, center.y, center.z);
    return text;
}

}  // namespace vela
