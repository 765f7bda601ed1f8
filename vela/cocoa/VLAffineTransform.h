#pragma once

#include "cocoa/VLGeometry.h"

// 2-D affine transform: (x, y) maps to (a·x + c·y + tx, b·x + d·y + ty).
// Nodes use it for the map from their own space to their parent's; the
// functions return new values and leave their arguments alone.

namespace vela {

struct VLAffineTransform {
    float a, b, c, d;
    float tx, ty;
};

inline constexpr VLAffineTransform VLAffineTransformIdentity = {1, 0, 0, 1, 0, 0};

constexpr VLAffineTransform VLAffineTransformMake(float a, float b, float c, float d, float tx, float ty)
{
    return {a, b, c, d, tx, ty};
}

constexpr VLAffineTransform VLAffineTransformMakeIdentity()
{
    return VLAffineTransformIdentity;
}

// Computed in double precision, then rounded to float.
VLPoint VLPointApplyAffineTransform(const VLPoint& point, const VLAffineTransform& t);
// The linear part only (no translation), in double precision.
VLSize VLSizeApplyAffineTransform(const VLSize& size, const VLAffineTransform& t);
// Axis-aligned bounding box of the four transformed corners.
VLRect VLRectApplyAffineTransform(const VLRect& rect, const VLAffineTransform& t);

// Translation, scale and rotation applied before t.
VLAffineTransform VLAffineTransformTranslate(const VLAffineTransform& t, float x, float y);
VLAffineTransform VLAffineTransformScale(const VLAffineTransform& t, float sx, float sy);
VLAffineTransform VLAffineTransformRotate(const VLAffineTransform& t, float angle);

// t1 followed by t2.
VLAffineTransform VLAffineTransformConcat(const VLAffineTransform& t1, const VLAffineTransform& t2);
// Exact equality of all six values.
bool VLAffineTransformEqualToTransform(const VLAffineTransform& t1, const VLAffineTransform& t2);
// A singular transform inverts to infinities.
VLAffineTransform VLAffineTransformInvert(const VLAffineTransform& t);

}  // namespace vela
