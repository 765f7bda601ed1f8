#include "cocoa/VLAffineTransform.h"

#include <algorithm>
#include <cmath>

namespace vela {

VLPoint VLPointApplyAffineTransform(const VLPoint& point, const VLAffineTransform& t)
{
    double x = point.x;
    double y = point.y;
    return VLPoint(static_cast<float>(double(t.a) * x + double(t.c) * y + t.tx),
                   static_cast<float>(double(t.b) * x + double(t.d) * y + t.ty));
}

VLSize VLSizeApplyAffineTransform(const VLSize& size, const VLAffineTransform& t)
{
    double w = size.width;
    double h = size.height;
    return VLSize(static_cast<float>(double(t.a) * w + double(t.c) * h),
                  static_cast<float>(double(t.b) * w + double(t.d) * h));
}

VLRect VLRectApplyAffineTransform(const VLRect& rect, const VLAffineTransform& t)
{
    float left = rect.getMinX();
    float right = rect.getMaxX();
    float bottom = rect.getMinY();
    float top = rect.getMaxY();
    VLPoint corners[4] = {
        VLPointApplyAffineTransform(VLPoint(left, bottom), t),
        VLPointApplyAffineTransform(VLPoint(right, bottom), t),
        VLPointApplyAffineTransform(VLPoint(left, top), t),
        VLPointApplyAffineTransform(VLPoint(right, top), t),
    };
    float minX = corners[0].x;
    float maxX = corners[0].x;
    float minY = corners[0].y;
    float maxY = corners[0].y;
    for (const VLPoint& corner : corners) {
        minX = std::min(minX, corner.x);
        maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y);
        maxY = std::max(maxY, corner.y);
    }
    return VLRect(minX, minY, maxX - minX, maxY - minY);
}

VLAffineTransform VLAffineTransformTranslate(const VLAffineTransform& t, float x, float y)
{
    return {t.a, t.b, t.c, t.d, t.tx + t.a * x + t.c * y, t.ty + t.b * x + t.d * y};
}

VLAffineTransform VLAffineTransformScale(const VLAffineTransform& t, float sx, float sy)
{
    return {t.a * sx, t.b * sx, t.c * sy, t.d * sy, t.tx, t.ty};
}

VLAffineTransform VLAffineTransformRotate(const VLAffineTransform& t, float angle)
{
    float s = static_cast<float>(std::sin(double(angle)));
    float c = static_cast<float>(std::cos(double(angle)));
    return {t.a * c + t.c * s, t.b * c + t.d * s, t.c * c - t.a * s, t.d * c - t.b * s, t.tx, t.ty};
}

VLAffineTransform VLAffineTransformConcat(const VLAffineTransform& t1, const VLAffineTransform& t2)
{
    return {t1.a * t2.a + t1.b * t2.c, t1.a * t2.b + t1.b * t2.d,           t1.c * t2.a + t1.d * t2.c,
            t1.c * t2.b + t1.d * t2.d, t1.tx * t2.a + t1.ty * t2.c + t2.tx, t1.tx * t2.b + t1.ty * t2.d + t2.ty};
}

bool VLAffineTransformEqualToTransform(const VLAffineTransform& t1, const VLAffineTransform& t2)
{
    return t1.a == t2.a && t1.b == t2.b && t1.c == t2.c && t1.d == t2.d && t1.tx == t2.tx && t1.ty == t2.ty;
}

VLAffineTransform VLAffineTransformInvert(const VLAffineTransform& t)
{
    float k = 1 / (t.a * t.d - t.b * t.c);
    return {k * t.d, -k * t.b, -k * t.c, k * t.a, k * (t.c * t.ty - t.d * t.tx), k * (t.b * t.tx - t.a * t.ty)};
}

}  // namespace vela
