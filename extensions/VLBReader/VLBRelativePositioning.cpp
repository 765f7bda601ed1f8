#include "VLBReader/VLBRelativePositioning.h"

#include "VLBReader/VLBReader.h"
#include "base_nodes/VLNode.h"

#include <cmath>

namespace vela::extension {

namespace {
// Multiplies before dividing by 100 and drops the fraction, in single precision.
float percentOf(float whole, float percent)
{
    return std::trunc(whole * percent / 100.0f);
}
}  // namespace

VLPoint getAbsolutePosition(const VLPoint& point, int positionType, const VLSize& containerSize, const char*)
{
    const float w = containerSize.width;
    const float h = containerSize.height;
    switch (positionType) {
    case kVLBPositionTypeRelativeBottomLeft:
        return point;
    case kVLBPositionTypeRelativeTopLeft:
        return VLPoint(point.x, h - point.y);
    case kVLBPositionTypeRelativeTopRight:
        return VLPoint(w - point.x, h - point.y);
    case kVLBPositionTypeRelativeBottomRight:
        return VLPoint(w - point.x, point.y);
    case kVLBPositionTypePercent:
        return VLPoint(percentOf(w, point.x), percentOf(h, point.y));
    case kVLBPositionTypeMultiplyResolution: {
        const float scale = VLBReader::getResolutionScale();
        return VLPoint(point.x * scale, point.y * scale);
    }
    default:
        return VLPoint(0, 0);
    }
}

void setRelativeScale(VLNode* node, float scaleX, float scaleY, int scaleType, const char*)
{
    if (scaleType == kVLBScaleTypeMultiplyResolution) {
        const float scale = VLBReader::getResolutionScale();
        scaleX *= scale;
        scaleY *= scale;
    }
    node->setScaleX(scaleX);
    node->setScaleY(scaleY);
}

}  // namespace vela::extension
