#pragma once

#include "cocoa/VLGeometry.h"

// Points to pixels and back through the content scale factor, component by
// component. Textures are measured in pixels, nodes in points. The director
// sets the factor (VLDirector::setContentScaleFactor) and puts it back to 1
// when it starts and when it is torn down.

namespace vela {

float vlContentScaleFactor();
void vlSetContentScaleFactor(float factor);

inline VLRect vlRectPointsToPixels(const VLRect& r)
{
    const float f = vlContentScaleFactor();
    return VLRect(r.origin.x * f, r.origin.y * f, r.size.width * f, r.size.height * f);
}

inline VLRect vlRectPixelsToPoints(const VLRect& r)
{
    const float f = vlContentScaleFactor();
    return VLRect(r.origin.x / f, r.origin.y / f, r.size.width / f, r.size.height / f);
}

inline VLPoint vlPointPointsToPixels(const VLPoint& p)
{
    return p * vlContentScaleFactor();
}

inline VLPoint vlPointPixelsToPoints(const VLPoint& p)
{
    return p / vlContentScaleFactor();
}

inline VLSize vlSizePointsToPixels(const VLSize& s)
{
    const float f = vlContentScaleFactor();
    return VLSize(s.width * f, s.height * f);
}

inline VLSize vlSizePixelsToPoints(const VLSize& s)
{
    const float f = vlContentScaleFactor();
    return VLSize(s.width / f, s.height / f);
}

}  // namespace vela
